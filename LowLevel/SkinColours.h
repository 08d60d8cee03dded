// The colour variables of the look: the fixed palette, the skin colours that the skin file can
// replace at start-up, and the table of derived colours.
#pragma once

#include <cstddef>
#include <cstdint>

#include "LowLevel/DisplayTypes.h"

namespace UC {

namespace Palette {
constexpr Colour kWhite = 0x7FFF;
constexpr Colour kBlack = 0x0000;
constexpr Colour kRed = 0x7C00;
constexpr Colour kGreen = 0x03E0;
constexpr Colour kBlue = 0x001F;
constexpr Colour kYellow = 0x7F80;
constexpr Colour kDarkRed = 0x3800;
constexpr Colour kDarkGreen = 0x0D83;
constexpr Colour kDarkGrey = 0x318C;
constexpr Colour kLightGrey = 0x631A;
constexpr Colour kPaleGrey = 0x739C;
constexpr Colour kLightRed = 0x7DEF;
constexpr Colour kLightGreen = 0x3FEF;
constexpr Colour kLightBlue = 0x529F;
constexpr Colour kLightYellow = 0x7FAF;
constexpr Colour kLavender = 0x673F;
}  // namespace Palette

// The toolkit's default text colour: black, and nothing changes it.
extern Colour gDefaultTextColour;

// Skin colours, named by their keys in the skin file; "2" is a key's second copy.
extern Colour gKalvexModuleColor;
extern Colour gKalvexModuleColor2;
extern Colour gDravikModuleColor;
extern Colour gDravikModuleColor2;
extern Colour gDravikModuleTitle;
extern Colour gTovrinModuleColor;
extern Colour gTovrinModuleColor2;
extern Colour gTovrinModuleTitle;
extern Colour gWexaModuleColor;
extern Colour gWexaModuleColor2;
extern Colour gWexaModuleTitle;
extern Colour gZR46ModuleColor;
extern Colour gZR46ModuleColor2;
extern Colour gZR46ModuleTitle2;
extern Colour gDiagramMainColor;
extern Colour gDiagramDarkColor;
extern Colour gHomeColor;
extern Colour gHomeColorSoft;
extern Colour gPresetColor;
extern Colour gPresetColorSoft;
extern Colour gProgramColor;
extern Colour gProgramColorSoft;
extern Colour gLayerColor;
extern Colour gLayerColorSoft;
extern Colour gMultiColor;
extern Colour gMultiColorSoft;
extern Colour gSeqColor;
extern Colour gSeqColorSoft;
extern Colour gFxColor;
extern Colour gFxColorSoft;
extern Colour gLiveColorSoft;

// Derived colours, filled before main from the built-in values; the skin file changes only the
// entries that its keys name (below).
constexpr size_t kDerivedColourCount = 36;
extern Colour gDerivedColours[kDerivedColourCount];

// Skin keys whose colour is a derived entry.
extern Colour& gKalvexModuleTitle;  // entry 23
extern Colour& gZR46ModuleTitle;    // entry 17
extern Colour& gDiagramTextColor;   // entry 14
extern Colour& gDiagramHiliteColor; // entry 13
extern Colour& gSeqTextColor;       // entry 32
extern Colour& gLiveColor;          // entry 31

// A key of the skin file and the colour variable (and second copy, or null) that it sets.
struct SkinColourKey
{
    const char* key;
    Colour* colour;
    Colour* secondCopy;
};
constexpr size_t kSkinColourKeyCount = 31;
extern const SkinColourKey kSkinColourKeys[kSkinColourKeyCount];

// Reads the skin file ("/mnt/DataFiles/" "/Skins/LightColors.kcl" at start-up): records of a key
// word and three decimal integers red, green, blue, colour = (r << 10) + (g << 5) + b in 16 bits.
// A missing file keeps the built-in colours silently; a file that is too large, ends inside a
// record or holds a malformed number keeps them all and says so on the console.
void LoadSkinColours(const char* inPath);

}  // namespace UC
