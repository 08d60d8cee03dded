// Golden images of the display tests: the PNG files and pixel digests in golden/, read and written.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef RZ_HAVE_PNG
#include <png.h>
#endif

#include "DisplayTestSupport.h"

namespace UC {
namespace DisplayTest {

// Compares the frame-buffer double with a stored picture, or stores a new one when
// RZ_UPDATE_GOLDEN asks for it. ExpectGolden takes the colour bits from Screen; with libpng it
// decodes the PNG into the same form, checks that the digest file belongs to it and then compares
// pixel by pixel. Without libpng just the digests are compared, so the PNG and its digest have to
// be written together. RZ_SOURCE_DIR must be a string supplied by the build.
inline std::string GoldenPath(const std::string& inName)
{
    return std::string(RZ_SOURCE_DIR) + "/tests/LowLevel/golden/" + inName;
}

inline bool Updating()
{
    const char* update = std::getenv("RZ_UPDATE_GOLDEN");
    // Unset, empty or anything that begins with 0 means no update.
    return update && *update && *update != '0';
}

// The 15 colour bits of every pixel, as the LCD and the PNG show them.
inline std::vector<Colour> Screen(const Colour* inMemory = FrameBufferMemory())
{
    // Works on a copy, so masking leaves the frame buffer as drawn. The memory passed in must hold
    // kScreenPixels entries.
    std::vector<Colour> pixels(inMemory, inMemory + kScreenPixels);
    for (Colour& pixel : pixels)
        pixel &= 0x7FFF;
    return pixels;
}

// FNV-1a over the little-endian bytes of the pixels.
inline std::string Digest(const std::vector<Colour>& inPixels)
{
    uint64_t hash = 1469598103934665603ULL;
    for (Colour pixel : inPixels)
        for (uint8_t byte : {static_cast<uint8_t>(pixel & 0xFF), static_cast<uint8_t>(pixel >> 8)}) {
            // The bytes are taken by shifting, low one first, so the digest does not depend on the
            // byte order of the machine. The product wraps at 64 bits.
            hash ^= byte;
            hash *= 1099511628211ULL;
        }
    // Sixteen hex digits and the terminating zero. Leading zeros are kept, as digests are compared
    // as text.
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

inline std::string ReadDigest(const std::string& inName)
{
    std::ifstream file(GoldenPath(inName + ".fnv1a"));
    std::string digest;
    // Stops at the newline. A missing file leaves the string empty, which equals no digest, so the
    // comparison fails.
    file >> digest;
    return digest;
}

#ifdef RZ_HAVE_PNG

inline void WriteDigest(const std::string& inName, const std::vector<Colour>& inPixels)
{
    std::ofstream(GoldenPath(inName + ".fnv1a")) << Digest(inPixels) << "\n";
}

inline uint8_t Expand(uint32_t inChannel)
{
    // Repeats the top bits at the bottom so that 31 becomes 248 + 7 = 255 and 16 becomes 128 + 4 =
    // 132. Shifting right by 3 gives the five bits back, which is how ReadPng undoes it.
    return static_cast<uint8_t>((inChannel << 3) | (inChannel >> 2));
}

inline bool WritePng(const std::string& inPath, const std::vector<Colour>& inPixels)
{
    FILE* file = std::fopen(inPath.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where the call then returns non-zero.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(kScreenWidth * 3);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const Colour pixel = inPixels[y * kScreenWidth + x];
            // Red sits in bits 10 to 14, green in 5 to 9 and blue in 0 to 4.
            row[x * 3] = Expand((pixel >> 10) & 31);
            row[x * 3 + 1] = Expand((pixel >> 5) & 31);
            row[x * 3 + 2] = Expand(pixel & 31);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

// The image as RGB555 (each 8-bit channel's top five bits); empty when it cannot be read.
inline std::vector<Colour> ReadPng(const std::string& inPath, std::string& outError)
{
    png_image image = {};
    // The simplified libpng interface expects a zeroed structure with its version set before the
    // first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, inPath.c_str())) {
        outError = image.message;
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    // The dimensions are tested first, so a picture of another size is not decoded at all.
    if (image.width != static_cast<png_uint_32>(kScreenWidth) || image.height != static_cast<png_uint_32>(kScreenHeight) ||
        !png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        outError = "not a 320 x 234 image";
        png_image_free(&image);
        return {};
    }
    std::vector<Colour> pixels(kScreenPixels);
    for (int i = 0; i < kScreenPixels; ++i)
        pixels[i] = MakeColour(rgb[i * 3] >> 3, rgb[i * 3 + 1] >> 3, rgb[i * 3 + 2] >> 3);
    return pixels;
}

#endif

// Compares the screen with the golden image (and its digest), or writes both when updating.
inline void ExpectGolden(const std::string& inName)
{
    const std::vector<Colour> screen = Screen();
#ifdef RZ_HAVE_PNG
    const std::string pngPath = GoldenPath(inName + ".png");
    if (Updating()) {
        ASSERT_TRUE(WritePng(pngPath, screen)) << pngPath;
        WriteDigest(inName, screen);
        // An updating run compares nothing, so it passes whatever the screen shows.
        return;
    }
    std::string error;
    const std::vector<Colour> golden = ReadPng(pngPath, error);
    ASSERT_FALSE(golden.empty()) << pngPath << ": " << error;
    // Tests the two stored files against each other, not the screen: if one were replaced alone,
    // builds with and without libpng would expect different pictures.
    EXPECT_EQ(Digest(golden), ReadDigest(inName)) << "the digest file no longer matches " << pngPath;
    int differing = 0;
    std::ostringstream first;
    // The counter rises for a differing pixel only, and the first five are listed. Index 325 is
    // reported as (5, 1).
    for (int i = 0; i < kScreenPixels; ++i)
        if (screen[i] != golden[i] && differing++ < 5)
            first << " (" << i % kScreenWidth << ", " << i / kScreenWidth << "): 0x" << std::hex << screen[i]
                  << " instead of 0x" << golden[i] << std::dec;
    if (differing) {
        // Goes to the working directory, so the golden file stays as it was.
        const std::string actual = inName + ".actual.png";
        WritePng(actual, screen);
        ADD_FAILURE() << differing << " pixels differ from " << pngPath << ":" << first.str() << "; this run wrote "
                      << actual;
    }
#else
    if (Updating())
        GTEST_SKIP() << "golden images are written by a build with libpng";
    EXPECT_EQ(Digest(screen), ReadDigest(inName)) << "pixels differ from " << inName << ".png";
#endif
}

}  // namespace DisplayTest
}  // namespace UC
