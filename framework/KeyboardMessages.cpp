// The names of the keyboard engine's messages, for the platform's message trace.
#include "framework/KeyboardMessages.h"

#include "platform/win/WinUser.h"

void NameKeyboardMessages() {
    struct Named {
        UINT message;
        const char* name;
    };
    static const Named kNamed[] = {
        {WM_TALV_BEFOREINPUT, "WM_TALV_BEFOREINPUT"},
        {WM_TALV_AFTERINPUT, "WM_TALV_AFTERINPUT"},
        {WM_TALV_SETKEYBOARD, "WM_TALV_SETKEYBOARD"},
        {WM_TALV_SHIFTLOCK, "WM_TALV_SHIFTLOCK"},
    };
    for (const Named& n : kNamed)
        RegisterMessageName(n.message, n.name);
}
