// WinINet's FTP over libcurl. A connection is one libcurl easy handle: InternetConnect logs in with it, and the
// transfers after it run on the same handle, so they reuse the logged-in control connection.
#include "platform/net/WinInet.h"

#include "platform/net/FtpReply.h"

#include "platform/core/CString.h"
#include "platform/core/DevicePath.h"
#include "platform/core/FileApi.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include <cwchar>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens sessions and connections as handles, logs in to an FTP server and moves whole files
// between it and device paths. InternetOpen makes a session that holds timeouts and a certificate
// file, InternetConnect copies these into a libcurl handle and logs in, and FtpPutFile and
// FtpGetFile set up one transfer on it, run Perform and take the transfer's settings back. Two
// tables under one mutex own the live objects, and a handle is the object's address. libcurl
// failures become WinINet error numbers, while the server's reply is kept per thread for
// InternetGetLastResponseInfo.
constexpr long kDefaultConnectTimeoutMs = 60000;
constexpr long kDefaultReceiveTimeoutMs = 60000;
// OpenSSL's verification results that mean a certificate outside its validity dates.
constexpr long kCertNotYetValid = 9;
constexpr long kCertExpired = 10;
constexpr long kVerifyOk = 0;

struct Session;

// Owns its libcurl handle, and so the control connection to the server; ending it closes both. The
// session pointer is not owned: InternetCloseHandle uses it to find the connections that must go
// with a session.
struct Connection {
    Session* session = nullptr;
    CURL* easy = nullptr;
    std::string base; // "ftp://host:port/"
    ~Connection() {
        if (easy)
            curl_easy_cleanup(easy);
    }
};

struct Session {
    std::string caFile; // host path; empty: the host's trust store
    long connectTimeoutMs = kDefaultConnectTimeoutMs;
    long receiveTimeoutMs = kDefaultReceiveTimeoutMs;
};

// Every live handle, by its value. A handle is a Session* or a Connection*; the table says which.
struct HandleTable {
    std::mutex mutex;
    std::map<HINTERNET, std::unique_ptr<Session>> sessions;
    std::map<HINTERNET, std::unique_ptr<Connection>> connections;
};

HandleTable& Handles() {
    static HandleTable table;
    return table;
}

// The lock covers the lookup alone and the plain pointer outlives it, so the handle must not be
// closed while a call still uses it. A connection's handle gives null here, as the two kinds have
// separate maps.
Session* FindSession(HINTERNET h) {
    auto& t = Handles();
    std::lock_guard lock(t.mutex);
    auto it = t.sessions.find(h);
    return it == t.sessions.end() ? nullptr : it->second.get();
}

Connection* FindConnection(HINTERNET h) {
    auto& t = Handles();
    std::lock_guard lock(t.mutex);
    auto it = t.connections.find(h);
    return it == t.connections.end() ? nullptr : it->second.get();
}

// The server's last reply, per thread, for InternetGetLastResponseInfo.
thread_local FtpReply t_reply;

// libcurl hands the control connection's reply lines to this header callback during
// curl_easy_perform, on the calling thread, which is why a thread-local reply is enough. A return
// value other than the given byte count would make libcurl abort the transfer.
size_t OnReplyLine(char* data, size_t size, size_t count, void*) {
    const size_t n = size * count;
    t_reply.Feed(std::string_view(data, n));
    return n;
}

// Wipes a string that held a secret before its memory is given back.
void Wipe(std::string& s) {
    // explicit_bzero, since a plain memset on memory about to be freed may be optimised away. It
    // must come before clear, which sets the size to 0.
    if (!s.empty())
        explicit_bzero(s.data(), s.size());
    s.clear();
}

std::once_flag g_curlInit;

void InitCurl() {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// "host", "host:port", "[v6]" or "[v6]:port" split; false when a given port is not 1 ... 65535.
bool SplitServer(const std::string& server, std::string& host, long& port) {
    // Holds what follows the host, colon included: "[v6]:2121" gives the host "[v6]" and the rest
    // ":2121", while "host:21" gives "host" and ":21".
    std::string rest;
    if (!server.empty() && server[0] == '[') {
        const size_t close = server.find(']');
        if (close == std::string::npos)
            return false;
        host = server.substr(0, close + 1);
        rest = server.substr(close + 1);
    } else {
        const size_t colon = server.find(':');
        // More than one colon: an IPv6 address without brackets and without a port.
        if (colon == std::string::npos || server.find(':', colon + 1) != std::string::npos) {
            // The brackets are added because the caller appends ":port" to the host in a URL,
            // where bare colons would be ambiguous. The port keeps the caller's default here, as
            // it does when nothing follows the host.
            host = server.find(':') == std::string::npos ? server : "[" + server + "]";
            return !host.empty();
        }
        host = server.substr(0, colon);
        rest = server.substr(colon);
    }
    if (rest.empty())
        return !host.empty();
    // At most six characters, a colon and five digits, so the conversion below cannot overflow;
    // ":99999" passes this test and is refused by the range check after it.
    if (rest[0] != ':' || rest.size() < 2 || rest.size() > 6 ||
        rest.find_first_not_of("0123456789", 1) != std::string::npos)
        return false;
    port = std::strtol(rest.c_str() + 1, nullptr, 10);
    return !host.empty() && port >= 1 && port <= 65535;
}

// A host name for a URL: letters, digits and the few marks of names and addresses only.
bool PlainHost(const std::string& host) {
    // The host goes into the URL unescaped, so a character such as "/", "@" or "?" would end it
    // early or change which part of the URL it is.
    return !host.empty() &&
           host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_[]:") ==
               std::string::npos;
}

// The URL of a remote name: each component escaped; a leading "/" is the server's root, anything else is relative
// to the login folder (libcurl's "%2F" marks the root).
bool RemoteUrl(const Connection& c, LPCWSTR remote, std::string& url) {
    const std::string name = CString(remote ? remote : L"").ToUtf8();
    // An FTP command ends at a line break, so a name that held one would run on into a second
    // command.
    if (name.empty() || name.find_first_of("\r\n") != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    url = c.base;
    size_t pos = 0;
    if (name[0] == '/') {
        url += "%2F";
        pos = 1;
    }
    // Splits at the slashes and escapes what lies between, so the slashes stay separators: "/a
    // b/c.txt" becomes the base followed by "%2Fa%20b/c.txt". The test is <= so that an empty last
    // part, as in "/" or "a/", still gets its turn; pos then ends one past the size and the loop
    // stops.
    while (pos <= name.size()) {
        size_t slash = name.find('/', pos);
        if (slash == std::string::npos)
            slash = name.size();
        const std::string part = name.substr(pos, slash - pos);
        char* escaped = curl_easy_escape(c.easy, part.c_str(), int(part.size()));
        if (!escaped)
            return false;
        url += escaped;
        curl_free(escaped);
        if (slash < name.size())
            url += '/';
        pos = slash + 1;
    }
    return true;
}

DWORD CertificateError(CURL* easy) {
    long verify = kVerifyOk;
    curl_easy_getinfo(easy, CURLINFO_SSL_VERIFYRESULT, &verify);
    if (verify == kCertExpired || verify == kCertNotYetValid)
        return ERROR_INTERNET_SEC_CERT_DATE_INVALID;
    // The chain was trusted, so it was libcurl's own check of the name that failed.
    if (verify == kVerifyOk)
        return ERROR_INTERNET_SEC_CERT_CN_INVALID;
    return ERROR_INTERNET_INVALID_CA;
}

// WinINet's number for a libcurl failure; localError is what a local file operation set, if one failed.
DWORD InternetError(CURL* easy, CURLcode code, DWORD localError) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
        return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return ERROR_INTERNET_TIMEOUT;
    case CURLE_LOGIN_DENIED:
        return ERROR_INTERNET_LOGIN_FAILURE;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
        return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    case CURLE_PEER_FAILED_VERIFICATION:
        return CertificateError(easy);
    case CURLE_SSL_CACERT_BADFILE:
        return ERROR_INTERNET_INVALID_CA;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
        return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_URL_MALFORMAT:
        return ERROR_INTERNET_INVALID_URL;
    case CURLE_OUT_OF_MEMORY:
        return ERROR_NOT_ENOUGH_MEMORY;
    case CURLE_READ_ERROR:
        return localError ? localError : ERROR_READ_FAULT;
    // WriteLocal leaves the cause in localError, so a full disk comes out as ERROR_DISK_FULL and
    // not as a general write fault.
    case CURLE_WRITE_ERROR:
        return localError ? localError : ERROR_WRITE_FAULT;
    // In this group the server refused or answered oddly, so the reason lies in its reply: the
    // caller can read that text with InternetGetLastResponseInfo on the same thread.
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_REMOTE_FILE_EXISTS:
    case CURLE_QUOTE_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_PORT_FAILED:
        return ERROR_INTERNET_EXTENDED_ERROR;
    default:
        return ERROR_INTERNET_INTERNAL_ERROR;
    }
}

// Runs one request on the connection; FALSE with the last error set when it failed.
BOOL Perform(Connection& c, const DWORD* pLocalError = nullptr) {
    // Emptied here so that the reply belongs to this request; a call refused before it gets here,
    // for a bad name say, leaves the previous reply in place.
    t_reply.Reset();
    const CURLcode code = curl_easy_perform(c.easy);
    if (code == CURLE_OK)
        return TRUE;
    SetLastError(InternetError(c.easy, code, pLocalError ? *pLocalError : 0));
    return FALSE;
}

void SetTransferType(CURL* easy, DWORD dwFlags) {
    curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, (dwFlags & FTP_TRANSFER_TYPE_ASCII) ? 1L : 0L);
}

// Takes the per-transfer settings back, so the next request on the handle starts from the connection's own.
void ResetTransfer(CURL* easy) {
    // curl_easy_reset would drop the login, the timeouts and the TLS settings too, so the options
    // are undone one by one. This must run before the transfer's LocalFile goes out of scope, or
    // the handle would keep a pointer to it.
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(easy, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, nullptr);
    curl_easy_setopt(easy, CURLOPT_READDATA, nullptr);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, nullptr);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
}

struct LocalFile {
    int fd = -1;
    DWORD error = 0; // the Win32 error of a failed read or write
    ~LocalFile() {
        if (fd >= 0)
            ::close(fd);
    }
};

DWORD ErrnoError(int err) {
    switch (err) {
    case ENOSPC:
        return ERROR_DISK_FULL;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    default:
        return ERROR_GEN_FAILURE;
    }
}

size_t ReadLocal(char* buffer, size_t size, size_t count, void* user) {
    auto* file = static_cast<LocalFile*>(user);
    for (;;) {
        const ssize_t n = ::read(file->fd, buffer, size * count);
        if (n >= 0)
            return size_t(n);
        if (errno != EINTR) {
            file->error = ERROR_READ_FAULT;
            return CURL_READFUNC_ABORT;
        }
    }
}

size_t WriteLocal(char* data, size_t size, size_t count, void* user) {
    auto* file = static_cast<LocalFile*>(user);
    size_t done = 0;
    const size_t n = size * count;
    // write may take less than asked: of 16384 bytes it may take 4096, and the next turn goes on
    // at offset 4096 with 12288 left.
    while (done < n) {
        const ssize_t w = ::write(file->fd, data + done, n - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            file->error = ErrnoError(errno);
            // A count below the one given makes libcurl stop with CURLE_WRITE_ERROR, for which
            // InternetError reads the error kept here.
            return 0;
        }
        done += size_t(w);
    }
    return n;
}

// The host path of a device file that must exist as a plain file; FALSE with the error set otherwise.
BOOL ExistingFile(LPCWSTR devicePath, std::string& host) {
    DevicePath::Resolved r;
    if (!DevicePath::Resolve(devicePath, r))
        return FALSE;
    if (!r.exists) {
        SetLastError(DevicePath::MissingError(r));
        return FALSE;
    }
    struct stat st {};
    if (::stat(r.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    host = r.host;
    return TRUE;
}

// Removes a temporary file when it was not moved into place.
struct TemporaryFile {
    std::string path;
    ~TemporaryFile() {
        if (!path.empty())
            ::unlink(path.c_str());
    }
};

} // namespace

HINTERNET InternetOpen(LPCWSTR, DWORD dwAccessType, LPCWSTR, LPCWSTR, DWORD) {
    if (dwAccessType == INTERNET_OPEN_TYPE_PROXY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    InitCurl();
    auto session = std::make_unique<Session>();
    HINTERNET h = session.get();
    auto& t = Handles();
    std::lock_guard lock(t.mutex);
    t.sessions.emplace(h, std::move(session));
    return h;
}

HINTERNET InternetConnect(HINTERNET hInternet, LPCWSTR lpszServerName, INTERNET_PORT nServerPort, LPCWSTR lpszUserName,
                          LPCWSTR lpszPassword, DWORD dwService, DWORD dwFlags, DWORD_PTR) {
    Session* session = FindSession(hInternet);
    if (!session) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (dwService != INTERNET_SERVICE_FTP) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string host;
    long port = nServerPort ? long(nServerPort) : long(INTERNET_DEFAULT_FTP_PORT);
    // port enters with the caller's number and a port in the server name overrides it: "host:2121"
    // with port 21 connects to 2121, and plain "host" keeps 21.
    if (!SplitServer(CString(lpszServerName ? lpszServerName : L"").ToUtf8(), host, port) || !PlainHost(host)) {
        SetLastError(ERROR_INTERNET_NAME_NOT_RESOLVED);
        return nullptr;
    }
    // Stays outside the table until the login has succeeded, so a failed login frees the libcurl
    // handle on return and the caller gets no handle to close.
    auto c = std::make_unique<Connection>();
    c->session = session;
    c->easy = curl_easy_init();
    if (!c->easy) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    c->base = "ftp://" + host + ":" + std::to_string(port) + "/";
    CURL* e = c->easy;
    // Limits the handle to FTP, for a secure connection too, as TLS is started within the ftp
    // protocol (AUTH TLS) and not by another URL scheme.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_FTPPORT, nullptr); // passive
    curl_easy_setopt(e, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, session->connectTimeoutMs);
    // The receive timeout is built from two limits in whole seconds: less than 1 byte a second for
    // that long ends a transfer, and the response timeout below bounds the wait for a server
    // reply. 60000 ms gives 60 and 1500 gives 1; 400 would give 0, which sets no limit on a slow
    // transfer, so it is raised to 1.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, session->receiveTimeoutMs / 1000));
    curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, session->receiveTimeoutMs / 1000));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnReplyLine);
    if (dwFlags & INTERNET_FLAG_SECURE) {
        // CURLUSESSL_ALL demands TLS for both the control and the data connection, so a server
        // that does not offer it fails the login instead of going on in clear text.
        curl_easy_setopt(e, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(e, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!session->caFile.empty())
            curl_easy_setopt(e, CURLOPT_CAINFO, session->caFile.c_str());
    } else {
        curl_easy_setopt(e, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
    }
    std::string user = CString(lpszUserName ? lpszUserName : L"anonymous").ToUtf8();
    std::string password = CString(lpszPassword ? lpszPassword : L"").ToUtf8();
    curl_easy_setopt(e, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(e, CURLOPT_PASSWORD, password.c_str()); // libcurl keeps its own copy
    Wipe(password);
    // The login: the server's root listing is asked for without its body, which logs in and stops there.
    curl_easy_setopt(e, CURLOPT_URL, c->base.c_str());
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    const BOOL ok = Perform(*c);
    ResetTransfer(e);
    if (!ok)
        return nullptr;
    HINTERNET h = c.get();
    auto& t = Handles();
    std::lock_guard lock(t.mutex);
    t.connections.emplace(h, std::move(c));
    return h;
}

BOOL FtpPutFile(HINTERNET hConnect, LPCWSTR lpszLocalFile, LPCWSTR lpszNewRemoteFile, DWORD dwFlags, DWORD_PTR) {
    Connection* c = FindConnection(hConnect);
    if (!c) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::string url;
    if (!RemoteUrl(*c, lpszNewRemoteFile, url)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string host;
    if (!ExistingFile(lpszLocalFile, host))
        return FALSE;
    LocalFile file;
    file.fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // The size is taken from the open descriptor, so it belongs to the very file that is read,
    // even if the path was replaced since the check above.
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0) {
        SetLastError(ErrnoError(errno));
        return FALSE;
    }
    curl_easy_setopt(c->easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c->easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c->easy, CURLOPT_READFUNCTION, ReadLocal);
    curl_easy_setopt(c->easy, CURLOPT_READDATA, &file);
    curl_easy_setopt(c->easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(st.st_size));
    SetTransferType(c->easy, dwFlags);
    const BOOL ok = Perform(*c, &file.error);
    ResetTransfer(c->easy);
    return ok;
}

BOOL FtpGetFile(HINTERNET hConnect, LPCWSTR lpszRemoteFile, LPCWSTR lpszNewFile, BOOL fFailIfExists,
                DWORD dwFlagsAndAttributes, DWORD dwFlags, DWORD_PTR) {
    Connection* c = FindConnection(hConnect);
    if (!c) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::string url;
    if (!RemoteUrl(*c, lpszRemoteFile, url)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DevicePath::Resolved r;
    if (!DevicePath::Resolve(lpszNewFile, r) || r.isRoot || r.name.empty()) {
        if (GetLastError() == ERROR_SUCCESS)
            SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    if (!r.parentExists) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (r.exists) {
        const DWORD attributes = GetFileAttributes(lpszNewFile);
        if (fFailIfExists) {
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        // The rename below would replace a read-only file without complaint, as it needs write
        // permission on the folder and not on the file, so the attribute is enforced here.
        if (attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    // The download goes into a hidden file beside the destination, which takes its place once it is complete.
    const std::string folder = r.host.substr(0, r.host.rfind('/'));
    // rename works within one file system, so the temporary file is made in the destination's own
    // folder.
    std::string pattern = folder + "/.ftp-download-XXXXXX";
    LocalFile file;
    file.fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (file.fd < 0) {
        SetLastError(ErrnoError(errno));
        return FALSE;
    }
    TemporaryFile temporary{pattern};
    curl_easy_setopt(c->easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c->easy, CURLOPT_WRITEFUNCTION, WriteLocal);
    curl_easy_setopt(c->easy, CURLOPT_WRITEDATA, &file);
    SetTransferType(c->easy, dwFlags);
    const BOOL ok = Perform(*c, &file.error);
    ResetTransfer(c->easy);
    if (!ok)
        return FALSE;
    if (::fsync(file.fd) != 0 || ::close(file.fd) != 0) {
        file.fd = -1;
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    // Closed already; without this LocalFile would close the number again, which another thread
    // may have been given since.
    file.fd = -1;
    // rename replaces an existing file in one step, so a reader sees the old content or the new,
    // not a part.
    if (::rename(temporary.path.c_str(), r.host.c_str()) != 0) {
        SetLastError(ErrnoError(errno));
        return FALSE;
    }
    temporary.path.clear();
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY;
    if (dwFlagsAndAttributes & kKept)
        SetFileAttributes(lpszNewFile, dwFlagsAndAttributes & kKept);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL InternetCloseHandle(HINTERNET hInternet) {
    auto& t = Handles();
    // Declared before connections, and locals are destroyed in reverse order, so the connections
    // end while their session still exists.
    std::unique_ptr<Session> session;
    std::vector<std::unique_ptr<Connection>> connections;
    {
        // Objects are just moved out here: ending a connection may talk to the server, and other
        // calls must not wait for that under the lock.
        std::lock_guard lock(t.mutex);
        if (auto it = t.connections.find(hInternet); it != t.connections.end()) {
            connections.push_back(std::move(it->second));
            t.connections.erase(it);
        } else if (auto s = t.sessions.find(hInternet); s != t.sessions.end()) {
            session = std::move(s->second);
            t.sessions.erase(s);
            // A session takes its connections with it, as they hold a plain pointer to it. erase
            // returns the next iterator, so ++c is for those that stay.
            for (auto c = t.connections.begin(); c != t.connections.end();) {
                if (c->second->session == session.get()) {
                    connections.push_back(std::move(c->second));
                    c = t.connections.erase(c);
                } else {
                    ++c;
                }
            }
        } else {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
    }
    return TRUE; // the connections (and their libcurl handles) end here, outside the lock
}

BOOL InternetSetOption(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength) {
    // A session's value waits for the next InternetConnect, while a connection's goes straight to
    // libcurl and counts from its next request.
    Session* session = FindSession(hInternet);
    Connection* connection = session ? nullptr : FindConnection(hInternet);
    if (!session && !connection) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!lpBuffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    switch (dwOption) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
    case INTERNET_OPTION_RECEIVE_TIMEOUT: {
        if (dwBufferLength < sizeof(DWORD)) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        const long ms = long(*static_cast<const DWORD*>(lpBuffer));
        if (session) {
            (dwOption == INTERNET_OPTION_CONNECT_TIMEOUT ? session->connectTimeoutMs : session->receiveTimeoutMs) = ms;
        } else if (dwOption == INTERNET_OPTION_CONNECT_TIMEOUT) {
            curl_easy_setopt(connection->easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
        } else {
            curl_easy_setopt(connection->easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, ms / 1000));
            curl_easy_setopt(connection->easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, ms / 1000));
        }
        return TRUE;
    }
    case INTERNET_OPTION_SERVER_CA_FILE: {
        if (!session) {
            SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
            return FALSE;
        }
        const auto* text = static_cast<const wchar_t*>(lpBuffer);
        // The length counts bytes, so it is divided by the character size, and the text ends at a
        // null or at that bound; with a length of 0 the text must be null-terminated.
        const std::wstring path =
            dwBufferLength ? std::wstring(text, wcsnlen(text, dwBufferLength / sizeof(wchar_t))) : std::wstring(text);
        if (path.empty()) {
            session->caFile.clear();
            return TRUE;
        }
        DevicePath::Resolved r;
        if (!DevicePath::Resolve(path.c_str(), r))
            return FALSE;
        if (!r.exists) {
            SetLastError(DevicePath::MissingError(r));
            return FALSE;
        }
        session->caFile = r.host;
        return TRUE;
    }
    default:
        SetLastError(ERROR_INTERNET_INVALID_OPTION);
        return FALSE;
    }
}

BOOL InternetGetLastResponseInfo(LPDWORD lpdwError, LPWSTR lpszBuffer, LPDWORD lpdwBufferLength) {
    if (!lpdwBufferLength) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const CString reply = CString::FromUtf8(t_reply.Last());
    // Counts the null. A reply of 20 characters needs 21: a buffer of 20 fails and gets 21 written
    // to the length, a buffer of 21 succeeds and gets 20, without the null.
    const DWORD needed = DWORD(reply.GetLength()) + 1;
    // Filled in before the size check, so a caller that just asks for the length gets the code as
    // well.
    if (lpdwError)
        *lpdwError = t_reply.LastCode();
    if (!lpszBuffer || *lpdwBufferLength < needed) {
        *lpdwBufferLength = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::wmemcpy(lpszBuffer, static_cast<LPCWSTR>(reply), needed);
    *lpdwBufferLength = needed - 1;
    return TRUE;
}
