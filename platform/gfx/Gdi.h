// GDI: device contexts and drawing over a Framebuffer, in the Win32 vocabulary.
// A DC draws into a framebuffer at an origin (the window's client area in screen coordinates) and is clipped to a
// rectangle in DC coordinates (the window's visible, invalid part); the window system creates the DCs of windows,
// tests create DCs over small framebuffers. Selected objects: pen (solid, width; null), brush (solid; null),
// font (FreeType), text colour, background colour and mode, bitmap (memory DCs).
// Left out on purpose: regions beyond one clip rectangle, mapping modes, paths, dashed pens, hatched and pattern
// brushes, palettes, text alignment modes other than top-left.
#pragma once

#include "platform/core/CeTypes.h"
#include "platform/gfx/Framebuffer.h"

// ---- Creating DCs over a framebuffer (our own entry points, used by the window system and by tests) ----
// origin: where DC point (0,0) lies in the framebuffer; clip: the drawable part, in DC coordinates.
HDC CreateFramebufferDC(Framebuffer* fb, POINT origin, RECT clip);
// Changes the clip of a DC (in DC coordinates), e.g. to exclude what a child covers.
void SetFramebufferDCClip(HDC hdc, RECT clip);

// ---- Stock objects and colours ----
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
HGDIOBJ GetStockObject(int i);

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_STATIC 25
#define COLOR_STATICTEXT 26
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
// The Pocket PC look: white windows, black text, light grey button faces, navy highlight with white text.
// An unknown index gives 0 (black). FillRect also takes (HBRUSH)(COLOR_xxx + 1) for the system colour's brush.
DWORD GetSysColor(int nIndex);
HBRUSH GetSysColorBrush(int nIndex);
#define CLR_INVALID 0xFFFFFFFF

// ---- Objects ----
// Pens are solid (a dashed style draws solid) or null; Rectangle, RoundRect and Ellipse draw the pen's outline
// inside the figure whatever its width, lines of a wide pen are square dabs centred on each point.
// Brushes are solid or null.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth;
    COLORREF lopnColor = 0;
};
struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    uintptr_t lbHatch = 0;
};
HPEN CreatePen(int fnPenStyle, int nWidth, COLORREF crColor);
HPEN CreatePenIndirect(const LOGPEN* lplgpn);
HBRUSH CreateSolidBrush(COLORREF crColor);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lplb);
// Deleting an object that a DC still has selected is allowed: the DC keeps drawing with it until it selects
// another, and the handle is invalid from then on. Stock objects are never deleted.
BOOL DeleteObject(HGDIOBJ hObject);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj);
HGDIOBJ GetCurrentObject(HDC hdc, UINT uObjectType);
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_FONT 6
#define OBJ_BITMAP 7

// Fonts. lfHeight negative = character height in pixels; CreatePointFontIndirect semantics (height in tenths of a
// point at 96 dpi) are offered by the MFC CFont. Faces: "Tahoma" -> DejaVu Sans, "Lucida Console" and "Courier New"
// -> DejaVu Sans Mono; an unknown face falls back to DejaVu Sans.
// lfHeight positive = cell height (ascent + descent), zero = the default 8 point size; weight 600 and more is
// bold. lfItalic, lfUnderline and lfStrikeOut are honoured; lfWidth, escapement and orientation are not.
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
struct LOGFONTW {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    WCHAR lfFaceName[LF_FACESIZE] = {};
};
typedef LOGFONTW LOGFONT;
typedef LOGFONTW* LPLOGFONT;
HFONT CreateFontIndirect(const LOGFONTW* lplf);
// Fills a LOGPEN, LOGBRUSH, LOGFONTW or BITMAP; with a null buffer returns the size needed; 0 on failure.
int GetObject(HGDIOBJ hgdiobj, int cbBuffer, LPVOID lpvObject);

// Tenths of a point at 96 dots per inch to pixels, rounded (80, the default 8 point font, is 11 pixels).
// CFont::CreatePointFontIndirect puts the negated result into lfHeight.
inline int PointsToPixels(int tenthsOfPoint) {
    int scaled = tenthsOfPoint * 96;
    return (scaled + (scaled < 0 ? -360 : 360)) / 720;
}

struct TEXTMETRICW {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
};
typedef TEXTMETRICW TEXTMETRIC;
BOOL GetTextMetrics(HDC hdc, TEXTMETRICW* lptm);
BOOL GetTextExtentPoint32(HDC hdc, LPCWSTR lpString, int c, LPSIZE lpSize);
// How many characters fit into nMaxExtent pixels (lpnFit, when not null) and the extent after each character
// (alpDx, when not null; filled for all c characters).
BOOL GetTextExtentExPoint(HDC hdc, LPCWSTR lpszStr, int cchString, int nMaxExtent, int* lpnFit, int* alpDx,
                          LPSIZE lpSize);

// Device capabilities: LOGPIXELSX/Y are 96, HORZRES/VERTRES the size of the DC's surface.
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
#define LOGPIXELSY 90
int GetDeviceCaps(HDC hdc, int nIndex);

// ---- Colours and modes ----
#define TRANSPARENT 1
#define OPAQUE 2
COLORREF SetTextColor(HDC hdc, COLORREF crColor);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF crColor);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int iBkMode);
int GetBkMode(HDC hdc);

// ---- Drawing ----
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
BOOL Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Polyline(HDC hdc, const POINT* lppt, int cPoints);
BOOL Polygon(HDC hdc, const POINT* lpPoints, int nCount);
BOOL MoveToEx(HDC hdc, int X, int Y, LPPOINT lpPoint);
BOOL LineTo(HDC hdc, int nXEnd, int nYEnd);
// SetPixel returns the colour set, or CLR_INVALID outside the clip; GetPixel returns CLR_INVALID outside.
COLORREF SetPixel(HDC hdc, int X, int Y, COLORREF crColor);
COLORREF GetPixel(HDC hdc, int nXPos, int nYPos);
// A dotted frame drawn by inverting every other pixel, so that drawing it twice removes it.
BOOL DrawFocusRect(HDC hdc, const RECT* lprc);
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_MIDDLE 0x0800
#define BF_ADJUST 0x2000
// Draws the outer and the inner one-pixel border in the 3-D system colours; BF_MIDDLE fills the inside with the
// button face, BF_ADJUST leaves qrc as the rectangle inside the borders.
BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags);

// ---- Text ----
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000
// Returns the height of the text drawn (with DT_VCENTER or DT_BOTTOM: from lpRect->top to the bottom of the
// text). "&x" underlines nothing and drops the "&"; "&&" draws one "&" (unless DT_NOPREFIX). Lines break at
// line feeds (unless DT_SINGLELINE) and, with DT_WORDBREAK, at blanks; a word wider than the rectangle breaks
// between characters. DT_VCENTER and DT_BOTTOM place the whole block of lines, also without DT_SINGLELINE.
// DT_CALCRECT draws nothing and sets lpRect->right and ->bottom to what the text needs.
// Without DT_NOCLIP the text is clipped to lpRect.
int DrawText(HDC hdc, LPCWSTR lpString, int nCount, LPRECT lpRect, UINT uFormat);
// (X, Y) is the top left of the text's cell. In OPAQUE mode the cell is filled with the background colour
// first; ETO_OPAQUE fills lprc with it, ETO_CLIPPED clips the text to lprc; lpDx gives each character's advance.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
BOOL ExtTextOut(HDC hdc, int X, int Y, UINT fuOptions, const RECT* lprc, LPCWSTR lpString, UINT cbCount,
                const int* lpDx);
BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCWSTR lpString, int cbString);

// ---- Bitmaps and memory DCs ----
// A bitmap is a 32-bit pixel array. A 1-bit monochrome bitmap (rows of whole 16-bit words, the leftmost pixel
// in the top bit, 1 = white) is expanded to black and white when created and stays monochrome: blitted onto a
// colour DC its black pixels take the DC's text colour and its white pixels the background colour (black and
// white with the defaults); blitting a colour DC into it makes the source's background colour white and every
// other colour black; other drawing into it is rounded to black or white. 24-bit (blue, green, red) and 32-bit
// (blue, green, red, unused) bits are accepted too. A memory DC starts with a 1 x 1 monochrome bitmap.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT cPlanes, UINT cBitsPerPel, const void* lpvBits);
// Always a colour bitmap, also for a memory DC (which would give a monochrome one on Windows), initially black.
HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight);
// Pixels 0x00RRGGBB row by row; our own entry point for bitmaps drawn by code.
HBITMAP CreateBitmapFromPixels(int nWidth, int nHeight, const uint32_t* pixels);
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 32;
    LPVOID bmBits = nullptr;
};
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define NOTSRCCOPY 0x00330008
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062
#define PATCOPY 0x00F00021
#define PATINVERT 0x005A0049
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define NOTSRCERASE 0x001100A6
#define SRCERASE 0x00440328
#define PATPAINT 0x00FB0A09
// Any ternary raster operation works (P = the DC's brush, S = source, D = destination). A raster operation
// that uses the pattern draws nothing while a null brush is selected.
// Negative widths or heights of StretchBlt mirror the image.
BOOL BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc, int nXSrc, int nYSrc,
            DWORD dwRop);
BOOL StretchBlt(HDC hdcDest, int nXOriginDest, int nYOriginDest, int nWidthDest, int nHeightDest, HDC hdcSrc,
                int nXOriginSrc, int nYOriginSrc, int nWidthSrc, int nHeightSrc, DWORD dwRop);
BOOL PatBlt(HDC hdc, int nXLeft, int nYLeft, int nWidth, int nHeight, DWORD dwRop);
BOOL InvertRect(HDC hdc, const RECT* lprc);

// ---- Clipping and rectangles ----
// Region results: 0 on failure, NULLREGION when nothing is left to draw into, SIMPLEREGION otherwise.
#define NULLREGION 1
#define SIMPLEREGION 2
int IntersectClipRect(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
int GetClipBox(HDC hdc, LPRECT lprc);
// SaveDC saves the selected objects, colours, modes, clip and current position and returns the depth (1 for the
// first save). RestoreDC(hdc, -1) restores the last save, a positive number that save, dropping the later ones.
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int nSavedDC);
BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL SetRectEmpty(LPRECT lprc);
BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
BOOL InflateRect(LPRECT lprc, int dx, int dy);
BOOL OffsetRect(LPRECT lprc, int dx, int dy);
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL IsRectEmpty(const RECT* lprc);
// Exact right and bottom edges are outside, as on Windows.
BOOL PtInRect(const RECT* lprc, POINT pt);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);
