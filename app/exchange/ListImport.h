// ListImport: the import files from the office, each of which becomes a new inventory list with its header, its
// tariff assignments and its tally rows. A file is code page 1252 text, one record per line (CR LF or LF); at most
// 499 characters are read as one record (a longer line goes on as the next record), padded with blanks to 500, and
// the first three characters name the record: "001" the list (number, date, correction factor, region, structure
// code "T00300"), "002" ... "009" two header fields each, "REG" a tariff assignment, "10A" / "10B" a tally row of
// type 1 / 2. Every other record (the header line "TD0", "712", blank lines) is passed over. Numbers are read with
// the column's implied decimals ("12.34" and "1234" in a two-decimal column are 1234 and 123400).
// The list records differ from the export's: the import's "001" carries no label and additional text before the date.
// The new list takes the number after the last list's (0 for the first); its rows are numbered from 0.
// Files are imported in name order, each in one database transaction: the list and all its rows are stored
// together or not at all, so neither a refused write nor a crash leaves half a list. A file with a wrong
// structure code (or no list record at all) stops the import with "Falsche Struktur der Liste!" and every file of
// "\Import" is deleted (the lists of earlier files stay). A refused write stops the import with a message; that
// file and those not yet imported stay in "\Import", the imported ones are deleted. A file that cannot be read is
// kept and the user told; the others go on.
// Left out on purpose: a check against lists of the same number already on the device (every file is a new list).
#pragma once

#include "platform/core/CString.h"

#include <string>
#include <string_view>

namespace ListImport {

enum Result {
    IMPORTED,        // the file is a new list
    WRONG_STRUCTURE, // no list record, or a structure code other than "T00300": nothing was stored
    WRITE_FAILED,    // the database refused a write: nothing was stored
};

// Imports every "*.dat" file of "\Import" as described above, with the messages.
void ImportAll();
// One file's contents as a new list, without messages. The new list's number is given in *pnList when imported.
Result ImportBytes(const std::string& bytes, LONG* pnList = nullptr);
// A number column as stored with the field's implied decimals: blanks removed, a point and zeros added up to the
// decimals, the point removed, the digits read with their sign ("" is 0; reading stops at the first other
// character).
LONG ReadNumber(std::string_view column, int nDecimals);

} // namespace ListImport
