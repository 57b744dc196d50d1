// ExchangeFolders: the two folders the lists travel through ("\Export" towards the office, "\Import" from it) and
// the file operations the list files and the carriers share: the files of a folder in name order, emptying a
// folder, a file's presence, an empty marker file, a whole file read as bytes.
// Left out on purpose: sub-folders (they are never entered, emptied or listed).
#pragma once

#include "platform/core/CString.h"

#include <string>
#include <vector>

namespace ExchangeFolders {

constexpr const wchar_t* EXPORT = L"\\Export";
constexpr const wchar_t* IMPORT = L"\\Import";

// "<folder>\<name>".
CString Join(LPCWSTR lpszFolder, LPCWSTR lpszName);
// The names of the files of the folder that match the pattern ("*.dat"), in name order without regard to case.
std::vector<CString> FileNames(LPCWSTR lpszFolder, LPCWSTR lpszPattern = L"*.*");
// Deletes every file of the folder; a file that cannot be deleted is passed over.
void Empty(LPCWSTR lpszFolder);
// Makes the folder when it is missing. TRUE when it is there.
BOOL Ensure(LPCWSTR lpszFolder);
BOOL Exists(LPCWSTR lpszPath);
// Creates the file empty (an existing one is emptied). FALSE when it cannot be made.
BOOL CreateEmpty(LPCWSTR lpszPath);

} // namespace ExchangeFolders
