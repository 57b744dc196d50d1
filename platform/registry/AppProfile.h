// CAppProfile: the application profile of an MFC application (what CWinApp offers, wrapped by the MFC layer's
// CWinApp): named values in sections, kept in the registry at HKEY_CURRENT_USER
// "Software\<registry key>\<application>\<section>" (for this program "Software\TALVO\Valdrex\<section>").
//
// As with MFC: integers are REG_DWORD, strings REG_SZ; a missing section or value gives the default; writing a
// string with a null entry deletes the section, with a null value deletes the entry. Reading does not create keys.
// A value read as the other kind is converted rather than reinterpreted byte by byte: GetProfileInt of a string
// takes the number the text starts with (decimal, or hexadecimal after "0x"; 0 when there is none), as profile
// integers kept in text are read; GetProfileString of a REG_DWORD gives its decimal text. Values of other types
// read as the default.
// Left out on purpose: the INI-file profile (without a registry key the profile lives at "Software\<application>"),
// binary profile values, per-user profile names.
#pragma once

#include "platform/core/CString.h"

class CAppProfile {
public:
    explicit CAppProfile(LPCWSTR pszAppName = nullptr) : m_appName(pszAppName) {}

    void SetAppName(LPCWSTR pszAppName) { m_appName = pszAppName; }
    const CString& GetAppName() const { return m_appName; }
    // The company name under "Software", as CWinApp::SetRegistryKey.
    void SetRegistryKey(LPCWSTR pszRegistryKey) { m_registryKey = pszRegistryKey; }
    const CString& GetRegistryKey() const { return m_registryKey; }

    // "Software\<registry key>\<application>" and that plus "\<section>", below HKEY_CURRENT_USER.
    CString GetAppKeyPath() const;
    CString GetSectionKeyPath(LPCWSTR lpszSection) const;

    // Opened keys for callers that go on with the registry functions themselves; the caller closes them.
    // Null when the key is missing and bCreate is FALSE, or when it cannot be created.
    HKEY GetAppRegistryKey(BOOL bCreate = FALSE) const;
    HKEY GetSectionKey(LPCWSTR lpszSection, BOOL bCreate = FALSE) const;

    UINT GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) const;
    CString GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault = nullptr) const;
    BOOL WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue);

    // Deletes a section with its values; TRUE when it is gone afterwards (also when there was none).
    BOOL DeleteSection(LPCWSTR lpszSection);
    // Deletes the application's whole key with every section; TRUE when it is gone afterwards.
    BOOL DeleteAppKey();
    // Deletes a key with its subtree, as CWinApp::DelRegTree; returns the registry result.
    static LONG DelRegTree(HKEY hParentKey, LPCWSTR lpszKeyName);

private:
    CString m_appName;
    CString m_registryKey;
};
