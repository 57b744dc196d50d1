// The message operations of the application over a full-screen screen: answers and their numbers, the keys that
// must not close a box, the starting focus, the small font of the long explanations, the sounds, the screen
// made full screen again, the progress box; and screenshots of the three boxes for looking at.
#include "app/data/ConfigUi.h"
#include "app/resources/MessageTemplates.h"
#include "app/resources/Sounds.h"
#include "app/shell/CInfoDlg.h"
#include "app/shell/CQuestionDlg.h"
#include "app/shell/CValdrexApp.h"
#include "app/shell/CWarningDlg.h"
#include "platform/controls/Controls.h"
#include "platform/core/FileApi.h"
#include "platform/device/Sound.h"
#include "platform/shell/DeviceShell.h"
#include "platform/win/Backend.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr UINT kScreenTemplate = 9401;

// A screen to float the boxes over: a title bar and a few lines, as the program's screens look.
const DialogTemplate s_screenTemplate{
    kScreenTemplate,
    L"Listenauswahl",
    WS_POPUP,
    0,
    XYWH(0, 0, 240, 320),
    L"Tahoma",
    9,
    {
        {WC_STATIC, 1148, L"Listenauswahl", XYWH(0, 0, 240, 24), WS_VISIBLE | SS_CENTER, 0},
        {WC_STATIC, 1201, L"0001    Abt. 12a         12.05.2004", XYWH(4, 40, 232, 18), WS_VISIBLE, 0},
        {WC_STATIC, 1202, L"0002    Abt. 14          13.05.2004", XYWH(4, 60, 232, 18), WS_VISIBLE, 0},
        {WC_STATIC, 1203, L"0003    Kiefer Nord      02.06.2004", XYWH(4, 80, 232, 18), WS_VISIBLE, 0},
        {WC_STATIC, 1204, L"MODELL  Vorlage", XYWH(4, 100, 232, 18), WS_VISIBLE, 0},
        {WC_BUTTON, 1205, L"Auswahl", XYWH(10, 280, 100, 30), WS_VISIBLE | WS_TABSTOP, 0},
        {WC_BUTTON, 1206, L"Zurück", XYWH(130, 280, 100, 30), WS_VISIBLE | WS_TABSTOP, 0},
    }};

class CPlainScreen : public CTalvBaseDlg {
public:
    CPlainScreen() : CTalvBaseDlg(kScreenTemplate) {}
};

class MessageDialogsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterDialogTemplate(&s_screenTemplate);
        m_app = std::make_unique<CValdrexApp>();
        ASSERT_TRUE(WriteProgramSounds());
        m_screen = std::make_unique<CPlainScreen>();
        m_app->SwitchToDialog(m_screen.get(), 0);
        RunUntilIdle();
        ClearRecordedSounds();
    }
    void TearDown() override {
        m_screen.reset();
        m_app.reset();
        ScreenTest::TearDown();
    }

    // Key presses waiting in the input queue: the box that opens next gets them first.
    static void QueueKeys(std::initializer_list<BYTE> keys) {
        for (BYTE vk : keys) {
            keybd_event(vk, 0, 0, 0);
            keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
        }
    }

    static std::vector<CString> PlayedSounds() {
        std::vector<CString> out;
        for (const SoundCall& c : GetRecordedSounds())
            if (c.played)
                out.push_back(CString(c.name));
        return out;
    }

    std::unique_ptr<CValdrexApp> m_app;
    std::unique_ptr<CPlainScreen> m_screen;
};

TEST_F(MessageDialogsTest, QuestionsAnswerSixForYesAndSevenForNo) {
    AnswerModal(L"NEIN");
    EXPECT_EQ(m_app->AskYesNo(L"Alle Daten der Liste", L"gehen verloren!", L"Liste wirklich löschen?"), 7);
    AnswerModal(L"JA");
    EXPECT_EQ(m_app->AskYesNo(L"Programm beenden?"), 6);
    AnswerModal(L"Abbrechen");
    EXPECT_EQ(m_app->Ask(L"Drucker", nullptr, nullptr, L"Weiter", L"Abbrechen"), 7);

    ASSERT_EQ(ModalBoxes().size(), 3u);
    const ModalBox& first = ModalBoxes()[0];
    EXPECT_EQ(first.templateId, IDD_QUESTION);
    EXPECT_TRUE(first.Shows(L"gehen verloren!"));
    EXPECT_TRUE(first.Shows(L"Liste wirklich löschen?"));
    EXPECT_EQ(PlayedSounds(), std::vector<CString>(3, L"\\Windows\\question.wav"));
}

TEST_F(MessageDialogsTest, ReturnAndEscapeLeaveTheBoxesOpen) {
    // Were either key to close the question, it would answer 6 (the focus is on "JA") before the tap on "NEIN".
    QueueKeys({VK_RETURN, VK_ESCAPE});
    AnswerModal(L"NEIN");
    EXPECT_EQ(m_app->AskYesNo(L"Liste wirklich löschen?"), 7);
    ASSERT_EQ(ModalBoxes().size(), 1u);
    EXPECT_EQ(ModalBoxes().back().pressed, L"NEIN");

    QueueKeys({VK_ESCAPE, VK_RETURN});
    AnswerModal(L"OK");
    m_app->ShowWarning(L"Keine Daten vorhanden!");
    ASSERT_EQ(ModalBoxes().size(), 2u);
    EXPECT_EQ(ModalBoxes().back().pressed, L"OK");
}

TEST_F(MessageDialogsTest, AssignmentQuestionsStartOnTheNoButton) {
    // Space presses the button that has the focus.
    struct Case {
        const wchar_t* yes;
        int answer;
    };
    for (const Case& c : {Case{L"Zuordnen", 7}, Case{L"JA", 6}}) {
        QueueKeys({VK_SPACE});
        EXPECT_EQ(m_app->Ask(L"Tarif", L"der Region", nullptr, c.yes, L"Abbrechen"), c.answer)
            << CString(c.yes).ToUtf8();
    }
}

TEST_F(MessageDialogsTest, LongExplanationsUseTheSmallRegularFont) {
    auto fontOf = [](CWnd& dlg, UINT id) {
        LOGFONT lf{};
        if (CFont* pFont = dlg.GetDlgItem(int(id))->GetFont())
            pFont->GetLogFont(&lf);
        return lf;
    };
    CQuestionDlg normal(L"Datensicherung", L"jetzt starten?", nullptr);
    CQuestionDlg longer(L"Hiermit werden die Daten", L"bei jedem 50. Baum", L"gesichert.");
    ASSERT_EQ(normal.Create(), 1);
    ASSERT_EQ(longer.Create(), 1);
    const LOGFONT bold = fontOf(normal, IDC_MSG_LINE1);
    const LOGFONT small = fontOf(longer, IDC_MSG_LINE1);
    EXPECT_EQ(bold.lfWeight, FW_BOLD);
    EXPECT_EQ(small.lfWeight, FW_NORMAL);
    EXPECT_LT(std::abs(small.lfHeight), std::abs(bold.lfHeight));
    EXPECT_EQ(fontOf(longer, IDC_MSG_LINE3).lfWeight, FW_NORMAL);
    EXPECT_EQ(fontOf(longer, IDC_MSG_YES).lfWeight, FW_BOLD) << "the buttons stay bold";
}

TEST_F(MessageDialogsTest, WarningsSoundAndGiveTheScreenItsFullDisplayBack) {
    DeviceShell::ClearRecords(); // as if the box had disturbed the task bar
    AnswerModal(L"OK");
    m_app->ShowWarning(L"Datenbank und Stammdaten", L"werden gelöscht!");
    EXPECT_EQ(DeviceShell::FullScreenState(m_screen->m_hWnd),
              DWORD(SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON));
    CRect rc;
    m_screen->GetWindowRect(&rc);
    EXPECT_TRUE(rc == CRect(0, 0, 240, 320));
    EXPECT_EQ(PlayedSounds(), std::vector<CString>{L"\\Windows\\exclam.wav"});
    ASSERT_EQ(ModalBoxes().size(), 1u);
    EXPECT_EQ(ModalBoxes()[0].templateId, IDD_WARNING);
    EXPECT_TRUE(ModalBoxes()[0].Shows(L"werden gelöscht!"));

    ClearRecordedSounds();
    AnswerModal(L"Abbrechen");
    m_app->ShowNotice(L"Testseite", L"wird gedruckt", nullptr, L"Abbrechen");
    EXPECT_TRUE(GetRecordedSounds().empty()) << "a notice is quiet";

    // Without the sound files the boxes still come up, silently.
    DeleteFile(L"\\Windows\\exclam.wav");
    AnswerModal(L"Weiter");
    m_app->ShowWarningButton(L"Papier einlegen", nullptr, nullptr, L"Weiter");
    ASSERT_EQ(ModalBoxes().size(), 3u);
    EXPECT_EQ(ModalBoxes().back().pressed, L"Weiter");
}

TEST_F(MessageDialogsTest, ProgressBoxShowsItsLinesAndKeepsItsValue) {
    m_app->ShowInfo(L"Datenbank wird initialisiert...", L"", L"");
    m_app->SetProgress(100);
    RunUntilIdle();
    EXPECT_EQ(TextOf(int(IDC_MSG_LINE1)), L"Datenbank wird initialisiert...");
    EXPECT_EQ(ScreenId(), IDD_INFO);

    Framebuffer frame;
    auto barIsFull = [&] {
        ComposeScreen(frame);
        // The bar is at (10, 150) to (225, 180) on the screen; its top row inside the outline, clear of the text.
        for (int x = 10; x < 225; ++x)
            if (frame.GetPixel(x, 152) != 0x000000)
                return false;
        return true;
    };
    EXPECT_TRUE(barIsFull());

    m_app->HideInfo();
    RunUntilIdle();
    EXPECT_FALSE(m_app->GetInfoDlg()->IsWindowVisible());
    m_app->ShowInfo(L"Konfiguration wird eingelesen...");
    RunUntilIdle();
    EXPECT_FLOAT_EQ(m_app->GetInfoDlg()->GetProgress(), 100.0f);
    EXPECT_TRUE(barIsFull()) << "the last value stays until the next SetProgress";
    m_app->SetProgress(0);
    EXPECT_FALSE(barIsFull());
}

TEST_F(MessageDialogsTest, ProgressRepaintsOnlyWhenItsValueChanges) {
    // An import reports its percentage every 30 lines; the screen is shown again only when the bar changed.
    m_app->ShowInfo(L"Konfiguration wird eingelesen...", L"", L"");
    m_app->SetProgress(40);
    const uint64_t shown = Backend().PresentCount();
    m_app->SetProgress(40);
    m_app->SetProgress(40);
    EXPECT_EQ(Backend().PresentCount(), shown) << "the same value is not drawn again";
    m_app->SetProgress(41);
    EXPECT_EQ(Backend().PresentCount(), shown + 1);
    EXPECT_FLOAT_EQ(m_app->GetInfoDlg()->GetProgress(), 41.0f);
}

TEST_F(MessageDialogsTest, ConfigurationLoadReachesTheBoxes) {
    m_app->ConnectConfigUi();
    AnswerModal(L"NEIN");
    EXPECT_FALSE(g_configUi.AskYesNo(L"Wollen Sie die neue", L"Konfiguration laden?"));
    AnswerModal(L"JA");
    EXPECT_TRUE(g_configUi.AskYesNo(L"Wollen Sie die neue", L"Konfiguration laden?"));
    g_configUi.ShowProgress(L"Konfiguration wird eingelesen...");
    g_configUi.SetProgress(40);
    RunUntilIdle();
    EXPECT_EQ(TextOf(int(IDC_MSG_LINE1)), L"Konfiguration wird eingelesen...");
    EXPECT_FLOAT_EQ(m_app->GetInfoDlg()->GetProgress(), 40.0f);
    g_configUi.CloseProgress();
    EXPECT_FALSE(m_app->GetInfoDlg()->IsWindowVisible());
    AnswerModal(L"OK");
    g_configUi.Warn(L"Falsche Struktur der Konfigura-", L"tion!");
    ASSERT_EQ(ModalBoxes().size(), 3u);
    EXPECT_TRUE(ModalBoxes().back().Shows(L"tion!"));
    g_configUi = ConfigUi{}; // no hooks left for the tests that follow
}

// Pictures of the boxes as they float over a screen, compared with their references (made modeless here, so that
// they stay up to be shot).
TEST_F(MessageDialogsTest, Screenshots) {
    {
        CWarningDlg warning(L"Datenbank und Stammdaten", L"werden gelöscht!", nullptr);
        ASSERT_EQ(warning.Create(), 1);
        warning.ShowWindow(SW_SHOW);
        ExpectMatchesReference("message_warning");
    }
    {
        // The longest texts of the database warnings.
        CWarningDlg rebuild(L"Datenbank und Stammdaten", L"werden gelöscht!", L"Alte Datei wird aufbewahrt.");
        ASSERT_EQ(rebuild.Create(), 1);
        rebuild.ShowWindow(SW_SHOW);
        EXPECT_FALSE(Screenshot("message_database_rebuilt.png").empty());
    }
    {
        CWarningDlg unusable(L"Datenbank kann nicht", L"geöffnet werden!", L"Die Datei ist schreibgeschützt.");
        ASSERT_EQ(unusable.Create(), 1);
        unusable.ShowWindow(SW_SHOW);
        EXPECT_FALSE(Screenshot("message_database_unusable.png").empty());
    }
    {
        CQuestionDlg question(L"Alle Daten der Liste", L"gehen verloren!", L"Liste wirklich löschen?");
        ASSERT_EQ(question.Create(), 1);
        question.ShowWindow(SW_SHOW);
        ExpectMatchesReference("message_question");
    }
    {
        CQuestionDlg explanation(L"Hiermit werden die Daten bei", L"jedem 50. Baum automatisch",
                                 L"gesichert. Einschalten?", L"Zuordnen", L"Abbrechen");
        ASSERT_EQ(explanation.Create(), 1);
        explanation.ShowWindow(SW_SHOW);
        ExpectMatchesReference("message_question_small");
    }
    m_app->ShowInfo(L"Datenbank wird initialisiert...", L"", L"");
    m_app->SetProgress(60);
    ExpectMatchesReference("message_progress");
}

} // namespace
