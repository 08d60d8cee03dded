// A skin colour file of any bytes: it is read whole or not at all, and a file that the reader
// takes, read again, gives the same colours.
#include <cstring>

#include "LowLevel/SkinColours.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzRoot.h"

using namespace UC;

namespace {

constexpr const char* kPath = "/mnt/DataFiles/Skins/LightColors.kcl";

struct Colours
{
    Colour keys[kSkinColourKeyCount][2];
    Colour derived[kDerivedColourCount];
};

Colours Snapshot()
{
    Colours colours{};
    for (size_t i = 0; i < kSkinColourKeyCount; ++i) {
        colours.keys[i][0] = *kSkinColourKeys[i].colour;
        colours.keys[i][1] = kSkinColourKeys[i].secondCopy ? *kSkinColourKeys[i].secondCopy : 0;
    }
    std::memcpy(colours.derived, gDerivedColours, sizeof(colours.derived));
    return colours;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    Fuzz::WriteRootFile(kPath, inData, inSize);
    LoadSkinColours(kPath);
    const Colours first = Snapshot();
    LoadSkinColours(kPath);
    const Colours second = Snapshot();
    FUZZ_CHECK(std::memcmp(&first, &second, sizeof(first)) == 0);
    return 0;
}
