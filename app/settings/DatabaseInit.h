// DatabaseInit: the database initialisation of the functions screen after the user confirmed it twice. Every list
// goes (list headers, tally rows, list tariffs) and the master data with them (Vald_Konfiguration,
// Vald_Einstellungen); "Struktur" stays. The master-data sections of the configuration are deleted, the list
// tables made again empty, the kept master-data file "\Valdrex\passive.dtr" imported again and the configuration
// loaded into memory.
// The device's own settings stay: printer, caliper, transfer, modem and FTP (with its protected password), backup,
// company header and main species are not tally data, and the questions before promise the loss of tally data only.
// Left out on purpose: the questions (the screen asks them) and the way back to the main menu.
#pragma once

#include "platform/core/CeTypes.h"

namespace DatabaseInit {
// Runs the steps with the wait cursor shown while the tables are deleted and made again. FALSE when the kept
// master-data file is missing or not one the import takes: the lists are deleted all the same, the master data in
// use stay (they are not deleted to be replaced by nothing).
BOOL Run();
} // namespace DatabaseInit
