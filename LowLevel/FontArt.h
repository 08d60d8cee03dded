// Compile-time conversion of glyph art ('#' set, '.' clear) into the records of a proportional font.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace UC {
namespace FontArt {

template <size_t kCount, size_t kHeight, size_t kBytesPerRow>
using Records = std::array<uint8_t, kCount * (1 + kHeight * kBytesPerRow)>;

// Each glyph is drawn exactly advance - 1 pixels wide: the advance adds the blank separating
// column. A glyph of the wrong width or a stray character stops the build.
template <size_t kCount, size_t kHeight, size_t kBytesPerRow>
constexpr Records<kCount, kHeight, kBytesPerRow> Build(const char* const (&inArt)[kCount][kHeight],
                                                      const uint8_t (&inAdvance)[kCount])
{
    Records<kCount, kHeight, kBytesPerRow> records{};
    size_t out = 0;
    for (size_t glyph = 0; glyph < kCount; ++glyph) {
        const size_t width = inAdvance[glyph] - 1u;
        if (inAdvance[glyph] == 0 || width > 8 * kBytesPerRow)
            throw std::logic_error("glyph wider than its rows");
        records[out++] = static_cast<uint8_t>(width);
        for (size_t row = 0; row < kHeight; ++row) {
            const char* line = inArt[glyph][row];
            size_t column = 0;
            for (; line[column] != '\0'; ++column) {
                if (line[column] == '#')
                    records[out + column / 8] |= static_cast<uint8_t>(0x80u >> (column % 8));
                else if (line[column] != '.')
                    throw std::logic_error("glyph art holds only '#' and '.'");
            }
            if (column != width)
                throw std::logic_error("glyph art width differs from its advance");
            out += kBytesPerRow;
        }
    }
    return records;
}

}  // namespace FontArt
}  // namespace UC
