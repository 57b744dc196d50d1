// ReportFixture: the printed reports of the program on the list screens of a real application object: a small
// master data set with three diameter classes, the assortment rows of two species and the company lines; one list
// "0815" with a correction factor of 0.95, its list data and two free header fields; the printer type and port
// chosen through the configuration, as the settings screen stores them. A serial printer is the far end of a
// pseudo-terminal read while the report prints; the golden files beside the tests are decoded to bytes.
#pragma once

#include "../lists/ListScreenFixture.h"
#include "app/lists/ListHandOvers.h"
#include "app/reports/CTotalsDlg.h"
#include "app/resources/ReportTemplates.h"
#include "support/PseudoTerminal.h"
#include "support/TestIrlptPrinter.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

namespace reportstest {

namespace fs = std::filesystem;
using CS = ConfigStore;

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A golden file as the bytes it stands for. "<ESC>" is byte 27 and "<n>" the byte n (decimal); every other
// character is its own byte (the files are Latin-1 free: plain ASCII). Each line break of the file stands for
// lineEnd (LF CR for the serial printers, nothing for RTF, whose output has no line breaks); a line break at the
// very end of the file stands for nothing.
inline std::string DecodeGolden(const std::string& text, const std::string& lineEnd) {
    std::string bytes;
    const size_t end = !text.empty() && text.back() == '\n' ? text.size() - 1 : text.size();
    for (size_t i = 0; i < end; ++i) {
        const char c = text[i];
        if (c == '\n') {
            bytes += lineEnd;
        } else if (c == '<') {
            const size_t close = text.find('>', i);
            const std::string token = text.substr(i + 1, close - i - 1);
            bytes.push_back(token == "ESC" ? char(27) : char(std::stoi(token)));
            i = close;
        } else {
            bytes.push_back(c);
        }
    }
    return bytes;
}

inline std::string Golden(const std::string& name, const std::string& lineEnd) {
    return DecodeGolden(ReadFile(std::string(VALDREX_SOURCE_DIR) + "/tests/app/reports/golden/" + name), lineEnd);
}

// Everything a pseudo-terminal's far end receives while the work runs (read on a thread of its own, so that the
// writer never waits for a full buffer).
template <class Work> std::string ReceiveWhile(const PseudoTerminal& printer, Work work) {
    std::atomic<bool> done = false;
    std::string got;
    std::thread reader([&] {
        for (;;) {
            const bool last = done.load();
            got += printer.ReceiveAll(20);
            if (last)
                return;
        }
    });
    work();
    done = true;
    reader.join();
    return got;
}

class ReportTest : public liststest::ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        UseSmallMasterData();
        m_app->m_pDlgTotals = m_totals = Make<CTotalsDlg>();
        fs::create_directories(Fs("My Documents"));
    }
    void TearDown() override {
        delete m_totals;
        m_app->m_pDlgTotals = m_totals = nullptr;
        ListScreenTest::TearDown();
    }
    std::string Fs(const std::string& rel) const { return DeviceRootDir() + "/fs/" + rel; }

    static void AddMaster(LONG kind, const wchar_t* dmstufe, LONG bhd, const wchar_t* species,
                          std::array<LONG, 6> shares = {}) {
        CTalvDBDataset& ds = g_dsEinstellungen;
        ds.ExecSQL(L"SELECT * FROM Vald_Einstellungen ORDER BY ID");
        StartRowAtEnd(ds, 0);
        ds.Field(L"ID_TYPE")->SetLValue(kind);
        ds.Field(L"DMSTUFE")->SetBstrValue(dmstufe);
        ds.Field(L"BHDBIS")->SetLValue(bhd + 4);
        ds.Field(L"BHD")->SetLValue(bhd);
        ds.Field(L"BAUMART")->SetBstrValue(species);
        const wchar_t* columns[] = {L"HS1", L"HS2", L"HS3", L"HS4", L"HS5", L"HS6"};
        for (size_t i = 0; i < 6; ++i)
            ds.Field(columns[i])->SetLValue(shares[i]);
        ds.SaveDS();
    }

    // The report's master data and configuration; the configuration is loaded again afterwards (the tariff tables
    // with the class labels, the assortment headings, the printer settings).
    void UseReportMasterData() {
        AddMaster(1, L"01", 12, L"");
        AddMaster(1, L"02", 22, L"");
        AddMaster(1, L"03", 32, L"");
        AddMaster(4, L"02", 0, L"FI ", {6000, 3000, 1000, 0, 0, 0});
        AddMaster(4, L"03", 0, L"FI ", {2000, 2000, 2000, 2000, 2000, 0});
        AddMaster(4, L"01", 0, L"KI ", {10000, 0, 0, 0, 0, 0});
        AddMaster(4, L"03", 0, L"KI ", {0, 2500, 2500, 0, 0, 5000});
        CVOConnection::Shared().CommitPending();
        CS::WriteInt(CS::ALLG, L"Stufenanzahl", 3);
        const wchar_t* sorts[] = {L"L1", L"L2", L"L3", L"L4", L"IN", L"BR"};
        for (int i = 0; i < 6; ++i)
            CS::WriteString(CS::HDL_KOPF, CS::Entry(L"SORTE%02d", i), sorts[i]);
        const wchar_t* company[] = {L"Forstbetrieb Muster", L"Revier Nord", L"Abteilung Holzverkauf",
                                    L"Hauptstraße 1, 12345 Waldstadt", L"Tel. 01234 5678"};
        for (int i = 0; i < 5; ++i)
            CS::WriteString(CS::FIRMENKOPF, CS::Entry(L"%d", i + 1), company[i]);
        g_configuration.Load();
    }

    // The printer as the settings screen stores it, loaded into the application.
    void UsePrinter(int type, int port) {
        CS::WriteInt(CS::PRINTER, L"Type", type);
        CS::WriteInt(CS::PRINTER, L"Port", port);
        g_configuration.Load();
    }

    static void AddTree(LONG list, const wchar_t* species, const wchar_t* dmstufe, LONG stk, LONG kubatur) {
        CTalvDBDataset& ds = g_dsHolzdaten;
        ds.Reset(L"");
        StartRowAtEnd(ds, 1);
        ds.Field(L"ID_FILE")->SetLValue(list);
        ds.Field(L"ID_TYPE")->SetLValue(1);
        ds.Field(L"BAUMART")->SetBstrValue(species);
        ds.Field(L"DMSTUFE")->SetBstrValue(dmstufe);
        ds.Field(L"STK")->SetLValue(stk);
        ds.Field(L"KUBATUR")->SetLValue(kubatur);
        ds.SaveDS();
    }
    static void SetHeader(LONG list, const wchar_t* field, const wchar_t* value) {
        ListStore::GoToList(list);
        g_dsKopfdaten.Read();
        g_dsKopfdaten.Field(field)->SetBstrValue(value);
        g_dsKopfdaten.SaveDS();
    }

    // List 1 "0815" at 0.95: FI in classes 01 and 02 (one assortment limit "02" for both), KI in 01 and 03 (a
    // limit each); the corrected volumes 39 + 52 + 171 for FI and 19 + 228 for KI.
    void AddFixtureList() {
        AddList({1, L"0815", L"Abt. 12a"});
        ListStore::GoToList(1);
        g_dsKopfdaten.Read();
        g_dsKopfdaten.Field(L"KOR_FAKTOR_N")->SetLValue(95);
        g_dsKopfdaten.SaveDS();
        SetHeader(1, L"KOPF1_A", L"Muster");
        SetHeader(1, L"KOPF3_A", L"Nord");
        AddTree(1, L"FI ", L"01", 2, 42);
        AddTree(1, L"KI ", L"03", 2, 240);
        AddTree(1, L"FI ", L"02", 1, 55);
        AddTree(1, L"KI ", L"01", 1, 21);
        AddTree(1, L"FI ", L"02", 3, 180);
    }

    // The list as the list selection leaves it for a report.
    static void SelectList(LONG list) {
        ListStore::GoToList(list);
        g_dsKopfdaten.Read();
        g_lCurrentList = list;
    }

    // A report of list 1 to the serial printer on COM1, with "Ausdruck wurde gesendet." answered.
    std::string PrintToSerial(void (*print)(CWnd*)) {
        PseudoTerminal printer;
        EXPECT_TRUE(printer.Ok());
        printer.MapTo(1);
        SelectList(1);
        AnswerModal(L"OK");
        return ReceiveWhile(printer, [&] { print(m_selection); });
    }

    CTotalsDlg* m_totals = nullptr;
};

} // namespace reportstest
