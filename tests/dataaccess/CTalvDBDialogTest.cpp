// CTalvDBDialog: reading a row into the edits, saving a row after validation, and the pages of its edits.
#include "DBScreenFixture.h"

namespace dbtest {
namespace {

using DialogTest = DBScreenTest;

TEST_F(DialogTest, ReadShowsTheRowAndFocusesTheMainEditWithItsTextSelected) {
    Screen().SetMainEdit(&Screen().m_betrag);
    EXPECT_FALSE(Screen().Read()) << "an empty table is at its end";

    FieldOf(0).SetLValue(1);
    FieldOf(1).SetLValue(7);
    FieldOf(2).SetLValue(1234);
    FieldOf(3).SetBstrValue(L"Fichte");
    FieldOf(4).SetBstrValue(L"FI");
    ASSERT_TRUE(m_table->SaveDS());
    Screen().ClearFields();
    ASSERT_TRUE(Screen().Reset(L""));

    ASSERT_TRUE(Screen().Read());
    RunUntilIdle();
    EXPECT_EQ(TextOf(kMenge).str(), L"  7");
    EXPECT_EQ(TextOf(kBetrag).str(), L"12.34");
    EXPECT_EQ(TextOf(kName).str(), L"Fichte");
    EXPECT_EQ(TextOf(kCode).str(), L"FI");
    EXPECT_EQ(FocusId(), kBetrag);
    EXPECT_EQ(Selection(Screen().m_betrag), std::make_pair(0, 5));
    EXPECT_FALSE(Screen().DSChanged());
}

TEST_F(DialogTest, SaveDSWritesNothingWhileTestFindsAnInvalidEdit) {
    // A new row: past the end, empty fields shown.
    ASSERT_TRUE(Screen().Eof());
    Screen().ClearFields();
    Screen().FillEdit();
    Enter(Screen().m_menge);
    Type(L"5"); // still in the edit: SaveDS must take it from there

    Screen().invalid = &Screen().m_betrag;
    EXPECT_FALSE(Screen().SaveDS());
    RunUntilIdle();
    EXPECT_EQ(FocusId(), kBetrag);
    EXPECT_EQ(FieldOf(1).GetLValue(), 5) << "the focused edit saved into its field";
    {
        TestTable check;
        ASSERT_TRUE(check.Reset(L""));
        EXPECT_EQ(check.RecordCount(), 0);
    }

    Screen().invalid = nullptr;
    Enter(Screen().m_code);
    Type(L"KI");
    EXPECT_TRUE(Screen().SaveDS());
    TestTable check;
    ASSERT_TRUE(check.Reset(L""));
    ASSERT_EQ(check.RecordCount(), 1);
    EXPECT_EQ(check.Load(L"MENGE").ToLong(), 5);
    EXPECT_EQ(check.Load(L"CODE").ToString(), L"KI");
}

TEST_F(DialogTest, ShowPageShowsTheEditsOfThePageWithTheirLabels) {
    const int ids[] = {kMenge, kMengeLabel, kBetrag, kName, kNameLabel, kCode};
    const struct {
        WORD page;
        std::vector<bool> visible; // in the order of ids
    } steps[] = {
        {1, {true, true, true, false, false, true}},
        {2, {false, false, false, true, true, true}},    // CODE keeps what it had
        {4, {false, false, false, false, false, false}}, // a page nobody is on
        {2, {false, false, false, true, true, false}},   // CODE still keeps what it had
        {1, {true, true, true, false, false, true}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.page);
        Screen().SetCurPage(s.page);
        Screen().ShowPage();
        for (size_t i = 0; i < std::size(ids); ++i)
            EXPECT_EQ(Visible(ids[i]), s.visible[i]) << "control " << ids[i];
    }
    EXPECT_EQ(Screen().m_code.GetLastPage(), 1u) << "page 2 left CODE as it was";
}

} // namespace
} // namespace dbtest
