// The list selection: what the list shows, which list is chosen, and the commands of its keys: deleting a list
// with its rows, the model list, the transfer mark, the refusals on the model list and on a list without trees,
// and where Enter, a double tap and Esc lead.
#include "ListScreenFixture.h"

namespace liststest {
namespace {

class ListSelectionTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        UseSmallMasterData();
    }

    // The tariff assignments of a list, every column but ID_FILE, in row order.
    static std::vector<std::vector<CString>> AssignmentsOf(LONG id) {
        CString sql;
        sql.Format(L"SELECT ID, REGION_A, BAUMART, TARIF FROM Vald_Region WHERE ID_FILE = %d ORDER BY ID", id);
        std::vector<std::vector<CString>> rows;
        for (const auto& row : Query(sql)) {
            std::vector<CString>& texts = rows.emplace_back();
            for (const COleVariant& value : row)
                texts.push_back(value.ToString());
        }
        return rows;
    }
};

TEST_F(ListSelectionTest, ShowsTheListsWithTransferTextsAndTheCutCaption) {
    AddList({1, L"0001", L"Abt. 12a", 1, 2});
    AddList({2, L"0002", L"Kiefer Nord", 0, 0});
    ShowSelection();

    ASSERT_EQ(m_selection->List().GetItemCount(), 2);
    EXPECT_EQ(Cell(0, 0), L"0001");
    EXPECT_EQ(Cell(0, 1), L"A2") << "marked, sent twice";
    EXPECT_EQ(Cell(1, 1), L"   0") << "unmarked, never sent";
    EXPECT_EQ(Cell(1, 2), L"Kiefer Nord");
    LVCOLUMN col{};
    wchar_t heading[40] = {};
    col.mask = LVCF_TEXT;
    col.pszText = heading;
    col.cchTextMax = 40;
    ASSERT_TRUE(m_selection->List().GetColumn(2, &col));
    EXPECT_STREQ(heading, L"Zusatz") << "the caption \"Zusatz: Text\" up to its first blank, without the colon";
    EXPECT_EQ(FocusId(), int(IDC_SEL_LIST));
}

TEST_F(ListSelectionTest, TheThirdHeadingIsTheCaptionsFirstWordWithoutItsColon) {
    const struct {
        const wchar_t* caption;
        const wchar_t* heading;
    } cases[] = {
        {L"Zusatz: Text", L"Zusatz"}, {L"Ort:", L"Ort"}, {L"Bemerkung", L"Bemerkung"},
        {L"Info::", L"Info:"},        {L" Vorne", L""},  {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListStore::ExtraHeading(c.caption), c.heading) << CString(c.caption).ToUtf8();
}

TEST_F(ListSelectionTest, TheCurrentListIsSelectedAndWithoutOneTheFirst) {
    for (LONG id : {1, 2, 3})
        AddList({id, id == 1 ? L"A" : id == 2 ? L"B" : L"C"});
    ShowSelection();
    EXPECT_EQ(m_selection->List().GetSelectionMark(), 0);
    EXPECT_EQ(m_selection->List().GetCurSel(), 0);

    // Working on list 3 (its information) and coming back selects it again.
    ChooseRow(2);
    TapKey(kKeyInfo);
    EXPECT_EQ(ScreenId(), IDD_LIST_INFO);
    EXPECT_EQ(g_lCurrentList, 3);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(ScreenId(), IDD_LIST_SELECTION);
    EXPECT_EQ(m_selection->List().GetCurSel(), 2);
    EXPECT_EQ(m_selection->List().GetSelectionMark(), 2);
}

TEST_F(ListSelectionTest, DeletingAListRemovesItsHeaderTreesAndAssignmentsOnly) {
    AddList({1, L"A"});
    AddList({2, L"B"});
    for (LONG id : {1, 2}) {
        AddTree(id);
        AddTree(id);
        AddAssignment(id, L"FI ");
    }
    ShowSelection();
    ChooseRow(0);

    // Either question answered no leaves everything.
    for (std::initializer_list<const wchar_t*> answers :
         {std::initializer_list<const wchar_t*>{L"NEIN"}, std::initializer_list<const wchar_t*>{L"JA", L"NEIN"}}) {
        for (const wchar_t* a : answers)
            AnswerModal(a);
        TapKey(kKeyDelete);
        EXPECT_EQ(ListIds(), (std::vector<LONG>{1, 2}));
    }

    AnswerModal(L"JA");
    AnswerModal(L"JA");
    PressKey(VK_DELETE); // the Delete key in the list does the same as the key
    EXPECT_TRUE(LastBoxShows(L"Liste wirklich löschen?"));
    EXPECT_EQ(ListIds(), std::vector<LONG>{2});
    EXPECT_EQ(ListsFor(1, g_dsHolzdaten), 0);
    EXPECT_EQ(ListsFor(1, g_dsRegion), 0);
    EXPECT_EQ(ListsFor(2, g_dsHolzdaten), 2);
    EXPECT_EQ(ListsFor(2, g_dsRegion), 1);
    ASSERT_EQ(m_selection->List().GetItemCount(), 1);
    EXPECT_EQ(Cell(0, 0), L"B");
    EXPECT_EQ(m_selection->List().GetSelectionMark(), 0);
    EXPECT_EQ(FocusId(), int(IDC_SEL_LIST));
}

TEST_F(ListSelectionTest, TheModelListMadeTwiceLeavesOneWithoutTheFirstOnesRows) {
    AddList({1, L"A", L"Abt. 7"});
    AddList({2, L"B", L"Abt. 9"});
    ListStore::GoToList(1);
    g_dsKopfdaten.Read();
    g_dsKopfdaten.Field(L"KOPF1_A")->SetBstrValue(L"Forstamt Talwald");
    g_dsKopfdaten.Field(L"KOR_FAKTOR_N")->SetLValue(120);
    g_dsKopfdaten.SaveDS();
    AddTree(1);
    AddAssignment(1, L"FI ");
    AddAssignment(1, L"KI ");
    AddAssignment(2, L"BU ");
    ShowSelection();

    // "Ja": the model takes list A's header fields and tariff assignments, never its trees.
    ChooseRow(0);
    AnswerModal(L"Ja");
    TapKey(kKeyModel);
    EXPECT_TRUE(LastBoxShows(L"den Angaben aus der Liste"));
    const LONG firstModel = 3;
    EXPECT_EQ(ListIds(), (std::vector<LONG>{1, 2, firstModel}));
    EXPECT_EQ(Header(firstModel, L"LISTE_NR").ToString(), ListStore::MODEL_NAME);
    EXPECT_EQ(Header(firstModel, L"ZUSATZ_A").ToString(), L"Abt. 7");
    EXPECT_EQ(Header(firstModel, L"KOPF1_A").ToString(), L"Forstamt Talwald");
    EXPECT_EQ(Header(firstModel, L"KOR_FAKTOR_N").ToLong(), 100);
    EXPECT_EQ(Header(firstModel, L"DATUM_A").ToString(), L"");
    EXPECT_EQ(ListsFor(firstModel, g_dsRegion), 2);
    EXPECT_EQ(ListsFor(firstModel, g_dsHolzdaten), 0);
    EXPECT_EQ(g_lCurrentList, firstModel);
    EXPECT_EQ(m_selection->List().GetSelectionMark(), 2) << "the new model list is the chosen one";
    // Each copy is its row with the model's ID_FILE: the row number and every other column as they were.
    EXPECT_EQ(AssignmentsOf(firstModel), AssignmentsOf(1));

    // "Leer" from list B: the first model list and its rows go, B keeps its own.
    ChooseRow(1);
    AnswerModal(L"Leer");
    TapKey(kKeyModel);
    EXPECT_EQ(ListIds(), (std::vector<LONG>{1, 2, 3})) << "the number of the model list that was last is reused";
    EXPECT_EQ(Header(3, L"LISTE_NR").ToString(), ListStore::MODEL_NAME);
    EXPECT_EQ(Header(3, L"ZUSATZ_A").ToString(), L"");
    EXPECT_EQ(Header(3, L"KOR_FAKTOR_N").ToLong(), 100);
    EXPECT_EQ(Header(3, L"STRUKTUR").ToString(), L"T00300");
    EXPECT_EQ(ListsFor(3, g_dsRegion), 0);
    EXPECT_EQ(ListsFor(1, g_dsRegion), 2);
    EXPECT_EQ(ListsFor(1, g_dsHolzdaten), 1);
    EXPECT_EQ(ListsFor(2, g_dsRegion), 1);

    // The model list itself: nothing happens.
    const size_t boxes = Boxes();
    ChooseRow(2);
    TapKey(kKeyModel);
    EXPECT_EQ(Boxes(), boxes);
    EXPECT_EQ(ListIds(), (std::vector<LONG>{1, 2, 3}));
}

TEST_F(ListSelectionTest, TallyOnTheModelListAndTotalsWithoutTreesAreRefused) {
    AddList({1, L"A"});
    AddList({2, ListStore::MODEL_NAME});
    ShowSelection();

    AnswerModal(L"OK");
    TapKey(kKeyPreview);
    EXPECT_TRUE(LastBoxShows(L"Keine Daten vorhanden!"));
    EXPECT_EQ(ScreenId(), IDD_LIST_SELECTION);

    ChooseRow(1);
    AnswerModal(L"OK");
    TapKey(kKeyTally);
    EXPECT_TRUE(LastBoxShows(L"Holzaufnahme in Modell-Liste "));
    EXPECT_TRUE(LastBoxShows(L"nicht möglich!"));
    EXPECT_EQ(ScreenId(), IDD_LIST_SELECTION);
    EXPECT_EQ(FocusId(), int(IDC_SEL_LIST));
}

TEST_F(ListSelectionTest, TheTransferMarkTogglesAndSendingWantsAMarkedList) {
    AddList({1, L"A", L"", 0, 1});
    AddList({2, L"B"});
    ShowSelection();

    AnswerModal(L"OK");
    TapKey(kKeySend);
    EXPECT_TRUE(LastBoxShows(L"Keine Liste für DÜ markiert!"));

    ChooseRow(0);
    TapKey(kKeyMark);
    EXPECT_EQ(Header(1, L"DUE_MARK").ToLong(), 1);
    EXPECT_EQ(Cell(0, 1), L"A1");
    // Sending over a carrier that fails: the transfer did not happen, so the mark and the count stay.
    ConfigStore::WriteInt(ConfigStore::DUE, L"Port", 11);
    AnswerModal(L"OK");
    TapKey(kKeySend);
    EXPECT_TRUE(LastBoxShows(L"Fehler bei der Übertragung!"));
    EXPECT_EQ(Header(1, L"DUE_MARK").ToLong(), 1);
    EXPECT_EQ(Header(1, L"EXPORTED_N_NI").ToLong(), 1);

    TapKey(kKeyMark);
    EXPECT_EQ(Header(1, L"DUE_MARK").ToLong(), 0);
    EXPECT_EQ(Cell(0, 1), L"   1");
    EXPECT_EQ(FocusId(), int(IDC_SEL_LIST));
}

// A command of the keys that stays on this screen gives the focus back to the list, wherever it was.
TEST_F(ListSelectionTest, ACommandThatStaysOnTheScreenGivesTheFocusBackToTheList) {
    AddList({1, L"A"});
    ShowSelection();
    ChooseRow(0);
    TapKey(kKeyMark); // shows the second tab's keyboard first
    ASSERT_EQ(Header(1, L"DUE_MARK").ToLong(), 1);
    Focus(IDC_SEL_TABS);
    ASSERT_EQ(FocusId(), int(IDC_SEL_TABS));
    TapKey(kKeyMark);
    EXPECT_EQ(Header(1, L"DUE_MARK").ToLong(), 0);
    EXPECT_EQ(FocusId(), int(IDC_SEL_LIST));
}

TEST_F(ListSelectionTest, EnterAndADoubleTapOpenTheChosenListsHeaderAndEscTheMainMenu) {
    AddList({1, L"A"});
    AddList({2, L"B"});
    ShowSelection();

    ChooseRow(1);
    PressKey(VK_RETURN);
    EXPECT_EQ(ScreenId(), IDD_LIST_HEADER);
    EXPECT_EQ(TextOf(IDC_HDR_NAME), L"B");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(ScreenId(), IDD_LIST_SELECTION);

    RECT rc{};
    m_selection->List().GetItemRect(0, &rc, LVIR_BOUNDS);
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    m_selection->List().ClientToScreen(&pt);
    TapAt(pt.x, pt.y);
    TapAt(pt.x, pt.y);
    EXPECT_EQ(ScreenId(), IDD_LIST_HEADER);
    EXPECT_EQ(g_lCurrentList, 1);
    EXPECT_EQ(TextOf(IDC_HDR_NAME), L"A");
    PressKey(VK_ESCAPE);

    TapKey(kKeyNew);
    EXPECT_EQ(ScreenId(), IDD_LIST_HEADER);
    EXPECT_EQ(g_lCurrentList, ListStore::NONE);
    EXPECT_EQ(TextOf(IDC_HDR_NAME), L"");
    PressKey(VK_ESCAPE);

    PressKey(VK_ESCAPE);
    EXPECT_EQ(ScreenId(), 102u) << "the main menu";
}

} // namespace
} // namespace liststest
