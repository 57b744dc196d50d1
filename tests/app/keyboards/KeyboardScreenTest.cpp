// The keyboards on a keyboard screen: what their keys type into the focused field, the bottom row's "Ziff" key
// in both variants, switching between keyboards, paging the species screen to its end, labels that keep clear of
// their pictures and end in "..." where they are cut, and a picture of every keyboard compared with its reference
// (tests/ref/keyboards/<name>.png).
#include "app/keyboards/Keyboards.h"
#include "app/resources/Bitmaps.h"
#include "framework/CTalvKeybDlg.h"
#include "framework/CTalvMFCApp.h"
#include "platform/controls/Controls.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/win/Backend.h"
#include "platform/win/DialogTemplate.h"
#include "support/ScreenTest.h"
#include "support/TextInk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kTemplate = 9301;
constexpr int kTyped = 1001;   // the field that has the focus
constexpr int kZiff = 1009;    // the screen's "Ziff" button
constexpr int kSpecies = 1159; // the species field of the species screen

const DialogTemplate s_template = {kTemplate,
                                   L"Tastaturen",
                                   WS_POPUP,
                                   0,
                                   XYWH(0, 0, 240, 320),
                                   nullptr,
                                   0,
                                   {
                                       {WC_EDIT, UINT(kTyped), L"", XYWH(0, 0, 240, 24), WS_TABSTOP | WS_VISIBLE},
                                       {WC_BUTTON, UINT(kZiff), L"Ziff", XYWH(0, 30, 60, 24), WS_VISIBLE},
                                       {WC_EDIT, UINT(kSpecies), L"", XYWH(80, 30, 80, 24), WS_VISIBLE},
                                   }};
DialogTemplateRegistration s_templateReg(s_template);

class TestScreen : public CTalvKeybDlg {
public:
    TestScreen() : CTalvKeybDlg(kTemplate) {}
    std::vector<UINT> m_commands;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_commands.push_back(LOWORD(wParam));
        return CTalvKeybDlg::OnCommand(wParam, lParam);
    }
};

class KeyboardScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (const NamedKeyboard& n : AllKeyboards())
            m_saved.push_back(*n.keyboard);
        CTalvKeybDlg::SetShiftLock(FALSE);
        m_app = std::make_unique<CTalvMFCApp>(L"Valdrex");
        m_screen = std::make_unique<TestScreen>();
        ASSERT_EQ(m_screen->Create(), 1);
        m_app->SwitchToDialog(m_screen.get(), 0);
        RunUntilIdle();
    }
    void TearDown() override {
        m_screen.reset();
        m_app.reset();
        // The keyboards and their texts are the program's: leave them as they were.
        for (size_t i = 0; i < m_saved.size(); ++i)
            *AllKeyboards()[i].keyboard = m_saved[i];
        g_ktSpecies.Clear();
        g_ktMainSpecies.Clear();
        g_ktTariffChoices.Clear();
        g_ktTariffList.Clear();
        g_ktRegions.Clear();
        g_ktHeaderChoices1.Clear();
        g_ktHeaderChoices2.Clear();
        g_ktNaLong.Clear();
        g_ktNaShort.Clear();
        g_ktKalLong.Clear();
        g_ktKalShort.Clear();
        ScreenTest::TearDown();
    }

    void Show(CTalvKeyboard& kb) {
        m_screen->SetKeyboard(&kb);
        ::SetFocus(m_screen->GetDlgItem(kTyped)->m_hWnd);
        RunUntilIdle();
    }
    // Taps the key whose top left corner is (x, y) in the shown keyboard.
    void TapKeyAt(int x, int y) {
        const CTalvKeyboard& kb = *m_screen->GetKeyboard();
        for (int i = 0; !kb.m_pKeys[i].m_bEnd; ++i)
            if (kb.m_pKeys[i].m_nLeft == x && kb.m_pKeys[i].m_nTop == y) {
                const RECT r = kb.KeyRect(i);
                TapAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                return;
            }
        ADD_FAILURE() << "no key at " << x << "," << y;
    }
    void ClearTyped() { ::SetWindowText(m_screen->GetDlgItem(kTyped)->m_hWnd, L""); }

    std::vector<CTalvKeyboard> m_saved;
    std::unique_ptr<CTalvMFCApp> m_app;
    std::unique_ptr<TestScreen> m_screen;
};

TEST_F(KeyboardScreen, KeysTypeTheirCharacterIntoTheFocusedField) {
    struct Tap {
        int x, y;
    };
    struct Case {
        CTalvKeyboard* kb;
        std::vector<Tap> taps;
        const wchar_t* typed;
    };
    const Case cases[] = {
        {&g_kbSymbol, {{1, 33}}, L"&"}, // "&&" shows one ampersand and types one
        {&g_kbSymbol, {{161, 99}, {200, 99}, {1, 132}}, L"\"\\'"},
        {&g_kbSymbol, {{41, 0}, {121, 132}, {200, 0}}, L"@ ^"},
        {&g_kbAlpha, {{1, 0}, {205, 0}, {69, 132}}, L"aß "},
        // Shift, then an umlaut: the capital comes through the character path and shift ends with it.
        {&g_kbAlpha, {{205, 132}, {205, 99}, {205, 99}}, L"Ää"},
        {&g_kbLetter, {{205, 132}, {35, 132}, {137, 132}}, L"Z-"},
        {&g_kbDigit, {{1, 0}, {80, 123}, {80, 82}}, L"7.2"},
        {&g_kbNumPad, {{1, 123}, {159, 123}, {159, 0}}, L"0 9"},
        {&g_kbTallyNumeric, {{119, 111}, {199, 111}, {199, 24}}, L"0.9"},
    };
    for (const Case& c : cases) {
        Show(*c.kb);
        ClearTyped();
        for (const Tap& t : c.taps)
            TapKeyAt(t.x, t.y);
        EXPECT_EQ(TextOf(kTyped), c.typed);
        EXPECT_FALSE(c.kb->m_bShift);
    }
}

TEST_F(KeyboardScreen, TheZiffKeyOfTheBottomRowClicksZiffOnlyInVariantA) {
    struct Case {
        CTalvKeyboard* kb;
        int y;
        bool clicks;
    };
    const Case cases[] = {
        {&g_kbAlpha, 166, true},     {&g_kbBottomRow, 0, true},    {&g_kbRegionChoice, 166, true},
        {&g_kbMainMenu, 229, false}, {&g_kbFunctions, 229, false}, {&g_kbListTab2, 69, false},
        {&g_kbTotals, 69, false},
    };
    for (const Case& c : cases) {
        Show(*c.kb);
        ClearTyped();
        m_screen->m_commands.clear();
        TapKeyAt(40, c.y);
        EXPECT_EQ(m_screen->m_commands, c.clicks ? std::vector<UINT>{UINT(kZiff)} : std::vector<UINT>{});
        EXPECT_EQ(TextOf(kTyped), L"") << "the key types nothing";
    }
}

TEST_F(KeyboardScreen, SwitchKeysShowTheirKeyboard) {
    struct Case {
        CTalvKeyboard* from;
        int x, y;
        CTalvKeyboard* to;
    };
    const Case cases[] = {
        {&g_kbAlpha, 137, 132, &g_kbDigit},   {&g_kbDigit, 159, 123, &g_kbSymbol},  {&g_kbSymbol, 200, 132, &g_kbAlpha},
        {&g_kbLetter, 171, 132, &g_kbNumPad}, {&g_kbNumPad, 199, 123, &g_kbLetter},
    };
    for (const Case& c : cases) {
        Show(*c.from);
        TapKeyAt(c.x, c.y);
        RunUntilIdle();
        EXPECT_EQ(m_screen->GetKeyboard(), c.to);
        EXPECT_EQ(TextOf(kTyped), L"");
    }
}

TEST_F(KeyboardScreen, TheSpeciesScreenPagesToItsFiftySixthSpeciesAndNoFurther) {
    for (int i = 0; i < 60; ++i) {
        CString code;
        code.Format(L"S%02d", i + 1);
        g_ktSpecies.Set(i, code);
    }
    Show(g_kbSpeciesScreen);
    for (int i = 0; i < 9; ++i)
        TapKeyAt(1, 94); // page_down, twice more than there are pages
    EXPECT_EQ(g_kbSpeciesScreen.m_nCurPage, 7);
    TapKeyAt(74, 129); // the last slot
    EXPECT_EQ(TextOf(kSpecies), L"S56");
    TapKeyAt(35, 24); // the first slot of the last page
    EXPECT_EQ(TextOf(kSpecies), L"S49");
    EXPECT_EQ(TextOf(kTyped), L"");
}

// A held key is white on black. A monochrome glyph follows the key's colours; a colour icon is copied onto the
// black face unchanged (inverting onto black changes nothing) inside a white frame.
TEST_F(KeyboardScreen, HeldKeysTurnGlyphIconsWhiteOnBlackAndFrameColourIcons) {
    struct Case {
        CTalvKeyboard* kb;
        int x, y;
        bool glyph;
    };
    const Case cases[] = {
        {&g_kbAlpha, 137, 132, true},    // "123"
        {&g_kbAlpha, 205, 132, true},    // shift
        {&g_kbTallyTariff, 1, 82, true}, // page forward
        {&g_kbTally, 199, 111, false},   // small red cross
    };
    for (const Case& c : cases) {
        Show(*c.kb);
        int nKey = 0;
        while (c.kb->m_pKeys[nKey].m_nLeft != c.x || c.kb->m_pKeys[nKey].m_nTop != c.y)
            ++nKey;
        const CTalvKey& key = c.kb->m_pKeys[nKey];
        const BitmapImage* im = FindBitmapImage(UINT(key.m_nBitmap));
        ASSERT_NE(im, nullptr);
        EXPECT_EQ(im->monochrome, c.glyph);
        const RECT r = c.kb->KeyRect(nKey);
        const int left = r.left + (key.m_nWidth - im->width) / 2;
        const int top = r.top + (key.m_nHeight - im->height) / 2;
        // How many pixels of the picture on the screen differ from the image (inverted when expected so).
        auto mismatches = [&](bool inverted) {
            int wrong = 0;
            for (int y = 0; y < im->height; ++y)
                for (int x = 0; x < im->width; ++x) {
                    uint32_t colour = 0;
                    BitmapPaletteColour(im->rows[y][x], &colour);
                    const uint32_t expected = inverted ? ~colour & 0xFFFFFF : colour;
                    wrong += Framebuffer::Screen().GetPixel(left + x, top + y) != expected;
                }
            return wrong;
        };
        EXPECT_EQ(mismatches(false), 0) << "at rest the key shows the image";
        ::InjectMouse(WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        RunUntilIdle();
        Advance(150);
        RunUntilIdle();
        EXPECT_EQ(mismatches(c.glyph), 0) << "held, at " << c.x << "," << c.y;
        EXPECT_EQ(Framebuffer::Screen().GetPixel(left - 1, top + im->height / 2), 0xFFFFFFu) << "the white frame";
        EXPECT_EQ(Framebuffer::Screen().GetPixel(r.left + 2, r.top + 2), 0u) << "the black face";
        ::InjectMouse(WM_LBUTTONUP, 239, 1);
        RunUntilIdle();
    }
}

// Sample contents for the pictures: what the configuration load and the screens would have written.
void FillSampleTexts() {
    const wchar_t* const species[] = {L"Fi", L"Ta", L"Dgl", L"Ki", L"Lä", L"Bu",
                                      L"Ei", L"Es", L"Ah",  L"Bi", L"Er", L"Pa"};
    for (int i = 0; i < 60; ++i) {
        CString code;
        code.Format(L"%s%d", species[i % 12], i / 12 + 1);
        g_ktSpecies.Set(i, code);
    }
    for (int i = 0; i < 12; ++i)
        g_ktMainSpecies.Set(i, species[i]);
    for (int i = 0; i < 200; ++i) {
        CString t;
        t.Format(L"T%03d", i + 1);
        g_ktTariffChoices.Set(i, t);
        g_ktTariffList.Set(i, t);
    }
    for (int i = 0; i < 50; ++i) {
        CString r;
        r.Format(L"W%07d", 1234500 + i);
        g_ktRegions.Set(i, r);
    }
    for (int i = 0; i < 30; ++i) {
        CString a;
        a.Format(L"Auswahl %d", i + 1);
        g_ktHeaderChoices1.Set(i, a);
        g_ktHeaderChoices2.Set(i, a);
    }
    const wchar_t* const na[] = {L"gesund", L"Rotfäule", L"Schäle", L"Blitz"};
    const wchar_t* const kal[] = {L"normal", L"Kalamität", L"Windwurf", L"Käfer"};
    for (int i = 0; i < 12; ++i) {
        CString s;
        s.Format(L"%02d", i + 1);
        g_ktNaLong.Set(i, na[i % 4]);
        g_ktNaShort.Set(i, s);
        g_ktKalLong.Set(i, kal[i % 4]);
        g_ktKalShort.Set(i, s);
    }
    // The list title a test before this one may have set: the pictures show the program's own placeholder.
    SetListTitle(L"Liste: 12345678 - W1234567 - 1.00");
}

// Every key of every keyboard that shows a picture and a label: the label is drawn, and never over the picture
// (the screen with the label and without it is the same inside the picture's rectangle).
TEST_F(KeyboardScreen, NoLabelIsDrawnOverTheBitmapOfItsKey) {
    FillSampleTexts();
    auto grab = [] {
        Framebuffer screen;
        ComposeScreen(screen);
        return screen;
    };
    int checked = 0;
    for (const NamedKeyboard& n : AllKeyboards()) {
        SCOPED_TRACE(n.name);
        CTalvKeyboard& kb = *n.keyboard;
        Show(kb);
        const Framebuffer withLabels = grab();
        std::vector<CTalvKey> keys;
        for (int i = 0; !kb.m_pKeys[i].m_bEnd; ++i)
            keys.push_back(kb.m_pKeys[i]);
        keys.push_back(CTalvKey(0));
        for (CTalvKey& key : keys)
            if (key.m_nBitmap && !key.m_bEnd)
                key.m_pszLabel = key.m_pszShiftLabel = L"";
        CTalvKeyboard bare = kb;
        bare.m_pKeys = keys.data();
        Show(bare);
        const Framebuffer withoutLabels = grab();
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            const CTalvKey& key = kb.m_pKeys[i];
            const BitmapImage* image = key.m_nBitmap ? FindBitmapImage(UINT(key.m_nBitmap)) : nullptr;
            if (!image)
                continue;
            const RECT r = kb.KeyRect(int(i));
            const int x0 = r.left + (r.right - image->width - r.left) / 2;
            const int y0 = (key.m_nStyle & TKS_BITMAPVCENTER) ? r.top + (r.bottom - image->height - r.top) / 2
                           : (key.m_nStyle & TKS_NOFRAME)     ? r.top
                                                              : r.top + 3;
            int overdrawn = 0;
            for (int y = y0; y < y0 + image->height; ++y)
                for (int x = x0; x < x0 + image->width; ++x)
                    overdrawn += withLabels.GetPixel(x, y) != withoutLabels.GetPixel(x, y);
            EXPECT_EQ(overdrawn, 0) << "the label of the key at " << key.m_nLeft << "," << key.m_nTop;
            int labelled = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    labelled += withLabels.GetPixel(x, y) != withoutLabels.GetPixel(x, y);
            const CString label = CString(key.m_pszLabel).Trim();
            if ((key.m_nStyle & TKS_WRAP) && !label.IsEmpty()) {
                EXPECT_GT(labelled, 0) << "the label of the key at " << key.m_nLeft << "," << key.m_nTop << " is shown";
            }
            ++checked;
        }
        Show(kb);
    }
    EXPECT_GT(checked, 30);
}

// The list title on the tally keys: a title longer than its key ends in "...", a short one shows whole.
TEST_F(KeyboardScreen, AListTitleTooLongForItsKeyEndsInDots) {
    const CTalvKeyboard& kb = g_kbTally;
    int title = -1;
    for (int i = 0; !kb.m_pKeys[i].m_bEnd; ++i)
        if (kb.m_pKeys[i].m_nAction == 1151)
            title = i;
    ASSERT_GE(title, 0);
    RECT area = kb.KeyRect(title);
    ::InflateRect(&area, -3, -3);
    for (bool bLong : {false, true}) {
        SetListTitle(bLong ? L"Liste: 00012345 - Vorlage Revier Hochwald Nord, Abteilung 12a"
                           : L"Liste: 0001 - Abt. 12a");
        Show(g_kbTally);
        m_screen->Invalidate();
        RunUntilIdle();
        Framebuffer screen;
        ComposeScreen(screen);
        EXPECT_EQ(textink::EndsInDots([&](int x, int y) { return screen.GetPixel(x, y); }, area), bLong);
    }
}

TEST_F(KeyboardScreen, PicturesOfEveryKeyboard) {
    FillSampleTexts();
    for (const NamedKeyboard& n : AllKeyboards()) {
        Show(*n.keyboard);
        ExpectMatchesReference(std::string("keyboards/") + n.name);
    }
    // Held keys: a framed key with a bitmap, a letter, and a bottom-row key without frame.
    struct Held {
        CTalvKeyboard* kb;
        int x, y;
        const char* name;
    };
    const Held held[] = {
        {&g_kbAlpha, 171, 132, "Alpha_held_symbols"},
        {&g_kbAlpha, 1, 0, "Alpha_held_letter"},
        {&g_kbMainMenu, 5, 10, "MainMenu_held_new"},
        {&g_kbMainMenu, 0, 229, "MainMenu_held_cancel"},
    };
    for (const Held& h : held) {
        Show(*h.kb);
        for (int i = 0; !h.kb->m_pKeys[i].m_bEnd; ++i)
            if (h.kb->m_pKeys[i].m_nLeft == h.x && h.kb->m_pKeys[i].m_nTop == h.y) {
                const RECT k = h.kb->KeyRect(i);
                ::InjectMouse(WM_LBUTTONDOWN, (k.left + k.right) / 2, (k.top + k.bottom) / 2);
                RunUntilIdle();
                Advance(150);
                ExpectMatchesReference(std::string("keyboards/") + h.name);
                ::InjectMouse(WM_LBUTTONUP, 239, 1); // released away from the key: nothing happens
                RunUntilIdle();
            }
    }
}

} // namespace
