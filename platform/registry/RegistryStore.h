// CRegistryStore: the SQLite file behind the registry functions (used by Registry.cpp and RegistryBatch.cpp only).
//
// Storage: table reg_keys holds one row per key (its hive, its parent, its name in the case first given and its
// whole path below the hive in folded case, which is what lookups compare); table reg_values holds the values,
// keyed by (key id, folded value name). An open handle carries the id of its key, so a write never resolves its
// path again; a write to a key that was deleted meanwhile (by this or another process) fails on the foreign key
// and reports ERROR_KEY_DELETED. Key ids are never reused.
// Text is stored as UTF-8, a REG_DWORD as an integer, everything else as its bytes.
// Durability: WAL journal with synchronous=FULL; a write outside a batch commits before it returns. Another process
// holding the write lock is waited for (SQLite busy time-out, real time: this wait is a file lock, not a time-out
// the program can observe, so it does not go through the platform clock).
// All state is guarded by one mutex; the file is opened on first use and reopened when the device root changes
// or the file is replaced.
#pragma once

#include "platform/core/CeTypes.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/Transaction.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Sqlite {
class Statement;
}

class CRegistryStore {
public:
    struct KeyInfo {
        DWORD subKeys = 0;
        DWORD maxSubKeyLen = 0;
        DWORD values = 0;
        DWORD maxValueNameLen = 0;
        DWORD maxValueLen = 0;
    };

    static CRegistryStore& Instance();

    LONG OpenKey(HKEY base, std::wstring_view subKey, HKEY* result);
    LONG CreateKey(HKEY base, std::wstring_view subKey, HKEY* result, DWORD* disposition);
    LONG CloseKey(HKEY key);
    LONG DeleteKey(HKEY base, std::wstring_view subKey);
    LONG CheckKey(HKEY key);
    LONG EnumKey(HKEY key, DWORD index, std::wstring& name);
    LONG QueryInfo(HKEY key, KeyInfo& info);

    // Value data cross this interface in their API form (wide text with terminator for the string types).
    LONG QueryValue(HKEY key, std::wstring_view name, DWORD& type, std::vector<BYTE>& data);
    LONG SetValue(HKEY key, std::wstring_view name, DWORD type, const BYTE* data, DWORD size);
    LONG DeleteValue(HKEY key, std::wstring_view name);
    LONG EnumValue(HKEY key, DWORD index, std::wstring& name, DWORD& type, std::vector<BYTE>& data);

    // Batches: Begin returns a token (0 when no transaction could be started), End commits with the outermost.
    unsigned long long BeginBatch();
    LONG EndBatch(unsigned long long token);

    // Commits what is open and closes the file; the next call opens it again.
    void Reset();

private:
    struct OpenHandle {
        unsigned long long generation = 0;
        int64_t id = 0;
        int hive = 0;
        std::string pathFold; // folded UTF-8 path below the hive, "" for the hive itself
    };
    struct Statements;

    CRegistryStore();
    ~CRegistryStore();

    bool EnsureOpen();
    bool SameFile() const;
    int OpenFile(const std::string& file);
    int Configure();
    void Close();
    static void CommitAtExit();

    // Resolves a handle to the key it stands for in the file open now; null when the handle is not valid.
    const OpenHandle* Resolve(HKEY key);
    // EnsureOpen, then Resolve: ERROR_CANTOPEN or ERROR_INVALID_HANDLE when either fails. The caller holds the lock.
    LONG OpenAndResolve(HKEY key, const OpenHandle*& handle);
    // Steps a delete: ERROR_FILE_NOT_FOUND when it removed nothing.
    LONG StepDelete(Sqlite::Statement& s);
    // Binds key and index to an enumeration and steps to its row: ERROR_NO_MORE_ITEMS past the last.
    LONG StepEnum(Sqlite::Statement& s, int64_t id, DWORD index);
    HKEY AddHandle(const OpenHandle& handle);
    int64_t FindKey(int hive, const std::string& pathFold);
    bool KeyExists(int64_t id);

    std::recursive_mutex m_mutex;
    Sqlite::Database m_db;
    // Prepared on m_db, and finalized before it closes.
    std::unique_ptr<Statements> m_stmts;
    std::string m_root; // the device root whose file is open
    std::string m_file; // that file, and its identity when it was opened
    unsigned long long m_fileDevice = 0;
    unsigned long long m_fileInode = 0;
    unsigned long long m_generation = 0; // counts openings of the file; 0 while closed
    int m_batchDepth = 0;
    // The transaction of the outermost batch.
    Sqlite::Transaction m_batch;
    OpenHandle m_hives[3]; // HKCR, HKCU, HKLM in the open file
    std::unordered_map<uintptr_t, OpenHandle> m_handles;
    uintptr_t m_nextHandle = 0x1000;
    bool m_atExitRegistered = false;
    std::string m_reportedFailure; // the failure to open last told on stderr; told once, until the file opens

    // Scratch buffers of the write path, reused so that a write allocates nothing in the common case.
    std::string m_nameFold;
    std::string m_nameUtf8;
    std::string m_textUtf8;
};
