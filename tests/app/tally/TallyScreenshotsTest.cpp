// Pictures of the tally screen with its main, numeric, species and Etc keyboards and of the species screen, over
// the sample master data and a few rows, compared with their references (tests/ref/tally/; written to tally/ in
// the test output for looking).
#include "TallyFixture.h"

#include "platform/display/ScreenQuery.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tally {
namespace {

class TallyScreenshots : public TallyTest {
protected:
    void SetUp() override {
        TallyTest::SetUp();
        std::ifstream in(std::string(VALDREX_SOURCE_DIR) + "/app/resources/masterdata/STAMM.DAT", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        ASSERT_EQ(MasterDataImport::ImportBytes(bytes.str()), MasterDataImport::LOADED);
        g_configuration.Load();
        RefreshKeyboardTexts();
        g_tariffTables.RememberDefaultTariff(L"FI ", L"FI28 ");
        AddRows(5);
    }
};

TEST_F(TallyScreenshots, TallyAndSpeciesScreens) {
    ShowTally();
    Type(L"34");
    ExpectMatchesReference("tally/tally_main");
    EXPECT_EQ(Screen().GetKeyboard(), &g_kbTally);

    TapKey(40, 166); // "Ziff"
    ExpectMatchesReference("tally/tally_numeric");
    TapKey(40, 166);

    TapKey(1, 0); // "Holzarten"
    EXPECT_EQ(Screen().GetKeyboard(), &g_kbTallySpecies);
    ExpectMatchesReference("tally/tally_species_keyboard");
    PressKey(VK_ESCAPE);

    TapKey(201, 0); // "Etc"
    EXPECT_EQ(Screen().GetKeyboard(), &g_kbEtc);
    ExpectMatchesReference("tally/tally_etc");

    TapKey(5, 45); // "Tastatur"
    ASSERT_EQ(ScreenId(), IDD_SPECIES);
    TapKey(35, 59); // TA
    ExpectMatchesReference("tally/tally_species_screen");
}

// The screen of a list with a long additional text, after a tap into the focused diameter field and "45" typed,
// and after Enter, each compared with its reference.
TEST_F(TallyScreenshots, ALongListTitleAndADiameterTypedAfterATap) {
    g_dsKopfdaten.ExecSQL(L"UPDATE Vald_Kopfdaten SET ZUSATZ_A = 'Vorlage Revier Hochwald Nord, Abteilung 12a' "
                          L"WHERE ID_FILE = 1");
    g_dsKopfdaten.Reset(L"ID_FILE = 1");
    g_dsKopfdaten.MoveFirstDS();
    ShowTally();
    RECT r;
    ASSERT_TRUE(ScreenQuery::ControlScreenRect(IDC_TALLY_BHD, r));
    TapAt(r.right - 3, (r.top + r.bottom) / 2); // into the focused field, at its right end
    Type(L"45");
    EXPECT_EQ(TextOf(IDC_TALLY_BHD), L"45");
    ExpectMatchesReference("tally/tally_long_title_typed");
    PressKey(VK_RETURN);
    ASSERT_EQ(Stored().size(), 6u);
    EXPECT_GT(Stored().back().volume, 0); // 45 cm found its class and volume
    ExpectMatchesReference("tally/tally_long_title_stored");
}

} // namespace
} // namespace tally
