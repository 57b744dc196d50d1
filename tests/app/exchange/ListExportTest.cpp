// The export files: two lists written byte for byte as the golden files (made by hand from the file layout) say,
// the bookkeeping of the marks, and list numbers that cannot name a file.
#include "ExchangeFixture.h"

#include "app/exchange/ExchangeUi.h"

namespace exchangetest {
namespace {

class ListExportTest : public ExchangeTest {};

TEST_F(ListExportTest, TheMarkedListsAreWrittenAsTheGoldenFiles) {
    AddGoldenLists();
    WriteHost("Export/old.DAT", "left from the send before");
    g_lCurrentList = 3;
    EXPECT_TRUE(ListExport::WriteMarkedLists());

    EXPECT_EQ(FilesIn("Export"), (std::vector<std::string>{"B2      .DAT", "WALD1   .DAT"}));
    EXPECT_EQ(ReadHost("Export/WALD1   .DAT"), Golden("WALD1.DAT"));
    EXPECT_EQ(ReadHost("Export/B2      .DAT"), Golden("B2.DAT"));
    EXPECT_EQ(g_lCurrentList, 3) << "the current list is kept";
    // The progress box went up to 90 % and was hidden; the master rows are selected in their order again.
    EXPECT_FLOAT_EQ(m_app->GetInfoDlg()->GetProgress(), 90.0f);
    EXPECT_FALSE(m_app->GetInfoDlg()->IsWindowVisible());
    EXPECT_EQ(g_dsEinstellungen.RecordCount(), 6);
}

TEST_F(ListExportTest, NothingMarkedWritesNothingAndSaysSo) {
    UseSmallMasterData();
    AddHeader({1, L"A", L"", L"", 100, L"WR", 0});
    WriteHost("Export/old.DAT", "x");
    EXPECT_FALSE(ListExport::WriteMarkedLists());
    EXPECT_TRUE(FilesIn("Export").empty());
}

TEST_F(ListExportTest, ConfirmingCountsOnlyTheListsWhoseFilesWereWritten) {
    UseSmallMasterData();
    AddHeader({1, L"A", L"", L"", 100, L"WR", 1});
    AddHeader({2, L"CON", L"", L"", 100, L"WR", 1}); // no file can have this name
    AddHeader({3, L"A", L"", L"", 100, L"WR", 1});   // same number as list 1: its file replaces list 1's
    AddHeader({4, L"B", L"", L"", 100, L"WR", 0});
    AnswerModal(L"OK");
    EXPECT_TRUE(ListExport::WriteMarkedLists());
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_TRUE(LastBoxShows(L"Datei kann nicht erzeugt werden!"));
    EXPECT_EQ(FilesIn("Export"), (std::vector<std::string>{"A       .DAT"}));

    ListExport::ConfirmTransfer();
    struct Expected {
        LONG id, mark, sent;
    };
    for (const Expected& e : {Expected{1, 1, 0}, Expected{2, 1, 0}, Expected{3, 0, 1}, Expected{4, 0, 0}}) {
        EXPECT_EQ(Header(e.id, L"DUE_MARK").ToLong(), e.mark) << e.id;
        EXPECT_EQ(Header(e.id, L"EXPORTED_N_NI").ToLong(), e.sent) << e.id;
    }
    // Confirmed once: a second confirmation without a new send counts nothing.
    ListExport::ConfirmTransfer();
    EXPECT_EQ(Header(3, L"EXPORTED_N_NI").ToLong(), 1);
    EXPECT_FALSE(CVOConnection::Shared().HasPendingWrites()) << "each confirmed row is saved durably";
}

TEST_F(ListExportTest, AListNumberMustNameAFileOnTheDevice) {
    struct Case {
        const wchar_t* number;
        bool safe;
    };
    const Case cases[] = {
        {L"WALD1   ", true},  {L"        ", true},   {L"Ä-12.b  ", true},  {L"A\\B     ", false}, {L"A/B     ", false},
        {L"A:B     ", false}, {L"A*      ", false},  {L"A?      ", false}, {L"A\"      ", false}, {L"<A>     ", false},
        {L"A|B     ", false}, {L"A\tB     ", false}, {L"con     ", false}, {L"Com1    ", false},  {L"LPT9    ", false},
        {L"NUL     ", false}, {L"CONN    ", true},   {L"COM10   ", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListExport::IsFileNameSafe(c.number), c.safe ? TRUE : FALSE) << CString(c.number).ToUtf8();
}

} // namespace
} // namespace exchangetest
