// The floor order inside app/: a folder includes its own headers and those of the floors below it, never one of
// its own floor or above. shell/ is the top, where the application composes its screens; a folder without a floor
// here yet (one that a later part adds) may include anything but shell/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kTop = 100;
constexpr int kUnplaced = kTop - 1;

const std::map<std::string, int> kFloors = {
    {"resources", 0}, {"common", 1}, {"data", 2},     {"keyboards", 3}, {"lists", 4},    {"tally", 5},
    {"reports", 6},   {"backup", 6}, {"settings", 7}, {"exchange", 6},  {"shell", kTop},
};

int FloorOf(const std::string& folder) {
    auto it = kFloors.find(folder);
    return it == kFloors.end() ? kUnplaced : it->second;
}

bool MayInclude(const std::string& from, const std::string& to) {
    if (from == to)
        return true;
    if (to == "shell")
        return false;
    if (FloorOf(from) == kUnplaced || FloorOf(to) == kUnplaced)
        return true;
    return FloorOf(to) < FloorOf(from);
}

TEST(FloorOrderTest, TheFloorRuleItself) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"lists", "lists", true},    {"lists", "data", true},        {"tally", "lists", true},
        {"lists", "tally", false},   {"data", "tally", false},       {"tally", "shell", false},
        {"common", "data", false},   {"resources", "common", false}, {"shell", "tally", true},
        {"reports", "shell", false}, {"reports", "lists", true},     {"shell", "shell", true},
        {"reports", "tally", true},  {"tally", "reports", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayInclude(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST(FloorOrderTest, NoFileOfAppIncludesAFloorAboveItsOwn) {
    const fs::path app = fs::path(VALDREX_SOURCE_DIR) / "app";
    const std::regex include(R"(^\s*#\s*include\s*"app/([^/"]+)/)");
    int nFiles = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(app)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
            continue;
        const fs::path relative = fs::relative(path, app);
        if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end())
            continue; // main.cpp and the build file at app/ itself stand above every floor
        const std::string folder = relative.begin()->string();
        ++nFiles;
        std::ifstream in(path);
        std::string line;
        for (int nLine = 1; std::getline(in, line); ++nLine) {
            std::smatch m;
            if (std::regex_search(line, m, include)) {
                EXPECT_TRUE(MayInclude(folder, m[1].str()))
                    << "app/" << relative.string() << ":" << nLine << ": " << line;
            }
        }
    }
    EXPECT_GT(nFiles, 0) << "no sources found under " << app;
}

} // namespace
