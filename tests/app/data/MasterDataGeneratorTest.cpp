// The generated master-data files: the shipped sample is exactly what the generator writes, the records sit at
// their fixed columns, and the numbers follow the documented rules.
#include "app/data/MasterDataGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::map<std::string, int> CountByType(const std::vector<std::string>& lines) {
    std::map<std::string, int> n;
    for (const auto& l : lines)
        ++n[l.substr(0, 3)];
    return n;
}

} // namespace

TEST(MasterDataGenerator, ShippedSampleIsWhatTheGeneratorWrites) {
    std::ifstream f(VALDREX_SOURCE_DIR "/app/resources/masterdata/STAMM.DAT", std::ios::binary);
    ASSERT_TRUE(f) << "sample file missing";
    std::stringstream shipped;
    shipped << f.rdbuf();
    // When this fails, regenerate the file with tools/gen_masterdata (see the README beside it).
    EXPECT_TRUE(shipped.str() == CMasterDataGenerator(CMasterDataGenerator::Sample()).Generate());
}

TEST(MasterDataGenerator, RecordsSitAtTheirColumns) {
    // Length of each record type: the last column its fields use.
    const std::map<std::string, size_t> length = {
        {"TD0", 15}, {"20C", 24}, {"20D", 5},  {"30E", 11}, {"40F", 17}, {"510", 45},
        {"611", 44}, {"712", 20}, {"813", 21}, {"914", 21}, {"a15", 6},  {"b16", 283},
    };
    const auto lines = Lines(CMasterDataGenerator(CMasterDataGenerator::Sample()).Generate());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "TD0STAMM300.DAT");
    std::set<std::string> seen;
    for (const auto& l : lines) {
        auto it = length.find(l.substr(0, 3));
        ASSERT_NE(it, length.end()) << l;
        EXPECT_EQ(l.size(), it->second) << l;
        seen.insert(it->first);
    }
    EXPECT_EQ(seen.size(), length.size()) << "every record type appears";
    // Code page 1252, not UTF-8: "Flurstück" carries the single byte 0xFC.
    EXPECT_NE(std::string(lines[17]).find("Flurst\xFC"
                                          "ck"),
              std::string::npos)
        << lines[17];
}

TEST(MasterDataGenerator, NumbersFollowTheRules) {
    const auto lines = Lines(CMasterDataGenerator(CMasterDataGenerator::Sample()).Generate());
    int previousLimit = 0;
    std::map<std::string, double> lastVolume;
    for (const auto& l : lines) {
        const std::string type = l.substr(0, 3);
        if (type == "30E") {
            int limit = std::atoi(l.substr(5, 3).c_str());
            EXPECT_GT(limit, previousLimit) << "classes by ascending upper limit: " << l;
            EXPECT_LE(std::atoi(l.substr(8, 3).c_str()), limit) << l;
            previousLimit = limit;
        } else if (type == "40F") {
            double v = std::atof(l.substr(10, 7).c_str());
            std::string tariff = l.substr(3, 5);
            EXPECT_GT(v, lastVolume[tariff]) << "volume grows with the class: " << l;
            lastVolume[tariff] = v;
        } else if (type == "611") {
            int sum = 0;
            for (int k = 0; k < 6; ++k)
                sum += int(std::atof(l.substr(8 + 6 * k, 6).c_str()) * 100 + 0.5);
            EXPECT_EQ(sum, 10000) << "shares add up to 100.00: " << l;
        }
    }
    // The example of the README: FI28, class 05 (26 cm): 0.47 * pi/4 * 0.26^2 * 28.
    bool found = false;
    for (const auto& l : lines)
        found |= l == "40FFI28 05  0.699";
    EXPECT_TRUE(found);
}

TEST(MasterDataGenerator, LargeFileHasTheBenchmarkSize) {
    CMasterDataGenerator gen(CMasterDataGenerator::Large());
    const auto lines = Lines(gen.Generate());
    const auto n = CountByType(lines);
    EXPECT_EQ(n.at("a15"), 60);
    EXPECT_EQ(n.at("30E"), 50);
    EXPECT_EQ(n.at("40F"), 200 * 50);
    EXPECT_EQ(n.at("611"), 60 * 50);
    EXPECT_GT(n.at("712"), 1000);
    EXPECT_GT(lines.size(), 14000u);
    EXPECT_LT(lines.size(), 16000u);

    std::set<std::string> tariffs, regions;
    for (const auto& t : gen.Tariffs()) {
        EXPECT_LE(t.code.size(), 5u) << t.code;
        tariffs.insert(t.code);
    }
    EXPECT_EQ(tariffs.size(), 200u) << "tariff codes are unique";
    for (const auto& l : lines)
        if (l.compare(0, 3, "712") == 0)
            regions.insert(l.substr(3, 8));
    EXPECT_EQ(regions.size(), 30u);
    EXPECT_TRUE(regions.count("WR      "));
}
