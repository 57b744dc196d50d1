// BackupFolder: where the backups of the database go. The storage cards and "\Extended Storage" are folders of
// the device file system; a card is there when its folder exists. Which folders are asked depends on the device:
// one on which the start-up found the vendor's device interface ("\Windows\externapi.dll") has the cards and the
// extended storage of that vendor, any other the four card names in the order below.
//   other device, card wanted:  first of "\Speicherkarte2", "\Speicherkarte", "\Storage Card2", "\Storage Card",
//                               folder "Valdrex_Save" on it
//   other device, no card:      "\Valdrex\Save"
//   vendor device, card wanted: with "\Extended Storage" the first of "\Speicherkarte", "\Storage Card", else the
//                               first of "\Speicherkarte2", "\Storage Card2"; folder "Valdrex_Save" on it
//   vendor device, no card:     "\Extended Storage\Valdrex_Save" when that storage exists, else "Valdrex_Save" on
//                               "\Speicherkarte" or "\Storage Card" (first found), else "\Valdrex\Save"
// A card that is wanted and missing gives no folder: "Kein Zugriff auf externe" / "Speicherkarte möglich!".
// Left out on purpose: checking that a card folder is really a mounted card (a folder or a link to one counts).
#pragma once

#include "platform/core/CString.h"

namespace StorageFolders {
constexpr LPCWSTR SPEICHERKARTE = L"\\Speicherkarte";
constexpr LPCWSTR SPEICHERKARTE2 = L"\\Speicherkarte2";
constexpr LPCWSTR STORAGE_CARD = L"\\Storage Card";
constexpr LPCWSTR STORAGE_CARD2 = L"\\Storage Card2";
constexpr LPCWSTR EXTENDED_STORAGE = L"\\Extended Storage";
// Whether the folder exists (a storage card is in).
BOOL Exists(LPCWSTR lpszFolder);
} // namespace StorageFolders

class BackupFolder {
public:
    static constexpr LPCWSTR CARD_SUBFOLDER = L"Valdrex_Save";
    static constexpr LPCWSTR MEMORY_FOLDER = L"\\Valdrex\\Save";

    // Start-up tells whether it found the vendor's device interface.
    static void SetVendorDevice(BOOL bVendorDevice) { s_bVendorDevice = bVendorDevice; }
    static BOOL IsVendorDevice() { return s_bVendorDevice; }
    // "Backup" "Karte" is 1: the backups are to go to a storage card.
    static BOOL CardWanted();

    // The folder by the rules above; empty when a card is wanted and none is there.
    static CString Find(BOOL bVendorDevice, BOOL bCard);
    // The folder for this device and the configured "Karte".
    static CString Find() { return Find(s_bVendorDevice, CardWanted()); }
    // "Kein Zugriff auf externe" / "Speicherkarte möglich!".
    static void ReportMissingCard();

private:
    static BOOL s_bVendorDevice;
};
