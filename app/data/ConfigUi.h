// ConfigUi: what the configuration load and the master-data import need of the user interface: the progress box,
// a warning, a yes/no question, and the hand-over to the transfer that receives a new master-data file.
// The application object fills it in when its message operations exist; until then each hook does nothing (the
// question answers no, the transfer succeeds without receiving anything). Tests install recorders.
#pragma once

#include "platform/core/CString.h"

#include <functional>

struct ConfigUi {
    std::function<void(const CString& title)> showProgress; // progress box with one title line, at 0 %
    std::function<void(int percent)> setProgress;
    std::function<void()> closeProgress;
    std::function<void(const CString& line1, const CString& line2)> warn;
    std::function<BOOL(const CString& line1, const CString& line2)> askYesNo; // TRUE for yes
    // Fetches the master-data file into "\Import": over the cable or ActiveSync, or from the FTP server when the
    // transfer mode is 3. FALSE stops the load.
    std::function<BOOL(int dueMode)> receiveMasterData;
    std::function<void()> redraw;

    void ShowProgress(const CString& title) const {
        if (showProgress)
            showProgress(title);
    }
    void SetProgress(int percent) const {
        if (setProgress)
            setProgress(percent);
    }
    void CloseProgress() const {
        if (closeProgress)
            closeProgress();
    }
    void Warn(const CString& line1, const CString& line2) const {
        if (warn)
            warn(line1, line2);
    }
    BOOL AskYesNo(const CString& line1, const CString& line2) const {
        return askYesNo ? askYesNo(line1, line2) : FALSE;
    }
    BOOL ReceiveMasterData(int dueMode) const { return receiveMasterData ? receiveMasterData(dueMode) : TRUE; }
    void Redraw() const {
        if (redraw)
            redraw();
    }
};

// The hooks of the running program.
extern ConfigUi g_configUi;
