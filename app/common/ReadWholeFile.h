// ReadWholeFile: a device file's bytes, read in one piece (import files, master data, export files to send).
#pragma once

#include "platform/core/CeTypes.h"

#include <string>

// The whole file into bytes (replacing what it held). FALSE when the file cannot be opened or a read fails; bytes
// then hold what was read up to the failure.
BOOL ReadWholeFile(LPCWSTR lpszPath, std::string& bytes);
