// The printer output layer of CTalvMFCApp: opening the targets, the character translation, the control codes,
// page and line bookkeeping, tab stops, the RTF file, the IrDA IrLPT sender and the PrinterCE path.
#include "framework/CTalvMFCApp.h"

#include "platform/comm/SerialPort.h"
#include "platform/core/Clock.h"
#include "platform/core/DevicePath.h"
#include "platform/core/FileApi.h"
#include "platform/net/IrDA.h"
#include "platform/print/PrinterCE.h"
#include "platform/win/WinUser.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

using namespace PrinterCodes;

namespace {

constexpr BYTE kPortIrda = 6;
constexpr BYTE kPortRtf = 7;
constexpr BYTE kFirstPortWithoutPause = 6; // the ports below pause 1 ms before each byte
constexpr LPCWSTR kTempRtf = L"\\temp.rtf";
constexpr long kPrinterCEVersion = 2711;
constexpr double kCeCharWidth = 115; // engine units per character
constexpr double kCeDoubleLineExtra = 100;
constexpr BYTE kCeSmallType = 20; // the engine type with the smaller font sizes
constexpr int kIrdaEnumerations = 6;
constexpr DWORD kIrdaEnumerationPauseMs = 100;
constexpr DWORD kIrdaMsPerByte = 8;
constexpr size_t kIrdaDevicesListed = 4;

constexpr std::string_view kRtfPreamble =
    "{\\rtf1\\ansi\\ansicpg1252 \\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0\\fprq1 Courier New;}}"
    "{\\info{\\title Ausdruck Kernomobil}{\\author TALVO}{\\operator TALVO}{\\*\\company TALVO GmbH}}"
    "\\margl500\\margr400\\margt400\\margb400{\\f0 "; // the blank ends the font control word
static_assert(kRtfPreamble.size() == 213);

// Character translation of the own types: the German national replacement characters (types 0, 1, 2, 4) and the
// PC code page (type 3). 127 stands for a NUL byte; 128 prints as the code page's Ä.
struct Translation {
    WCHAR from;
    WCHAR national; // types 0, 1, 2, 4
    WCHAR pc;       // type 3
};
constexpr std::array<Translation, 9> kTranslations = {{
    {127, 0, 0},
    {128, 196, 196},
    {196, 91, 142},  // Ä
    {214, 92, 153},  // Ö
    {220, 93, 154},  // Ü
    {223, 126, 225}, // ß
    {228, 123, 132}, // ä
    {246, 124, 148}, // ö
    {252, 125, 129}, // ü
}};
constexpr WCHAR kDiameterIn = 237;  // í stands for the diameter sign
constexpr WCHAR kDiameterRtf = 216; // Ø
constexpr WCHAR kDiameterCe = 248;  // ø

// The characters of type 1 that print as German national characters in the German set: written in the USA set.
constexpr bool IsNationalPosition(WCHAR ch) {
    return ch == 64 || ch == 91 || ch == 93;
}

// Serial port numbers: the port value as held while printing, and the "COMn:" it opens.
struct SerialPortRow {
    BYTE held;
    int com;
};
constexpr std::array<SerialPortRow, 6> kSerialPorts = {{{1, 1}, {2, 2}, {4, 4}, {5, 5}, {8, 8}, {9, 7}}};

// A report target from the settings or the report: a device path (a leading backslash is allowed) whose components
// are plain names, so that it names a file inside the device and nothing else.
bool IsSafeDocumentPath(const CString& path) {
    const std::wstring& p = path.str();
    size_t start = p.find_first_not_of(L"\\/");
    if (start == std::wstring::npos || p.size() > MAX_PATH - 5)
        return false;
    while (start <= p.size()) {
        size_t end = p.find_first_of(L"\\/", start);
        if (end == std::wstring::npos)
            end = p.size();
        const std::wstring_view part(p.data() + start, end - start);
        if (part.empty() || part == L"." || part == L"..")
            return false;
        for (wchar_t c : part)
            if (c < 32 || std::wstring_view(L"<>:\"|*?").find(c) != std::wstring_view::npos)
                return false;
        start = end + 1;
    }
    return true;
}

// A character that code page 1252 cannot hold, as RTF Unicode escapes (UTF-16 units, each with "?" for readers
// without Unicode).
void AppendRtfUnicode(std::wstring& out, char32_t ch) {
    auto unit = [&](unsigned u) {
        const int value = u > 0x7FFF ? int(u) - 0x10000 : int(u);
        out += L"\\u" + std::to_wstring(value) + L"?";
    };
    if (ch > 0xFFFF && ch <= 0x10FFFF) {
        ch -= 0x10000;
        unit(0xD800 + unsigned(ch >> 10));
        unit(0xDC00 + unsigned(ch & 0x3FF));
    } else {
        unit(ch > 0x10FFFF ? 0xFFFD : unsigned(ch));
    }
}

// A code page 1252 character above 127 as the RTF hexadecimal escape \'hh, which every RTF reader takes (raw 8-bit
// bytes are lost by some).
void AppendRtfByte(std::wstring& out, BYTE b) {
    constexpr const wchar_t* kHex = L"0123456789abcdef";
    out += {L'\\', L'\'', kHex[b >> 4], kHex[b & 15]};
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Opening and closing

int CTalvMFCApp::Init_Printer(BYTE nType, BYTE nPageLength, const CString& strPath, int nBaudRate) {
    m_nLine = 1;
    m_nPage = 1;
    m_bDoubleLine = FALSE;
    m_bInCode = FALSE;
    m_bBold = FALSE;
    m_strPrinterPath = strPath;
    // A job that was never closed gives back its port first (the ports open exclusively) and its port value.
    if (m_hPrinter != INVALID_HANDLE_VALUE) {
        ::CloseHandle(m_hPrinter);
        m_hPrinter = INVALID_HANDLE_VALUE;
        RestorePort();
    }

    if (m_bFieldSoftware) {
        if (m_nFieldSoftwareComPort == PRINTERCE_PORT_FILE && !IsSafeDocumentPath(strPath))
            return 0;
        const int ready = InitPrinterCE();
        if (ready) {
            if (FAILED(m_pPrinterCE->SelectPrinter(m_nFieldSoftwarePrinterType, m_nFieldSoftwareComPort))) {
                ReleasePrinterCE(); // a port the engine does not have
                return 0;
            }
            m_pPrinterCE->SetDocumentPath(CString(L"\\" + strPath.str() + L".pdf"));
            // Each job takes the sizes of its own printer type, so a job on another type after type 20 does not
            // keep the small sizes.
            const bool bSmall = m_nFieldSoftwarePrinterType == kCeSmallType;
            m_dCeNormalSize = bSmall ? 7 : 10;
            m_dCeDoubleSize = bSmall ? 10 : 16;
            m_pPrinterCE->put_FontName(L"Courier New");
            m_pPrinterCE->put_FontSize(m_dCeNormalSize);
            m_nCeTab = 0;
            m_nPageLength = m_nFieldSoftwarePageLength;
        }
        return ready;
    }

    if (nType >= kTypes || m_nPrinterPort < 1 || m_nPrinterPort > 8)
        return 0;
    if (m_nPrinterPort == kPortRtf && !IsSafeDocumentPath(strPath))
        return 0;
    m_nPrinterType = nType;
    const BYTE nConfiguredPort = m_nPrinterPort;
    if (m_nPrinterPort == 8)
        m_nPrinterPort = 9;
    if (m_nPrinterPort == 3)
        m_nPrinterPort = 8;

    bool opened = true;
    if (m_nPrinterPort == kPortIrda) {
        m_strIrdaBuffer.Empty();
    } else if (m_nPrinterPort == kPortRtf) {
        m_hPrinter = ::CreateFile(kTempRtf, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        opened = m_hPrinter != INVALID_HANDLE_VALUE;
    } else {
        opened = OpenSerialPort(nBaudRate);
    }
    if (!opened) {
        m_nPrinterPort = nConfiguredPort; // the setting stays as configured
        return 0;
    }

    Copy_Settings(nType);
    if (nPageLength != 0)
        m_nPageLength = nPageLength;
    if (nType == 0)
        return 1;
    Output_Code(kInit);
    if (nType == kTypeRtf)
        WriteInCode(kRtfPreamble);
    const bool bNeedle = nType == 1 || nType == 2;
    if (bNeedle) {
        Output_Code(kPageLength);
        Output(m_nPageLength);
    }
    Set_Mode(2);
    Set_Elite();
    if (bNeedle)
        Set_LeftSide(1);
    if (nType == kTypeLaserJet)
        m_nLaserJetTab = 0;
    return 1;
}

bool CTalvMFCApp::OpenSerialPort(int nBaudRate) {
    int com = 0;
    for (const auto& row : kSerialPorts)
        if (row.held == m_nPrinterPort)
            com = row.com;
    if (com == 0)
        return false;
    CString name;
    name.Format(L"COM%d:", com);
    m_hPrinter = ::CreateFile(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (m_hPrinter == INVALID_HANDLE_VALUE)
        return false;
    ::EscapeCommFunction(m_hPrinter, m_nPrinterPort == 5 ? SETIR : CLRIR);
    DCB dcb;
    dcb.DCBlength = sizeof dcb;
    ::GetCommState(m_hPrinter, &dcb);
    dcb.BaudRate = DWORD(nBaudRate);
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fOutX = 1;
    ::SetCommState(m_hPrinter, &dcb);
    return true;
}

int CTalvMFCApp::Close_Printer() {
    if (m_bFieldSoftware) {
        bool done = true;
        if (m_pPrinterCE)
            done = SUCCEEDED(m_pPrinterCE->EndDoc());
        ReleasePrinterCE();
        return done ? 1 : 0;
    }
    RestorePort();
    if (m_nPrinterType == kTypeRtf)
        WriteInCode("}}");
    if (m_nPrinterPort == kPortIrda) {
        const int sent = PrintOut(m_strIrdaBuffer);
        m_strIrdaBuffer.Empty();
        return sent;
    }
    if (m_hPrinter != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hPrinter);
    m_hPrinter = INVALID_HANDLE_VALUE;
    if (m_nPrinterPort == kPortRtf)
        return FinishRtfFile() ? 1 : 0;
    return 1;
}

// The port value as configured again, after the value held while printing.
void CTalvMFCApp::RestorePort() {
    if (m_nPrinterPort == 8)
        m_nPrinterPort = 3;
    else if (m_nPrinterPort == 9)
        m_nPrinterPort = 8;
}

// Puts "\temp.rtf" in place as "\<path>.rtf": copied beside the target first, so that an existing file is replaced
// only by a complete copy; "\temp.rtf" goes only once the target is in place.
bool CTalvMFCApp::FinishRtfFile() {
    if (!IsSafeDocumentPath(m_strPrinterPath))
        return false;
    const CString target(L"\\" + m_strPrinterPath.str() + L".rtf");
    std::string tempHost, targetHost;
    if (!DevicePathToHost(kTempRtf, tempHost, false) || !DevicePathToHost(target, targetHost, true))
        return false;
    std::string part = targetHost + ".XXXXXX";
    const int fd = ::mkstemp(part.data());
    if (fd < 0)
        return false;
    ::close(fd);
    std::error_code ec;
    std::filesystem::copy_file(tempHost, part, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec)
        std::filesystem::rename(part, targetHost, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        return false;
    }
    ::DeleteFile(kTempRtf);
    return true;
}

void CTalvMFCApp::Copy_Settings(int nType) {
    m_codes = ForType(nType);
    m_nPageLength = DefaultPageLength(nType);
}

// ---------------------------------------------------------------------------------------------------------------
// Writing

void CTalvMFCApp::Output(BYTE nByte) {
    const BOOL bWasInCode = m_bInCode;
    m_bInCode = TRUE;
    const WCHAR ch = nByte;
    Print_Chars(&ch, 1);
    m_bInCode = bWasInCode;
}

void CTalvMFCApp::Output_Code(int nCode) {
    if (nCode < 1 || nCode > kCodes)
        return;
    WriteInCode(m_codes[size_t(nCode - 1)]);
}

void CTalvMFCApp::WriteInCode(std::string_view bytes) {
    if (bytes.empty())
        return;
    const BOOL bWasInCode = m_bInCode;
    m_bInCode = TRUE;
    std::wstring chars;
    for (char c : bytes)
        chars.push_back(WCHAR(static_cast<unsigned char>(c)));
    Print_Chars(chars.data(), UINT(chars.size()));
    m_bInCode = bWasInCode;
}

bool CTalvMFCApp::WriteBytes(const std::string& bytes) {
    if (m_nPrinterPort < kFirstPortWithoutPause) {
        for (char c : bytes) {
            ::Sleep(1);
            DWORD written = 0;
            if (!::WriteFile(m_hPrinter, &c, 1, &written, nullptr) || written != 1)
                return false;
        }
        return true;
    }
    for (size_t done = 0; done < bytes.size();) {
        DWORD written = 0;
        if (!::WriteFile(m_hPrinter, bytes.data() + done, DWORD(bytes.size() - done), &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

void CTalvMFCApp::Print_Chars(const WCHAR* pChars, UINT nCount) {
    if (!pChars)
        return;
    std::wstring out;
    std::string pending; // the bytes of the text so far, written together
    for (UINT i = 0; i < nCount; ++i) {
        const WCHAR ch = pChars[i];
        out.clear();
        if (m_nPrinterType == kTypeRtf) {
            if (ch == kDiameterIn)
                AppendRtfByte(out, kDiameterRtf);
            else if (!m_bInCode && (ch == L'\\' || ch == L'{' || ch == L'}'))
                out.append({L'\\', ch}); // RTF's own characters, escaped so the text stays text
            else if (!m_bInCode && ch > 255 && WideToCp1252(ch) == '?')
                AppendRtfUnicode(out, char32_t(ch));
            else if (!m_bInCode && ch >= 128)
                AppendRtfByte(out, ch > 255 ? static_cast<unsigned char>(WideToCp1252(ch)) : BYTE(ch));
            else
                out.push_back(WCHAR(ch & 0xFF));
        } else {
            WCHAR translated = ch;
            for (const auto& t : kTranslations)
                if (t.from == ch)
                    translated = m_nPrinterType == kTypeLaserJet ? t.pc : t.national;
            out.push_back(translated);
        }
        if (m_nPrinterPort == kPortIrda) {
            m_strIrdaBuffer.str().append(out);
            continue;
        }
        const bool bUsaSet = m_nPrinterType == 1 && !m_bInCode && IsNationalPosition(ch);
        if (bUsaSet) {
            if (!WriteBytes(pending))
                return;
            pending.clear();
            Set_Mode(0);
        }
        for (WCHAR c : out)
            pending.push_back(char(c == 127 ? 0 : BYTE(c & 0xFF)));
        if (bUsaSet) {
            if (!WriteBytes(pending))
                return;
            pending.clear();
            Set_Mode(2);
        }
    }
    // A printer that cannot take the text gets none of the rest of it, without a word.
    WriteBytes(pending);
}

void CTalvMFCApp::Print_String(const CString& strText) {
    if (!m_bFieldSoftware) {
        Print_Chars(strText.GetString(), UINT(strText.GetLength()));
        return;
    }
    if (!m_pPrinterCE)
        return;
    std::wstring text = strText.str();
    for (wchar_t& c : text)
        if (c == kDiameterIn)
            c = kDiameterCe;
    double x = 0, y = 0;
    m_pPrinterCE->get_CurrentX(&x);
    m_pPrinterCE->get_CurrentY(&y);
    m_pPrinterCE->DrawText(text.c_str());
    m_pPrinterCE->put_CurrentX(x + kCeCharWidth * double(text.size()));
    m_pPrinterCE->put_CurrentY(y);
    double size = 0;
    m_pPrinterCE->get_FontSize(&size);
    m_bDoubleLine = size == m_dCeDoubleSize;
}

void CTalvMFCApp::Print_Bold(const CString& strText) {
    Set_Bold(1);
    Print_String(strText);
    Set_Bold(0);
}

void CTalvMFCApp::Print_DWORD(DWORD dwValue) {
    CString text;
    text.Format(L"%lu", dwValue);
    Print_String(text);
}

// ---------------------------------------------------------------------------------------------------------------
// Lines, pages, tabs

void CTalvMFCApp::Print_LF() {
    if (m_bFieldSoftware) {
        if (m_pPrinterCE) {
            m_pPrinterCE->DrawText(L"");
            m_pPrinterCE->put_CurrentX(0);
            if (m_bDoubleLine) {
                double y = 0;
                m_pPrinterCE->get_CurrentY(&y);
                m_pPrinterCE->put_CurrentY(y + kCeDoubleLineExtra);
            }
        }
        m_nCeTab = 0;
    } else {
        Output_Code(kLineFeed);
        Output_Code(kCarriageReturn);
        m_nLaserJetTab = 0;
        if (m_nPrinterType == kTypeRtf) {
            WriteInCode("}{");
            Set_Elite();
            WriteInCode("\\par ");
            Set_Elite();
        }
    }
    ++m_nLine;
}

void CTalvMFCApp::Print_FF() {
    if (m_bFieldSoftware) {
        if (m_pPrinterCE)
            m_pPrinterCE->NewPage();
        m_nCeTab = 0;
        if (m_bFieldSoftwareFrage == 1 && !m_bLastPage)
            MyInfo();
    } else {
        if (!(m_nPrinterType == kTypeRtf && m_bLastPage)) {
            Output_Code(kFormFeed);
            Output_Code(kCarriageReturn);
        }
        m_nLaserJetTab = 0;
        if (m_bPrinterFrage == 1 && !m_bLastPage) {
            if (m_nPrinterPort == kPortIrda) {
                PrintOut(m_strIrdaBuffer);
                m_strIrdaBuffer.Empty();
            }
            MyInfo();
        }
    }
    m_bLastPage = FALSE;
    ++m_nPage;
    m_nLine = 1;
}

void CTalvMFCApp::Print_Tab() {
    if (m_bFieldSoftware) {
        const BYTE column = m_ceTabs[std::min(m_nCeTab, kTabStops - 1)];
        if (m_pPrinterCE)
            m_pPrinterCE->put_CurrentX(column * kCeCharWidth);
        m_nCeTab = std::min(m_nCeTab + 1, kTabStops - 1);
    } else if (m_nPrinterType == kTypeLaserJet) {
        CStringA position;
        position.Format("%c&a%3dC", 27, int(m_laserJetTabs[std::min(m_nLaserJetTab, kTabStops - 1)]));
        std::string bytes(position.GetString(), size_t(position.GetLength()));
        bytes.push_back('\0');
        WriteInCode(bytes);
        m_nLaserJetTab = std::min(m_nLaserJetTab + 1, kTabStops - 1);
    } else {
        Output_Code(kTab);
    }
}

void CTalvMFCApp::LoadTabs(BYTE nCount, const BYTE* pColumns, size_t nGiven) {
    // The count says how many columns there are; never more than were given.
    const std::vector<BYTE> columns(pColumns, pColumns + std::min(size_t(nCount), nGiven));
    const BOOL bWasInCode = m_bInCode;
    m_bInCode = TRUE;
    const size_t stops = columns.empty() ? 0 : std::min(columns.size() - 1, kTabStops);
    if (m_bFieldSoftware || m_nPrinterType == kTypeLaserJet) {
        auto& tabs = m_bFieldSoftware ? m_ceTabs : m_laserJetTabs;
        tabs.fill(0);
        std::copy_n(columns.begin(), stops, tabs.begin());
        m_bTabsInPrinter = FALSE;
    } else if (m_nPrinterType == kTypeRtf) {
        std::string rtf = "}\\pard ";
        for (size_t i = 0; i < stops; ++i)
            rtf += "\\tx" + std::to_string(columns[i] * 120);
        rtf += "{";
        WriteInCode(rtf);
        Set_Elite();
        m_bTabsInPrinter = TRUE;
    } else {
        std::string esc = "\x1b"
                          "D";
        esc.append(columns.begin(), columns.end());
        WriteInCode(esc);
        m_bTabsInPrinter = TRUE;
    }
    m_bInCode = bWasInCode;
}

// ---------------------------------------------------------------------------------------------------------------
// Attributes

void CTalvMFCApp::Set_Bold(int bOn) {
    if (m_bFieldSoftware) {
        if (m_pPrinterCE)
            m_pPrinterCE->put_FontBold(bOn ? TRUE : FALSE);
        return;
    }
    m_bBold = bOn ? TRUE : FALSE;
    Output_Code(bOn ? kBoldOn : kBoldOff);
}

void CTalvMFCApp::Set_UnderLine(int bOn) {
    if (m_bFieldSoftware) {
        if (m_pPrinterCE)
            m_pPrinterCE->put_FontUnderline(bOn ? TRUE : FALSE);
        return;
    }
    Output_Code(bOn ? kUnderlineOn : kUnderlineOff);
}

void CTalvMFCApp::Set_Double(int bOn) {
    if (m_bFieldSoftware) {
        if (m_pPrinterCE) {
            m_pPrinterCE->put_FontBold(bOn ? TRUE : FALSE);
            m_pPrinterCE->put_FontSize(bOn ? m_dCeDoubleSize : m_dCeNormalSize);
        }
        return;
    }
    if (m_nPrinterType == kTypeLaserJet) {
        if (bOn)
            Output_Code(kLaserJetDouble);
        else if (m_bElite)
            Set_Elite();
        else
            Set_Pica();
        return;
    }
    Output_Code(bOn ? kDoubleOn : kDoubleOff);
}

void CTalvMFCApp::Set_Small(int bOn) {
    if (!m_bFieldSoftware)
        Output_Code(bOn ? kSmallOn : kSmallOff);
}

void CTalvMFCApp::Set_NLQ(int bOn) {
    if (!m_bFieldSoftware)
        Output_Code(bOn ? kNlqOn : kNlqOff);
}

void CTalvMFCApp::Set_Elite() {
    m_bElite = TRUE;
    if (!m_bFieldSoftware)
        Output_Code(kElite);
}

void CTalvMFCApp::Set_Pica() {
    if (m_bFieldSoftware)
        return;
    m_bElite = FALSE;
    Output_Code(kPica);
}

void CTalvMFCApp::Set_Mode(int nMode) {
    if (m_bFieldSoftware)
        return;
    if (nMode == 0)
        Output_Code(kModeUsa);
    else if (nMode == 2)
        Output_Code(kModeGerman);
}

void CTalvMFCApp::Set_LeftSide(int nMargin) {
    if (m_bFieldSoftware)
        return;
    Output_Code(kLeftMargin);
    Output(BYTE(nMargin));
}

// ---------------------------------------------------------------------------------------------------------------
// PrinterCE

int CTalvMFCApp::InitPrinterCE() {
    if (m_pPrinterCE)
        return 1;
    ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    void* pEngine = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_PrinterCE, nullptr, CLSCTX_INPROC_SERVER, IID_IPrinterCE, &pEngine)) ||
        !pEngine) {
        ShowPrintError(L"Failed to init PrinterCE", L"Init Failed...");
        return 0;
    }
    m_pPrinterCE = static_cast<IPrinterCE*>(pEngine);
    long version = 0;
    m_pPrinterCE->get_Version(&version);
    if (version < kPrinterCEVersion) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        CString text;
        text.Format(L"An early version of the PrinterCE printer engine was found (%ld; %ld or later is needed). "
                    L"Please contact FieldSoftware Products support for an update.",
                    version, kPrinterCEVersion);
        ReleasePrinterCE();
        ShowPrintError(text, L"Error - Cannot continue");
        return 0;
    }
    m_pPrinterCE->put_ScaleMode(PRINTERCE_SCALE_TWIPS);
    return 1;
}

int CTalvMFCApp::Init_Printer_FieldSoftware(const CString& strFontName, int nFontSize) {
    m_nLine = 1;
    m_nPage = 1;
    if (!InitPrinterCE())
        return 0;
    if (FAILED(m_pPrinterCE->SelectPrinter(m_nFieldSoftwarePrinterType, m_nFieldSoftwareComPort))) {
        ReleasePrinterCE();
        return 0;
    }
    if (IsSafeDocumentPath(m_strPrinterPath))
        m_pPrinterCE->SetDocumentPath(CString(L"\\" + m_strPrinterPath.str() + L".pdf"));
    m_pPrinterCE->put_FontName(strFontName);
    m_pPrinterCE->put_FontSize(nFontSize);
    m_nCeTab = 0;
    m_nPageLength = m_nFieldSoftwarePageLength;
    return 1;
}

void CTalvMFCApp::ReleasePrinterCE() {
    if (m_pPrinterCE)
        m_pPrinterCE->Release();
    m_pPrinterCE = nullptr;
    ::CoUninitialize();
}

// ---------------------------------------------------------------------------------------------------------------
// IrDA IrLPT

void CTalvMFCApp::ShowPrintError(const CString& strText, LPCWSTR pszCaption) {
    HWND hOwner = m_pActiveDlg ? m_pActiveDlg->m_hWnd : nullptr;
    ::MessageBox(hOwner, strText, pszCaption, MB_OK | MB_ICONEXCLAMATION);
    if (m_pActiveDlg)
        m_pActiveDlg->ShowFullScreen();
}

int CTalvMFCApp::PrintOut(CString& strBuffer) {
    std::vector<char> bytes;
    try {
        bytes.resize(size_t(strBuffer.GetLength()));
    } catch (const std::bad_alloc&) {
        CString text;
        text.Format(L"Errorcode: %d", int(ERROR_NOT_ENOUGH_MEMORY));
        ShowPrintError(text, L"");
        return 0;
    }
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(strBuffer.str()[i] & 0xFF);

    auto fail = [this](const wchar_t* format, auto... args) {
        CString text;
        text.Format(format, args...);
        ShowPrintError(text, L"Fehler");
    };
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(1, 1), &wsa) != 0) {
        fail(L"WSAStartup failed");
        return 0;
    }
    const SOCKET s = Winsock::socket(AF_IRDA, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET) {
        fail(L"socket failed %d", WSAGetLastError());
        WSACleanup();
        return 0;
    }
    auto abandon = [&] {
        closesocket(s);
        WSACleanup();
        return 0;
    };

    std::vector<char> list(sizeof(DEVICELIST) + (kIrdaDevicesListed - 1) * sizeof(IRDA_DEVICE_INFO));
    auto* devices = reinterpret_cast<DEVICELIST*>(list.data());
    devices->numDevice = 0;
    for (int i = 0; i < kIrdaEnumerations && devices->numDevice == 0; ++i) {
        int size = int(list.size());
        if (Winsock::getsockopt(s, SOL_IRLMP, IRLMP_ENUMDEVICES, list.data(), &size) == SOCKET_ERROR) {
            fail(L"getsockopt failed %d", WSAGetLastError());
            return abandon();
        }
        ::Sleep(kIrdaEnumerationPauseMs);
    }
    if (devices->numDevice == 0) {
        static constexpr std::array<const wchar_t*, 5> kNotFound = {
            L"No devices found", L"Epson LX-30 Drucker nicht gefunden !", L"Canon BJC85 Drucker nicht gefunden !",
            L"LaserJet Drucker nicht gefunden !", L"Canon LBP-4 Drucker nicht gefunden !"};
        fail(m_nPrinterType < kNotFound.size() ? kNotFound[m_nPrinterType] : kNotFound[0]);
        return abandon();
    }

    IAS_QUERY query;
    std::copy_n(devices->Device[0].irdaDeviceID, 4, query.irdaDeviceID);
    std::strcpy(query.irdaClassName, "IrLPT");
    std::strcpy(query.irdaAttribName, "IrDA:IrLMP:LsapSel");
    int size = sizeof query;
    if (Winsock::getsockopt(s, SOL_IRLMP, IRLMP_IAS_QUERY, reinterpret_cast<char*>(&query), &size) == SOCKET_ERROR) {
        fail(L"1st IAS Query failed: rc %d", WSAGetLastError());
        return abandon();
    }
    if (query.irdaAttribType == IAS_ATTRIB_NO_ATTRIB || query.irdaAttribType == IAS_ATTRIB_NO_CLASS) {
        size = sizeof query;
        if (Winsock::getsockopt(s, SOL_IRLMP, IRLMP_IAS_QUERY, reinterpret_cast<char*>(&query), &size) ==
            SOCKET_ERROR) {
            fail(L"2nd IAS Query failed: rc %d", WSAGetLastError());
            return abandon();
        }
        if (query.irdaAttribType == IAS_ATTRIB_NO_ATTRIB || query.irdaAttribType == IAS_ATTRIB_NO_CLASS) {
            fail(L"Can't find LSAP-SEL");
            return abandon();
        }
    }
    if (query.irdaAttribType != IAS_ATTRIB_INT) {
        fail(L"Entry is bad type : %u", unsigned(query.irdaAttribType));
        return abandon();
    }

    SOCKADDR_IRDA address;
    std::copy_n(devices->Device[0].irdaDeviceID, 4, address.irdaDeviceID);
    std::snprintf(address.irdaServiceName, sizeof address.irdaServiceName, "LSAP-SEL%d",
                  int(query.irdaAttribute.irdaAttribInt));
    const int on = 1;
    if (Winsock::setsockopt(s, SOL_IRLMP, IRLMP_IRLPT_MODE, reinterpret_cast<const char*>(&on), sizeof on) ==
        SOCKET_ERROR) {
        fail(L"setsockopt failed %d", WSAGetLastError());
        return abandon();
    }
    if (Winsock::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == SOCKET_ERROR) {
        const CString service = CString::FromCp1252(address.irdaServiceName);
        fail(L"Connection failed: rc %d port %s", WSAGetLastError(), service.GetString());
        return abandon();
    }
    int largest = 0;
    size = sizeof largest;
    if (Winsock::getsockopt(s, SOL_IRLMP, IRLMP_SEND_PDU_LEN, reinterpret_cast<char*>(&largest), &size) ==
            SOCKET_ERROR ||
        largest <= 0) {
        fail(L"getsockopt LEN failed %d", WSAGetLastError());
        return abandon();
    }

    for (char& b : bytes)
        if (static_cast<unsigned char>(b) == 127)
            b = 0;
    for (size_t sent = 0; sent < bytes.size();) {
        const int block = int(std::min(bytes.size() - sent, size_t(largest)));
        const int n = Winsock::send(s, bytes.data() + sent, block, 0);
        if (n == SOCKET_ERROR || n <= 0) {
            fail(L"MemPtr send error %d", WSAGetLastError());
            return abandon();
        }
        sent += size_t(n);
        ::Sleep(kIrdaMsPerByte * DWORD(n));
    }

    if (Winsock::shutdown(s, SD_SEND) == SOCKET_ERROR)
        fail(L"shutdown failed: rc %d", WSAGetLastError());
    if (closesocket(s) == SOCKET_ERROR) {
        fail(L"closesocket failed: rc %d", WSAGetLastError());
        closesocket(s);
        WSACleanup();
        return 0;
    }
    WSACleanup();
    return 1;
}
