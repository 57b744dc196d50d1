// Script: the commands of a scripted run, parsed from text. One command per line; "#" starts a comment line;
// blank lines are skipped. Coordinates are screen pixels, ids are decimal or 0x-hexadecimal, times milliseconds.
//
//   tap X Y              stylus down, 50 ms, up          down X Y / up X Y / move X Y   one stylus event
//   key NAME             key down and up (RETURN, ESCAPE, TAB, UP, F1, A, 7, SHIFT+TAB, ...)
//   type TEXT            the rest of the line, each character typed into the focus
//   button N             hardware button N (1..6) of the device shell; the run waits until the program started
//                        for it has ended (a button without a program reaches the program as its F key)
//   wakeup               the device wakes up: the programs registered for it start; the run waits for their end
//   wait MS              lets time pass (timers fire)
//   shot NAME            screenshot NAME.png into the shots folder
//   expect-text ID TEXT  the text of control ID of the topmost dialog (ID 0: the dialog's own text); TEXT is the
//                        rest of the line, or a "quoted" text to keep blanks at its ends
//   expect-focus ID      the id of the control with the focus
//   expect-screen ID     the template id of the topmost dialog
//   quit                 ends the run as closing the window does
#pragma once

#include "platform/core/CeTypes.h"

#include <string>
#include <vector>

struct ScriptCommand {
    enum class Kind {
        Tap,
        Down,
        Up,
        Move,
        Key,
        Type,
        Button,
        WakeUp,
        Wait,
        Shot,
        ExpectText,
        ExpectFocus,
        ExpectScreen,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    int x = 0;
    int y = 0;
    int id = 0;             // control or template id, hardware button
    DWORD ms = 0;           // wait
    std::vector<BYTE> keys; // key: the modifiers in order, then the key
    std::wstring text;      // type, expect-text
    std::string name;       // shot: the file name
    std::string source;     // the line as written (for messages)
};

class Script {
public:
    // Parses the text; on a bad line returns false with "<fileName>:<line>: <what is wrong>" in error.
    static bool Parse(const std::string& text, const std::string& fileName, Script& out, std::string& error);
    static bool Load(const std::string& hostPath, Script& out, std::string& error);
    // The virtual-key code of a key name ("RETURN", "VK_F1", "a", "0x41"), 0 for an unknown name.
    static BYTE VirtualKeyFromName(const std::string& name);

    std::string fileName;
    std::vector<ScriptCommand> commands;
};
