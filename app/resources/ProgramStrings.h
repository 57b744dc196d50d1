// ProgramStrings: the program's string table: the title with its version, shown on the main menu and the system
// information screen, and the structure code of the database and the master data that start-up checks.
#pragma once

#include "platform/core/CeTypes.h"

constexpr UINT IDS_PROGRAM_TITLE = 1; // "Valdrexerfassung V3.03t"
constexpr UINT IDS_STRUCTURE = 2;     // "T00300"

// The string with the id; the empty text for an id the table does not hold.
LPCWSTR ProgramString(UINT nID);
