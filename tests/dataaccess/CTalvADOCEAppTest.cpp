// CTalvADOCEApp: the program's application object names the database and commits what waits when it ends.
#include "TempDatabase.h"
#include "TestTables.h"

#include "dataaccess/CTalvADOCEApp.h"

namespace {

using AppTest = TempDatabase;

TEST_F(AppTest, NamesTheDatabaseFileAndCommitsPendingWritesAtTheEnd) {
    CVOConnection::SetDatabasePath(L"");
    CTalvADOCEApp app(L"\\Valdrex\\Valdrex.cdb");
    EXPECT_EQ(CVOConnection::GetDatabasePath(), L"\\Valdrex\\Valdrex.cdb");

    RegionTable t;
    ASSERT_TRUE(t.Reset(L""));
    EXPECT_TRUE(std::filesystem::exists(DbFile()));
    for (LONG id = 1; id <= 3; ++id)
        ASSERT_TRUE(t.Add(id, 7, L"WR", L"FI", L"T1", /*flush=*/false));
    EXPECT_TRUE(CVOConnection::Shared().HasPendingWrites());
    app.ExitInstance();
    EXPECT_FALSE(CVOConnection::Shared().HasPendingWrites());
    EXPECT_EQ(Raw("SELECT COUNT(*) FROM Vald_Region"), std::vector<std::string>{"3"});
}

} // namespace
