// The six tables, their field lists and their global datasets (see the header).
#include "app/data/Datasets.h"

namespace {

// Numeric field: digits, decimals, flags (FF_KEY ...).
CTalvDBField Num(LPCWSTR name, int digits, int decimals = 0, int flags = 0) {
    return CTalvDBField(name, FT_NUMERIC, digits, decimals, flags);
}

CTalvDBField Key(LPCWSTR name, int digits) {
    return CTalvDBField(name, FT_NUMERIC, digits, 0, FF_KEY);
}

CTalvDBField Text(LPCWSTR name, int width) {
    return CTalvDBField(name, FT_TEXT, width, FALSE);
}

CTalvDBField s_fieldsKopfdaten[] = {
    Key(L"ID_FILE", 6),         Text(L"LISTE_NR", 8),  Text(L"ZUSATZ_A", 40), Text(L"DATUM_A", 10),
    Num(L"KOR_FAKTOR_N", 1, 2), Text(L"REGION_A", 8),  Text(L"KOPF1_A", 40),  Text(L"KOPF2_A", 40),
    Text(L"KOPF3_A", 40),       Text(L"KOPF4_A", 40),  Text(L"KOPF5_A", 40),  Text(L"KOPF6_A", 40),
    Text(L"KOPF7_A", 40),       Text(L"KOPF8_A", 40),  Text(L"KOPF9_A", 40),  Text(L"KOPF10_A", 40),
    Text(L"KOPF11_A", 40),      Text(L"KOPF12_A", 40), Text(L"KOPF13_A", 40), Text(L"KOPF14_A", 40),
    Text(L"KOPF15_A", 40),      Text(L"KOPF16_A", 40), Num(L"DUE_MARK", 1),   Num(L"EXPORTED_N_NI", 1),
    Text(L"STRUKTUR", 6),
};

CTalvDBField s_fieldsHolzdaten[] = {
    Key(L"ID", 6),  Num(L"ID_FILE", 6),  Num(L"ID_TYPE", 1),    Text(L"PARZ", 5), Num(L"STK", 2), Text(L"BAUMART", 3),
    Num(L"BHD", 3), Text(L"DMSTUFE", 2), Num(L"KUBATUR", 4, 2), Text(L"NA", 2),   Text(L"KA", 2), Text(L"TARIF", 5),
};

CTalvDBField s_fieldsRegion[] = {
    Key(L"ID", 6), Num(L"ID_FILE", 6), Text(L"REGION_A", 8), Text(L"BAUMART", 3), Text(L"TARIF", 5),
};

CTalvDBField s_fieldsKonfiguration[] = {
    Text(L"FIRMENKOPF1_A", 40), Text(L"FIRMENKOPF2_A", 40),  Text(L"FIRMENKOPF3_A", 80),   Text(L"FIRMENKOPF4_A", 80),
    Text(L"FIRMENKOPF5_A", 80), Text(L"NAME1_A", 18),        Text(L"NUMBER1_A", 18),       Text(L"NAME2_A", 18),
    Text(L"NUMBER2_A", 18),     Text(L"NAME3_A", 18),        Text(L"NUMBER3_A", 18),       Text(L"NAME4_A", 18),
    Text(L"NUMBER4_A", 18),     Text(L"INIT_A", 20),         Text(L"FTP_SERVER", 100),     Text(L"FTP_NAME", 50),
    Text(L"FTP_PASSWORD", 50),  Text(L"FTP_DIRECTORY", 100), Text(L"FTP_DIRECTORY2", 100),
};

CTalvDBField s_fieldsEinstellungen[] = {
    Key(L"ID", 6),     Num(L"ID_TYPE", 1),    Text(L"DMSTUFE", 2),  Num(L"BHDBIS", 3),   Num(L"BHD", 3),
    Text(L"TARIF", 5), Num(L"KUBATUR", 4, 2), Text(L"REGION_A", 8), Text(L"BAUMART", 3), Num(L"HS1", 3, 2),
    Num(L"HS2", 3, 2), Num(L"HS3", 3, 2),     Num(L"HS4", 3, 2),    Num(L"HS5", 3, 2),   Num(L"HS6", 3, 2),
};

CTalvDBField s_fieldsStruktur[] = {
    Text(L"STRUKTUR", 6),
};

template <size_t N> constexpr int CountOf(const CTalvDBField (&)[N]) {
    return int(N);
}

} // namespace

CKopfdatenDataset::CKopfdatenDataset() {
    SetTable(L"Vald_Kopfdaten", s_fieldsKopfdaten, CountOf(s_fieldsKopfdaten));
}

// A list's rows are read by ID_FILE in ID order: the index over both lets that read touch only the list's rows.
CHolzdatenDataset::CHolzdatenDataset() {
    SetTable(L"Vald_Holzdaten", s_fieldsHolzdaten, CountOf(s_fieldsHolzdaten));
    AddIndex(L"ID_FILE, ID");
}

CRegionDataset::CRegionDataset() {
    SetTable(L"Vald_Region", s_fieldsRegion, CountOf(s_fieldsRegion));
    AddIndex(L"ID_FILE, ID");
}

CKonfigurationDataset::CKonfigurationDataset() {
    SetTable(L"Vald_Konfiguration", s_fieldsKonfiguration, CountOf(s_fieldsKonfiguration));
}

CEinstellungenDataset::CEinstellungenDataset() {
    SetTable(L"Vald_Einstellungen", s_fieldsEinstellungen, CountOf(s_fieldsEinstellungen));
}

CStrukturDataset::CStrukturDataset() {
    SetTable(L"Struktur", s_fieldsStruktur, CountOf(s_fieldsStruktur));
}

CKopfdatenDataset g_dsKopfdaten;
CHolzdatenDataset g_dsHolzdaten;
CRegionDataset g_dsRegion;
CKonfigurationDataset g_dsKonfiguration;
CEinstellungenDataset g_dsEinstellungen;
CStrukturDataset g_dsStruktur;

std::array<CTalvDBDataset*, 6> AllDatasets() {
    return {&g_dsKopfdaten, &g_dsHolzdaten, &g_dsRegion, &g_dsKonfiguration, &g_dsEinstellungen, &g_dsStruktur};
}

void CloseAllDatasets() {
    for (CTalvDBDataset* pDataset : AllDatasets())
        pDataset->Disconnect();
}

void ReopenAllDatasets() {
    for (CTalvDBDataset* pDataset : AllDatasets())
        pDataset->Connect();
    g_dsKopfdaten.Reset(L"");
    CString sql;
    sql.Format(L"SELECT * FROM %s ORDER BY ID", g_dsEinstellungen.GetTableName().GetString());
    g_dsEinstellungen.ExecSQL(sql);
}

namespace {
unsigned long long s_masterDataRevision = 1;
} // namespace

unsigned long long MasterDataRevision() {
    return s_masterDataRevision;
}

void NoteMasterDataChanged() {
    ++s_masterDataRevision;
}
