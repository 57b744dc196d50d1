// BackupFixture: the program's application object on a temporary device whose database holds one list with a
// number of tally rows, and the ways to look at a backup folder: which backups it holds (by name, in order), the
// bytes of a file, a backup put in by hand (a copy of the database, or any bytes), and the rows a database file
// holds. Backups go to "\Valdrex\Save" unless a test sets "Karte" and makes a card.
#pragma once

#include "app/backup/BackupFolder.h"
#include "app/backup/BackupSet.h"
#include "app/backup/DatabaseBackup.h"
#include "app/data/ConfigStore.h"
#include "app/data/Datasets.h"
#include "app/shell/CValdrexApp.h"
#include "dataaccess/CVOConnection.h"
#include "dataaccess/CVORecordset.h"
#include "support/ScreenTest.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace backup {

namespace fs = std::filesystem;

constexpr const char* kDatabase = "\\Valdrex\\Valdrex.cdb";

class BackupTest : public ScreenTest {
public:
    void SetUp() override {
        ScreenTest::SetUp();
        fs::create_directories(DeviceRootDir() + "/fs/Valdrex");
        m_app = std::make_unique<CValdrexApp>();
        CVOConnection::SetDatabasePath(VALDREX_DATABASE_PATH);
        ReopenAllDatasets();
        AddRows(1, 10);
    }
    void TearDown() override {
        BackupFolder::SetVendorDevice(FALSE);
        CloseAllDatasets();
        for (CTalvDBDataset* pDataset : AllDatasets())
            pDataset->Connect();
        CVOConnection::Shared().ReleaseFile();
        m_app.reset();
        ScreenTest::TearDown();
    }

    // Tally rows first ... first + n - 1 of list 1.
    static void AddRows(int first, int n) {
        CTalvDBDataset& ds = g_dsHolzdaten;
        ds.Reset(L"ID_FILE = -99");
        for (int i = first; i < first + n; ++i) {
            ds.ClearFields();
            ds.Field(L"ID")->SetLValue(i);
            ds.Field(L"ID_FILE")->SetLValue(1);
            ds.Field(L"ID_TYPE")->SetLValue(1);
            ds.Field(L"STK")->SetLValue(1);
            ds.Field(L"BAUMART")->SetBstrValue(L"FI ");
            ds.Field(L"BHD")->SetLValue(20 + i % 40);
            ds.Field(L"TARIF")->SetBstrValue(L"FI1  ");
            ds.SaveDSNoUpdate();
            ds.MoveNextDS();
        }
        CVOConnection::Shared().CommitPending();
    }
    // The tally rows the database in use holds.
    static int RowsInUse() {
        CVORecordset rs(CVOConnection::Shared());
        if (!rs.Open(L"SELECT count(*) FROM Vald_Holzdaten", adOpenKeyset, adLockReadOnly))
            return -1;
        const int n = int(rs.GetFieldValue(0).ToLong());
        rs.Close();
        return n;
    }
    // The tally rows of a database file, read on its own and as it is (nothing made beside it; -1 when it cannot
    // be read).
    static int RowsOfFile(const std::string& host) {
        sqlite3* db = nullptr;
        int n = -1;
        const std::string uri = "file:" + host + "?immutable=1";
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Vald_Holzdaten", -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW)
                n = sqlite3_column_int(stmt, 0);
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return n;
    }

    // The host path of a device path (exact case).
    std::string Host(std::string devicePath) const {
        std::replace(devicePath.begin(), devicePath.end(), '\\', '/');
        return DeviceRootDir() + "/fs" + devicePath;
    }
    std::string SaveDir() const { return Host("\\Valdrex\\Save"); }

    // The file names in a host folder, sorted.
    static std::vector<std::string> FilesIn(const std::string& dir) {
        std::vector<std::string> names;
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Bytes(const std::string& host) {
        std::ifstream in(host, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::string& host, const std::string& bytes) {
        fs::create_directories(fs::path(host).parent_path());
        std::ofstream(host, std::ios::binary) << bytes;
    }
    // A settled copy of the database in use, under a name in the host folder.
    void PutCopy(const std::string& dir, const std::string& name) {
        CloseAllDatasets();
        ASSERT_TRUE(CVOConnection::Shared().SettleFile());
        fs::create_directories(dir);
        fs::copy_file(Host(kDatabase), dir + "/" + name, fs::copy_options::overwrite_existing);
        ReopenAllDatasets();
    }
    // Backups n ... m of one kind with any bytes (the numbering and the retention do not read them).
    static void PutNumbered(const std::string& dir, int from, int to, const char* kind) {
        for (int n = from; n <= to; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "%04d_%s.cdb", n, kind);
            Write(dir + "/" + name, name);
        }
    }

    std::unique_ptr<CValdrexApp> m_app;
};

} // namespace backup
