// BackupFolder: the rules that choose the backup folder (see the header).
#include "app/backup/BackupFolder.h"

#include "app/common/ProgramServices.h"
#include "app/data/ConfigStore.h"
#include "platform/core/FileApi.h"

#include <initializer_list>

namespace {

using namespace StorageFolders;

// The first of the folders that exists; null when none does.
LPCWSTR FirstThere(std::initializer_list<LPCWSTR> folders) {
    for (LPCWSTR folder : folders)
        if (Exists(folder))
            return folder;
    return nullptr;
}

CString CardFolder(LPCWSTR lpszCard) {
    if (!lpszCard)
        return CString();
    CString folder;
    folder.Format(L"%s\\%s", lpszCard, BackupFolder::CARD_SUBFOLDER);
    return folder;
}

CString OnOtherDevice(BOOL bCard) {
    if (!bCard)
        return BackupFolder::MEMORY_FOLDER;
    return CardFolder(FirstThere({SPEICHERKARTE2, SPEICHERKARTE, STORAGE_CARD2, STORAGE_CARD}));
}

CString OnVendorDevice(BOOL bCard) {
    const BOOL bExtended = Exists(EXTENDED_STORAGE);
    if (bCard)
        return CardFolder(bExtended ? FirstThere({SPEICHERKARTE, STORAGE_CARD})
                                    : FirstThere({SPEICHERKARTE2, STORAGE_CARD2}));
    if (bExtended)
        return CardFolder(EXTENDED_STORAGE);
    if (LPCWSTR card = FirstThere({SPEICHERKARTE, STORAGE_CARD}))
        return CardFolder(card);
    return BackupFolder::MEMORY_FOLDER;
}

} // namespace

BOOL StorageFolders::Exists(LPCWSTR lpszFolder) {
    const DWORD attributes = ::GetFileAttributes(lpszFolder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL BackupFolder::s_bVendorDevice = FALSE;

BOOL BackupFolder::CardWanted() {
    return ConfigStore::GetInt(ConfigStore::BACKUP, L"Karte", 0) == 1;
}

CString BackupFolder::Find(BOOL bVendorDevice, BOOL bCard) {
    return bVendorDevice ? OnVendorDevice(bCard) : OnOtherDevice(bCard);
}

void BackupFolder::ReportMissingCard() {
    if (ProgramServices* pServices = GetProgramServices())
        pServices->ShowWarning(L"Kein Zugriff auf externe", L"Speicherkarte möglich!");
}
