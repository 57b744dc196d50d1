#pragma once
#include "platform/core/CeTypes.h"
// Sends every export file of "\Export" over the serial port of "DUE" "Port" (1-9). TRUE when all were delivered.
BOOL CableSend();
// Dials the office with the modem ("DUE" "DueMode" 2) and sends as CableSend does.
BOOL ModemSend();
// Receives import files into "\Import" over the serial port. TRUE when the transfer ended properly.
BOOL CableReceive();
