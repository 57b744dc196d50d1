// ButtonTakeover: the program takes the device's six hardware buttons over while it runs, and gives them back at
// its end. Each button is a shell key HKLM "Software\Microsoft\Shell\Keys\40C1" ... "40C6" whose default value is
// the command line the shell starts for it; while the program runs, that is Messenger with the button's letter.
// The previous owner's command line is kept in the key's value "Old" (unless the key already named the program,
// as after a crash: then "Old" still holds the owner from before) and the key's "Flags" are saved and cleared.
// The owner's value is kept and given back exactly as it was stored, of whatever type (a number, binary data).
// A key that does not exist is skipped and never created.
// Left out on purpose: keys other than the six (the device's other buttons keep their owners).
#pragma once

#include "platform/core/CeTypes.h"

class ButtonTakeover {
public:
    static constexpr int BUTTONS = 6;

    struct Button {
        LPCWSTR key;         // below HKLM "Software\Microsoft\Shell\Keys"
        LPCWSTR commandLine; // the program's command line for it
    };
    static const Button BUTTON_TABLE[BUTTONS];

    // Start-up: each existing key gets the program's command line; the old owner goes to "Old", "Flags" to 0.
    void TakeOver();
    // The end: each existing key gets "Old" back as its command line and its saved "Flags".
    void GiveBack() const;

private:
    DWORD m_dwSavedFlags[BUTTONS] = {};
};
