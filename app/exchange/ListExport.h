// ListExport: the export file of an inventory list, and the bookkeeping of the send command around it.
// One file per list in "\Export", named by the list number in its formatted form (8 characters) and ".DAT",
// lines of code page 1252 text ended by CR LF: the header line "TD0", the list line "001", the header-field lines
// "002" ... "009" (only those with a field filled), one "REG" line per tariff assignment of the list, one "10A" /
// "10B" line per tally row, one "712" line per master region tariff of the list's region. Every field is the
// column's formatted value (texts padded to their width, numbers right-aligned in theirs), labels padded to 20.
// Beyond the office format: a list number that cannot name a file on the device (a path separator, a character
// file names may not hold, a control character, a reserved device name such as "CON") is refused with "Datei kann
// nicht erzeugt werden!", as a file that cannot be created is, and the other marked lists are still written. A file
// that cannot be written completely is removed, never sent half. Only the lists whose files are in "\Export" when
// the transfer succeeds are confirmed: a refused list, and a list whose file a later list of the same number
// replaced, keep their marks for the next send.
// Left out on purpose: the office's own checks of the contents (the file carries no count or checksum).
#pragma once

#include "platform/core/CString.h"

#include <string>

namespace ListExport {

// Writes an export file for every list marked for transfer, after emptying "\Export"; the current list number is
// kept. TRUE when a marked list was found (also when its file could not be made).
BOOL WriteMarkedLists();
// Writes the export file of the list of the current row of Vald_Kopfdaten (its ID_FILE becomes the current list
// number), with the progress box. FALSE when the file could not be made or written.
BOOL WriteList();
// After a successful transfer: every list whose file was sent loses its mark and counts one send more; each row
// is saved durably.
void ConfirmTransfer();

// The device path of the export file of a list number in its formatted form: "\Export\<number>.DAT".
CString FilePath(const CString& strFormattedNumber);
// TRUE when the formatted list number can name a file on the device.
BOOL IsFileNameSafe(const CString& strFormattedNumber);
// The bytes of the export file of the current list (what WriteList writes), without the progress box.
std::string FileBytes();

} // namespace ListExport
