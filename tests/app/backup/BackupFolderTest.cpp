// Where the backups go: the card folders and "\Extended Storage" that exist decide, differently on the vendor's
// devices and on others, and whether "Karte" asks for a card.
#include "BackupFixture.h"

namespace backup {
namespace {

class BackupFolderRules : public BackupTest {};

TEST_F(BackupFolderRules, TheFolderByDeviceCardAndTheFoldersThatExist) {
    struct Case {
        BOOL bVendor;
        BOOL bCard;
        std::vector<const char*> existing; // folders of the device
        const wchar_t* folder;             // empty: no card
    };
    const Case cases[] = {
        // Other devices.
        {FALSE,
         TRUE,
         {"Speicherkarte", "Speicherkarte2", "Storage Card", "Storage Card2"},
         L"\\Speicherkarte2\\Valdrex_Save"},
        {FALSE, TRUE, {"Speicherkarte", "Storage Card", "Storage Card2"}, L"\\Speicherkarte\\Valdrex_Save"},
        {FALSE, TRUE, {"Storage Card", "Storage Card2"}, L"\\Storage Card2\\Valdrex_Save"},
        {FALSE, TRUE, {"Storage Card", "Extended Storage"}, L"\\Storage Card\\Valdrex_Save"},
        {FALSE, TRUE, {"Extended Storage"}, L""},
        {FALSE, FALSE, {"Speicherkarte", "Extended Storage"}, L"\\Valdrex\\Save"},
        // Vendor devices, with the extended storage.
        {TRUE,
         TRUE,
         {"Extended Storage", "Speicherkarte2", "Speicherkarte", "Storage Card"},
         L"\\Speicherkarte\\Valdrex_Save"},
        {TRUE, TRUE, {"Extended Storage", "Speicherkarte2", "Storage Card"}, L"\\Storage Card\\Valdrex_Save"},
        {TRUE, TRUE, {"Extended Storage", "Speicherkarte2", "Storage Card2"}, L""},
        {TRUE, FALSE, {"Extended Storage", "Speicherkarte"}, L"\\Extended Storage\\Valdrex_Save"},
        // Vendor devices without it.
        {TRUE, TRUE, {"Speicherkarte", "Speicherkarte2", "Storage Card2"}, L"\\Speicherkarte2\\Valdrex_Save"},
        {TRUE, TRUE, {"Speicherkarte", "Storage Card2"}, L"\\Storage Card2\\Valdrex_Save"},
        {TRUE, TRUE, {"Speicherkarte", "Storage Card"}, L""},
        {TRUE, FALSE, {"Speicherkarte2", "Speicherkarte", "Storage Card"}, L"\\Speicherkarte\\Valdrex_Save"},
        {TRUE, FALSE, {"Speicherkarte2", "Storage Card"}, L"\\Storage Card\\Valdrex_Save"},
        {TRUE, FALSE, {"Speicherkarte2", "Storage Card2"}, L"\\Valdrex\\Save"},
    };
    const char* kAll[] = {"Speicherkarte", "Speicherkarte2", "Storage Card", "Storage Card2", "Extended Storage"};
    for (const Case& c : cases) {
        std::string shown;
        for (const char* name : kAll)
            fs::remove_all(DeviceRootDir() + "/fs/" + name);
        for (const char* name : c.existing) {
            fs::create_directories(DeviceRootDir() + "/fs/" + name);
            shown += std::string(name) + ", ";
        }
        SCOPED_TRACE(std::string(c.bVendor ? "vendor" : "other") + (c.bCard ? " card: " : " memory: ") + shown);
        EXPECT_EQ(BackupFolder::Find(c.bVendor, c.bCard), CString(c.folder));
    }
}

TEST_F(BackupFolderRules, ACardIsAFolderOrALinkToARealMount) {
    const std::string mount = DeviceRootDir() + "/mounted-card";
    fs::create_directories(mount);
    fs::create_directory_symlink(mount, DeviceRootDir() + "/fs/Storage Card");
    ConfigStore::WriteInt(ConfigStore::BACKUP, L"Karte", 1);
    BackupDatabase(FALSE);
    EXPECT_EQ(FilesIn(mount + "/Valdrex_Save"), std::vector<std::string>{"0001_Manu.cdb"});
    EXPECT_EQ(RowsOfFile(mount + "/Valdrex_Save/0001_Manu.cdb"), 10);
}

} // namespace
} // namespace backup
