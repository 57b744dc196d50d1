// The command line that hands the installation package's description file to the device application manager:
// the manager's program, one blank, and the description file's path in the folder the launcher was started from,
// in double quotes. Both parts are quoted so that the Windows rules by which the platform's process start splits
// a command line give back exactly the program and the path, whatever blanks, quotes or backslashes they hold.
#pragma once

#include <string>

namespace ManagerCommandLine {

// The name of the description file of the installation package.
inline constexpr wchar_t kDescriptionFile[] = L"Valdrex.ini";

// One argument in double quotes by the Windows rules: backslashes before a quote (and before the closing quote)
// are doubled, a quote is escaped; a path without quotes and trailing backslashes is just put in quotes.
std::wstring QuoteArgument(const std::wstring& argument);

// The program part as the process start reads it: up to the first blank, or the part in quotes. A path with a
// blank that is not quoted yet is put in quotes, so that no shorter path before the blank is started instead.
std::wstring ProgramPart(const std::wstring& managerPath);

// '<manager> "<folder>/Valdrex.ini"'.
std::wstring Build(const std::wstring& managerPath, const std::wstring& folder);

} // namespace ManagerCommandLine
