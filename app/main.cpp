// Valdrex: the program's entry point. The display layer reads the options (--device-root DIR, --headless,
// --script FILE, --shots DIR, --scale N) and sets the device root. A second start hands over to the running program
// right there, before a backend or a window exists. Otherwise the backend is set up, the device root is prepared
// as an installation leaves it (the program links, the first master data, the sounds) and the application object
// runs: InitInstance, the message loop, ExitInstance.
// The application object is made only here, after the device root is chosen: its construction already puts the
// runtime components onto the device and writes their registration.
#include "app/resources/Sounds.h"
#include "app/shell/CValdrexApp.h"
#include "app/shell/DevicePreparation.h"
#include "app/shell/MainWindow.h"
#include "platform/display/DisplayMain.h"

#include <cstdio>

namespace {
int RunProgram(int argc, char** argv) {
    if (!PrepareDeviceRoot(RunningProgramDir()))
        std::fprintf(stderr, "Valdrex: the device root is not completely prepared; going on\n");
    WriteProgramSounds();
    CValdrexApp app;
    return AfxWinMain(argc, argv);
}

// The running program of this device comes to the front; TRUE when there is one.
bool HandOverToRunningProgram() {
    HWND hRunning = MainWindow::FindRunning();
    if (!hRunning)
        return false;
    ::SendMessage(hRunning, MainWindow::RegisterMessage(), 0, MainWindow::TO_FRONT);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    return RunDisplay(argc, argv, RunProgram, HandOverToRunningProgram);
}
