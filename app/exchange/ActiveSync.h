// ActiveSync: the exchange in which the office PC copies the files itself and the two sides coordinate through
// marker files. Sending: the device writes "\Export\export.tmp" (files are waiting), the PC answers with
// "\Export\start.tmp" within 60 s, copies the export files and writes "\Export\end.tmp" within 120 s more;
// afterwards (or when the PC did not answer in time) "\Export" is emptied. Receiving: the device empties
// "\Import" and writes "\Import\import.tmp" (files are wanted), the PC answers with "\Import\start.tmp", copies the
// import files and writes "\Import\end.tmp"; on success the two answers are removed, on a time-out "\Import" is
// emptied. The device looks for each answer once a second on its clock; while it waits the progress box says what
// it waits for.
// Left out on purpose: the PC's side (an office program or a person copying by hand).
#pragma once

#include "platform/core/CeTypes.h"

namespace ActiveSync {
// TRUE when the PC took the export files.
BOOL Send();
// TRUE when the PC delivered the import files.
BOOL Receive();
} // namespace ActiveSync
