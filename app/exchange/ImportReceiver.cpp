// ImportReceiver: the device receiver's records, files and answers.
#include "app/exchange/ImportReceiver.h"

#include "app/exchange/LineProtocol.h"
#include "platform/core/CString.h"
#include "platform/core/FileApi.h"

#include <optional>

namespace LP = LineProtocol;

ImportReceiver::Answer ImportReceiver::Take(std::string_view bytes) {
    const LP::ReceivedBlock block = LP::ParseReceivedBlock(bytes);
    if (block.endOfTransfer) {
        CloseFile();
        return Answer::End;
    }
    if (block.blockDigit != m_expected)
        return ++m_nWrongInARow > WRONG_BLOCKS_ANSWERED ? Answer::GiveUp : Answer::Nak;
    m_expected = LP::NextBlockDigit(m_expected);
    ++m_nLines;
    m_nWrongInARow = 0;
    return TakeRecord(block.record) ? Answer::Ack : Answer::Fail;
}

bool ImportReceiver::TakeRecord(const std::string& record) {
    if (const std::optional<std::string> name = LP::HeaderFileName(record)) {
        CloseFile();
        if (!LP::IsPlainFileName(*name))
            return false;
        CString path;
        path.Format(L"\\Import\\%s", CString::FromCp1252(*name).GetString());
        m_hFile = ::CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (m_hFile == INVALID_HANDLE_VALUE)
            return false;
    }
    return Append(record);
}

bool ImportReceiver::Append(const std::string& record) {
    if (m_hFile == INVALID_HANDLE_VALUE)
        return true;
    const std::string line = record + "\n";
    DWORD written = 0;
    return ::WriteFile(m_hFile, line.data(), DWORD(line.size()), &written, nullptr) && written == line.size();
}

void ImportReceiver::CloseFile() {
    if (m_hFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}
