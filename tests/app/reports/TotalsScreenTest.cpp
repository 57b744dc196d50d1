// The totals screen of the program, opened from the list selection through its keys: the chosen list's species
// with the correction factor, the empty list refused, each showing computed afresh, the print keys, and the
// picture (tests/ref/reports/totals.png).
#include "../lists/ListScreenFixture.h"
#include "app/reports/CTotalsDlg.h"
#include "app/resources/ReportTemplates.h"

namespace {

using liststest::kKeyPreview;

// The key bar of the totals screen (from y 230): the two print keys, and cancel in the bottom row.
constexpr POINT kPrintTally{35, 264};
constexpr POINT kPrintAssortment{115, 264};
constexpr POINT kCancel{20, 309};

using Table = std::vector<std::vector<std::wstring>>;

class TotalsScreen : public liststest::ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        UseSmallMasterData();
        m_app->m_pDlgTotals = m_totals = Make<CTotalsDlg>();
    }
    void TearDown() override {
        delete m_totals;
        m_app->m_pDlgTotals = m_totals = nullptr;
        ListScreenTest::TearDown();
    }

    static void SetFactor(LONG list, LONG factor) {
        ListStore::GoToList(list);
        g_dsKopfdaten.Read();
        g_dsKopfdaten.Field(L"KOR_FAKTOR_N")->SetLValue(factor);
        g_dsKopfdaten.SaveDS();
    }
    static void AddTallyRow(LONG list, const wchar_t* species, LONG stk, LONG kubatur) {
        CTalvDBDataset& ds = g_dsHolzdaten;
        ds.Reset(L"");
        StartRowAtEnd(ds, 1);
        ds.Field(L"ID_FILE")->SetLValue(list);
        ds.Field(L"ID_TYPE")->SetLValue(1);
        ds.Field(L"BAUMART")->SetBstrValue(species);
        ds.Field(L"STK")->SetLValue(stk);
        ds.Field(L"KUBATUR")->SetLValue(kubatur);
        ds.SaveDS();
    }

    // The list selection's preview key for list row n.
    void PreviewOfRow(int row) {
        ChooseRow(row);
        TapKey(kKeyPreview);
    }
    void Tap(POINT pt) {
        TapAt(pt.x, pt.y);
        Advance(200);
    }

    Table Shown() const {
        Table table;
        const CAutoListCtrl& list = m_totals->List();
        for (int r = 0; r < list.GetItemCount(); ++r) {
            std::vector<std::wstring> row;
            for (int c = 0; c < 4; ++c)
                row.push_back(list.GetItemText(r, c).GetString());
            table.push_back(row);
        }
        return table;
    }
    std::vector<std::wstring> Headings() const {
        std::vector<std::wstring> headings;
        for (int c = 0; c < m_totals->List().GetColumnCount(); ++c) {
            wchar_t text[20] = {};
            LVCOLUMN col{};
            col.mask = LVCF_TEXT;
            col.pszText = text;
            col.cchTextMax = int(std::size(text));
            m_totals->List().GetColumn(c, &col);
            headings.push_back(text);
        }
        return headings;
    }

    // List 1 "0001" with factor 0.95: FI in five rows among the others, 19.99 m3 in one of them; KI in two;
    // "Fi " written in other letters. List 2 "0002" with factor 1.00: one species in two rows, 4 stems of
    // 1.00 m3. List 3: no rows.
    void AddTheLists() {
        AddList({1, L"0001", L"Abt. 12a"});
        AddList({2, L"0002", L"Kiefer Nord"});
        AddList({3, L"0003", L"leer"});
        SetFactor(1, 95);
        AddTallyRow(1, L"FI ", 1, 1999);
        AddTallyRow(1, L"KI ", 2, 60);
        AddTallyRow(2, L"KI ", 1, 40);
        AddTallyRow(1, L"FI ", 3, 200);
        AddTallyRow(1, L"Fi ", 1, 100);
        AddTallyRow(1, L"BU ", 4, 100);
        AddTallyRow(1, L"KI ", 1, 40);
        AddTallyRow(1, L"FI ", 1, 11);
        AddTallyRow(1, L"FI ", 1, 11);
        AddTallyRow(1, L"FI ", 1, 11);
        AddTallyRow(2, L"KI ", 3, 60);
    }
    const Table kList1 = {
        // FI: 1899 + 190 + 3 x 10, each row corrected on its own (its stored 22.32 m3 corrected in one sum would
        // make 21.20); the species ordered by their codes, capitals first
        {L"BU ", L"   0.95", L"   4", L" 0.24"},
        {L"FI ", L"  21.19", L"   7", L" 3.03"},
        {L"Fi ", L"   0.95", L"   1", L" 0.95"},
        {L"KI ", L"   0.95", L"   3", L" 0.32"},
        {L"", L"", L"", L""},
        {L"", L"  24.04", L"  15", L" 1.60"},
    };

    CTotalsDlg* m_totals = nullptr;
};

TEST_F(TotalsScreen, ThePreviewShowsTheChosenListsSpeciesAndItsTotal) {
    AddTheLists();
    ShowSelection();

    PreviewOfRow(0);
    ASSERT_EQ(ScreenId(), IDD_TOTALS);
    EXPECT_EQ(TextOf(IDC_TOTALS_TITLE), L"Gesamtsumme");
    EXPECT_EQ(Headings(), (std::vector<std::wstring>{L"HA", L"Kub.", L"Stk", L"ø-Kub."}));
    EXPECT_EQ(Shown(), kList1);
    EXPECT_EQ(m_totals->GetKeyboard(), &g_kbTotals);

    // The print keys start the reports of the shown list (the rows read again, as the table left them at their
    // end) and leave the screen as it is: the tally record goes to the configured RTF file; these master data have
    // no assortment rows, so the assortment distribution names the first species and prints nothing.
    std::filesystem::create_directories(DeviceRootDir() + "/fs/My Documents");
    g_configuration.Load(); // the printer settings into the application, as at start-up
    AnswerModal(L"OK");
    Tap(kPrintTally);
    EXPECT_TRUE(LastBoxShows(L"Ausdruck wurde gesendet."));
    EXPECT_TRUE(std::filesystem::exists(DeviceRootDir() + "/fs/My Documents/0001.rtf"));
    AnswerModal(L"OK");
    Tap(kPrintAssortment);
    EXPECT_TRUE(LastBoxShows(L"Holzsorten-Verteilung für 'BU '"));
    EXPECT_EQ(ScreenId(), IDD_TOTALS);
    EXPECT_EQ(Boxes(), 2u);

    // Back, and list 2: one species, its line and the total the same.
    Tap(kCancel);
    ASSERT_EQ(ScreenId(), IDD_LIST_SELECTION);
    PreviewOfRow(1);
    ASSERT_EQ(ScreenId(), IDD_TOTALS);
    EXPECT_EQ(Shown(), (Table{
                           {L"KI ", L"   1.00", L"   4", L" 0.25"},
                           {L"", L"", L"", L""},
                           {L"", L"   1.00", L"   4", L" 0.25"},
                       }));
    Tap(kCancel);

    // List 3 has no rows: the message, and the list selection stays.
    AnswerModal(L"OK");
    PreviewOfRow(2);
    EXPECT_TRUE(LastBoxShows(L"Keine Daten vorhanden!"));
    EXPECT_EQ(ScreenId(), IDD_LIST_SELECTION);
}

TEST_F(TotalsScreen, EachShowingSumsTheRowsAsTheyAreStoredThen) {
    AddTheLists();
    ShowSelection();
    PreviewOfRow(1);
    Tap(kCancel);
    // A row more, and the factor of the list changed: the next showing has both.
    AddTallyRow(2, L"EI ", 2, 150);
    SetFactor(2, 110);
    ShowSelection();
    PreviewOfRow(1);
    ASSERT_EQ(ScreenId(), IDD_TOTALS);
    EXPECT_EQ(Shown(), (Table{
                           {L"EI ", L"   1.65", L"   2", L" 0.83"},
                           {L"KI ", L"   1.10", L"   4", L" 0.28"},
                           {L"", L"", L"", L""},
                           {L"", L"   2.75", L"   6", L" 0.46"},
                       }));
}

using TotalsPictures = TotalsScreen;

TEST_F(TotalsPictures, TheListOfTheEdgeCases) {
    AddTheLists();
    ShowSelection();
    PreviewOfRow(0);
    ASSERT_EQ(ScreenId(), IDD_TOTALS);
    ExpectMatchesReference("reports/totals");
}

TEST_F(TotalsPictures, ALongListWithLargeFiguresOpensAtItsTotal) {
    AddList({1, L"0001", L"Abt. 12a"});
    const wchar_t* species[] = {L"BAH", L"BI ", L"BU ", L"DGL", L"EI ", L"ER ", L"ES ", L"FI ", L"KI ", L"LA ", L"TA "};
    // Eleven species of 30 rows of 10 stems, 25 m3 and more a row: a large stand, its total just under 10,000 m3.
    LONG n = 0;
    for (const wchar_t* code : species) {
        ++n;
        for (int i = 0; i < 30; ++i)
            AddTallyRow(1, code, 10, 2400 + 100 * n + i);
    }
    ShowSelection();
    PreviewOfRow(0);
    ASSERT_EQ(ScreenId(), IDD_TOTALS);
    ExpectMatchesReference("reports/totals_long");
    EXPECT_EQ(FocusId(), int(IDC_TOTALS_LIST));
}

} // namespace
