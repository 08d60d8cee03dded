// The current chunk versions by kind.
#include "ZantrelLibAudioV2/Common/ChunkUtils/PresetChunkHeader.h"

#include <cstddef>

#include "Generated/KALVEX/ModuleKind.h"

namespace UC {
namespace {

constexpr uint8_t kNone = 255;

struct KindVersion
{
    uint8_t mKind;
    uint8_t mVersion;
};

constexpr KindVersion kChunkCurrentVersion[] = {
    {0, 2},  {1, 1},  {2, 4},  {3, 3},  {4, 2},  {6, 4},  {7, 2},  {8, 1},  {9, 2},  {10, 1}, {11, 1}, {13, 2},
    {14, 1}, {16, 2}, {22, 1}, {23, 1}, {24, 1}, {28, 1}, {29, 1}, {32, 1}, {34, 1}, {40, 1}, {41, 7}, {42, 2},
    {45, 2}, {46, 3}, {47, 2}, {48, 2}, {49, 1}, {50, 3}, {51, 2}, {52, 2}, {53, 1}, {55, 1}, {56, 1}, {57, 1},
    {61, 1}, {62, 1}, {64, 3}, {66, 2}, {67, 1}, {68, 1}, {71, 1}, {72, 3}, {73, 2}, {76, 1}, {77, 1}, {78, 1},
    {79, 1}, {80, 1}, {81, 1},
};

// The version of every kind a byte can name, by kind (kNone where none), made at compile time: a
// load looks a version up for every chunk and every module.
struct VersionsByKind
{
    uint8_t versions[256];
};

constexpr VersionsByKind MakeVersionsByKind()
{
    VersionsByKind table{};
    for (uint8_t& version : table.versions)
        version = kNone;
    // From the last row to the first: the first row of a kind is the one found.
    for (size_t row = sizeof kChunkCurrentVersion / sizeof *kChunkCurrentVersion; row-- > 0;)
        table.versions[kChunkCurrentVersion[row].mKind] = kChunkCurrentVersion[row].mVersion;
    return table;
}

constexpr VersionsByKind kVersionsByKind = MakeVersionsByKind();

}  // namespace

uint8_t GetChunkCurrentVersion(int32_t inKind)
{
    return inKind >= 0 && inKind < 256 ? kVersionsByKind.versions[inKind] : kNone;
}

}  // namespace UC
