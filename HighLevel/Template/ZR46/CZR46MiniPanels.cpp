// The tables of the thirteen ZR46 mini panels: title, then the widgets in build order; on the two-row
// panels channel I (y 3) before channel II (y 37).
#include "HighLevel/Template/ZR46/CZR46MiniPanels.h"

namespace UC {

namespace {

// Colours hold five bits per channel: red fills bits 10 to 14, green bits 5 to 9, and white sets
// all fifteen.
constexpr Colour kGreen = 0x03E0;
constexpr Colour kLightGrey = 0x631A;
constexpr Colour kYellow = 0x7F80;
constexpr Colour kRed = 0x7C00;
constexpr Colour kWhite = 0x7FFF;
constexpr Colour kTeal = 0x09EA;
constexpr Colour kBlack = 0x0000;

// One line of the MOD SELECT picture. The text is fixed and unbound, so it does not follow the
// connections of the program. Callers step inY by 10, the label height, so the lines touch without
// overlapping.
constexpr ZR46MiniWidget Row(int16_t inY)
{
    return ZR46MiniWidget{ZR46MiniKind::kInkLabel, 0, inY, 10, 10, "-- --  -- --", kGreen, kLightGrey, 0, Unbound()};
}

// Takes the table by reference so that its length is deduced and cannot disagree with the rows;
// kFeet gives 3. The layout keeps only a pointer to the table, which must therefore have static
// storage, as the constexpr arrays here do.
template <size_t N>
constexpr ZR46MiniLayout Layout(int16_t inWidth, int16_t inHeight, const ZR46MiniWidget (&inWidgets)[N])
{
    return ZR46MiniLayout{inWidth, inHeight, inWidgets, static_cast<int32_t>(N)};
}

// Has no sliders, so the panel's Update binds nothing and only updates the children.
constexpr ZR46MiniWidget kMod[] = {
    MiniTitle(7, 1, "MOD SELECT"), Row(10), Row(20), Row(30), Row(40), Row(50),
};

// The sixth slider of each row ("noise") is open.
constexpr ZR46MiniWidget kVco[] = {
    MiniTitle(20, 26, "VCO"),
    MiniSlider(5, 3, 0, ParameterOf(2, 21)),   MiniSlider(13, 3, 2, ParameterOf(2, 22)),
    MiniSlider(21, 3, 2, ParameterOf(2, 8)),   MiniSlider(29, 3, 5, ParameterOf(2, 12)),
    MiniSlider(37, 3, 5, ParameterOf(3, 12)),  MiniSlider(45, 3, 3, Unbound()),
    MiniSlider(5, 37, 0, ParameterOf(5, 21)),  MiniSlider(13, 37, 2, ParameterOf(5, 22)),
    MiniSlider(21, 37, 2, ParameterOf(5, 8)),  MiniSlider(29, 37, 5, ParameterOf(5, 12)),
    MiniSlider(37, 37, 5, ParameterOf(6, 12)), MiniSlider(45, 37, 3, Unbound()),
};

constexpr ZR46MiniWidget kVcf[] = {
    MiniTitle(32, 26, "VCF"),
    MiniSlider(3, 3, 2, ParameterOf(10, 7)),    MiniSlider(11, 3, 4, ParameterOf(10, 8)),
    MiniSlider(19, 3, 2, ParameterOf(11, 7)),   MiniSlider(27, 3, 4, ParameterOf(11, 8)),
    MiniSlider(35, 3, 5, ParameterOf(14, 14)),  MiniSlider(43, 3, 5, ParameterOf(14, 13)),
    MiniSlider(51, 3, 5, ParameterOf(14, 8)),   MiniSlider(59, 3, 5, ParameterOf(14, 9)),
    MiniSlider(67, 3, 1, ParameterOf(14, 10)),
    MiniSlider(3, 37, 2, ParameterOf(12, 7)),   MiniSlider(11, 37, 4, ParameterOf(12, 8)),
    MiniSlider(19, 37, 2, ParameterOf(13, 7)),  MiniSlider(27, 37, 4, ParameterOf(13, 8)),
    MiniSlider(35, 37, 5, ParameterOf(16, 14)), MiniSlider(43, 37, 5, ParameterOf(16, 13)),
    MiniSlider(51, 37, 5, ParameterOf(16, 8)),  MiniSlider(59, 37, 5, ParameterOf(16, 9)),
    MiniSlider(67, 37, 1, ParameterOf(16, 10)),
};

constexpr ZR46MiniWidget kVca[] = {
    MiniTitle(23, 26, "VCA"),
    MiniSlider(3, 3, 3, AmountOf(11, 0, 22, 0)),  MiniSlider(11, 3, 3, AmountOf(1, 0, 22, 0)),
    MiniSlider(19, 3, 5, ParameterOf(15, 8)),     MiniSlider(27, 3, 5, ParameterOf(15, 9)),
    MiniSlider(35, 3, 5, ParameterOf(15, 11)),    MiniSlider(43, 3, 1, ParameterOf(15, 10)),
    MiniSlider(51, 3, 3, ParameterOf(59, 7)),
    MiniSlider(3, 37, 3, AmountOf(13, 0, 23, 0)), MiniSlider(11, 37, 3, AmountOf(4, 0, 23, 0)),
    MiniSlider(19, 37, 5, ParameterOf(17, 8)),    MiniSlider(27, 37, 5, ParameterOf(17, 9)),
    MiniSlider(35, 37, 5, ParameterOf(17, 11)),   MiniSlider(43, 37, 1, ParameterOf(17, 10)),
    MiniSlider(51, 37, 3, ParameterOf(59, 11)),
};

// All eight sliders bind through AmountOf. The two channels differ only in the third number, 10
// becoming 12 and 22 becoming 23, so keep the pairs in step.
constexpr ZR46MiniWidget kTouch[] = {
    MiniTitle(7, 26, "TOUCH"),
    MiniSlider(5, 3, 2, AmountOf(0, 5, 10, 1)),   MiniSlider(13, 3, 3, AmountOf(0, 5, 22, 2)),
    MiniSlider(21, 3, 2, AmountOf(58, 1, 10, 1)), MiniSlider(29, 3, 3, AmountOf(58, 1, 22, 2)),
    MiniSlider(5, 37, 2, AmountOf(0, 5, 12, 1)),  MiniSlider(13, 37, 3, AmountOf(0, 5, 23, 2)),
    MiniSlider(21, 37, 2, AmountOf(58, 1, 12, 1)), MiniSlider(29, 37, 3, AmountOf(58, 1, 23, 2)),
};

// The one-row panels put their title at y 1 with height 10 and the sliders at y 11, directly
// below. The sliders are 22 high and end at 33, within the panel height of 34.
constexpr ZR46MiniWidget kRingMod[] = {
    MiniTitle(4, 1, "RING MOD"),
    MiniSlider(6, 11, 5, ParameterOf(60, 19)),  MiniSlider(14, 11, 5, ParameterOf(60, 20)),
    MiniSlider(22, 11, 3, ParameterOf(60, 21)), MiniSlider(30, 11, 0, ParameterOf(60, 18)),
    MiniSlider(38, 11, 3, ParameterOf(60, 17)),
};

// The five sliders draw on four different first numbers, 78, 53, 44 and 45, and their
// left-to-right order does not follow the numbers. GetSlider(4) is thus the second slider on 78.
constexpr ZR46MiniWidget kSubOsc[] = {
    MiniTitle(5, 1, "SUB OSC"),
    MiniSlider(4, 11, 5, ParameterOf(78, 9)),  MiniSlider(12, 11, 3, ParameterOf(53, 8)),
    MiniSlider(20, 11, 3, ParameterOf(44, 9)), MiniSlider(28, 11, 2, ParameterOf(45, 9)),
    MiniSlider(36, 11, 3, ParameterOf(78, 10)),
};

// The same two parameters as the sliders of the CZR46Feet zoom page, in the same order. Change
// both tables together, or the small picture and the page it opens will show different values.
constexpr ZR46MiniWidget kFeet[] = {
    MiniTitle(4, 1, "FEET"),
    MiniSlider(6, 11, 0, ParameterOf(1, 7)),
    MiniSlider(14, 11, 0, ParameterOf(4, 7)),
};

// Squares are 6 wide but only 5 apart, so neighbours share one column of their black frames.
// Column 11 starts at 2 + 5 * 11 = 57 and ends at 63, inside the 66 pixel panel. The rows at y 15
// and 20 overlap by one line in the same way.
constexpr ZR46MiniWidget Button(int16_t inK, int16_t inY, Colour inFill)
{
    return MiniSquare(static_cast<int16_t>(2 + 5 * inK), inY, 6, 6, inFill);
}

// A static picture of the tone-selector buttons.
constexpr ZR46MiniWidget kPresets[] = {
    MiniTitle(6, 1, "TONE SELECT"),
    Button(0, 15, kYellow), Button(1, 15, kYellow), Button(2, 15, kRed),     Button(3, 15, kWhite),
    Button(4, 15, kYellow), Button(5, 15, kYellow), Button(6, 15, kWhite),   Button(7, 15, kYellow),
    Button(8, 15, kTeal),   Button(9, 15, kTeal),   Button(10, 15, kWhite),  Button(11, 15, kWhite),
    Button(0, 20, kYellow), Button(1, 20, kYellow), Button(2, 20, kRed),     Button(3, 20, kRed),
    Button(4, 20, kYellow), Button(5, 20, kYellow), Button(6, 20, kWhite),   Button(7, 20, kYellow),
    Button(8, 20, kTeal),   Button(9, 20, kTeal),   Button(10, 20, kWhite),  Button(11, 20, kWhite),
};

// The MIX sliders are open.
constexpr ZR46MiniWidget kMix[] = {
    MiniTitle(7, 1, "MIX"),
    MiniSlider(5, 11, 5, Unbound()),
    MiniSlider(13, 11, 2, Unbound()),
    MiniSlider(21, 11, 4, Unbound()),
};

// "Bend" is open.
constexpr ZR46MiniWidget kTouch2[] = {
    MiniTitle(6, 1, "TOUCH"),
    MiniSlider(5, 11, 0, Unbound()),
    MiniSlider(13, 11, 0, AmountOf(58, 1, 53, 2)),
    MiniSlider(21, 11, 0, AmountOf(58, 1, 44, 1)),
    MiniSlider(29, 11, 2, AmountOf(58, 1, 45, 1)),
};

// Repeats the parameters and cap schemes of the CZR46KbdCtrl zoom page in its order, low then high
// for brilliance, then low then high for level. The second numbers 27, 25, 20, 18 are therefore
// not sorted on purpose; keep both tables alike.
constexpr ZR46MiniWidget kKbdCtrl[] = {
    MiniTitle(1, 1, "KBD Ctrl"),
    MiniSlider(4, 11, 2, ParameterOf(0, 27)),
    MiniSlider(12, 11, 2, ParameterOf(0, 25)),
    MiniSlider(20, 11, 3, ParameterOf(0, 20)),
    MiniSlider(28, 11, 3, ParameterOf(0, 18)),
};

// Both sliders are open ("Sustain Time" and "Duration" on the zoom page).
constexpr ZR46MiniWidget kPorta[] = {
    MiniTitle(0, -2, "Portamen."),
    MiniTitle(0, 21, "Pedal"),
    MiniSquare(10, 9, 7, 7, kLightGrey),
    MiniSquare(10, 15, 7, 7, kLightGrey),
    MiniSlider(25, 8, 1, Unbound()),
    MiniSlider(33, 8, 0, Unbound()),
    ZR46MiniWidget{ZR46MiniKind::kRectangle, 11, 32, 4, 8, nullptr, kBlack, kBlack, 0, Unbound()},
    ZR46MiniWidget{ZR46MiniKind::kRectangle, 19, 32, 4, 8, nullptr, kBlack, kBlack, 0, Unbound()},
    ZR46MiniWidget{ZR46MiniKind::kRectangle, 27, 32, 4, 8, nullptr, kBlack, kBlack, 0, Unbound()},
    ZR46MiniWidget{ZR46MiniKind::kRectangle, 35, 32, 4, 8, nullptr, kBlack, kBlack, 0, Unbound()},
};

// These sizes tie in with the positions, frames and separators in CZR46Dialog.cpp, which are
// written out there by hand. VCO at x 74 is 57 wide and ends at 131, where the first separator
// stands; a wider panel would run over the line unless that file changes too.
constexpr ZR46MiniLayout kModLayout = Layout(65, 63, kMod);
constexpr ZR46MiniLayout kVcoLayout = Layout(57, 63, kVco);
constexpr ZR46MiniLayout kVcfLayout = Layout(78, 63, kVcf);
constexpr ZR46MiniLayout kVcaLayout = Layout(62, 63, kVca);
constexpr ZR46MiniLayout kTouchLayout = Layout(42, 63, kTouch);
constexpr ZR46MiniLayout kRingModLayout = Layout(52, 34, kRingMod);
constexpr ZR46MiniLayout kSubOscLayout = Layout(48, 34, kSubOsc);
constexpr ZR46MiniLayout kFeetLayout = Layout(28, 34, kFeet);
constexpr ZR46MiniLayout kPresetsLayout = Layout(66, 34, kPresets);
constexpr ZR46MiniLayout kMixLayout = Layout(34, 34, kMix);
constexpr ZR46MiniLayout kTouch2Layout = Layout(42, 34, kTouch2);
constexpr ZR46MiniLayout kKbdCtrlLayout = Layout(41, 34, kKbdCtrl);
// Enclosed by its own 51 x 44 frame in CZR46Dialog.cpp, one pixel larger on each side, so a new
// size here needs a new frame there.
constexpr ZR46MiniLayout kPortaLayout = Layout(49, 42, kPorta);

}  // namespace

// The panel classes differ only in their table, so each constructor just forwards its colours and
// layout to CZR46MiniPanel. The layout must be defined above the use.
#define UC_ZR46_MINI_PANEL_BODY(Name, Table)                                  \
    Name::Name(Colour inNormalColour, Colour inHighlightColour)               \
        : CZR46MiniPanel(inNormalColour, inHighlightColour, Table)            \
    {                                                                         \
    }

// Each panel class pairs with one layout. CZR46Dialog constructs all thirteen through its own
// table, so a class left out here fails at link time, while a swapped layout compiles and shows
// the wrong picture.
UC_ZR46_MINI_PANEL_BODY(CZR46DialogMod, kModLayout)
UC_ZR46_MINI_PANEL_BODY(CZR46DialogVco, kVcoLayout)
UC_ZR46_MINI_PANEL_BODY(CZR46DialogVcf, kVcfLayout)
UC_ZR46_MINI_PANEL_BODY(CZR46DialogVca, kVcaLayout)
UC_ZR46_MINI_PANEL_BODY(CZR46DialogTouch, kTouchLayout)
UC_ZR46_MINI_PANEL_BODY(CZR46DialogRingMod, kRingModLayout)
UC_ZR46_MINI_PANEL_BODY(CZR46DialogSubOsc, kSubOscLayout)
UC_ZR46_MINI_PANEL_BODY(CZR46DialogFeet, kFeetLayout)
UC_ZR46_MINI_PANEL_BODY(CZR46DialogPresets, kPresetsLayout)
UC_ZR46_MINI_PANEL_BODY(CZR46DialogMix, kMixLayout)
UC_ZR46_MINI_PANEL_BODY(CZR46DialogTouch2, kTouch2Layout)
UC_ZR46_MINI_PANEL_BODY(CZR46DialogKBDCtrl, kKbdCtrlLayout)
UC_ZR46_MINI_PANEL_BODY(CZR46DialogPorta, kPortaLayout)

#undef UC_ZR46_MINI_PANEL_BODY

}  // namespace UC
