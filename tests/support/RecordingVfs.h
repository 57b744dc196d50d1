// RecordingVfs: an SQLite file layer for tests that stands in front of the default one. It records every sync
// (xSync) by file name, so a test can count what a saved row costs, and it can refuse to open one file (as the
// operating system refuses a file the user may not read, which a test running as root cannot arrange with file
// permissions). Everything else is handed to the default layer unchanged.
// Installed as the default for the connections opened while an object lives; connections opened before keep
// the layer they were opened with.
#pragma once

#include <string>
#include <vector>

class RecordingVfs {
public:
    RecordingVfs();
    ~RecordingVfs();
    RecordingVfs(const RecordingVfs&) = delete;
    RecordingVfs& operator=(const RecordingVfs&) = delete;

    // The host path of every file synced since the last Clear, one entry per sync.
    std::vector<std::string> Syncs() const;
    // How many of them name the file or its journal ("-wal", "-journal").
    int SyncsOf(const std::string& hostPath) const;
    void Clear();

    // Opening this host path (the file itself, not its journals) fails as for a file the user may not read;
    // "" opens everything again.
    void RefuseOpen(const std::string& hostPath);
};
