// Device paths: the device root's layout, case-blind resolution, paths that try to leave the device, links the
// user placed, and the search-pattern rules.
#include "platform/core/DevicePath.h"
#include "platform/core/FileApi.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

HANDLE Create(const wchar_t* path, DWORD disposition = CREATE_ALWAYS) {
    return CreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool WriteAll(HANDLE h, const std::string& data) {
    DWORD written = 0;
    return WriteFile(h, data.data(), DWORD(data.size()), &written, nullptr) && written == data.size();
}

} // namespace

namespace {
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : mode_t(07777);
}
} // namespace

TEST(DeviceRoot, SetCreatesTheRootWithFsAndRunAllOwnerOnly) {
    TempDeviceRoot root;
    EXPECT_EQ(DeviceRoot::Get(), root.Root());
    EXPECT_EQ(DeviceRoot::FsDir(), root.Fs());
    for (const std::string& dir : {root.Root(), root.Fs(), DeviceRoot::RunDir()})
        EXPECT_EQ(ModeOf(dir), 0700u) << dir;
    EXPECT_EQ(DeviceRoot::RegistryFile(), root.Root() + "/registry.db");

    // What the program makes there later is owner-only too, whatever mode it asks for: the device's files and
    // folders, and those another library makes (the database).
    ASSERT_TRUE(CreateDirectory(L"\\Export", nullptr));
    HANDLE h = Create(L"\\Export\\L0001.txt");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    ASSERT_TRUE(CopyFile(L"\\Export\\L0001.txt", L"\\Export\\Kopie.txt", TRUE));
    const int fd = ::open(root.Fs("Export/other.db").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(ModeOf(root.Fs("Export")), 0700u);
    for (const char* file : {"Export/L0001.txt", "Export/Kopie.txt", "Export/other.db"})
        EXPECT_EQ(ModeOf(root.Fs(file)), 0600u) << file;
}

TEST(DeviceRoot, AnEarlierDeviceRootIsMadeOwnerOnlyAnotherFolderKeepsItsRights) {
    TempDeviceRoot root;
    // A device root of an earlier version, made under the umask.
    ASSERT_EQ(::chmod(root.Root().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(root.Fs().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(DeviceRoot::RunDir().c_str(), 0755), 0);
    ASSERT_TRUE(DeviceRoot::Set(root.Root()));
    for (const std::string& dir : {root.Root(), root.Fs(), DeviceRoot::RunDir()})
        EXPECT_EQ(ModeOf(dir), 0700u) << dir;

    // A folder that holds no device yet (a shared one given by mistake) keeps its own rights; what the device
    // puts into it is owner-only.
    const std::string shared = root.Base() + "/shared";
    ASSERT_TRUE(std::filesystem::create_directory(shared));
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_TRUE(DeviceRoot::Set(shared));
    EXPECT_EQ(ModeOf(shared), 01777u);
    EXPECT_EQ(ModeOf(shared + "/fs"), 0700u);
    EXPECT_EQ(ModeOf(shared + "/run"), 0700u);
    ASSERT_TRUE(DeviceRoot::Set(root.Root()));
}

TEST(DevicePath, ComponentsMatchWithoutRegardToCaseAndNewOnesKeepTheirCase) {
    TempDeviceRoot root;
    ASSERT_TRUE(CreateDirectory(L"\\Import", nullptr));
    HANDLE h = Create(L"\\Import\\X.DAT", CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(WriteAll(h, "payload"));
    CloseHandle(h);
    EXPECT_EQ(TempDeviceRoot::Names(root.Fs("Import")), std::set<std::string>{"X.DAT"});

    WIN32_FIND_DATA fd;
    HANDLE find = FindFirstFile(L"\\import\\*.dat", &fd);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(fd.cFileName, L"X.DAT");
    EXPECT_FALSE(FindNextFile(find, &fd));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_FILES));
    FindClose(find);

    h = CreateFile(L"/IMPORT/x.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    char buf[16] = {};
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &read, nullptr));
    EXPECT_EQ(std::string(buf, read), "payload");
    CloseHandle(h);

    DevicePath::Resolved r;
    ASSERT_TRUE(DevicePath::Resolve(L"import\\.\\NEW.txt", r));
    EXPECT_EQ(r.device, L"\\Import\\NEW.txt");
    EXPECT_EQ(r.host, root.Fs("Import/NEW.txt"));
    EXPECT_FALSE(r.exists);
    EXPECT_TRUE(r.parentExists);
}

TEST(DevicePath, PathsLeavingTheDeviceAreRefusedAndTouchNothing) {
    TempDeviceRoot root;
    ASSERT_TRUE(CreateDirectory(L"\\a", nullptr));
    for (const wchar_t* path : {L"\\..\\x", L"\\a\\..\\..\\x", L"..\\x", L"/../x", L"\\a\\..\\..\\device\\fs\\x"}) {
        SCOPED_TRACE(::testing::Message() << "path " << std::string(path, path + std::wcslen(path)));
        SetLastError(0);
        EXPECT_EQ(Create(path), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
        EXPECT_FALSE(CreateDirectory(path, nullptr));
        EXPECT_FALSE(CopyFile(L"\\a", path, FALSE));
        EXPECT_EQ(GetFileAttributes(path), INVALID_FILE_ATTRIBUTES);
        std::string host;
        EXPECT_FALSE(DevicePathToHost(path, host, true));
    }
    EXPECT_EQ(TempDeviceRoot::Names(root.Base()), std::set<std::string>{"device"});
    EXPECT_EQ(TempDeviceRoot::Names(root.Fs()), std::set<std::string>{"a"});

    // ".." that stays inside is applied to the device path.
    HANDLE h = Create(L"\\a\\..\\b");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_TRUE(std::filesystem::exists(root.Fs("b")));
}

TEST(DevicePath, BadCharactersAreInvalidNames) {
    TempDeviceRoot root;
    for (const wchar_t* path : {L"\\a|b", L"\\a\"b", L"\\x\x01y", L"\\d:\\x", L"\\*\\x", L"\\a?b"}) {
        SetLastError(0);
        EXPECT_EQ(Create(path), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_NAME));
    }
    EXPECT_TRUE(TempDeviceRoot::Names(root.Fs()).empty());
}

TEST(DevicePath, LinksPlacedByTheUserAreFollowedButDotDotStaysOnTheDevice) {
    TempDeviceRoot root;
    const std::string card = root.Base() + "/card";
    std::filesystem::create_directory(card);
    ASSERT_EQ(::symlink(card.c_str(), root.Fs("Storage Card").c_str()), 0);

    HANDLE h = Create(L"\\storage card\\Valdrex.cdb");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_TRUE(std::filesystem::exists(card + "/Valdrex.cdb"));
    EXPECT_EQ(GetFileAttributes(L"\\Storage Card"), DWORD(FILE_ATTRIBUTE_DIRECTORY));

    // ".." after the link means the device's root, never the link target's parent.
    EXPECT_EQ(Create(L"\\Storage Card\\..\\..\\escaped"), INVALID_HANDLE_VALUE);
    h = Create(L"\\Storage Card\\..\\inside");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_TRUE(std::filesystem::exists(root.Fs("inside")));
    EXPECT_EQ(TempDeviceRoot::Names(root.Base()), (std::set<std::string>{"card", "device"}));
    EXPECT_EQ(TempDeviceRoot::Names(card), std::set<std::string>{"Valdrex.cdb"});
}

TEST(DevicePath, DevicePathToHostForOtherLayers) {
    TempDeviceRoot root;
    ASSERT_TRUE(CreateDirectory(L"\\Valdrex", nullptr));
    std::string host;
    SetLastError(0);
    EXPECT_FALSE(DevicePathToHost(L"\\Valdrex\\Valdrex.cdb", host, false));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    ASSERT_TRUE(DevicePathToHost(L"\\VALDREX\\Valdrex.cdb", host, true));
    EXPECT_EQ(host, root.Fs("Valdrex/Valdrex.cdb"));
    EXPECT_FALSE(DevicePathToHost(L"\\Missing\\Valdrex.cdb", host, true));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    ASSERT_TRUE(DevicePathToHost(L"\\", host, false));
    EXPECT_EQ(host, root.Fs());
}

TEST(DevicePath, SearchPatterns) {
    struct Case {
        const wchar_t* pattern;
        const wchar_t* name;
        bool matches;
    };
    const Case cases[] = {
        {L"????_????.cdb", L"0001_Auto.cdb", true},
        {L"????_????.cdb", L"9999_MANU.CDB", true},
        {L"????_????.cdb", L"001_Auto.cdb", false},
        {L"????_????.cdb", L"0001_Auto.cdb.bak", false},
        {L"????_????.cdb", L"00001_Auto.cdb", false},
        {L"????_Auto.cdb", L"0001_Manu.cdb", false},
        {L"*.*", L"README", true},
        {L"*.*", L"x.y.z", true},
        {L"*.*", L".hidden", true},
        {L"*", L"anything at all", true},
        {L"*.dat", L"X.DAT", true},
        {L"*.dat", L"x.data", false},
        {L"*.dat", L"dat", false},
        {L"a*b*c", L"aXbYbZc", true},
        {L"a*b*c", L"aXbYbZ", false},
        {L"x.*", L"x", true},
        {L"Valdrex.cdb", L"VALDREX.CDB", true},
        {L"*.cdb", L"Wiederherstellung_\u00e4.CDB", true},
        {L"\u00e4*", L"\u00c4rger.txt", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DevicePath::MatchPattern(c.pattern, c.name), c.matches)
            << std::string(c.pattern, c.pattern + std::wcslen(c.pattern)) << " vs "
            << std::string(c.name, c.name + std::wcslen(c.name));
}
