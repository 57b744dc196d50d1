// OfficeTransfer: the office PC's part of the cable transfer and of ActiveSync.
// ReceiveFromDevice answers the device's send: ENQ until the first frame comes, then ACK for every frame whose
// checksum and block digit are right and NAK for any other, until EOT; each file named by a header record is
// written into the folder (first as "<name>.part", renamed when complete; a file of that name already there is
// moved aside to "<name>.1", "<name>.2", ...). SendToDevice answers the device's call (SYN SYN ENQ) and sends the
// files' lines as frames, each again on NAK (10 sends in all), then EOT. SyncWithDevice plays the PC's side of the
// ActiveSync marker files on a device root whose storage the PC sees.
// Every step is reported as one line on out; failures as one line on err. Each returns 0 on success, 1 when the
// transfer failed (the device did not answer, a frame was refused too often, a file could not be written).
#pragma once

#include "office/OfficeLine.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

struct OfficeOptions {
    unsigned timeoutSeconds = 60; // how long to wait for the device to start
    unsigned progressEvery = 100; // a progress line every so many lines
};

int ReceiveFromDevice(OfficeLine& line, const std::filesystem::path& into, const OfficeOptions& options,
                      std::ostream& out, std::ostream& err);
int SendToDevice(OfficeLine& line, const std::vector<std::filesystem::path>& files, const OfficeOptions& options,
                 std::ostream& out, std::ostream& err);
// from: the folder whose "*.dat" files go to the device when it asks for import files (empty: none offered).
int SyncWithDevice(const std::filesystem::path& deviceRoot, const std::filesystem::path& into,
                   const std::filesystem::path& from, const OfficeOptions& options, std::ostream& out,
                   std::ostream& err);
