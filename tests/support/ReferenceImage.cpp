// Reference pictures over libpng's simplified reading interface and the framebuffer's PNG writer.
#include "support/ReferenceImage.h"

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr int kPanelGap = 4;
constexpr uint32_t kGapColour = 0x808080;
constexpr uint32_t kDifferentColour = 0xFF00FF;
constexpr uint32_t kNearDifferenceColour = 0xFFB0FF; // a ring around each difference, so that one pixel shows
constexpr int kRing = 3;

bool Inside(const Framebuffer& f, int x, int y) {
    return x < f.Width() && y < f.Height();
}

// A pixel differs when it is not in both pictures or has two colours.
bool Differs(const Framebuffer& a, const Framebuffer& b, int x, int y) {
    return !Inside(a, x, y) || !Inside(b, x, y) || a.GetPixel(x, y) != b.GetPixel(x, y);
}

struct Difference {
    long count = 0; // differing pixels over both pictures' area
    int x = 0, y = 0;
};

Difference FindDifference(const Framebuffer& picture, const Framebuffer& reference) {
    Difference d;
    const int width = std::max(picture.Width(), reference.Width());
    const int height = std::max(picture.Height(), reference.Height());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Differs(picture, reference, x, y) && d.count++ == 0) {
                d.x = x;
                d.y = y;
            }
    return d;
}

// A colour three quarters of the way to white: what stayed the same, in the difference panel.
uint32_t Faded(uint32_t rgb) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t c = (rgb >> shift) & 0xFF;
        out |= (255 - (255 - c) / 4) << shift;
    }
    return out;
}

std::string Hex(uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", unsigned(rgb & 0xFFFFFF));
    return buf;
}

std::string SizeText(const Framebuffer& f) {
    return std::to_string(f.Width()) + " x " + std::to_string(f.Height());
}

// Writes picture to path through a file beside it, so that a reference is replaced whole or not at all.
bool WriteWhole(const Framebuffer& picture, const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string part = path + ".new" + std::to_string(getpid()); // parallel test programs write alike
    if (!picture.SavePng(part))
        return false;
    std::filesystem::rename(part, path, ec);
    return !ec;
}

std::string MismatchPath(const std::string& name) {
    return TestOutputDir() + "/" + name + ".mismatch.png";
}

} // namespace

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
        difference = "the reference is " + SizeText(ref) + ", the screen " + SizeText(screen);
        return false;
    }
    const Difference d = FindDifference(screen, ref);
    if (d.count == 0)
        return true;
    difference = "first difference at (" + std::to_string(d.x) + ", " + std::to_string(d.y) + "): reference " +
                 Hex(ref.GetPixel(d.x, d.y)) + ", screen " + Hex(screen.GetPixel(d.x, d.y));
    return false;
}

std::string TestOutputDir() {
    if (const char* env = std::getenv("VALDREX_TEST_OUTPUT"); env && *env)
        return env;
    return VALDREX_TEST_OUTPUT;
}

std::string ReferenceDir() {
    return std::string(VALDREX_SOURCE_DIR) + "/tests/ref";
}

bool UpdatingReferences() {
    const char* v = std::getenv("VALDREX_UPDATE_REFS");
    return v && *v && std::strcmp(v, "0") != 0;
}

Framebuffer CropPicture(const Framebuffer& picture, const RECT& part) {
    const int left = std::clamp<int>(part.left, 0, picture.Width());
    const int top = std::clamp<int>(part.top, 0, picture.Height());
    const int right = std::clamp<int>(part.right, left, picture.Width());
    const int bottom = std::clamp<int>(part.bottom, top, picture.Height());
    Framebuffer out(right - left, bottom - top);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            out.SetPixel(x - left, y - top, picture.GetPixel(x, y));
    return out;
}

Framebuffer MismatchPicture(const Framebuffer& picture, const Framebuffer& reference) {
    const int width = std::max(picture.Width(), reference.Width());
    const int height = std::max(picture.Height(), reference.Height());
    const int diffLeft = 2 * (width + kPanelGap);
    Framebuffer out(3 * width + 2 * kPanelGap, height);
    out.Fill(kGapColour);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (Inside(picture, x, y))
                out.SetPixel(x, y, picture.GetPixel(x, y));
            if (Inside(reference, x, y))
                out.SetPixel(width + kPanelGap + x, y, reference.GetPixel(x, y));
            out.SetPixel(diffLeft + x, y, Faded(reference.GetPixel(x, y)));
        }
    // The rings first, then the differing pixels over them.
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (!Differs(picture, reference, x, y))
                    continue;
                if (pass == 1) {
                    out.SetPixel(diffLeft + x, y, kDifferentColour);
                    continue;
                }
                for (int dy = -kRing; dy <= kRing; ++dy)
                    for (int dx = -kRing; dx <= kRing; ++dx)
                        if (x + dx >= 0 && x + dx < width)
                            out.SetPixel(diffLeft + x + dx, y + dy, kNearDifferenceColour);
            }
    return out;
}

::testing::AssertionResult MatchesReference(const Framebuffer& picture, const std::string& name) {
    const std::string shown = TestOutputDir() + "/" + name + ".png";
    const std::string refPath = ReferenceDir() + "/" + name + ".png";
    if (!WriteWhole(picture, shown))
        return ::testing::AssertionFailure() << name << ": cannot write the picture " << shown;
    std::error_code ec;
    std::filesystem::remove(MismatchPath(name), ec); // from an earlier run

    Framebuffer reference;
    const bool haveReference = ReadPng(refPath, reference);
    Difference d;
    if (haveReference)
        d = FindDifference(picture, reference);
    if (haveReference && d.count == 0)
        return ::testing::AssertionSuccess();
    if (UpdatingReferences()) {
        if (!WriteWhole(picture, refPath))
            return ::testing::AssertionFailure() << name << ": cannot write the reference " << refPath;
        std::printf("[ref] %s %s\n", haveReference ? "updated" : "new", refPath.c_str());
        return ::testing::AssertionSuccess();
    }
    if (!haveReference)
        return ::testing::AssertionFailure() << name << ": no reference " << refPath << " (the picture is in " << shown
                                             << "; scripts/update-refs makes the reference)";

    const std::string mismatch = MismatchPath(name);
    MismatchPicture(picture, reference).SavePng(mismatch);
    auto failure = ::testing::AssertionFailure() << name << ": ";
    if (picture.Width() != reference.Width() || picture.Height() != reference.Height())
        failure << "the picture is " << SizeText(picture) << ", the reference " << SizeText(reference) << "; ";
    failure << "first differing pixel at (" << d.x << ", " << d.y << "): picture "
            << (Inside(picture, d.x, d.y) ? Hex(picture.GetPixel(d.x, d.y)) : "none") << ", reference "
            << (Inside(reference, d.x, d.y) ? Hex(reference.GetPixel(d.x, d.y)) : "none") << "; " << d.count
            << " pixel(s) differ. Picture, reference and difference side by side: " << mismatch
            << " (if the change is intended: scripts/update-refs)";
    return failure;
}
