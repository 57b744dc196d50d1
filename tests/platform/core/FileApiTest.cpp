// The Win32 file functions on the device: create dispositions, file pointer and size, search, copy, move,
// delete, folders, attributes and file times.
#include "platform/core/Clock.h"
#include "platform/core/FileApi.h"
#include "support/SystemTimes.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class FileApi : public ::testing::Test {
protected:
    // Writes a device file with the given content.
    static void Put(const wchar_t* path, const std::string& data) {
        HANDLE h = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(h, data.data(), DWORD(data.size()), &written, nullptr));
        CloseHandle(h);
    }
    // The content of a device file, or "<missing>".
    static std::string Get(const wchar_t* path) {
        HANDLE h = CreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return "<missing>";
        std::string data(GetFileSize(h, nullptr), '\0');
        DWORD read = 0;
        ReadFile(h, data.data(), DWORD(data.size()), &read, nullptr);
        CloseHandle(h);
        return data.substr(0, read);
    }
    static std::vector<std::wstring> List(const wchar_t* pattern) {
        std::vector<std::wstring> names;
        WIN32_FIND_DATA fd;
        HANDLE h = FindFirstFile(pattern, &fd);
        if (h == INVALID_HANDLE_VALUE)
            return names;
        do
            names.push_back(fd.cFileName);
        while (FindNextFile(h, &fd));
        FindClose(h);
        return names;
    }
    TempDeviceRoot m_root;
};

TEST_F(FileApi, CreateDispositions) {
    Put(L"\\existing.txt", "old");
    struct Case {
        const wchar_t* path;
        DWORD disposition;
        bool ok;
        DWORD error;         // last error afterwards
        const char* content; // of the file afterwards
    };
    const Case cases[] = {
        {L"\\existing.txt", CREATE_NEW, false, ERROR_FILE_EXISTS, "old"},
        {L"\\existing.txt", OPEN_EXISTING, true, ERROR_SUCCESS, "old"},
        {L"\\existing.txt", OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "old"},
        {L"\\existing.txt", CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
        {L"\\missing.txt", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, "<missing>"},
        {L"\\missing.txt", TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, "<missing>"},
        {L"\\nofolder\\x.txt", CREATE_ALWAYS, false, ERROR_PATH_NOT_FOUND, "<missing>"},
        {L"\\new1.txt", CREATE_NEW, true, ERROR_SUCCESS, ""},
        {L"\\new2.txt", OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
        {L"\\existing.txt", 0, false, ERROR_INVALID_PARAMETER, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "disposition " << c.disposition << " on " << std::string(c.path, c.path + std::wcslen(c.path)));
        SetLastError(12345);
        HANDLE h = CreateFile(c.path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition, 0, nullptr);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.ok);
        EXPECT_EQ(GetLastError(), c.error);
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        EXPECT_EQ(Get(c.path), c.content);
    }
    // A folder is no file.
    ASSERT_TRUE(CreateDirectory(L"\\Folder", nullptr));
    EXPECT_EQ(CreateFile(L"\\folder", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

TEST_F(FileApi, PointerSizeAndEndOfFile) {
    HANDLE h = CreateFile(L"\\data.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
    EXPECT_EQ(GetFileSize(h, nullptr), 10u);
    EXPECT_EQ(SetFilePointer(h, -4, nullptr, FILE_END), 6u);
    char buf[8] = {};
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(std::string(buf, n), "6789");
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr)); // end of file: success, nothing read
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(SetFilePointer(h, 3, nullptr, FILE_BEGIN), 3u);
    ASSERT_TRUE(SetEndOfFile(h));
    EXPECT_EQ(GetFileSize(h, nullptr), 3u);
    EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NEGATIVE_SEEK));
    LONG high = 1; // 4 GiB + 2 from the start, without writing anything
    EXPECT_EQ(SetFilePointer(h, 2, &high, FILE_BEGIN), 2u);
    EXPECT_EQ(high, 1);
    EXPECT_TRUE(FlushFileBuffers(h));
    CloseHandle(h);

    // A handle opened for reading does not write, and the other way round.
    h = CreateFile(L"\\data.bin", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    CloseHandle(h);
    h = CreateFile(L"\\data.bin", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
    CloseHandle(h);
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(FileApi, SearchListsMatchesSortedAndSurvivesDeletion) {
    ASSERT_TRUE(CreateDirectory(L"\\Save", nullptr));
    for (const wchar_t* name : {L"\\Save\\0002_Manu.cdb", L"\\Save\\0001_Auto.cdb", L"\\Save\\001_Auto.cdb",
                                L"\\Save\\0003_Auto.cdb.bak", L"\\Save\\notes.txt"})
        Put(name, "x");
    ASSERT_TRUE(CreateDirectory(L"\\Save\\Sub", nullptr));
    EXPECT_EQ(List(L"\\save\\????_????.cdb"), (std::vector<std::wstring>{L"0001_Auto.cdb", L"0002_Manu.cdb"}));
    EXPECT_EQ(List(L"\\Save\\*.*").size(), 6u);
    EXPECT_EQ(List(L"\\Save\\sub"), std::vector<std::wstring>{L"Sub"});

    // Emptying a folder while walking it (as the program does with "\Import") sees every file once.
    WIN32_FIND_DATA fd;
    HANDLE h = FindFirstFile(L"\\Save\\*.*", &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    int deleted = 0;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            deleted += DeleteFile((std::wstring(L"\\Save\\") + fd.cFileName).c_str());
    } while (FindNextFile(h, &fd));
    FindClose(h);
    EXPECT_EQ(deleted, 5);
    EXPECT_EQ(List(L"\\Save\\*.*"), std::vector<std::wstring>{L"Sub"});

    SetLastError(0);
    EXPECT_EQ(FindFirstFile(L"\\Save\\*.cdb", &fd), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFile(L"\\Nowhere\\*.cdb", &fd), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST_F(FileApi, CopyWithAndWithoutOverwrite) {
    Put(L"\\source.cdb", "new data");
    Put(L"\\target.cdb", "old");
    EXPECT_FALSE(CopyFile(L"\\source.cdb", L"\\TARGET.cdb", TRUE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
    EXPECT_EQ(Get(L"\\target.cdb"), "old");

    ASSERT_TRUE(CopyFile(L"\\source.cdb", L"\\TARGET.cdb", FALSE));
    EXPECT_EQ(Get(L"\\target.cdb"), "new data");
    EXPECT_EQ(TempDeviceRoot::Names(m_root.Fs()), (std::set<std::string>{"source.cdb", "target.cdb"}));

    ASSERT_TRUE(CopyFile(L"\\source.cdb", L"\\fresh.cdb", TRUE));
    EXPECT_EQ(Get(L"\\fresh.cdb"), "new data");

    EXPECT_FALSE(CopyFile(L"\\missing.cdb", L"\\x.cdb", FALSE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(CopyFile(L"\\source.cdb", L"\\NoFolder\\x.cdb", FALSE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));

    // A read-only destination is not replaced.
    ASSERT_TRUE(SetFileAttributes(L"\\fresh.cdb", FILE_ATTRIBUTE_READONLY));
    Put(L"\\source.cdb", "newer");
    EXPECT_FALSE(CopyFile(L"\\source.cdb", L"\\fresh.cdb", FALSE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Get(L"\\fresh.cdb"), "new data");
}

TEST_F(FileApi, MoveRenamesAndNeverOverwrites) {
    ASSERT_TRUE(CreateDirectory(L"\\Import", nullptr));
    ASSERT_TRUE(CreateDirectory(L"\\Valdrex", nullptr));
    Put(L"\\Import\\STAMM.DAT", "master");
    Put(L"\\Valdrex\\passive.dtr", "previous");

    EXPECT_FALSE(MoveFile(L"\\Import\\STAMM.DAT", L"\\Valdrex\\passive.dtr"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(Get(L"\\Valdrex\\passive.dtr"), "previous");
    EXPECT_EQ(Get(L"\\Import\\STAMM.DAT"), "master");

    ASSERT_TRUE(DeleteFile(L"\\Valdrex\\passive.dtr"));
    ASSERT_TRUE(MoveFile(L"\\import\\stamm.dat", L"\\Valdrex\\passive.dtr"));
    EXPECT_EQ(Get(L"\\Valdrex\\passive.dtr"), "master");
    EXPECT_TRUE(TempDeviceRoot::Names(m_root.Fs("Import")).empty());

    // A change of case only is a rename of the same entry.
    ASSERT_TRUE(MoveFile(L"\\Valdrex\\passive.dtr", L"\\Valdrex\\PASSIVE.DTR"));
    EXPECT_EQ(TempDeviceRoot::Names(m_root.Fs("Valdrex")), std::set<std::string>{"PASSIVE.DTR"});

    // Folders move with their content.
    ASSERT_TRUE(MoveFile(L"\\Valdrex", L"\\Valdrex2"));
    EXPECT_EQ(Get(L"\\Valdrex2\\passive.dtr"), "master");

    EXPECT_FALSE(MoveFile(L"\\missing", L"\\x"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileApi, DeleteAndFolders) {
    EXPECT_TRUE(CreateDirectory(L"\\Export", nullptr));
    EXPECT_FALSE(CreateDirectory(L"\\EXPORT", nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectory(L"\\a\\b", nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));

    Put(L"\\Export\\1234    .DAT", "x");
    EXPECT_FALSE(RemoveDirectory(L"\\Export"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DIR_NOT_EMPTY));
    EXPECT_FALSE(DeleteFile(L"\\Export"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(RemoveDirectory(L"\\Export\\1234    .DAT"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DIRECTORY));
    EXPECT_TRUE(DeleteFile(L"\\export\\1234    .dat"));
    EXPECT_FALSE(DeleteFile(L"\\export\\1234    .dat"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(RemoveDirectory(L"\\Export"));
    EXPECT_EQ(GetFileAttributes(L"\\Export"), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(RemoveDirectory(L"\\"));
}

TEST_F(FileApi, Attributes) {
    SetLastError(0);
    EXPECT_EQ(GetFileAttributes(L"\\missing.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributes(L"\\missing\\x.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(GetFileAttributes(L"\\"), DWORD(FILE_ATTRIBUTE_DIRECTORY));

    Put(L"\\plain.txt", "x");
    Put(L"\\.profile", "x");
    ASSERT_TRUE(CreateDirectory(L"\\Windows", nullptr));
    EXPECT_EQ(GetFileAttributes(L"\\plain.txt"), DWORD(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributes(L"\\.profile"), DWORD(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(GetFileAttributes(L"\\windows"), DWORD(FILE_ATTRIBUTE_DIRECTORY));

    // Read-only is the host write permission and holds for every user, root included.
    ASSERT_TRUE(SetFileAttributes(L"\\plain.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(GetFileAttributes(L"\\PLAIN.TXT"), DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    struct stat st;
    ASSERT_EQ(::stat(m_root.Fs("plain.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0222, 0u);
    EXPECT_EQ(CreateFile(L"\\plain.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(DeleteFile(L"\\plain.txt"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    WIN32_FIND_DATA fd;
    HANDLE h = FindFirstFile(L"\\plain.*", &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(fd.dwFileAttributes, DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(fd.nFileSizeLow, 1u);
    FindClose(h);

    ASSERT_TRUE(SetFileAttributes(L"\\plain.txt", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes(L"\\plain.txt"), DWORD(FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFile(L"\\plain.txt"));

    // A read-only folder still takes new files but is not removed.
    ASSERT_TRUE(SetFileAttributes(L"\\Windows", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(L"\\Windows"), DWORD(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
    Put(L"\\Windows\\question.wav", "RIFF");
    ASSERT_TRUE(DeleteFile(L"\\Windows\\question.wav"));
    EXPECT_FALSE(RemoveDirectory(L"\\Windows"));
}

TEST_F(FileApi, LastWriteTimeIsDeviceLocalTime) {
    // A file written now carries the device's local time, offset included.
    const SYSTEMTIME deviceNow = systemtimes::Time(2004, 2, 29, 23, 59, 0);
    ASSERT_TRUE(SetLocalTime(&deviceNow));
    Put(L"\\written.cdb", "x");
    WIN32_FIND_DATA fd;
    HANDLE h = FindFirstFile(L"\\written.cdb", &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FindClose(h);
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(&fd.ftLastWriteTime, &st));
    FILETIME expected, got;
    SystemTimeToFileTime(&deviceNow, &expected);
    got = fd.ftLastWriteTime;
    const auto value = [](const FILETIME& f) { return (LONGLONG(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
    EXPECT_LT(std::llabs(value(got) - value(expected)), 10LL * 10000000)
        << st.wYear << "-" << st.wMonth << "-" << st.wDay << " " << st.wHour << ":" << st.wMinute;

    // SetFileTime takes device local time, and a copy keeps it.
    const SYSTEMTIME stamp = systemtimes::Time(2003, 7, 14, 8, 30, 15);
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&stamp, &ft));
    h = CreateFile(L"\\written.cdb", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &ft));
    FILETIME readBack;
    ASSERT_TRUE(GetFileTime(h, nullptr, nullptr, &readBack));
    CloseHandle(h);
    EXPECT_EQ(value(readBack), value(ft));
    ASSERT_TRUE(CopyFile(L"\\written.cdb", L"\\copy.cdb", TRUE));
    h = FindFirstFile(L"\\copy.cdb", &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FindClose(h);
    ASSERT_TRUE(FileTimeToSystemTime(&fd.ftLastWriteTime, &st));
    EXPECT_EQ(std::vector<int>({st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond}),
              std::vector<int>({2003, 7, 14, 8, 30, 15}));
}

} // namespace
