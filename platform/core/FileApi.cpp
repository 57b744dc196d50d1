// The Win32 file functions over the host folder fs/ of the device root: file handles, the folder search, copy,
// move, delete, folders, attributes and file times. See FileApi.h for the behaviour and DevicePath.h for names.
// Left out on purpose: share modes, overlapped I/O, locking, short names, file mapping.
#include "platform/core/FileApi.h"

#include "platform/core/Clock.h"
#include "platform/core/DeviceCase.h"
#include "platform/core/DevicePath.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kAttrName = "user.valdrex.attributes";
constexpr const char* kTempPrefix = ".valdrex-copy-";
constexpr DWORD kStoredFlags =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY;

DWORD ErrorFromErrno(int err, DWORD fallback = ERROR_GEN_FAILURE) {
    switch (err) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG:
    case EILSEQ:
        return ERROR_INVALID_NAME;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EBUSY:
        return ERROR_BUSY;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    default:
        return fallback;
    }
}

void SetErrno(int err, DWORD fallback = ERROR_GEN_FAILURE) {
    SetLastError(ErrorFromErrno(err, fallback));
}

std::string FolderOf(const std::string& host) {
    return host.substr(0, host.rfind('/'));
}

// ---- attributes ----

// Flags kept in the extended attribute; `found` tells whether there was one.
DWORD StoredFlags(const std::string& host, bool& found) {
    uint32_t value = 0;
    found = ::getxattr(host.c_str(), kAttrName, &value, sizeof value) == ssize_t(sizeof value);
    return found ? DWORD(value) & kStoredFlags : 0;
}

bool StoreFlags(const std::string& host, DWORD flags) {
    const uint32_t value = flags & kStoredFlags;
    return ::setxattr(host.c_str(), kAttrName, &value, sizeof value, 0) == 0;
}

// A folder keeps its read-only flag in the extended attribute too: its host permission stays writable, so that
// files can still be made inside it, as on the device.
constexpr DWORD kFolderStoredFlags = kStoredFlags | FILE_ATTRIBUTE_READONLY;

DWORD FolderFlags(const std::string& host) {
    uint32_t value = 0;
    return ::getxattr(host.c_str(), kAttrName, &value, sizeof value) == ssize_t(sizeof value)
               ? DWORD(value) & kFolderStoredFlags
               : 0;
}

bool StoreFolderFlags(const std::string& host, DWORD flags) {
    const uint32_t value = flags & kFolderStoredFlags;
    return ::setxattr(host.c_str(), kAttrName, &value, sizeof value, 0) == 0;
}

bool IsReadOnlyMode(mode_t mode) {
    return (mode & 0222) == 0;
}

DWORD AttributesOf(const std::string& host, const struct stat& st, const std::wstring& name) {
    DWORD attr = 0;
    if (S_ISDIR(st.st_mode)) {
        attr = FILE_ATTRIBUTE_DIRECTORY | FolderFlags(host);
    } else {
        bool found = false;
        const DWORD stored = StoredFlags(host, found);
        attr = found ? stored : FILE_ATTRIBUTE_ARCHIVE;
        if (IsReadOnlyMode(st.st_mode))
            attr |= FILE_ATTRIBUTE_READONLY;
    }
    if (!name.empty() && name[0] == L'.')
        attr |= FILE_ATTRIBUTE_HIDDEN;
    return attr ? attr : FILE_ATTRIBUTE_NORMAL;
}

// stat that falls back to the link itself for a link whose target is missing.
bool StatEntry(const std::string& host, struct stat& st) {
    return ::stat(host.c_str(), &st) == 0 || ::lstat(host.c_str(), &st) == 0;
}

bool IsReadOnlyEntry(const std::string& host) {
    struct stat st;
    if (!StatEntry(host, st))
        return false;
    if (S_ISDIR(st.st_mode))
        return (FolderFlags(host) & FILE_ATTRIBUTE_READONLY) != 0;
    return IsReadOnlyMode(st.st_mode);
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

FILETIME ToFileTime(const timespec& ts) {
    return PlatformClock::HostTimeToDeviceLocal(ts);
}

// ---- file handles ----

class FileObject : public KernelObject {
public:
    FileObject(int fd, DWORD access) : m_fd(fd), m_access(access) {}
    ~FileObject() override { Close(); }
    const char* Kind() const override { return "File"; }

    BOOL Read(LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) override {
        std::lock_guard g(m_mutex);
        if (!Usable(GENERIC_READ))
            return FALSE;
        DWORD done = 0;
        while (done < bytesToRead) {
            const ssize_t n = ::read(m_fd, static_cast<char*>(buffer) + done, bytesToRead - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                *bytesRead = done;
                SetErrno(errno, ERROR_READ_FAULT);
                return FALSE;
            }
            if (n == 0)
                break; // end of file: success with fewer bytes
            done += DWORD(n);
        }
        *bytesRead = done;
        return TRUE;
    }

    BOOL Write(LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten) override {
        std::lock_guard g(m_mutex);
        if (!Usable(GENERIC_WRITE))
            return FALSE;
        DWORD done = 0;
        while (done < bytesToWrite) {
            const ssize_t n = ::write(m_fd, static_cast<const char*>(buffer) + done, bytesToWrite - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                *bytesWritten = done;
                SetErrno(n < 0 ? errno : ENOSPC, ERROR_WRITE_FAULT);
                return FALSE;
            }
            done += DWORD(n);
        }
        *bytesWritten = done;
        return TRUE;
    }

    BOOL Flush() override {
        std::lock_guard g(m_mutex);
        if (!Usable(0))
            return FALSE;
        if (::fsync(m_fd) != 0) {
            SetErrno(errno, ERROR_WRITE_FAULT);
            return FALSE;
        }
        return TRUE;
    }

    void Close() override {
        std::lock_guard g(m_mutex);
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    // Moves the file pointer; false with the last error set.
    bool Seek(LONGLONG distance, DWORD method, LONGLONG& position) {
        std::lock_guard g(m_mutex);
        if (!Usable(0))
            return false;
        LONGLONG base = 0;
        if (method == FILE_CURRENT) {
            base = ::lseek(m_fd, 0, SEEK_CUR);
        } else if (method == FILE_END) {
            struct stat st;
            base = ::fstat(m_fd, &st) == 0 ? st.st_size : -1;
        } else if (method != FILE_BEGIN) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        if (base < 0) {
            SetErrno(errno);
            return false;
        }
        const LONGLONG target = base + distance;
        if (target < 0) {
            SetLastError(ERROR_NEGATIVE_SEEK);
            return false;
        }
        if (::lseek(m_fd, off_t(target), SEEK_SET) < 0) {
            SetErrno(errno);
            return false;
        }
        position = target;
        return true;
    }

    bool TruncateHere() {
        std::lock_guard g(m_mutex);
        if (!Usable(GENERIC_WRITE))
            return false;
        const off_t here = ::lseek(m_fd, 0, SEEK_CUR);
        if (here < 0 || ::ftruncate(m_fd, here) != 0) {
            SetErrno(errno, ERROR_WRITE_FAULT);
            return false;
        }
        return true;
    }

    bool Stat(struct stat& st) {
        std::lock_guard g(m_mutex);
        if (!Usable(0))
            return false;
        if (::fstat(m_fd, &st) != 0) {
            SetErrno(errno);
            return false;
        }
        return true;
    }

    bool SetTimes(const FILETIME* access, const FILETIME* write) {
        std::lock_guard g(m_mutex);
        if (!Usable(0))
            return false;
        timespec times[2];
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_nsec = UTIME_OMIT;
        if (access)
            times[0] = PlatformClock::DeviceLocalToHostTime(*access);
        if (write)
            times[1] = PlatformClock::DeviceLocalToHostTime(*write);
        if (::futimens(m_fd, times) != 0) {
            SetErrno(errno);
            return false;
        }
        return true;
    }

private:
    // With m_mutex held: the file is open and was opened for `need`.
    bool Usable(DWORD need) {
        if (m_fd < 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        if (need && !(m_access & need)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        return true;
    }

    std::mutex m_mutex;
    int m_fd = -1;
    DWORD m_access = 0;
};

// ---- searches ----

class FindObject : public KernelObject {
public:
    explicit FindObject(std::vector<WIN32_FIND_DATA> entries) : m_entries(std::move(entries)) {}
    const char* Kind() const override { return "Find"; }

    bool Next(WIN32_FIND_DATA& data) {
        std::lock_guard g(m_mutex);
        if (m_next >= m_entries.size())
            return false;
        data = m_entries[m_next++];
        return true;
    }

private:
    std::mutex m_mutex;
    std::vector<WIN32_FIND_DATA> m_entries;
    size_t m_next = 0;
};

WIN32_FIND_DATA FindDataOf(const std::string& host, const struct stat& st, const std::wstring& name) {
    WIN32_FIND_DATA data;
    data.dwFileAttributes = AttributesOf(host, st, name);
    data.ftCreationTime = ToFileTime(st.st_mtim);
    data.ftLastAccessTime = ToFileTime(st.st_atim);
    data.ftLastWriteTime = ToFileTime(st.st_mtim);
    if (!S_ISDIR(st.st_mode)) {
        const uint64_t size = uint64_t(st.st_size);
        data.nFileSizeLow = DWORD(size & 0xFFFFFFFFu);
        data.nFileSizeHigh = DWORD(size >> 32);
    }
    const size_t n = std::min(name.size(), size_t(MAX_PATH - 1));
    std::copy_n(name.begin(), n, data.cFileName);
    data.cFileName[n] = 0;
    return data;
}

bool IsPatternMalformed(LPCWSTR pattern) {
    const size_t n = std::wcslen(pattern);
    return n == 0 || pattern[n - 1] == L'\\' || pattern[n - 1] == L'/';
}

// ---- copying ----

// Copies the open source into a new temporary file in folder; returns its path (empty on failure, error set).
std::string CopyToTemp(int src, const struct stat& srcStat, const std::string& srcHost, const std::string& folder) {
    std::string temp = folder + "/" + kTempPrefix + "XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back(0);
    const int dst = ::mkostemp(name.data(), O_CLOEXEC);
    if (dst < 0) {
        SetErrno(errno);
        return {};
    }
    temp = name.data();
    auto fail = [&](int err) {
        ::close(dst);
        ::unlink(temp.c_str());
        SetErrno(err, ERROR_WRITE_FAULT);
        return std::string();
    };
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(src, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno);
        if (n == 0)
            break;
        for (ssize_t off = 0; off < n;) {
            const ssize_t w = ::write(dst, buffer.data() + off, size_t(n - off));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return fail(w < 0 ? errno : ENOSPC);
            off += w;
        }
    }
    bool found = false;
    const DWORD flags = StoredFlags(srcHost, found);
    if (found)
        ::fsetxattr(dst, kAttrName, &flags, sizeof(uint32_t), 0);
    const timespec times[2] = {srcStat.st_atim, srcStat.st_mtim};
    ::futimens(dst, times);
    // The copy keeps the owner's rights of the source (read-only stays read-only); in the device it is owner-only.
    if (::fchmod(dst, srcStat.st_mode & 0700) != 0 || ::fsync(dst) != 0)
        return fail(errno);
    ::close(dst);
    return temp;
}

// Renames from into to; with noReplace it fails with EEXIST when to exists.
int RenameInto(const std::string& from, const std::string& to, bool noReplace) {
    if (!noReplace)
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace rename: a hard link fails on an existing name just as well.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
}

// Copies the file srcHost to dstHost through a temporary file beside the destination.
bool CopyHostFile(const std::string& srcHost, const std::string& dstHost, bool noReplace) {
    const int src = ::open(srcHost.c_str(), O_RDONLY | O_CLOEXEC);
    if (src < 0) {
        SetErrno(errno);
        return false;
    }
    struct stat st;
    if (::fstat(src, &st) != 0) {
        SetErrno(errno);
        ::close(src);
        return false;
    }
    const std::string folder = FolderOf(dstHost);
    const std::string temp = CopyToTemp(src, st, srcHost, folder);
    ::close(src);
    if (temp.empty())
        return false;
    if (const int err = RenameInto(temp, dstHost, noReplace)) {
        ::unlink(temp.c_str());
        SetLastError(err == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(err));
        return false;
    }
    SyncFolder(folder);
    return true;
}

// The host file a destination path writes to: a link the user placed is written through to its target.
std::string WriteTarget(const std::string& host) {
    struct stat lst;
    if (::lstat(host.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        if (char* real = ::realpath(host.c_str(), nullptr)) {
            std::string target = real;
            std::free(real);
            return target;
        }
    }
    return host;
}

bool ResolveExisting(LPCWSTR path, DevicePath::Resolved& r) {
    if (!DevicePath::Resolve(path, r))
        return false;
    if (!r.exists) {
        SetLastError(DevicePath::MissingError(r));
        return false;
    }
    return true;
}

} // namespace

// ---- CreateFile and the handle functions ----

HANDLE CreateFile(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD, LPSECURITY_ATTRIBUTES, DWORD dwCreationDisposition,
                  DWORD dwFlagsAndAttributes, HANDLE) {
    std::shared_ptr<KernelObject> device;
    if (OpenDeviceName(lpFileName, dwDesiredAccess, dwCreationDisposition, dwFlagsAndAttributes, device))
        return device ? KernelObjects::Insert(device) : INVALID_HANDLE_VALUE;

    if (dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    DevicePath::Resolved r;
    if (!DevicePath::Resolve(lpFileName, r))
        return INVALID_HANDLE_VALUE;
    struct stat st;
    const bool existed = r.exists && ::stat(r.host.c_str(), &st) == 0;
    if (r.isRoot || (existed && S_ISDIR(st.st_mode))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (!existed && !r.parentExists) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }

    const bool wantWrite = (dwDesiredAccess & GENERIC_WRITE) != 0;
    const bool wantRead = (dwDesiredAccess & GENERIC_READ) != 0;
    const bool truncates = dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == TRUNCATE_EXISTING;
    int flags = O_CLOEXEC;
    switch (dwCreationDisposition) {
    case CREATE_NEW:
        if (existed) {
            SetLastError(ERROR_FILE_EXISTS);
            return INVALID_HANDLE_VALUE;
        }
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT | O_TRUNC;
        break;
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        if (!wantWrite) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        flags |= O_TRUNC;
        break;
    }
    if (!existed && (dwCreationDisposition == OPEN_EXISTING || dwCreationDisposition == TRUNCATE_EXISTING)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (existed && (wantWrite || truncates) && IsReadOnlyMode(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // Truncating needs a writable descriptor even when the caller only reads; the handle still refuses writes.
    if (wantWrite || truncates)
        flags |= wantRead || !wantWrite ? O_RDWR : O_WRONLY;
    else
        flags |= O_RDONLY;
    if (dwFlagsAndAttributes & FILE_FLAG_WRITE_THROUGH)
        flags |= O_SYNC;

    const int fd = ::open(r.host.c_str(), flags, 0600); // what the device makes is owner-only
    if (fd < 0) {
        SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    // A new or replaced file takes the attributes it was created with (the stored ones first: the host allows
    // changing them only while the file is writable).
    if (!existed || dwCreationDisposition == CREATE_ALWAYS) {
        const uint32_t given = dwFlagsAndAttributes & kStoredFlags;
        if (given && given != FILE_ATTRIBUTE_ARCHIVE)
            ::fsetxattr(fd, kAttrName, &given, sizeof given, 0);
        else
            ::fremovexattr(fd, kAttrName);
        struct stat created;
        if ((dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY) && ::fstat(fd, &created) == 0)
            ::fchmod(fd, created.st_mode & 07777 & ~mode_t(0222));
    }
    HANDLE h =
        KernelObjects::Insert(std::make_shared<FileObject>(fd, dwDesiredAccess & (GENERIC_READ | GENERIC_WRITE)));
    const bool reportExisting =
        existed && (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS);
    SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
    std::shared_ptr<FileObject> file = KernelObjects::GetAs<FileObject>(hFile);
    if (!file)
        return INVALID_SET_FILE_POINTER;
    const LONGLONG distance =
        lpDistanceToMoveHigh ? LONGLONG((uint64_t(uint32_t(*lpDistanceToMoveHigh)) << 32) | uint32_t(lDistanceToMove))
                             : LONGLONG(lDistanceToMove);
    LONGLONG position = 0;
    if (!file->Seek(distance, dwMoveMethod, position))
        return INVALID_SET_FILE_POINTER;
    if (lpDistanceToMoveHigh)
        *lpDistanceToMoveHigh = LONG(uint64_t(position) >> 32);
    SetLastError(ERROR_SUCCESS); // tells a position of 0xFFFFFFFF from a failure
    return DWORD(uint64_t(position) & 0xFFFFFFFFu);
}

BOOL SetEndOfFile(HANDLE hFile) {
    std::shared_ptr<FileObject> file = KernelObjects::GetAs<FileObject>(hFile);
    return file && file->TruncateHere() ? TRUE : FALSE;
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
    std::shared_ptr<FileObject> file = KernelObjects::GetAs<FileObject>(hFile);
    struct stat st;
    if (!file || !file->Stat(st))
        return INVALID_FILE_SIZE;
    const uint64_t size = uint64_t(st.st_size);
    if (lpFileSizeHigh)
        *lpFileSizeHigh = DWORD(size >> 32);
    SetLastError(ERROR_SUCCESS);
    return DWORD(size & 0xFFFFFFFFu);
}

BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime, LPFILETIME lpLastWriteTime) {
    std::shared_ptr<FileObject> file = KernelObjects::GetAs<FileObject>(hFile);
    struct stat st;
    if (!file || !file->Stat(st))
        return FALSE;
    if (lpCreationTime)
        *lpCreationTime = ToFileTime(st.st_mtim);
    if (lpLastAccessTime)
        *lpLastAccessTime = ToFileTime(st.st_atim);
    if (lpLastWriteTime)
        *lpLastWriteTime = ToFileTime(st.st_mtim);
    return TRUE;
}

BOOL SetFileTime(HANDLE hFile, const FILETIME*, const FILETIME* lpLastAccessTime, const FILETIME* lpLastWriteTime) {
    std::shared_ptr<FileObject> file = KernelObjects::GetAs<FileObject>(hFile);
    return file && file->SetTimes(lpLastAccessTime, lpLastWriteTime) ? TRUE : FALSE;
}

// ---- search ----

HANDLE FindFirstFile(LPCWSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData) {
    if (!lpFileName || !lpFindFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (IsPatternMalformed(lpFileName)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    DevicePath::Resolved r;
    if (!DevicePath::Resolve(lpFileName, r, true))
        return INVALID_HANDLE_VALUE;
    if (r.isRoot) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (!r.parentExists) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const std::string folder = FolderOf(r.host);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        SetErrno(errno);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<std::pair<std::wstring, WIN32_FIND_DATA>> found;
    while (const dirent* e = ::readdir(dir)) {
        const std::string hostName = e->d_name;
        if (hostName == "." || hostName == ".." || hostName.rfind(kTempPrefix, 0) == 0)
            continue;
        const std::wstring name = DevicePath::FromHost(hostName);
        if (!DevicePath::MatchPattern(r.name, name))
            continue;
        const std::string host = folder + "/" + hostName;
        struct stat st;
        if (!StatEntry(host, st))
            continue; // gone meanwhile
        found.emplace_back(DeviceCase::Fold(name), FindDataOf(host, st, name));
    }
    ::closedir(dir);
    if (found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : std::wcscmp(a.second.cFileName, b.second.cFileName) < 0;
    });
    std::vector<WIN32_FIND_DATA> entries;
    entries.reserve(found.size());
    for (auto& f : found)
        entries.push_back(f.second);
    auto search = std::make_shared<FindObject>(std::move(entries));
    search->Next(*lpFindFileData);
    HANDLE h = KernelObjects::Insert(search);
    SetLastError(ERROR_SUCCESS);
    return h;
}

BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData) {
    std::shared_ptr<FindObject> search = KernelObjects::GetAs<FindObject>(hFindFile);
    if (!search)
        return FALSE;
    if (!lpFindFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!search->Next(*lpFindFileData)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
    if (!KernelObjects::GetAs<FindObject>(hFindFile))
        return FALSE;
    return CloseHandle(hFindFile);
}

// ---- whole files and folders ----

BOOL CopyFile(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
    DevicePath::Resolved src, dst;
    if (!ResolveExisting(lpExistingFileName, src) || !DevicePath::Resolve(lpNewFileName, dst))
        return FALSE;
    struct stat st;
    if (::stat(src.host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!dst.exists && !dst.parentExists) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (dst.exists) {
        struct stat dstStat;
        if (dst.isRoot || (::stat(dst.host.c_str(), &dstStat) == 0 && S_ISDIR(dstStat.st_mode))) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (bFailIfExists) {
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        if (IsReadOnlyEntry(dst.host)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    return CopyHostFile(src.host, WriteTarget(dst.host), bFailIfExists != FALSE) ? TRUE : FALSE;
}

BOOL MoveFile(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
    DevicePath::Resolved src, dst;
    if (!DevicePath::Resolve(lpExistingFileName, src) || !DevicePath::Resolve(lpNewFileName, dst))
        return FALSE;
    struct stat srcStat;
    if (src.isRoot || dst.isRoot) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::lstat(src.host.c_str(), &srcStat) != 0) {
        SetLastError(DevicePath::MissingError(src));
        return FALSE;
    }
    if (!dst.parentExists) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    std::string target = dst.host;
    bool sameEntry = false;
    struct stat dstStat;
    if (::lstat(dst.host.c_str(), &dstStat) == 0) {
        sameEntry = dstStat.st_dev == srcStat.st_dev && dstStat.st_ino == srcStat.st_ino;
        if (!sameEntry) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        // A change of case only: the entry takes the name as given.
        target = FolderOf(dst.host) + "/" + DevicePath::ToHost(dst.name);
    }
    const int err = RenameInto(src.host, target, !sameEntry);
    if (err == 0) {
        SyncFolder(FolderOf(target));
        return TRUE;
    }
    if (err == EXDEV && S_ISREG(srcStat.st_mode)) {
        // Another volume (a card behind a link): copy, then remove the original.
        if (!CopyHostFile(src.host, target, true))
            return FALSE;
        ::unlink(src.host.c_str());
        return TRUE;
    }
    SetLastError(err == EEXIST ? ERROR_ALREADY_EXISTS : ErrorFromErrno(err));
    return FALSE;
}

BOOL DeleteFile(LPCWSTR lpFileName) {
    DevicePath::Resolved r;
    if (!DevicePath::Resolve(lpFileName, r))
        return FALSE;
    struct stat lst;
    if (r.isRoot || ::lstat(r.host.c_str(), &lst) != 0) {
        SetLastError(r.isRoot ? ERROR_ACCESS_DENIED : DevicePath::MissingError(r));
        return FALSE;
    }
    struct stat st;
    const bool isDir = ::stat(r.host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (isDir || (!S_ISLNK(lst.st_mode) && IsReadOnlyMode(lst.st_mode))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::unlink(r.host.c_str()) != 0) {
        SetErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL CreateDirectory(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
    DevicePath::Resolved r;
    if (!DevicePath::Resolve(lpPathName, r))
        return FALSE;
    struct stat lst;
    if (r.isRoot || ::lstat(r.host.c_str(), &lst) == 0) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (!r.parentExists) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (::mkdir(r.host.c_str(), 0700) != 0) {
        SetErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL RemoveDirectory(LPCWSTR lpPathName) {
    DevicePath::Resolved r;
    if (!ResolveExisting(lpPathName, r))
        return FALSE;
    struct stat st, lst;
    if (r.isRoot || ::stat(r.host.c_str(), &st) != 0 || ::lstat(r.host.c_str(), &lst) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    if (S_ISLNK(lst.st_mode)) {
        // A folder the user linked in: removing it removes the link, never what it points to.
        if (::unlink(r.host.c_str()) != 0) {
            SetErrno(errno);
            return FALSE;
        }
        return TRUE;
    }
    if (FolderFlags(r.host) & FILE_ATTRIBUTE_READONLY) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::rmdir(r.host.c_str()) != 0) {
        SetLastError(errno == EEXIST ? ERROR_DIR_NOT_EMPTY : ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

DWORD GetFileAttributes(LPCWSTR lpFileName) {
    DevicePath::Resolved r;
    if (!ResolveExisting(lpFileName, r))
        return INVALID_FILE_ATTRIBUTES;
    if (r.isRoot)
        return FILE_ATTRIBUTE_DIRECTORY;
    struct stat st;
    if (!StatEntry(r.host, st)) {
        SetErrno(errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(r.host, st, r.name);
}

BOOL SetFileAttributes(LPCWSTR lpFileName, DWORD dwFileAttributes) {
    DevicePath::Resolved r;
    if (!ResolveExisting(lpFileName, r))
        return FALSE;
    struct stat st;
    if (r.isRoot || ::stat(r.host.c_str(), &st) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    const DWORD flags = dwFileAttributes == FILE_ATTRIBUTE_NORMAL ? 0 : dwFileAttributes;
    // Hidden, system, archive and temporary need the extended attribute; without them a failure to store is
    // harmless (nothing is lost by not storing "no flags").
    const auto store = [&](bool ok) {
        if (ok || !(flags & kStoredFlags))
            return true;
        SetLastError(errno == ENOTSUP ? ERROR_NOT_SUPPORTED : ErrorFromErrno(errno));
        return false;
    };
    if (S_ISDIR(st.st_mode))
        return store(StoreFolderFlags(r.host, flags)) ? TRUE : FALSE;

    // The stored flags can change only while the file is writable: before taking write permission away, after
    // giving it back.
    const bool readOnly = (flags & FILE_ATTRIBUTE_READONLY) != 0;
    const mode_t mode = readOnly ? (st.st_mode & 07777 & ~mode_t(0222)) : ((st.st_mode & 07777) | S_IWUSR);
    if (readOnly && !store(StoreFlags(r.host, flags)))
        return FALSE;
    if (::chmod(r.host.c_str(), mode) != 0) {
        SetErrno(errno);
        return FALSE;
    }
    if (!readOnly && !store(StoreFlags(r.host, flags)))
        return FALSE;
    return TRUE;
}
