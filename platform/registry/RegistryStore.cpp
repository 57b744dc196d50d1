// CRegistryStore: the registry's SQLite file. See RegistryStore.h for the layout and the durability rules.
#include "platform/registry/RegistryStore.h"

#include "platform/core/DeviceCase.h"
#include "platform/core/DeviceRoot.h"
#include "platform/core/Utf8.h"
#include "platform/registry/Registry.h"
#include "platform/sqlite/Statement.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kHiveCount = 3;
const HKEY kHives[kHiveCount] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
constexpr int kBusyTimeoutMs = 10000;

int HiveIndex(HKEY key) {
    for (int i = 0; i < kHiveCount; ++i)
        if (key == kHives[i])
            return i;
    return -1;
}

// Names compare as the device compares them (DeviceCase.h); the stored folds are UTF-8.
void ToUtf8(std::wstring_view s, std::string& out) {
    out.clear();
    Utf8::Append(out, s);
}

void FoldToUtf8(std::wstring_view s, std::string& out) {
    out.clear();
    for (wchar_t c : s)
        Utf8::Append(out, DeviceCase::Fold(c));
}

std::wstring ColumnWide(Sqlite::Statement& s, int col) {
    const auto* t = reinterpret_cast<const unsigned char*>(s.ColumnText(col));
    std::wstring w;
    if (t)
        Utf8::DecodeInto(w, std::string_view(reinterpret_cast<const char*>(t), size_t(s.ColumnBytes(col))));
    return w;
}

// ---- Paths --------------------------------------------------------------------------------------------------------
// The components of a key path; empty components (doubled, leading or trailing backslashes) are skipped.
std::vector<std::wstring_view> SplitPath(std::wstring_view path) {
    std::vector<std::wstring_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring_view::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

void AppendFoldedComponent(std::string& path, std::wstring_view component) {
    if (!path.empty())
        path.push_back('\\');
    for (wchar_t c : component)
        Utf8::Append(path, DeviceCase::Fold(c));
}

// ---- Value data ---------------------------------------------------------------------------------------------------
bool IsStringType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Binds value data in their stored form. String data are read character by character (the caller's buffer need
// not be aligned for wchar_t); REG_SZ and REG_EXPAND_SZ end at their first terminator.
void BindData(Sqlite::Statement& s, int col, DWORD type, const BYTE* data, DWORD size, std::string& scratch) {
    if (IsStringType(type)) {
        scratch.clear();
        size_t n = size / sizeof(wchar_t);
        for (size_t i = 0; i < n; ++i) {
            wchar_t c;
            std::memcpy(&c, data + i * sizeof(wchar_t), sizeof(wchar_t));
            if (c == 0 && type != REG_MULTI_SZ)
                break;
            Utf8::Append(scratch, c);
        }
        s.BindText(col, scratch);
    } else if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD v;
        std::memcpy(&v, data, sizeof(v));
        s.BindInt64(col, int64_t(v));
    } else if (size == 0) {
        s.BindZeroBlob(col, 0);
    } else {
        s.BindBlob(col, data, int(size));
    }
}

// Reads stored value data back into their API form.
void ReadData(Sqlite::Statement& s, int col, DWORD type, std::vector<BYTE>& out) {
    out.clear();
    switch (s.ColumnType(col)) {
    case SQLITE_INTEGER: {
        DWORD v = DWORD(s.ColumnInt64(col));
        out.resize(sizeof(v));
        std::memcpy(out.data(), &v, sizeof(v));
        break;
    }
    case SQLITE_TEXT: {
        std::wstring w = ColumnWide(s, col);
        if (type != REG_MULTI_SZ)
            w.push_back(L'\0');
        out.resize(w.size() * sizeof(wchar_t));
        if (!out.empty()) // an empty REG_MULTI_SZ has no bytes at all
            std::memcpy(out.data(), w.data(), out.size());
        break;
    }
    case SQLITE_BLOB: {
        const BYTE* p = static_cast<const BYTE*>(s.ColumnBlob(col));
        out.assign(p, p + s.ColumnBytes(col));
        break;
    }
    default:
        break;
    }
}

LONG MapError(int rc, bool writing) {
    switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return ERROR_SUCCESS;
    case SQLITE_CONSTRAINT:
        return rc == SQLITE_CONSTRAINT_FOREIGNKEY ? ERROR_KEY_DELETED : ERROR_CANTWRITE;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return ERROR_BADDB;
    case SQLITE_NOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return writing ? ERROR_CANTWRITE : ERROR_CANTREAD;
    }
}

// Resets a statement when the step that uses it is done.
class StepScope {
public:
    explicit StepScope(Sqlite::Statement& s) : m_s(s) {}
    ~StepScope() { m_s.Reset(); }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    Sqlite::Statement& m_s;
};

void BindText(Sqlite::Statement& s, int col, const std::string& text) {
    s.BindText(col, text);
}

const char kSchema[] = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS reg_keys(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    hive INTEGER NOT NULL,                 -- 0 HKEY_CLASSES_ROOT, 1 HKEY_CURRENT_USER, 2 HKEY_LOCAL_MACHINE
    parent INTEGER REFERENCES reg_keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL,                    -- the key's own name, in the case first given
    path_fold TEXT NOT NULL,               -- the whole path below the hive, case folded
    UNIQUE(hive, path_fold));
CREATE INDEX IF NOT EXISTS reg_keys_parent ON reg_keys(parent);
CREATE TABLE IF NOT EXISTS reg_values(
    key_id INTEGER NOT NULL REFERENCES reg_keys(id) ON DELETE CASCADE,
    name_fold TEXT NOT NULL,
    name TEXT NOT NULL,
    type INTEGER NOT NULL,
    data,
    PRIMARY KEY(key_id, name_fold)) WITHOUT ROWID;
INSERT OR IGNORE INTO reg_keys(hive, parent, name, path_fold) VALUES (0, NULL, '', ''), (1, NULL, '', ''),
    (2, NULL, '', '');
COMMIT;
)sql";

// A registry made before holds both tables, the index and the three hive roots; its schema is not written again,
// so that opening it costs no sync.
bool SchemaInPlace(const Sqlite::Database& db) {
    Sqlite::Statement check;
    if (check.Prepare(db,
                      "SELECT (SELECT count(*) FROM sqlite_master WHERE name IN "
                      "('reg_keys', 'reg_keys_parent', 'reg_values')) = 3 AND "
                      "(SELECT count(*) FROM reg_keys WHERE parent IS NULL AND path_fold = '') = 3",
                      true) != SQLITE_OK)
        return false;
    return check.Step() == SQLITE_ROW && check.ColumnInt(0) == 1;
}

} // namespace

struct CRegistryStore::Statements {
    Sqlite::Statement findKey, keyExists, insertKey, deleteTree, enumKey, countKeys;
    Sqlite::Statement queryValue, setValue, deleteValue, enumValue, listValues;

    int Prepare(const Sqlite::Database& db) {
        const std::pair<Sqlite::Statement*, const char*> all[] = {
            {&findKey, "SELECT id FROM reg_keys WHERE hive=?1 AND path_fold=?2"},
            {&keyExists, "SELECT 1 FROM reg_keys WHERE id=?1"},
            {&insertKey, "INSERT INTO reg_keys(hive, parent, name, path_fold) VALUES(?1, ?2, ?3, ?4)"},
            {&deleteTree, "DELETE FROM reg_keys WHERE hive=?1 AND (path_fold=?2 OR (path_fold>=?3 AND path_fold<?4))"},
            {&enumKey, "SELECT name FROM reg_keys WHERE parent=?1 ORDER BY path_fold LIMIT 1 OFFSET ?2"},
            {&countKeys, "SELECT count(*), coalesce(max(length(name)), 0) FROM reg_keys WHERE parent=?1"},
            {&queryValue, "SELECT type, data FROM reg_values WHERE key_id=?1 AND name_fold=?2"},
            // A value written as it already stands changes no page, so its commit costs no sync.
            {&setValue, "INSERT INTO reg_values(key_id, name_fold, name, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
                        "ON CONFLICT(key_id, name_fold) DO UPDATE SET type=excluded.type, data=excluded.data "
                        "WHERE type IS NOT excluded.type OR data IS NOT excluded.data"},
            {&deleteValue, "DELETE FROM reg_values WHERE key_id=?1 AND name_fold=?2"},
            {&enumValue,
             "SELECT name, type, data FROM reg_values WHERE key_id=?1 ORDER BY name_fold LIMIT 1 OFFSET ?2"},
            {&listValues, "SELECT name, type, data FROM reg_values WHERE key_id=?1"},
        };
        for (const auto& [stmt, sql] : all) {
            int rc = stmt->Prepare(db, sql, true);
            if (rc != SQLITE_OK)
                return rc;
        }
        return SQLITE_OK;
    }
};

CRegistryStore& CRegistryStore::Instance() {
    // Never destroyed: static objects of other files may still use the registry while the process ends.
    static CRegistryStore* s_store = new CRegistryStore;
    return *s_store;
}

CRegistryStore::CRegistryStore() = default;

CRegistryStore::~CRegistryStore() {
    Close();
}

void CRegistryStore::CommitAtExit() {
    Instance().Reset();
}

void CRegistryStore::Reset() {
    std::lock_guard lock(m_mutex);
    Close();
}

bool CRegistryStore::EnsureOpen() {
    const std::string& root = DeviceRoot::Get();
    if (m_db) {
        // Inside a batch the open transaction holds the file; otherwise a file removed or replaced from outside
        // (a device root deleted and made again at the same place) is opened anew.
        if (root == m_root && (m_batchDepth > 0 || SameFile()))
            return true;
        Close();
    }
    DeviceRoot::Prepare(); // a device root removed from outside is made again (a failure shows in the open)
    std::string file = DeviceRoot::RegistryFile();
    if (OpenFile(file) != SQLITE_OK)
        return false;
    struct stat st {};
    ::stat(file.c_str(), &st);
    m_file = file;
    m_fileDevice = st.st_dev;
    m_fileInode = st.st_ino;
    m_root = root;
    if (!m_atExitRegistered) {
        m_atExitRegistered = true;
        std::atexit(&CRegistryStore::CommitAtExit);
    }
    return true;
}

bool CRegistryStore::SameFile() const {
    struct stat st {};
    return ::stat(m_file.c_str(), &st) == 0 && st.st_dev == m_fileDevice && st.st_ino == m_fileInode;
}

namespace {

// Creates the file owner-only, or takes group and other rights away from an existing one.
void PrepareFile(const std::string& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0)
        ::fchmod(fd, st.st_mode & 0700);
    ::close(fd);
}

// Keeps a damaged file as <file>.damaged-<local time> (its write-ahead log beside it) so that nothing is thrown
// away, and says so on stderr.
bool MoveAside(const std::string& file, const std::string& why) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    std::string target = file + ".damaged-" + stamp;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = file + ".damaged-" + stamp + "-" + std::to_string(n);
    if (std::rename(file.c_str(), target.c_str()) != 0)
        return false; // errno tells why; the caller reports it with the failure to open
    std::rename((file + "-wal").c_str(), (target + "-wal").c_str());
    ::unlink((file + "-shm").c_str());
    std::fprintf(stderr, "Registry: %s is damaged (%s); it is kept as %s and an empty registry is used.\n",
                 file.c_str(), why.c_str(), target.c_str());
    return true;
}

bool IsBusy(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Two programs opening a new registry at the same moment (the program and Messenger) can meet while one switches
// the file to WAL or writes the schema; SQLite then answers "busy" without calling the busy handler. Such a step is
// tried again until the busy time-out has passed. This is a file-lock wait the program never sees, so it runs in
// real time.
int RetryWhileBusy(Sqlite::Database& db, const std::function<int()>& step) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (;;) {
        const int rc = step();
        if (!IsBusy(rc) || std::chrono::steady_clock::now() >= deadline)
            return rc;
        if (db.InTransaction())
            db.Exec("ROLLBACK");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool IsDamage(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

} // namespace

int CRegistryStore::OpenFile(const std::string& file) {
    static unsigned long long s_openings = 0;
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < 2; ++attempt) {
        PrepareFile(file);
        rc = m_db.Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
        std::string why;
        if (rc == SQLITE_OK)
            rc = Configure();
        if (rc == SQLITE_OK) {
            m_reportedFailure.clear();
            m_generation = ++s_openings;
            for (int i = 0; i < kHiveCount; ++i) {
                m_hives[i] = OpenHandle{m_generation, FindKey(i, std::string()), i, std::string()};
            }
            return SQLITE_OK;
        }
        why = m_db.Message();
        if ((rc & 0xFF) == SQLITE_CORRUPT && why == "not an error")
            why = "integrity check failed";
        m_stmts.reset();
        m_db.Close();
        if (attempt == 0 && IsDamage(rc)) {
            if (MoveAside(file, why))
                continue;
            why += std::string(", and it cannot be moved aside: ") + std::strerror(errno);
        }
        // Every registry call tries again; the same failure is told once, not at each of them.
        const std::string failure = file + ": " + why;
        if (failure != m_reportedFailure)
            std::fprintf(stderr,
                         "Registry: cannot open %s; the device runs without its registry (nothing read or kept) "
                         "until it opens\n",
                         failure.c_str());
        m_reportedFailure = failure;
        break;
    }
    return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
}

int CRegistryStore::Configure() {
    m_db.SetExtendedResultCodes(true);
    m_db.SetBusyTimeout(kBusyTimeoutMs);
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
        int rc = RetryWhileBusy(m_db, [&] { return m_db.Exec(pragma); });
        if (rc != SQLITE_OK)
            return rc;
    }
    int checked = RetryWhileBusy(m_db, [&] {
        Sqlite::Statement check;
        int rc = check.Prepare(m_db, "PRAGMA quick_check(1)", true);
        if (rc != SQLITE_OK)
            return rc;
        rc = check.Step();
        if (rc != SQLITE_ROW)
            return rc;
        const char* verdict = check.ColumnText(0);
        return verdict && std::strcmp(verdict, "ok") == 0 ? SQLITE_OK : SQLITE_CORRUPT;
    });
    if (checked != SQLITE_OK)
        return checked;
    int rc = SchemaInPlace(m_db) ? SQLITE_OK : RetryWhileBusy(m_db, [&] { return m_db.Exec(kSchema); });
    if (rc != SQLITE_OK) {
        if (m_db.InTransaction())
            m_db.Exec("ROLLBACK");
        return rc;
    }
    m_stmts = std::make_unique<Statements>();
    return m_stmts->Prepare(m_db);
}

void CRegistryStore::Close() {
    if (!m_db)
        return;
    if (m_batchDepth > 0 && m_batch.IsOpen())
        m_batch.Commit();
    m_batch = Sqlite::Transaction(); // one whose commit failed is rolled back
    m_batchDepth = 0;
    m_stmts.reset();
    m_db.Close();
    m_generation = 0;
    m_root.clear();
}

LONG CRegistryStore::OpenAndResolve(HKEY key, const OpenHandle*& handle) {
    if (!EnsureOpen())
        return ERROR_CANTOPEN;
    handle = Resolve(key);
    return handle ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG CRegistryStore::StepDelete(Sqlite::Statement& s) {
    int rc = s.Step();
    if (rc != SQLITE_DONE)
        return MapError(rc, true);
    return m_db.Changes() > 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG CRegistryStore::StepEnum(Sqlite::Statement& s, int64_t id, DWORD index) {
    s.BindInt64(1, id);
    s.BindInt64(2, int64_t(index));
    int rc = s.Step();
    if (rc == SQLITE_DONE)
        return ERROR_NO_MORE_ITEMS;
    return rc == SQLITE_ROW ? ERROR_SUCCESS : MapError(rc, false);
}

const CRegistryStore::OpenHandle* CRegistryStore::Resolve(HKEY key) {
    int hive = HiveIndex(key);
    if (hive >= 0)
        return &m_hives[hive];
    auto it = m_handles.find(reinterpret_cast<uintptr_t>(key));
    if (it == m_handles.end() || it->second.generation != m_generation)
        return nullptr;
    return &it->second;
}

HKEY CRegistryStore::AddHandle(const OpenHandle& handle) {
    uintptr_t value = m_nextHandle;
    m_nextHandle += 4;
    m_handles[value] = handle;
    return reinterpret_cast<HKEY>(value);
}

int64_t CRegistryStore::FindKey(int hive, const std::string& pathFold) {
    Sqlite::Statement& s = m_stmts->findKey;
    StepScope scope(s);
    s.BindInt(1, hive);
    BindText(s, 2, pathFold);
    return s.Step() == SQLITE_ROW ? s.ColumnInt64(0) : 0;
}

bool CRegistryStore::KeyExists(int64_t id) {
    Sqlite::Statement& s = m_stmts->keyExists;
    StepScope scope(s);
    s.BindInt64(1, id);
    return s.Step() == SQLITE_ROW;
}

LONG CRegistryStore::OpenKey(HKEY base, std::wstring_view subKey, HKEY* result) {
    std::lock_guard lock(m_mutex);
    const OpenHandle* from = nullptr;
    if (LONG r = OpenAndResolve(base, from); r != ERROR_SUCCESS)
        return r;
    OpenHandle opened = *from;
    auto parts = SplitPath(subKey);
    if (parts.empty()) {
        if (!KeyExists(opened.id))
            return ERROR_KEY_DELETED;
    } else {
        for (auto part : parts)
            AppendFoldedComponent(opened.pathFold, part);
        opened.id = FindKey(opened.hive, opened.pathFold);
        if (opened.id == 0)
            return ERROR_FILE_NOT_FOUND;
    }
    *result = AddHandle(opened);
    return ERROR_SUCCESS;
}

LONG CRegistryStore::CreateKey(HKEY base, std::wstring_view subKey, HKEY* result, DWORD* disposition) {
    std::lock_guard lock(m_mutex);
    const OpenHandle* from = nullptr;
    if (LONG r = OpenAndResolve(base, from); r != ERROR_SUCCESS)
        return r;
    OpenHandle key = *from;
    auto parts = SplitPath(subKey);

    // The common case, a key that exists already, takes one lookup.
    std::string fullPath = key.pathFold;
    for (auto part : parts)
        AppendFoldedComponent(fullPath, part);
    int64_t existing = parts.empty() ? (KeyExists(key.id) ? key.id : 0) : FindKey(key.hive, fullPath);
    bool created = false;
    if (existing != 0) {
        key.id = existing;
        key.pathFold = fullPath;
    } else {
        if (parts.empty())
            return ERROR_KEY_DELETED;
        // Its own transaction, or a savepoint inside an open batch.
        Sqlite::Transaction tx(m_db, m_batchDepth > 0 ? Sqlite::Transaction::Kind::Savepoint
                                                      : Sqlite::Transaction::Kind::Immediate);
        if (tx.Result() != SQLITE_OK)
            return MapError(tx.Result(), true);
        if (!KeyExists(key.id))
            return ERROR_KEY_DELETED;
        for (auto part : parts) {
            AppendFoldedComponent(key.pathFold, part);
            int64_t id = FindKey(key.hive, key.pathFold);
            created = id == 0;
            if (created) {
                Sqlite::Statement& s = m_stmts->insertKey;
                StepScope scope(s);
                ToUtf8(part, m_nameUtf8);
                s.BindInt(1, key.hive);
                s.BindInt64(2, key.id);
                BindText(s, 3, m_nameUtf8);
                BindText(s, 4, key.pathFold);
                int rc = s.Step();
                if (rc != SQLITE_DONE)
                    return MapError(rc, true);
                id = m_db.LastInsertRowid();
            }
            key.id = id;
        }
        LONG r = MapError(tx.Commit(), true);
        if (r != ERROR_SUCCESS)
            return r;
    }
    *result = AddHandle(key);
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG CRegistryStore::CloseKey(HKEY key) {
    std::lock_guard lock(m_mutex);
    if (HiveIndex(key) >= 0)
        return ERROR_SUCCESS;
    return m_handles.erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG CRegistryStore::CheckKey(HKEY key) {
    std::lock_guard lock(m_mutex);
    if (!EnsureOpen())
        return ERROR_CANTOPEN;
    return Resolve(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG CRegistryStore::DeleteKey(HKEY base, std::wstring_view subKey) {
    std::lock_guard lock(m_mutex);
    const OpenHandle* from = nullptr;
    if (LONG r = OpenAndResolve(base, from); r != ERROR_SUCCESS)
        return r;
    auto parts = SplitPath(subKey);
    if (parts.empty())
        return ERROR_INVALID_PARAMETER;
    std::string path = from->pathFold;
    for (auto part : parts)
        AppendFoldedComponent(path, part);
    // The key and everything below it: paths from "<path>\" up to (not including) "<path>]", ']' following '\'.
    std::string below = path + '\\';
    std::string after = path + ']';
    Sqlite::Statement& s = m_stmts->deleteTree;
    StepScope scope(s);
    s.BindInt(1, from->hive);
    BindText(s, 2, path);
    BindText(s, 3, below);
    BindText(s, 4, after);
    return StepDelete(s);
}

LONG CRegistryStore::EnumKey(HKEY key, DWORD index, std::wstring& name) {
    std::lock_guard lock(m_mutex);
    const OpenHandle* h = nullptr;
    if (LONG r = OpenAndResolve(key, h); r != ERROR_SUCCESS)
        return r;
    Sqlite::Statement& s = m_stmts->enumKey;
    StepScope scope(s);
    if (LONG r = StepEnum(s, h->id, index); r != ERROR_SUCCESS)
        return r;
    name = ColumnWide(s, 0);
    return ERROR_SUCCESS;
}

LONG CRegistryStore::QueryInfo(HKEY key, KeyInfo& info) {
    std::lock_guard lock(m_mutex);
    const OpenHandle* h = nullptr;
    if (LONG r = OpenAndResolve(key, h); r != ERROR_SUCCESS)
        return r;
    if (!KeyExists(h->id))
        return ERROR_KEY_DELETED;
    info = KeyInfo{};
    {
        Sqlite::Statement& s = m_stmts->countKeys;
        StepScope scope(s);
        s.BindInt64(1, h->id);
        int rc = s.Step();
        if (rc != SQLITE_ROW)
            return MapError(rc, false);
        info.subKeys = DWORD(s.ColumnInt64(0));
        info.maxSubKeyLen = DWORD(s.ColumnInt64(1));
    }
    Sqlite::Statement& s = m_stmts->listValues;
    StepScope scope(s);
    s.BindInt64(1, h->id);
    std::vector<BYTE> data;
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
        ++info.values;
        info.maxValueNameLen = std::max(info.maxValueNameLen, DWORD(ColumnWide(s, 0).size()));
        ReadData(s, 2, DWORD(s.ColumnInt64(1)), data);
        info.maxValueLen = std::max(info.maxValueLen, DWORD(data.size()));
    }
    return rc == SQLITE_DONE ? ERROR_SUCCESS : MapError(rc, false);
}

LONG CRegistryStore::QueryValue(HKEY key, std::wstring_view name, DWORD& type, std::vector<BYTE>& data) {
    std::lock_guard lock(m_mutex);
    const OpenHandle* h = nullptr;
    if (LONG r = OpenAndResolve(key, h); r != ERROR_SUCCESS)
        return r;
    FoldToUtf8(name, m_nameFold);
    Sqlite::Statement& s = m_stmts->queryValue;
    StepScope scope(s);
    s.BindInt64(1, h->id);
    BindText(s, 2, m_nameFold);
    int rc = s.Step();
    if (rc == SQLITE_DONE)
        return KeyExists(h->id) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    if (rc != SQLITE_ROW)
        return MapError(rc, false);
    type = DWORD(s.ColumnInt64(0));
    ReadData(s, 1, type, data);
    return ERROR_SUCCESS;
}

LONG CRegistryStore::SetValue(HKEY key, std::wstring_view name, DWORD type, const BYTE* data, DWORD size) {
    std::lock_guard lock(m_mutex);
    const OpenHandle* h = nullptr;
    if (LONG r = OpenAndResolve(key, h); r != ERROR_SUCCESS)
        return r;
    FoldToUtf8(name, m_nameFold);
    ToUtf8(name, m_nameUtf8);
    Sqlite::Statement& s = m_stmts->setValue;
    StepScope scope(s);
    s.BindInt64(1, h->id);
    BindText(s, 2, m_nameFold);
    BindText(s, 3, m_nameUtf8);
    s.BindInt64(4, int64_t(type));
    BindData(s, 5, type, data, size, m_textUtf8);
    int rc = s.Step();
    return rc == SQLITE_DONE ? ERROR_SUCCESS : MapError(rc, true);
}

LONG CRegistryStore::DeleteValue(HKEY key, std::wstring_view name) {
    std::lock_guard lock(m_mutex);
    const OpenHandle* h = nullptr;
    if (LONG r = OpenAndResolve(key, h); r != ERROR_SUCCESS)
        return r;
    FoldToUtf8(name, m_nameFold);
    Sqlite::Statement& s = m_stmts->deleteValue;
    StepScope scope(s);
    s.BindInt64(1, h->id);
    BindText(s, 2, m_nameFold);
    return StepDelete(s);
}

LONG CRegistryStore::EnumValue(HKEY key, DWORD index, std::wstring& name, DWORD& type, std::vector<BYTE>& data) {
    std::lock_guard lock(m_mutex);
    const OpenHandle* h = nullptr;
    if (LONG r = OpenAndResolve(key, h); r != ERROR_SUCCESS)
        return r;
    Sqlite::Statement& s = m_stmts->enumValue;
    StepScope scope(s);
    if (LONG r = StepEnum(s, h->id, index); r != ERROR_SUCCESS)
        return r;
    name = ColumnWide(s, 0);
    type = DWORD(s.ColumnInt64(1));
    ReadData(s, 2, type, data);
    return ERROR_SUCCESS;
}

unsigned long long CRegistryStore::BeginBatch() {
    std::lock_guard lock(m_mutex);
    if (!EnsureOpen())
        return 0;
    if (m_batchDepth == 0 && m_batch.Begin(m_db, Sqlite::Transaction::Kind::Immediate) != SQLITE_OK)
        return 0;
    ++m_batchDepth;
    return m_generation;
}

LONG CRegistryStore::EndBatch(unsigned long long token) {
    std::lock_guard lock(m_mutex);
    // A batch of an earlier opening was committed when that opening closed.
    if (token == 0 || token != m_generation || m_batchDepth == 0)
        return ERROR_SUCCESS;
    if (--m_batchDepth > 0)
        return ERROR_SUCCESS;
    if (!m_batch.IsOpen())
        return ERROR_CANTWRITE; // a failed write inside the batch rolled the transaction back
    LONG r = MapError(m_batch.Commit(), true);
    if (r != ERROR_SUCCESS)
        m_batch.Rollback();
    return r;
}
