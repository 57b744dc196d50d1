// The automatic backups the screens hand over: the tally screen's after the 50th row and the list selection's on
// coming back from a list header, through the real screens and the real backup, only when "Auto" is 1.
#include "../lists/ListScreenFixture.h"
#include "../tally/TallyFixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Backups(const std::string& root) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(root + "/fs/Valdrex/Save", ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AutomaticBackupOfTheTally : public tally::TallyTest {};

TEST_F(AutomaticBackupOfTheTally, TheFiftiethRowIsBackedUpWithTheRowInIt) {
    for (int on : {0, 1}) {
        SCOPED_TRACE(on);
        ConfigStore::WriteInt(ConfigStore::BACKUP, L"Auto", on);
        AddRows(48);
        ShowTally();
        EnterTree(L"25"); // 49
        EXPECT_TRUE(Backups(DeviceRootDir()).empty());
        EnterTree(L"25"); // 50
        EnterTree(L"25"); // 51
        EXPECT_EQ(Backups(DeviceRootDir()),
                  on ? std::vector<std::string>{"0001_Auto.cdb"} : std::vector<std::string>{});
        EXPECT_EQ(Stored().size(), 51u);
        EXPECT_EQ(Form(L"ID").GetLValue(), 52) << "the tally goes on after the backup";
        m_app->SwitchToDialog(m_app->m_pDlgListSelection, 0);
        g_dsHolzdaten.ExecSQL(L"DELETE FROM Vald_Holzdaten");
    }
    // The backup holds the 50 rows up to the one that made it.
    CVOConnection::SetDatabasePath(L"\\Valdrex\\Save\\0001_Auto.cdb");
    EXPECT_EQ(Stored().size(), 50u);
    CVOConnection::Shared().ReleaseFile();
    CVOConnection::SetDatabasePath(VALDREX_DATABASE_PATH);
}

class AutomaticBackupOfTheListSelection : public liststest::ListScreenTest {};

TEST_F(AutomaticBackupOfTheListSelection, ComingBackFromTheHeaderBacksUpOnlyWhenSwitchedOn) {
    AddList({1, L"A"});
    for (int on : {0, 1}) {
        SCOPED_TRACE(on);
        ConfigStore::WriteInt(ConfigStore::BACKUP, L"Auto", on);
        ShowSelection();
        EXPECT_TRUE(Backups(DeviceRootDir()).empty()) << "shown from the main menu";
        ChooseRow(0);
        PressKey(VK_RETURN);
        ASSERT_EQ(ScreenId(), IDD_LIST_HEADER);
        PressKey(VK_ESCAPE);
        ASSERT_EQ(ScreenId(), IDD_LIST_SELECTION);
        EXPECT_EQ(Backups(DeviceRootDir()),
                  on ? std::vector<std::string>{"0001_Auto.cdb"} : std::vector<std::string>{});
        PressKey(VK_ESCAPE);
    }
}

} // namespace
