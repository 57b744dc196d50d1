// AssortmentReport: the printed assortment distribution of the current list: its volume by species and class limit
// of the master data's assortment rows (Vald_Einstellungen kind 4), split into the six assortments by their
// shares, with a subtotal per species and the grand total. A tally row whose species has no assortment row for its
// class stops the report before anything is printed, with the message naming the species.
// The rows are read afresh (whatever Vald_Holzdaten held before is left behind); Vald_Einstellungen is read for the
// assortment rows and left open on all its rows in ID order, as the tariff tables open it. Nothing is written.
#pragma once

#include "app/reports/SpeciesTotals.h"

#include <optional>

class CTalvMFCApp;

namespace AssortmentReport {

// The chain of the list's rows (Vald_Holzdaten, ordered by species and class) with the correction factor; empty,
// with *pMissingSpecies set, when a species has no assortment row for one of its classes.
std::optional<SpeciesTotals> BuildChain(LONG nList, LONG nFactor, CString* pMissingSpecies);

// Prints the chain as the report's body and grand total, through the page frame, and ends the last page.
void PrintChain(CTalvMFCApp& app, const SpeciesTotals& chain);

// The whole report of the current list (Vald_Kopfdaten positioned on it, g_lCurrentList set): the chain, the
// printer opened with the list number as file name, the list header block, the body, "Ausdruck wurde gesendet.".
void Print();

} // namespace AssortmentReport
