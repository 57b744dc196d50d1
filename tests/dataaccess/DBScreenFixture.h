// DBScreenFixture: a small data-bound screen on a temporary device root, for the tests of CTalvDBDialog and
// CTalvDBEdit. Its table has a key, a whole number of width 3, an amount with two decimals, a text of width 8 and
// a code of width 3; its controls in window order:
//
//   1001 MENGE   (page 1, label 2001, own keyboard)   2001 label "Menge"
//   1002 spare edit without an object of its own       (tests give it one, hide, disable it ...)
//   1003 BETRAG  (page 1)
//   1004 NAME    (page 2, label 2004)                  2004 label "Name"
//   1005 CODE    (shown on page 1, kept as it is on page 2)
//
// The screen records what reaches its hooks (Calc, FieldEntered, Scan, commands).
#pragma once

#include "dataaccess/CTalvADOCEApp.h"
#include "dataaccess/CTalvDBDataset.h"
#include "dataaccess/CTalvDBDialog.h"
#include "dataaccess/CTalvDBEdit.h"
#include "dataaccess/CVOConnection.h"
#include "framework/KeyboardMessages.h"
#include "platform/controls/Controls.h"
#include "platform/win/DialogTemplate.h"
#include "support/ScreenTest.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dbtest {

constexpr UINT kTemplate = 9401;
constexpr int kMenge = 1001;
constexpr int kSpare = 1002;
constexpr int kBetrag = 1003;
constexpr int kName = 1004;
constexpr int kCode = 1005;
constexpr int kMengeLabel = 2001;
constexpr int kNameLabel = 2004;
constexpr int kKeyTop = 200;

class TestTable : public CTalvDBDataset {
public:
    TestTable() { SetTable(L"Vald_Test", m_fields.data(), int(m_fields.size())); }
    std::array<CTalvDBField, 5> m_fields{{
        {L"ID", FT_NUMERIC, 6, 0, FF_KEY},
        {L"MENGE", FT_NUMERIC, 3, 0, 0},
        {L"BETRAG", FT_NUMERIC, 3, 2, 0},
        {L"NAME", FT_TEXT, 8, FALSE},
        {L"CODE", FT_TEXT, 3, FALSE},
    }};
};

inline const DialogTemplate& ScreenTemplate() {
    constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    static const DialogTemplate s_template{
        kTemplate,
        L"Daten",
        WS_POPUP,
        0,
        XYWH(0, 0, 240, 320),
        L"Tahoma",
        10,
        {
            {WC_EDIT, UINT(kMenge), L"", XYWH(10, 10, 100, 24), kEdit, 0},
            {WC_STATIC, UINT(kMengeLabel), L"Menge", XYWH(120, 10, 100, 24), WS_VISIBLE, 0},
            {WC_EDIT, UINT(kSpare), L"", XYWH(10, 40, 100, 24), kEdit, 0},
            {WC_EDIT, UINT(kBetrag), L"", XYWH(10, 70, 100, 24), kEdit, 0},
            {WC_EDIT, UINT(kName), L"", XYWH(10, 100, 100, 24), kEdit, 0},
            {WC_STATIC, UINT(kNameLabel), L"Name", XYWH(120, 100, 100, 24), WS_VISIBLE, 0},
            {WC_EDIT, UINT(kCode), L"", XYWH(10, 130, 100, 24), kEdit, 0},
        }};
    return s_template;
}

// Keys: "42" puts its label into MENGE (the engine's 0x1401, text, 0x1402); the default keyboard has one key.
inline const CTalvKey kMengeKeys[] = {CTalvKey(0, 0, 80, 40, L"42", kMenge, 0, 0, 0), CTalvKey(0)};
inline const CTalvKey kDefaultKeys[] = {CTalvKey(0, 0, 80, 40, L"7", L"7", 0, 0), CTalvKey(0)};

class CTestScreen : public CTalvDBDialog {
public:
    explicit CTestScreen(TestTable& t)
        : CTalvDBDialog(kTemplate), m_menge(&t.m_fields[1], 1, &m_mengeKeyboard, kMengeLabel),
          m_betrag(&t.m_fields[2], 1, 0), m_name(&t.m_fields[3], 2, kNameLabel), m_code(&t.m_fields[4], 0x00020001, 0) {
        m_pDataset = &t;
        m_pDefKeyboard = &m_defaultKeyboard;
        m_nCurPage = 1;
    }

    // The window goes first: its edits' last messages still reach a whole screen.
    ~CTestScreen() override { DestroyWindow(); }

    BOOL OnInitDialog() override {
        CTalvDBDialog::OnInitDialog();
        m_menge.SubclassDlgItem(kMenge, this);
        m_betrag.SubclassDlgItem(kBetrag, this);
        m_name.SubclassDlgItem(kName, this);
        m_code.SubclassDlgItem(kCode, this);
        return TRUE;
    }

    void Calc(LPCTSTR lpszField) override { calcs.emplace_back(lpszField); }
    void FieldEntered(LPCTSTR lpszField) override { entered.emplace_back(lpszField); }
    CTalvDBEdit* Test() override { return invalid; }
    void Scan() override { ++scans; }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE; // OK and the arrows are only recorded: there is no screen to go back to
    }

    CTalvKeyboard m_mengeKeyboard{0, kKeyTop, 240, 40, kMengeKeys, 0, 0};
    CTalvKeyboard m_defaultKeyboard{0, kKeyTop, 240, 40, kDefaultKeys, 0, 0};
    CTalvDBEdit m_menge;
    CTalvDBEdit m_betrag;
    CTalvDBEdit m_name;
    CTalvDBEdit m_code;

    std::vector<std::wstring> calcs;
    std::vector<std::wstring> entered;
    std::vector<UINT> commands;
    int scans = 0;
    CTalvDBEdit* invalid = nullptr;
};

class DBScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::filesystem::create_directories(DeviceRootDir() + "/fs/Valdrex");
        RegisterDialogTemplate(&ScreenTemplate());
        // The application object copies files and writes the registry: only now that the device root is ours.
        m_app = std::make_unique<CTalvADOCEApp>(L"\\Valdrex\\Valdrex.cdb");
        m_table = std::make_unique<TestTable>();
        ASSERT_TRUE(m_table->Reset(L""));
        m_screen = std::make_unique<CTestScreen>(*m_table);
        m_app->SwitchToDialog(m_screen.get(), 0);
        ASSERT_TRUE(m_screen->IsCreated());
        m_screen->ShowPage();
        RunUntilIdle();
    }

    void TearDown() override {
        if (m_spare.m_hWnd)
            m_spare.UnsubclassWindow();
        m_screen.reset();
        m_table.reset();
        CVOConnection::Shared().ReleaseFile();
        m_app.reset();
        ScreenTest::TearDown();
    }

    CTestScreen& Screen() { return *m_screen; }
    CTalvDBField& FieldOf(int nIndex) { return m_table->m_fields[size_t(nIndex)]; }
    HWND Control(int id) const { return ::GetDlgItem(m_screen->m_hWnd, id); }
    bool Visible(int id) const { return ::IsWindowVisible(Control(id)) != FALSE; }
    std::pair<int, int> Selection(CEdit& edit) const {
        int s = 0, e = 0;
        edit.GetSel(s, e);
        return {s, e};
    }
    // Focuses an edit and clears what its arrival recorded.
    void Enter(CTalvDBEdit& edit) {
        edit.SetFocus();
        RunUntilIdle();
        m_screen->calcs.clear();
        m_screen->entered.clear();
    }

    std::unique_ptr<CTalvADOCEApp> m_app;
    std::unique_ptr<TestTable> m_table;
    std::unique_ptr<CTestScreen> m_screen;
    CEdit m_spare; // gives the spare edit an input class when a test wants one
};

} // namespace dbtest
