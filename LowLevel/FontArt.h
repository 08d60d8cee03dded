// Compile-time conversion of glyph art ('#' set, '.' clear) into the records of a proportional font.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "LowLevel/Font.h"

namespace UC {
namespace FontArt {

// A record: the advance minus one, then the rows.
template <size_t kHeight, size_t kBytesPerRow>
constexpr size_t kRecordSize = 1 + kHeight * kBytesPerRow;

template <size_t kCount, size_t kHeight, size_t kBytesPerRow>
using Records = std::array<uint8_t, kCount * kRecordSize<kHeight, kBytesPerRow>>;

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

// The set pixels of a proportional font's records, counted first to size their table.
template <size_t kCount, size_t kHeight, size_t kBytesPerRow>
constexpr size_t CountSpots(const Records<kCount, kHeight, kBytesPerRow>& inRecords)
{
    size_t count = 0;
    for (size_t byte = 0; byte < inRecords.size(); ++byte)
        if (byte % kRecordSize<kHeight, kBytesPerRow> != 0)
            for (uint32_t bits = inRecords[byte]; bits != 0; bits &= bits - 1)
                ++count;
    return count;
}

template <size_t kCount, size_t kSpotCount>
struct Spots
{
    std::array<GlyphSpots, kCount> glyphs;
    std::array<uint16_t, kSpotCount> offsets;
};

// Each record's set pixels as screen offsets from the glyph cell's corner, row by row, left to right.
template <size_t kCount, size_t kHeight, size_t kBytesPerRow, size_t kSpotCount>
constexpr Spots<kCount, kSpotCount> BuildSpots(const Records<kCount, kHeight, kBytesPerRow>& inRecords)
{
    Spots<kCount, kSpotCount> spots{};
    size_t out = 0;
    for (size_t glyph = 0; glyph < kCount; ++glyph) {
        const uint8_t* record = inRecords.data() + glyph * kRecordSize<kHeight, kBytesPerRow>;
        const size_t first = out;
        for (size_t row = 0; row < kHeight; ++row)
            for (size_t column = 0; column < 8 * kBytesPerRow; ++column)
                if (record[1 + row * kBytesPerRow + column / 8] & (0x80u >> (column % 8)))
                    spots.offsets[out++] = static_cast<uint16_t>(row * kScreenWidth + column);
        if (out - first > 0xFF || first > 0xFFFF)
            throw std::logic_error("glyph spots beyond their record's fields");
        spots.glyphs[glyph] = {static_cast<uint16_t>(first), static_cast<uint8_t>(out - first),
                               static_cast<uint8_t>(record[0] + 1)};
    }
    return spots;
}

}  // namespace FontArt
}  // namespace UC
