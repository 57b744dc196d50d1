// CableUi: what the cable and modem transfer needs of the program's progress box: show it with two lines, and hide
// it. The application object fills the hooks in; without them (a test of the protocol alone) nothing is shown.
// Warnings go through ProgramServices, the active screen is shown again through the framework's switcher.
#pragma once

#include "platform/core/CString.h"

#include <functional>

struct CableUi {
    std::function<void(const CString& line1, const CString& line2)> showProgress;
    std::function<void()> hideProgress;

    void ShowProgress(const CString& line1, const CString& line2 = CString()) const {
        if (showProgress)
            showProgress(line1, line2);
    }
    void HideProgress() const {
        if (hideProgress)
            hideProgress();
    }
};

// The hooks of the running program.
extern CableUi g_cableUi;
