#include "app/data/ConfigStore.h"

#include "app/data/ConfigSecret.h"
#include "platform/registry/AppProfile.h"
#include "platform/registry/Registry.h"

#include <cstdio>
#include <map>
#include <vector>

namespace {

enum class Kind { Int, String };

// One value of the configuration, or a numbered family of values ("KOPF%02d" with 0 ... 19). A section may be a
// numbered family too ("KOPF%02d" with 1 ... 16 for the choice lists).
struct ValueDef {
    const wchar_t* section;
    const wchar_t* entry;
    Kind kind;
    int intDefault = 0;
    const wchar_t* stringDefault = L"";
    int first = 0, last = -1;               // entry numbers of a family; none when last < first
    std::vector<int> perNumber = {};        // integer defaults by entry number, from first on
    int sectionFirst = 0, sectionLast = -1; // section numbers of a family
};

const std::vector<ValueDef>& Table() {
    using K = Kind;
    static const std::vector<ValueDef> table = {
        {L"ALLG", L"Stufenanzahl", K::Int, 0},
        {L"KONFIG", L"Loaded", K::Int, 0},
        {L"HDL_KOPF", L"KOPF%02d", K::String, 0, L"", 0, 19},
        {L"HDL_KOPF", L"PLAUSI%02d", K::Int, 0, L"", 1, 16},
        {L"HDL_KOPF", L"SORTE%02d", K::String, 0, L"", 0, 5},
        {L"KOPF%02d", L"AUSWAHL%02d", K::String, 0, L"", 1, 30, {}, 1, 16},
        {L"HOLZART", L"Holzart%02d", K::String, 0, L"", 1, 60},
        {L"HA_HAUPT", L"Holzart%02d", K::String, 0, L"", 1, 12}, // default: the HOLZART value, see GetString
        {L"NA", L"NA_Kurz%02d", K::String, 0, L"", 1, 12},
        {L"NA", L"NA_Lang%02d", K::String, 0, L"", 1, 12},
        {L"KAL", L"KAL_Kurz%02d", K::String, 0, L"", 1, 12},
        {L"KAL", L"KAL_Lang%02d", K::String, 0, L"", 1, 12},
        {L"FIRMENKOPF", L"%d", K::String, 0, L"", 1, 5},
        {L"DUE", L"DueMode", K::Int, 1},
        {L"DUE", L"Port", K::Int, 10},
        {L"DUE", L"Baudrate", K::Int, 5},
        {L"DUE", L"Wordlength", K::Int, 1},
        {L"DUE", L"Stopbits", K::Int, 0},
        {L"MODEM", L"Name%d", K::String, 0, L"", 1, 4},
        {L"MODEM", L"Number%d", K::String, 0, L"", 1, 4},
        {L"MODEM", L"Init", K::String},
        {L"FTP", L"Server", K::String}, // defaults: installation settings, see GetString
        {L"FTP", L"Name", K::String},
        {L"FTP", L"Password", K::String},
        {L"FTP", L"Directory", K::String, 0, L"data"},
        {L"FTP", L"Directory2", K::String, 0, L"data"},
        {L"FTP", L"TLS", K::Int, 0},    // 1: explicit TLS required, the server's certificate checked
        {L"FTP", L"CAFile", K::String}, // device path of the certificates trusted for TLS; empty: the host's
        {L"Printer", L"Type", K::Int, 5},
        {L"Printer", L"Port", K::Int, 7},
        {L"Printer", L"Baudrate", K::Int, 19200},
        {L"Printer", L"Path", K::String, 0, L"\\My Documents"},
        {L"Printer", L"Seitenlaenge%1d", K::Int, 0, L"", 0, 5, {68, 72, 68, 67, 68, 65}},
        {L"Printer", L"Frage%1d", K::Int, 0, L"", 0, 5},
        {L"Printer", L"FieldSoftware", K::Int, 0},
        {L"Printer", L"FieldSoftwarePrinterType", K::Int, 22},
        {L"Printer", L"FieldSoftwareComPort", K::Int, 3},
        {L"Printer", L"FieldSoftwareSeitenlaenge", K::Int, 72},
        {L"Printer", L"m_bFieldSoftwarePrinterFrage", K::Int, 0},
        {L"Kluppe", L"Aktiv", K::Int, 0},
        {L"Kluppe", L"Port", K::Int, 1},
        {L"Backup", L"Auto", K::Int, 0},
        {L"Backup", L"Karte", K::Int, 0},
    };
    return table;
}

struct Default {
    Kind kind;
    int intValue;
    CString stringValue;
};

// Registry names compare without regard to case, so the lookup does too.
CString Key(LPCWSTR section, LPCWSTR entry) {
    CString k = CString(section ? section : L"") + L"\\" + (entry ? entry : L"");
    return k.MakeUpper();
}

const std::map<CString, Default>& Defaults() {
    static const std::map<CString, Default> map = [] {
        std::map<CString, Default> m;
        for (const auto& v : Table()) {
            auto add = [&](const CString& section) {
                auto put = [&](const CString& entry, int intValue) {
                    m[Key(section, entry)] = Default{v.kind, intValue, v.stringDefault};
                };
                if (v.last < v.first) {
                    put(v.entry, v.intDefault);
                    return;
                }
                for (int n = v.first; n <= v.last; ++n) {
                    size_t i = size_t(n - v.first);
                    put(ConfigStore::Entry(v.entry, n), i < v.perNumber.size() ? v.perNumber[i] : v.intDefault);
                }
            };
            if (v.sectionLast < v.sectionFirst)
                add(v.section);
            else
                for (int s = v.sectionFirst; s <= v.sectionLast; ++s)
                    add(ConfigStore::Entry(v.section, s));
        }
        return m;
    }();
    return map;
}

CAppProfile& Profile() {
    static CAppProfile profile = [] {
        CAppProfile p(L"Valdrex");
        p.SetRegistryKey(L"TALVO");
        return p;
    }();
    return profile;
}

// The stored value as text; false when there is none. (The profile has no "exists" query: a default that no
// stored text can equal tells.)
bool Stored(LPCWSTR section, LPCWSTR entry, CString& value) {
    static const wchar_t kMissing[] = L"\x1F<missing>\x1F";
    value = Profile().GetProfileString(section, entry, kMissing);
    return value != kMissing;
}

bool IsSection(LPCWSTR section, LPCWSTR name) {
    return CString(section ? section : L"").CompareNoCase(name) == 0;
}

} // namespace

CString ConfigStore::Entry(LPCWSTR format, int number) {
    CString s;
    s.Format(format, number);
    return s;
}

CString ConfigStore::HeaderFieldSection(int n) {
    return Entry(L"KOPF%02d", n);
}

int ConfigStore::DefaultInt(LPCWSTR section, LPCWSTR entry) {
    const auto& m = Defaults();
    auto it = m.find(Key(section, entry));
    return it == m.end() ? 0 : it->second.intValue;
}

CString ConfigStore::DefaultString(LPCWSTR section, LPCWSTR entry) {
    if (IsSection(section, HA_HAUPT))
        return GetString(HOLZART, entry);
    if (IsSection(section, FTP)) {
        static const std::map<CString, const wchar_t*> installed = {
            {L"SERVER", L"FtpServer"}, {L"NAME", L"FtpName"}, {L"PASSWORD", L"FtpPassword"}};
        auto it = installed.find(CString(entry ? entry : L"").MakeUpper());
        if (it != installed.end())
            return InstallationDefault(it->second); // the password as setup stored it (protected or not)
    }
    const auto& m = Defaults();
    auto it = m.find(Key(section, entry));
    return it == m.end() ? CString() : it->second.stringValue;
}

BOOL ConfigStore::GetStoredString(LPCWSTR section, LPCWSTR entry, CString& value) {
    if (Stored(section, entry, value))
        return TRUE;
    value.Empty();
    return FALSE;
}

int ConfigStore::GetInt(LPCWSTR section, LPCWSTR entry) {
    return int(Profile().GetProfileInt(section, entry, DefaultInt(section, entry)));
}

int ConfigStore::GetInt(LPCWSTR section, LPCWSTR entry, int nDefault) {
    return int(Profile().GetProfileInt(section, entry, nDefault));
}

CString ConfigStore::GetString(LPCWSTR section, LPCWSTR entry) {
    // The default is worked out only when the value is missing: neither the installation's settings nor
    // "HOLZART" are read for a value that is there.
    CString value;
    return Stored(section, entry, value) ? value : DefaultString(section, entry);
}

BOOL ConfigStore::WriteInt(LPCWSTR section, LPCWSTR entry, int value) {
    return Profile().WriteProfileInt(section, entry, value);
}

BOOL ConfigStore::WriteString(LPCWSTR section, LPCWSTR entry, const CString& value) {
    return Profile().WriteProfileString(section, entry, value);
}

namespace {
// What the user is told when the stored FTP password does not open.
struct SecretProblemText {
    ConfigSecret::Problem problem;
    const wchar_t* text;
    const char* log;
};
const SecretProblemText kSecretProblems[] = {
    {ConfigSecret::Problem::ValueDamaged, L"FTP-Passwort beschädigt, bitte neu eingeben!",
     "the stored value is damaged"},
    {ConfigSecret::Problem::KeyMissing, L"Geräteschlüssel fehlt, FTP-Passwort bitte neu eingeben!",
     "the device key is missing"},
    {ConfigSecret::Problem::KeyDamaged, L"Geräteschlüssel beschädigt, FTP-Passwort bitte neu eingeben!",
     "the device key is damaged"},
    {ConfigSecret::Problem::KeyRefused, L"Geräteschlüssel nicht verwendbar, FTP-Passwort nicht lesbar!",
     "the device key is refused"},
    {ConfigSecret::Problem::WrongKey, L"FTP-Passwort mit anderem Schlüssel gespeichert, bitte neu eingeben!",
     "it was sealed under another device key"},
};
} // namespace

BOOL ConfigStore::GetFtpPassword(CString& password, CString* pReason) {
    CString stored;
    if (!Stored(FTP, L"Password", stored))
        stored = DefaultString(FTP, L"Password");
    ConfigSecret::Problem problem = ConfigSecret::Problem::None;
    if (ConfigSecret::Reveal(stored, password, &problem))
        return TRUE;
    for (const SecretProblemText& p : kSecretProblems) {
        if (p.problem != problem)
            continue;
        std::fprintf(stderr, "Valdrex: the stored FTP password cannot be opened: %s\n", p.log);
        if (pReason)
            *pReason = p.text;
    }
    return FALSE;
}

BOOL ConfigStore::WriteFtpPassword(const CString& password) {
    CString stored;
    if (!ConfigSecret::Protect(password, stored))
        return FALSE;
    return WriteString(FTP, L"Password", stored);
}

CString ConfigStore::InstallationDefault(LPCWSTR name) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, DEFAULTS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return CString();
    DWORD type = 0, size = 0;
    CString value;
    if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ && size > 0) {
        std::wstring buf(size / sizeof(wchar_t) + 1, L'\0');
        DWORD cb = DWORD(buf.size() * sizeof(wchar_t));
        if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buf.data()), &cb) == ERROR_SUCCESS)
            value = CString(buf.c_str());
    }
    RegCloseKey(key);
    return value;
}

CString ConfigStore::DefaultCompanyHeader(int line) {
    return InstallationDefault(Entry(L"Firmenkopf%d", line));
}

BOOL ConfigStore::DeleteSection(LPCWSTR section) {
    return Profile().DeleteSection(section);
}

BOOL ConfigStore::DeleteProgramKey() {
    return Profile().DeleteAppKey();
}

BOOL ConfigStore::DeleteMasterDataSections(BOOL bKonfig) {
    BOOL ok = TRUE;
    for (LPCWSTR s : {ALLG, HDL_KOPF, HOLZART, KAL})
        ok = DeleteSection(s) && ok;
    for (int n = 1; n <= 16; ++n)
        ok = DeleteSection(HeaderFieldSection(n)) && ok;
    ok = DeleteSection(NA) && ok;
    if (bKonfig)
        ok = DeleteSection(KONFIG) && ok;
    return ok;
}

BOOL ConfigStore::IsMasterDataLoaded() {
    return GetInt(KONFIG, L"Loaded") == 1;
}
