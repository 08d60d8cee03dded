// The PNG screenshot writer (libpng where the build found it).
#include "Board/Runner/PngWriter.h"

#include <cstdio>
#include <vector>

#include "Board/Soc/FrameBuffer.h"

#if RZ_HAVE_PNG
#include <png.h>
#endif

namespace UC {
namespace Board {

namespace {

// 5 bits to 8, so that full scale stays full scale.
uint8_t Expand5(unsigned inValue)
{
    // The top bits are repeated in the low ones: 31 gives 248 | 7 = 255, 16 gives 128 | 4 = 132,
    // and 0 stays 0. A plain shift would end at 248.
    return static_cast<uint8_t>(inValue << 3 | inValue >> 2);
}

}  // namespace

std::vector<uint8_t> RgbRow(const CFrameBuffer& inFrameBuffer, unsigned inY)
{
    std::vector<uint8_t> row;
    row.reserve(CFrameBuffer::kWidth * 3);
    for (unsigned x = 0; x < CFrameBuffer::kWidth; ++x) {
        const unsigned pixel = inFrameBuffer.Pixel(x, inY);
        // Red sits in bits 10 to 14, green in 5 to 9 and blue in 0 to 4; 0x7C00 becomes 255, 0, 0.
        row.push_back(Expand5(pixel >> 10 & 0x1F));
        row.push_back(Expand5(pixel >> 5 & 0x1F));
        row.push_back(Expand5(pixel & 0x1F));
    }
    return row;
}

#if RZ_HAVE_PNG

bool WritePng(const CFrameBuffer& inFrameBuffer, const std::string& inPath, std::string* outError)
{
    FILE* file = std::fopen(inPath.c_str(), "wb");
    if (!file) {
        *outError = "cannot write " + inPath;
        return false;
    }
    // With no error handlers given, libpng reports a failure by jumping back to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // Nothing with a destructor lives inside the setjmp region.
    std::vector<uint8_t> row;
    // info is null when either structure could not be made, which keeps png_jmpbuf off a null png.
    // After a libpng error setjmp returns non-zero, the block is skipped and written is still
    // false.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, CFrameBuffer::kWidth, CFrameBuffer::kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (unsigned y = 0; y < CFrameBuffer::kHeight; ++y) {
            row = RgbRow(inFrameBuffer, y);
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    // Success and failure both come through here, so the structures and the file are released on
    // each path.
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    if (!written)
        *outError = "libpng failed on " + inPath;
    return written;
}

#else

// Same signature as the libpng version, so callers need no build switch; no file is opened.
bool WritePng(const CFrameBuffer& inFrameBuffer, const std::string& inPath, std::string* outError)
{
    (void)inFrameBuffer;
    (void)inPath;
    *outError = "PNG output is not built in (no libpng in this build)";
    return false;
}

#endif

}  // namespace Board
}  // namespace UC
