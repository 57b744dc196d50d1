// TallyFixture: the tally screen and the species screen of the program on a temporary device, with small master
// data whose numbers a reader can follow:
//   species FI TA KI BU EI (main species 1 ... 5 by default), region "WR"
//   classes 01 up to 11 cm (nominal 10), 02 up to 15 (13), 03 up to 19 (17), 04 up to 30 (25), 05 up to 99 (45)
//   tariff "FI1" 0.10 0.20 0.30 0.58 1.20 m3 for classes 01 ... 05, "KI1" 0.08 0.16 0.25 0.50 1.00, "BU1" none
//   default tariffs: FI "FI1", KI "KI1", BU "BU1"; TA and EI have none
//   NA codes A, B, C, D; KAL codes SW, SB, KF, DU
// The list is number 1 ("0001", "Abt. 12a"). A stand-in list selection screen is the one the tally returns to.
#pragma once

#include "app/data/ConfigStore.h"
#include "app/data/Configuration.h"
#include "app/data/Datasets.h"
#include "app/data/MasterDataImport.h"
#include "app/data/TariffTables.h"
#include "app/keyboards/Keyboards.h"
#include "app/lists/ListStore.h"
#include "app/resources/TallyTemplates.h"
#include "app/shell/CValdrexApp.h"
#include "app/tally/CCaliper.h"
#include "app/tally/CHolzartDlg.h"
#include "app/tally/CTallyDlg.h"
#include "app/tally/TallyHandOvers.h"
#include "dataaccess/CVOConnection.h"
#include "dataaccess/CVORecordset.h"
#include "platform/controls/Controls.h"
#include "platform/win/Backend.h"
#include "platform/win/DialogTemplate.h"
#include "support/ScreenTest.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tally {

constexpr UINT kListTemplate = 9511;

inline const DialogTemplate& ListStandInTemplate() {
    static const DialogTemplate s_template{
        kListTemplate,
        L"Listenauswahl",
        WS_POPUP,
        0,
        XYWH(0, 0, 240, 320),
        L"Tahoma",
        10,
        {{WC_STATIC, 1148, L"Listenauswahl", XYWH(0, 0, 240, 24), WS_VISIBLE | SS_CENTER, 0}}};
    return s_template;
}

class CListStandIn : public CTalvBaseDlg {
public:
    CListStandIn() : CTalvBaseDlg(kListTemplate) {}
    ~CListStandIn() override { DestroyWindow(); }
};

inline std::string MasterData() {
    return "TD0STAMM300.DAT\n"
           "30E01 11 10\n30E02 15 13\n30E03 19 17\n30E04 30 25\n30E05 99 45\n"
           "40FFI1  01  0.100\n40FFI1  02  0.200\n40FFI1  03  0.300\n40FFI1  04  0.580\n40FFI1  05  1.200\n"
           "40FKI1  01  0.080\n40FKI1  02  0.160\n40FKI1  03  0.250\n40FKI1  04  0.500\n40FKI1  05  1.000\n"
           "712WR      FI FI1  \n712WR      KI KI1  \n712WR      BU BU1  \n712WR      TA FI1  \n"
           "813A G\xfcte A Furnier  \n813B G\xfcte B          \n813C G\xfcte C          \n813D G\xfcte D          \n"
           "914SWSturmwurf       \n914SBSchneebruch     \n914KFK\xe4"
           "ferholz       \n914DUD\xfcrre           \n"
           "a15FI \na15TA \na15KI \na15BU \na15EI \n";
}

// One stored tally row, as read back from the database.
struct StoredRow {
    LONG id = 0;
    LONG list = 0;
    LONG kind = 0;
    LONG count = 0;
    CString species;
    LONG diameter = 0;
    CString cls;
    LONG volume = 0;
    CString na;
    CString ka;
    CString tariff;
};

class TallyTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::filesystem::create_directories(DeviceRootDir() + "/fs/Valdrex");
        std::filesystem::create_directories(OutputDir() + "/tally");
        RegisterDialogTemplate(&ListStandInTemplate());
        // The application object copies files and writes the registry: only now that the device root is ours.
        m_app = std::make_unique<CValdrexApp>();
        ReopenAllDatasets();
        ASSERT_EQ(MasterDataImport::ImportBytes(MasterData()), MasterDataImport::LOADED);
        g_configuration = Configuration();
        g_configuration.Load();
        RefreshKeyboardTexts();
        g_tariffTables.RememberDefaultTariff(L"FI ", L"FI1  ");
        g_tariffTables.RememberDefaultTariff(L"KI ", L"KI1  ");
        g_tariffTables.RememberDefaultTariff(L"BU ", L"BU1  ");
        AddList(1, L"0001    ", L"Abt. 12a");
        g_lCurrentList = 1;

        m_app->m_pDlgListSelection = new CListStandIn();
        m_app->m_pDlgListSelection->Create();
        m_app->m_pDlgTally = m_tally = new CTallyDlg();
        ASSERT_EQ(m_tally->Create(), 1);
        m_app->m_pDlgSpecies = m_species = new CHolzartDlg();
        ASSERT_EQ(m_species->Create(), 1);
        m_app->SwitchToDialog(m_app->m_pDlgListSelection, 0);
        RunUntilIdle();
    }

    void TearDown() override {
        CCaliper::Stop();
        for (CTalvBaseDlg** ppScreen : {&m_app->m_pDlgSpecies, &m_app->m_pDlgTally, &m_app->m_pDlgListSelection}) {
            delete *ppScreen; // each destroys its window first
            *ppScreen = nullptr;
        }
        m_app->SetActiveDlg(nullptr);
        m_app.reset();
        g_pfnAutomaticBackup = m_savedBackup;
        g_lCurrentList = -1;
        g_configuration = Configuration();
        g_kbAlpha.m_bShift = FALSE;
        for (CTalvKeyboard* kb : {&g_kbTallyTariff, &g_kbTallySpecies, &g_kbTallyNA, &g_kbTallyKAL, &g_kbSpeciesScreen})
            kb->m_nCurPage = 1;
        CloseAllDatasets();
        for (CTalvDBDataset* pDataset : AllDatasets())
            pDataset->Connect();
        CVOConnection::Shared().ReleaseFile();
        ScreenTest::TearDown();
    }

    // ---- Data ----
    static void AddList(LONG id, const wchar_t* number, const wchar_t* extra) {
        CTalvDBDataset& ds = g_dsKopfdaten;
        ds.Reset(L"");
        if (ds.MoveLastDS())
            ds.MoveNextDS();
        ds.ClearFields();
        ds.Field(L"ID_FILE")->SetLValue(id);
        ds.Field(L"LISTE_NR")->SetBstrValue(number);
        ds.Field(L"ZUSATZ_A")->SetBstrValue(extra);
        ds.Field(L"KOR_FAKTOR_N")->SetLValue(100);
        ds.Field(L"REGION_A")->SetBstrValue(L"WR      ");
        ds.SaveDS();
    }
    // Stores rows 1 ... n of list 1 (species FI, tariff FI1, diameter = 20 + row, class 04, volume 58 x count),
    // before the tally screen is shown.
    static void AddRows(int n, LONG list = 1) {
        CTalvDBDataset& ds = g_dsHolzdaten;
        ds.Reset(L"ID_FILE = -99");
        for (int i = 1; i <= n; ++i) {
            ds.ClearFields();
            ds.Field(L"ID")->SetLValue(i);
            ds.Field(L"ID_FILE")->SetLValue(list);
            ds.Field(L"ID_TYPE")->SetLValue(1);
            ds.Field(L"STK")->SetLValue(1 + i % 3);
            ds.Field(L"BAUMART")->SetBstrValue(L"FI ");
            ds.Field(L"BHD")->SetLValue(20 + i);
            ds.Field(L"DMSTUFE")->SetBstrValue(L"04");
            ds.Field(L"KUBATUR")->SetLValue(58 * (1 + i % 3));
            ds.Field(L"NA")->SetBstrValue(L"A ");
            ds.Field(L"KA")->SetBstrValue(L"SW");
            ds.Field(L"TARIF")->SetBstrValue(L"FI1  ");
            ds.SaveDSNoUpdate();
            ds.MoveNextDS();
        }
        CVOConnection::Shared().CommitPending();
    }
    // The rows of a list as stored, in ID order.
    static std::vector<StoredRow> Stored(LONG list = 1) {
        CVORecordset rs(CVOConnection::Shared());
        CString sql;
        sql.Format(L"SELECT ID, ID_FILE, ID_TYPE, STK, BAUMART, BHD, DMSTUFE, KUBATUR, NA, KA, TARIF "
                   L"FROM Vald_Holzdaten WHERE ID_FILE = %d ORDER BY ID",
                   int(list));
        std::vector<StoredRow> rows;
        if (!rs.Open(sql, adOpenKeyset, adLockReadOnly))
            return rows;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            StoredRow r;
            r.id = rs.GetFieldValue(0).ToLong();
            r.list = rs.GetFieldValue(1).ToLong();
            r.kind = rs.GetFieldValue(2).ToLong();
            r.count = rs.GetFieldValue(3).ToLong();
            r.species = rs.GetFieldValue(4).ToString();
            r.diameter = rs.GetFieldValue(5).ToLong();
            r.cls = rs.GetFieldValue(6).ToString();
            r.volume = rs.GetFieldValue(7).ToLong();
            r.na = rs.GetFieldValue(8).ToString();
            r.ka = rs.GetFieldValue(9).ToString();
            r.tariff = rs.GetFieldValue(10).ToString();
            rows.push_back(r);
        }
        rs.Close();
        return rows;
    }

    // ---- The screens ----
    // Shows the tally screen from the list selection (its InitDialog runs).
    void ShowTally() {
        m_app->SwitchToDialog(m_tally, 0);
        RunUntilIdle();
    }
    // The field value the form holds.
    static CTalvDBField& Form(const wchar_t* name) { return *g_dsHolzdaten.Field(name); }
    CString Preview(int n) { return TextOf(n == 1 ? IDC_TALLY_PREV1 : IDC_TALLY_PREV2); }
    // The preview text of a row: "%s     %s      %s" of formatted count, diameter and volume.
    static CString PreviewOf(const wchar_t* count, const wchar_t* diameter, const wchar_t* volume) {
        CString s;
        s.Format(L"%s     %s      %s", count, diameter, volume);
        return s;
    }
    // Types a diameter into the focused field and presses Enter.
    void EnterTree(const wchar_t* diameter) {
        Type(diameter);
        PressKey(VK_RETURN);
    }
    // Taps the key whose top left corner is (x, y) in the shown keyboard.
    void TapKey(int x, int y) {
        const CTalvKeyboard* kb = Screen().GetKeyboard();
        ASSERT_NE(kb, nullptr);
        for (int i = 0; !kb->m_pKeys[i].m_bEnd; ++i)
            if (kb->m_pKeys[i].m_nLeft == x && kb->m_pKeys[i].m_nTop == y) {
                const RECT r = kb->KeyRect(i);
                TapAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                return;
            }
        ADD_FAILURE() << "no key at " << x << "," << y;
    }
    // The warnings shown since the test began, each by its first line.
    std::vector<CString> Warnings() const {
        std::vector<CString> lines;
        for (const ModalBox& box : ModalBoxes())
            if (!box.texts.empty())
                lines.push_back(box.texts.front());
        return lines;
    }
    CTalvKeybDlg& Screen() { return *static_cast<CTalvKeybDlg*>(m_app->GetActiveDlg()); }

    std::unique_ptr<CValdrexApp> m_app;
    void (*m_savedBackup)() = g_pfnAutomaticBackup;
    CTallyDlg* m_tally = nullptr;
    CHolzartDlg* m_species = nullptr;
};

} // namespace tally
