// StorageCard: the storage-card folder that "Speicherkarte verwenden" looks for. On a device with
// "\Windows\externapi.dll" the candidates are "\Speicherkarte", then "\Storage Card" when "\Extended Storage"
// exists, else "\Speicherkarte2", then "\Storage Card2"; other devices try "\Speicherkarte2", "\Speicherkarte",
// "\Storage Card2", "\Storage Card", in that order. Left out on purpose: whether the folder is on removable storage (a
// folder of that name is taken for the card).
#pragma once

#include "platform/core/CString.h"

namespace StorageCard {
// The first of the device's candidates that exists as a folder; empty when none does.
CString FindFolder();
} // namespace StorageCard
