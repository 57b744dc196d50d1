// A small framebuffer with a DC over it, and ways to look at its pixels in tests.
#pragma once

#include "platform/gfx/Gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <ostream>
#include <map>
#include <string>
#include <vector>

inline bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b);
}

inline void PrintTo(const RECT& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;

class Canvas {
public:
    explicit Canvas(int width, int height, uint32_t fill = kWhite) : m_fb(width, height) {
        m_fb.Fill(fill);
        m_dc = CreateFramebufferDC(&m_fb, POINT{0, 0}, RECT{0, 0, width, height});
    }
    ~Canvas() { DeleteDC(m_dc); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_dc; }
    Framebuffer& fb() { return m_fb; }
    uint32_t At(int x, int y) const { return m_fb.GetPixel(x, y); }

    // The bounding box of the pixels that differ from the background (empty when there are none).
    RECT Ink(uint32_t background = kWhite) const {
        RECT box{m_fb.Width(), m_fb.Height(), 0, 0};
        for (int y = 0; y < m_fb.Height(); ++y)
            for (int x = 0; x < m_fb.Width(); ++x)
                if (At(x, y) != background) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box.right > box.left ? box : RECT{};
    }

    // The pixels as rows of characters by a legend (colour -> character; '?' for any other colour).
    std::vector<std::string> Picture(const std::map<uint32_t, char>& legend) const {
        std::vector<std::string> rows;
        for (int y = 0; y < m_fb.Height(); ++y) {
            std::string row;
            for (int x = 0; x < m_fb.Width(); ++x) {
                auto it = legend.find(At(x, y));
                row += it == legend.end() ? '?' : it->second;
            }
            rows.push_back(row);
        }
        return rows;
    }

    std::vector<uint32_t> Pixels() const { return {m_fb.Pixels(), m_fb.Pixels() + m_fb.Width() * m_fb.Height()}; }

private:
    Framebuffer m_fb;
    HDC m_dc = nullptr;
};

// '.' white, '#' black, plus the extra colours a test names.
inline std::map<uint32_t, char> Legend(std::map<uint32_t, char> extra = {}) {
    extra.emplace(kWhite, '.');
    extra.emplace(kBlack, '#');
    return extra;
}

inline LOGFONTW MakeLogFont(const wchar_t* face, LONG height, LONG weight = FW_NORMAL) {
    LOGFONTW lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// A font selected into a DC for the lifetime of the object.
class SelectedFont {
public:
    SelectedFont(HDC dc, const LOGFONTW& lf) : m_dc(dc), m_font(CreateFontIndirect(&lf)) {
        m_old = SelectObject(dc, m_font);
    }
    ~SelectedFont() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_font);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_old;
};

inline std::string OutputPath(const std::string& name) {
    const char* dir = std::getenv("VALDREX_TEST_OUTPUT");
    return std::string(dir && *dir ? dir : VALDREX_TEST_OUTPUT) + "/" + name;
}
