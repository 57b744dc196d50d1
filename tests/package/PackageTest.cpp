// The Debian package that scripts/package makes: its control data and files, its desktop entry, maintainer scripts
// that leave device roots alone, and the program unpacked from it starting on a new device root up to the main
// menu. scripts/test makes the package and names it in VALDREX_PACKAGE; without that variable (a test run by hand)
// the tests are skipped, with it a missing package fails them.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrivateDir = "/usr/lib/valdrex";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* package = std::getenv("VALDREX_PACKAGE");
        if (!package || !*package)
            GTEST_SKIP() << "VALDREX_PACKAGE names no package (scripts/test makes one and sets it)";
        m_package = package;
        ASSERT_TRUE(fs::is_regular_file(m_package)) << "the package " << m_package << " is missing";
        std::string base = (fs::temp_directory_path() / "valdrex-package-XXXXXX").string();
        ASSERT_NE(::mkdtemp(base.data()), nullptr);
        m_base = base;
    }
    void TearDown() override {
        if (!m_base.empty()) {
            std::error_code ignored;
            fs::remove_all(m_base, ignored);
        }
    }

    // Runs the program with the arguments; its exit code (-1 when it did not end within a minute) and its output.
    int Run(std::vector<std::string> args, std::string& output) const {
        const std::string file = (m_base / "output.txt").string();
        ChildProcess child;
        if (!child.Start(std::move(args), ChildProcess::Options()
                                              .Set({"SDL_AUDIODRIVER=dummy"})
                                              .LeaveOut({"DISPLAY", "WAYLAND_DISPLAY", "VALDREX_*"})
                                              .OutputTo(file)))
            return -1;
        const int code = child.Wait(std::chrono::seconds(60));
        output = ReadFile(file);
        return code;
    }
    std::string Unpacked() const {
        std::string said;
        EXPECT_EQ(Run({"dpkg-deb", "-x", m_package, (m_base / "root").string()}, said), 0) << said;
        return (m_base / "root").string();
    }

    std::string m_package;
    fs::path m_base;
};

TEST_F(PackageTest, ControlDataNameTheFontsAndTheLibrariesAsDependencies) {
    std::string info;
    ASSERT_EQ(Run({"dpkg-deb", "--info", m_package}, info), 0) << info;
    EXPECT_TRUE(Holds(info, "Package: valdrex")) << info;
    EXPECT_TRUE(Holds(info, "Architecture: amd64") || Holds(info, "Architecture: arm64")) << info;
    // The fonts the screens are drawn with, and what dpkg-shlibdeps finds the binaries linked against.
    for (const char* dependency : {"fonts-dejavu-core", "fonts-dejavu-extra", "libc6", "libsdl2-2.0-0", "libsqlite3-0",
                                   "libfreetype6", "libpng16-16", "libsodium23"})
        EXPECT_TRUE(Holds(info, dependency)) << dependency << " in\n" << info;
}

TEST_F(PackageTest, HoldsTheProgramsLibrariesSampleDataDesktopEntryAndIcon) {
    std::string contents;
    ASSERT_EQ(Run({"dpkg-deb", "--contents", m_package}, contents), 0) << contents;
    std::vector<std::string> files = {"Valdrex",          "Messenger",     "valdrex-office", "STAMM.DAT",
                                      "libCePlatform.so", "libTalvMFC.so", "libTalvADOCE.so"};
#ifdef VALDREX_PACKAGE_HAS_SETUP
    files.push_back("libSetup.so");
    files.push_back("valdrex-setup");
#endif
    for (const std::string& file : files)
        EXPECT_TRUE(Holds(contents, "." + std::string(kPrivateDir) + "/" + file + "\n")) << file << " in\n" << contents;
    for (const char* path :
         {"./usr/bin/valdrex -> ../lib/valdrex/Valdrex", "./usr/bin/valdrex-office -> ../lib/valdrex/valdrex-office",
          "./usr/share/applications/valdrex.desktop", "./usr/share/icons/hicolor/128x128/apps/valdrex.png"})
        EXPECT_TRUE(Holds(contents, path)) << path << " in\n" << contents;

    const std::string root = Unpacked();
    std::string said;
    EXPECT_EQ(Run({"desktop-file-validate", root + "/usr/share/applications/valdrex.desktop"}, said), 0) << said;
    EXPECT_EQ(ReadFile(root + "/usr/share/icons/hicolor/128x128/apps/valdrex.png").substr(0, 8),
              std::string("\x89PNG\r\n\x1a\n"));
    // The unpacked office program finds its libraries beside it and says what it wants.
    EXPECT_EQ(Run({root + std::string(kPrivateDir) + "/valdrex-office"}, said), 2) << said;
    EXPECT_TRUE(Holds(said, "no command")) << said;
}

TEST_F(PackageTest, MaintainerScriptsLeaveDeviceRootsAlone) {
    const std::string control = (m_base / "control").string();
    std::string said;
    ASSERT_EQ(Run({"dpkg-deb", "--control", m_package, control}, said), 0) << said;
    for (const char* name : {"preinst", "postinst", "prerm", "postrm"}) {
        const fs::path script = fs::path(control) / name;
        if (!fs::exists(script))
            continue;
        const std::string text = ReadFile(script);
        for (const char* devicePath : {"valdrex", "HOME", ".local", "/home", "device"})
            EXPECT_FALSE(Holds(text, devicePath)) << name << " names " << devicePath << ":\n" << text;
    }
}

TEST_F(PackageTest, TheUnpackedProgramStartsOnANewDeviceRootUpToTheMainMenu) {
    const std::string root = Unpacked();
    const std::string script = (m_base / "start.script").string();
    std::ofstream(script) << "expect-screen 102\nquit\n";
    const std::string device = (m_base / "device").string();
    std::string said;
    // Through the link a user starts, so that the program finds what lies beside its binary.
    ASSERT_EQ(Run({root + "/usr/bin/valdrex", "--headless", "--script", script, "--device-root", device}, said), 0)
        << said;
    EXPECT_EQ(ReadFile(device + "/fs/Valdrex/passive.dtr"), ReadFile(root + kPrivateDir + "/STAMM.DAT"))
        << "the sample master data beside the binary";
    EXPECT_EQ(fs::read_symlink(device + "/fs/Valdrex/Messenger.exe"), fs::path(root + kPrivateDir + "/Messenger"));

    for (const char* program : {"Valdrex", "Messenger"}) {
        EXPECT_EQ(Run({root + kPrivateDir + "/" + program, "--help"}, said), 0) << program;
        EXPECT_TRUE(Holds(said, std::string("Usage: ") + program)) << said;
    }
}

} // namespace
