#include "app/data/ConfigSecret.h"

#include "platform/core/DeviceRoot.h"

#include <sodium.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const wchar_t kPrefix[] = L"enc1:";
const int kPrefixLength = 5;

enum class KeyFile { Read, Missing, Damaged, Refused };

// Reads the key. A key file others may read is made owner-only first; one of another user, or not a plain file
// (a link is never followed), is refused.
KeyFile ReadKey(const std::string& path, unsigned char key[crypto_secretbox_KEYBYTES]) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT)
        return KeyFile::Missing;
    if (fd < 0) {
        std::fprintf(stderr, "Valdrex: device key %s cannot be opened (%s); it is not used\n", path.c_str(),
                     std::strerror(errno));
        return KeyFile::Refused;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        std::fprintf(stderr, "Valdrex: device key %s is not this user's file; it is not used\n", path.c_str());
        return KeyFile::Refused;
    }
    if ((st.st_mode & 077) != 0) {
        if (::fchmod(fd, 0600) != 0) {
            ::close(fd);
            std::fprintf(stderr, "Valdrex: device key %s is readable by others and cannot be made owner-only: %s\n",
                         path.c_str(), std::strerror(errno));
            return KeyFile::Refused;
        }
        std::fprintf(stderr, "Valdrex: device key %s was readable by others; it is owner-only now\n", path.c_str());
    }
    unsigned char buf[crypto_secretbox_KEYBYTES + 1];
    ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    const bool whole = n == ssize_t(crypto_secretbox_KEYBYTES);
    if (whole)
        std::copy(buf, buf + crypto_secretbox_KEYBYTES, key);
    sodium_memzero(buf, sizeof buf);
    return whole ? KeyFile::Read : KeyFile::Damaged;
}

// Creates the key file once: written whole to a private temporary file, then linked into place, so that a reader
// never sees half a key and two processes racing end with one key.
bool CreateKey(const std::string& path) {
    std::string tmp = path + ".new." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    unsigned char key[crypto_secretbox_KEYBYTES];
    randombytes_buf(key, sizeof key);
    bool ok = ::write(fd, key, sizeof key) == ssize_t(sizeof key) && ::fsync(fd) == 0;
    sodium_memzero(key, sizeof key);
    ok = ::close(fd) == 0 && ok;
    ok = ok && (::link(tmp.c_str(), path.c_str()) == 0 || errno == EEXIST);
    ::unlink(tmp.c_str());
    return ok;
}

// The device key; a missing one is made when create is set, a damaged one then kept aside and replaced.
KeyFile DeviceKey(unsigned char key[crypto_secretbox_KEYBYTES], bool create) {
    if (sodium_init() < 0)
        return KeyFile::Refused;
    const std::string path = DeviceRoot::KeyFile();
    const KeyFile found = ReadKey(path, key);
    if (found == KeyFile::Read || !create || found == KeyFile::Refused)
        return found;
    if (found == KeyFile::Damaged) {
        // A key file that is not 32 bytes opens nothing; keep it aside for inspection and start a new key.
        std::string aside = path + ".damaged-" + std::to_string(long(std::time(nullptr)));
        std::fprintf(stderr, "Valdrex: device key %s is damaged, kept as %s; a new key is made\n", path.c_str(),
                     aside.c_str());
        if (::rename(path.c_str(), aside.c_str()) != 0)
            return KeyFile::Damaged;
    }
    return CreateKey(path) ? ReadKey(path, key) : KeyFile::Refused;
}

ConfigSecret::Problem ProblemOf(KeyFile key) {
    static const std::pair<KeyFile, ConfigSecret::Problem> table[] = {
        {KeyFile::Read, ConfigSecret::Problem::None},
        {KeyFile::Missing, ConfigSecret::Problem::KeyMissing},
        {KeyFile::Damaged, ConfigSecret::Problem::KeyDamaged},
        {KeyFile::Refused, ConfigSecret::Problem::KeyRefused},
    };
    for (const auto& [file, problem] : table)
        if (file == key)
            return problem;
    return ConfigSecret::Problem::KeyRefused;
}

// Decrypts a protected value into secret, or says what stood in the way.
BOOL Open(const CString& stored, CString& secret, ConfigSecret::Problem& problem) {
    if (!ConfigSecret::IsProtected(stored)) {
        secret = stored;
        return TRUE;
    }
    const std::string b64 = stored.Mid(kPrefixLength).ToUtf8();
    std::vector<unsigned char> box(b64.size());
    size_t boxLength = 0;
    if (sodium_base642bin(box.data(), box.size(), b64.data(), b64.size(), nullptr, &boxLength, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        boxLength < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        problem = ConfigSecret::Problem::ValueDamaged;
        return FALSE;
    }
    unsigned char key[crypto_secretbox_KEYBYTES];
    problem = ProblemOf(DeviceKey(key, false));
    if (problem != ConfigSecret::Problem::None)
        return FALSE;
    std::vector<unsigned char> plain(boxLength - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES + 1);
    int rc = crypto_secretbox_open_easy(plain.data(), box.data() + crypto_secretbox_NONCEBYTES,
                                        boxLength - crypto_secretbox_NONCEBYTES, box.data(), key);
    sodium_memzero(key, sizeof key);
    if (rc != 0) {
        problem = ConfigSecret::Problem::WrongKey;
        return FALSE;
    }
    secret = CString::FromUtf8(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size() - 1));
    sodium_memzero(plain.data(), plain.size());
    return TRUE;
}

} // namespace

BOOL ConfigSecret::IsProtected(const CString& stored) {
    return stored.Left(kPrefixLength) == kPrefix;
}

BOOL ConfigSecret::Protect(const CString& secret, CString& stored) {
    stored.Empty();
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (DeviceKey(key, true) != KeyFile::Read)
        return FALSE;
    std::string plain = secret.ToUtf8();
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), box.data(), key);
    sodium_memzero(key, sizeof key);
    sodium_memzero(plain.data(), plain.size());

    std::string b64(sodium_base64_encoded_len(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    b64.resize(b64.find('\0'));
    stored = CString(kPrefix) + CString::FromUtf8(b64);
    return TRUE;
}

BOOL ConfigSecret::Reveal(const CString& stored, CString& secret, Problem* pProblem) {
    secret.Empty();
    Problem problem = Problem::None;
    const BOOL opened = Open(stored, secret, problem);
    if (pProblem)
        *pProblem = problem;
    return opened;
}
