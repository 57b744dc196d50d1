// Messenger: the device shell starts it for a hardware button the main program took over, and the system starts it
// when the device wakes up. It turns its one-letter command line into a cursor key for the main program, or into
// the main program's registered message, and ends at once. It has no window.
//
//   "U" / "u"                      one key-down of the Up key (silent), no key-up
//   "D" / "d"                      one key-down of the Down key (silent), no key-up
//   "I" / "i"                      the message with lParam 4
//   "K" / "k"                      the message with lParam 3
//   empty, or more than one letter the message with lParam 51 (the wake-up start passes "AppRunAfterWakeup")
//   any other single letter        nothing
//
// Nothing at all happens when the main program does not run. The message is sent synchronously: Messenger stays
// until the main program has handled it. The exit code is always 0.
#include "platform/core/CString.h"
#include "platform/win/WinUser.h"

#include <cstdio>
#include <string>

namespace {

const wchar_t kMainWindowClass[] = L"WCE_clsValdrex";
const wchar_t kMessageName[] = L"WM_TALVO_MESSAGE";

enum class Action { None, KeyUp, KeyDown, Message };

struct Command {
    wchar_t letter;
    Action action;
    LPARAM lParam;
};

const Command kCommands[] = {
    {L'U', Action::KeyUp, 0},
    {L'D', Action::KeyDown, 0},
    {L'I', Action::Message, 4},
    {L'K', Action::Message, 3},
};

constexpr LPARAM kWakeUpOrButton = 51;

// The command line as the device passes it to a program: the arguments after the program name.
std::wstring CommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return CString::FromUtf8(line).str();
}

Command Examine(const std::wstring& commandLine) {
    if (commandLine.size() != 1)
        return {0, Action::Message, kWakeUpOrButton};
    const wchar_t letter =
        commandLine[0] >= L'a' && commandLine[0] <= L'z' ? wchar_t(commandLine[0] - 32) : commandLine[0];
    for (const Command& c : kCommands)
        if (c.letter == letter)
            return c;
    return {letter, Action::None, 0};
}

const char kUsage[] = "Usage: Messenger [U|D|I|K|TEXT]\n"
                      "Started by the device for a hardware button or the wake-up; passes the button to the running\n"
                      "Valdrex of the device root (VALDREX_DEVICE_ROOT): U and D a cursor key, I and K a key of\n"
                      "the program, anything else the wake-up message. Does nothing when Valdrex does not run.\n";

} // namespace

int main(int argc, char** argv) {
    // Asked from a terminal, it explains itself instead of waking the program.
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    HWND mainWindow = FindWindow(kMainWindowClass, nullptr);
    const UINT message = RegisterWindowMessage(kMessageName);
    if (!mainWindow)
        return 0;

    const Command command = Examine(CommandLine(argc, argv));
    switch (command.action) {
    case Action::KeyUp:
        keybd_event(VK_UP, 0, KEYEVENTF_SILENT, 0);
        break;
    case Action::KeyDown:
        keybd_event(VK_DOWN, 0, KEYEVENTF_SILENT, 0);
        break;
    case Action::Message:
        SendMessage(mainWindow, message, 0, command.lParam);
        break;
    case Action::None:
        break;
    }
    return 0;
}
