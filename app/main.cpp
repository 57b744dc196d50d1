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
#include <string>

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

const char kUsage[] = "Usage: Valdrex [--device-root DIR] [--headless] [--script FILE [--real-time]]\n"
                      "               [--shots DIR] [--scale N]\n"
                      "Field data entry for standing-timber inventory, on an emulated device.\n"
                      "  --device-root DIR  the device's folder (default: VALDREX_DEVICE_ROOT, else\n"
                      "                     ~/.local/share/valdrex/device)\n"
                      "  --headless         no window\n"
                      "  --script FILE      run the commands of FILE (with --headless), then end\n"
                      "  --real-time        the script takes wall-clock time (for a peer outside the program)\n"
                      "  --shots DIR        where the script's screenshots go\n"
                      "  --scale N          window scale, 1 to 8 (default 2)\n"
                      "  --help             this text\n";

bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] && std::string(argv[i]) == "--help")
            return true;
    return false;
}
} // namespace

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    return RunDisplay(argc, argv, RunProgram, HandOverToRunningProgram);
}
