// A sample of the three faces at the sizes the screens use, compared with its reference picture
// (tests/ref/gfx_text_sample.png) and written to the test output for looking at the rendering by eye.
#include "GfxTestSupport.h"
#include "support/ReferenceImage.h"

TEST(TextSample, MatchesItsReference) {
    Canvas canvas(240, 200);
    struct Sample {
        const wchar_t* face;
        int tenths;
        LONG weight;
        const wchar_t* text;
    };
    const Sample samples[] = {
        {L"Tahoma", 80, FW_NORMAL, L"Tahoma 8: Größe Äste Übung ß 0123"},
        {L"Tahoma", 80, FW_BOLD, L"Tahoma 8 fett: Neue Liste anlegen"},
        {L"Tahoma", 100, FW_BOLD, L"Tahoma 10 fett: Programm beenden?"},
        {L"Tahoma", 120, FW_BOLD, L"Valdrexerfassung V3.03t"},
        {L"Tahoma", 90, FW_NORMAL, L"Tahoma 9: Funktionen/Einstellungen"},
        {L"Tahoma", 200, FW_BOLD, L"7 8 9 ABC"},
        {L"Lucida Console", 80, FW_NORMAL, L"Lucida 8: 12.5 cm  Fi Ki Bu"},
        {L"Courier New", 100, FW_NORMAL, L"Courier 10: KUBATUR 0,42"},
        {L"Courier New", 100, FW_BOLD, L"Courier 10 fett: Summe"},
    };
    int y = 2;
    for (const Sample& s : samples) {
        SelectedFont font(canvas.dc(), MakeLogFont(s.face, -PointsToPixels(s.tenths), s.weight));
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(canvas.dc(), &tm));
        ASSERT_TRUE(TextOut(canvas.dc(), 2, y, s.text, int(std::wcslen(s.text))));
        y += tm.tmHeight + 2;
    }
    // A black key with white text, as an inverted key looks.
    RECT key{120, y, 235, y + 30};
    FillRect(canvas.dc(), &key, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetTextColor(canvas.dc(), RGB(255, 255, 255));
    SetBkMode(canvas.dc(), TRANSPARENT);
    DrawText(canvas.dc(), L"Zurück", -1, &key, DT_CENTER | DT_VCENTER);
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    RECT plain{2, y, 117, y + 30};
    Rectangle(canvas.dc(), plain.left, plain.top, plain.right, plain.bottom);
    DrawText(canvas.dc(), L"&Weiter && fertig", -1, &plain, DT_CENTER | DT_VCENTER);

    EXPECT_TRUE(MatchesReference(canvas.fb(), "gfx_text_sample"));
}
