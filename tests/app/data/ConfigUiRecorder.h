// Records what the configuration load and the import show (progress box, warnings) and answers their questions.
// Installed into g_configUi for the life of the object.
#pragma once

#include "app/data/ConfigUi.h"

#include <string>
#include <vector>

struct ConfigUiRecorder {
    ConfigUiRecorder() {
        g_configUi.showProgress = [this](const CString& title) { titles.push_back(title.ToUtf8()); };
        g_configUi.setProgress = [this](int percent) {
            progress.push_back(percent);
            if (onProgress)
                onProgress(percent);
        };
        g_configUi.closeProgress = [this] { ++closed; };
        g_configUi.warn = [this](const CString& a, const CString& b) {
            warnings.push_back(a.ToUtf8() + "|" + b.ToUtf8());
        };
        g_configUi.askYesNo = [this](const CString& a, const CString& b) {
            questions.push_back(a.ToUtf8() + "|" + b.ToUtf8());
            return answer;
        };
        g_configUi.receiveMasterData = [this](int mode) {
            transfers.push_back(mode);
            if (onTransfer)
                onTransfer();
            return transferResult;
        };
    }
    ~ConfigUiRecorder() { g_configUi = ConfigUi{}; }

    std::vector<std::string> titles, warnings, questions;
    std::vector<int> progress, transfers;
    int closed = 0;
    BOOL answer = TRUE;
    BOOL transferResult = TRUE;
    std::function<void(int)> onProgress;
    std::function<void()> onTransfer;
};
