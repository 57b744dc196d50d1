// CableTransfer: the device's side of the cable line protocol (LineProtocol.h) over a serial port, and the modem's
// dialogue before it. Every transfer blocks the user-interface thread; the progress box is redrawn between steps.
// Left out on purpose: the silent key-down and key-up of virtual key 10 every 100 lines, which keeps a Windows CE
// device from suspending during a long transfer; this platform has no suspend timer that input would reset.
#include "app/exchange/CableTransfer.h"

#include "app/common/DeleteFolderFiles.h"
#include "app/common/ProgramServices.h"
#include "app/common/ReadWholeFile.h"
#include "app/data/ConfigStore.h"
#include "app/exchange/CableSettings.h"
#include "app/exchange/CableUi.h"
#include "app/exchange/ExchangeFolders.h"
#include "app/exchange/ImportReceiver.h"
#include "app/exchange/LineProtocol.h"
#include "app/exchange/ModemNumber.h"
#include "app/tally/OpenSerialPort.h"
#include "framework/CTalvBaseDlg.h"
#include "framework/CTalvMFCApp.h"
#include "platform/core/Clock.h"
#include "platform/core/FileApi.h"
#include "platform/mfc/CWinApp.h"

#include <optional>
#include <string>
#include <vector>

CableUi g_cableUi;
BYTE g_byModemNumber = 0;

namespace LP = LineProtocol;

namespace {

constexpr DWORD kReadBytes = 1000;
constexpr int kEnqReads = 50;
constexpr DWORD kEnqWaitMs = 10;
constexpr int kAckReads = 10;
constexpr int kFrameRepetitions = 10;
constexpr DWORD kAckWaitMs = 10;
constexpr int kCalls = 50;
constexpr DWORD kCallWaitMs = 10;
constexpr DWORD kWrongBlockWaitMs = 100;
constexpr DWORD kBlockWaitMs = 10;
constexpr DWORD kModemInitWaitMs = 1000;
constexpr int kConnectReads = 30;
constexpr DWORD kConnectWaitMs = 100;

const wchar_t kFailure[] = L"Fehler bei der Übertragung!";
const wchar_t kExportFolder[] = L"\\Export";
const wchar_t kImportFolder[] = L"\\Import";

// The transfer's serial port (the program's shared port handle), closed when the transfer ends.
class CablePort {
public:
    CablePort() = default;
    CablePort(const CablePort&) = delete;
    CablePort& operator=(const CablePort&) = delete;
    ~CablePort() { Close(); }

    BOOL Open() {
        const CableSettings::Line line = CableSettings::Stored();
        return OpenSerialPort(&g_hSerialPort, CableSettings::DeviceName(line.port), line.baudRate, line.dataBits,
                              line.stopBits);
    }
    void Close() {
        if (g_hSerialPort != INVALID_HANDLE_VALUE) {
            ::CloseHandle(g_hSerialPort);
            g_hSerialPort = INVALID_HANDLE_VALUE;
        }
    }
    bool Write(std::string_view bytes) {
        DWORD written = 0;
        return ::WriteFile(g_hSerialPort, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
               written == bytes.size();
    }
    bool Write(char byte) { return Write(std::string_view(&byte, 1)); }
    // One read of up to 1000 bytes, as the port's time-outs end it.
    std::string Read() {
        std::string bytes(kReadBytes, '\0');
        DWORD got = 0;
        if (!::ReadFile(g_hSerialPort, bytes.data(), kReadBytes, &got, nullptr))
            got = 0;
        bytes.resize(got);
        return bytes;
    }
};

void ShowActiveScreen() {
    auto* pApp = dynamic_cast<CTalvMFCApp*>(AfxGetApp());
    if (CTalvBaseDlg* pScreen = pApp ? pApp->GetActiveDlg() : nullptr)
        pScreen->ShowFullScreen();
}

void Warn(LPCTSTR pszLine) {
    if (ProgramServices* pProgram = GetProgramServices())
        pProgram->ShowWarning(pszLine);
}

// The failure ending: the box goes, the screen comes back, the user is told.
BOOL Fail(CablePort& port) {
    port.Close();
    g_cableUi.HideProgress();
    ShowActiveScreen();
    Warn(kFailure);
    return FALSE;
}

CString LineText(unsigned long nLine) {
    CString text;
    text.Format(L"Zeile: %lu", nLine);
    return text;
}

// Sends one frame until the peer acknowledges it: up to 10 sends in all, each followed by up to 10 reads.
bool SendFrame(CablePort& port, const std::string& frame) {
    int repetitions = 0;
    if (!port.Write(frame))
        return false;
    for (int read = 0; read < kAckReads; ++read) {
        ::Sleep(kAckWaitMs);
        for (char c : port.Read()) {
            if (c == LP::ACK)
                return true;
            if (c == LP::NAK) {
                if (++repetitions < kFrameRepetitions) {
                    if (!port.Write(frame))
                        return false;
                    read = -1; // the reads start over for the frame sent again
                }
                break;
            }
        }
    }
    return false;
}

bool WaitForEnq(CablePort& port) {
    for (int i = 0; i < kEnqReads; ++i) {
        ::Sleep(kEnqWaitMs);
        if (port.Read().find(LP::ENQ) != std::string::npos)
            return true;
    }
    return false;
}

bool Contains(const std::string& reply, const char* what) {
    return reply.find(what) != std::string::npos;
}

bool DialOffice(CablePort& port) {
    g_cableUi.ShowProgress(L"Initialisiere Modem...");
    if (!port.Write(ConfigStore::GetString(ConfigStore::MODEM, L"Init").ToCp1252() + "\r"))
        return false;
    ::Sleep(kModemInitWaitMs);
    if (!Contains(port.Read(), "OK"))
        return false;
    const CString number = SelectedModemNumber();
    CString dialling;
    dialling.Format(L"%s ...", number.GetString());
    g_cableUi.ShowProgress(dialling);
    if (!port.Write("ATDT" + number.ToCp1252() + "\r"))
        return false;
    // The reply may come in pieces: "CO" (of CONNECT) is looked for in all of it.
    std::string reply;
    for (int i = 0; i < kConnectReads; ++i) {
        ::Sleep(kConnectWaitMs);
        reply += port.Read();
        if (Contains(reply, "CO"))
            return true;
    }
    return false;
}

void ReinitialiseListSelection() {
    CTalvBaseDlg* pList = FindProgramScreen(ProgramScreen::ListSelection);
    if (CTalvBaseDlg::IsCreated(pList))
        pList->InitDialog();
}

BOOL Send(bool bModem) {
    CablePort port;
    if (!port.Open())
        return FALSE;
    g_cableUi.ShowProgress(L"Warten auf Computeranfrage...");
    if (bModem && !DialOffice(port))
        return Fail(port);
    g_cableUi.ShowProgress(L"Warten auf Computeranfrage...");
    if (!WaitForEnq(port))
        return Fail(port);
    unsigned long nLine = 1;
    for (const CString& name : ExchangeFolders::FileNames(kExportFolder, L"*.dat")) {
        // A file that cannot be read is not delivered: the transfer fails rather than report it sent.
        std::string text;
        if (!ReadWholeFile(ExchangeFolders::Join(kExportFolder, name), text))
            return Fail(port);
        bool delivered = true;
        LP::ForEachLine(text, [&](std::string_view line) {
            if (!delivered)
                return;
            delivered = SendFrame(port, LP::BuildFrame(LP::RecordOfLine(line), nLine));
            if (delivered)
                g_cableUi.ShowProgress(L"Datenübertragung läuft...", LineText(nLine++));
        });
        if (!delivered)
            return Fail(port);
    }
    port.Write(LP::EOT);
    ReinitialiseListSelection();
    port.Close();
    g_cableUi.HideProgress();
    ShowActiveScreen();
    return TRUE;
}

} // namespace

CString SelectedModemNumber() {
    return ConfigStore::GetString(ConfigStore::MODEM, ConfigStore::Entry(L"Number%d", g_byModemNumber + 1));
}

BOOL CableSend() {
    return Send(false);
}

BOOL ModemSend() {
    return Send(true);
}

BOOL CableReceive() {
    DeleteFolderFiles(kImportFolder);
    ::CreateDirectory(kImportFolder, nullptr);
    CablePort port;
    if (!port.Open())
        return FALSE;
    g_cableUi.ShowProgress(L"Warten auf Datenempfang...");
    std::string bytes;
    for (int i = 0; i < kCalls; ++i) {
        port.Write(LP::SYN);
        port.Write(LP::SYN);
        port.Write(LP::ENQ);
        ::Sleep(kCallWaitMs);
        bytes = port.Read();
        if (bytes.size() > 8 && bytes[0] != 0)
            break;
    }
    g_cableUi.ShowProgress(L"Datenempfang...");
    ImportReceiver receiver;
    bool ended = false;
    while (!bytes.empty()) {
        const ImportReceiver::Answer answer = receiver.Take(bytes);
        if (answer == ImportReceiver::Answer::End) {
            ended = true;
            break;
        }
        if (answer == ImportReceiver::Answer::Fail)
            break;
        if (answer == ImportReceiver::Answer::Ack) {
            port.Write(LP::ACK);
        } else {
            ::Sleep(kWrongBlockWaitMs);
            if (answer == ImportReceiver::Answer::GiveUp)
                break;
            port.Write(LP::NAK);
        }
        ::Sleep(kBlockWaitMs);
        bytes = port.Read();
        g_cableUi.ShowProgress(L"Datenempfang...", LineText(receiver.Lines()));
    }
    port.Close();
    g_cableUi.HideProgress();
    ShowActiveScreen();
    if (!ended) {
        Warn(kFailure);
        return FALSE;
    }
    return TRUE;
}
