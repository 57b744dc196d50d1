// RuntimeComponents: the copy table and the registration table of the database engine's components.
#include "framework/RuntimeComponents.h"

#include "platform/core/CString.h"
#include "platform/core/FileApi.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"

#include <cwchar>

namespace {
struct RuntimeFile {
    LPCWSTR source; // in the product folder
    LPCWSTR target;
};

constexpr LPCWSTR kProductFolder = L"\\MyDevice\\Kernomobil\\";

constexpr RuntimeFile kRuntimeFiles[] = {
    {L"adoce31.dll", L"\\Windows\\adoce31.dll"},
    {L"adocedb31.dll", L"\\Windows\\adocedb31.dll"},
    {L"adoceoledb31.dll", L"\\Windows\\adoceoledb31.dll"},
    {L"CFReader.dll", L"\\Windows\\CFReader.dll"},
    {L"msdadc.dll", L"\\Windows\\msdadc.dll"},
    {L"msdaerde.dll", L"\\Windows\\msdaerde.dll"},
    {L"msdaosp.dll", L"\\Windows\\msdaosp.dll"},
    {L"PrEngineCE.dll", L"\\Windows\\PrEngineCE.dll"},
    {L"exclam.wav", L"\\Windows\\exclam.wav"},
    {L"menupop.wav", L"\\Windows\\menupop.wav"},
    {L"question.wav", L"\\Windows\\question.wav"},
    {L"lucon.ttf", L"\\Windows\\Fonts\\lucon.ttf"},
    {L"lucon.ttf", L"\\Windows\\Schriftarten\\lucon.ttf"},
};

// One registry value: a string, or (text null) a 32-bit number. A null name is the key's default value.
struct Registration {
    LPCWSTR key;
    LPCWSTR name;
    LPCWSTR text;
    DWORD number;
};

#define CONN L"{7727312D-B4AF-437b-9758-869ECE73A574}"
#define RSET L"{DC88C62E-7BF6-4cce-A00C-C27D3906D562}"
#define ADOCE L"{013E8274-DDB4-4c4d-8A53-7FB93D561BD2}"
#define MSDAER L"{C8B522CF-5CF3-11CE-ADE5-00AA0044773D}"
#define MSDADC L"{c8b522d1-5cf3-11ce-ade5-00aa0044773d}"
#define MSDAOSP L"{dfc8bdc0-e378-11d0-9b30-0080c7e9fe95}"
#define ERRLIB L"{c8b522d5-5cf3-11ce-ade5-00aa0044773d}"

constexpr Registration kRegistrations[] = {
    {L"ADOCE.Connection.3.1", nullptr, L"Active Data Objects Connection", 0},
    {L"ADOCE.Connection.3.1\\CLSID", nullptr, CONN, 0},
    {L"ADOCE.Recordset.3.1", nullptr, L"Active Data Objects Connection", 0},
    {L"ADOCE.Recordset.3.1\\CLSID", nullptr, RSET, 0},
    {L"CLSID\\" ADOCE L"\\InprocServer32", nullptr, L"\\Windows\\adoce31.dll", 0},
    {L"CLSID\\" ADOCE L"\\Windows CE Control", nullptr, L"", 0},
    {L"CLSID\\" CONN, nullptr, L"Active Data Objects Connection", 0},
    {L"CLSID\\" CONN L"\\InprocServer32", nullptr, L"\\Windows\\adoce31.dll", 0},
    {L"CLSID\\" CONN L"\\InprocServer32", L"ThreadingModel", L"Free", 0},
    {L"CLSID\\" CONN L"\\ProgID", nullptr, L"ADOCE.Connection.3.1", 0},
    {L"CLSID\\" RSET, nullptr, L"Active Data Objects Recordset", 0},
    {L"CLSID\\" RSET L"\\InprocServer32", nullptr, L"\\Windows\\adoce31.dll", 0},
    {L"CLSID\\" RSET L"\\InprocServer32", L"ThreadingModel", L"Free", 0},
    {L"CLSID\\" RSET L"\\ProgID", nullptr, L"ADOCE.Recordset.3.1", 0},
    {L"TypeLib\\{013E8274-DDB4-4C4D-8A53-7FB93D561BD2}\\1.0\\0", nullptr, L"\\Windows\\adoce31.dll", 0},
    {L"CLSID\\" MSDAER, nullptr, L"MSDAER", 0},
    {L"CLSID\\" MSDAER L"\\InprocServer32", nullptr, L"\\Windows\\msdaer.dll", 0},
    {L"CLSID\\" MSDAER L"\\InprocServer32", L"ThreadingModel", L"Both", 0},
    {L"CLSID\\" MSDAER L"\\ProgID", nullptr, L"MSDAER.1", 0},
    {L"CLSID\\" MSDAER L"\\TypeLib", nullptr, ERRLIB, 0},
    {L"CLSID\\" MSDAER L"\\VersionIndependentProgID", nullptr, L"MSDAER", 0},
    {L"CLSID\\" MSDADC, nullptr, L"Microsoft OLE DB Data Conversion Library", 0},
    {L"CLSID\\" MSDADC L"\\InprocServer32", nullptr, L"\\Windows\\msdadc.dll", 0},
    {L"CLSID\\" MSDADC L"\\InprocServer32", L"ThreadingModel", L"Both", 0},
    {L"CLSID\\" MSDADC L"\\ProgID", nullptr, L"MSDADC.1", 0},
    {L"CLSID\\" MSDADC L"\\VersionIndependentProgID", nullptr, L"MSDADC", 0},
    {L"CLSID\\" MSDAOSP, nullptr, L"MSDAOSP", 0},
    {L"CLSID\\" MSDAOSP, L"OLEDB_SERVICES", nullptr, 0xFFFFFFFF},
    {L"CLSID\\" MSDAOSP L"\\InProcServer32", nullptr, L"\\Windows\\msdaosp.dll", 0},
    {L"CLSID\\" MSDAOSP L"\\InProcServer32", L"ThreadingModel", L"Both", 0},
    {L"CLSID\\" MSDAOSP L"\\OLE DB Provider", nullptr, L"Microsoft OLE DB Simple Provider", 0},
    {L"CLSID\\" MSDAOSP L"\\ProgID", nullptr, L"MSDAOSP.1", 0},
    {L"CLSID\\" MSDAOSP L"\\VersionIndependentProgID", nullptr, L"MSDAOSP", 0},
    {L"MSDADC", nullptr, L"Microsoft OLE DB Data Conversion Library", 0},
    {L"MSDADC\\Clsid", nullptr, MSDADC, 0},
    {L"MSDADC.1", nullptr, L"Microsoft OLE DB Data Conversion Library", 0},
    {L"MSDADC.1\\Clsid", nullptr, MSDADC, 0},
    {L"MSDAER", nullptr, L"Microsoft OLE DB Data Conversion Library", 0},
    {L"MSDAER\\Clsid", nullptr, MSDAER, 0},
    {L"MSDAOSP", nullptr, L"Microsoft OLE DB Provider for OSP", 0},
    {L"MSDAOSP\\Clsid", nullptr, MSDAOSP, 0},
    {L"MSDAOSP\\CurVer", nullptr, L"MSDAOSP.1", 0},
    {L"TypeLib\\" ERRLIB, nullptr, L"OLE DB Errors Type Library (Ver 1.0)", 0},
    {L"TypeLib\\" ERRLIB L"\\1.0", nullptr, L"OLE DB Errors Type Library", 0},
    {L"TypeLib\\" ERRLIB L"\\1.0\\0\\win32", nullptr, L"\\Windows\\msdaer.dll", 0},
};

#undef CONN
#undef RSET
#undef ADOCE
#undef MSDAER
#undef MSDADC
#undef MSDAOSP
#undef ERRLIB

void WriteRegistration(const Registration& r) {
    HKEY hKey = nullptr;
    if (::RegCreateKeyEx(HKEY_CLASSES_ROOT, r.key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return;
    if (r.text) {
        // Strings are stored with their terminating zero.
        const DWORD cb = DWORD((std::wcslen(r.text) + 1) * sizeof(wchar_t));
        ::RegSetValueEx(hKey, r.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(r.text), cb);
    } else {
        ::RegSetValueEx(hKey, r.name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&r.number), sizeof r.number);
    }
    ::RegCloseKey(hKey);
}
} // namespace

void InstallRuntimeComponents() {
    for (const RuntimeFile& f : kRuntimeFiles)
        ::CopyFile(CString(kProductFolder) + f.source, f.target, FALSE);
    // One batch: the registration is written as a whole, and quickly.
    CRegistryBatch batch;
    for (const Registration& r : kRegistrations)
        WriteRegistration(r);
}
