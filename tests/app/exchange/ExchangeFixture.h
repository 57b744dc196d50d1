// ExchangeFixture: the list screens of a real application object (ListScreenFixture) with the folders of the
// exchange, and helpers to make lists with every column set, to read and write the device's files, and to see
// the rows of a list as they are stored.
#pragma once

#include "app/exchange/ListExport.h"
#include "app/exchange/ListImport.h"
#include "app/lists/ListScreenFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace exchangetest {

class ExchangeTest : public liststest::ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        std::filesystem::create_directories(HostPath("Export"));
        std::filesystem::create_directories(HostPath("Import"));
    }

    std::string HostPath(const std::string& relative) const { return DeviceRootDir() + "/fs/" + relative; }
    std::string ReadHost(const std::string& relative) const {
        std::ifstream in(HostPath(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteHost(const std::string& relative, const std::string& bytes) const {
        std::ofstream(HostPath(relative), std::ios::binary) << bytes;
    }
    std::vector<std::string> FilesIn(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(HostPath(folder)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Golden(const std::string& name) {
        std::ifstream in(std::string(VALDREX_SOURCE_DIR) + "/tests/app/exchange/golden/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    struct NewList {
        LONG id;
        const wchar_t* name;
        const wchar_t* extra = L"";
        const wchar_t* date = L"";
        LONG factor = 100;
        const wchar_t* region = L"WR";
        LONG mark = 1;
        std::vector<std::pair<int, const wchar_t*>> fields = {};
    };
    static void AddHeader(const NewList& h) {
        CTalvDBDataset& ds = g_dsKopfdaten;
        ds.Reset(L"");
        if (ds.MoveLastDS())
            ds.MoveNextDS();
        ds.ClearFields();
        ds.Field(L"ID_FILE")->SetLValue(h.id);
        ds.Field(L"LISTE_NR")->SetBstrValue(h.name);
        ds.Field(L"ZUSATZ_A")->SetBstrValue(h.extra);
        ds.Field(L"DATUM_A")->SetBstrValue(h.date);
        ds.Field(L"KOR_FAKTOR_N")->SetLValue(h.factor);
        ds.Field(L"REGION_A")->SetBstrValue(h.region);
        ds.Field(L"DUE_MARK")->SetLValue(h.mark);
        ds.Field(L"STRUKTUR")->SetBstrValue(L"T00300");
        for (const auto& [n, value] : h.fields)
            ds.Field(ConfigStore::Entry(L"KOPF%d_A", n))->SetBstrValue(value);
        ASSERT_TRUE(ds.SaveDS());
    }

    struct Tree {
        LONG type;
        const wchar_t* plot;
        LONG stems;
        const wchar_t* species;
        LONG bhd;
        const wchar_t* cls;
        LONG volume;
        const wchar_t* na;
        const wchar_t* ka;
        const wchar_t* tariff;
    };
    static void AddTreeRow(LONG list, LONG id, const Tree& t) {
        CTalvDBDataset& ds = g_dsHolzdaten;
        ds.Reset(L"");
        if (ds.MoveLastDS())
            ds.MoveNextDS();
        ds.ClearFields();
        ds.Field(L"ID")->SetLValue(id);
        ds.Field(L"ID_FILE")->SetLValue(list);
        ds.Field(L"ID_TYPE")->SetLValue(t.type);
        ds.Field(L"PARZ")->SetBstrValue(t.plot);
        ds.Field(L"STK")->SetLValue(t.stems);
        ds.Field(L"BAUMART")->SetBstrValue(t.species);
        ds.Field(L"BHD")->SetLValue(t.bhd);
        ds.Field(L"DMSTUFE")->SetBstrValue(t.cls);
        ds.Field(L"KUBATUR")->SetLValue(t.volume);
        ds.Field(L"NA")->SetBstrValue(t.na);
        ds.Field(L"KA")->SetBstrValue(t.ka);
        ds.Field(L"TARIF")->SetBstrValue(t.tariff);
        ASSERT_TRUE(ds.SaveDS());
    }
    static void AddRegionRow(LONG list, LONG id, const wchar_t* region, const wchar_t* species, const wchar_t* tariff) {
        CTalvDBDataset& ds = g_dsRegion;
        ds.Reset(L"");
        if (ds.MoveLastDS())
            ds.MoveNextDS();
        ds.ClearFields();
        ds.Field(L"ID")->SetLValue(id);
        ds.Field(L"ID_FILE")->SetLValue(list);
        ds.Field(L"REGION_A")->SetBstrValue(region);
        ds.Field(L"BAUMART")->SetBstrValue(species);
        ds.Field(L"TARIF")->SetBstrValue(tariff);
        ASSERT_TRUE(ds.SaveDS());
    }

    // The two lists of the golden export files: WALD1 with header fields, tariff assignments and two trees (one
    // with 0 stems and no volume, one of type 3), B2 of region ALB with one tree.
    void AddGoldenLists() {
        UseSmallMasterData();
        ConfigStore::WriteInt(ConfigStore::HDL_KOPF, L"PLAUSI05", 12);
        ConfigStore::WriteInt(ConfigStore::HDL_KOPF, L"PLAUSI06", 3);
        AddHeader({1, L"WALD1", L"Süd-Hang", L"01.06.2026", 100, L"WR", 1, {{2, L"Nord"}, {5, L"Buche Ä"}}});
        AddHeader({2, L"B2", L"", L"", 85, L"ALB", 1});
        AddHeader({3, L"C3", L"nicht markiert", L"", 100, L"WR", 0});
        AddRegionRow(1, 0, L"WR", L"FI ", L"FI28 ");
        AddRegionRow(1, 1, L"WR", L"KI ", L"KI24 ");
        AddTreeRow(1, 1, {1, L"P1", 0, L"FI ", 25, L"03", 0, L"", L"", L"FI28 "});
        AddTreeRow(1, 2, {3, L"", 12, L"KI ", 105, L"10", 12345, L"A1", L"K2", L"KI24 "});
        AddTreeRow(2, 1, {1, L"7", 1, L"BU ", 40, L"05", 58, L"", L"", L"BU28 "});
        CVOConnection::Shared().CommitPending();
    }

    // The stored rows of a list's table in ID order, or its header row, as texts: every column but the list
    // number.
    static std::vector<std::vector<CString>> RowsOf(const wchar_t* table, LONG list) {
        const bool header = CString(table) == L"Vald_Kopfdaten";
        CString sql;
        sql.Format(L"SELECT * FROM %s WHERE ID_FILE = %d ORDER BY %s", table, list, header ? L"ID_FILE" : L"ID");
        const size_t listColumn = header ? 0 : 1;
        std::vector<std::vector<CString>> rows;
        for (const auto& row : Query(sql)) {
            std::vector<CString> texts;
            for (size_t i = 0; i < row.size(); ++i)
                if (i != listColumn)
                    texts.push_back(row[i].ToString());
            rows.push_back(texts);
        }
        return rows;
    }
};

// An export file turned into an import file: the import's list line has no label and additional text after the
// list number (the 60 characters at 11 go), everything else is read as written.
inline std::string AsImportFile(const std::string& exportFile) {
    std::string out;
    size_t pos = 0;
    while (pos < exportFile.size()) {
        size_t end = exportFile.find('\n', pos);
        end = end == std::string::npos ? exportFile.size() : end + 1;
        std::string line = exportFile.substr(pos, end - pos);
        if (line.compare(0, 3, "001") == 0)
            line.erase(11, 60);
        out += line;
        pos = end;
    }
    return out;
}

} // namespace exchangetest
