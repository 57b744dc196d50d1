// Framebuffer: PNG output decodes to the same pixels; failures are reported.
#include "GfxTestSupport.h"

#include <png.h>

#include <filesystem>

namespace {

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

Decoded DecodePng(const std::string& path) {
    Decoded result;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return result;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return result;
    result.width = int(image.width);
    result.height = int(image.height);
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        result.pixels.push_back((uint32_t(rgb[i]) << 16) | (uint32_t(rgb[i + 1]) << 8) | rgb[i + 2]);
    return result;
}

uint32_t Pattern(int x, int y) {
    return (uint32_t(x) << 16) | (uint32_t(y & 0xFF) << 8) | uint32_t((x * 7 + y * 3) & 0xFF);
}

class FramebufferPng : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir =
            std::filesystem::temp_directory_path() / ("valdrex_gfx_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string File(const char* name) const { return (m_dir / name).string(); }

    std::filesystem::path m_dir;
};

} // namespace

TEST_F(FramebufferPng, ScreenshotDecodesToTheSamePixels) {
    Framebuffer fb; // the device size
    for (int y = 0; y < fb.Height(); ++y)
        for (int x = 0; x < fb.Width(); ++x)
            fb.SetPixel(x, y, Pattern(x, y));
    ASSERT_TRUE(fb.SavePng(File("screen.png")));

    const Decoded png = DecodePng(File("screen.png"));
    ASSERT_EQ(png.width, 240);
    ASSERT_EQ(png.height, 320);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x)
            ASSERT_EQ(png.pixels[size_t(y * 240 + x)], Pattern(x, y)) << "at " << x << "," << y;
}

TEST_F(FramebufferPng, PartIsCutToTheBuffer) {
    Framebuffer fb(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            fb.SetPixel(x, y, Pattern(x, y));
    ASSERT_TRUE(fb.SavePng(File("part.png"), RECT{15, -5, 40, 4})); // sticks out right and top

    const Decoded png = DecodePng(File("part.png"));
    ASSERT_EQ(png.width, 5);
    ASSERT_EQ(png.height, 4);
    EXPECT_EQ(png.pixels[0], Pattern(15, 0));
    EXPECT_EQ(png.pixels[size_t(3 * 5 + 4)], Pattern(19, 3));
}

TEST_F(FramebufferPng, FailuresAreReported) {
    Framebuffer fb(4, 4);
    EXPECT_FALSE(fb.SavePng(File("missing/dir/shot.png")));
    EXPECT_FALSE(fb.SavePng(File("empty.png"), RECT{2, 2, 2, 4}));
    EXPECT_FALSE(fb.SavePng(File("outside.png"), RECT{10, 10, 20, 20}));
    EXPECT_FALSE(std::filesystem::exists(File("empty.png")));
}

TEST(Framebuffer, ScreenIsOneDeviceSizedBuffer) {
    Framebuffer& screen = Framebuffer::Screen();
    EXPECT_EQ(&screen, &Framebuffer::Screen());
    EXPECT_EQ(screen.Width(), 240);
    EXPECT_EQ(screen.Height(), 320);
}

TEST(Framebuffer, DrawingCountsAsAChange) {
    Canvas canvas(8, 8);
    const uint64_t before = canvas.fb().Generation();
    Rectangle(canvas.dc(), 1, 1, 5, 5);
    EXPECT_GT(canvas.fb().Generation(), before);
}
