// The tariff tables and the computations of the tally form over master-data rows of Vald_Einstellungen.
#include "app/data/ConfigStore.h"
#include "app/data/DatabaseFixture.h"
#include "app/data/TariffTables.h"
#include "dataaccess/CTalvDBEdit.h"

#include <sqlite3.h>

namespace {

class TariffTablesTest : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        g_dsHolzdaten.ClearFields();
    }
    static void SetSpecies(std::initializer_list<const wchar_t*> codes) {
        int i = 1;
        for (const wchar_t* c : codes)
            ConfigStore::WriteString(L"HOLZART", ConfigStore::Entry(L"Holzart%02d", i++), c);
    }
    // The tally form: the fields of g_dsHolzdaten.
    static CTalvDBField& F(LPCWSTR name) { return *g_dsHolzdaten.Field(name); }
    static void Form(const wchar_t* species, const wchar_t* tariff, const wchar_t* cls, LONG bhd, LONG stk) {
        F(L"BAUMART").SetBstrValue(species);
        F(L"TARIF").SetBstrValue(tariff);
        F(L"DMSTUFE").SetBstrValue(cls);
        F(L"BHD").SetLValue(bhd);
        F(L"STK").SetLValue(stk);
    }

    TariffTables m_tables;
};

} // namespace

TEST_F(TariffTablesTest, DiameterGivesTheFirstClassWhoseLimitHoldsIt) {
    AddClass(L"01", 11, 10);
    AddClass(L"02", 15, 13);
    AddClass(L"03", 19, 17);
    m_tables.BuildTariffTables();
    struct Case {
        LONG entered;
        const wchar_t* cls;
        LONG bhd;
    } cases[] = {
        {1, L"01", 10},  {11, L"01", 10}, {15, L"02", 13},
        {16, L"03", 17}, {40, L"03", 17}, {0, L"xx", 0}, // no diameter: class and diameter stay
        {-3, L"xx", -3},
    };
    for (const auto& c : cases) {
        F(L"DMSTUFE").SetBstrValue(L"xx");
        F(L"BHD").SetLValue(c.entered);
        F(L"ID_TYPE").SetLValue(2);
        m_tables.DeriveClass(g_dsHolzdaten);
        EXPECT_EQ(F(L"DMSTUFE").GetBstrValue(), c.cls) << c.entered;
        EXPECT_EQ(F(L"BHD").GetLValue(), c.bhd) << c.entered;
        EXPECT_EQ(F(L"ID_TYPE").GetLValue(), 1) << "row kind is set for " << c.entered;
    }
}

TEST_F(TariffTablesTest, UnorderedClassRowsStillGiveTheFirstThatQualifies) {
    AddClass(L"07", 40, 38);
    AddClass(L"01", 11, 10);
    F(L"BHD").SetLValue(9);
    m_tables.DeriveClass(g_dsHolzdaten);
    EXPECT_EQ(F(L"DMSTUFE").GetBstrValue(), L"07");
    EXPECT_EQ(F(L"BHD").GetLValue(), 38);
}

TEST_F(TariffTablesTest, WithoutClassRowsNeitherClassNorVolume) {
    SetSpecies({L"FI "});
    AddVolume(L"FI28 ", L"05", 70);
    m_tables.BuildTariffTables();
    Form(L"FI ", L"FI28 ", L"05", 0, 1); // a class left in the form from before
    F(L"BHD").SetLValue(27);
    m_tables.Calc(g_dsHolzdaten, L"BHD");
    EXPECT_TRUE(F(L"DMSTUFE").IsEmpty());
    EXPECT_EQ(F(L"KUBATUR").GetLValue(), 0) << "a row without volume cannot be saved";
}

TEST_F(TariffTablesTest, VolumeIsTheFirstEntryOfTariffAndClassTimesTheCount) {
    SetSpecies({L"FI ", L"BU "});
    AddVolume(L"FI28 ", L"05", 58);
    AddVolume(L"FI28 ", L"05", 99); // a later entry of the same pair is never used
    AddVolume(L"FI28 ", L"06", 80);
    AddVolume(L"BU24 ", L"05", 61);
    m_tables.BuildTariffTables();
    struct Case {
        const wchar_t* tariff;
        const wchar_t* cls;
        LONG stk;
        LONG bhd;
        LONG kubatur;
    } cases[] = {
        {L"FI28 ", L"05", 3, 26, 174}, // 0.58 m3 x 3 = 1.74 m3
        {L"FI28 ", L"05", 1, 26, 58},  {L"FI28 ", L"05", 4, 26, 232},
        {L"FI28 ", L"06", 2, 30, 160}, {L"FI28", L"05", 1, 26, 58}, // the tariff is compared in its five-character form
        {L"BU24 ", L"06", 1, 30, 0},                                // no entry for the class
        {L"FI28 ", L"05", 0, 26, 0},                                // no count
        {L"FI28 ", L"  ", 2, 26, 0},                                // no class
        {L"FI28 ", L"05", 2, 0, 0},                                 // no diameter
        {L"fi28 ", L"05", 1, 26, 0},                                // case counts
    };
    for (const auto& c : cases) {
        Form(L"FI ", c.tariff, c.cls, c.bhd, c.stk);
        F(L"KUBATUR").SetLValue(777);
        m_tables.ComputeVolume(g_dsHolzdaten);
        EXPECT_EQ(F(L"KUBATUR").GetLValue(), c.kubatur)
            << CString(c.tariff).ToUtf8() << "/" << CString(c.cls).ToUtf8() << " x " << c.stk;
    }
    Form(L"", L"FI28 ", L"05", 26, 1);
    m_tables.ComputeVolume(g_dsHolzdaten);
    EXPECT_EQ(F(L"KUBATUR").GetLValue(), 0) << "no species";
}

TEST_F(TariffTablesTest, CalcRunsTheComputationsOfTheChangedField) {
    SetSpecies({L"FI ", L"BU "});
    AddClass(L"05", 27, 26);
    AddClass(L"06", 31, 30);
    AddVolume(L"FI28 ", L"05", 70);
    AddVolume(L"FI28 ", L"06", 90);
    AddVolume(L"BU24 ", L"06", 95);
    AddRegionTariff(L"WR      ", L"BU ", L"BU24 ", 1);
    m_tables.BuildTariffTables();

    Form(L"FI ", L"FI28 ", L"", 29, 2);
    m_tables.Calc(g_dsHolzdaten, L"BHD");
    EXPECT_EQ(F(L"DMSTUFE").GetBstrValue(), L"06");
    EXPECT_EQ(F(L"KUBATUR").GetLValue(), 180) << "class first, then the volume of the new class";

    F(L"STK").SetLValue(1);
    m_tables.Calc(g_dsHolzdaten, L"NA");
    EXPECT_EQ(F(L"KUBATUR").GetLValue(), 180) << "NA computes nothing";
    m_tables.Calc(g_dsHolzdaten, L"STK");
    EXPECT_EQ(F(L"KUBATUR").GetLValue(), 90);

    F(L"BAUMART").SetBstrValue(L"BU ");
    m_tables.Calc(g_dsHolzdaten, L"BAUMART");
    EXPECT_EQ(F(L"TARIF").GetBstrValue(), L"BU24 ") << "the species' default tariff replaces the tariff";
    EXPECT_EQ(F(L"KUBATUR").GetLValue(), 95) << "and the volume follows the new tariff";
}

TEST_F(TariffTablesTest, SpeciesChangeResetsTheTariffOnlyForAnotherSpecies) {
    SetSpecies({L"FI ", L"BU ", L"EI "});
    AddRegionTariff(L"WR      ", L"FI ", L"FI28 ", 1);
    AddRegionTariff(L"WR      ", L"BU ", L"BU24 ");
    m_tables.BuildTariffTables();
    ASSERT_EQ(m_tables.DefaultTariff(0), L"FI28 ");

    Form(L"FI ", L"FI32 ", L"", 0, 1);
    m_tables.SpeciesChanged(g_dsHolzdaten, FALSE); // an existing row is read: its own tariff stays
    EXPECT_EQ(F(L"TARIF").GetBstrValue(), L"FI32 ");
    m_tables.SpeciesChanged(g_dsHolzdaten, TRUE); // the same species typed again
    EXPECT_EQ(F(L"TARIF").GetBstrValue(), L"FI32 ");

    struct Case {
        const wchar_t* species;
        const wchar_t* tariff;
    } cases[] = {
        {L"BU ", L""},      // no default tariff yet
        {L"FI ", L"FI28 "}, // the remembered default
        {L"XX ", L""},      // not a configured species
    };
    for (const auto& c : cases) {
        F(L"TARIF").SetBstrValue(L"OLD  ");
        F(L"BAUMART").SetBstrValue(c.species);
        m_tables.SpeciesChanged(g_dsHolzdaten, TRUE);
        EXPECT_EQ(F(L"TARIF").GetBstrValue(), c.tariff) << CString(c.species).ToUtf8();
    }

    // Opening the tally screen forgets the species, so the same species rebuilds (and resets) again.
    F(L"BAUMART").SetBstrValue(L"FI ");
    m_tables.SpeciesChanged(g_dsHolzdaten, TRUE);
    F(L"TARIF").SetBstrValue(L"FI32 ");
    m_tables.ForgetSpecies();
    m_tables.SpeciesChanged(g_dsHolzdaten, TRUE);
    EXPECT_EQ(F(L"TARIF").GetBstrValue(), L"FI28 ");
}

TEST_F(TariffTablesTest, SpeciesInThreeRegionsOffersItsTariffThreeTimes) {
    SetSpecies({L"FI ", L"BU "});
    AddRegionTariff(L"WR      ", L"FI ", L"FI28 ");
    AddRegionTariff(L"WR      ", L"BU ", L"BU24 ");
    AddRegionTariff(L"ALB     ", L"FI ", L"FI28 ");
    AddRegionTariff(L"SW      ", L"FI ", L"FI28 ");
    AddRegionTariff(L"SW      ", L"FI ", L"FI32 ");
    m_tables.BuildTariffTables();
    F(L"BAUMART").SetBstrValue(L"FI ");
    m_tables.SpeciesChanged(g_dsHolzdaten, TRUE);
    const wchar_t* expected[] = {L"FI28 ", L"FI28 ", L"FI28 ", L"FI32 ", L""};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_tables.Choice(i), expected[i]) << i;
}

TEST_F(TariffTablesTest, DefaultTariffSurvivesProgramEndAndRestart) {
    SetSpecies({L"FI ", L"BU "});
    AddRegionTariff(L"WR      ", L"FI ", L"FI28 ", 1);
    AddRegionTariff(L"WR      ", L"FI ", L"FI32 ");
    AddRegionTariff(L"ALB     ", L"FI ", L"FI32 ");
    AddRegionTariff(L"WR      ", L"BU ", L"BU24 ");
    AddRegionTariff(L"WR      ", L"KI ", L"KI24 ", 1); // not a configured species: left alone
    m_tables.BuildTariffTables();

    m_tables.RememberDefaultTariff(L"FI ", L"FI32 ");
    m_tables.RememberDefaultTariff(L"BU ", L"BU24 ");
    m_tables.StoreDefaultTariffFlags();

    // The flags as stored: every row of the species with its default tariff, in every region.
    CloseAllDatasets();
    ReopenAllDatasets();
    std::vector<LONG> flags;
    for (g_dsEinstellungen.MoveFirstDS(); !g_dsEinstellungen.Eof(); g_dsEinstellungen.MoveNextDS())
        flags.push_back(g_dsEinstellungen.Load(L"BHD").ToLong());
    EXPECT_EQ(flags, (std::vector<LONG>{0, 1, 1, 1, 1}));

    TariffTables restarted;
    restarted.BuildTariffTables();
    EXPECT_EQ(restarted.DefaultTariff(0), L"FI32 ");
    EXPECT_EQ(restarted.DefaultTariff(1), L"BU24 ");
    Form(L"FI ", L"", L"", 0, 1);
    restarted.SpeciesChanged(g_dsHolzdaten, TRUE);
    EXPECT_EQ(F(L"TARIF").GetBstrValue(), L"FI32 ") << "a new row of the species starts with the tariff used last";
}

TEST_F(TariffTablesTest, BuildFillsTheListsWithTheirLimits) {
    SetSpecies({L"FI ", L"BU "});
    ConfigStore::WriteString(L"HA_HAUPT", L"Holzart02", L"EI ");
    // 51 distinct regions in descending order: only the first 50 collected, then sorted.
    for (int r = 51; r >= 1; --r)
        AddRegionTariff(ConfigStore::Entry(L"R%02d     ", r), L"FI ", L"FI28 ");
    AddRegionTariff(L"R51     ", L"BU ", L"BU24 "); // a region seen before is not collected again
    for (const wchar_t* t : {L"FI28 ", L"FI28 ", L"BU24 ", L"FI28 "})
        AddVolume(t, L"05", 10);
    for (int c = 1; c <= 52; ++c)
        AddClass(ConfigStore::Entry(L"%02d", c), 7 + 4 * c, 6 + 4 * c);
    m_tables.BuildTariffTables();

    EXPECT_EQ(m_tables.RegionCount(), 50);
    EXPECT_EQ(m_tables.Region(0), L"R02     ");
    EXPECT_EQ(m_tables.Region(49), L"R51     ");
    EXPECT_EQ(m_tables.Region(50), L"");

    const wchar_t* tariffs[] = {L"FI28 ", L"BU24 ", L"FI28 ", L""}; // a tariff repeats only after another
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_tables.TariffListEntry(i), tariffs[i]) << i;
    EXPECT_EQ(m_tables.Volumes().size(), 4u) << "the volume table holds every entry";

    EXPECT_EQ(m_tables.Label(0).cls, L"01");
    EXPECT_EQ(m_tables.Label(0).diameter, L" 10");
    EXPECT_EQ(m_tables.Label(49).cls, L"50");
    EXPECT_EQ(m_tables.Label(50).cls, L"");

    EXPECT_EQ(m_tables.MainSpecies(0), L"FI ");
    EXPECT_EQ(m_tables.MainSpecies(1), L"EI ");
    EXPECT_EQ(m_tables.MainSpecies(2), L"");
    EXPECT_EQ(m_tables.SpeciesIndex(L"BU x"), 1) << "the first three characters count";
    EXPECT_EQ(m_tables.SpeciesIndex(L"BU"), -1);
    EXPECT_EQ(m_tables.SpeciesIndex(L""), -1);
}

TEST_F(TariffTablesTest, TwoHundredTariffsAtMost) {
    for (int t = 0; t < 210; ++t)
        AddVolume(ConfigStore::Entry(L"T%04d", t), L"01", t);
    m_tables.BuildTariffTables();
    EXPECT_EQ(m_tables.TariffListEntry(199), L"T0199");
    EXPECT_EQ(m_tables.TariffListEntry(200), L"");
    Form(L"FI ", L"T0205", L"01", 8, 1);
    m_tables.ComputeVolume(g_dsHolzdaten);
    EXPECT_EQ(F(L"KUBATUR").GetLValue(), 205) << "volumes beyond the list's limit are still found";
}

TEST_F(TariffTablesTest, ValuesGoThroughTheBoundEdits) {
    SetSpecies({L"FI "});
    AddClass(L"03", 19, 17);
    AddVolume(L"FI28 ", L"03", 25);
    m_tables.BuildTariffTables();
    // Edits that show the fields (as the tally screen's do): a change made through an edit keeps the value before.
    CTalvDBEdit bhd(&F(L"BHD"), 1, 0), cls(&F(L"DMSTUFE"), 1, 0), kubatur(&F(L"KUBATUR"), 1, 0);
    Form(L"FI ", L"FI28 ", L"", 16, 2);
    m_tables.DeriveClass(g_dsHolzdaten);
    EXPECT_EQ(F(L"BHD").GetLValue(), 17);
    EXPECT_EQ(F(L"BHD").GetPrevValue().ToLong(), 16) << "set through the edit";
    EXPECT_EQ(F(L"DMSTUFE").GetBstrValue(), L"03");
    EXPECT_EQ(F(L"ID_TYPE").GetLValue(), 1) << "a field without an edit is set directly";

    F(L"KUBATUR").SetLValue(777);
    m_tables.ComputeVolume(g_dsHolzdaten);
    EXPECT_EQ(F(L"KUBATUR").GetLValue(), 50);
    EXPECT_EQ(F(L"KUBATUR").GetPrevValue().ToLong(), 777);
}

TEST_F(TariffTablesTest, KeysOnTheTallyScreenReadNoRowOnceTheTablesAreBuilt) {
    SetSpecies({L"FI ", L"BU "});
    for (int c = 1; c <= 20; ++c)
        AddClass(ConfigStore::Entry(L"%02d", c), 7 + 4 * c, 6 + 4 * c);
    AddRegionTariff(L"WR      ", L"FI ", L"FI28 ", 1);
    AddRegionTariff(L"WR      ", L"BU ", L"BU24 ");
    AddRegionTariff(L"ALB     ", L"FI ", L"FI32 ");
    for (int c = 1; c <= 20; ++c) // more rows than a cursor keeps at a time
        for (const wchar_t* t : {L"FI28 ", L"FI32 ", L"BU24 ", L"BU28 ", L"BU32 "})
            AddVolume(t, ConfigStore::Entry(L"%02d", c), 10 * c);
    m_tables.BuildTariffTables();

    // Every statement the engine starts from here on.
    int statements = 0;
    Sqlite::Database* file = CVOConnection::Shared().Handle();
    ASSERT_NE(file, nullptr);
    sqlite3* db = file->Raw();
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void* count, void*, void*) {
            ++*static_cast<int*>(count);
            return 0;
        },
        &statements);
    for (const wchar_t* species : {L"BU ", L"FI ", L"BU "}) {
        Form(species, L"", L"", 29, 1);
        m_tables.Calc(g_dsHolzdaten, L"BAUMART");
        m_tables.Calc(g_dsHolzdaten, L"BHD");
    }
    EXPECT_EQ(statements, 0);
    EXPECT_EQ(F(L"DMSTUFE").GetBstrValue(), L"06") << "29 cm is in class 06 (26 to 29 cm)";
    EXPECT_EQ(m_tables.Choice(0), L"BU24 ");

    // Rows changed since (the region screen adds a tariff): the next species change sees them.
    AddRegionTariff(L"ALB     ", L"BU ", L"BU28 ");
    Form(L"FI ", L"", L"", 0, 1);
    m_tables.SpeciesChanged(g_dsHolzdaten, TRUE);
    EXPECT_EQ(m_tables.Choice(0), L"FI28 ");
    EXPECT_EQ(m_tables.Choice(1), L"FI32 ");
    Form(L"BU ", L"", L"", 0, 1);
    m_tables.SpeciesChanged(g_dsHolzdaten, TRUE);
    EXPECT_EQ(m_tables.Choice(1), L"BU28 ");
    EXPECT_GT(statements, 0) << "read once after the change";
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
}

TEST_F(TariffTablesTest, TheTextsRevisionMovesExactlyWhenTheShownTablesMayHaveChanged) {
    SetSpecies({L"FI ", L"BU "});
    AddRegionTariff(L"WR      ", L"FI ", L"FI28 ", 1);
    AddRegionTariff(L"WR      ", L"BU ", L"BU24 ");
    for (int c = 1; c <= 3; ++c)
        AddClass(ConfigStore::Entry(L"%02d", c), 7 + 4 * c, 6 + 4 * c);
    TariffTables other;
    EXPECT_NE(other.TextsRevision(), m_tables.TextsRevision()) << "two tables never share a revision";

    struct Step {
        const char* what;
        void (*run)(TariffTables&);
        bool moves;
    } steps[] = {
        {"build", [](TariffTables& t) { t.BuildTariffTables(); }, true},
        {"a species",
         [](TariffTables& t) {
             F(L"BAUMART").SetBstrValue(L"FI ");
             t.SpeciesChanged(g_dsHolzdaten, TRUE);
         },
         true},
        {"the same species again", [](TariffTables& t) { t.SpeciesChanged(g_dsHolzdaten, TRUE); }, false},
        {"a diameter",
         [](TariffTables& t) {
             F(L"BHD").SetLValue(9);
             t.Calc(g_dsHolzdaten, L"BHD");
         },
         false},
        {"a saved row's default tariff", [](TariffTables& t) { t.RememberDefaultTariff(L"FI ", L"FI28 "); }, false},
        {"another species",
         [](TariffTables& t) {
             F(L"BAUMART").SetBstrValue(L"BU ");
             t.Calc(g_dsHolzdaten, L"BAUMART");
         },
         true},
        {"a main species", [](TariffTables& t) { t.SetMainSpecies(3, L"BU "); }, true},
        {"a main species out of range", [](TariffTables& t) { t.SetMainSpecies(12, L"BU "); }, false},
        {"the region list", [](TariffTables& t) { t.BuildRegionList(); }, true},
    };
    for (const Step& s : steps) {
        const unsigned long long before = m_tables.TextsRevision();
        s.run(m_tables);
        EXPECT_EQ(m_tables.TextsRevision() != before, s.moves) << s.what;
    }
}
