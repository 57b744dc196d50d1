// MasterDataImport: the master-data file and its import. The file (header "TD0STAMM300.DAT", fixed columns, code
// page 1252) is kept as "\Valdrex\passive.dtr"; the import turns it into the configuration store (labels, rules,
// choice lists, species, NA and KAL codes, assortment names, company header) and the rows of Vald_Einstellungen
// (diameter classes, tariff volumes, region tariffs, assortment shares).
// A crash never leaves "KONFIG" "Loaded" = 1 over incomplete master data: "Loaded" is cleared before anything is
// deleted, and set again only after the registry writes and the database rows are committed.
// LoadConfiguration is the command of the functions screen: ask, receive the file, keep it, import it, load the
// configuration into memory.
// Left out on purpose: checking the contents beyond the header (records of unknown types are skipped).
#pragma once

#include "platform/core/CString.h"

#include <string>

class MasterDataImport {
public:
    enum Result {
        NOT_READ,        // the file is missing or unreadable: nothing changed
        LOADED,          // complete; "Loaded" is 1
        STRUCTURE_ERROR, // wrong or missing header, or a foreign "TD0" line; "Loaded" is 0
        WRITE_FAILED,    // the database or the registry refused a write; "Loaded" is 0
    };

    static constexpr const wchar_t* PASSIVE_FILE = L"\\Valdrex\\passive.dtr";
    static constexpr const wchar_t* IMPORT_FOLDER = L"\\Import";

    // Imports the kept file.
    static Result Import(LPCWSTR lpszFile = PASSIVE_FILE);
    // Imports file contents given as bytes (the same steps, without the file).
    static Result ImportBytes(const std::string& bytes);

    // The configuration-loading command: FALSE when the user declined or the transfer failed.
    static BOOL LoadConfiguration();
    // Moves the first file of "\Import" to "\Valdrex\passive.dtr" (the previous one stays when there is none), then
    // empties "\Import". TRUE when a file was taken.
    static BOOL TakeReceivedFile();
};
