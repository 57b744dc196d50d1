// The species sums of a list and the texts the totals screen makes of them: a table of lists, each with the rows
// it holds (in the order the dataset hands them over) and the table the screen shows for it.
#include "app/reports/CTotalsDlg.h"
#include "app/reports/SpeciesTotals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Row {
    const wchar_t* species;
    LONG stk;
    LONG kubatur;
};
// One line of the table: species, volume, stems, mean.
struct Line {
    const wchar_t* species;
    const wchar_t* volume;
    const wchar_t* stems;
    const wchar_t* mean;
};
struct Case {
    const char* name;
    LONG factor;
    std::vector<Row> rows;
    std::vector<Line> species; // the species lines in order
    Line total;                // the line of the whole list (its species column stays empty)
};

const Case kCases[] = {
    {"one species: its line and the total line are the same",
     100,
     {{L"FI ", 2, 150}, {L"FI ", 3, 250}},
     {{L"FI ", L"   4.00", L"   5", L" 0.80"}},
     {L"", L"   4.00", L"   5", L" 0.80"}},
    {"a species scattered among the rows adds up in one line",
     100,
     {{L"FI ", 1, 100}, {L"KI ", 2, 50}, {L"FI ", 3, 200}, {L"BU ", 1, 30}, {L"KI ", 1, 25}},
     {{L"FI ", L"   3.00", L"   4", L" 0.75"},
      {L"KI ", L"   0.75", L"   3", L" 0.25"},
      {L"BU ", L"   0.30", L"   1", L" 0.30"}},
     {L"", L"   4.05", L"   8", L" 0.51"}},
    {"factor 95 turns 19.99 m3 into 18.99 m3",
     95,
     {{L"FI ", 1, 1999}},
     {{L"FI ", L"  18.99", L"   1", L"18.99"}},
     {L"", L"  18.99", L"   1", L"18.99"}},
    // 1999 x 0.95 = 1899.05 and 11 x 0.95 = 10.45 each lose their fraction: 1929, where the sum of the stored
    // volumes corrected once would give 2032 x 0.95 = 1930.
    {"the factor truncates each row before the rows are summed",
     95,
     {{L"FI ", 1, 1999}, {L"FI ", 1, 11}, {L"FI ", 1, 11}, {L"FI ", 1, 11}},
     {{L"FI ", L"  19.29", L"   4", L" 4.82"}},
     {L"", L"  19.29", L"   4", L" 4.82"}},
    {"factor 100 leaves the volumes as stored",
     100,
     {{L"TA ", 3, 1999}},
     {{L"TA ", L"  19.99", L"   3", L" 6.66"}},
     {L"", L"  19.99", L"   3", L" 6.66"}},
    {"4 stems of 1.00 m3 have a mean of 0.25",
     100,
     {{L"BU ", 4, 100}},
     {{L"BU ", L"   1.00", L"   4", L" 0.25"}},
     {L"", L"   1.00", L"   4", L" 0.25"}},
    {"a mean on a half hundredth is rounded up (8 stems, 1.00 m3)",
     100,
     {{L"BU ", 8, 100}},
     {{L"BU ", L"   1.00", L"   8", L" 0.13"}},
     {L"", L"   1.00", L"   8", L" 0.13"}},
    {"codes differing only in letter case are separate species",
     100,
     {{L"FI ", 1, 100}, {L"Fi ", 2, 50}, {L"FI ", 1, 100}},
     {{L"FI ", L"   2.00", L"   2", L" 1.00"}, {L"Fi ", L"   0.50", L"   2", L" 0.25"}},
     {L"", L"   2.50", L"   4", L" 0.63"}},
    {"no stems: the mean stays blank",
     100,
     {{L"EI ", 0, 40}, {L"KI ", 2, 60}, {L"KI ", -2, 0}},
     {{L"EI ", L"   0.40", L"   0", L""}, {L"KI ", L"   0.60", L"   0", L""}},
     {L"", L"   1.00", L"   0", L""}},
};

std::vector<std::wstring> Texts(const Line& line) {
    return {line.species, line.volume, line.stems, line.mean};
}
std::vector<std::wstring> Texts(const wchar_t* species, const CTotalsDlg::RowTexts& t) {
    return {species, t.volume.GetString(), t.stems.GetString(), t.mean.GetString()};
}

TEST(SpeciesTotalsTest, EachListGivesItsSpeciesLinesAndItsTotal) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SpeciesTotals totals(c.factor);
        for (const Row& r : c.rows)
            totals.AddRow(r.species, r.stk, r.kubatur);
        ASSERT_EQ(totals.Elements().size(), c.species.size());
        for (size_t i = 0; i < c.species.size(); ++i) {
            const SpeciesTotal& e = totals.Elements()[i];
            EXPECT_EQ(Texts(e.BAUMART, CTotalsDlg::TextsOf(e.STK, e.KUBATUR)), Texts(c.species[i])) << "line " << i;
        }
        EXPECT_EQ(Texts(L"", CTotalsDlg::TextsOf(totals.TotalStems(), totals.TotalVolume())), Texts(c.total));
    }
}

TEST(SpeciesTotalsTest, TheCorrectedVolumeTruncatesTowardZeroAndNeverWraps) {
    struct Volume {
        LONG kubatur;
        LONG factor;
        LONGLONG corrected;
    };
    const Volume volumes[] = {
        {1999, 95, 1899},   {1999, 100, 1999},      {1, 95, 0},
        {-1999, 95, -1899}, {150, 105, 157},        {0, 95, 0},
        {1999, 0, 0},       {999999, 999, 9989990}, {2000000000, 200, 4000000000LL}, // beyond 32 bits
    };
    for (const Volume& v : volumes)
        EXPECT_EQ(SpeciesTotals::CorrectedVolume(v.kubatur, v.factor), v.corrected) << v.kubatur << " x " << v.factor;

    // Sums beyond 32 bits stay right: 300 rows of 9999.99 m3 at factor 9.99 make almost 30 million m3.
    SpeciesTotals totals(999);
    for (int i = 0; i < 300; ++i)
        totals.AddRow(L"FI ", 99, 999999);
    EXPECT_EQ(totals.TotalVolume(), 300 * 9989990LL);
    EXPECT_EQ(totals.TotalStems(), 300 * 99);
}

} // namespace
