// ListScreenFixture: the four list screens (and the main menu below them) of a real application object, on a
// temporary device root with the program's database, driven through the harness. Master data are either a small
// made-up set (three species, three tariffs, the regions WR and ALB; enough to show each fault) or the sample
// master-data file imported as on a new device (for the screenshots).
// The list tab keyboards' keys are tapped by name; ListKey gives their centres on the screen.
#pragma once

#include "app/data/ConfigStore.h"
#include "app/data/Configuration.h"
#include "app/data/Datasets.h"
#include "app/data/MasterDataGenerator.h"
#include "app/data/MasterDataImport.h"
#include "app/data/TariffTables.h"
#include "app/keyboards/Keyboards.h"
#include "app/lists/CListHeaderDlg.h"
#include "app/lists/CListInfoDlg.h"
#include "app/lists/CListSelectDlg.h"
#include "app/lists/CRegionDlg.h"
#include "app/lists/ListStore.h"
#include "app/resources/ListTemplates.h"
#include "app/shell/CMainMenuDlg.h"
#include "app/shell/CValdrexApp.h"
#include "dataaccess/CVOConnection.h"
#include "dataaccess/CVORecordset.h"
#include "platform/core/Clock.h"
#include "platform/core/DeviceRoot.h"
#include "platform/win/Backend.h"
#include "support/ScreenTest.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace liststest {

// Keys of the list selection's tab keyboards (at y 230): the centre of each on the screen.
struct KeyPos {
    int tab; // 0 ... 2
    int x;
    int y;
};
constexpr KeyPos kKeyTally{0, 35, 264};
constexpr KeyPos kKeyModel{0, 95, 257};
constexpr KeyPos kKeyInfo{0, 140, 252};
constexpr KeyPos kKeyDelete{0, 180, 252};
constexpr KeyPos kKeyNew{0, 220, 252};
constexpr KeyPos kKeySend{1, 35, 264};
constexpr KeyPos kKeyReceive{1, 110, 264};
constexpr KeyPos kKeyMark{1, 200, 264};
constexpr KeyPos kKeyPreview{2, 40, 264};

class ListScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::filesystem::create_directories(DeviceRootDir() + "/fs/Valdrex");
        CVOConnection::SetDatabasePath(VALDREX_DATABASE_PATH);
        ReopenAllDatasets();
        for (const NamedKeyboard& n : AllKeyboards())
            m_savedKeyboards.push_back(*n.keyboard);
        g_lCurrentList = ListStore::NONE;
        g_lModelList = ListStore::NONE;
        // The application object copies files and writes the registry: only now that the device root is ours.
        m_app = std::make_unique<CValdrexApp>();
        m_app->m_pDlgMainMenu = Make<CMainMenuDlg>();
        m_app->m_pDlgListHeader = m_header = Make<CListHeaderDlg>();
        m_app->m_pDlgListSelection = m_selection = Make<CListSelectDlg>();
        m_app->m_pDlgRegion = m_region = Make<CRegionDlg>();
        m_app->m_pDlgListInfo = m_info = Make<CListInfoDlg>();
    }

    void TearDown() override {
        // Screens first (each destroys its window), while the application object still exists.
        for (CTalvBaseDlg** pp :
             {&m_app->m_pDlgListInfo, &m_app->m_pDlgRegion, &m_app->m_pDlgListSelection, &m_app->m_pDlgListHeader}) {
            delete *pp;
            *pp = nullptr;
        }
        delete m_app->m_pDlgMainMenu;
        m_app->m_pDlgMainMenu = nullptr;
        m_app->SetActiveDlg(nullptr);
        m_app.reset();
        CloseAllDatasets();
        for (CTalvDBDataset* pDataset : AllDatasets())
            pDataset->Connect();
        g_tariffTables.Free();
        for (size_t i = 0; i < m_savedKeyboards.size(); ++i)
            *AllKeyboards()[i].keyboard = m_savedKeyboards[i];
        for (auto* table : {&g_ktHeaderChoices1, &g_ktHeaderChoices2})
            table->Clear();
        g_ktRegions.Clear();
        g_ktSpecies.Clear();
        g_ktTariffList.Clear();
        g_lCurrentList = ListStore::NONE;
        g_lModelList = ListStore::NONE;
        ScreenTest::TearDown();
    }

    template <class T> static T* Make() {
        T* p = new T();
        EXPECT_EQ(p->Create(), 1);
        return p;
    }

    // ---- Master data ----
    // Three species (FI, KI, BU), one tariff each, region WR with FI and KI, region ALB with BU; the captions of the
    // list data and of the sixteen header fields ("Feld 1" ...). Codes at the widths of their columns, as the
    // import stores them.
    void UseSmallMasterData() {
        using CS = ConfigStore;
        const wchar_t* captions[4] = {L"Zusatz: Text", L"Datum", L"K-Faktor", L"Wuchsregion"};
        for (int i = 0; i < 4; ++i)
            CS::WriteString(CS::HDL_KOPF, CS::Entry(L"KOPF%02d", i), captions[i]);
        for (int n = 1; n <= HEADER_FIELDS; ++n) {
            CString caption;
            caption.Format(L"Feld %d", n);
            CS::WriteString(CS::HDL_KOPF, CS::Entry(L"KOPF%02d", n + 3), caption);
        }
        int i = 1;
        for (const wchar_t* species : {L"FI ", L"KI ", L"BU "})
            CS::WriteString(CS::HOLZART, CS::Entry(L"Holzart%02d", i++), species);
        AddSetting(2, L"FI28 ", L"", L"");
        AddSetting(2, L"KI24 ", L"", L"");
        AddSetting(2, L"BU28 ", L"", L"");
        AddSetting(3, L"FI28 ", L"WR      ", L"FI ");
        AddSetting(3, L"KI24 ", L"WR      ", L"KI ");
        AddSetting(3, L"BU28 ", L"ALB     ", L"BU ");
        CVOConnection::Shared().CommitPending();
        CS::WriteInt(CS::KONFIG, L"Loaded", 1);
        g_tariffTables.BuildTariffTables();
        RefreshTariffTexts(g_tariffTables);
    }

    // The sample master-data file, imported and loaded as at a first start.
    void UseSampleMasterData() {
        CMasterDataGenerator generator(CMasterDataGenerator::Sample());
        ASSERT_TRUE(generator.WriteFile(DeviceRootDir() + "/fs/Valdrex/passive.dtr"));
        ASSERT_EQ(MasterDataImport::Import(), MasterDataImport::LOADED);
        g_configuration.Load();
        RefreshKeyboardTexts();
    }

    void AddSetting(LONG kind, const wchar_t* tariff, const wchar_t* region, const wchar_t* species) {
        CTalvDBDataset& ds = g_dsEinstellungen;
        ds.ExecSQL(L"SELECT * FROM Vald_Einstellungen ORDER BY ID");
        StartRowAtEnd(ds, 0);
        ds.Field(L"ID_TYPE")->SetLValue(kind);
        ds.Field(L"DMSTUFE")->SetBstrValue(L"01");
        ds.Field(L"KUBATUR")->SetLValue(kind == 2 ? 50 : 0);
        ds.Field(L"TARIF")->SetBstrValue(tariff);
        ds.Field(L"REGION_A")->SetBstrValue(region);
        ds.Field(L"BAUMART")->SetBstrValue(species);
        ds.SaveDS();
    }

    // ---- Lists ----
    struct ListRow {
        LONG id;
        const wchar_t* name;
        const wchar_t* extra = L"";
        LONG mark = 0;
        LONG sent = 0;
        const wchar_t* region = L"WR";
    };
    static void AddList(const ListRow& r) {
        CTalvDBDataset& ds = g_dsKopfdaten;
        ds.Reset(L"");
        if (ds.MoveLastDS())
            ds.MoveNextDS();
        ds.ClearFields();
        ds.Field(L"ID_FILE")->SetLValue(r.id);
        ds.Field(L"LISTE_NR")->SetBstrValue(r.name);
        ds.Field(L"ZUSATZ_A")->SetBstrValue(r.extra);
        ds.Field(L"DATUM_A")->SetBstrValue(L"01.06.2026");
        ds.Field(L"KOR_FAKTOR_N")->SetLValue(100);
        ds.Field(L"REGION_A")->SetBstrValue(r.region);
        ds.Field(L"DUE_MARK")->SetLValue(r.mark);
        ds.Field(L"EXPORTED_N_NI")->SetLValue(r.sent);
        ds.Field(L"STRUKTUR")->SetBstrValue(L"T00300");
        ds.SaveDS();
    }
    // Positions the dataset's selection behind its last row with the fields cleared for a new one, whose ID is one
    // more than the last row's (firstId when there is none).
    static void StartRowAtEnd(CTalvDBDataset& ds, LONG firstId) {
        const LONG id = ds.MoveLastDS() ? ds.Load(L"ID").ToLong() + 1 : firstId;
        if (!ds.Eof())
            ds.MoveNextDS();
        ds.ClearFields();
        ds.Field(L"ID")->SetLValue(id);
    }
    static void AddRowFor(CTalvDBDataset& ds, LONG listId, const wchar_t* species) {
        ds.Reset(L"");
        StartRowAtEnd(ds, 1);
        ds.Field(L"ID_FILE")->SetLValue(listId);
        ds.Field(L"BAUMART")->SetBstrValue(species);
        ds.Field(L"TARIF")->SetBstrValue(L"FI28 ");
        ds.SaveDS();
    }
    static void AddTree(LONG listId) { AddRowFor(g_dsHolzdaten, listId, L"FI "); }
    static void AddAssignment(LONG listId, const wchar_t* species) { AddRowFor(g_dsRegion, listId, species); }

    // What the database holds, read through a recordset of its own, so that no screen's dataset moves.
    static std::vector<std::vector<COleVariant>> Query(const CString& sql) {
        std::vector<std::vector<COleVariant>> rows;
        CVORecordset rs(CVOConnection::Shared());
        if (!rs.Open(sql))
            return rows;
        for (; !rs.IsEOF(); rs.MoveNext())
            if (const std::vector<COleVariant>* row = rs.GetRow())
                rows.push_back(*row);
        return rows;
    }
    // Rows of the table matching the where text (all rows for an empty one).
    static LONG Count(const CTalvDBDataset& ds, const wchar_t* where = L"") {
        CString sql = L"SELECT * FROM " + ds.GetTableName();
        if (*where)
            sql += CString(L" WHERE ") + where;
        return LONG(Query(sql).size());
    }
    static LONG ListsFor(LONG id, const CTalvDBDataset& ds) {
        CString where;
        where.Format(L"ID_FILE = %d", id);
        return Count(ds, where);
    }
    // A column of the header row of list id, as stored.
    static COleVariant Header(LONG id, const wchar_t* column) {
        CString sql;
        sql.Format(L"SELECT %s FROM Vald_Kopfdaten WHERE ID_FILE = %d", column, id);
        const auto rows = Query(sql);
        return rows.empty() ? COleVariant() : rows.front().front();
    }
    static std::vector<LONG> ListIds() { return Column(L"SELECT ID_FILE FROM Vald_Kopfdaten ORDER BY ID_FILE"); }
    static std::vector<LONG> Column(const wchar_t* sql) {
        std::vector<LONG> values;
        for (const auto& row : Query(sql))
            values.push_back(row.front().ToLong());
        return values;
    }

    // ---- Screens ----
    void Show(CTalvBaseDlg* pScreen) {
        m_app->SwitchToDialog(pScreen, 0);
        RunUntilIdle();
    }
    void ShowSelection() { Show(m_selection); }
    void TapKey(const KeyPos& key) {
        if (m_selection->Tabs().GetCurSel() != key.tab) {
            // A tap on the tab shows its keyboard.
            RECT rc{};
            m_selection->Tabs().GetItemRect(key.tab, &rc);
            POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            m_selection->Tabs().ClientToScreen(&pt);
            TapAt(pt.x, pt.y);
            Advance(600);
            EXPECT_EQ(m_selection->GetKeyboard(), key.tab == 0   ? &g_kbListTab1
                                                  : key.tab == 1 ? &g_kbListTab2
                                                                 : &g_kbListTab3);
        }
        TapAt(key.x, key.y);
        Advance(200);
    }
    // Chooses row n of the list selection with the stylus.
    void ChooseRow(int row) {
        RECT rc{};
        m_selection->List().GetItemRect(row, &rc, LVIR_BOUNDS);
        POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        m_selection->List().ClientToScreen(&pt);
        TapAt(pt.x, pt.y);
        Advance(600); // no double tap with the next one
    }
    CString Cell(int row, int column) const { return m_selection->List().GetItemText(row, column); }

    // The lines of the last modal box.
    bool LastBoxShows(const wchar_t* text) const { return !ModalBoxes().empty() && ModalBoxes().back().Shows(text); }
    size_t Boxes() const { return ModalBoxes().size(); }

    // Types into the focused edit, replacing its text (an empty text: the selection rubbed out).
    void Enter(const wchar_t* text) {
        CWnd* pFocus = CWnd::GetFocus();
        if (pFocus)
            pFocus->SendMessage(EM_SETSEL, 0, -1);
        if (!*text)
            PressKey(VK_BACK);
        Type(text);
    }
    void Focus(int id) {
        ::SetFocus(::GetDlgItem(TopmostDialog(), id));
        RunUntilIdle();
    }
    bool Beeped() {
        const bool beeped = !GetRecordedBeeps().empty();
        ClearRecordedBeeps();
        return beeped;
    }
    std::unique_ptr<CValdrexApp> m_app;
    CListHeaderDlg* m_header = nullptr;
    CListSelectDlg* m_selection = nullptr;
    CRegionDlg* m_region = nullptr;
    CListInfoDlg* m_info = nullptr;
    std::vector<CTalvKeyboard> m_savedKeyboards;
};

} // namespace liststest
