// MakeBackup: one backup of the database into the backup folder (BackupFolder), numbered and kept by the rules of
// BackupSet. The database is copied with every dataset disconnected, to "Sicherung.tmp" in the backup folder; the
// copy is synced and checked, and only then renamed to its number, so no damaged or partial file ever carries a
// backup's name. The oldest backup of the kind is deleted (or, after number 9999, every backup of the folder) only
// once the new one is complete, so a failed backup leaves the folder as it was.
// Left out on purpose: the question before a manual backup (the functions screen asks it).
#pragma once

#include "platform/core/CeTypes.h"

// Makes the backup and reports a missing card ("Kein Zugriff auf externe" / "Speicherkarte möglich!") or a failed
// copy ("Fehler bei der Datensicherung!") with the system's message. TRUE when the new backup is complete.
BOOL MakeBackup(BOOL bAutomatic);
