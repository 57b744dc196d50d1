// ConfigurationScreen: the way into the configuration screen for the screens that open it in one of its modes.
#include "app/settings/ConfigurationScreen.h"

#include "app/common/ProgramServices.h"
#include "app/settings/CConfigurationDlg.h"
#include "framework/CTalvMFCApp.h"

void ShowConfigurationScreen(LONG nMode) {
    auto* pScreen = dynamic_cast<CConfigurationDlg*>(FindProgramScreen(ProgramScreen::Configuration));
    CTalvMFCApp* pApp = TalvGetApp();
    if (!pScreen || !pApp)
        return;
    pScreen->SetMode(nMode);
    pApp->SwitchToDialog(pScreen, 0);
}
