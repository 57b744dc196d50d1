// MasterDataImport: the master-data file and its import. The file (header "TD0STAMM300.DAT", fixed columns, code
// page 1252) is kept as "\Valdrex\passive.dtr"; the import turns it into the configuration store (labels, rules,
// choice lists, species, NA and KAL codes, assortment names, company header) and the rows of Vald_Einstellungen
// (diameter classes, tariff volumes, region tariffs, assortment shares).
// Nothing loaded is lost to a bad file: the file is checked first (header, no foreign header line, at least one
// record the import takes), and a file that fails changes nothing. The old rows are replaced in one database
// transaction that commits only when every row of the file was written; a write refused on the way (a full disk)
// rolls it back, and the user is told. The configuration values follow in one registry batch with "Loaded" = 1.
// "Loaded" is 0 only while the commits run, so a crash between them leaves it 0 and the next start imports again.
// LoadConfiguration is the command of the functions screen: ask, receive the file, import it, keep it as
// "\Valdrex\passive.dtr" only when the import succeeded (the file before is moved aside), load the configuration
// into memory.
// Beyond the office format's fixed layout: column 20 of a "712" record, "1", marks the species' default tariff
// (files without it give no default, as before).
// Left out on purpose: checking the contents beyond the structure (records of unknown types are skipped; a file
// cut off at a line end cannot be told from a shorter one, as the format counts nothing).
#pragma once

#include "platform/core/CString.h"

#include <string>

class MasterDataImport {
public:
    enum Result {
        NOT_READ,        // the file is missing or unreadable: nothing changed
        LOADED,          // complete; "Loaded" is 1
        STRUCTURE_ERROR, // wrong or missing header, a foreign "TD0" line, or no record: nothing changed
        WRITE_FAILED,    // the database or the registry refused a write; the user was told
    };

    static constexpr const wchar_t* PASSIVE_FILE = L"\\Valdrex\\passive.dtr";
    // A received file waits here until its import succeeded; a refused one stays here until the next one arrives.
    static constexpr const wchar_t* INCOMING_FILE = L"\\Valdrex\\passive.new";
    // The kept file of the load before the last successful one.
    static constexpr const wchar_t* PREVIOUS_FILE = L"\\Valdrex\\passive.bak";
    static constexpr const wchar_t* IMPORT_FOLDER = L"\\Import";

    // Imports the kept file.
    static Result Import(LPCWSTR lpszFile = PASSIVE_FILE);
    // TRUE when the file can be read and passes the import's check (nothing is imported or reported).
    static BOOL IsImportable(LPCWSTR lpszFile = PASSIVE_FILE);
    // Imports file contents given as bytes (the same steps, without the file).
    static Result ImportBytes(const std::string& bytes);

    // The configuration-loading command: FALSE when the user declined or the transfer failed.
    static BOOL LoadConfiguration();
    // Moves the first file of "\Import" to the incoming file, then empties "\Import". TRUE when a file was taken.
    static BOOL TakeReceivedFile();
    // After the incoming file was imported: the kept file becomes the previous one, the incoming file the kept one.
    static BOOL KeepIncomingFile();
};
