// DatabaseAside: the kept names of the database file (see the header).
#include "app/data/DatabaseAside.h"

#include "app/data/Datasets.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/Clock.h"
#include "platform/core/FileApi.h"

namespace {

CString KeptName(LPCWSTR lpszWhy, int nTry) {
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    CString name;
    name.Format(L"%s.%s-%04d%02d%02d-%02d%02d%02d", VALDREX_DATABASE_PATH, lpszWhy, int(st.wYear), int(st.wMonth),
                int(st.wDay), int(st.wHour), int(st.wMinute), int(st.wSecond));
    if (nTry > 1)
        name.AppendFormat(L"-%d", nTry);
    return name;
}

} // namespace

CString DatabaseAside::Move(LPCWSTR lpszWhy) {
    CVOConnection& connection = CVOConnection::Shared();
    for (int nTry = 1; nTry < 100; ++nTry) {
        const CString kept = KeptName(lpszWhy, nTry);
        if (::GetFileAttributes(kept) != INVALID_FILE_ATTRIBUTES)
            continue;
        return connection.MoveFileAside(VALDREX_DATABASE_PATH, kept) ? kept : CString();
    }
    return CString();
}

BOOL DatabaseAside::MoveBack(const CString& kept) {
    return CVOConnection::Shared().MoveFileAside(kept, VALDREX_DATABASE_PATH);
}
