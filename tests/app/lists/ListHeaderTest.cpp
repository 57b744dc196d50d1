// The list header: new lists and their numbers, the checks of page 1 in their order (name missing, name with a
// path separator or control character, name taken, factor), the model list, the pre-fill from it, the unknown
// growth region, and the mandatory header fields on Enter and on Esc.
#include "ListScreenFixture.h"

namespace liststest {
namespace {

class ListHeaderTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        UseSmallMasterData();
    }

    // The list selection's "Neu": a new list header on page 1 with the focus on the name.
    void NewList() {
        ShowSelection();
        TapKey(kKeyNew);
        ASSERT_EQ(ScreenId(), IDD_LIST_HEADER);
        ASSERT_EQ(m_header->GetPageNumber(), 1);
    }
    // The header of an existing list.
    void OpenList(LONG id) {
        ShowSelection();
        g_lCurrentList = id;
        Show(m_header);
    }
    void Mandatory(int n) { ConfigStore::WriteInt(ConfigStore::HDL_KOPF, ConfigStore::Entry(L"PLAUSI%02d", n), 1); }
    static CString Today() {
        SYSTEMTIME st{};
        ::GetLocalTime(&st);
        CString text;
        text.Format(L"%02d.%02d.%4d", int(st.wDay), int(st.wMonth), int(st.wYear));
        return text;
    }
};

TEST_F(ListHeaderTest, ANewListTakesTheNumberAfterTheHighest) {
    const struct {
        std::vector<LONG> existing;
        LONG expected;
    } cases[] = {{{}, 1}, {{1, 2, 5}, 6}};
    for (const auto& c : cases) {
        g_dsKopfdaten.ExecSQL(L"DELETE FROM Vald_Kopfdaten");
        for (LONG id : c.existing) {
            CString name;
            name.Format(L"L%d", id);
            AddList({id, name});
        }
        NewList();
        Type(L"NEU");
        PressKey(VK_RETURN);
        EXPECT_EQ(m_header->GetPageNumber(), 2) << c.expected;
        EXPECT_EQ(Header(c.expected, L"LISTE_NR").ToString(), L"NEU");
        EXPECT_EQ(g_lCurrentList, c.expected);
        PressKey(VK_ESCAPE);
    }
}

TEST_F(ListHeaderTest, ANewListStartsWithTodayTheRegionWRAndFactorOne) {
    NewList();
    EXPECT_EQ(TextOf(IDC_HDR_NAME), L"");
    EXPECT_EQ(TextOf(IDC_HDR_DATE), Today());
    EXPECT_EQ(TextOf(IDC_HDR_REGION), L"WR");
    EXPECT_EQ(TextOf(IDC_HDR_FACTOR), L"1.00");
    EXPECT_EQ(TextOf(IDC_HDR_EXTRA_LABEL), L"Zusatz: Text");
    EXPECT_EQ(FocusId(), int(IDC_HDR_NAME));
    Type(L"7");
    PressKey(VK_RETURN);
    EXPECT_EQ(Header(1, L"STRUKTUR").ToString(), L"T00300");
    EXPECT_EQ(Header(1, L"KOR_FAKTOR_N").ToLong(), 100);
    EXPECT_EQ(TextOf(IDC_HDR_LIST_LINE), L"Liste: 7       ");
    EXPECT_EQ(FocusId(), int(IDC_HDR_FIELD1));
}

TEST_F(ListHeaderTest, TheFactorMustLieBetweenHalfAndOneAndAHalf) {
    const struct {
        const wchar_t* typed;
        LONG stored; // 0: refused
    } cases[] = {{L"0.49", 0}, {L"1.51", 0}, {L"0.50", 50}, {L"1.50", 150}};
    LONG id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.typed).ToUtf8());
        NewList();
        CString name;
        name.Format(L"F%d", ++id);
        Type(name);
        Focus(IDC_HDR_FACTOR);
        Enter(c.typed);
        const size_t boxes = Boxes();
        if (!c.stored)
            AnswerModal(L"OK");
        PressKey(VK_RETURN);
        if (c.stored) {
            EXPECT_EQ(Boxes(), boxes);
            EXPECT_EQ(Header(g_lCurrentList, L"KOR_FAKTOR_N").ToLong(), c.stored);
            EXPECT_EQ(m_header->GetPageNumber(), 2);
        } else {
            EXPECT_TRUE(LastBoxShows(L"K-Faktor falsch !!!"));
            EXPECT_EQ(FocusId(), int(IDC_HDR_FACTOR));
            EXPECT_EQ(m_header->GetPageNumber(), 1);
            EXPECT_EQ(g_lCurrentList, ListStore::NONE) << "nothing stored";
            --id;
        }
        PressKey(VK_ESCAPE);
        ShowSelection();
    }
    EXPECT_EQ(ListIds(), (std::vector<LONG>{1, 2}));
}

// A tap into the focused factor field, at the end of its "1.00": the factor is typed afresh, not refused behind
// the last digit without a word.
TEST_F(ListHeaderTest, ATapIntoTheFocusedFactorLetsItBeTypedAfresh) {
    NewList();
    Type(L"F1");
    TapControl(IDC_HDR_FACTOR);
    ASSERT_EQ(FocusId(), int(IDC_HDR_FACTOR));
    RECT r;
    ASSERT_TRUE(::GetWindowRect(::GetDlgItem(TopmostDialog(), IDC_HDR_FACTOR), &r));
    TapAt(r.right - 3, (r.top + r.bottom) / 2);
    Type(L"125");
    PressKey(VK_RETURN);
    EXPECT_EQ(Header(g_lCurrentList, L"KOR_FAKTOR_N").ToLong(), 125);
}

TEST_F(ListHeaderTest, ATakenNameIsRefusedAlsoWithTrailingBlanksButTheOwnNameIsNot) {
    AddList({1, L"A1"});
    AddList({2, L"B2  "});
    for (const wchar_t* name : {L"A1", L"B2"}) {
        NewList();
        Type(name);
        AnswerModal(L"OK");
        PressKey(VK_RETURN);
        EXPECT_TRUE(LastBoxShows(L"Listenname existiert bereits!")) << CString(name).ToUtf8();
        EXPECT_EQ(FocusId(), int(IDC_HDR_NAME));
        PressKey(VK_ESCAPE);
    }
    EXPECT_EQ(ListIds(), (std::vector<LONG>{1, 2}));
    // Lower case is another name.
    NewList();
    Type(L"a1");
    PressKey(VK_RETURN);
    EXPECT_EQ(m_header->GetPageNumber(), 2);
    PressKey(VK_ESCAPE);

    // Storing list B2 again under its own name, and changing its text, is fine; the row is overwritten.
    OpenList(2);
    Focus(IDC_HDR_EXTRA);
    Enter(L"Neu");
    const size_t boxes = Boxes();
    PressKey(VK_RETURN);
    EXPECT_EQ(Boxes(), boxes);
    EXPECT_EQ(m_header->GetPageNumber(), 2);
    EXPECT_EQ(Header(2, L"ZUSATZ_A").ToString(), L"Neu");
    EXPECT_EQ(ListIds(), (std::vector<LONG>{1, 2, 3}));
}

TEST_F(ListHeaderTest, ANameWithAPathSeparatorOrControlCharacterIsRefused) {
    for (const wchar_t* name : {L"12/4", L"12\\4",
                                L"12\x01"
                                L"4"}) {
        NewList();
        m_header->SetDlgItemText(int(IDC_HDR_NAME), name); // as a scanner or a paste would put it
        AnswerModal(L"OK");
        PressKey(VK_RETURN);
        EXPECT_TRUE(LastBoxShows(L"Ungültiger Listenname!")) << CString(name).ToUtf8();
        EXPECT_EQ(FocusId(), int(IDC_HDR_NAME));
        EXPECT_EQ(m_header->GetPageNumber(), 1);
        PressKey(VK_ESCAPE);
    }
    EXPECT_TRUE(ListIds().empty());
}

TEST_F(ListHeaderTest, GivingUpAListWithoutANameStoresNothing) {
    NewList();
    AnswerModal(L"NEIN");
    PressKey(VK_RETURN);
    EXPECT_TRUE(LastBoxShows(L"Kein Listenname angegeben!"));
    EXPECT_EQ(ScreenId(), IDD_LIST_HEADER);
    EXPECT_EQ(FocusId(), int(IDC_HDR_NAME));

    AnswerModal(L"JA");
    PressKey(VK_RETURN);
    EXPECT_EQ(ScreenId(), IDD_LIST_SELECTION);
    EXPECT_TRUE(ListIds().empty());
}

TEST_F(ListHeaderTest, TheModelListNeedsNoDateOrRegionAndKeepsItsName) {
    AddList({1, ListStore::MODEL_NAME});
    ListStore::GoToList(1);
    g_dsKopfdaten.Read();
    g_dsKopfdaten.Field(L"DATUM_A")->SetBstrValue(L"");
    g_dsKopfdaten.Field(L"REGION_A")->SetBstrValue(L"");
    g_dsKopfdaten.SaveDS();

    OpenList(1);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m_header->m_hWnd, IDC_HDR_NAME)));
    EXPECT_EQ(FocusId(), int(IDC_HDR_EXTRA));
    Enter(L"Vorlage");
    const size_t boxes = Boxes();
    PressKey(VK_RETURN);
    EXPECT_EQ(Boxes(), boxes) << "no message for the missing date and region";
    EXPECT_EQ(m_header->GetPageNumber(), 2);
    EXPECT_EQ(Header(1, L"ZUSATZ_A").ToString(), L"Vorlage");

    // Another list's name can be edited.
    AddList({2, L"B"});
    OpenList(2);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(m_header->m_hWnd, IDC_HDR_NAME)));
}

TEST_F(ListHeaderTest, ANewListPrefilledFromTheModelList) {
    AddList({1, L"A"});
    AddList({4, ListStore::MODEL_NAME, L"Vorlage", 0, 0, L"ALB"});
    ListStore::GoToList(4);
    g_dsKopfdaten.Read();
    g_dsKopfdaten.Field(L"KOPF1_A")->SetBstrValue(L"Forstamt Talwald");
    g_dsKopfdaten.Field(L"KOPF16_A")->SetBstrValue(L"Bemerkung");
    g_dsKopfdaten.Field(L"KOR_FAKTOR_N")->SetLValue(90);
    g_dsKopfdaten.SaveDS();
    AddAssignment(4, L"FI ");
    AddAssignment(4, L"KI ");
    AddAssignment(1, L"BU ");

    ShowSelection();
    AnswerModal(L"JA");
    TapKey(kKeyNew);
    EXPECT_TRUE(LastBoxShows(L"aus der Modell-Liste"));
    EXPECT_EQ(TextOf(IDC_HDR_NAME), L"");
    EXPECT_EQ(TextOf(IDC_HDR_EXTRA), L"Vorlage");
    EXPECT_EQ(TextOf(IDC_HDR_DATE), Today());
    EXPECT_EQ(TextOf(IDC_HDR_REGION), L"WR");
    EXPECT_EQ(TextOf(IDC_HDR_FACTOR), L"0.90");

    Type(L"NEU");
    PressKey(VK_RETURN);
    const LONG id = 5;
    EXPECT_EQ(g_lCurrentList, id);
    EXPECT_EQ(Header(id, L"KOPF1_A").ToString(), L"Forstamt Talwald");
    EXPECT_EQ(Header(id, L"KOPF16_A").ToString(), L"Bemerkung");
    EXPECT_EQ(Header(id, L"KOR_FAKTOR_N").ToLong(), 90);
    EXPECT_EQ(Header(id, L"REGION_A").ToString(), L"WR");
    EXPECT_EQ(ListsFor(id, g_dsRegion), 2);
    EXPECT_EQ(ListsFor(4, g_dsRegion), 2) << "the model keeps its own";

    // The next page stores the same row again; the assignments are copied once.
    PressKey(VK_RETURN);
    EXPECT_EQ(m_header->GetPageNumber(), 3);
    EXPECT_EQ(ListsFor(id, g_dsRegion), 2);
    EXPECT_EQ(ListIds(), (std::vector<LONG>{1, 4, 5}));

    // Declining the pre-fill: an empty header with factor 1.00.
    ShowSelection();
    AnswerModal(L"NEIN");
    TapKey(kKeyNew);
    EXPECT_EQ(TextOf(IDC_HDR_EXTRA), L"");
    EXPECT_EQ(TextOf(IDC_HDR_FACTOR), L"1.00");
}

TEST_F(ListHeaderTest, AnUnknownRegionIsAssignedOrTheListIsNotStored) {
    NewList();
    Type(L"X1");
    Focus(IDC_HDR_REGION);
    Enter(L"NEU");

    AnswerModal(L"Abbruch");
    PressKey(VK_RETURN);
    EXPECT_TRUE(LastBoxShows(L"Wuchsregion nicht vorhanden!"));
    EXPECT_EQ(FocusId(), int(IDC_HDR_REGION));
    EXPECT_TRUE(ListIds().empty());

    AnswerModal(L"Zuordnen");
    PressKey(VK_RETURN);
    EXPECT_EQ(ListIds(), std::vector<LONG>{1});
    EXPECT_EQ(g_lCurrentList, 1);
    EXPECT_EQ(ScreenId(), IDD_REGION);
    EXPECT_TRUE(m_region->GetListMode());
    EXPECT_EQ(TextOf(IDC_REG_REGION), L"NEU     ");

    PressKey(VK_ESCAPE);
    EXPECT_EQ(ScreenId(), IDD_LIST_HEADER);
    EXPECT_EQ(m_header->GetPageNumber(), 2);
    EXPECT_EQ(TextOf(IDC_HDR_LIST_LINE), L"Liste: X1      ");
}

TEST_F(ListHeaderTest, AnEmptyRegionIsMissingInput) {
    NewList();
    Type(L"X2");
    Focus(IDC_HDR_REGION);
    Enter(L"");
    AnswerModal(L"OK");
    PressKey(VK_RETURN);
    EXPECT_TRUE(LastBoxShows(L"Eingabe fehlt !!!"));
    EXPECT_EQ(FocusId(), int(IDC_HDR_REGION));
    EXPECT_TRUE(ListIds().empty());
}

TEST_F(ListHeaderTest, MandatoryHeaderFieldsBlockEnterAndOnceStoredEmptyEsc) {
    Mandatory(1);
    Mandatory(5);
    Mandatory(6);
    NewList();
    Type(L"P1");
    PressKey(VK_RETURN);
    ASSERT_EQ(m_header->GetPageNumber(), 2);

    // Page 2: field 1 is mandatory, field 2 is not.
    AnswerModal(L"OK");
    PressKey(VK_RETURN);
    EXPECT_TRUE(LastBoxShows(L"Eingabe fehlt !!!"));
    EXPECT_EQ(FocusId(), int(IDC_HDR_FIELD1));
    EXPECT_EQ(m_header->GetPageNumber(), 2);
    Enter(L"Talwald");
    PressKey(VK_RETURN);
    EXPECT_EQ(m_header->GetPageNumber(), 3);
    EXPECT_EQ(Header(1, L"KOPF1_A").ToString(), L"Talwald");

    // Page 4 holds fields 5 and 6, both mandatory: the first of them is the one to fill.
    PressKey(VK_DOWN);
    EXPECT_EQ(m_header->GetPageNumber(), 4);
    AnswerModal(L"OK");
    PressKey(VK_RETURN);
    EXPECT_EQ(FocusId(), int(IDC_HDR_FIELD1 + 4));

    // Esc: fields 5 and 6 are empty in the stored row.
    AnswerModal(L"OK");
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(LastBoxShows(L"Pflicht-Kopfdaten eingegeben!"));
    EXPECT_EQ(ScreenId(), IDD_LIST_HEADER);

    Enter(L"5");
    Focus(IDC_HDR_FIELD1 + 5);
    Enter(L"6");
    PressKey(VK_RETURN);
    EXPECT_EQ(m_header->GetPageNumber(), 5);
    const size_t boxes = Boxes();
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Boxes(), boxes);
    EXPECT_EQ(ScreenId(), IDD_LIST_SELECTION);
}

TEST_F(ListHeaderTest, UpAndDownMoveBetweenHeaderPagesAndBeepAtTheEnds) {
    AddList({1, L"A"});
    OpenList(1);
    ClearRecordedBeeps();
    PressKey(VK_DOWN);
    EXPECT_TRUE(Beeped()) << "page 1";
    PressKey(VK_RETURN);
    ASSERT_EQ(m_header->GetPageNumber(), 2);
    PressKey(VK_UP);
    EXPECT_TRUE(Beeped()) << "page 2";
    EXPECT_EQ(m_header->GetPageNumber(), 2);
    Enter(L"nicht gespeichert");
    for (int page = 3; page <= CListHeaderDlg::PAGES; ++page) {
        PressKey(VK_DOWN);
        EXPECT_EQ(m_header->GetPageNumber(), page);
        EXPECT_EQ(FocusId(), int(IDC_HDR_FIELD1) + 2 * page - 4);
    }
    EXPECT_FALSE(Beeped());
    PressKey(VK_DOWN);
    EXPECT_TRUE(Beeped()) << "page 9";
    PressKey(VK_UP);
    EXPECT_EQ(m_header->GetPageNumber(), 8);
    EXPECT_EQ(Header(1, L"KOPF1_A").ToString(), L"") << "moving does not store";
}

TEST_F(ListHeaderTest, EachHeaderPageOffersTheChoicesOfItsOwnFields) {
    ConfigStore::WriteString(ConfigStore::HeaderFieldSection(1), L"AUSWAHL01", L"Forstamt Talwald");
    ConfigStore::WriteString(ConfigStore::HeaderFieldSection(3), L"AUSWAHL01", L"Distrikt Nord");
    ConfigStore::WriteString(ConfigStore::HeaderFieldSection(4), L"AUSWAHL02", CString(L' ', 40));
    AddList({1, L"A"});
    OpenList(1);
    PressKey(VK_RETURN);
    ASSERT_EQ(m_header->GetPageNumber(), 2);
    EXPECT_EQ(m_header->GetKeyboard(), &g_kbHeaderChoice1);
    const POINT firstChoice{142, 147};
    TapAt(firstChoice.x, firstChoice.y);
    EXPECT_EQ(TextOf(IDC_HDR_FIELD1), L"Forstamt Talwald");
    // Field 2 has no choices: it is typed on the letters.
    EXPECT_EQ(FocusId(), int(IDC_HDR_FIELD1 + 1));
    EXPECT_EQ(m_header->GetKeyboard(), &g_kbAlpha);

    PressKey(VK_DOWN);
    ASSERT_EQ(m_header->GetPageNumber(), 3);
    TapAt(firstChoice.x, firstChoice.y);
    EXPECT_EQ(TextOf(IDC_HDR_FIELD1 + 2), L"Distrikt Nord");
    EXPECT_EQ(TextOf(IDC_HDR_FIELD1), L"Forstamt Talwald") << "page 3's keyboard enters into field 3";
    EXPECT_EQ(m_header->GetKeyboard(), &g_kbAlpha) << "choices of blanks only are none";
}

TEST_F(ListHeaderTest, ZiffCyclesTheKeyboardsAndEscFirstGivesTheFieldItsOwnBack) {
    AddList({1, L"A"});
    OpenList(1);
    ASSERT_EQ(FocusId(), int(IDC_HDR_NAME));
    EXPECT_EQ(m_header->GetKeyboard(), &g_kbNumPad);
    const struct {
        int command;
        CTalvKeyboard* shown;
    } steps[] = {
        {IDC_ZIFF, &g_kbLetter}, {IDC_ZIFF, &g_kbNumPad}, {IDC_ALPHA, &g_kbAlpha},
        {IDC_ZIFF, &g_kbDigit},  {IDC_ZIFF, &g_kbNumPad}, // on the digits: back to the field's own
        {IDC_ALPHA, &g_kbAlpha},
    };
    for (const auto& s : steps) {
        m_header->SendMessage(WM_COMMAND, WPARAM(s.command), 0);
        RunUntilIdle();
        EXPECT_EQ(m_header->GetKeyboard(), s.shown) << s.command;
    }
    PressKey(VK_ESCAPE);
    EXPECT_EQ(ScreenId(), IDD_LIST_HEADER);
    EXPECT_EQ(m_header->GetKeyboard(), &g_kbNumPad);
    EXPECT_EQ(FocusId(), int(IDC_HDR_NAME));
    PressKey(VK_ESCAPE);
    EXPECT_EQ(ScreenId(), IDD_LIST_SELECTION);
}

} // namespace
} // namespace liststest
