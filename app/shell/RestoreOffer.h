// RestoreOffer: after the device lost its memory (its clock reads a year before 2005 and "\Built-in Storage" is
// there), the program offers to bring back the safety copy "Valdrex.cdb" that was placed on the built-in storage
// or, when backups go to a card ("Backup" "Karte" 1), in the root of a card folder ("\Speicherkarte",
// "\Speicherkarte2", "\Storage Card", "\Storage Card2", first found wins). "JA" copies it in the database's place
// (the database there before is kept aside as "Valdrex.cdb.replaced-<time>", see DatabaseAside);
// "NEIN" keeps it aside as "Valdrex.bak.cdb" in its folder (replacing an earlier one). A copy that fails leaves
// everything as it was and is not reported.
// Left out on purpose: writing the safety copy (it is placed there from outside the program).
#pragma once

#include "platform/core/CString.h"

#include <vector>

class CValdrexApp;

class RestoreOffer {
public:
    static constexpr LPCWSTR BUILT_IN_STORAGE = L"\\Built-in Storage";
    static constexpr LPCWSTR COPY_NAME = L"Valdrex.cdb";
    static constexpr LPCWSTR KEPT_NAME = L"Valdrex.bak.cdb";
    static constexpr WORD LAST_YEAR_OF_LOSS = 2004;

    // Asks when the conditions hold and a copy is found, then restores or keeps the copy aside.
    static void Run(CValdrexApp& app);

    // The folders searched for the copy, in order.
    static std::vector<CString> CopyFolders(BOOL bCard);
    // The first folder that holds the copy; empty when none does.
    static CString FindCopy(BOOL bCard);

private:
    // Copies "<folder>\Valdrex.cdb" to the target (a name in the same folder when bSameFolder), trying the folders
    // in order until one copy succeeds.
    static BOOL CopyFromFirst(const std::vector<CString>& folders, LPCWSTR lpszTarget, BOOL bSameFolder);
};
