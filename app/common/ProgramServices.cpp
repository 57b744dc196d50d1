// ProgramServices: the application object, seen through the services it offers the screens.
#include "app/common/ProgramServices.h"

#include "platform/mfc/CWinApp.h"

ProgramServices* GetProgramServices() {
    return dynamic_cast<ProgramServices*>(AfxGetApp());
}

CTalvBaseDlg* FindProgramScreen(ProgramScreen screen) {
    ProgramServices* pProgram = GetProgramServices();
    return pProgram ? pProgram->Screen(screen) : nullptr;
}
