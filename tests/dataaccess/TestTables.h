// A dataset shaped like the per-list tariff assignments (ID key, ID_FILE, REGION_A 8, BAUMART 3, TARIF 5), with
// its own field list, and a helper that appends one row.
#pragma once

#include "dataaccess/CTalvDBDataset.h"

#include <array>

class RegionTable : public CTalvDBDataset {
public:
    RegionTable() { SetTable(L"Vald_Region", m_fields.data(), int(m_fields.size())); }

    // Appends a row (the cursor is placed past the end first) with SaveDS, or SaveDSNoUpdate when !flush.
    BOOL Add(LONG id, LONG file, LPCWSTR region, LPCWSTR species = L"FI", LPCWSTR tariff = L"T1", bool flush = true) {
        if (!Eof()) {
            MoveLastDS();
            MoveNextDS();
        }
        Field(L"ID")->SetLValue(id);
        Field(L"ID_FILE")->SetLValue(file);
        Field(L"REGION_A")->SetBstrValue(region);
        Field(L"BAUMART")->SetBstrValue(species);
        Field(L"TARIF")->SetBstrValue(tariff);
        return flush ? SaveDS() : SaveDSNoUpdate();
    }

    std::array<CTalvDBField, 5> m_fields{{
        {L"ID", FT_NUMERIC, 6, 0, FF_KEY},
        {L"ID_FILE", FT_NUMERIC, 6, 0, 0},
        {L"REGION_A", FT_TEXT, 8, FALSE},
        {L"BAUMART", FT_TEXT, 3, FALSE},
        {L"TARIF", FT_TEXT, 5, FALSE},
    }};
};
