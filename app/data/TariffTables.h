// TariffTables: the in-memory tariff tables of the master data and the computations of the tally form.
// Built from the configuration store ("HOLZART", "HA_HAUPT") and the master-data rows of Vald_Einstellungen (kind 1
// diameter classes, kind 2 volume entries, kind 3 species tariffs per region): the species table (60), the main
// species (12), the default tariff of each species, the volume table, the tariff list (200), the region list (50,
// sorted), the class labels (50) and the tariff choices of the species on the tally screen (200).
// The rows a diameter and a species change look at are kept in memory as well: the class table (every class row
// in ID order) and the tariffs of each species (in row order). They are built with the tables, and again on first
// use once the master-data rows changed (MasterDataRevision), so a key typed on the tally screen reads no row.
// The tally form is the row dataset of the tally screen (g_dsHolzdaten): a value set here goes through the
// field's bound edit when one shows it, so the screen shows it at once; without an edit only the field changes.
// Text comparisons are exact (case and blanks count).
// Left out on purpose: locking (all of it runs on the user-interface thread).
#pragma once

#include "platform/core/CString.h"

#include <string>
#include <unordered_map>
#include <vector>

class CTalvDBDataset;

class TariffTables {
public:
    static constexpr int SPECIES = 60;
    static constexpr int MAIN_SPECIES = 12;
    static constexpr int REGIONS = 50;
    static constexpr int CLASS_LABELS = 50;
    static constexpr int TARIFFS = 200;
    static constexpr int CHOICES = 200;

    struct VolumeEntry {
        CString tariff;  // as stored
        CString cls;     // as stored
        LONG volume = 0; // one stem, hundredths of m3
    };
    struct ClassLabel {
        CString cls;      // formatted DMSTUFE
        CString diameter; // formatted nominal BHD
    };

    // pSettings: the master-data dataset (Vald_Einstellungen); null means the program's g_dsEinstellungen.
    explicit TariffTables(CTalvDBDataset* pSettings = nullptr) : m_pSettings(pSettings) {}

    // Builds all tables; reopens Vald_Einstellungen with "SELECT * FROM <table> ORDER BY ID".
    void BuildTariffTables();
    // The region list alone, from "SELECT * FROM <table> ORDER BY ID" (the region screen, when it closes).
    void BuildRegionList();
    // Index 0 ... 59 of the species whose code equals the first three characters of the text; -1 for none.
    int SpeciesIndex(const CString& species) const;

    // The computations of the tally form, and the order in which a changed field runs them.
    void DeriveClass(CTalvDBDataset& form);
    void ComputeVolume(CTalvDBDataset& form) const;
    void SpeciesChanged(CTalvDBDataset& form, BOOL bResetTariff);
    void Calc(CTalvDBDataset& form, LPCWSTR lpszFieldName);
    // The species of the last SpeciesChanged is forgotten (the tally screen opens), so the next one rebuilds.
    void ForgetSpecies() { m_rememberedSpecies.Empty(); }

    // Default tariffs: remembered after each saved tally row, kept through the kind-3 rows' BHD flags.
    void RememberDefaultTariff(const CString& species, const CString& tariff);
    void StoreDefaultTariffFlags();

    // Releases the tables the load allocated (program end).
    void Free();

    // The tables.
    const CString& Species(int i) const { return Get(m_species, i); }
    const CString& MainSpecies(int i) const { return Get(m_mainSpecies, i); }
    // Main species i (0 ... 11) becomes the text (the species screen's assignment); other indexes change nothing.
    void SetMainSpecies(int i, const CString& species) {
        if (i >= 0 && i < MAIN_SPECIES) {
            m_mainSpecies[size_t(i)] = species;
            TextsChanged();
        }
    }
    const CString& DefaultTariff(int i) const { return Get(m_defaultTariff, i); }
    const CString& Region(int i) const { return Get(m_regions, i); }
    const CString& TariffListEntry(int i) const { return Get(m_tariffList, i); }
    const CString& Choice(int i) const { return Get(m_choices, i); }
    const ClassLabel& Label(int i) const;
    const std::vector<VolumeEntry>& Volumes() const { return m_volumes; }
    int RegionCount() const;
    // Changes whenever the tables the keys show may have changed (species, main species, tariff choices, tariff
    // list, regions), and differs between two tables objects: the keys need their texts again only when it moved.
    unsigned long long TextsRevision() const { return m_textsRevision; }

private:
    struct ClassRow {
        CString cls;      // as stored
        LONG upper = 0;   // largest diameter of the class
        LONG nominal = 0; // nominal diameter
    };

    CTalvDBDataset& Settings() const;
    // The class table and the species' tariffs, walked again when the master-data rows changed since.
    void EnsureRowTables();
    void ClearRowTables();
    void AddSpeciesTariff(const CString& species, const CString& tariff);
    void CollectRegion(const CString& region, int& count);
    void SortRegions(int count);
    static const CString& Get(const std::vector<CString>& table, int i);
    void TextsChanged();

    CTalvDBDataset* m_pSettings = nullptr;
    std::vector<CString> m_species = std::vector<CString>(SPECIES);
    std::vector<CString> m_mainSpecies = std::vector<CString>(MAIN_SPECIES);
    std::vector<CString> m_defaultTariff = std::vector<CString>(SPECIES);
    std::vector<CString> m_regions = std::vector<CString>(REGIONS);
    std::vector<ClassLabel> m_labels = std::vector<ClassLabel>(CLASS_LABELS);
    std::vector<CString> m_tariffList = std::vector<CString>(TARIFFS);
    std::vector<CString> m_choices = std::vector<CString>(CHOICES);
    std::vector<VolumeEntry> m_volumes;
    std::unordered_map<std::wstring, size_t> m_firstVolume; // tariff + '\n' + class -> first entry of that pair
    std::vector<ClassRow> m_classes;
    std::unordered_map<std::wstring, std::vector<CString>> m_speciesTariffs; // formatted species -> stored tariffs
    unsigned long long m_rowTablesRevision = 0;                              // 0: not built
    CString m_rememberedSpecies;
    unsigned long long m_textsRevision = NextTextsRevision();

    static unsigned long long NextTextsRevision();
};

// The tariff tables of the running program (over g_dsEinstellungen).
extern TariffTables g_tariffTables;
