// DeleteFolderFiles: empties a folder of the device: every entry that "<folder>\*.*" lists is deleted, one by one.
// Sub-folders are not entered (and, not being files, stay); an entry that cannot be deleted is skipped. Used
// before a transfer receives files into "\Import" and after the received master data have been taken.
#pragma once

#include "platform/core/CeTypes.h"

void DeleteFolderFiles(LPCWSTR lpszFolder);
