// TitleBrush: the program's title brush and the title colours.
#include "app/common/TitleBrush.h"

namespace {
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

struct TitleBrushHolder {
    HBRUSH hBrush = ::CreateSolidBrush(kBlack);
    ~TitleBrushHolder() { ::DeleteObject(hBrush); }
};
TitleBrushHolder g_titleBrush;
} // namespace

HBRUSH TitleBrush() {
    return g_titleBrush.hBrush;
}

HBRUSH TitleColors(CDC* pDC) {
    if (pDC) {
        pDC->SetTextColor(kWhite);
        pDC->SetBkMode(TRANSPARENT);
    }
    return TitleBrush();
}
