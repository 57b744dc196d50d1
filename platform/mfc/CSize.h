// CSize: a SIZE with constructors and arithmetic.
#pragma once

#include "platform/core/CeTypes.h"

// Gives the plain SIZE struct constructors, equality and component-wise arithmetic. It adds no
// data of its own, and its operators take a SIZE as the right-hand value, so both types mix freely
// in one expression.
class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int initCX, int initCY) {
        cx = initCX;
        cy = initCY;
    }
    CSize(SIZE s) : SIZE(s) {}

    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    void operator+=(SIZE s) {
        cx += s.cx;
        cy += s.cy;
    }
    void operator-=(SIZE s) {
        cx -= s.cx;
        cy -= s.cy;
    }
};
