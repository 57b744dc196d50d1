// KeyboardTexts: the process-wide texts of the keys and page tables, and their refresh from the tariff tables and
// the loaded configuration.
#include "app/keyboards/Keyboards.h"

#include "app/data/Configuration.h"
#include "app/data/TariffTables.h"

constinit KeyTextTable<60> g_ktSpecies;
constinit KeyTextTable<200> g_ktTariffChoices;
constinit KeyTextTable<200> g_ktTariffList;
constinit KeyTextTable<50> g_ktRegions;
constinit KeyTextTable<30> g_ktHeaderChoices1;
constinit KeyTextTable<30> g_ktHeaderChoices2;
constinit KeyTextTable<12> g_ktNaLong;
constinit KeyTextTable<12> g_ktNaShort;
constinit KeyTextTable<12> g_ktKalLong;
constinit KeyTextTable<12> g_ktKalShort;
constinit KeyTextTable<12> g_ktMainSpecies;
// Until the tally screen formats the first list's title, the key shows a sample of the widest title.
constinit KeyTextTable<1, 96> g_ktListTitle = {L"Liste: 12345678 - W1234567 - 1.00"};

namespace {
template <int N, int W, typename Source> void Fill(KeyTextTable<N, W>& table, const Source& source) {
    for (int i = 0; i < N; ++i)
        table.Set(i, source(i));
}
} // namespace

void RefreshTariffTexts(const TariffTables& tables) {
    Fill(g_ktSpecies, [&](int i) { return tables.Species(i).GetString(); });
    Fill(g_ktMainSpecies, [&](int i) { return tables.MainSpecies(i).GetString(); });
    Fill(g_ktTariffChoices, [&](int i) { return tables.Choice(i).GetString(); });
    Fill(g_ktTariffList, [&](int i) { return tables.TariffListEntry(i).GetString(); });
    Fill(g_ktRegions, [&](int i) { return tables.Region(i).GetString(); });
}

void RefreshCodeTexts(const Configuration& config) {
    Fill(g_ktNaLong, [&](int i) { return config.m_strNaLong[i].GetString(); });
    Fill(g_ktNaShort, [&](int i) { return config.m_strNaShort[i].GetString(); });
    Fill(g_ktKalLong, [&](int i) { return config.m_strKalLong[i].GetString(); });
    Fill(g_ktKalShort, [&](int i) { return config.m_strKalShort[i].GetString(); });
}

void RefreshKeyboardTexts() {
    RefreshTariffTexts(g_tariffTables);
    RefreshCodeTexts(g_configuration);
}

void SetListTitle(LPCTSTR pszTitle) {
    g_ktListTitle.Set(0, pszTitle);
}
