// A temporary device root with the folder "\Valdrex" and the database path "\Valdrex\Valdrex.cdb", a recorder
// of the statements sent, and raw SQLite reads of the file for checking what really reached it.
#pragma once

#include "dataaccess/CVOConnection.h"
#include "support/TempDeviceRoot.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

class TempDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_root + "/fs/Valdrex");
        CVOConnection::SetDatabasePath(L"\\Valdrex\\Valdrex.cdb");
        CVOConnection::Shared().SetStatementHook([this](const CString& sql) { m_sent.push_back(sql.str()); });
    }

    void TearDown() override {
        CVOConnection::Shared().SetStatementHook({});
        CVOConnection::Shared().ReleaseFile();
    }

    std::string DbFile() const { return m_root + "/fs/Valdrex/Valdrex.cdb"; }

    // The rows of a query on the file itself, each row's columns joined by "|".
    std::vector<std::string> Raw(const std::string& sql) const {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(DbFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
                while (sqlite3_step(stmt) == SQLITE_ROW) {
                    std::string row;
                    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                        row += (c ? "|" : "") + std::string(text ? text : "NULL");
                    }
                    rows.push_back(row);
                }
            } else {
                rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return rows;
    }

    TempDeviceRoot m_device;
    const std::string m_root = m_device.Root();
    std::vector<std::wstring> m_sent; // statements sent through the shared connection's recordsets
};
