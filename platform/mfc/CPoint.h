// CPoint: a POINT with constructors and arithmetic; CPoint(lParam) unpacks the signed x and y of a mouse message.
#pragma once

#include "platform/mfc/CSize.h"

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int initX, int initY) {
        x = initX;
        y = initY;
    }
    CPoint(POINT p) : POINT(p) {}
    CPoint(SIZE s) {
        x = s.cx;
        y = s.cy;
    }
    explicit CPoint(LPARAM dwPoint) {
        x = GET_X_LPARAM(dwPoint);
        y = GET_Y_LPARAM(dwPoint);
    }

    void Offset(int xOffset, int yOffset) {
        x += xOffset;
        y += yOffset;
    }
    void Offset(POINT p) { Offset(p.x, p.y); }
    void Offset(SIZE s) { Offset(s.cx, s.cy); }

    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
    void operator+=(SIZE s) { Offset(s); }
    void operator-=(SIZE s) { Offset(-s.cx, -s.cy); }
    void operator+=(POINT p) { Offset(p); }
    void operator-=(POINT p) { Offset(-p.x, -p.y); }
};
