// The ZR46 modulation matrix page and its two lists.
#include "HighLevel/Template/ZR46/ZR46MatrixMod.h"

#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// These two tables are the only data of the modulation matrix, and an entry's position in its
// table is the index that Source and Destination take. The constructor passes the table sizes to
// CMatrixMod first, then hands over pointers to the static entries through SetSources and
// SetDestinations. Moving an entry therefore changes what an existing index means, and index 0 is
// "OFF" in both tables.
constexpr MatrixEntry kSources[ZR46MatrixMod::kSourceCount] = {
    {"OFF", -1, -1},
    {"Env Filter I", 14, 0},
    {"Env Filter II", 16, 0},
    {"Env VCA I", 15, 0},
    {"Env VCA II", 17, 0},
    {"PROG Lfo1 (SubOsc)", 53, 0},
    {"PROG Lfo2", 54, 0},
    {"Velocity", 0, 5},
    {"Aftertouch", 58, 1},
    {"Mod. Wheel", 58, 2},
    {"Exp. Pedal", 58, 3},
};

// The four LFO entries would name the keyboard's port 0, which takes no modulation: until their
// inputs are settled they reach nothing, as "Noise level" does.
constexpr MatrixEntry kDestinations[ZR46MatrixMod::kDestinationCount] = {
    {"OFF", -1, -1},
    {"Noise level", -1, -1},
    {"VCO I FM", 1, 0},
    {"VCO II FM", 4, 0},
    {"HPF I cut-off", 10, 1},
    {"HPF II cut-off", 12, 1},
    {"HPF I resonance", 10, 2},
    {"HPF II resonance", 12, 2},
    {"LPF I cut-off", 11, 1},
    {"LPF II cut-off", 13, 1},
    {"LPF I resonance", 11, 2},
    {"LPF II resonance", 13, 2},
    {"VCA I level", 22, 2},
    {"VCA II level", 23, 2},
    {"MODULE_KIND_Lfo1 speed", -1, -1},
    {"MODULE_KIND_Lfo1 vol", -1, -1},
    {"MODULE_KIND_Lfo2 speed", -1, -1},
    {"MODULE_KIND_Lfo2 vol", -1, -1},
    {"EG VCF I - A", 14, 1},
    {"EG VCF I - D", 14, 2},
    {"EG VCF I - R", 14, 3},
    {"EG VCF II - A", 16, 1},
    {"EG VCF II - D", 16, 2},
    {"EG VCF II - R", 16, 3},
    {"EG VCA I - A", 15, 1},
    {"EG VCA I - D", 15, 2},
    {"EG VCA I - R", 15, 3},
    {"EG VCA II - A", 17, 1},
    {"EG VCA II - D", 17, 2},
    {"EG VCA II - R", 17, 3},
};

constexpr Colour kCellBackground = 0x4210;
constexpr Colour kDark = 0x0000;

}  // namespace

ZR46MatrixMod::ZR46MatrixMod(CConnectionDialog* inConnectionDialog)
    : CMatrixMod(inConnectionDialog, gZR46ModuleColor, kCellBackground, gZR46ModuleTitle, gZR46ModuleTitle, kDark,
                 MATRIX_MAX_ENTRIES, kSourceCount, kDestinationCount)
{
    // These pointer arrays end with the constructor, while the entries they point to are static
    // and stay valid.
    const MatrixEntry* sources[kSourceCount];
    const MatrixEntry* destinations[kDestinationCount];
    for (int32_t i = 0; i < kSourceCount; ++i)
        sources[i] = &kSources[i];
    for (int32_t i = 0; i < kDestinationCount; ++i)
        destinations[i] = &kDestinations[i];
    // The counts repeat those given to the base constructor, so the lists and the sizes must
    // change together.
    SetSources(sources, kSourceCount);
    SetDestinations(destinations, kDestinationCount);
}

// There is no range check: inIndex must be 0 to 10. Source(7) gives Velocity, module 0 output 5.
const MatrixEntry& ZR46MatrixMod::Source(int32_t inIndex)
{
    return kSources[inIndex];
}

const MatrixEntry& ZR46MatrixMod::Destination(int32_t inIndex)
{
    return kDestinations[inIndex];
}

}  // namespace UC
