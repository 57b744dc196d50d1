// ConfigStore: the program's configuration in the registry, below HKCU "Software\TALVO\Valdrex", one section per
// key, one named value per entry, read and written through the application profile. Every value the program knows
// has its type and default in one table (ConfigStore.cpp), so a reader names only the section and the entry.
// Special values:
// - "HA_HAUPT" "HolzartNN" defaults to the "HOLZART" value of the same name;
// - "FTP" "Server", "Name" and "Password" default to the installation's settings (HKLM
//   "Software\TALVO\Valdrex\Defaults", written by setup), as do the company-header texts reports print for an
//   empty "FIRMENKOPF" line;
// - "FTP" "Password" is kept protected (ConfigSecret); a plain value of an earlier installation is still read and
//   is stored protected the next time it is written.
// Left out on purpose: caching (every read goes to the registry, which other processes may change).
#pragma once

#include "platform/core/CString.h"

class ConfigStore {
public:
    // Section names.
    static constexpr const wchar_t* ALLG = L"ALLG";
    static constexpr const wchar_t* KONFIG = L"KONFIG";
    static constexpr const wchar_t* HDL_KOPF = L"HDL_KOPF";
    static constexpr const wchar_t* HOLZART = L"HOLZART";
    static constexpr const wchar_t* HA_HAUPT = L"HA_HAUPT";
    static constexpr const wchar_t* NA = L"NA";
    static constexpr const wchar_t* KAL = L"KAL";
    static constexpr const wchar_t* FIRMENKOPF = L"FIRMENKOPF";
    static constexpr const wchar_t* DUE = L"DUE";
    static constexpr const wchar_t* MODEM = L"MODEM";
    static constexpr const wchar_t* FTP = L"FTP";
    static constexpr const wchar_t* PRINTER = L"Printer";
    static constexpr const wchar_t* KLUPPE = L"Kluppe";
    static constexpr const wchar_t* BACKUP = L"Backup";

    // Values with the default of the table (0 or the empty text for a value the table does not know).
    static int GetInt(LPCWSTR section, LPCWSTR entry);
    static int GetInt(LPCWSTR section, LPCWSTR entry, int nDefault);
    // (For "FTP" "Password" this is the stored, protected form: GetFtpPassword gives it in clear.)
    static CString GetString(LPCWSTR section, LPCWSTR entry);
    // The stored text of a value; FALSE (and value empty) when none is stored.
    static BOOL GetStoredString(LPCWSTR section, LPCWSTR entry, CString& value);
    static BOOL WriteInt(LPCWSTR section, LPCWSTR entry, int value);
    static BOOL WriteString(LPCWSTR section, LPCWSTR entry, const CString& value);
    // The default the table gives a value.
    static int DefaultInt(LPCWSTR section, LPCWSTR entry);
    static CString DefaultString(LPCWSTR section, LPCWSTR entry);

    // Numbered entries: "KOPF%02d", "Holzart%02d", ... formatted with the number.
    static CString Entry(LPCWSTR format, int number);
    // "KOPF%02d" section of free header field n (1 ... 16).
    static CString HeaderFieldSection(int n);

    // The FTP password in clear (decrypted), and its store (always protected). FALSE when the stored value cannot
    // be opened (the password is then empty, *pReason says why in the user's words, and the log says so too) or
    // the new one cannot be protected; nothing is written in clear.
    static BOOL GetFtpPassword(CString& password, CString* pReason = nullptr);
    static BOOL WriteFtpPassword(const CString& password);

    // The installation's company-header text for a report line 1 ... 5 whose "FIRMENKOPF" value is empty.
    static CString DefaultCompanyHeader(int line);
    // An installation setting of HKLM "Software\TALVO\Valdrex\Defaults" (empty when missing).
    static CString InstallationDefault(LPCWSTR name);
    static constexpr const wchar_t* DEFAULTS_KEY = L"Software\\TALVO\\Valdrex\\Defaults";

    // Deletes a section with its values.
    static BOOL DeleteSection(LPCWSTR section);
    // Deletes the program's whole key (database initialisation).
    static BOOL DeleteProgramKey();
    // The sections of the master data: "ALLG", "HDL_KOPF", "HOLZART", "KAL", "KOPF01" ... "KOPF16", "NA", and with
    // bKonfig also "KONFIG" (the rebuild of the database at start-up). FALSE when one could not be deleted.
    static BOOL DeleteMasterDataSections(BOOL bKonfig);

    // "KONFIG" "Loaded": 1 after a complete master-data import.
    static BOOL IsMasterDataLoaded();
};
