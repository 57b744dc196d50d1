// StorageCard: the card folder's candidates by device kind (see StorageCard.h).
#include "app/settings/StorageCard.h"

#include "app/backup/BackupFolder.h"
#include "platform/core/FileApi.h"

#include <initializer_list>

namespace StorageCard {

namespace {

// Returns the first existing folder of an ordered candidate list, or an empty string. FindFolder
// chooses the list by device kind, so the order written there is the priority.
CString FirstFolder(std::initializer_list<LPCWSTR> candidates) {
    for (LPCWSTR path : candidates)
        if (StorageFolders::Exists(path))
            return path;
    return CString();
}

} // namespace

CString FindFolder() {
    using namespace StorageFolders;
    if (GetFileAttributes(L"\\Windows\\externapi.dll") != INVALID_FILE_ATTRIBUTES) {
        // This folder only decides which pair is tried; it is not itself a candidate.
        if (Exists(EXTENDED_STORAGE))
            return FirstFolder({SPEICHERKARTE, STORAGE_CARD});
        return FirstFolder({SPEICHERKARTE2, STORAGE_CARD2});
    }
    return FirstFolder({SPEICHERKARTE2, SPEICHERKARTE, STORAGE_CARD2, STORAGE_CARD});
}

} // namespace StorageCard
