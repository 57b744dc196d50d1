// The tally screen driven as the crew drives it: the new row and what it carries over, the previews, the
// validation and where it sends the focus, editing and deleting rows, walking the rows, the backup hand-over,
// the class and volume fields, the default tariff, and the keyboards with Esc.
#include "TallyFixture.h"

#include "platform/display/ScreenQuery.h"

#include <gtest/gtest.h>

namespace tally {
namespace {

class TallyScreen : public TallyTest {};

TEST_F(TallyScreen, AnEmptyListOpensOnItsFirstRow) {
    ShowTally();
    EXPECT_EQ(ScreenId(), IDD_TALLY);
    EXPECT_EQ(Form(L"ID").GetLValue(), 1);
    EXPECT_EQ(Form(L"ID_FILE").GetLValue(), 1);
    EXPECT_EQ(Form(L"ID_TYPE").GetLValue(), 1);
    EXPECT_EQ(TextOf(IDC_TALLY_STK).Trim(), L"1");
    for (int id :
         {IDC_TALLY_BHD, IDC_TALLY_DMSTUFE, IDC_TALLY_BAUMART, IDC_TALLY_TARIF, IDC_TALLY_PREV1, IDC_TALLY_PREV2})
        EXPECT_EQ(TextOf(id).Trim(), L"") << id;
    EXPECT_EQ(FocusId(), IDC_TALLY_BHD);
    EXPECT_EQ(g_ktListTitle.Get(0), CString(L"Liste: 0001 - Abt. 12a"));
}

TEST_F(TallyScreen, TheNextRowCarriesTheRowBeforeAndThePreviewsShowTheTwoRowsBefore) {
    AddRows(6);
    ShowTally();
    EXPECT_EQ(Form(L"ID").GetLValue(), 7);
    TapKey(119, 53); // NA short code 2 onto the new row
    EXPECT_EQ(FocusId(), IDC_TALLY_BHD);
    EnterTree(L"16"); // class 03: nominal 17, FI1 0.30 m3

    std::vector<StoredRow> rows = Stored();
    ASSERT_EQ(rows.size(), 7u);
    const StoredRow& r7 = rows.back();
    EXPECT_EQ(r7.id, 7);
    EXPECT_EQ(r7.kind, 1);
    EXPECT_EQ(r7.species, L"FI ");
    EXPECT_EQ(r7.tariff, L"FI1  ");
    EXPECT_EQ(r7.na, L"B ");
    EXPECT_EQ(r7.diameter, 17);
    EXPECT_EQ(r7.cls, L"03");
    EXPECT_EQ(r7.volume, 30);

    // Row 8 in the form, ready for the next diameter.
    EXPECT_EQ(Form(L"ID").GetLValue(), 8);
    EXPECT_EQ(Form(L"BAUMART").GetBstrValue(), L"FI ");
    EXPECT_EQ(Form(L"TARIF").GetBstrValue(), L"FI1  ");
    EXPECT_EQ(Form(L"NA").GetBstrValue(), L"B ");
    EXPECT_EQ(Form(L"KA").GetBstrValue(), L"SW");
    EXPECT_EQ(Form(L"STK").GetLValue(), 1);
    EXPECT_EQ(Form(L"BHD").GetLValue(), 0);
    EXPECT_EQ(FocusId(), IDC_TALLY_BHD);
    EXPECT_EQ(Preview(1), PreviewOf(L" 1", L" 17", L"   0.30"));
    EXPECT_EQ(Preview(2), PreviewOf(L" 1", L" 26", L"   0.58")); // row 6: count 1, 26 cm, 0.58 m3
    EXPECT_TRUE(ModalBoxes().empty());
}

TEST_F(TallyScreen, EachRefusedRowStopsWithItsMessageAndFocus) {
    struct Case {
        const char* what;
        const wchar_t* species; // typed into the species field first (null: none)
        const wchar_t* count;   // typed into the count field (null: left at 1)
        const wchar_t* diameter;
        const wchar_t* line1;
        const wchar_t* line2;
        int focus;
    };
    const Case cases[] = {
        {"no species", nullptr, nullptr, L"25", L"Holzart fehlt !!!", nullptr, IDC_TALLY_BAUMART},
        {"no tariff", L"TA ", nullptr, L"25", L"Tarif fehlt !!!", nullptr, IDC_TALLY_TARIF},
        {"no diameter", L"FI ", nullptr, L"", L"Eingabe fehlt !!!", nullptr, IDC_TALLY_BHD},
        {"no count", L"FI ", L"0", L"25", L"Eingabe fehlt !!!", nullptr, IDC_TALLY_STK},
        {"no volume", L"BU ", nullptr, L"25", L"Keine Kubatur vorhanden,", L"bitte Stammdaten korrigieren!",
         IDC_TALLY_BHD},
    };
    for (const Case& c : cases) {
        ShowTally();
        if (c.species) {
            TapControl(IDC_TALLY_BAUMART);
            Type(c.species); // the third character finishes the field
        }
        if (c.count) {
            TapControl(IDC_TALLY_STK);
            Type(c.count);
            TapControl(IDC_TALLY_BHD);
        }
        Type(c.diameter);
        const size_t before = ModalBoxes().size();
        AnswerModal(L"OK");
        PressKey(VK_RETURN);
        ASSERT_EQ(ModalBoxes().size(), before + 1) << c.what;
        const ModalBox& box = ModalBoxes().back();
        EXPECT_TRUE(box.Shows(c.line1)) << c.what;
        if (c.line2) {
            EXPECT_TRUE(box.Shows(c.line2)) << c.what;
        }
        EXPECT_EQ(FocusId(), c.focus) << c.what;
        EXPECT_TRUE(Stored().empty()) << c.what;
        m_app->SwitchToDialog(m_app->m_pDlgListSelection, 0);
        RunUntilIdle();
    }
}

TEST_F(TallyScreen, EnterOnAnEditedRowStoresItAndShowsTheNext) {
    AddRows(10);
    ShowTally();
    TapKey(201, 0);  // "Etc"
    TapKey(180, 25); // "Anfang"
    EXPECT_EQ(Form(L"ID").GetLValue(), 1);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(Form(L"ID").GetLValue(), 3);
    TapControl(IDC_TALLY_STK);
    Type(L"4");
    PressKey(VK_RETURN);

    const std::vector<StoredRow> rows = Stored();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[2].count, 4);
    EXPECT_EQ(rows[2].volume, 4 * 58);
    EXPECT_EQ(rows[3].count, 2); // the others as they were
    EXPECT_EQ(Form(L"ID").GetLValue(), 4);
    EXPECT_EQ(TextOf(IDC_TALLY_BHD).Trim(), L"24");
    EXPECT_EQ(Preview(1), PreviewOf(L" 4", L" 23", L"   2.32"));
}

TEST_F(TallyScreen, UpWalksBackFromTheNewRowAndBeepsOnTheFirst) {
    AddRows(3);
    ShowTally();
    EXPECT_EQ(Preview(1), PreviewOf(L" 1", L" 23", L"   0.58"));
    EXPECT_EQ(Preview(2), PreviewOf(L" 3", L" 22", L"   1.74"));

    PressKey(VK_UP);
    EXPECT_EQ(Form(L"ID").GetLValue(), 3);
    EXPECT_EQ(Preview(1), PreviewOf(L" 3", L" 22", L"   1.74"));
    EXPECT_EQ(Preview(2), PreviewOf(L" 2", L" 21", L"   1.16"));
    PressKey(VK_UP);
    PressKey(VK_UP);
    EXPECT_EQ(Form(L"ID").GetLValue(), 1);
    EXPECT_EQ(Preview(1), L"");
    EXPECT_EQ(Preview(2), L"");

    ClearRecordedBeeps();
    PressKey(VK_UP);
    EXPECT_EQ(GetRecordedBeeps(), std::vector<UINT>{MB_OK});
    EXPECT_EQ(Form(L"ID").GetLValue(), 1);
    EXPECT_EQ(FocusId(), IDC_TALLY_BHD);

    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(Form(L"ID").GetLValue(), 4); // the new row again
    EXPECT_EQ(Preview(1), PreviewOf(L" 1", L" 23", L"   0.58"));
    ClearRecordedBeeps();
    PressKey(VK_DOWN);
    EXPECT_EQ(GetRecordedBeeps(), std::vector<UINT>{MB_OK});
}

TEST_F(TallyScreen, LeavingAChangedRowAsksWhetherToStoreIt) {
    for (const wchar_t* answer : {L"NEIN", L"JA"}) {
        AddRows(3);
        ShowTally();
        PressKey(VK_UP); // row 3
        TapControl(IDC_TALLY_STK);
        Type(L"9");
        AnswerModal(answer);
        PressKey(VK_UP);
        ASSERT_FALSE(ModalBoxes().empty());
        EXPECT_TRUE(ModalBoxes().back().Shows(L"Abspeichern?"));
        EXPECT_EQ(Form(L"ID").GetLValue(), 2);
        EXPECT_EQ(Stored()[2].count, CString(answer) == L"JA" ? 9 : 1) << answer;
        m_app->SwitchToDialog(m_app->m_pDlgListSelection, 0);
        g_dsHolzdaten.ExecSQL(L"DELETE FROM Vald_Holzdaten");
    }
}

TEST_F(TallyScreen, DeletingTheLastRowLeavesANewRowAfterTheRowNowLast) {
    AddRows(3);
    ShowTally();
    PressKey(VK_UP);
    TapKey(201, 0); // "Etc"
    AnswerModal(L"JA");
    TapKey(90, 45); // "Satz löschen"
    EXPECT_TRUE(ModalBoxes().back().Shows(L"Aktuellen Satz wirklich löschen?"));
    EXPECT_EQ(Stored().size(), 2u);
    EXPECT_EQ(Form(L"ID").GetLValue(), 3);
    EXPECT_EQ(Form(L"BHD").GetLValue(), 0);
    EXPECT_EQ(Preview(1), PreviewOf(L" 3", L" 22", L"   1.74"));
    EXPECT_EQ(Preview(2), PreviewOf(L" 2", L" 21", L"   1.16"));

    // The new row has nothing to delete.
    ClearRecordedBeeps();
    TapKey(90, 45);
    EXPECT_EQ(GetRecordedBeeps(), std::vector<UINT>{MB_OK});
    EXPECT_EQ(Stored().size(), 2u);
}

TEST_F(TallyScreen, TheClassTakesDigitsOnlyAndTheVolumeIsNeverFocused) {
    ShowTally();
    TapControl(IDC_TALLY_DMSTUFE);
    ASSERT_EQ(FocusId(), IDC_TALLY_DMSTUFE);
    Type(L"a1-b2");
    EXPECT_EQ(TextOf(IDC_TALLY_DMSTUFE), L"12");
    EXPECT_EQ(Form(L"DMSTUFE").GetBstrValue(), L"12");
    RECT r;
    ASSERT_TRUE(ScreenQuery::ControlScreenRect(IDC_TALLY_DMSTUFE, r));
    TapControl(IDC_TALLY_DMSTUFE);
    TapAt(r.right - 3, (r.top + r.bottom) / 2); // into the focused field: the code is typed afresh
    Type(L"03");
    EXPECT_EQ(TextOf(IDC_TALLY_DMSTUFE), L"03");

    TapControl(IDC_TALLY_KUBATUR);
    EXPECT_NE(FocusId(), IDC_TALLY_KUBATUR);
    TapControl(IDC_TALLY_DMSTUFE);
    PressKey(VK_END);
    PressKey(VK_RIGHT); // onwards from the class: the volume is passed over
    EXPECT_NE(FocusId(), IDC_TALLY_KUBATUR);
}

// A tap into the field that already has the focus selects its text wherever it lands, so the digits typed then
// are the value, on the new row and on a row read back.
TEST_F(TallyScreen, ATapIntoTheFocusedNumberFieldLetsTheValueBeTypedAfresh) {
    enum Where { Left, Centre, Right };
    struct Case {
        const char* what;
        bool readRow; // row 1 read back with "Anfang", else the new row
        int id;
        Where where;
        const wchar_t* typed;
        const wchar_t* field;
        LONG value;
    };
    const Case cases[] = {
        {"diameter, new row, left", false, IDC_TALLY_BHD, Left, L"45", L"BHD", 45},
        {"diameter, new row, centre", false, IDC_TALLY_BHD, Centre, L"45", L"BHD", 45},
        {"diameter, new row, right", false, IDC_TALLY_BHD, Right, L"45", L"BHD", 45},
        {"diameter, read row, centre", true, IDC_TALLY_BHD, Centre, L"45", L"BHD", 45},
        {"count, read row, left", true, IDC_TALLY_STK, Left, L"3", L"STK", 3},
        {"count, read row, right", true, IDC_TALLY_STK, Right, L"3", L"STK", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_dsHolzdaten.ExecSQL(L"DELETE FROM Vald_Holzdaten");
        AddRows(1); // row 1: FI, 21 cm, count 2
        ShowTally();
        if (c.readRow) {
            TapKey(201, 0);  // "Etc"
            TapKey(180, 25); // "Anfang"
            ASSERT_EQ(Form(L"ID").GetLValue(), 1);
        }
        TapControl(c.id); // the focus arrives ...
        ASSERT_EQ(FocusId(), c.id);
        RECT r;
        ASSERT_TRUE(ScreenQuery::ControlScreenRect(c.id, r));
        const int x = c.where == Left ? r.left + 3 : c.where == Right ? r.right - 3 : (r.left + r.right) / 2;
        TapAt(x, (r.top + r.bottom) / 2); // ... and a second tap lands in the focused field
        Type(c.typed);
        PressKey(VK_RETURN);
        const std::vector<StoredRow> rows = Stored();
        ASSERT_EQ(rows.size(), 2u - (c.readRow ? 1u : 0u));
        const StoredRow& row = c.readRow ? rows.front() : rows.back();
        EXPECT_EQ(CString(c.field) == L"BHD" ? row.diameter : row.count, c.value);
        if (CString(c.field) == L"BHD") {
            EXPECT_EQ(row.cls, L"05"); // up to 99 cm, nominal 45
            EXPECT_EQ(row.volume, 120 * row.count);
        }
        EXPECT_TRUE(ModalBoxes().empty());
        m_app->SwitchToDialog(m_app->m_pDlgListSelection, 0);
        RunUntilIdle();
    }
}

TEST_F(TallyScreen, ANewSpeciesBringsItsTariffButAReadRowKeepsItsOwn) {
    AddRows(2);
    g_dsHolzdaten.ExecSQL(L"UPDATE Vald_Holzdaten SET TARIF = 'KI1  ' WHERE ID = 1");
    ShowTally();
    TapKey(1, 82); // main species 3: KI
    EXPECT_EQ(Form(L"BAUMART").GetBstrValue(), L"KI ");
    EXPECT_EQ(Form(L"TARIF").GetBstrValue(), L"KI1  ");
    EXPECT_EQ(TextOf(IDC_TALLY_TARIF), L"KI1  ");

    TapKey(201, 0);  // "Etc"
    TapKey(180, 25); // "Anfang": row 1, FI with tariff KI1
    EXPECT_EQ(Form(L"BAUMART").GetBstrValue(), L"FI ");
    EXPECT_EQ(Form(L"TARIF").GetBstrValue(), L"KI1  ");
    PressKey(VK_DOWN);
    EXPECT_EQ(Form(L"TARIF").GetBstrValue(), L"FI1  ");
}

TEST_F(TallyScreen, TheSpeciesAndTariffKeysFollowTheTablesThroughEveryEnter) {
    ShowTally();
    TapKey(1, 82); // main species 3: KI
    EXPECT_STREQ(g_ktTariffChoices.Get(0), L"KI1  ");
    EnterTree(L"16");
    EXPECT_STREQ(g_ktTariffChoices.Get(0), L"KI1  ") << "the next row keeps the species and its tariffs";

    // The tables change while the screen shows (the species screen assigns a main species): the next Enter
    // brings the key's new text.
    g_tariffTables.SetMainSpecies(0, L"EI ");
    EnterTree(L"16");
    EXPECT_STREQ(g_ktMainSpecies.Get(0), L"EI ");

    // Another screen wrote over the key texts: opening the tally screen again shows the tables' texts.
    m_app->SwitchToDialog(m_app->m_pDlgListSelection, 0);
    g_ktTariffChoices.Set(0, L"XX");
    ShowTally();
    EXPECT_STREQ(g_ktTariffChoices.Get(0), L"KI1  ");
}

TEST_F(TallyScreen, APreviewIsDrawnAgainOnlyWhenItsRowChanged) {
    ShowTally();
    TapKey(1, 82); // main species 3: KI
    EnterTree(L"16");
    EnterTree(L"16"); // the previews show two rows of class 03
    struct Step {
        const wchar_t* diameter;
        bool prev1Drawn, prev2Drawn;
    } steps[] = {
        {L"16", false, false}, // the same row again: both previews stay as they are
        {L"25", true, false},  // another class: the new row above, the row before is as before
        {L"25", false, true},  // the same class again: only the row before changed
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(CString(s.diameter).ToUtf8());
        Type(s.diameter);
        m_tally->SendMessage(WM_COMMAND, IDOK); // Enter, without painting yet
        EXPECT_EQ(::GetUpdateRect(m_tally->GetDlgItem(IDC_TALLY_PREV1)->m_hWnd, nullptr, FALSE) != FALSE, s.prev1Drawn);
        EXPECT_EQ(::GetUpdateRect(m_tally->GetDlgItem(IDC_TALLY_PREV2)->m_hWnd, nullptr, FALSE) != FALSE, s.prev2Drawn);
        RunUntilIdle();
    }
    EXPECT_EQ(Preview(1), PreviewOf(L" 1", L" 25", L"   0.50"));
    EXPECT_EQ(Preview(2), Preview(1));
}

TEST_F(TallyScreen, TheFiftiethRowHandsOverToTheBackupOnlyWhenItIsSwitchedOn) {
    static int s_backups = 0;
    g_pfnAutomaticBackup = [] {
        ++s_backups;
        CloseAllDatasets(); // as the backup does to copy the file
        ReopenAllDatasets();
    };
    for (int on : {0, 1}) {
        s_backups = 0;
        ConfigStore::WriteInt(ConfigStore::BACKUP, L"Auto", on);
        AddRows(48);
        ShowTally();
        EnterTree(L"25"); // 49
        EXPECT_EQ(s_backups, 0) << on;
        EnterTree(L"25"); // 50
        EXPECT_EQ(s_backups, on) << on;
        EnterTree(L"25"); // 51
        EXPECT_EQ(s_backups, on) << on;
        EXPECT_EQ(Stored().size(), 51u) << on;
        EXPECT_EQ(Form(L"ID").GetLValue(), 52) << on;
        EXPECT_EQ(Preview(1), PreviewOf(L" 1", L" 25", L"   0.58")) << on;
        m_app->SwitchToDialog(m_app->m_pDlgListSelection, 0);
        g_dsHolzdaten.ExecSQL(L"DELETE FROM Vald_Holzdaten");
    }
}

TEST_F(TallyScreen, EvalAndTheTotalsKeyOnAnEmptyListSayThereIsNothing) {
    ShowTally();
    AnswerModal(L"OK");
    TapControl(IDC_TALLY_EVAL);
    AnswerModal(L"OK");
    TapKey(199, 82); // the totals icon
    EXPECT_EQ(Warnings(), (std::vector<CString>{L"Keine Daten vorhanden!", L"Keine Daten vorhanden!"}));
    EXPECT_EQ(ScreenId(), IDD_TALLY);
    EXPECT_EQ(FocusId(), IDC_TALLY_BHD);
}

TEST_F(TallyScreen, ZiffEtcAlphaAndEscape) {
    ShowTally();
    EXPECT_EQ(Screen().GetKeyboard(), &g_kbTally);
    TapKey(40, 166); // "Ziff" in the bottom row
    EXPECT_EQ(Screen().GetKeyboard(), &g_kbTallyNumeric);
    EXPECT_EQ(m_tally->GetHomeKeyboard(), &g_kbTallyNumeric);
    TapKey(159, 53); // "5" typed into the diameter
    EXPECT_EQ(TextOf(IDC_TALLY_BHD), L"5");
    TapKey(40, 166);
    EXPECT_EQ(Screen().GetKeyboard(), &g_kbTally);
    EXPECT_EQ(FocusId(), IDC_TALLY_BHD);

    // Esc leaves a chooser for the diameter, the Etc keyboard for the main one, the letters for the home one.
    TapKey(1, 0); // "Holzarten": the species chooser
    EXPECT_EQ(Screen().GetKeyboard(), &g_kbTallySpecies);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Screen().GetKeyboard(), &g_kbTally);
    EXPECT_EQ(FocusId(), IDC_TALLY_BHD);
    TapKey(201, 0);
    EXPECT_EQ(Screen().GetKeyboard(), &g_kbEtc);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Screen().GetKeyboard(), &g_kbTally);
    m_tally->SendMessage(WM_COMMAND, IDC_TALLY_ALPHA);
    EXPECT_EQ(Screen().GetKeyboard(), &g_kbAlpha);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Screen().GetKeyboard(), &g_kbTally);
    EXPECT_EQ(ScreenId(), IDD_TALLY);

    PressKey(VK_ESCAPE);
    EXPECT_EQ(ScreenId(), kListTemplate);
}

} // namespace
} // namespace tally
