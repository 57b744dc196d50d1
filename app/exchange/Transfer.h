// Transfer: the carrier of the send and receive commands, chosen by the configuration: "DUE" "DueMode" 1 with
// "DUE" "Port" 10 is ActiveSync, 1 with a port 1 ... 9 the serial cable, 2 the modem, 3 FTP. Receiving always
// follows the cable settings (port 10 ActiveSync, 1 ... 9 the serial cable). A setting outside these reports
// "Fehler bei der Übertragung!". Each carrier shows its own progress and messages.
#pragma once

#include "platform/core/CeTypes.h"

namespace Transfer {
// Carries the files of "\Export" to the office. TRUE when they were delivered.
BOOL Send();
// Brings the office's files into "\Import". TRUE when the transfer ended properly.
BOOL Receive();
} // namespace Transfer
