// The database schema: the six tables of the inventory and their global dataset objects. Each dataset class
// only sets its table name and its static field list; the order of the list is the order of the table's columns.
// Numeric columns hold the value times 10^decimals (KOR_FAKTOR_N 1.00 is 100, KUBATUR 0.35 m3 is 35).
//   Vald_Kopfdaten      list headers, one row per inventory list, key ID_FILE
//   Vald_Holzdaten      tally rows of all lists, key ID; also indexed by (ID_FILE, ID) for reading one list
//   Vald_Region         per-list tariff assignments, key ID; also indexed by (ID_FILE, ID)
//   Vald_Konfiguration  value buffers of the configuration screen; the table is never opened or created
//   Vald_Einstellungen  the master data's tables by ID_TYPE (1 class, 2 tariff volume, 3 region tariff,
//                       4 assortment shares), key ID
//   Struktur            the structure code of database and master data ("T00300")
#pragma once

#include "dataaccess/CTalvDBDataset.h"

#include <array>

// The database file of the program.
#define VALDREX_DATABASE_PATH L"\\Valdrex\\Valdrex.cdb"

class CKopfdatenDataset : public CTalvDBDataset {
public:
    CKopfdatenDataset();
};

class CHolzdatenDataset : public CTalvDBDataset {
public:
    CHolzdatenDataset();
};

class CRegionDataset : public CTalvDBDataset {
public:
    CRegionDataset();
};

class CKonfigurationDataset : public CTalvDBDataset {
public:
    CKonfigurationDataset();
};

class CEinstellungenDataset : public CTalvDBDataset {
public:
    CEinstellungenDataset();
};

class CStrukturDataset : public CTalvDBDataset {
public:
    CStrukturDataset();
};

extern CKopfdatenDataset g_dsKopfdaten;
extern CHolzdatenDataset g_dsHolzdaten;
extern CRegionDataset g_dsRegion;
extern CKonfigurationDataset g_dsKonfiguration;
extern CEinstellungenDataset g_dsEinstellungen;
extern CStrukturDataset g_dsStruktur;

// The six datasets in their fixed order: Kopfdaten, Holzdaten, Region, Konfiguration, Einstellungen, Struktur.
std::array<CTalvDBDataset*, 6> AllDatasets();

// Before the database file is copied, replaced or deleted: Disconnect on all six in order. Pending writes are
// committed and the file is closed.
void CloseAllDatasets();
// Connect on all six in order, then Reset of Vald_Kopfdaten with an empty where text and
// "SELECT * FROM Vald_Einstellungen ORDER BY ID" on Vald_Einstellungen.
void ReopenAllDatasets();

// Goes up whenever the master-data rows of Vald_Einstellungen are replaced or edited (an import, the region
// screen): tables built from them in memory are stale once it moved.
unsigned long long MasterDataRevision();
void NoteMasterDataChanged();
