// Reference images over libpng's simplified reading interface.
#include "support/ReferenceImage.h"

#include <png.h>

#include <cstdio>
#include <vector>

bool ReadPng(const std::string& hostPath, Framebuffer& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, hostPath.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out = Framebuffer(int(image.width), int(image.height));
    for (int y = 0; y < int(image.height); ++y)
        for (int x = 0; x < int(image.width); ++x) {
            const png_byte* p = &rgb[(size_t(y) * image.width + size_t(x)) * 3];
            out.SetPixel(x, y, (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
        }
    return true;
}

bool CompareWithReference(const Framebuffer& screen, const std::string& refPath, std::string& difference) {
    Framebuffer ref;
    if (!ReadPng(refPath, ref)) {
        difference = "no readable reference " + refPath;
        return false;
    }
    if (ref.Width() != screen.Width() || ref.Height() != screen.Height()) {
        difference = "the reference is " + std::to_string(ref.Width()) + " x " + std::to_string(ref.Height()) +
                     ", the screen " + std::to_string(screen.Width()) + " x " + std::to_string(screen.Height());
        return false;
    }
    for (int y = 0; y < ref.Height(); ++y)
        for (int x = 0; x < ref.Width(); ++x)
            if (ref.GetPixel(x, y) != screen.GetPixel(x, y)) {
                char buf[128];
                std::snprintf(buf, sizeof buf, "first difference at (%d, %d): reference #%06X, screen #%06X", x, y,
                              unsigned(ref.GetPixel(x, y)), unsigned(screen.GetPixel(x, y)));
                difference = buf;
                return false;
            }
    return true;
}
