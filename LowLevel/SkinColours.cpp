// The built-in colour values, the derived colour table and the skin file reader.
#include "LowLevel/SkinColours.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "Platform/Paths.h"

namespace UC {

namespace {

using namespace Palette;

// Per-channel average.
constexpr Colour Mix(Colour inA, Colour inB)
{
    // Each channel is masked out before adding, because a sum of whole packed colours would carry
    // into the neighbouring channel. An odd sum rounds down: 31 and 6 give 37 >> 1 = 18.
    return MakeColour((((inA >> 10) & 31) + ((inB >> 10) & 31)) >> 1, (((inA >> 5) & 31) + ((inB >> 5) & 31)) >> 1,
                      ((inA & 31) + (inB & 31)) >> 1);
}

// Start values shared by named colours and derived entries. The variables are separate afterwards:
// a skin's LayerColor changes gLayerColor, while derived entries 13 and 18 to 22 keep this value
// unless a key of their own names them.
constexpr Colour kBuiltInLayerColor = MakeColour(31, 23, 9);
constexpr Colour kBuiltInHomeColor = MakeColour(14, 19, 24);
constexpr Colour kBuiltInSeqColor = MakeColour(27, 17, 12);

// The reader's word buffer: a longer word is cut, and no key is that long (19 characters at most).
constexpr size_t kSkinWordBytes = 32;

}  // namespace

// No row of kSkinColourKeys points here, so a skin file leaves it as it is.
Colour gDefaultTextColour = kBlack;

// The colours from here to gLiveColorSoft are variables because Apply writes them through the
// pointers in kSkinColourKeys. Each channel runs from 0 to 31.
Colour gKalvexModuleColor = MakeColour(16, 22, 28);
// Starts as a different shade from gKalvexModuleColor, but the key KalvexModuleColor writes one
// colour to both, so a skin that sets it removes the difference.
Colour gKalvexModuleColor2 = MakeColour(20, 24, 29);
Colour gDravikModuleColor = MakeColour(14, 15, 15);
Colour gDravikModuleColor2 = MakeColour(15, 15, 15);
Colour gDravikModuleTitle = MakeColour(24, 24, 24);
Colour gTovrinModuleColor = MakeColour(14, 15, 15);
Colour gTovrinModuleColor2 = MakeColour(28, 28, 28);
Colour gTovrinModuleTitle = MakeColour(24, 24, 24);
Colour gWexaModuleColor = MakeColour(6, 14, 20);
Colour gWexaModuleColor2 = MakeColour(5, 17, 24);
Colour gWexaModuleTitle = MakeColour(24, 24, 24);
Colour gZR46ModuleColor = MakeColour(14, 14, 12);
Colour gZR46ModuleColor2 = MakeColour(13, 13, 12);
Colour gZR46ModuleTitle2 = MakeColour(24, 24, 24);
Colour gDiagramMainColor = MakeColour(21, 20, 19);
Colour gDiagramDarkColor = MakeColour(27, 26, 25);
Colour gHomeColor = kBuiltInHomeColor;
Colour gHomeColorSoft = MakeColour(24, 26, 28);
Colour gPresetColor = MakeColour(27, 27, 11);
Colour gPresetColorSoft = MakeColour(29, 29, 22);
Colour gProgramColor = MakeColour(19, 19, 15);
Colour gProgramColorSoft = MakeColour(26, 26, 24);
Colour gLayerColor = kBuiltInLayerColor;
Colour gLayerColorSoft = MakeColour(30, 27, 22);
Colour gMultiColor = MakeColour(16, 20, 19);
Colour gMultiColorSoft = MakeColour(24, 26, 26);
Colour gSeqColor = kBuiltInSeqColor;
Colour gSeqColorSoft = MakeColour(28, 24, 22);
Colour gFxColor = MakeColour(23, 25, 20);
Colour gFxColorSoft = MakeColour(27, 28, 26);
Colour gLiveColorSoft = MakeColour(24, 26, 28);

// The position is the identity of an entry: the references below and the key table address 13, 14,
// 17, 23, 31 and 32 by number, so inserting a row would shift them onto other colours. Nothing is
// recomputed after a skin is loaded; entries without a key keep their start values.
Colour gDerivedColours[kDerivedColourCount] = {
    kLightRed,                                // 0
    kLightBlue,                               // 1
    kLightGreen,                              // 2
    kLightYellow,                             // 3
    kLightRed,                                // 4
    kLightBlue,                               // 5
    kLightGreen,                              // 6
    kLightYellow,                             // 7
    kRed,                                     // 8
    Mix(kLavender, MakeColour(5, 5, 5)),      // 9
    Mix(kLavender, MakeColour(22, 22, 22)),   // 10
    Mix(kLavender, MakeColour(28, 20, 7)),    // 11
    kLavender,                                // 12
    kBuiltInLayerColor,                       // 13 DiagramHiliteColor
    kBlack,                                   // 14 DiagramTextColor
    kBlack,                                   // 15
    kWhite,                                   // 16
    kWhite,                                   // 17 ZR46ModuleTitle
    kBuiltInLayerColor,                       // 18
    kBuiltInLayerColor,                       // 19
    kBuiltInLayerColor,                       // 20
    kBuiltInLayerColor,                       // 21
    kBuiltInLayerColor,                       // 22
    kBlack,                                   // 23 KalvexModuleTitle
    kYellow,                                  // 24
    kRed,                                     // 25
    kRed,                                     // 26
    kRed,                                     // 27
    kGreen,                                   // 28
    kRed,                                     // 29
    kWhite,                                   // 30
    kBuiltInHomeColor,                        // 31 LiveColor
    kBlack,                                   // 32 SeqTextColor
    kBuiltInSeqColor,                         // 33
    kDarkGrey,                                // 34
    kBlack,                                   // 35 the default text colour
};

// These are second names for table entries, not copies: a write through the name or through the
// index changes the same colour.
Colour& gKalvexModuleTitle = gDerivedColours[23];
Colour& gZR46ModuleTitle = gDerivedColours[17];
Colour& gDiagramTextColor = gDerivedColours[14];
Colour& gDiagramHiliteColor = gDerivedColours[13];
Colour& gSeqTextColor = gDerivedColours[32];
Colour& gLiveColor = gDerivedColours[31];

// Each row gives the key as spelled in the file, the colour it sets and an optional second one
// that takes the same value. The row count is fixed by kSkinColourKeyCount and must change with
// the rows: a missing row would leave a null key, which Apply hands to strlen.
const SkinColourKey kSkinColourKeys[kSkinColourKeyCount] = {
    {"KalvexModuleColor", &gKalvexModuleColor, &gKalvexModuleColor2},
    {"KalvexModuleTitle", &gDerivedColours[23], nullptr},
    {"DravikModuleColor", &gDravikModuleColor, &gDravikModuleColor2},
    {"DravikModuleTitle", &gDravikModuleTitle, nullptr},
    {"TovrinModuleColor", &gTovrinModuleColor, &gTovrinModuleColor2},
    {"TovrinModuleTitle", &gTovrinModuleTitle, nullptr},
    {"WexaModuleColor", &gWexaModuleColor, &gWexaModuleColor2},
    {"WexaModuleTitle", &gWexaModuleTitle, nullptr},
    {"ZR46ModuleColor", &gZR46ModuleColor, &gZR46ModuleColor2},
    {"ZR46ModuleTitle", &gDerivedColours[17], &gZR46ModuleTitle2},
    {"DiagramMainColor", &gDiagramMainColor, nullptr},
    {"DiagramDarkColor", &gDiagramDarkColor, nullptr},
    {"DiagramTextColor", &gDerivedColours[14], nullptr},
    {"DiagramHiliteColor", &gDerivedColours[13], nullptr},
    {"HomeColor", &gHomeColor, nullptr},
    {"HomeColorSoft", &gHomeColorSoft, nullptr},
    {"PresetColor", &gPresetColor, nullptr},
    {"PresetColorSoft", &gPresetColorSoft, nullptr},
    {"ProgramColor", &gProgramColor, nullptr},
    {"ProgramColorSoft", &gProgramColorSoft, nullptr},
    {"LayerColor", &gLayerColor, nullptr},
    {"LayerColorSoft", &gLayerColorSoft, nullptr},
    {"MultiColor", &gMultiColor, nullptr},
    {"MultiColorSoft", &gMultiColorSoft, nullptr},
    {"SeqColor", &gSeqColor, nullptr},
    {"SeqColorSoft", &gSeqColorSoft, nullptr},
    {"SeqTextColor", &gDerivedColours[32], nullptr},
    {"FxColor", &gFxColor, nullptr},
    {"FxColorSoft", &gFxColorSoft, nullptr},
    {"LiveColor", &gDerivedColours[31], nullptr},
    {"LiveColorSoft", &gLiveColorSoft, nullptr},
};

namespace {

// One white-space separated word of the file as the reader holds it.
struct SkinWord
{
    char text[kSkinWordBytes];
    size_t length;  // the characters kept
    // Needed because the kept start of an overlong word could still read as a number; ParseInteger
    // and Apply both refuse a cut word.
    bool cut;       // the word was longer than the buffer
};

bool IsBlank(int inChar)
{
    // Line ends count like spaces, so a record may run over several lines and several records may
    // share one.
    return inChar == ' ' || inChar == '\t' || inChar == '\n' || inChar == '\r' || inChar == '\v' || inChar == '\f';
}

// The next word, false at the end of the file.
bool ReadWord(FILE* inFile, SkinWord& outWord)
{
    int c = std::fgetc(inFile);
    while (c != EOF && IsBlank(c))
        c = std::fgetc(inFile);
    if (c == EOF)
        return false;
    outWord.length = 0;
    outWord.cut = false;
    // Ends at a blank or at the end of the file, so a last word without a line end is still
    // returned; the call after it gives false.
    for (; c != EOF && !IsBlank(c); c = std::fgetc(inFile)) {
        // Leaves one byte for the terminator: of 32 bytes, 31 take characters. The rest of a
        // longer word is still read, so the next call starts at the next word and not in the
        // middle of this one.
        if (outWord.length + 1 < kSkinWordBytes)
            outWord.text[outWord.length++] = static_cast<char>(c);
        else
            outWord.cut = true;
    }
    outWord.text[outWord.length] = '\0';
    return true;
}

// A decimal integer with an optional sign, and nothing else (a cut word is no number).
bool ParseInteger(const SkinWord& inWord, long& outValue)
{
    if (inWord.length == 0 || inWord.cut)
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    outValue = std::strtol(inWord.text, &end, 10);
    // The end test refuses "12a", although outValue then holds 12, so callers must go by the
    // result. The range test matters where long has 64 bits: 3000000000 passes strtol and is
    // refused here.
    return errno == 0 && end == inWord.text + inWord.length && outValue >= INT32_MIN && outValue <= INT32_MAX;
}

void Apply(const SkinWord& inWord, Colour inColour)
{
    // The length is compared first, so HomeColor does not match HomeColorSoft. Case counts, and a
    // word that matches no row changes nothing.
    for (const SkinColourKey& key : kSkinColourKeys)
        if (!inWord.cut && inWord.length == std::strlen(key.key) && std::memcmp(inWord.text, key.key, inWord.length) == 0) {
            *key.colour = inColour;
            if (key.secondCopy)
                *key.secondCopy = inColour;
            return;
        }
}

}  // namespace

// Record by record, whatever the file's size: a record whose numbers are missing or malformed keeps
// the numbers of the record before it, and every record read before it stays applied.
void LoadSkinColours(const char* inPath)
{
    // Without the file every colour keeps its present value.
    FILE* file = Platform::OpenFile(inPath, "r");
    if (!file)
        return;
    // Lives outside the loop so that a bad record can fall back on the last good one; when the
    // first record is bad, its key gets colour 0.
    long numbers[3] = {0, 0, 0};
    SkinWord key;
    while (ReadWord(file, key)) {
        long read[3] = {0, 0, 0};
        int items = 0;
        bool good = true;
        SkinWord number;
        // Records are counted in words. In "HomeColor 1 2 SeqColor 3 4 5" the word SeqColor is
        // taken as the third number and spoils the record, and the next record has 3 as its key.
        while (items < 3 && ReadWord(file, number)) {
            // One bad number marks the whole record, but the loop goes on to read all three, so
            // that the following key is found in its place.
            good = ParseInteger(number, read[items]) && good;
            ++items;
        }
        // Copied all together or not at all, so a colour never mixes channels of two records.
        if (items == 3 && good)
            std::copy(read, read + 3, numbers);
        // 14 19 24 packs to 14336 + 608 + 24 = 14968. The cast comes before the shift so that a
        // negative number wraps as unsigned. Channels are not limited to 31: 0 32 0 gives 1024,
        // the same as 1 0 0.
        const uint32_t colour = (static_cast<uint32_t>(numbers[0]) << 10) + (static_cast<uint32_t>(numbers[1]) << 5) +
                                static_cast<uint32_t>(numbers[2]);
        Apply(key, static_cast<Colour>(colour));
    }
    std::fclose(file);
}

}  // namespace UC
