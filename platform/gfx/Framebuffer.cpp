// Framebuffer: the pixel store of the device screen and of test canvases, and its PNG output (libpng's
// simplified writer, 8-bit RGB). Left out on purpose: alpha, other pixel formats, reading PNGs back.
#include "platform/gfx/Framebuffer.h"

#include <png.h>

#include <algorithm>

Framebuffer::Framebuffer(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_pixels(size_t(m_width) * size_t(m_height), 0) {}

uint32_t Framebuffer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
}

void Framebuffer::SetPixel(int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_pixels[size_t(y) * size_t(m_width) + size_t(x)] = rgb & 0xFFFFFF;
    Touch();
}

void Framebuffer::Fill(uint32_t rgb) {
    std::fill(m_pixels.begin(), m_pixels.end(), rgb & 0xFFFFFF);
    Touch();
}

BOOL Framebuffer::SavePng(const std::string& hostPath) const {
    return SavePng(hostPath, RECT{0, 0, m_width, m_height});
}

BOOL Framebuffer::SavePng(const std::string& hostPath, const RECT& part) const {
    const int left = std::max<int>(part.left, 0);
    const int top = std::max<int>(part.top, 0);
    const int right = std::min<int>(part.right, m_width);
    const int bottom = std::min<int>(part.bottom, m_height);
    if (right <= left || bottom <= top || hostPath.empty())
        return FALSE;

    const int width = right - left;
    const int height = bottom - top;
    std::vector<png_byte> rgb(size_t(width) * size_t(height) * 3);
    png_byte* out = rgb.data();
    for (int y = top; y < bottom; ++y) {
        const uint32_t* row = m_pixels.data() + size_t(y) * size_t(m_width);
        for (int x = left; x < right; ++x) {
            *out++ = png_byte(row[x] >> 16);
            *out++ = png_byte(row[x] >> 8);
            *out++ = png_byte(row[x]);
        }
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    const int ok = png_image_write_to_file(&image, hostPath.c_str(), 0, rgb.data(), width * 3, nullptr);
    png_image_free(&image); // the writer itself removes a file it could not finish
    return ok ? TRUE : FALSE;
}

Framebuffer& Framebuffer::Screen() {
    static Framebuffer s_screen;
    return s_screen;
}
