// The region and tariff assignment: storing a row (once per region and species, after its checks), the new row
// that keeps the region, list mode over one region with the region fixed (also for a region holding quotes),
// moving with the question for a changed row, deleting with the keyboard's delete key, and the region list after
// leaving.
#include "ListScreenFixture.h"

namespace liststest {
namespace {

constexpr POINT kDeleteKey{140, 309};

class RegionAssignmentTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        UseSmallMasterData(); // WR: FI, KI; ALB: BU
    }
    void OpenGeneral() {
        ShowSelection();
        m_region->SetListMode(FALSE);
        Show(m_region);
    }
    // List mode for a list of the region, as a new list's header opens it.
    void OpenForList(const wchar_t* region) {
        AddList({1, L"L1", L"", 0, 0, region});
        ShowSelection();
        ListStore::GoToList(1);
        g_dsKopfdaten.Read();
        g_lCurrentList = 1;
        Show(m_header);
        m_region->SetListMode(TRUE);
        Show(m_region);
    }
    // Species and tariff of the new row, then Return.
    void AddRow(const wchar_t* species, const wchar_t* tariff) {
        Focus(IDC_REG_SPECIES);
        Enter(species);
        Focus(IDC_REG_TARIFF);
        Enter(tariff);
        PressKey(VK_RETURN);
    }
    static LONG RegionRows() { return Count(g_dsEinstellungen, L"ID_TYPE = 3"); }
    std::vector<CString> Previews() const {
        std::vector<CString> lines;
        for (int i = 0; i < REGION_PREVIEWS; ++i)
            lines.push_back(TextOf(int(IDC_REG_PREV1) + i));
        return lines;
    }
    static CString Line(const wchar_t* region, const wchar_t* species, const wchar_t* tariff) {
        CString line;
        line.Format(L"%-8s    %-3s   %-5s", region, species, tariff);
        return line;
    }
};

TEST_F(RegionAssignmentTest, ANewRowKeepsTheRegionAndAnExistingPairIsRefused) {
    OpenGeneral();
    EXPECT_EQ(TextOf(IDC_REG_REGION), L"WR      ") << "the last row's region";
    EXPECT_EQ(TextOf(IDC_REG_SPECIES), L"");
    EXPECT_EQ(FocusId(), int(IDC_REG_SPECIES));
    EXPECT_EQ(Previews(), (std::vector<CString>{Line(L"WR", L"KI", L"KI24"), Line(L"WR", L"FI", L"FI28"),
                                                Line(L"ALB", L"BU", L"BU28"), L""}));

    AnswerModal(L"OK");
    AddRow(L"FI", L"FI28");
    EXPECT_TRUE(LastBoxShows(L"Kombination WR/HA"));
    EXPECT_TRUE(LastBoxShows(L"existiert bereits!"));
    EXPECT_EQ(RegionRows(), 3);
    EXPECT_EQ(FocusId(), int(IDC_REG_SPECIES));

    const size_t boxes = Boxes();
    AddRow(L"BU", L"BU28");
    EXPECT_EQ(Boxes(), boxes);
    EXPECT_EQ(RegionRows(), 4);
    EXPECT_EQ(Count(g_dsEinstellungen, L"ID = 6 AND REGION_A = 'WR      ' AND BAUMART = 'BU ' AND TARIF = 'BU28 '"), 1)
        << "the next row number, the codes at their widths";
    // The screen is on the next new row, of the same region, with the stored row just above it.
    EXPECT_EQ(TextOf(IDC_REG_REGION), L"WR      ");
    EXPECT_EQ(TextOf(IDC_REG_SPECIES), L"");
    EXPECT_EQ(TextOf(IDC_REG_TARIFF), L"");
    EXPECT_EQ(TextOf(IDC_REG_PREV1), Line(L"WR", L"BU", L"BU28"));
    EXPECT_EQ(TextOf(IDC_REG_PREV1 + 1), Line(L"WR", L"KI", L"KI24"));
    EXPECT_EQ(FocusId(), int(IDC_REG_SPECIES));
}

// The keys Ziff and Alpha reach the screen as commands: Ziff shows the digits and, on the digits, goes on to the
// next field; Alpha shows the letters.
TEST_F(RegionAssignmentTest, ZiffAndAlphaSwitchTheKeyboardAndZiffOnTheDigitsGoesOn) {
    OpenGeneral();
    ASSERT_EQ(FocusId(), int(IDC_REG_SPECIES));
    ASSERT_NE(m_region->GetKeyboard(), &g_kbDigit);
    const struct {
        UINT command;
        CTalvKeyboard* shown;
        int focus;
    } steps[] = {
        {IDC_ZIFF, &g_kbDigit, int(IDC_REG_SPECIES)},
        {IDC_ZIFF, nullptr, int(IDC_REG_TARIFF)}, // the field's own keyboard, whichever it is
        {IDC_ALPHA, &g_kbAlpha, int(IDC_REG_TARIFF)},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.command);
        m_region->SendMessage(WM_COMMAND, WPARAM(s.command), 0);
        RunUntilIdle();
        EXPECT_EQ(FocusId(), s.focus);
        if (s.shown) {
            EXPECT_EQ(m_region->GetKeyboard(), s.shown);
        }
    }
}

TEST_F(RegionAssignmentTest, EachCheckStopsWithItsMessageAndFocus) {
    OpenGeneral();
    const struct {
        const wchar_t* region; // null: as offered
        const wchar_t* species;
        const wchar_t* tariff;
        const wchar_t* message;
        int focus;
    } cases[] = {
        {L"", L"BU", L"BU28", L"Eingabe fehlt !!!", int(IDC_REG_REGION)},
        {nullptr, L"XX", L"FI28", L"Baumart fehlt !!!", int(IDC_REG_SPECIES)},
        {nullptr, L"", L"FI28", L"Baumart fehlt !!!", int(IDC_REG_SPECIES)},
        {nullptr, L"BU", L"", L"Eingabe fehlt !!!", int(IDC_REG_TARIFF)},
        {nullptr, L"BU", L"ZZ99", L"Tarif nicht in Stammdaten", int(IDC_REG_TARIFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.message).ToUtf8());
        if (c.region) {
            Focus(IDC_REG_REGION);
            Enter(c.region);
        }
        AnswerModal(L"OK");
        AddRow(c.species, c.tariff);
        EXPECT_TRUE(LastBoxShows(c.message));
        EXPECT_EQ(FocusId(), c.focus);
        EXPECT_EQ(RegionRows(), 3);
        if (c.region) {
            Focus(IDC_REG_REGION);
            Enter(L"WR");
        }
    }
}

TEST_F(RegionAssignmentTest, ListModeShowsOnlyTheListsRegionWhichCannotBeChanged) {
    OpenForList(L"WR");
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m_region->m_hWnd, IDC_REG_REGION)));
    EXPECT_EQ(Previews(), (std::vector<CString>{Line(L"WR", L"KI", L"KI24"), Line(L"WR", L"FI", L"FI28"), L"", L""}));

    // Up through the rows; a changed row is stored when the user wants it.
    PressKey(VK_UP);
    EXPECT_EQ(TextOf(IDC_REG_SPECIES), L"KI ");
    Focus(IDC_REG_TARIFF);
    Enter(L"FI28");
    AnswerModal(L"JA");
    PressKey(VK_UP);
    EXPECT_TRUE(LastBoxShows(L"Abspeichern?"));
    EXPECT_EQ(TextOf(IDC_REG_SPECIES), L"FI ");
    EXPECT_EQ(Count(g_dsEinstellungen, L"BAUMART = 'KI ' AND TARIF = 'FI28 '"), 1);
    ClearRecordedBeeps();
    PressKey(VK_UP);
    EXPECT_TRUE(Beeped()) << "the first row";

    // Down to the new row: it has the list's region.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(TextOf(IDC_REG_SPECIES), L"");
    PressKey(VK_DOWN);
    EXPECT_TRUE(Beeped()) << "past the end";
    AddRow(L"BU", L"BU28");
    EXPECT_EQ(Count(g_dsEinstellungen, L"REGION_A = 'WR      ' AND BAUMART = 'BU '"), 1);

    // Leaving goes back to the list header.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(ScreenId(), IDD_LIST_HEADER);
}

TEST_F(RegionAssignmentTest, ARegionWithQuotesSelectsOnlyItsOwnRows) {
    AddSetting(3, L"FI28 ", L"W'R     ", L"FI ");
    const struct {
        const wchar_t* region;
        std::vector<CString> previews;
    } cases[] = {
        {L"W'R", {Line(L"W'R", L"FI", L"FI28"), L"", L"", L""}},
        {L"' OR ''='", {L"", L"", L"", L""}},
        {L"WR' --", {L"", L"", L"", L""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.region).ToUtf8());
        g_dsKopfdaten.ExecSQL(L"DELETE FROM Vald_Kopfdaten");
        OpenForList(c.region);
        EXPECT_EQ(Previews(), c.previews);
        EXPECT_EQ(RegionRows(), 4) << "the master data are untouched";
        PressKey(VK_ESCAPE);
    }

    // A row stored for the quoted region keeps the region as it is.
    g_dsKopfdaten.ExecSQL(L"DELETE FROM Vald_Kopfdaten");
    OpenForList(L"W'R");
    AddRow(L"BU", L"BU28");
    EXPECT_EQ(Count(g_dsEinstellungen, L"REGION_A = 'W''R     ' AND BAUMART = 'BU '"), 1);
    EXPECT_EQ(TextOf(IDC_REG_PREV1), Line(L"W'R", L"BU", L"BU28"));
}

TEST_F(RegionAssignmentTest, DeletingTheLastRowLeavesANewRow) {
    OpenGeneral();
    ClearRecordedBeeps();
    TapAt(kDeleteKey.x, kDeleteKey.y);
    EXPECT_TRUE(Beeped()) << "nothing to delete on a new row";

    PressKey(VK_UP);
    ASSERT_EQ(TextOf(IDC_REG_SPECIES), L"KI ");
    AnswerModal(L"JA");
    TapAt(kDeleteKey.x, kDeleteKey.y);
    EXPECT_TRUE(LastBoxShows(L"Aktuellen Satz wirklich löschen?"));
    EXPECT_EQ(RegionRows(), 2);
    EXPECT_EQ(Count(g_dsEinstellungen, L"BAUMART = 'KI '"), 0);
    EXPECT_EQ(TextOf(IDC_REG_SPECIES), L"");
    EXPECT_EQ(TextOf(IDC_REG_REGION), L"WR      ");
    EXPECT_EQ(TextOf(IDC_REG_PREV1), Line(L"WR", L"FI", L"FI28"));
    EXPECT_EQ(FocusId(), int(IDC_REG_SPECIES));

    // Declined: the row stays.
    PressKey(VK_UP);
    AnswerModal(L"NEIN");
    TapAt(kDeleteKey.x, kDeleteKey.y);
    EXPECT_EQ(RegionRows(), 2);
    EXPECT_EQ(TextOf(IDC_REG_SPECIES), L"FI ");
}

TEST_F(RegionAssignmentTest, ANewRegionIsInTheSortedRegionListAfterLeaving) {
    OpenGeneral();
    Focus(IDC_REG_REGION);
    Enter(L"BAY");
    AddRow(L"FI", L"FI28");
    EXPECT_EQ(g_tariffTables.RegionCount(), 2) << "not before leaving";
    PressKey(VK_ESCAPE);
    EXPECT_EQ(ScreenId(), IDD_LIST_SELECTION);
    ASSERT_EQ(g_tariffTables.RegionCount(), 3);
    EXPECT_EQ(g_tariffTables.Region(0), L"ALB     ");
    EXPECT_EQ(g_tariffTables.Region(1), L"BAY     ");
    EXPECT_EQ(g_tariffTables.Region(2), L"WR      ");
    EXPECT_STREQ(g_ktRegions.Get(1), L"BAY     ") << "the region keyboard offers it";
}

} // namespace
} // namespace liststest
