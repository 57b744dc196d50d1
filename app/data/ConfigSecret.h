// ConfigSecret: keeps a secret of the configuration (the FTP password) protected at rest. The stored form is
// "enc1:" followed by base64 of a random nonce and the secret sealed with libsodium's secret box under the device key
// (DeviceRoot::KeyFile(): 32 random bytes, created once, owner-only). A stored value without the prefix is a plain
// value left by an earlier installation: it is still read, and the caller stores it protected the next time.
// A key file that others may read is made owner-only before it is used (and the log says so); one that cannot be
// made owner-only, or that is not this user's plain file, is refused.
// Left out on purpose: key rotation (the key lives as long as the device root).
#pragma once

#include "platform/core/CString.h"

class ConfigSecret {
public:
    // Why a protected value did not open.
    enum class Problem {
        None,
        ValueDamaged, // the stored value is not a sealed box
        KeyMissing,   // there is no device key
        KeyDamaged,   // the key file is not a key (wrong length)
        KeyRefused,   // the key file is not this user's owner-only file and cannot be made one
        WrongKey,     // sealed under another key (another device's), or altered
    };

    // Seals a secret; FALSE (and stored left empty) when the device key cannot be read or created.
    static BOOL Protect(const CString& secret, CString& stored);
    // Opens a stored value: a protected one is decrypted, a plain one returned as it is. FALSE (secret left empty)
    // when a protected value does not open; *pProblem (when given) then says why.
    static BOOL Reveal(const CString& stored, CString& secret, Problem* pProblem = nullptr);
    // TRUE when the stored value has the protected form.
    static BOOL IsProtected(const CString& stored);
};
