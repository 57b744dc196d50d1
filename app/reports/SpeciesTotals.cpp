// SpeciesTotals: summing tally rows by species with the correction factor.
#include "app/reports/SpeciesTotals.h"

#include "dataaccess/CTalvDBDataset.h"

#include <algorithm>

LONGLONG SpeciesTotals::CorrectedVolume(LONG nKubatur, LONG nFactor) {
    // The cast comes first so that the product is formed in 64 bits. The division drops the
    // remainder: 333 with factor 95 gives 31635, then 316.
    return LONGLONG(nKubatur) * nFactor / 100;
}

void SpeciesTotals::AddRow(const CString& baumart, LONG nStk, LONG nKubatur) {
    // Rounding happens per row, not on the sum: three rows of 33 at factor 95 add 31 each, 93 in
    // all, while 99 corrected at once would give 94.
    const LONGLONG nVolume = CorrectedVolume(nKubatur, m_nFactor);
    auto it =
        std::find_if(m_elements.begin(), m_elements.end(), [&](const SpeciesTotal& e) { return e.BAUMART == baumart; });
    if (it == m_elements.end()) {
        m_elements.push_back({baumart, nStk, nVolume, CString(), {}});
        return;
    }
    it->STK += nStk;
    it->KUBATUR += nVolume;
}

// The first match wins, so the elements of a species must have been appended with ascending
// limits. The pointer leads into the vector and may dangle after the next append.
SpeciesTotal* SpeciesTotals::FindUnderLimit(const CString& baumart, const CString& dmstufe) {
    for (SpeciesTotal& e : m_elements)
        if (e.BAUMART == baumart && e.DMSTUFE.Compare(dmstufe) >= 0)
            return &e;
    return nullptr;
}

void SpeciesTotals::AddToElement(SpeciesTotal& element, LONG nStk, LONG nKubatur) const {
    element.STK += nStk;
    element.KUBATUR += CorrectedVolume(nKubatur, m_nFactor);
}

void SpeciesTotals::AddRows(CTalvDBDataset& rows) {
    for (rows.MoveFirstDS(); !rows.Eof(); rows.MoveNextDS())
        AddRow(rows.Load(L"BAUMART").ToString(), rows.Load(L"STK").ToLong(), rows.Load(L"KUBATUR").ToLong());
}

LONGLONG SpeciesTotals::TotalStems() const {
    LONGLONG n = 0;
    for (const SpeciesTotal& e : m_elements)
        n += e.STK;
    return n;
}

LONGLONG SpeciesTotals::TotalVolume() const {
    LONGLONG n = 0;
    for (const SpeciesTotal& e : m_elements)
        n += e.KUBATUR;
    return n;
}
