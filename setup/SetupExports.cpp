// The setup library's exports on the device: registry sections under the program's profile key, the report font in
// the Windows folder, and the program's folders. Every file, folder and registry operation ignores its result, so
// that an installation or removal never stops halfway because of something that was already gone.
#include "setup/SetupExports.h"

#include "platform/core/FileApi.h"
#include "platform/registry/Registry.h"

#include <string>

namespace {

const wchar_t kProfileKey[] = L"Software\\TALVO\\Valdrex";

// Sections filled by the master-data import, and the flag telling that it ran: a new version loads them afresh.
// The device settings (DUE, Printer, Kluppe, Backup, MODEM, FTP, FIRMENKOPF, HA_HAUPT) are not in this list.
const wchar_t* const kMasterDataSections[] = {
    L"ALLG",   L"HDL_KOPF", L"HOLZART", L"KAL",    L"KOPF01", L"KOPF02", L"KOPF03", L"KOPF04",
    L"KOPF05", L"KOPF06",   L"KOPF07",  L"KOPF08", L"KOPF09", L"KOPF10", L"KOPF11", L"KOPF12",
    L"KOPF13", L"KOPF14",   L"KOPF15",  L"KOPF16", L"NA",     L"KONFIG",
};

// The report font in both places the device keeps fonts.
const wchar_t* const kFontFiles[] = {L"\\Windows\\Schriftarten\\lucon.ttf", L"\\Windows\\Fonts\\lucon.ttf"};
const wchar_t kFontAside[] = L"\\Windows\\vald_uist.tmp";

const wchar_t* const kProgramFolders[] = {L"\\Valdrex", L"\\Import", L"\\Export"};

void DeleteSection(const wchar_t* section) {
    const std::wstring key = std::wstring(kProfileKey) + L"\\" + section;
    RegDeleteKey(HKEY_CURRENT_USER, key.c_str());
}

// Moving the font aside first lets the removal succeed even while the font is in use.
void RemoveFont(const wchar_t* file) {
    MoveFile(file, kFontAside);
    DeleteFile(file);
}

// Deletes the files directly inside the folder, then the folder itself, which stays when something is left in it
// (a subfolder, a file that cannot be deleted).
void EmptyAndRemoveFolder(const wchar_t* folder) {
    const std::wstring dir = folder;
    WIN32_FIND_DATA found;
    HANDLE search = FindFirstFile((dir + L"\\*.*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFile((dir + L"\\" + found.cFileName).c_str());
        } while (FindNextFile(search, &found));
        FindClose(search);
    }
    RemoveDirectory(dir.c_str());
}

} // namespace

SetupResult Install_Init(HWND, BOOL, BOOL, LPCWSTR) {
    return kSetupContinue;
}

SetupResult Install_Exit(HWND, LPCWSTR, WORD, WORD, WORD, WORD, WORD) {
    for (const wchar_t* section : kMasterDataSections)
        DeleteSection(section);
    return kSetupDone;
}

SetupResult Uninstall_Init(HWND, LPCWSTR) {
    for (const wchar_t* file : kFontFiles)
        RemoveFont(file);
    DeleteFile(kFontAside);
    return kSetupContinue;
}

SetupResult Uninstall_Exit(HWND) {
    for (const wchar_t* folder : kProgramFolders)
        EmptyAndRemoveFolder(folder);
    return kSetupDone;
}
