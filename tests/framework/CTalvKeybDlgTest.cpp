// The keyboard screen: a tap acts on release and only inside the key that was touched, shift and paging, the
// actions of keys (text into a control with the engine's messages around it, clicks, focus, special keys, the
// delayed cancel), the special characters of both locale columns, and what the keys look like.
#include "KeyboardFixture.h"

#include "platform/gfx/Framebuffer.h"
#include "platform/mfc/CBitmap.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace talvtest;

namespace {
constexpr int kKbTop = 160;

// The sample keyboard: rows of 40 pixels from y = 160.
enum SampleKey { kOne, kA, kShift, kUmlaut, kOk, kCancel, kIntoField, kClick, kFocus, kTab, kSwitch, kSample };
CTalvKeyboard g_other(0, kKbTop, 240, 160, nullptr, 0, 0);
const CTalvKey kSampleKeys[] = {
    CTalvKey(0, 0, 40, 40, L"1", L"1", 0, 0),
    CTalvKey(40, 0, 40, 40, L"a", L"A", 0, 0),
    CTalvKey(80, 0, 40, 40, L"shift", L"shift", 0, 0),
    CTalvKey(120, 0, 40, 40, L"\u00E4", L"\u00C4", 0, 0),
    CTalvKey(160, 0, 80, 40, L"OK", TKA_OK, 0, TKS_INVERTED, 0),
    CTalvKey(0, 40, 80, 40, L"Abbr.", TKA_CANCEL, 0, 0, 0),
    CTalvKey(80, 40, 80, 40, L"XY", kField, 0, 0, 0),
    CTalvKey(160, 40, 80, 40, L"Los", kPlain, 0, TKS_SMALLBOLD, 0),
    CTalvKey(0, 80, 80, 40, L"Feld 2", TKA_TYPE, kField2, TKS_SMALL, 0),
    CTalvKey(80, 80, 80, 40, L"Tab", TKA_TAB, 0, 0, 0),
    CTalvKey(160, 80, 80, 40, L"Andere", WM_TALV_SETKEYBOARD, TKS_WRAP, 0, reinterpret_cast<LPARAM>(&g_other)),
    CTalvKey(0),
};

class TalvKeybDlgTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        m_kb = CTalvKeyboard(0, kKbTop, 240, 160, kSampleKeys, 0, 0);
    }
    CTestScreen& Open() { return OpenScreen(&m_kb); }
    RECT KeyRect(int nKey) const { return m_kb.KeyRect(nKey); }
    // The inside of a key, clear of its frame.
    RECT Face(int nKey) const {
        RECT r = KeyRect(nKey);
        ::InflateRect(&r, -3, -3);
        return r;
    }
    std::string Keys() const {
        std::string s;
        for (const std::string& k : m_field.keys)
            s += (s.empty() ? "" : " ") + k;
        return s;
    }
    void ClearRecords() {
        m_field.keys.clear();
        m_field.chars.clear();
        m_log.clear();
    }
    CTalvKeyboard m_kb;
};

TEST_F(TalvKeybDlgTest, ReleaseOnAnotherKeyCancelsTheTapAndRepaintsTheKey) {
    Open();
    const RECT a = KeyRect(kA);
    const double restShare = DarkShare(Face(kOne));
    Press(20, 180);
    EXPECT_GT(DarkShare(Face(kOne)), 0.8) << "the held key is drawn white on black";
    Release((a.left + a.right) / 2, 180);
    EXPECT_EQ(Keys(), "");
    EXPECT_EQ(m_field.chars, L"");
    EXPECT_DOUBLE_EQ(DarkShare(Face(kOne)), restShare) << "the key is back to black on white";
    EXPECT_FALSE(m_kb.m_bPressed);
    EXPECT_EQ(m_kb.m_nPressedKey, -1);
}

TEST_F(TalvKeybDlgTest, EdgesOfAKeyCountAsInsideAndTheFirstKeyWins) {
    Open();
    // Key "1" spans x 0..40, y 160..200; "a" starts at x 40, the second row at y 200.
    struct Case {
        int x, y;
        const char* keys;
    };
    const Case cases[] = {
        {40, 180, "d31 u31"}, // exact right edge of "1", shared with "a": the first in the array
        {20, 200, "d31 u31"}, // exact bottom edge of "1"
        {40, 200, "d31 u31"}, // the corner
        {41, 180, "d41 u41"}, // just inside "a"
        {0, 160, "d31 u31"},  // top left corner
    };
    for (const Case& c : cases) {
        ClearRecords();
        TapAt(c.x, c.y);
        EXPECT_EQ(Keys(), c.keys) << "tap at " << c.x << "," << c.y;
    }
}

TEST_F(TalvKeybDlgTest, ShiftTypesOneCapitalButLeavesDigitsAlone) {
    Open();
    struct Case {
        std::vector<int> taps;
        const wchar_t* typed;
        bool shiftAfter;
    };
    const Case cases[] = {
        {{kA}, L"a", false},
        {{kShift, kA}, L"A", false},
        {{kShift, kA, kA}, L"Aa", false},
        {{kShift, kOne}, L"1", true},
        {{kShift, kOne, kA}, L"1A", false},
        {{kShift, kShift, kA}, L"a", false},
        {{kShift, kUmlaut}, L"\u00C4", false},
        {{kUmlaut}, L"\u00E4", false},
    };
    for (const Case& c : cases) {
        ClearRecords();
        m_kb.m_bShift = FALSE;
        for (int key : c.taps)
            TapKey(m_kb, key);
        EXPECT_EQ(m_field.chars, c.typed) << "after " << c.taps.size() << " taps";
        EXPECT_EQ(m_kb.m_bShift != 0, c.shiftAfter);
    }
}

TEST_F(TalvKeybDlgTest, ShiftLockKeepsShiftAfterCapitals) {
    CTestScreen& screen = Open();
    screen.SendMessage(WM_TALV_SHIFTLOCK);
    EXPECT_TRUE(CTalvKeybDlg::IsShiftLocked());
    TapKey(m_kb, kShift);
    TapKey(m_kb, kA);
    TapKey(m_kb, kUmlaut);
    TapKey(m_kb, kA);
    EXPECT_EQ(m_field.chars, L"A\u00C4A");
    EXPECT_TRUE(m_kb.m_bShift);
}

TEST_F(TalvKeybDlgTest, ShiftKeyEventsAreSilentAndWrapTheLetter) {
    Open();
    TapKey(m_kb, kShift);
    TapKey(m_kb, kA);
    EXPECT_EQ(Keys(), "d10 d41 u41 u10");
}

// Paging: two page-slot keys over a table of three pages; the slot's entry goes into the target field.
const LPCTSTR kPageLabels[] = {L"A1", L"A2", L"B1", L"B2", L"C1", L"C2"};
const LONG kPageValues[] = {11, 12, 21, 22, 31, 32};
const CTalvKey kPageKeys[] = {
    CTalvKey(0, 0, 40, 40, L"page_up", L"page_up", 0, 0),
    CTalvKey(0, 40, 40, 40, L"page_down", L"page_down", 0, 0),
    CTalvKey(40, 0, 60, 40, 0, 0),
    CTalvKey(100, 0, 60, 40, 1, TKS_INVERTED),
    CTalvKey(0),
};

TEST_F(TalvKeybDlgTest, PagingStopsAtTheFirstAndLastPageWithoutAnyChange) {
    CTalvKeyboard pages(0, kKbTop, 240, 160, kPageKeys, kPageLabels, kPageValues, kField, 2, 3);
    OpenScreen(&pages);
    enum { kUp, kDown, kSlot0, kSlot1 };
    struct Step {
        int tap;
        int page;
        const wchar_t* field;
    };
    const Step steps[] = {
        {kSlot0, 1, L"11"}, {kDown, 2, L"11"}, {kSlot1, 2, L"22"}, {kDown, 3, L"22"},
        {kSlot0, 3, L"31"}, {kUp, 2, L"31"},   {kSlot0, 2, L"21"},
    };
    for (const Step& s : steps) {
        TapKey(pages, s.tap);
        EXPECT_EQ(pages.m_nCurPage, s.page);
        EXPECT_EQ(TextOf(kField), s.field);
    }

    // At either end a page key changes nothing on the screen and types nothing.
    struct End {
        int page;
        int tap;
    };
    for (const End& e : {End{1, kUp}, End{3, kDown}}) {
        pages.m_nCurPage = e.page;
        m_screens.back()->Invalidate(TRUE);
        RunUntilIdle();
        const Framebuffer before = Framebuffer::Screen();
        ClearRecords();
        TapKey(pages, e.tap);
        EXPECT_EQ(pages.m_nCurPage, e.page);
        EXPECT_EQ(Keys(), "");
        EXPECT_TRUE(m_log.empty());
        EXPECT_TRUE(std::equal(before.Pixels(), before.Pixels() + 240 * 320, Framebuffer::Screen().Pixels()))
            << "page " << e.page;
    }
}

TEST_F(TalvKeybDlgTest, ConstructorsStartOnTheFirstPageOnlyWithKeysPerPage) {
    struct Case {
        int perPage, count, page, last;
    };
    for (const Case& c : {Case{2, 3, 1, 3}, Case{0, 3, 0, 0}, Case{-1, 5, 0, 0}}) {
        const CTalvKeyboard plain(0, 0, 10, 10, kPageKeys, c.perPage, c.count);
        const CTalvKeyboard values(0, 0, 10, 10, kPageKeys, kPageLabels, kPageValues, kField, c.perPage, c.count);
        const CTalvKeyboard texts(0, 0, 10, 10, kPageKeys, kPageLabels, kPageLabels, kField, c.perPage, c.count);
        for (const CTalvKeyboard* kb : {&plain, &values, &texts}) {
            EXPECT_EQ(kb->m_nCurPage, c.page) << c.perPage << " per page";
            EXPECT_EQ(kb->m_nLastPage, c.last) << c.perPage << " per page";
            EXPECT_EQ(kb->m_nPressedKey, -1);
            EXPECT_FALSE(kb->m_bShift || kb->m_bPressed);
        }
    }
}

TEST_F(TalvKeybDlgTest, PageTextsGoIntoTheTarget) {
    CTalvKeyboard pages(0, kKbTop, 240, 160, kPageKeys, kPageLabels, kPageLabels, kField, 2, 3);
    OpenScreen(&pages);
    TapKey(pages, 1); // page_down
    TapKey(pages, 3);
    EXPECT_EQ(TextOf(kField), L"B2");
}

TEST_F(TalvKeybDlgTest, KeyIntoAControlIsWrappedInTheEngineMessages) {
    CTestScreen& screen = Open();
    screen.log = &m_log;
    TapKey(m_kb, kIntoField);
    const Log expected = {
        {"keyb", WM_LBUTTONDOWN, L""}, {"keyb", WM_LBUTTONUP, L""},          {"field", WM_TALV_BEFOREINPUT, L"alt"},
        {"field", WM_SETTEXT, L"alt"}, {"field", WM_TALV_AFTERINPUT, L"XY"},
    };
    EXPECT_EQ(m_log, expected);
    EXPECT_EQ(FocusId(), kField) << "a key never takes the focus";
}

TEST_F(TalvKeybDlgTest, KeyOnAPlainControlClicksIt) {
    CTestScreen& screen = Open();
    TapKey(m_kb, kClick);
    EXPECT_EQ(screen.m_commands, std::vector<UINT>{UINT(kPlain)});
    EXPECT_EQ(TextOf(kPlain), L"");
}

TEST_F(TalvKeybDlgTest, FocusKeyMovesTheFocusAndTypesNothing) {
    Open();
    TapKey(m_kb, kFocus);
    EXPECT_EQ(FocusId(), kField2);
    EXPECT_EQ(Keys(), "");
}

TEST_F(TalvKeybDlgTest, SpecialActionsSendTheirKeyOrOk) {
    struct Case {
        int action;
        const char* keys;
        UINT command;
    };
    const Case cases[] = {
        {TKA_TAB, "d09", 0}, {TKA_BACK, "d08", 0}, {TKA_DELETE, "d2E", 0}, {TKA_OK, "", IDOK},
        {TKA_UP, "d26", 0},  {TKA_DOWN, "d28", 0}, {TKA_LEFT, "d25", 0},   {TKA_RIGHT, "d27", 0},
    };
    CTalvKey keys[] = {CTalvKey(0, 0, 40, 40, L"x", 0, 0, 0, 0), CTalvKey(0)};
    CTalvKeyboard kb(0, kKbTop, 240, 160, keys, 0, 0);
    CTestScreen& screen = OpenScreen(&kb, &NewScreen("menu", kPlainTemplate));
    for (const Case& c : cases) {
        keys[0].m_nAction = c.action;
        ClearRecords();
        screen.m_commands.clear();
        TapKey(kb, 0);
        EXPECT_EQ(Keys(), c.keys) << "action " << c.action;
        EXPECT_EQ(screen.m_commands, c.command ? std::vector<UINT>{c.command} : std::vector<UINT>{});
        if (c.command) {
            m_app->SwitchToDialog(&screen, 0); // OK went back; come again
            m_field.SetFocus();
            RunUntilIdle();
        }
    }
}

TEST_F(TalvKeybDlgTest, CancelKeyReturnsAbout100msAfterItsRepaint) {
    CTestScreen& menu = NewScreen("menu", kPlainTemplate);
    m_app->SwitchToDialog(&menu, 0);
    CTestScreen& screen = OpenScreen(&m_kb, &menu);
    ASSERT_EQ(screen.GetPrevDlg(), &menu);
    const double restShare = DarkShare(Face(kCancel));
    TapKey(m_kb, kCancel);
    EXPECT_EQ(m_app->GetActiveDlg(), &screen);
    EXPECT_DOUBLE_EQ(DarkShare(Face(kCancel)), restShare) << "the key is repainted before the screen changes";
    Advance(99);
    EXPECT_EQ(screen.m_cancelCount, 0);
    Advance(1);
    EXPECT_EQ(screen.m_cancelCount, 1);
    EXPECT_EQ(m_app->GetActiveDlg(), &menu);
    EXPECT_TRUE(screen.IsHidden());
    Advance(500);
    EXPECT_EQ(screen.m_cancelCount, 1) << "the timer fires once";
}

// A message box that opens while a key is held (a delayed action of the screen, as the cancel key's) takes the
// stylus, and the release goes to the box. The key is let go then: the keys the box covered come back when it
// closes, the held key acts not, and the next tap works.
POINT g_release;
void CALLBACK BoxWhileHeld(HWND hWnd, UINT, UINT_PTR idEvent, DWORD) {
    ::KillTimer(hWnd, idEvent);
    InjectMouse(WM_LBUTTONUP, g_release.x, g_release.y); // lifted while the box is up
    ::MessageBox(hWnd, L"Programm beenden?", L"Frage", MB_OK);
}

TEST_F(TalvKeybDlgTest, AMessageBoxOpeningWhileAKeyIsHeldLetsTheKeyGo) {
    CTestScreen& screen = Open();
    auto keyboardPixels = [] {
        std::vector<uint32_t> pixels;
        for (int y = kKbTop; y < 320; ++y)
            for (int x = 0; x < 240; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    };
    const std::vector<uint32_t> atRest = keyboardPixels();
    const RECT one = KeyRect(kOne);
    g_release = POINT{(one.left + one.right) / 2, (one.top + one.bottom) / 2};
    AnswerModal(L"OK");
    ::SetTimer(screen.m_hWnd, 77, 10, BoxWhileHeld);
    Press(g_release.x, g_release.y);
    RunUntilIdle();
    ASSERT_EQ(ModalBoxes().size(), 1u);
    EXPECT_FALSE(m_kb.m_bPressed);
    EXPECT_EQ(m_kb.m_nPressedKey, -1);
    EXPECT_EQ(Keys(), "") << "the held key does not act";
    EXPECT_TRUE(keyboardPixels() == atRest) << "every key is shown again, as at rest";
    TapKey(m_kb, kClick);
    EXPECT_EQ(screen.m_commands, std::vector<UINT>{UINT(kPlain)}) << "the next tap is not swallowed";
}

TEST_F(TalvKeybDlgTest, InvertedKeyTurnsBlackOnWhiteWhileHeld) {
    Open();
    const RECT ok = KeyRect(kOk);
    EXPECT_GT(DarkShare(Face(kOk)), 0.8) << "white on black at rest";
    Press(200, 180);
    EXPECT_LT(DarkShare(Face(kOk)), 0.2) << "black on white while held";
    Release(200, ok.bottom + 20); // outside: no OK
    EXPECT_GT(DarkShare(Face(kOk)), 0.8);
}

TEST_F(TalvKeybDlgTest, EmptyKeyboardShowsNothingAndNeverReacts) {
    const CTalvKey none[] = {CTalvKey(0)};
    CTalvKeyboard empty(0, kKbTop, 240, 80, none, 0, 0, &m_kb);
    OpenScreen(&empty);
    EXPECT_DOUBLE_EQ(DarkShare(RECT{0, 120, 240, 158}), 0.0) << "nothing above the keys";
    TapAt(20, 180); // on "1" of the chained sample keyboard, inside the empty keyboard's rectangle too
    EXPECT_EQ(Keys(), "d31 u31");
    EXPECT_FALSE(empty.m_bPressed);
}

TEST_F(TalvKeybDlgTest, KeyboardSwitchRepaintsOnlyForANewKeyboard) {
    CTestScreen& screen = Open();
    ASSERT_FALSE(screen.GetUpdateRect(nullptr));
    screen.SendMessage(WM_TALV_SETKEYBOARD, 0, reinterpret_cast<LPARAM>(&m_kb));
    EXPECT_FALSE(screen.GetUpdateRect(nullptr)) << "the same keyboard again repaints nothing";

    const CTalvKey otherKeys[] = {CTalvKey(0, 0, 60, 40, L"b", L"B", 0, 0), CTalvKey(0)};
    g_other = CTalvKeyboard(0, kKbTop, 240, 160, otherKeys, 0, 0);
    TapKey(m_kb, kSwitch);
    EXPECT_EQ(screen.GetKeyboard(), &g_other);
    TapAt(30, 180);
    EXPECT_EQ(Keys(), "d42 u42");
    g_other = CTalvKeyboard(0, kKbTop, 240, 160, nullptr, 0, 0);
}

TEST_F(TalvKeybDlgTest, TapsWaitUntilANewKeyboardIsPainted) {
    CTestScreen& screen = Open();
    const CTalvKey otherKeys[] = {CTalvKey(0, 0, 60, 40, L"b", L"B", 0, 0), CTalvKey(0)};
    CTalvKeyboard other(0, kKbTop, 240, 160, otherKeys, 0, 0);
    screen.SetKeyboard(&other);
    // The stylus comes before the screen was painted: it is ignored.
    screen.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(30, 180));
    screen.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 180));
    EXPECT_FALSE(other.m_bPressed);
    RunUntilIdle();
    TapAt(30, 180);
    EXPECT_EQ(Keys(), "d42 u42");
}

// ---- Special characters ----

// A stroke as the table writes it: "S+31" (with Shift), "G+51" (with right Alt), "BF" (bare key), "c196" (the
// character as WM_CHAR), "alt0167" (left Alt and the numeric pad), "" (nothing).
std::string Expand(const std::string& stroke) {
    auto press = [](const std::string& vk) { return "d" + vk + " u" + vk; };
    if (stroke.empty() || stroke[0] == 'c')
        return "";
    if (stroke == "alt0167")
        return "dA4 d60 u60 d61 u61 d66 u66 d67 u67 uA4";
    if (stroke.rfind("S+", 0) == 0)
        return "d10 " + press(stroke.substr(2)) + " u10";
    if (stroke.rfind("G+", 0) == 0)
        return "dA5 " + press(stroke.substr(2)) + " uA5";
    return press(stroke);
}

struct SpecialRow {
    const wchar_t* ch;
    const char* other;
    const char* german;
};
const SpecialRow kSpecialRows[] = {
    {L"!", "S+31", "S+31"},
    {L"\"", "S+DE", "S+32"},
    {L"#", "S+33", "BF"},
    {L"$", "S+34", "S+34"},
    {L"%", "S+35", "S+35"},
    {L"&", "S+37", "S+36"},
    {L"'", "DE", "S+BF"},
    {L"(", "S+39", "S+38"},
    {L")", "S+30", "S+39"},
    {L"*", "S+38", "S+BB"},
    {L"+", "S+BB", "BB"},
    {L",", "BC", "BC"},
    {L"-", "BD", "BD"},
    {L".", "BE", "BE"},
    {L"/", "BF", "S+37"},
    {L":", "S+BA", "S+BE"},
    {L";", "BA", "S+BC"},
    {L"=", "BB", "S+30"},
    {L"?", "S+BF", "S+DB"},
    {L"@", "S+32", "G+51"},
    {L"[", "DB", "G+38"},
    {L"\\", "DC", "G+DB"},
    {L"]", "DD", "G+39"},
    {L"^", "S+36", "DC"},
    {L"_", "S+BD", "S+BD"},
    {L"{", "S+DB", "G+37"},
    {L"|", "S+DC", "S+DC"},
    {L"}", "S+DD", "G+30"},
    {L"\u00A7", "alt0167", "S+33"},
    {L"\u00C4", "c196", "S+DE"},
    {L"\u00D6", "c214", "S+C0"},
    {L"\u00DC", "c220", "S+BA"},
    {L"\u00DF", "c223", "DB"},
    {L"\u00E4", "c228", "DE"},
    {L"\u00F6", "c246", "C0"},
    {L"\u00FC", "c252", "BA"},
    {L"\u20AC", "", "G+45"},
};

TEST_F(TalvKeybDlgTest, SpecialCharactersSendTheirColumnRowByRow) {
    CTalvKey keys[] = {CTalvKey(0, 0, 60, 40, L"", L"", 0, 0), CTalvKey(0)};
    CTalvKeyboard kb(0, kKbTop, 240, 160, keys, 0, 0);
    Open().SetKeyboard(&kb);
    RunUntilIdle();
    for (DWORD locale : {DWORD(1), DWORD(1031)}) {
        m_app->m_dwLocale = locale;
        for (const SpecialRow& row : kSpecialRows) {
            const std::string stroke = locale == 1031 ? row.german : row.other;
            keys[0].m_pszLabel = keys[0].m_pszShiftLabel = row.ch;
            ClearRecords();
            TapKey(kb, 0);
            const std::string what = "locale " + std::to_string(locale) + ", " + CString(row.ch).ToUtf8();
            EXPECT_EQ(Keys(), Expand(stroke)) << what;
            if (locale == 1031)
                continue;
            // The other column fits the platform's US key translation: the focus gets the character itself.
            EXPECT_EQ(m_field.chars, stroke.empty() ? std::wstring() : std::wstring(row.ch)) << what;
        }
    }
}

TEST_F(TalvKeybDlgTest, UmlautCapitalsEndShiftUnlessLockedAndSharpSAlways) {
    CTalvKey keys[] = {CTalvKey(0, 0, 60, 40, L"\u00FC", L"\u00DC", 0, 0),
                       CTalvKey(60, 0, 60, 40, L"\u00DF", L"\u00DF", 0, 0), CTalvKey(120, 0, 60, 40, L"!", L"!", 0, 0),
                       CTalvKey(0)};
    CTalvKeyboard kb(0, kKbTop, 240, 160, keys, 0, 0);
    OpenScreen(&kb);
    struct Case {
        bool locked;
        int key;
        bool shiftAfter;
    };
    const Case cases[] = {
        {false, 0, false}, {true, 0, true}, {false, 1, false}, {true, 1, false}, {false, 2, true}, {true, 2, true},
    };
    for (const Case& c : cases) {
        CTalvKeybDlg::SetShiftLock(c.locked);
        kb.m_bShift = TRUE;
        TapKey(kb, c.key);
        EXPECT_EQ(kb.m_bShift != 0, c.shiftAfter) << "key " << c.key << (c.locked ? " locked" : "");
    }
}

// ---- Looks ----

HBITMAP MakeArrow() {
    // A 16 x 12 black arrow pointing up on white.
    std::vector<uint32_t> px(16 * 12, 0xFFFFFF);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            if ((y < 6 && x >= 7 - y && x <= 8 + y) || (y >= 6 && x >= 5 && x <= 10))
                px[size_t(y * 16 + x)] = 0;
    return CreateBitmapFromPixels(16, 12, px.data());
}
constexpr UINT kArrowBitmap = 9901;

TEST_F(TalvKeybDlgTest, SampleKeyboardMatchesItsReference) {
    RegisterBitmapResource(kArrowBitmap, &MakeArrow);
    const CTalvKey looks[] = {
        CTalvKey(1, 0, 58, 40, L"7", L"7", TKS_LARGEBOLD, 0),
        CTalvKey(61, 0, 58, 40, L"Fichte   ", L"FICHTE", TKS_SMALLBOLD | TKS_LEFT, 0),
        CTalvKey(121, 0, 58, 40, L"Kiefer Schwarz", L"", TKS_SMALL | TKS_WRAP, 0),
        CTalvKey(181, 0, 58, 40, L"OK", TKA_OK, 0, TKS_INVERTED, 0),
        CTalvKey(1, 42, 58, 40, L"page_up", L"page_up", TKS_BITMAPVCENTER, kArrowBitmap),
        CTalvKey(61, 42, 58, 40, L"page_down", L"page_down", 0, 0),
        CTalvKey(121, 42, 58, 40, L"shift", L"shift", 0, 0),
        CTalvKey(181, 42, 58, 40, L"Hoch", TKA_UP, 0, TKS_INVERTED, kArrowBitmap),
        CTalvKey(1, 84, 118, 40, L"Bild", TKA_TYPE, 0, TKS_NOFRAME, kArrowBitmap),
        CTalvKey(121, 84, 118, 40, L"&&", L"&&", 0, 0),
        CTalvKey(0),
    };
    CTalvKeyboard kb(0, 150, 240, 170, looks, 0, 0);
    OpenScreen(&kb);
    ExpectMatchesReference("keyboard_sample");
    // Frames are two pixels of black; the inverted key is black inside; the bitmap lies centred in its key.
    EXPECT_EQ(Pixel(1, 170), 0u);
    EXPECT_EQ(Pixel(2, 170), 0u);
    EXPECT_EQ(Pixel(3, 170), 0xFFFFFFu);
    EXPECT_GT(DarkShare(RECT{184, 152, 236, 156}), 0.99);
    EXPECT_EQ(Pixel(1 + 29, 192 + 14 + 2), 0u) << "the arrow's head, centred in its key";
    RegisterBitmapResource(kArrowBitmap, nullptr);
}
} // namespace

namespace {
TEST_F(TalvKeybDlgTest, FastPaintInvalidatesOnlyTheKeysThatChange) {
    CTestScreen& screen = Open();
    ASSERT_FALSE(screen.GetUpdateRect(nullptr));
    screen.FastPaint(0); // no page keys here
    EXPECT_FALSE(screen.GetUpdateRect(nullptr));
    screen.FastPaint(1); // "a"/"A" and the umlaut key, inside their frames
    CRect r;
    ASSERT_TRUE(screen.GetUpdateRect(&r));
    EXPECT_EQ(r, CRect(42, kKbTop + 2, 158, kKbTop + 38));
}

TEST_F(TalvKeybDlgTest, PaintingPutsAMisplacedScreenBackOnTheWholeDisplay) {
    CTestScreen& screen = Open();
    screen.MoveWindow(0, 26, 240, 268);
    screen.Invalidate();
    RunUntilIdle();
    CRect r;
    screen.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 240, 320));
    EXPECT_TRUE(screen.IsWindowVisible());
}
} // namespace
