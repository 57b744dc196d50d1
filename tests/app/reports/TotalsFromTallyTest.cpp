// The totals screen from the tally: "Eval" reads the list's rows again ordered by species, the totals icon key
// sums them as the tally holds them; either way cancel goes back to the tally.
#include "../tally/TallyFixture.h"
#include "app/reports/CTotalsDlg.h"
#include "app/resources/ReportTemplates.h"

#include <initializer_list>
#include <tuple>

namespace {

using Table = std::vector<std::vector<std::wstring>>;

class TotalsFromTally : public tally::TallyTest {
protected:
    void SetUp() override {
        TallyTest::SetUp();
        m_app->m_pDlgTotals = m_totals = new CTotalsDlg();
        ASSERT_EQ(m_totals->Create(), 1);
    }
    void TearDown() override {
        delete m_totals;
        m_app->m_pDlgTotals = m_totals = nullptr;
        TallyTest::TearDown();
    }

    // Rows of list 1 in this order of their IDs.
    static void AddRows(std::initializer_list<std::tuple<const wchar_t*, LONG, LONG>> rows) {
        CTalvDBDataset& ds = g_dsHolzdaten;
        ds.Reset(L"ID_FILE = -99");
        LONG id = 0;
        for (const auto& [species, stk, kubatur] : rows) {
            ds.ClearFields();
            ds.Field(L"ID")->SetLValue(++id);
            ds.Field(L"ID_FILE")->SetLValue(1);
            ds.Field(L"ID_TYPE")->SetLValue(1);
            ds.Field(L"STK")->SetLValue(stk);
            ds.Field(L"BAUMART")->SetBstrValue(species);
            ds.Field(L"BHD")->SetLValue(25);
            ds.Field(L"DMSTUFE")->SetBstrValue(L"04");
            ds.Field(L"KUBATUR")->SetLValue(kubatur);
            ds.Field(L"TARIF")->SetBstrValue(L"FI1  ");
            ds.SaveDSNoUpdate();
            ds.MoveNextDS();
        }
        CVOConnection::Shared().CommitPending();
    }

    Table Shown() const {
        Table table;
        for (int r = 0; r < m_totals->List().GetItemCount(); ++r) {
            std::vector<std::wstring> row;
            for (int c = 0; c < 4; ++c)
                row.push_back(m_totals->List().GetItemText(r, c).GetString());
            table.push_back(row);
        }
        return table;
    }
    void Cancel() {
        TapAt(20, 309);
        Advance(200);
    }

    CTotalsDlg* m_totals = nullptr;
};

TEST_F(TotalsFromTally, EvalShowsTheListBySpeciesAndCancelGoesBack) {
    AddRows({{L"KI ", 2, 100}, {L"FI ", 1, 58}, {L"KI ", 1, 50}, {L"FI ", 3, 174}});
    ShowTally();

    TapControl(IDC_TALLY_EVAL);
    Advance(200);
    ASSERT_EQ(ScreenId(), IDD_TOTALS);
    const Table bySpecies = {
        {L"FI ", L"   2.32", L"   4", L" 0.58"},
        {L"KI ", L"   1.50", L"   3", L" 0.50"},
        {L"", L"", L"", L""},
        {L"", L"   3.82", L"   7", L" 0.55"},
    };
    EXPECT_EQ(Shown(), bySpecies);
    Cancel();
    ASSERT_EQ(ScreenId(), IDD_TALLY);

    // The icon key: the same sums, the species in the order the tally's rows bring them.
    TapKey(199, 82);
    Advance(200);
    ASSERT_EQ(ScreenId(), IDD_TOTALS);
    EXPECT_EQ(Shown(), (Table{bySpecies[1], bySpecies[0], bySpecies[2], bySpecies[3]}));
    Cancel();
    EXPECT_EQ(ScreenId(), IDD_TALLY);
    EXPECT_EQ(Stored().size(), 4u) << "the totals write nothing";
}

} // namespace
