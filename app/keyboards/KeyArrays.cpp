// KeyArrays: the bottom rows, the helpers the layouts are written with, and the list of all keyboards.
#include "app/keyboards/KeyHelpers.h"

#include "app/resources/Bitmaps.h"

namespace {
// The keys paint the program's bitmaps, so whatever links the keyboards has them registered before the first
// paint (the application registers them again at start-up, which changes nothing).
const bool s_bitmapsRegistered = (RegisterBitmaps(), true);
} // namespace

const BottomRowKey g_bottomRow[6] = {
    {0, TKA_CANCEL, TKA_CANCEL, IDB_CANCEL},  {40, 1009, BOTTOM_ROW_NONE, IDB_ZIFF},
    {80, TKA_TAB, TKA_TAB, IDB_TAB},          {120, TKA_DELETE, TKA_DELETE, IDB_DELETE},
    {160, TKA_BACK, TKA_BACK, IDB_BACKSPACE}, {200, TKA_OK, TKA_OK, IDB_OK},
};

std::vector<CTalvKey> BottomRow(BottomRowVariant variant, int y) {
    std::vector<CTalvKey> row;
    for (const BottomRowKey& k : g_bottomRow) {
        const int action = variant == BottomRowVariant::A ? k.actionA : k.actionB;
        row.emplace_back(k.x, y, 40, 20, L"", action, 0, TKS_NOFRAME, int(k.bitmap));
    }
    return row;
}

namespace keys {

CTalvKey Type(int x, int y, int w, int h, LPCTSTR label, LPCTSTR shifted, int style) {
    return CTalvKey(x, y, w, h, label, shifted, style, 0);
}

CTalvKey Type(int x, int y, int w, int h, LPCTSTR label, int style) {
    return CTalvKey(x, y, w, h, label, TKA_TYPE, 0, style, 0);
}

CTalvKey Focus(int x, int y, int w, int h, LPCTSTR label, int id, int style) {
    return CTalvKey(x, y, w, h, label, TKA_TYPE, id, style, 0);
}

CTalvKey Control(int x, int y, int w, int h, LPCTSTR label, int id, int style, UINT bitmap) {
    return CTalvKey(x, y, w, h, label, id, 0, style, int(bitmap));
}

CTalvKey Switch(int x, int y, int w, int h, CTalvKeyboard* target, int style, UINT bitmap) {
    return CTalvKey(x, y, w, h, L"", WM_TALV_SETKEYBOARD, style, int(bitmap), reinterpret_cast<LPARAM>(target));
}

CTalvKey Shift(int x, int y, int w, int h, int style, UINT bitmap) {
    return CTalvKey(x, y, w, h, L"shift", L"shift", style, int(bitmap));
}

KeyArray PageKeys(int yUp, int yDown, int w, int h) {
    return {
        CTalvKey(1, yUp, w, h, L"page_up", L"page_up", TKS_BITMAPVCENTER, int(IDB_PAGE_BACK)),
        CTalvKey(1, yDown, w, h, L"page_down", L"page_down", TKS_BITMAPVCENTER, int(IDB_PAGE_FORWARD)),
    };
}

KeyArray SlotGrid(std::initializer_list<Span> columns, std::initializer_list<Span> rows, SlotOrder order, int style) {
    const int nColumns = int(columns.size());
    const int nRows = int(rows.size());
    KeyArray slots(size_t(nColumns * nRows));
    int column = 0;
    for (const Span& c : columns) {
        int row = 0;
        for (const Span& r : rows) {
            const int slot = order == SlotOrder::DownColumns ? nRows * column + row : nColumns * row + column;
            slots[size_t(slot)] = CTalvKey(c.pos, r.pos, c.size, r.size, slot, style);
            ++row;
        }
        ++column;
    }
    return slots;
}

KeyArray Join(std::initializer_list<KeyArray> parts) {
    KeyArray all;
    for (const KeyArray& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    all.emplace_back(1);
    return all;
}

} // namespace keys

const std::vector<NamedKeyboard>& AllKeyboards() {
    static const std::vector<NamedKeyboard> s_all = {
        {"BottomRow", &g_kbBottomRow},
        {"MainMenu", &g_kbMainMenu},
        {"Alpha", &g_kbAlpha},
        {"Symbol", &g_kbSymbol},
        {"Digit", &g_kbDigit},
        {"SettingsDigit", &g_kbSettingsDigit},
        {"Letter", &g_kbLetter},
        {"NumPad", &g_kbNumPad},
        {"Functions", &g_kbFunctions},
        {"Configuration", &g_kbConfiguration},
        {"PrinterTab", &g_kbPrinterTab},
        {"TransferTab", &g_kbTransferTab},
        {"ListTab1", &g_kbListTab1},
        {"ListTab2", &g_kbListTab2},
        {"ListTab3", &g_kbListTab3},
        {"Totals", &g_kbTotals},
        {"Tally", &g_kbTally},
        {"TallyNumeric", &g_kbTallyNumeric},
        {"TallyTariff", &g_kbTallyTariff},
        {"TallySpecies", &g_kbTallySpecies},
        {"TallyNA", &g_kbTallyNA},
        {"TallyKAL", &g_kbTallyKAL},
        {"Etc", &g_kbEtc},
        {"SpeciesScreen", &g_kbSpeciesScreen},
        {"RegionChoice", &g_kbRegionChoice},
        {"HeaderChoice1", &g_kbHeaderChoice1},
        {"HeaderChoice2", &g_kbHeaderChoice2},
        {"RegionSpecies", &g_kbRegionSpecies},
        {"RegionTariff", &g_kbRegionTariff},
    };
    return s_all;
}
