#include "app/data/ConfigSecret.h"

#include "platform/core/DeviceRoot.h"

#include <sodium.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const wchar_t kPrefix[] = L"enc1:";
const int kPrefixLength = 5;

bool ReadKey(const std::string& path, unsigned char key[crypto_secretbox_KEYBYTES]) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    unsigned char buf[crypto_secretbox_KEYBYTES + 1];
    ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    if (n != ssize_t(crypto_secretbox_KEYBYTES))
        return false;
    std::copy(buf, buf + crypto_secretbox_KEYBYTES, key);
    sodium_memzero(buf, sizeof buf);
    return true;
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

bool DeviceKey(unsigned char key[crypto_secretbox_KEYBYTES], bool create) {
    if (sodium_init() < 0)
        return false;
    const std::string path = DeviceRoot::KeyFile();
    if (ReadKey(path, key))
        return true;
    if (!create)
        return false;
    if (::access(path.c_str(), F_OK) == 0) {
        // A key file that is not 32 bytes opens nothing; keep it aside for inspection and start a new key.
        std::string aside = path + ".damaged-" + std::to_string(long(std::time(nullptr)));
        std::fprintf(stderr, "Valdrex: device key %s is damaged, kept as %s; a new key is made\n", path.c_str(),
                     aside.c_str());
        if (::rename(path.c_str(), aside.c_str()) != 0)
            return false;
    }
    return CreateKey(path) && ReadKey(path, key);
}

} // namespace

BOOL ConfigSecret::IsProtected(const CString& stored) {
    return stored.Left(kPrefixLength) == kPrefix;
}

BOOL ConfigSecret::Protect(const CString& secret, CString& stored) {
    stored.Empty();
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!DeviceKey(key, true))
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

BOOL ConfigSecret::Reveal(const CString& stored, CString& secret) {
    secret.Empty();
    if (!IsProtected(stored)) {
        secret = stored;
        return TRUE;
    }
    const std::string b64 = stored.Mid(kPrefixLength).ToUtf8();
    std::vector<unsigned char> box(b64.size());
    size_t boxLength = 0;
    if (sodium_base642bin(box.data(), box.size(), b64.data(), b64.size(), nullptr, &boxLength, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        boxLength < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return FALSE;
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!DeviceKey(key, false))
        return FALSE;
    std::vector<unsigned char> plain(boxLength - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES + 1);
    int rc = crypto_secretbox_open_easy(plain.data(), box.data() + crypto_secretbox_NONCEBYTES,
                                        boxLength - crypto_secretbox_NONCEBYTES, box.data(), key);
    sodium_memzero(key, sizeof key);
    if (rc != 0)
        return FALSE;
    secret = CString::FromUtf8(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size() - 1));
    sodium_memzero(plain.data(), plain.size());
    return TRUE;
}
