// The eighteen mini panels of the TV3 rack panel, each a table of widgets.
#include "HighLevel/Template/TV3/CTovrinDialogPanels.h"

#include <initializer_list>

#include "LowLevel/CShapes.h"

namespace UC {
namespace {

// Describes each mini panel as data: a layout with size and title and, except for the screen, a
// table of widgets. Every constructor hands its layout to the base class, which builds the widgets
// from the table and keeps a reference to the layout, so a layout has to live as long as its
// panel; at namespace scope it does. Section panels read the same table again to bind their
// widgets to the current slot and to pick the ones to recolour. Decoration panels bind nothing,
// and the screen adds its shapes in its own constructor.
constexpr Colour kScreenGrey = 0x318A;
constexpr Colour kScreenRed = 0x7C00;

// The last number of a bound row is its rank: BindTV3Controls takes rank 1 first, here the knob,
// and then the switch with its 2 positions.
constexpr TV3Control kCTRLWidgets[] = {
    TV3Knob(8, 20, ParameterOf(59, 7), 1),
    TV3Switch(2, 27, 19, ParameterOf(79, 12), 2),
};
// The title label comes out 43 - 4 = 39 wide with a title box of 20. The two zeros are the
// caption's place, which a section label does not read.
const TovrinPanelLayout kCTRL = {43, 40, "CTRL",       TovrinPanelTitle::kSectionLabel, 20,
                                 0,  0,  kCTRLWidgets, TovrinWidgetCount(kCTRLWidgets)};

// TV3Template makes 79:27 with the range 0 to 4 and an extra action that writes 53:9, so the knob
// reaches module 53 just as the two sliders do.
constexpr TV3Control kLFOWidgets[] = {
    TV3Slider(1, 9, 14, ParameterOf(53, 8), 1),
    TV3Slider(2, 22, 14, ParameterOf(53, 13), 2),
    TV3Knob(35, 20, ParameterOf(79, 27), 3),
};
const TovrinPanelLayout kLFO = {51, 40, "LFO",       TovrinPanelTitle::kSectionLabel, 20,
                                0,  0,  kLFOWidgets, TovrinWidgetCount(kLFOWidgets)};

// Table order and binding order differ here: the switches stand at indices 3 and 4 but have ranks
// 1 and 2, so they are bound before the sliders with ranks 3 to 5. Their 3 positions match the
// range 0 to 2 that TV3Template gives 79:7 and 79:10.
constexpr TV3Control kVCOMODWidgets[] = {
    TV3Slider(3, 9, 14, ParameterOf(79, 8), 3),   TV3Slider(4, 22, 14, ParameterOf(79, 9), 4),
    TV3Slider(5, 47, 14, ParameterOf(79, 11), 5), TV3Switch(3, 36, 17, ParameterOf(79, 7), 1),
    TV3Switch(3, 61, 17, ParameterOf(79, 10), 2),
};
const TovrinPanelLayout kVCOMOD = {77, 40, "VCO-MOD",      TovrinPanelTitle::kSectionLabel,  46,
                                   0,  0,  kVCOMODWidgets, TovrinWidgetCount(kVCOMODWidgets)};

// TV3Template passes the same four numbers 2, 0, 1, 0 to SetConnectionAmountRange with the range 0
// to MAX_PARAMETER_VALUE. If the slider is moved to another connection, that table has to follow.
constexpr TV3Control kVCO1Widgets[] = {
    TV3Slider(6, 11, 14, AmountOf(2, 0, 1, 0), 1),
    TV3Knob(26, 20, ParameterOf(1, 7), 2),
    TV3Knob(42, 20, ParameterOf(79, 28), 3),
};
const TovrinPanelLayout kVCO1 = {61, 40, "VCO-1",      TovrinPanelTitle::kSectionLabel, 28,
                                 0,  0,  kVCO1Widgets, TovrinWidgetCount(kVCO1Widgets)};

// TV3Template replaces the main action of 2:10 with one that has its own mapping, so the knob of
// rank 3 works through that action and not the catalogue's.
constexpr TV3Control kVCO2Widgets[] = {
    TV3Switch(2, 10, 19, ParameterOf(79, 13), 1), TV3Switch(2, 24, 19, ParameterOf(79, 14), 2),
    TV3Knob(37, 20, ParameterOf(2, 10), 3),       TV3Knob(52, 20, ParameterOf(2, 9), 4),
    TV3Knob(67, 20, ParameterOf(79, 29), 5),
};
const TovrinPanelLayout kVCO2 = {87, 40, "VCO-2",      TovrinPanelTitle::kSectionLabel, 30,
                                 0,  0,  kVCO2Widgets, TovrinWidgetCount(kVCO2Widgets)};

constexpr TV3Control kMIXERWidgets[] = {
    TV3Knob(9, 20, ParameterOf(30, 7), 1),
};
const TovrinPanelLayout kMIXER = {27, 40, "MIX",         TovrinPanelTitle::kSectionLabel, 18,
                                  0,  0,  kMIXERWidgets, TovrinWidgetCount(kMIXERWidgets)};

constexpr TV3Control kHPFWidgets[] = {
    TV3Slider(7, 10, 14, ParameterOf(10, 7), 1),
};
const TovrinPanelLayout kHPF = {28, 40, "HPF",       TovrinPanelTitle::kSectionLabel, 18,
                                0,  0,  kHPFWidgets, TovrinWidgetCount(kHPFWidgets)};

// Slider 12 has rank 0, so binding passes it over, yet it still changes colour with the highlight,
// because recolouring goes by kind and not by rank. The amount of slider 11 is one that
// TV3Template limits to 0 and up; the amount of slider 10 is not in that list.
constexpr TV3Control kVCFWidgets[] = {
    TV3Slider(8, 7, 14, ParameterOf(11, 7), 1),
    TV3Slider(9, 18, 14, ParameterOf(11, 8), 2),
    TV3Slider(10, 38, 14, AmountOf(14, 0, 11, 1), 3),
    TV3Slider(11, 59, 14, AmountOf(53, 0, 11, 1), 4),
    TV3Slider(12, 70, 14),
    TV3Switch(2, 29, 19, ParameterOf(79, 15), 5),
    TV3Switch(2, 50, 19, ParameterOf(79, 16), 6),
};
const TovrinPanelLayout kVCF = {85, 40, "VCF",       TovrinPanelTitle::kSectionLabel, 22,
                                0,  0,  kVCFWidgets, TovrinWidgetCount(kVCFWidgets)};

// The closing true inverts the switch. It is the only ranked row, so the binding loop ends after
// rank 1.
constexpr TV3Control kVCAWidgets[] = {
    TV3Slider(13, 7, 14),
    TV3Switch(4, 20, 15, ParameterOf(79, 17), 1, true),
};
const TovrinPanelLayout kVCA = {32, 40, "VCA",       TovrinPanelTitle::kSectionLabel, 20,
                                0,  0,  kVCAWidgets, TovrinWidgetCount(kVCAWidgets)};

// The indices run 8, 9, 11, 10: slider 16 takes 11 and slider 17 takes 10. Ranks follow the place
// on the panel, so sorting the rows by index would put the last two sliders on each other's
// parameter.
constexpr TV3Control kENV1Widgets[] = {
    TV3Slider(14, 7, 14, ParameterOf(14, 8), 1),   TV3Slider(15, 19, 14, ParameterOf(14, 9), 2),
    TV3Slider(16, 31, 14, ParameterOf(14, 11), 3), TV3Slider(17, 43, 14, ParameterOf(14, 10), 4),
    TV3Switch(2, 57, 19, ParameterOf(79, 18), 5),  TV3Switch(2, 68, 19),
};
const TovrinPanelLayout kENV1 = {80, 40, "ENV-1",      TovrinPanelTitle::kSectionLabel, 30,
                                 0,  0,  kENV1Widgets, TovrinWidgetCount(kENV1Widgets)};

// Uses the same index order 8, 9, 11, 10 as ENV-1, on module 15 instead of 14, with each widget
// one unit further left.
constexpr TV3Control kENV2Widgets[] = {
    TV3Slider(18, 6, 14, ParameterOf(15, 8), 1),   TV3Slider(19, 18, 14, ParameterOf(15, 9), 2),
    TV3Slider(20, 30, 14, ParameterOf(15, 11), 3), TV3Slider(21, 42, 14, ParameterOf(15, 10), 4),
    TV3Switch(2, 56, 19, ParameterOf(79, 20), 5),
};
const TovrinPanelLayout kENV2 = {68, 40, "ENV-2",      TovrinPanelTitle::kSectionLabel, 30,
                                 0,  0,  kENV2Widgets, TovrinWidgetCount(kENV2Widgets)};

// Four buttons share 69:10 and four share 69:9. Within a group only the place and the button
// number, which MakeTV3Control hands to CTV3Button, tell them apart, so the numbers 1 to 8 must
// stay distinct. With the slider this makes 9 widgets, one below the limit that TovrinWidgetCount
// checks at compile time.
constexpr TV3Control kARPEGGIOWidgets[] = {
    TV3Slider(22, 54, 7, ParameterOf(69, 12), 1),
    TV3Button(1, kTV3Orange, 3, 15, ParameterOf(69, 10), 2),
    TV3Button(2, kTV3Orange, 9, 15, ParameterOf(69, 10), 3),
    TV3Button(3, kTV3Orange, 15, 15, ParameterOf(69, 10), 4),
    TV3Button(4, kTV3Orange, 21, 15, ParameterOf(69, 10), 5),
    TV3Button(5, kTV3Yellow, 28, 15, ParameterOf(69, 9), 6),
    TV3Button(6, kTV3Yellow, 34, 15, ParameterOf(69, 9), 7),
    TV3Button(7, kTV3Yellow, 40, 15, ParameterOf(69, 9), 8),
    TV3Button(8, kTV3Yellow, 46, 15, ParameterOf(69, 9), 9),
};
// A caption uses the place (5, 1) and ignores the title box, hence the 0 before it.
const TovrinPanelLayout kARPEGGIO = {66, 32, "ARPEGGIO",       TovrinPanelTitle::kCaption,         0,
                                     5,  1,  kARPEGGIOWidgets, TovrinWidgetCount(kARPEGGIOWidgets)};

// The unranked sliders fill indices 0 to 3, so the switches with ranks 1 to 5 sit at indices 4 to
// 8. GetWidget goes by the row, not by the rank.
constexpr TV3Control kPERFCTRLWidgets[] = {
    TV3Slider(23, 4, 19),
    TV3Slider(24, 17, 19),
    TV3Slider(25, 28, 19),
    TV3Slider(26, 39, 19),
    TV3Switch(2, 3, 4, ParameterOf(79, 21), 1),
    TV3Switch(2, 9, 4, ParameterOf(79, 22), 2),
    TV3Switch(2, 18, 4, ParameterOf(79, 23), 3),
    TV3Switch(2, 29, 4, ParameterOf(79, 24), 4),
    TV3Switch(2, 40, 4, ParameterOf(79, 25), 5),
};
// With kNone the constructor adds neither label nor caption, so the null title is not read. Any
// other title kind needs a text here first.
const TovrinPanelLayout kPERFCTRL = {
    53, 46, nullptr, TovrinPanelTitle::kNone, 0, 0, 0, kPERFCTRLWidgets, TovrinWidgetCount(kPERFCTRLWidgets)};

// The third row spells out Unbound() and 0 only to reach the flag behind them, which draws that
// button lit from the start.
constexpr TV3Control kASSIGNWidgets[] = {
    TV3Button(0, kTV3White, 3, 15),
    TV3Button(0, kTV3White, 9, 15),
    TV3Button(0, kTV3White, 15, 15, Unbound(), 0, true),
    TV3Button(0, kTV3White, 21, 15),
    TV3Button(0, 0x03E0, 28, 15),
    TV3Button(0, 0x03E0, 34, 15),
};
const TovrinPanelLayout kASSIGN = {41, 32, "ASSIGN",       TovrinPanelTitle::kCaption,       0,
                                   3,  1,  kASSIGNWidgets, TovrinWidgetCount(kASSIGNWidgets)};

constexpr TV3Control kKEYMODEWidgets[] = {
    TV3Button(0, 0x02D6, 3, 15),  TV3Button(0, 0x02D6, 9, 15),  TV3Button(0, 0x02D6, 15, 15, Unbound(), 0, true),
    TV3Button(0, 0x001F, 22, 15), TV3Button(0, 0x001F, 28, 15),
};
const TovrinPanelLayout kKEYMODE = {36, 32, "KEY",           TovrinPanelTitle::kCaption,        0,
                                    7,  1,  kKEYMODEWidgets, TovrinWidgetCount(kKEYMODEWidgets)};

// The count of 0 keeps the build loop away from the null table and makes GetWidget return null for
// every index.
const TovrinPanelLayout kSCREEN = {55, 32, nullptr, TovrinPanelTitle::kNone, 0, 0, 0, nullptr, 0};

// The first eight buttons stand 6 apart, from 3 to 45; the last follows after a step of 8, at 53,
// and is the lit one.
constexpr TV3Control kPATCHWidgets[] = {
    TV3Button(0, kTV3White, 3, 15),
    TV3Button(0, kTV3White, 9, 15),
    TV3Button(0, kTV3White, 15, 15),
    TV3Button(0, kTV3White, 21, 15),
    TV3Button(0, kTV3White, 27, 15),
    TV3Button(0, kTV3White, 33, 15),
    TV3Button(0, kTV3White, 39, 15),
    TV3Button(0, kTV3White, 45, 15),
    TV3Button(0, 0x03E0, 53, 15, Unbound(), 0, true),
};
const TovrinPanelLayout kPATCH = {61, 32, "PATCH",       TovrinPanelTitle::kCaption,      0,
                                  15, 1,  kPATCHWidgets, TovrinWidgetCount(kPATCHWidgets)};

// Takes the same nine places as PATCH, but no row passes the flag, so none is lit.
constexpr TV3Control kPRESETWidgets[] = {
    TV3Button(0, kTV3Yellow, 3, 15),  TV3Button(0, kTV3Yellow, 9, 15),  TV3Button(0, kTV3Yellow, 15, 15),
    TV3Button(0, kTV3Yellow, 21, 15), TV3Button(0, kTV3Orange, 27, 15), TV3Button(0, kTV3Orange, 33, 15),
    TV3Button(0, kTV3Orange, 39, 15), TV3Button(0, kTV3Orange, 45, 15), TV3Button(0, 0x7C00, 53, 15),
};
const TovrinPanelLayout kPRESET = {61, 32, "PRESET",       TovrinPanelTitle::kCaption,       0,
                                   14, 1,  kPRESETWidgets, TovrinWidgetCount(kPRESETWidgets)};

}  // namespace

// The base class stores the layout as a reference and reads it again at each bind and highlight,
// so it must be given a lasting object such as kCTRL and not a temporary.
CTovrinDialogCTRL::CTovrinDialogCTRL(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinSectionPanel(inNormalColour, inHighlightedColour, kCTRL)
{
}

CTovrinDialogLFO::CTovrinDialogLFO(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinSectionPanel(inNormalColour, inHighlightedColour, kLFO)
{
}

CTovrinDialogVCOMOD::CTovrinDialogVCOMOD(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinSectionPanel(inNormalColour, inHighlightedColour, kVCOMOD)
{
}

CTovrinDialogVCO1::CTovrinDialogVCO1(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinSectionPanel(inNormalColour, inHighlightedColour, kVCO1)
{
}

CTovrinDialogVCO2::CTovrinDialogVCO2(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinSectionPanel(inNormalColour, inHighlightedColour, kVCO2)
{
}

CTovrinDialogMIXER::CTovrinDialogMIXER(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinSectionPanel(inNormalColour, inHighlightedColour, kMIXER)
{
}

CTovrinDialogHPF::CTovrinDialogHPF(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinSectionPanel(inNormalColour, inHighlightedColour, kHPF)
{
}

CTovrinDialogVCF::CTovrinDialogVCF(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinSectionPanel(inNormalColour, inHighlightedColour, kVCF)
{
}

CTovrinDialogVCA::CTovrinDialogVCA(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinSectionPanel(inNormalColour, inHighlightedColour, kVCA)
{
}

CTovrinDialogENV1::CTovrinDialogENV1(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinSectionPanel(inNormalColour, inHighlightedColour, kENV1)
{
}

CTovrinDialogENV2::CTovrinDialogENV2(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinSectionPanel(inNormalColour, inHighlightedColour, kENV2)
{
}

CTovrinDialogARPEGGIO::CTovrinDialogARPEGGIO(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinSectionPanel(inNormalColour, inHighlightedColour, kARPEGGIO)
{
}

CTovrinDialogPERFCTRL::CTovrinDialogPERFCTRL(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinSectionPanel(inNormalColour, inHighlightedColour, kPERFCTRL)
{
}

// Derives straight from CTovrinMiniPanel, so it has neither the Update that binds widgets nor the
// highlight methods that recolour them.
CTovrinDialogASSIGN::CTovrinDialogASSIGN(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinMiniPanel(inNormalColour, inHighlightedColour, kASSIGN)
{
}

CTovrinDialogKEYMODE::CTovrinDialogKEYMODE(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinMiniPanel(inNormalColour, inHighlightedColour, kKEYMODE)
{
}

CTovrinDialogSCREEN::CTovrinDialogSCREEN(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinMiniPanel(inNormalColour, inHighlightedColour, kSCREEN)
{
    // Leaves a margin of 2 on all sides of the panel: 2 + 51 + 2 = 55 across and 2 + 28 + 2 = 32
    // down.
    AddGraphicAt(2, 2, new CRectangle(Rect{0, 0, 51, 28}, kTV3LightGrey, kScreenGrey, 3));
    // Reaches from (6, 6) to (49, 27), which leaves 6 at the right edge of the panel and 5 at the
    // bottom.
    AddGraphicAt(6, 6, new CRectangle(Rect{0, 0, 43, 21}, kTV3LightGrey, kTV3Black, 3));
    // Draws dashes from 9 to 15, 18 to 24, 30 to 36 and 39 to 45: two pairs, 3 apart within a pair
    // and 6 between the pairs. The cast is needed because x + 6 is an int, which braces will not
    // narrow to int16_t.
    for (int16_t x : {9, 18, 30, 39})
        AddGraphic(Point{x, 16}, new CLine(Point{x, 16}, Point{static_cast<int16_t>(x + 6), 16}, kScreenRed));
}

CTovrinDialogPATCH::CTovrinDialogPATCH(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinMiniPanel(inNormalColour, inHighlightedColour, kPATCH)
{
}

CTovrinDialogPRESET::CTovrinDialogPRESET(Colour inNormalColour, Colour inHighlightedColour)
    : CTovrinMiniPanel(inNormalColour, inHighlightedColour, kPRESET)
{
}

}  // namespace UC
