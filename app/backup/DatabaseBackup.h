// DatabaseBackup: the two entries of the backup the other screens use: a backup now, and the restore screen.
#pragma once
#include "platform/core/CeTypes.h"
// Backs the database up into the backup folder: bAutomatic TRUE for an automatic backup, FALSE for a manual one.
// Reports a missing card or a failed copy with the system's message.
void BackupDatabase(BOOL bAutomatic);
// Shows the restore screen (template 179) modally: 6 after a restore attempt, 7 when cancelled.
int ShowRestoreScreen();
