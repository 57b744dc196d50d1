// ListStore: the list numbers and the row operations on a list.
#include "app/lists/ListStore.h"

#include "app/data/Datasets.h"
#include "app/resources/ProgramStrings.h"
#include "dataaccess/CVOConnection.h"

#include <vector>

LONG g_lCurrentList = ListStore::NONE;
LONG g_lModelList = ListStore::NONE;

namespace {

// A dataset placed past its last row: the next SaveDS appends.
void PlacePastEnd(CTalvDBDataset& ds) {
    if (!ds.Eof() && ds.MoveLastDS())
        ds.MoveNextDS();
}

CString ForList(LPCWSTR lpszFormat, const CTalvDBDataset& ds, LONG nId) {
    CString sql;
    sql.Format(lpszFormat, ds.GetTableName().GetString(), nId);
    return sql;
}

} // namespace

CString ListStore::FormatCode() {
    return CString(ProgramString(IDS_STRUCTURE)).Left(6);
}

BOOL ListStore::IsModelName(const CString& strFormattedName) {
    return strFormattedName == MODEL_NAME;
}

LONG ListStore::NextListId() {
    CTalvDBDataset& ds = g_dsKopfdaten;
    ds.Reset(L"");
    const LONG nId = ds.MoveLastDS() ? ds.Load(L"ID_FILE").ToLong() + 1 : 1;
    PlacePastEnd(ds);
    return nId;
}

BOOL ListStore::GoToList(LONG nId) {
    CTalvDBDataset& ds = g_dsKopfdaten;
    ds.Reset(L"");
    for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS())
        if (ds.Load(L"ID_FILE").ToLong() == nId)
            return TRUE;
    return FALSE;
}

LONG ListStore::FindModelList() {
    CTalvDBDataset& ds = g_dsKopfdaten;
    ds.Reset(L"");
    for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS())
        if (IsModelName(ds.LoadFormated(L"LISTE_NR")))
            return ds.Load(L"ID_FILE").ToLong();
    return NONE;
}

void ListStore::DeleteCurrentHeader(LONG nId) {
    g_dsKopfdaten.Delete();
    g_dsHolzdaten.ExecSQL(ForList(L"DELETE FROM %s WHERE ID_FILE = %d", g_dsHolzdaten, nId));
    g_dsRegion.ExecSQL(ForList(L"DELETE FROM %s WHERE ID_FILE = %d", g_dsRegion, nId));
}

void ListStore::CopyTariffAssignments(LONG nFrom, LONG nTo) {
    CTalvDBDataset& ds = g_dsRegion;
    // The rows are taken first and appended afterwards, so the copies never join the rows being copied.
    std::vector<std::vector<COleVariant>> rows;
    CString where;
    where.Format(L"ID_FILE = %d", nFrom);
    ds.Reset(where);
    for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS()) {
        ds.Read();
        std::vector<COleVariant>& row = rows.emplace_back();
        for (int i = 0; i < ds.GetFieldCount(); ++i)
            row.push_back(ds.GetField(i)->GetValue());
    }
    if (rows.empty())
        return;

    // A copy differs from its row in ID_FILE alone: ID numbers a list's own assignments (an imported list numbers
    // them from 0), so the new list numbers them as the list it was made from.
    PlacePastEnd(ds);
    for (const std::vector<COleVariant>& row : rows) {
        for (int i = 0; i < ds.GetFieldCount(); ++i)
            ds.GetField(i)->SetValue(row[size_t(i)]);
        ds.Field(L"ID_FILE")->SetLValue(nTo);
        PlacePastEnd(ds);
        ds.SaveDSNoUpdate();
    }
    CVOConnection::Shared().CommitPending();
}

CString ListStore::TransferText(LONG nMark, LONG nSent) {
    CString text;
    text.Format(L"%s%d", nMark != 0 ? L"A" : L"   ", nSent);
    return text;
}

CString ListStore::ExtraHeading(const CString& strCaption) {
    CString heading = strCaption.SpanExcluding(L" ");
    if (!heading.IsEmpty() && heading[heading.GetLength() - 1] == L':')
        heading = heading.Left(heading.GetLength() - 1);
    return heading;
}
