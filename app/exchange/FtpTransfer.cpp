// FtpTransfer: the common start (dial, internet handle, login), then the upload or the download, each path
// closing what it opened and hanging up.
#include "app/exchange/FtpTransfer.h"

#include "app/common/ProgramServices.h"
#include "app/data/ConfigSecret.h"
#include "app/data/ConfigStore.h"
#include "framework/CTalvBaseDlg.h"
#include "framework/CTalvMFCApp.h"
#include "platform/core/FileApi.h"
#include "platform/net/Ras.h"
#include "platform/net/WinInet.h"

#include <sodium.h>

#include <cwchar>

namespace {

using CS = ConfigStore;

constexpr LPCWSTR kDialEntry = L"GPRS";
constexpr LPCWSTR kAgent = L"GPRS";
constexpr LPCWSTR kExportPattern = L"\\Export\\*.*";
constexpr LPCWSTR kExportFolder = L"\\Export";
constexpr LPCWSTR kExportMarker = L"export.tmp";
constexpr LPCWSTR kImportFolder = L"\\Import";
constexpr LPCWSTR kMasterDataFile = L"\\Import\\STAMM.DAT";
constexpr LPCWSTR kMasterDataNames[] = {L"STAMM.DAT", L"stamm.dat"};
constexpr DWORD kTransferFlags = FTP_TRANSFER_TYPE_BINARY | INTERNET_FLAG_RELOAD | INTERNET_FLAG_RESYNCHRONIZE;

// The dial-up strings the program keeps for the entry. Nothing fills them: the entry's stored parameters do.
struct DialUpStrings {
    LPCWSTR user = L"";
    LPCWSTR password = L"";
    LPCWSTR domain = L"";
};
const DialUpStrings kDialUp;

void CopyInto(WCHAR* target, size_t capacity, LPCWSTR value) {
    std::wcsncpy(target, value, capacity - 1);
    target[capacity - 1] = L'\0';
}

void ShowActiveScreenFullScreen() {
    auto* pApp = dynamic_cast<CTalvMFCApp*>(AfxGetApp());
    if (CTalvBaseDlg* pScreen = pApp ? pApp->GetActiveDlg() : nullptr)
        pScreen->ShowFullScreen();
}

void Warn(LPCTSTR pszLine1, LPCTSTR pszLine2 = nullptr, LPCTSTR pszLine3 = nullptr) {
    if (ProgramServices* pProgram = GetProgramServices())
        pProgram->ShowWarning(pszLine1, pszLine2, pszLine3);
}

// One transfer's dial-up connection and internet handles, closed in the order the steps name.
class FtpSession {
public:
    // The common start; FALSE (the user told, everything closed and hung up) when it did not connect.
    BOOL Start() {
        ShowActiveScreenFullScreen();
        if (ProgramServices* pProgram = GetProgramServices()) {
            pProgram->ShowInfo(L"Verbinden...");
            pProgram->ShowProgressBar(FALSE);
        }
        Dial();
        m_hInternet = InternetOpen(kAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        if (!m_hInternet) {
            Warn(L"Fehler!", L"InternetOpen");
            return Failed();
        }
        return Connect();
    }

    BOOL Put(LPCWSTR pszLocal, LPCWSTR pszRemote) {
        return FtpPutFile(m_hConnect, pszLocal, pszRemote, FTP_TRANSFER_TYPE_BINARY, 0);
    }
    BOOL Get(LPCWSTR pszRemote, LPCWSTR pszLocal) {
        return FtpGetFile(m_hConnect, pszRemote, pszLocal, FALSE, FILE_ATTRIBUTE_HIDDEN, kTransferFlags, 0);
    }
    void CloseHandles() {
        if (m_hConnect)
            InternetCloseHandle(m_hConnect);
        if (m_hInternet)
            InternetCloseHandle(m_hInternet);
        m_hConnect = m_hInternet = nullptr;
    }
    void HangUp() {
        if (m_hRasConn)
            RasHangUp(m_hRasConn);
        m_hRasConn = nullptr;
    }
    // The progress box with its bar again, as the next user expects it.
    static void RestoreProgress() {
        if (ProgramServices* pProgram = GetProgramServices())
            pProgram->ShowProgressBar(TRUE);
    }
    // After the last step, whichever way it went: the box away and the screen in front full-screen again.
    static void EndProgress() {
        if (ProgramServices* pProgram = GetProgramServices())
            pProgram->HideInfo();
        ShowActiveScreenFullScreen();
    }
    // A failure of the common start, after its message: close, hang up, box away.
    BOOL Failed() {
        CloseHandles();
        HangUp();
        RestoreProgress();
        EndProgress();
        return FALSE;
    }

    ~FtpSession() {
        CloseHandles();
        HangUp();
    }

private:
    // The results are not looked at: without a connection the login below fails and says so.
    void Dial() {
        RASDIALPARAMS params;
        CopyInto(params.szEntryName, RAS_MaxEntryName + 1, kDialEntry);
        CopyInto(params.szUserName, UNLEN + 1, kDialUp.user);
        CopyInto(params.szPassword, PWLEN + 1, kDialUp.password);
        CopyInto(params.szDomain, DNLEN + 1, kDialUp.domain);
        BOOL bPassword = FALSE;
        RasGetEntryDialParams(nullptr, &params, &bPassword);
        RasDial(nullptr, nullptr, &params, 0, nullptr, &m_hRasConn);
        sodium_memzero(params.szPassword, sizeof params.szPassword);
    }

    BOOL Connect() {
        // Any value but 0 asks for TLS: a mistyped setting never falls back to plain FTP.
        const BOOL bTls = CS::GetInt(CS::FTP, L"TLS") != 0;
        const CString caFile = CS::GetString(CS::FTP, L"CAFile");
        if (bTls && !caFile.IsEmpty() &&
            !InternetSetOption(m_hInternet, INTERNET_OPTION_SERVER_CA_FILE, const_cast<LPWSTR>(caFile.GetString()),
                               DWORD(caFile.GetLength() * sizeof(wchar_t))))
            return ConnectFailed(ERROR_INTERNET_INVALID_CA);
        CString password;
        CString reason;
        if (!CS::GetFtpPassword(password, &reason)) {
            Warn(L"Fehler!", reason);
            return Failed();
        }
        // A password an earlier installation left in clear is sealed now, not only when it is next edited.
        if (!password.IsEmpty() && !ConfigSecret::IsProtected(CS::GetString(CS::FTP, L"Password")))
            CS::WriteFtpPassword(password);
        const CString name = CS::GetString(CS::FTP, L"Name");
        const CString server = CS::GetString(CS::FTP, L"Server");
        const DWORD flags = INTERNET_FLAG_PASSIVE | (bTls ? INTERNET_FLAG_SECURE : 0);
        m_hConnect = InternetConnect(m_hInternet, server, INTERNET_DEFAULT_FTP_PORT, name, password,
                                     INTERNET_SERVICE_FTP, flags, 0);
        const DWORD error = GetLastError();
        if (const int n = password.GetLength(); n > 0)
            sodium_memzero(password.GetBuffer(n), size_t(n) * sizeof(wchar_t));
        return m_hConnect ? TRUE : ConnectFailed(error);
    }

    BOOL ConnectFailed(DWORD error) {
        if (m_hInternet)
            InternetCloseHandle(m_hInternet);
        m_hInternet = nullptr;
        CString text;
        text.Format(L"Fehler:%ld", long(error));
        Warn(L"Fehler!", text);
        return Failed();
    }

    HRASCONN m_hRasConn = nullptr;
    HINTERNET m_hInternet = nullptr;
    HINTERNET m_hConnect = nullptr;
};

CString JoinRemote(LPCWSTR pszFolder, LPCWSTR pszName) {
    CString path;
    path.Format(L"%s/%s", pszFolder, pszName);
    return path;
}

CString JoinLocal(LPCWSTR pszFolder, LPCWSTR pszName) {
    CString path;
    path.Format(L"%s\\%s", pszFolder, pszName);
    return path;
}

// Every file of "\Import" deleted, so that the master-data file is the one file there afterwards.
void EmptyImportFolder() {
    WIN32_FIND_DATA fd;
    HANDLE find = FindFirstFile(L"\\Import\\*.*", &fd);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFile(JoinLocal(kImportFolder, fd.cFileName));
    } while (FindNextFile(find, &fd));
    FindClose(find);
}

} // namespace

BOOL FtpUpload() {
    FtpSession session;
    if (!session.Start())
        return FALSE;
    const CString directory = CS::GetString(CS::FTP, L"Directory");
    ProgramServices* pProgram = GetProgramServices();
    WIN32_FIND_DATA fd;
    HANDLE find = FindFirstFile(kExportPattern, &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            CString line;
            line.Format(L"Sende: %s", fd.cFileName);
            if (pProgram)
                pProgram->ShowInfo(line);
            if (CString(fd.cFileName).CompareNoCase(kExportMarker) == 0)
                continue;
            const CString remote = JoinRemote(directory, fd.cFileName);
            if (!session.Put(JoinLocal(kExportFolder, fd.cFileName), remote)) {
                FindClose(find);
                session.CloseHandles();
                FtpSession::RestoreProgress();
                Warn(L"Fehler!", L"FtpPutFile", remote);
                session.HangUp();
                FtpSession::EndProgress();
                return FALSE;
            }
        } while (FindNextFile(find, &fd));
        FindClose(find);
    }
    session.CloseHandles();
    session.HangUp();
    FtpSession::RestoreProgress();
    FtpSession::EndProgress();
    return TRUE;
}

BOOL FtpDownloadMasterData() {
    EmptyImportFolder();
    FtpSession session;
    if (!session.Start())
        return FALSE;
    const CString directory = CS::GetString(CS::FTP, L"Directory2");
    BOOL fetched = FALSE;
    for (LPCWSTR name : kMasterDataNames)
        if (!fetched)
            fetched = session.Get(JoinRemote(directory, name), kMasterDataFile);
    session.CloseHandles();
    if (!fetched) {
        FtpSession::RestoreProgress();
        Warn(L"'STAMM.DAT' oder 'stamm.dat'", L"konnte nicht vom FTP-Server", L"geladen werden!");
        session.HangUp();
        FtpSession::EndProgress();
        return FALSE;
    }
    session.HangUp();
    FtpSession::RestoreProgress();
    FtpSession::EndProgress();
    return TRUE;
}
