// KeyHelpers: the small vocabulary the keyboard layouts are written in: one function per kind of key (typing,
// heading, focus, control, keyboard switch, shift, page keys, page slots), grids of page slots, and the joining
// of parts into a key array that ends with the end marker. Used by the layout files of app/keyboards only.
// Left out on purpose: anything that needs a keyboard's contents; keys refer to keyboards by address only, so the
// static layouts may be built in any order.
#pragma once

#include "app/keyboards/Keyboards.h"

#include <initializer_list>

namespace keys {

// A type key with its own shifted label (letters: the capital).
CTalvKey Type(int x, int y, int w, int h, LPCTSTR label, LPCTSTR shifted, int style = 0);
// A type key whose shifted label is its label (digits, symbols, blank, headings).
CTalvKey Type(int x, int y, int w, int h, LPCTSTR label, int style = 0);
// A key that gives control id the focus.
CTalvKey Focus(int x, int y, int w, int h, LPCTSTR label, int id, int style);
// A key that acts on control id (clicks a plain button, or puts its label into any other control).
CTalvKey Control(int x, int y, int w, int h, LPCTSTR label, int id, int style, UINT bitmap = 0);
// A key that shows another keyboard (posts WM_TALV_SETKEYBOARD with it); it shows only its bitmap.
CTalvKey Switch(int x, int y, int w, int h, CTalvKeyboard* target, int style, UINT bitmap);
// The shift key.
CTalvKey Shift(int x, int y, int w, int h, int style, UINT bitmap);

// The two page keys at x = 1: "page_up" with the tall up arrow at yUp, "page_down" with the down arrow at yDown.
KeyArray PageKeys(int yUp, int yDown, int w, int h);

// Page slots in a grid of columns (x, width) and rows (y, height). DownColumns numbers the slots down each column
// (slot = rows x column + row), AcrossRows along each row (slot = columns x row + column); the keys come in slot
// order.
struct Span {
    int pos;
    int size;
};
enum class SlotOrder { DownColumns, AcrossRows };
KeyArray SlotGrid(std::initializer_list<Span> columns, std::initializer_list<Span> rows, SlotOrder order, int style);

// The parts one after the other, closed with the end marker.
KeyArray Join(std::initializer_list<KeyArray> parts);

} // namespace keys
