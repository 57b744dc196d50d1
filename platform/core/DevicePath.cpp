// Device path resolution: normalising a device path, matching its components against the host folders without
// regard to case, and the FindFirstFile pattern match. See DevicePath.h for the rules.
// Names compare through the device's case fold (DeviceCase.h), which is fixed, so that a name resolves the same way
// on every host. Left out on purpose: Unicode normalisation forms.
#include "platform/core/DevicePath.h"

#include "platform/core/DeviceCase.h"
#include "platform/core/DeviceRoot.h"
#include "platform/core/Utf8.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

bool IsBadNameChar(wchar_t c, bool wildcardsAllowed) {
    if (c < 0x20)
        return true;
    switch (c) {
    case L'<':
    case L'>':
    case L':':
    case L'"':
    case L'|':
        return true;
    case L'*':
    case L'?':
        return !wildcardsAllowed;
    default:
        return false;
    }
}

// Splits and normalises; fails on a path that climbs above the root or holds a bad character.
bool Normalize(const wchar_t* path, std::vector<std::wstring>& parts, bool wildcardsInLast) {
    parts.clear();
    std::vector<std::wstring> raw;
    std::wstring current;
    for (const wchar_t* p = path;; ++p) {
        if (*p == 0 || IsSeparator(*p)) {
            raw.push_back(current);
            current.clear();
            if (*p == 0)
                break;
        } else {
            current += *p;
        }
    }
    // Index of the last non-empty component: only it may hold wildcards.
    size_t last = raw.size();
    for (size_t i = raw.size(); i-- > 0;)
        if (!raw[i].empty()) {
            last = i;
            break;
        }
    for (size_t i = 0; i < raw.size(); ++i) {
        const std::wstring& part = raw[i];
        if (part.empty() || part == L".")
            continue;
        if (part == L"..") {
            if (parts.empty()) {
                SetLastError(ERROR_ACCESS_DENIED);
                return false;
            }
            parts.pop_back();
            continue;
        }
        for (wchar_t c : part)
            if (IsBadNameChar(c, wildcardsInLast && i == last)) {
                SetLastError(ERROR_INVALID_NAME);
                return false;
            }
        parts.push_back(part);
    }
    return true;
}

// The name in folder dir that matches want: the exact name if it exists, else the first name (in byte order)
// equal without regard to case. Empty when none.
std::string LookupNoCase(const std::string& dir, const std::wstring& want) {
    const std::string exact = DevicePath::ToHost(want);
    struct stat st;
    if (::lstat((dir + "/" + exact).c_str(), &st) == 0)
        return exact;
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return {};
    const std::wstring folded = DeviceCase::Fold(want);
    std::string best;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        if (DeviceCase::Fold(DevicePath::FromHost(name)) == folded && (best.empty() || name < best))
            best = name;
    }
    ::closedir(d);
    return best;
}

bool IsDir(const std::string& host) {
    struct stat st;
    return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MatchFrom(const std::wstring& p, size_t pi, const std::wstring& n, size_t ni) {
    // Iterative match with back-tracking to the last star.
    size_t starP = std::wstring::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == L'?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == L'*') {
            starP = pi++;
            starN = ni;
        } else if (starP != std::wstring::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == L'*')
        ++pi;
    return pi == p.size();
}

} // namespace

namespace DevicePath {

std::string ToHost(std::wstring_view name) {
    return Utf8::Encode(name);
}

std::wstring FromHost(std::string_view name) {
    return Utf8::Decode(name);
}

bool MatchPattern(std::wstring_view pattern, std::wstring_view name) {
    const std::wstring p = DeviceCase::Fold(pattern);
    const std::wstring n = DeviceCase::Fold(name);
    if (MatchFrom(p, 0, n, 0))
        return true;
    // "name.*" also stands for "name" without an extension.
    if (p.size() >= 2 && p.compare(p.size() - 2, 2, L".*") == 0)
        return MatchFrom(p.substr(0, p.size() - 2), 0, n, 0);
    return false;
}

bool Resolve(LPCWSTR path, Resolved& out, bool wildcardsInLast) {
    out = Resolved();
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (!*path) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    std::vector<std::wstring> parts;
    if (!Normalize(path, parts, wildcardsInLast))
        return false;

    std::string host = DeviceRoot::FsDir();
    std::wstring device;
    bool folderExists = IsDir(host); // the folder we are looking into exists
    bool exists = folderExists;
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        std::string hostName;
        if (folderExists)
            hostName = LookupNoCase(host, parts[i]);
        if (last)
            out.parentExists = folderExists;
        if (hostName.empty()) {
            hostName = ToHost(parts[i]);
            device += L"\\" + parts[i];
            exists = false;
            folderExists = false;
        } else {
            device += L"\\" + FromHost(hostName);
        }
        host += "/" + hostName;
        if (folderExists) {
            struct stat st;
            const bool present = ::stat(host.c_str(), &st) == 0;
            exists = present;
            folderExists = present && S_ISDIR(st.st_mode);
        }
    }
    out.host = host;
    out.device = device.empty() ? L"\\" : device;
    out.name = parts.empty() ? L"" : parts.back();
    out.exists = exists;
    out.isRoot = parts.empty();
    if (out.isRoot)
        out.parentExists = exists;
    return true;
}

DWORD MissingError(const Resolved& r) {
    return r.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

} // namespace DevicePath

bool DevicePathToHost(LPCWSTR devicePath, std::string& hostPath, bool forCreate) {
    DevicePath::Resolved r;
    if (!DevicePath::Resolve(devicePath, r))
        return false;
    if (!r.exists && !(forCreate && r.parentExists)) {
        SetLastError(DevicePath::MissingError(r));
        return false;
    }
    hostPath = r.host;
    return true;
}
