// The range, transcoding and value-text tables of the parameters.
#include "HighLevel/UIParameter/UITranscodingTables.h"

#include <array>
#include <iterator>

#include "Generated/KALVEX/ModuleKind.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "LowLevel/ReportAssert.h"

namespace UC {
namespace {

// Marks a row that fits all variants of a kind; FindProgramRange accepts it whatever variant is
// asked for.
constexpr int16_t kAny = UIParameterRangeEntry::kAnyVariant;

// The transcoding arrays of the range rows, by their number in the rows (0: none).
constexpr int16_t kTransposeArray[] = {-24, -23, -22, -21, -20, -19, -18, -17, -16, -15, -14, -13, -12,
                                       -11, -10, -9,  -8,  -7,  -6,  -5,  -4,  -3,  -2,  -1,  0,
                                       1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,
                                       13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24};
// The position is the number within a row's limits, the element the value it stands for: position
// 0 gives 1 here and position 1 gives 0. Swapping elements changes what a position means.
constexpr int16_t kVoiceModeArray[] = {1, 0, 2, 3, 4};
constexpr int16_t kLfoWaveArray[] = {0, 1, 2, 3, 5};
// Order matters twice for the wave and filter arrays that Snap reads: it sets the positions, and
// the first element replaces a value the list lacks. Here that is 3.
constexpr int16_t kOscWaveWexaArray[] = {3, 0, 1, 2, 4};
constexpr int16_t kOscWaveDravikArray[] = {3, 7, 0, 1, 8, 9, 4};
constexpr int16_t kOscWaveZr46Array[] = {0, 1, 2, 4};
constexpr int16_t kOscWaveOwnArray[] = {0, 1, 2, 3, 4};
// Runs downwards from 4 to -1, unlike kOscRangeArray. Its ends are the limits
// ClampToSynthTypeRange uses for type 2.
constexpr int16_t kOscRangeZr46Array[] = {4, 3, 2, 1, 0, -1};
// Six values, but the variant 1 row of the oscillator range stops at position 4 and so reaches 1
// at most, just as ClampToSynthTypeRange does for type 1.
constexpr int16_t kOscRangeArray[] = {-3, -2, -1, 0, 1, 2};
constexpr int16_t kFilterTypeOwnArray[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int16_t kFilterTypeWexaArray[] = {1, 0};
constexpr int16_t kFilterTypeZr46Array[] = {0, 4};
constexpr int16_t kFilterTypeDravikArray[] = {1};
constexpr int16_t kFilterTypeTv3Array[] = {1, 0, 6};
// The values are the places of 1>5 and 1><5 in kLoopModes. The joystick mixer shares that table,
// and its limits end at 6, before these two.
constexpr int16_t kEnv2DArray[] = {7, 8};
constexpr int16_t kSeqDirectionArray[] = {0, 1, 2, 4, 3};
constexpr int16_t kTv3Wave28Array[] = {3, 0, 1, 6};
constexpr int16_t kTv3Wave29Array[] = {2, 0, 1, 4};
constexpr int16_t kTv3Wave27Array[] = {3, 2, 0, 1, 5};

// Pairs an array with its length so that arrays of different sizes can sit in one table. It points
// at a static array and owns nothing.
struct ArrayRef
{
    const int16_t* mElements;
    int16_t mSize;
};
template <size_t N>
constexpr ArrayRef Ref(const int16_t (&inArray)[N])
{
    return {inArray, static_cast<int16_t>(N)};
}

// The numbers by which the range rows name an array. They are subscripts into kArrays, so a new
// name needs its array at the same place there. T_COUNT stays last because it gives the table its
// size.
enum : uint16_t {
    T_NONE, T_TRANSPOSE, T_VOICE_MODE, T_LFO_WAVE, T_OSC_WAVE_WEXA, T_OSC_WAVE_DRAVIK, T_OSC_WAVE_ZR46,
    T_OSC_WAVE_OWN, T_OSC_RANGE_ZR46, T_OSC_RANGE, T_FILTER_OWN, T_FILTER_WEXA, T_FILTER_ZR46, T_FILTER_DRAVIK,
    T_FILTER_TV3, T_ENV2D, T_SEQ_DIRECTION, T_TV3_28, T_TV3_29, T_TV3_27, T_COUNT,
};
// Must follow the names above one for one, from T_NONE at 0 to T_TV3_27 at 19; a swap would still
// compile but hand out the wrong values. The first element is null with length 0, so a row without
// transcoding yields no array.
constexpr ArrayRef kArrays[T_COUNT] = {
    {nullptr, 0},          Ref(kTransposeArray),   Ref(kVoiceModeArray),      Ref(kLfoWaveArray),
    Ref(kOscWaveWexaArray), Ref(kOscWaveDravikArray), Ref(kOscWaveZr46Array), Ref(kOscWaveOwnArray),
    Ref(kOscRangeZr46Array), Ref(kOscRangeArray),   Ref(kFilterTypeOwnArray),  Ref(kFilterTypeWexaArray),
    Ref(kFilterTypeZr46Array), Ref(kFilterTypeDravikArray), Ref(kFilterTypeTv3Array), Ref(kEnv2DArray),
    Ref(kSeqDirectionArray), Ref(kTv3Wave28Array), Ref(kTv3Wave29Array),      Ref(kTv3Wave27Array),
};

// Builds a row for the given variant and copies the array's length into it. V(3, 1, 12, 0, 4,
// T_OSC_WAVE_WEXA) has kind 3, variant 1, word 12, limits 0 to 4 and 5 elements. When a row has an
// array, its limits count positions and not values.
constexpr UIParameterRangeEntry V(int16_t inKind, int16_t inVariant, int32_t inIndex, int16_t inMin, int16_t inMax,
                                  uint16_t inArray = T_NONE)
{
    return {inKind, inVariant, inIndex, inMin, inMax, inArray, kArrays[inArray].mSize};
}
// A row for every variant. If the same word also has rows for single variants, this one must stand
// after them, because the first fitting row wins.
constexpr UIParameterRangeEntry R(int16_t inKind, int32_t inIndex, int16_t inMin, int16_t inMax,
                                  uint16_t inArray = T_NONE)
{
    return V(inKind, kAny, inIndex, inMin, inMax, inArray);
}

// Settings kind, index: range.
constexpr UIParameterRangeEntry kSystemRanges[] = {
    R(0, 2, 0, 1),  R(0, 3, 0, 48, T_TRANSPOSE), R(0, 5, 0, 1),   R(0, 6, 0, 6),    R(0, 7, 0, 1),
    R(0, 8, 0, 1),  R(0, 9, 0, 1),               R(0, 10, 0, 1),  R(0, 11, 0, 127), R(0, 12, 0, 2),
    R(0, 13, 10, 300), R(0, 14, 0, 1),           R(0, 15, 0, 1),
    R(1, 2, 1, 16), R(1, 1, 0, 1), R(1, 3, 0, 1), R(1, 4, 0, 1), R(1, 5, 0, 1), R(1, 6, 0, 1), R(1, 7, 0, 1),
    R(1, 8, 0, 1),
    R(2, 16, 0, 3),
};
// Stops the build when a row is added or dropped without changing the number. The rows need no
// sorting, and (1, 2) stands before (1, 1), since the system table is searched from top to bottom.
static_assert(std::size(kSystemRanges) == 22, "the system range table has 22 rows");

// Module kind, variant, index: range and transcoding.
constexpr UIParameterRangeEntry kProgramRanges[] = {
    // 46 multi
    R(46, 9, 0, 48, T_TRANSPOSE), R(46, 18, 0, 48, T_TRANSPOSE), R(46, 27, 0, 48, T_TRANSPOSE),
    R(46, 36, 0, 48, T_TRANSPOSE), R(46, 12, 1, 16), R(46, 21, 1, 16), R(46, 30, 1, 16), R(46, 39, 1, 16),
    // 10 zones, twelve rows a zone
    R(10, 3, 1, 16), R(10, 4, 0, 1), R(10, 5, 0, 127), R(10, 6, 0, 127), R(10, 7, 0, 48, T_TRANSPOSE),
    R(10, 8, 0, 1), R(10, 9, 0, 1), R(10, 10, 0, 1), R(10, 11, 0, 1), R(10, 12, 0, 1), R(10, 13, 0, 1),
    R(10, 14, 0, 1),
    R(10, 15, 1, 16), R(10, 16, 0, 1), R(10, 17, 0, 127), R(10, 18, 0, 127), R(10, 19, 0, 48, T_TRANSPOSE),
    R(10, 20, 0, 1), R(10, 21, 0, 1), R(10, 22, 0, 1), R(10, 23, 0, 1), R(10, 24, 0, 1), R(10, 25, 0, 1),
    R(10, 26, 0, 1),
    R(10, 27, 1, 16), R(10, 28, 0, 1), R(10, 29, 0, 127), R(10, 30, 0, 127), R(10, 31, 0, 48, T_TRANSPOSE),
    R(10, 32, 0, 1), R(10, 33, 0, 1), R(10, 34, 0, 1), R(10, 35, 0, 1), R(10, 36, 0, 1), R(10, 37, 0, 1),
    R(10, 38, 0, 1),
    R(10, 39, 1, 16), R(10, 40, 0, 1), R(10, 41, 0, 127), R(10, 42, 0, 127), R(10, 43, 0, 48, T_TRANSPOSE),
    R(10, 44, 0, 1), R(10, 45, 0, 1), R(10, 46, 0, 1), R(10, 47, 0, 1), R(10, 48, 0, 1), R(10, 49, 0, 1),
    R(10, 50, 0, 1),
    R(10, 51, 0, 4), R(10, 52, 0, 4), R(10, 53, 0, 4), R(10, 54, 0, 4),
    // 64 kernel settings
    R(64, 4, 10, 300),
    // 47 program inputs
    R(47, 5, 0, 3), R(47, 11, 0, 3), R(47, 10, 0, 1), R(47, 9, 0, 1), R(47, 8, 1, 48), R(47, 6, 0, 127),
    R(47, 7, 0, 127),
    // 45 program header
    R(45, 4, 0, 4, T_VOICE_MODE), R(45, 18, 2, 32), R(45, 9, 0, 1), R(45, 6, 0, 1), R(45, 7, 1, 12),
    R(45, 11, 0, 2), R(45, 16, 1, 7), R(45, 19, 0, 1), R(45, 20, 0, 1),
    // 8 LFO
    R(8, 9, 0, 4, T_LFO_WAVE), R(8, 11, 0, 1),
    // 2 keyboard
    R(2, 8, 0, 127), R(2, 9, 0, 127), R(2, 10, 0, 127), R(2, 15, 0, 127), R(2, 16, 0, 127), R(2, 17, 0, 127),
    R(2, 22, 0, 127), R(2, 23, 0, 127), R(2, 24, 0, 127), R(2, 29, 0, 127), R(2, 30, 0, 127), R(2, 31, 0, 127),
    R(2, 12, 0, 1), R(2, 14, 0, 1), R(2, 19, 0, 1), R(2, 21, 0, 1), R(2, 26, 0, 1), R(2, 28, 0, 1),
    R(2, 33, 0, 1), R(2, 35, 0, 1),
    // 3 oscillator
    V(3, 1, 12, 0, 4, T_OSC_WAVE_WEXA), V(3, 3, 12, 0, 6, T_OSC_WAVE_DRAVIK), V(3, 2, 12, 0, 3, T_OSC_WAVE_ZR46),
    V(3, 7, 12, 0, 4, T_OSC_WAVE_WEXA), V(3, 0, 12, 0, 4, T_OSC_WAVE_OWN), R(3, 16, 0, 1),
    V(3, 2, 7, 0, 5, T_OSC_RANGE_ZR46), V(3, 1, 7, 0, 4, T_OSC_RANGE), R(3, 7, 0, 5, T_OSC_RANGE), R(3, 20, 0, 1),
    // 4 filter
    V(4, 0, 11, 0, 7, T_FILTER_OWN), V(4, 1, 11, 0, 1, T_FILTER_WEXA), V(4, 2, 11, 0, 1, T_FILTER_ZR46),
    V(4, 3, 11, 0, 0, T_FILTER_DRAVIK), V(4, 7, 11, 0, 2, T_FILTER_TV3),
    // 6 envelope, 14 frequency shifter
    R(6, 18, 0, 1), R(14, 9, 0, 4),
    // 72 tone wheels
    R(72, 7, 0, 5), R(72, 15, 0, 8), R(72, 16, 0, 8), R(72, 17, 0, 8), R(72, 18, 0, 8), R(72, 19, 0, 8),
    R(72, 20, 0, 8), R(72, 21, 0, 8), R(72, 22, 0, 8), R(72, 23, 0, 8), R(72, 12, 0, 2), R(72, 14, 0, 1),
    // 16 joystick mixer
    R(16, 26, 0, 1), R(16, 25, 0, 3), R(16, 7, 0, 6), R(16, 8, 0, 7),
    // 67 wavetable oscillator, 48 effects mixer
    R(67, 7, 0, 5, T_OSC_RANGE), R(67, 12, 0, 95), R(48, 24, 0, 1),
    // 42 Vortan
    R(42, 23, 0, 1), R(42, 7, 0, 4, T_LFO_WAVE), R(42, 8, 0, 4, T_LFO_WAVE), R(42, 9, 0, 4, T_LFO_WAVE),
    // 66 2D envelope
    R(66, 7, 0, 1, T_ENV2D),
    // 41 sequencer settings
    R(41, 13, 1, 32), R(41, 21, 0, 4), R(41, 12, 0, 1), R(41, 16, 0, 1), R(41, 15, 0, 3, T_SEQ_DIRECTION),
    R(41, 11, 0, 17), R(41, 10, 10, 300), R(41, 18, 0, 1), R(41, 19, 0, 1), R(41, 20, 0, 1), R(41, 7, 0, 1),
    // 68 sequence data (19, 64 and 109 twice)
    R(68, 14, -20000, 20000), R(68, 15, -20000, 20000), R(68, 16, -20000, 20000), R(68, 17, -20000, 20000),
    R(68, 18, -20000, 20000), R(68, 19, -20000, 20000), R(68, 19, -20000, 20000),
    R(68, 59, -20000, 20000), R(68, 60, -20000, 20000), R(68, 61, -20000, 20000), R(68, 62, -20000, 20000),
    R(68, 63, -20000, 20000), R(68, 64, -20000, 20000), R(68, 64, -20000, 20000),
    R(68, 104, -20000, 20000), R(68, 105, -20000, 20000), R(68, 106, -20000, 20000), R(68, 107, -20000, 20000),
    R(68, 108, -20000, 20000), R(68, 109, -20000, 20000), R(68, 109, -20000, 20000),
    // 61 arpeggiator, 49 effect slot
    R(61, 12, 0, 17), R(61, 7, 0, 1), R(61, 9, 0, 3), R(61, 10, 0, 4), R(49, 7, 0, 1),
    // effects
    R(23, 9, 0, 15), R(23, 10, 0, 10), R(76, 10, 0, 1), R(28, 19, 0, 1), R(28, 18, 0, 1), R(28, 20, 0, 1),
    R(24, 15, 0, 1), R(24, 11, 0, 1), R(32, 11, 0, 2), R(40, 13, 0, 1), R(40, 18, 0, 1), R(40, 22, 0, 1),
    R(40, 23, 0, 1), R(34, 19, 0, 1), R(34, 20, 0, 1), R(34, 21, 0, 1), R(34, 22, 0, 1),
    // 80 ZR46
    R(80, 9, 0, 4),
    // 81 Tovrin 3
    R(81, 12, 0, 1), R(81, 13, 0, 1), R(81, 14, 0, 1), R(81, 15, 0, 1), R(81, 16, 0, 1), R(81, 18, 0, 1),
    R(81, 19, 0, 1), R(81, 20, 0, 1), R(81, 21, 0, 1), R(81, 22, 0, 1), R(81, 23, 0, 1), R(81, 24, 0, 1),
    R(81, 25, 0, 1), R(81, 7, 0, 2), R(81, 10, 0, 2), R(81, 17, 0, 3), R(81, 28, 0, 3, T_TV3_28),
    R(81, 29, 0, 3, T_TV3_29), R(81, 27, 0, 4, T_TV3_27),
};
// Counts rows, not distinct parameters: (68, 19), (68, 64) and (68, 109) stand twice, and a lookup
// returns the upper of the two equal rows.
static_assert(std::size(kProgramRanges) == 214, "the program range table has 214 rows");

// The value texts.
constexpr const char* kTransposeTexts[] = {
    "-24", "-23", "-22", "-21", "-20", "-19", "-18", "-17", "-16", "-15",
    "-14", "-13", "-12", "-11", "-10", "-9", "-8", "-7", "-6", "-5",
    "-4", "-3", "-2", "-1", "0", "+1", "+2", "+3", "+4", "+5",
    "+6", "+7", "+8", "+9", "+10", "+11", "+12", "+13", "+14", "+15",
    "+16", "+17", "+18", "+19", "+20", "+21", "+22", "+23", "+24",
};
// 128 texts for the notes 0 to 127: ten full octaves make 120, and C8 to G8 are the last eight.
// Note 60 lies five octaves above C-2 and reads C3.
constexpr const char* kNoteTexts[] = {
    "C-2", "C#-2", "D-2", "D#-2", "E-2", "F-2", "F#-2", "G-2", "G#-2", "A-2", "A#-2", "B-2",
    "C-1", "C#-1", "D-1", "D#-1", "E-1", "F-1", "F#-1", "G-1", "G#-1", "A-1", "A#-1", "B-1",
    "C0", "C#0", "D0", "D#0", "E0", "F0", "F#0", "G0", "G#0", "A0", "A#0", "B0",
    "C1", "C#1", "D1", "D#1", "E1", "F1", "F#1", "G1", "G#1", "A1", "A#1", "B1",
    "C2", "C#2", "D2", "D#2", "E2", "F2", "F#2", "G2", "G#2", "A2", "A#2", "B2",
    "C3", "C#3", "D3", "D#3", "E3", "F3", "F#3", "G3", "G#3", "A3", "A#3", "B3",
    "C4", "C#4", "D4", "D#4", "E4", "F4", "F#4", "G4", "G#4", "A4", "A#4", "B4",
    "C5", "C#5", "D5", "D#5", "E5", "F5", "F#5", "G5", "G#5", "A5", "A#5", "B5",
    "C6", "C#6", "D6", "D#6", "E6", "F6", "F#6", "G6", "G#6", "A6", "A#6", "B6",
    "C7", "C#7", "D7", "D#7", "E7", "F7", "F#7", "G7", "G#7", "A7", "A#7", "B7",
    "C8", "C#8", "D8", "D#8", "E8", "F8", "F#8", "G8",
};
// 96 texts for the limits 0 to 95 of the row (67, 12). The text shows the position plus 32, so 0
// has the sine and 95 has 127, the noise.
constexpr const char* kWaveTableTexts[] = {
    "32: sine", "33: sawtooth", "34: square", "35", "36", "37", "38", "39",
    "40", "41", "42", "43", "44", "45", "46", "47",
    "48", "49", "50", "51", "52", "53", "54", "55",
    "56", "57", "58", "59", "60", "61", "62", "63",
    "64", "65", "66", "67", "68", "69", "70", "71",
    "72", "73", "74", "75", "76", "77", "78", "79",
    "80", "81", "82", "83", "84", "85", "86", "87",
    "88", "89", "90", "91", "92", "93", "94", "95",
    "96", "97", "98", "99", "100", "101", "102", "103",
    "104", "105", "106", "107", "108", "109", "110", "111",
    "112", "113", "114", "115", "116", "117", "118", "119",
    "120", "121", "122", "123", "124", "125", "126", "127: noise",
};
constexpr const char* kHookSnap[] = {"HOOK", "SNAP"};
constexpr const char* kOffOn[] = {"OFF", "ON"};
constexpr const char* kClockSync[] = {"None", "Step", "Pattern"};
constexpr const char* kClockSource[] = {"Intern", "MClock", "MTC"};
constexpr const char* kLocal[] = {"LOCAL OFF", "LOCAL ON"};
constexpr const char* kCurveChoice[] = {"OFF", "LOW", "HIGH", "LAST"};
constexpr const char* kSlotZones[] = {"None", "A", "B", "C", "D"};
constexpr const char* kShiftRange[] = {"Exp", "5", "50", "500", "5K"};
constexpr const char* kFeet[] = {"Low", "32'", "16'", "8'", "4'", "2'"};
constexpr const char* kZr46Feet[] = {"16'", "8'", "5 1/3'", "4'", "2 1/3'", "2'"};
// Shared by the oscillator, LFO and Vortan rows, so a change of order here reaches all of them.
constexpr const char* kWaves[] = {"SAW",  "SQUARE",    "SINE",      "TRI",      "WHITE NOISE", "RANDOM",
                                  "WAVE", "TRI SAW", "WIDE RECT", "NAR RECT", "PINK NOISE",  "NONE"};
constexpr const char* kFilterTypes[] = {"2P LP", "4P LP", "2P BP", "4P BP", "2P HP", "4P HP", "1P HP", "NOTCH"};
// The reverse of kOffOn: the first text is ON. The envelope row (6, 18) and the effect slot row
// (49, 7) use it, so the two tables cannot be exchanged.
constexpr const char* kOnOff[] = {"ON", "OFF"};
constexpr const char* kPercussion[] = {"OFF", "2ND", "3RD"};
constexpr const char* kPercussionDecay[] = {"SLOW", "FAST", "OFF", "2ND"};
constexpr const char* kStick[] = {"OFF", "1", "2", "3"};
constexpr const char* kLoopModes[] = {"OFF", "1>4", "2>4", "3>4", "1><4", "2><4", "3><4", "1>5", "1><5"};
constexpr const char* kRepeat[] = {"Cycle", "1", "2", "3", "4", "5", "6", "7"};
constexpr const char* kKeyboardCurve[] = {"I", "II"};
constexpr const char* kRibbonModes[] = {"PITCH BEND", "MODULATION", "SELF TRIGGER", "OFF"};
constexpr const char* kRibbonZero[] = {"ABSOLUTE", "RELATIVE"};
constexpr const char* kRibbonReturn[] = {"RIGHT OFF", "FAST", "SLOW", "NO"};
constexpr const char* kPlayModes[] = {"Poly Circ.", "Poly Reset", "Mono Low", "Mono High", "Mono Last"};
constexpr const char* kPortamento[] = {"OFF", "PORTA", "GLISS"};
constexpr const char* kQuantized[] = {"NOT QUANTIZED", "QUANTIZED"};
constexpr const char* kDirections[] = {"FWD", "BWD", "F/B", "RAND.", "F/B 2"};
// 18 texts, matching the limits 0 to 17 of the sequencer row (41, 11) and the arpeggiator row (61,
// 12). A new division means extending both rows.
constexpr const char* kTempoDivisions[] = {"2",    "7/4",   "3/2",  "5/4",   "1",     "3/4",
                                           "1/2",  "1/4",   "1/8",  "1/16",  "1/16T", "1/32",
                                           "1/32T", "1/64", "1/64T", "1/128", "1/128T", "1/256"};
constexpr const char* kStepLengths[] = {"1/2", "1/4", "1/8", "1/16", "1/32"};
constexpr const char* kArpModes[] = {"UP", "DOWN", "UP/DOWN", "RANDOM"};
constexpr const char* kOctaves[] = {"1", "2", "3", "4", "5"};
constexpr const char* kPrePost[] = {"PRE", "POST"};
constexpr const char* kOneToSixteen[] = {"1", "2", "3", "4", "5", "6", "7", "8",
                                         "9", "10", "11", "12", "13", "14", "15", "16"};
constexpr const char* kZeroToTen[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
constexpr const char* kSlowFast[] = {"SLOW", "FAST"};
constexpr const char* kSinusNoise[] = {"Sinus", "Noise"};
constexpr const char* kClips[] = {"Clip I", "Clip II", "Tube"};
constexpr const char* kSineNoise[] = {"Sine", "Noise"};
// Serves the three wave words of kind 81. The highest value in their arrays is 6, in
// kTv3Wave28Array, which is the last of these seven texts.
constexpr const char* kTv3Waves[] = {"SAW", "PULSE", "SINE", "TRI", "WHITE NOISE", "RANDOM", "SQUARE"};

// A row with status 0: the value is shown as a text. The count comes from the array type, so it
// cannot differ from the number of texts.
template <size_t N>
constexpr UIParameterDisplayEntry T(int32_t inKind, int32_t inIndex, const char* const (&inTexts)[N])
{
    return {inKind, inIndex, 0, inTexts, static_cast<int32_t>(N)};
}
// A row with status 1: the value is a plain integer and has no texts, as for (41, 13) with its
// limits 1 to 32.
constexpr UIParameterDisplayEntry I(int32_t inKind, int32_t inIndex)
{
    return {inKind, inIndex, 1, nullptr, 0};
}
// A row with status 2 that still carries texts. LookupValueTextTable returns 2 for it and hands
// out no table, the same answer as for a pair without a row.
template <size_t N>
constexpr UIParameterDisplayEntry P(int32_t inKind, int32_t inIndex, const char* const (&inTexts)[N])
{
    return {inKind, inIndex, 2, inTexts, static_cast<int32_t>(N)};
}

constexpr UIParameterDisplayEntry kSystemDisplays[] = {
    T(0, 2, kHookSnap), T(0, 3, kTransposeTexts), T(0, 5, kOffOn), I(0, 6), T(0, 7, kOffOn), T(0, 8, kOffOn),
    T(0, 9, kOffOn), T(0, 10, kOffOn), T(0, 11, kNoteTexts), T(0, 12, kClockSync), I(0, 13),
    T(0, 14, kClockSource), T(0, 15, kOffOn),
    I(1, 2), T(1, 1, kLocal), T(1, 3, kOffOn), T(1, 4, kOffOn), T(1, 5, kOffOn), T(1, 6, kOffOn),
    T(1, 7, kOffOn), T(1, 8, kOffOn),
    T(2, 16, kCurveChoice),
};
// The rows cover the same 22 pairs as kSystemRanges, so a setting added to one table needs its row
// in the other.
static_assert(std::size(kSystemDisplays) == 22, "the system display table has 22 rows");

// The rows have no variant: one row serves all variants of a kind, and LookupValueTextTable
// handles the one exception itself. Where a pair stands twice, the upper row wins.
constexpr UIParameterDisplayEntry kProgramDisplays[] = {
    // 46 multi: the integer rows behind the transpose rows are never reached
    T(46, 9, kTransposeTexts), T(46, 18, kTransposeTexts), T(46, 27, kTransposeTexts), T(46, 36, kTransposeTexts),
    I(46, 9), I(46, 18), I(46, 27), I(46, 36), I(46, 12), I(46, 21), I(46, 30), I(46, 39),
    // 10 zones
    I(10, 3), T(10, 4, kOffOn), T(10, 5, kNoteTexts), T(10, 6, kNoteTexts), T(10, 7, kTransposeTexts),
    T(10, 8, kOffOn), T(10, 9, kOffOn), T(10, 10, kOffOn), T(10, 11, kOffOn), T(10, 13, kOffOn),
    T(10, 12, kOffOn), T(10, 14, kOffOn),
    I(10, 15), T(10, 16, kOffOn), T(10, 17, kNoteTexts), T(10, 18, kNoteTexts), T(10, 19, kTransposeTexts),
    T(10, 20, kOffOn), T(10, 21, kOffOn), T(10, 22, kOffOn), T(10, 23, kOffOn), T(10, 25, kOffOn),
    T(10, 24, kOffOn), T(10, 26, kOffOn),
    I(10, 27), T(10, 28, kOffOn), T(10, 29, kNoteTexts), T(10, 30, kNoteTexts), T(10, 31, kTransposeTexts),
    T(10, 32, kOffOn), T(10, 33, kOffOn), T(10, 34, kOffOn), T(10, 35, kOffOn), T(10, 37, kOffOn),
    T(10, 36, kOffOn), T(10, 38, kOffOn),
    I(10, 39), T(10, 40, kOffOn), T(10, 41, kNoteTexts), T(10, 42, kNoteTexts), T(10, 43, kTransposeTexts),
    T(10, 44, kOffOn), T(10, 45, kOffOn), T(10, 46, kOffOn), T(10, 47, kOffOn), T(10, 49, kOffOn),
    T(10, 48, kOffOn), T(10, 50, kOffOn),
    T(10, 51, kSlotZones), T(10, 52, kSlotZones), T(10, 53, kSlotZones), T(10, 54, kSlotZones),
    // voice modules
    T(14, 9, kShiftRange), T(3, 7, kFeet), T(3, 12, kWaves), T(3, 16, kOffOn), T(3, 20, kOffOn),
    T(4, 11, kFilterTypes), T(6, 18, kOnOff), T(8, 11, kOffOn), T(8, 9, kWaves),
    T(72, 7, kFeet), T(72, 12, kPercussion), T(72, 14, kPercussionDecay), T(16, 26, kOffOn), T(16, 25, kStick),
    T(16, 7, kLoopModes), T(16, 8, kRepeat), T(67, 7, kFeet), T(67, 12, kWaveTableTexts),
    // 2 keyboard
    P(2, 13, kNoteTexts), P(2, 11, kNoteTexts), T(2, 10, kNoteTexts), T(2, 12, kOffOn), T(2, 14, kKeyboardCurve),
    T(2, 8, kNoteTexts), T(2, 9, kNoteTexts),
    P(2, 20, kNoteTexts), P(2, 18, kNoteTexts), T(2, 17, kNoteTexts), T(2, 19, kOffOn), T(2, 21, kKeyboardCurve),
    T(2, 15, kNoteTexts), T(2, 16, kNoteTexts),
    P(2, 27, kNoteTexts), P(2, 25, kNoteTexts), T(2, 24, kNoteTexts), T(2, 26, kOffOn), T(2, 28, kKeyboardCurve),
    T(2, 22, kNoteTexts), T(2, 23, kNoteTexts),
    P(2, 34, kNoteTexts), P(2, 32, kNoteTexts), T(2, 31, kNoteTexts), T(2, 33, kOffOn), T(2, 35, kKeyboardCurve),
    T(2, 29, kNoteTexts), T(2, 30, kNoteTexts),
    // 47 program inputs, 45 program header
    T(47, 5, kRibbonModes), T(47, 10, kRibbonZero), T(47, 11, kRibbonReturn), T(47, 9, kOffOn), I(47, 8),
    I(47, 6), T(47, 7, kNoteTexts),
    T(45, 4, kPlayModes), T(45, 11, kPortamento), T(45, 9, kOffOn), T(45, 6, kOffOn), T(45, 19, kOffOn),
    T(45, 20, kOffOn), I(45, 18), I(45, 7), I(45, 16),
    // 66 2D envelope, 41 sequencer settings
    T(66, 7, kLoopModes), T(41, 18, kQuantized), T(41, 19, kQuantized), T(41, 20, kQuantized), T(41, 16, kOffOn),
    T(41, 15, kDirections), T(41, 11, kTempoDivisions), T(41, 21, kStepLengths), T(41, 12, kOffOn), I(41, 13),
    I(41, 10), T(41, 7, kOffOn),
    // 61 arpeggiator, 48 effects mixer, 42 Vortan, 49 effect slot
    T(61, 12, kTempoDivisions), T(61, 7, kOffOn), T(61, 9, kArpModes), T(61, 10, kOctaves), T(48, 24, kPrePost),
    T(42, 23, kOffOn), T(42, 7, kWaves), T(42, 8, kWaves), T(42, 9, kWaves), T(49, 7, kOnOff),
    // effects
    T(23, 9, kOneToSixteen), T(23, 10, kZeroToTen), T(76, 10, kSlowFast), T(28, 19, kOffOn), T(28, 18, kOffOn),
    T(28, 20, kOffOn), T(24, 15, kOffOn), T(24, 11, kSinusNoise), T(32, 11, kClips), T(40, 13, kSineNoise),
    T(40, 18, kSineNoise), T(40, 22, kOffOn), T(40, 23, kOffOn), T(34, 19, kOffOn), T(34, 20, kOffOn),
    T(34, 21, kOffOn), T(34, 22, kOffOn),
    // 81 Tovrin 3
    T(81, 28, kTv3Waves), T(81, 29, kTv3Waves), T(81, 27, kTv3Waves),
};
// The two program tables do not cover the same pairs: (64, 4) has limits but no display row, and
// (2, 13) has a display row but no limits.
static_assert(std::size(kProgramDisplays) == 168, "the program display table has 168 rows");

// The oscillator range of the ZR46 variant names the feet of its own stops.
constexpr int32_t kOscillatorKind = 3;
constexpr int32_t kOscillatorRange = 7;
constexpr int32_t kZr46Variant = 2;

// Returns the first match, or nullptr. This linear search serves the 22 system rows; the program
// rows are reached through the index below.
template <size_t N>
const UIParameterDisplayEntry* FindDisplay(const UIParameterDisplayEntry (&inRows)[N], int32_t inKind, int32_t inIndex)
{
    for (const UIParameterDisplayEntry& row : inRows) {
        if (row.mModuleKind == inKind && row.mParameterIndex == inIndex) {
            return &row;
        }
    }
    return nullptr;
}

// A load looks up every parameter of every module (connection parameters among them, whose
// indexes lie beyond every row): the program rows are reached through an index by kind and
// parameter made at compile time, each row linked to the next row of the same pair, in the tables' order
// (row numbers plus one, 0: none). Every row lies in the index, so a pair outside it has no row.
constexpr int32_t kIndexedParameters = 112;

// Checks the table rows at compile time and the lookups at run time, so both use the same bounds.
// Sequence step words go up to 142; those from 112 on fail the test, and they have no row.
constexpr bool IsIndexed(int32_t inKind, int32_t inParameterIndex)
{
    return IsModuleKind(inKind) && inParameterIndex >= 0 && inParameterIndex < kIndexedParameters;
}

template <typename Row, size_t N>
constexpr bool AllIndexed(const Row (&inRows)[N])
{
    for (const Row& row : inRows)
        if (!IsIndexed(row.mModuleKind, row.mParameterIndex))
            return false;
    return true;
}
// Fails the build for a row with an unknown kind or a word of 112 or more; the highest word in use
// is 109, in the sequence rows. BuildRowIndex relies on this and subscripts without a test of its
// own.
static_assert(AllIndexed(kProgramDisplays) && AllIndexed(kProgramRanges), "every program row lies in the index");

// Linked lists held in byte arrays, one list for each pair of kind and word. first holds the heads
// and next the follower of each row. Both store the row number plus one, so the zeroed state means
// empty lists.
template <size_t N>
struct RowIndex
{
    // The largest stored number is N itself. A table that grows past 254 rows stops here and needs
    // a wider type in the index and in the code that reads it.
    static_assert(N < 255, "a row number and one fit a byte");
    std::array<std::array<uint8_t, kIndexedParameters>, MAX_MODULE_KIND> first{};
    std::array<uint8_t, N> next{};
};

// Pushes each row to the front of its pair's list. Going from the last row to the first leaves the
// topmost row in front, which keeps the first-match rule. For (3, 7) the list runs variant 2,
// variant 1, any variant.
template <typename Row, size_t N>
constexpr RowIndex<N> BuildRowIndex(const Row (&inRows)[N])
{
    RowIndex<N> index{};
    // The test comes before the decrement, so the unsigned counter takes the values N - 1 down to
    // 0 in the body and an empty range would not enter it.
    for (size_t i = N; i-- > 0;) {
        uint8_t& head = index.first[inRows[i].mModuleKind][inRows[i].mParameterIndex];
        index.next[i] = head;
        head = static_cast<uint8_t>(i + 1);
    }
    return index;
}

// Both indexes are constants made by the compiler, so they cost no work at start-up and follow the
// tables without separate upkeep.
constexpr RowIndex<std::size(kProgramDisplays)> kProgramDisplayIndex = BuildRowIndex(kProgramDisplays);
constexpr RowIndex<std::size(kProgramRanges)> kProgramRangeIndex = BuildRowIndex(kProgramRanges);

// The first row of the pair that inAccept takes.
template <typename Row, size_t N, typename Accept>
const Row* FindIndexedRow(const Row (&inRows)[N], const RowIndex<N>& inIndex, int32_t inKind, int32_t inParameterIndex,
                          Accept inAccept)
{
    // Must precede the subscripts. A pair outside the index is an ordinary question with the
    // answer nullptr, not an error.
    if (!IsIndexed(inKind, inParameterIndex))
        return nullptr;
    // at is a row number plus one, hence at - 1 for both the row and its follower. 0 ends the
    // list, and a pair without rows starts with 0.
    for (uint8_t at = inIndex.first[inKind][inParameterIndex]; at != 0; at = inIndex.next[at - 1])
        if (inAccept(inRows[at - 1]))
            return &inRows[at - 1];
    return nullptr;
}

// Takes the first row of the pair as it is, since display rows have no variant to compare. For
// (46, 9) that is the transpose row.
const UIParameterDisplayEntry* FindProgramDisplay(int32_t inKind, int32_t inParameterIndex)
{
    return FindIndexedRow(kProgramDisplays, kProgramDisplayIndex, inKind, inParameterIndex,
                          [](const UIParameterDisplayEntry&) { return true; });
}

// Takes the first row that fits the variant. For (3, 7), variant 2 gets 0 to 5 with the ZR46
// array, variant 1 gets 0 to 4, and variant 3 passes both and takes the general row with 0 to 5.
// The wave word (3, 12) has no general row, so variant 4 gets nullptr.
const UIParameterRangeEntry* FindProgramRange(int32_t inKind, int32_t inVariant, int32_t inParameterIndex)
{
    return FindIndexedRow(kProgramRanges, kProgramRangeIndex, inKind, inParameterIndex, [inVariant](const UIParameterRangeEntry& inRow) {
        return inRow.mVariant == UIParameterRangeEntry::kAnyVariant || inRow.mVariant == inVariant;
    });
}

// The values a synth type knows, with the replacement value in first place. mValues points at a
// static array.
struct SynthTypeList
{
    int32_t mSynthType;
    const int16_t* mValues;
    int32_t mCount;
};
template <size_t N>
constexpr SynthTypeList L(int32_t inType, const int16_t (&inValues)[N])
{
    return {inType, inValues, static_cast<int32_t>(N)};
}
constexpr int16_t kFilterTypeZr46List[] = {0, 4};
// Types 1 and 7 share one array, as the variant rows of (3, 12) do. Types 4, 5 and 6 have no list
// here or in kFilterLists.
constexpr SynthTypeList kWaveLists[] = {
    L(0, kOscWaveOwnArray), L(1, kOscWaveWexaArray), L(2, kOscWaveZr46Array), L(3, kOscWaveDravikArray),
    L(7, kOscWaveWexaArray),
};
constexpr SynthTypeList kFilterLists[] = {
    L(0, kFilterTypeOwnArray), L(1, kFilterTypeWexaArray), L(2, kFilterTypeZr46List), L(3, kFilterTypeDravikArray),
    L(7, kFilterTypeTv3Array),
};

// Keeps a value the type's list holds and replaces any other with the first element, not with the
// nearest one. For type 3, wave 2 is not in {3, 7, 0, 1, 8, 9, 4} and becomes 3, while wave 8
// stays.
template <size_t N>
int16_t Snap(const SynthTypeList (&inLists)[N], int16_t inValue, int32_t inSynthType)
{
    int32_t tab_size = 0;
    const int16_t* values = nullptr;
    for (const SynthTypeList& list : inLists) {
        if (list.mSynthType == inSynthType) {
            values = list.mValues;
            tab_size = list.mCount;
        }
    }
    // The size is still 0 when no list has this type. The value then goes back unchanged, and
    // values, which is null, is not read.
    if (!UC_ASSERT(tab_size != 0)) {
        return inValue;
    }
    for (int32_t i = 0; i < tab_size; ++i) {
        if (values[i] == inValue) {
            return inValue;
        }
    }
    return values[0];
}

}  // namespace

// Returns whether a row was found. The outputs are cleared first, so false leaves the limits 0 and
// 0 and no array. True does not promise an array: rows with T_NONE give null and 0. The four
// output pointers are written without a test and must be valid.
bool LookupParameterRange(int32_t inTarget, int32_t inModuleKind, int32_t inVariant, int32_t inParameterIndex,
                          int16_t* outMin, int16_t* outMax, const int16_t** outElements, int16_t* outSize)
{
    *outMin = 0;
    *outMax = 0;
    *outElements = nullptr;
    *outSize = 0;
    // The variant plays no part for system settings, and this branch hands out limits only; the
    // array outputs keep their null and 0.
    if (inTarget == SYSEX_TARGET_SYSTEM) {
        for (const UIParameterRangeEntry& row : kSystemRanges) {
            if (row.mModuleKind == inModuleKind && row.mParameterIndex == inParameterIndex) {
                *outMin = row.mMinimum;
                *outMax = row.mMaximum;
                return true;
            }
        }
        return false;
    }
    // For the filter word (4, 11) and variant 2 this finds the limits 0 to 1 with the array {0,
    // 4}, so position 1 stands for the value 4.
    const UIParameterRangeEntry* row = FindProgramRange(inModuleKind, inVariant, inParameterIndex);
    if (row == nullptr)
        return false;
    *outMin = row->mMinimum;
    *outMax = row->mMaximum;
    *outElements = kArrays[row->mTranscoding].mElements;
    *outSize = kArrays[row->mTranscoding].mSize;
    return true;
}

// Answers with a status: 0 when the texts are filled in, 1 for a plain integer, 2 when there is
// nothing to hand out. The outputs are cleared first, so they are null and 0 after 1 and 2.
int32_t LookupValueTextTable(int32_t inTarget, int32_t inModuleKind, int32_t inParameterIndex, int32_t inVariant,
                             const char* const** outTexts, int32_t* outCount)
{
    *outTexts = nullptr;
    *outCount = 0;
    const UIParameterDisplayEntry* row = nullptr;
    // The top level and the programs share one table, which relies on their target constants
    // forming one run. A target that is neither in it nor the system leaves row null and gets 2.
    if (inTarget >= SYSEX_TARGET_TOP_LEVEL && inTarget <= SYSEX_TARGET_PROGRAM4) {
        // Has to come before the table lookup, which would give kFeet for every variant. With this
        // variant the first text is 16' instead of Low.
        if (inModuleKind == kOscillatorKind && inParameterIndex == kOscillatorRange && inVariant == kZr46Variant) {
            *outTexts = kZr46Feet;
            *outCount = static_cast<int32_t>(std::size(kZr46Feet));
            return 0;
        }
        row = FindProgramDisplay(inModuleKind, inParameterIndex);
    } else if (inTarget == SYSEX_TARGET_SYSTEM) {
        row = FindDisplay(kSystemDisplays, inModuleKind, inParameterIndex);
    }
    if (row == nullptr) {
        return 2;
    }
    // Texts leave the row for status 0 only, so the table stored in a row such as (2, 13) is not
    // handed out.
    if (row->mDisplayStatus == 0) {
        *outTexts = row->mTexts;
        *outCount = row->mTextCount;
    }
    return row->mDisplayStatus;
}

// Limits a value to the octave steps of the synth type, the same ends as in the oscillator range
// rows. For type 1 a 2 becomes 1, for type 2 a -3 becomes -1, and type 0 keeps both.
int16_t ClampToSynthTypeRange(int16_t inValue, int32_t inSynthType)
{
    // -100 marks limits that were not set; it lies outside all the ranges below.
    int16_t min = -100;
    int16_t max = -100;
    if (inSynthType == 0 || inSynthType == 3 || inSynthType == 7) {
        min = -3;
        max = 2;
    } else if (inSynthType == 1) {
        min = -3;
        max = 1;
    } else if (inSynthType == 2) {
        min = -1;
        max = 4;
    }
    // An unknown type returns -100. No known type can give that result, so a caller can tell it
    // apart.
    if (!UC_ASSERT((min != -100) && (max != -100))) {
        return -100;
    }
    return inValue < min ? min : (inValue > max ? max : inValue);
}

// Applies Snap to the oscillator waves. Type 2 has the waves 0, 1, 2 and 4, so a 3 becomes 0.
int16_t SnapToSynthTypeValues(int16_t inValue, int32_t inSynthType)
{
    return Snap(kWaveLists, inValue, inSynthType);
}

// The same rule on the filter types: type 1 knows 1 and 0, so a 5 becomes 1, and type 3 turns
// every value into 1.
int16_t SnapToSynthTypeValues2(int16_t inValue, int32_t inSynthType)
{
    return Snap(kFilterLists, inValue, inSynthType);
}

// Counts all rows, the repeated ones included, so the result of 214 is higher than the number of
// distinct kind, variant and word combinations.
int32_t GetProgramRangeRowCount()
{
    return static_cast<int32_t>(std::size(kProgramRanges));
}
int32_t GetSystemRangeRowCount()
{
    return static_cast<int32_t>(std::size(kSystemRanges));
}
int32_t GetProgramDisplayRowCount()
{
    return static_cast<int32_t>(std::size(kProgramDisplays));
}
int32_t GetSystemDisplayRowCount()
{
    return static_cast<int32_t>(std::size(kSystemDisplays));
}

}  // namespace UC
