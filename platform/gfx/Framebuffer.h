// Framebuffer: the device screen (240 x 320 by default) as 32-bit 0x00RRGGBB pixels in memory.
// The window system composes windows into it; the display backends show it or save it as PNG.
#pragma once

#include "platform/core/CeTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class Framebuffer {
public:
    static constexpr int kDeviceWidth = 240;
    static constexpr int kDeviceHeight = 320;

    explicit Framebuffer(int width = kDeviceWidth, int height = kDeviceHeight);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Pixels as 0x00RRGGBB, row by row.
    uint32_t* Pixels() { return m_pixels.data(); }
    const uint32_t* Pixels() const { return m_pixels.data(); }
    uint32_t GetPixel(int x, int y) const;     // 0 outside
    void SetPixel(int x, int y, uint32_t rgb); // ignored outside
    void Fill(uint32_t rgb);

    // Writes the whole buffer, or one rectangle of it, as an RGB PNG. FALSE when the file cannot be written.
    BOOL SavePng(const std::string& hostPath) const;
    BOOL SavePng(const std::string& hostPath, const RECT& part) const;

    // Counts each change so that a backend knows when to present a new frame.
    uint64_t Generation() const { return m_generation; }
    void Touch() { ++m_generation; }

    // The screen of the running device (created on first use).
    static Framebuffer& Screen();

private:
    int m_width;
    int m_height;
    std::vector<uint32_t> m_pixels;
    uint64_t m_generation = 0;
};

// COLORREF (0x00BBGGRR) to framebuffer pixel (0x00RRGGBB) and back.
inline uint32_t ColorRefToPixel(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
inline COLORREF PixelToColorRef(uint32_t p) {
    return RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
}
