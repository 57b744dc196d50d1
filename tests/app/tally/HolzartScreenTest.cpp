// The species selection screen: a place key without a species only beeps; a species put on a place shows on the
// place key and on the tally keys, is what the caliper's key selects, and is still there after a restart.
#include "TallyFixture.h"

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

namespace tally {
namespace {

class SpeciesScreen : public TallyTest {
protected:
    // From the tally screen through "Etc" and "Tastatur".
    void ShowSpecies() {
        ShowTally();
        TapKey(201, 0);
        TapKey(5, 45);
        ASSERT_EQ(ScreenId(), IDD_SPECIES);
    }
    static constexpr int kPlace3[] = {121, 94}; // the place key of main species 3
};

TEST_F(SpeciesScreen, APlaceWithoutASpeciesOnlyBeeps) {
    ShowSpecies();
    EXPECT_EQ(TextOf(IDC_SPECIES_EDIT), L"");
    EXPECT_EQ(Screen().GetKeyboard(), &g_kbSpeciesScreen);
    ClearRecordedBeeps();
    TapKey(kPlace3[0], kPlace3[1]);
    EXPECT_EQ(GetRecordedBeeps(), std::vector<UINT>{MB_OK});
    EXPECT_EQ(g_tariffTables.MainSpecies(2), L"KI ");
    EXPECT_EQ(CString(g_ktMainSpecies.Get(2)), L"KI ");
    EXPECT_EQ(ConfigStore::GetString(ConfigStore::HA_HAUPT, L"Holzart03"), L"KI "); // the default: HOLZART's
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\HA_HAUPT", 0, KEY_READ, &key);
    EXPECT_NE(opened, ERROR_SUCCESS); // nothing was written
    if (opened == ERROR_SUCCESS)
        RegCloseKey(key);
}

TEST_F(SpeciesScreen, ASpeciesOnPlaceThreeIsShownSelectedByTheCaliperAndKept) {
    ShowSpecies();
    TapKey(74, 24); // the fifth species of page 1: EI
    EXPECT_EQ(TextOf(IDC_SPECIES_EDIT), L"EI ");
    TapKey(kPlace3[0], kPlace3[1]);
    EXPECT_EQ(TextOf(IDC_SPECIES_EDIT), L""); // ready for the next one
    EXPECT_EQ(CString(g_ktMainSpecies.Get(2)), L"EI ");
    EXPECT_EQ(ConfigStore::GetString(ConfigStore::HA_HAUPT, L"Holzart03"), L"EI ");
    EXPECT_EQ(g_tariffTables.MainSpecies(2), L"EI ");
    EXPECT_EQ(g_tariffTables.MainSpecies(0), L"FI "); // the other places as they were
    ExpectMatchesReference("tally/species_screen_assigned");

    // Back on the tally screen the caliper's key 3 selects it, and a species change keeps the place.
    PressKey(VK_ESCAPE);
    ASSERT_EQ(ScreenId(), IDD_TALLY);
    EXPECT_EQ(Screen().GetKeyboard(), &g_kbEtc); // the screen was left from the Etc keyboard
    PressKey(VK_ESCAPE);
    TapKey(1, 24); // main species 1 (FI): the tally refreshes its texts
    EXPECT_EQ(CString(g_ktMainSpecies.Get(2)), L"EI ");
    AnswerModal(L"OK"); // EI has no tariff yet
    m_tally->CaliperEntry(CCaliper::Unpack(CCaliper::Pack("325")));
    EXPECT_EQ(Form(L"BAUMART").GetBstrValue(), L"EI ");

    // After a restart the tables are built again from the store.
    TariffTables reloaded;
    reloaded.BuildTariffTables();
    EXPECT_EQ(reloaded.MainSpecies(2), L"EI ");
    EXPECT_EQ(reloaded.MainSpecies(1), L"TA ");
}

} // namespace
} // namespace tally
