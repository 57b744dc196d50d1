// ImportReceiver: what the device's receive does with each read from the line: the records of the expected block
// digit are appended to the file the last header record ("TD0" + 12 characters) named in "\Import", the others are
// refused (the 16th refusal in a row gives up), EOT ends the transfer. A header whose name is not a plain file name
// (a path separator, "..", a drive colon, a control character) fails the transfer, so nothing from the line is
// written outside "\Import". A name taken already in that folder gets "~2", "~3", ... before its extension, so a
// second file of one name in a transfer is kept beside the first. Records before the first header record are
// acknowledged and dropped.
// Left out on purpose: the port and the waits (CableReceive does them).
#pragma once

#include "platform/core/CeTypes.h"

#include <string>
#include <string_view>

class ImportReceiver {
public:
    enum class Answer {
        Ack,    // the record was taken
        Nak,    // a wrong block digit: the peer is to send it again
        GiveUp, // the 16th wrong block digit in a row: the transfer ends without an answer
        Fail,   // a file name that is no plain file name, or a file that cannot be written
        End,    // EOT: the transfer ended properly
    };
    static constexpr int WRONG_BLOCKS_ANSWERED = 15;

    ImportReceiver() = default;
    ImportReceiver(const ImportReceiver&) = delete;
    ImportReceiver& operator=(const ImportReceiver&) = delete;
    ~ImportReceiver() { CloseFile(); }

    Answer Take(std::string_view bytes);
    // The line count shown in the progress box: 1 before the first record, then one more per record taken.
    unsigned long Lines() const { return m_nLines; }

private:
    bool TakeRecord(const std::string& record);
    bool Append(const std::string& record);
    void CloseFile();

    char m_expected = '1';
    unsigned long m_nLines = 1;
    int m_nWrongInARow = 0;
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
};
