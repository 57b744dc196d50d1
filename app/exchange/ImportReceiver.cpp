// ImportReceiver: the device receiver's records, files and answers.
#include "app/exchange/ImportReceiver.h"

#include "app/exchange/LineProtocol.h"
#include "platform/core/CString.h"
#include "platform/core/FileApi.h"

#include <optional>

namespace LP = LineProtocol;

namespace {

// The path in "\Import" for a received file: its name, or, where a file of that name is there already (a second
// file of one name in the same transfer, or one the emptying before could not remove), the name with "~2", "~3",
// ... before its extension, so that no received file replaces another.
CString FreeImportPath(const std::wstring& name) {
    const size_t dot = name.rfind(L'.');
    const std::wstring stem = dot == std::wstring::npos ? name : name.substr(0, dot);
    const std::wstring extension = dot == std::wstring::npos ? std::wstring() : name.substr(dot);
    CString path;
    path.Format(L"\\Import\\%s", name.c_str());
    for (int n = 2; ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; ++n)
        path.Format(L"\\Import\\%s~%d%s", stem.c_str(), n, extension.c_str());
    return path;
}

} // namespace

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
        const CString path = FreeImportPath(CString::FromCp1252(*name).str());
        m_hFile = ::CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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
