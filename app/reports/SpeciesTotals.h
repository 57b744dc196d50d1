// SpeciesTotals: a list's tally rows summed by species, with the list's correction factor applied to each row's
// volume before it is added. One element per species code, in the order the codes first arrive (the rows come
// ordered by species, so the elements are too); codes are compared exactly, letter case and blanks included, and
// a code met again anywhere among the rows adds to its element. The totals screen shows the elements; the
// assortment report starts from the same sums.
// The assortment distribution keeps one element per species and class limit instead: a row joins the first element
// of its species whose limit is not below the row's class (FindUnderLimit), or starts an element with the limit and
// the assortment shares of its master row (AppendElement).
// The elements belong to the object: they live as long as the computation that made them, no longer.
// Sums are 64-bit, so that no list of any size wraps them round to a wrong number.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/CeTypes.h"

#include <array>
#include <vector>

class CTalvDBDataset;

struct SpeciesTotal {
    CString BAUMART;      // the species code as stored in the tally rows
    LONGLONG STK = 0;     // stems
    LONGLONG KUBATUR = 0; // corrected volume, hundredths of a cubic metre
    // Assortment distribution only: the class limit of the master row and its six assortment shares
    // (hundredths of a per cent, 10000 = 100 %).
    CString DMSTUFE;
    std::array<LONG, 6> HS = {};
};

class SpeciesTotals {
public:
    // nFactor: the list's KOR_FAKTOR_N (hundredths; 100 leaves the volumes as they are).
    explicit SpeciesTotals(LONG nFactor) : m_nFactor(nFactor) {}

    // A row's volume corrected by the factor: volume x factor / 100, the division truncating toward zero.
    static LONGLONG CorrectedVolume(LONG nKubatur, LONG nFactor);

    // Adds one tally row to the element of its species, or appends an element for a species not met yet.
    void AddRow(const CString& baumart, LONG nStk, LONG nKubatur);
    // Adds every row of the dataset from its first row to the end of data (BAUMART, STK, KUBATUR).
    void AddRows(CTalvDBDataset& rows);

    // The first element of the species whose class limit is not below the class (text order); null for none.
    SpeciesTotal* FindUnderLimit(const CString& baumart, const CString& dmstufe);
    // Adds a row's stems and corrected volume to the element.
    void AddToElement(SpeciesTotal& element, LONG nStk, LONG nKubatur) const;
    // Appends an element (its volume already corrected).
    void AppendElement(SpeciesTotal element) { m_elements.push_back(std::move(element)); }
    LONG Factor() const { return m_nFactor; }

    const std::vector<SpeciesTotal>& Elements() const { return m_elements; }
    // The sums over all elements.
    LONGLONG TotalStems() const;
    LONGLONG TotalVolume() const;

private:
    LONG m_nFactor;
    std::vector<SpeciesTotal> m_elements;
};
