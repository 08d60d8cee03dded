// The Wexa mini panels: one layout row each, built in the order frame, labels and name box,
// horizontal sliders, vertical sliders with their jacks, knobs, boxes, then the decorative lines.
#include "HighLevel/Template/Wexa/CWexaDialogPanels.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CWexaBitmapSliderSmall.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"

namespace UC {

// Turns constant tables into small pictures of a synthesizer's sections. Each panel class hands
// its row to the shared CWexaMiniPanel constructor, which creates the child graphics once and
// keeps no reference to the row. Pointers are kept only for the frame and the horizontal sliders;
// the other graphics are just added as children. After construction the one thing that changes in
// this code is VCO1, whose Update moves its two sliders to the parameters of the current slot.
struct WexaText
{
    const char* text;
    int16_t x, y, width;
    uint32_t flags;
};

// A polyline of horizontal and vertical strokes.
struct WexaStrokes
{
    // Refers to one of the constant arrays below and owns nothing. A count of n points gives n - 1
    // strokes, so an empty entry draws none.
    const Point* points;
    int32_t count;
};

// Places are relative to the panel's top-left corner. The rows are filled by position, so a new
// field in the middle would shift the values after it, and what a row omits is zero, meaning
// absent. Sliders and knobs are read up to the first (0, 0), so a gap in a list hides the places
// behind it.
struct WexaPanelLayout
{
    int16_t width, height;
    WexaText texts[3];
    Rect nameBox;  // width 0: none
    Point horizontalSliders[CWexaMiniPanel::kMaxHorizontalSliders];
    Point verticalSliders[8];
    bool jacks;  // a jack under each vertical slider and a stroke above it
    Point knobs[4];
    Rect colourBox;  // width 0: none
    WexaStrokes symbol;
};

namespace {

using Palette::kWhite;

constexpr int16_t kLabelHeight = 11;
// Fixed, not derived from the slider, so a row with jacks has to put its vertical sliders at y 60,
// as Row60 does.
constexpr int16_t kJackY = 95;
// The stroke covers y 55 to 59 and so ends directly above a slider that starts at 60.
constexpr int16_t kStrokeTop = 55;
constexpr int16_t kStrokeBottom = 59;
constexpr Colour kKnobGrey = 0x631A;
constexpr Colour kSHBoxColour = 0x529F;
constexpr uint32_t kLeft = kAlignLeft;
constexpr uint32_t kCentred = kAlignCentre;

// The waveform beside a VCO name, the filter curve, the envelope shape and the ADSR base line.
constexpr Point kVco1Wave[] = {{29, 47}, {29, 41}, {31, 41}, {31, 47}, {33, 47}};
// The same pulse as VCO1's with steps 3 wide instead of 2, ending at x 40; VCO2 and VCO3 share it.
constexpr Point kVco23Wave[] = {{34, 47}, {34, 41}, {37, 41}, {37, 47}, {40, 47}};
// Neighbouring points differ in one coordinate only, as NewStroke requires, so the falling slope
// is a staircase: (54, 41), (54, 42), (56, 42) goes one down, then two right. The 16 points give
// 15 strokes.
constexpr Point kVcfCurve[] = {{46, 41}, {54, 41}, {54, 42}, {56, 42}, {56, 43}, {58, 43}, {58, 44}, {59, 44},
                               {59, 45}, {60, 45}, {60, 46}, {61, 46}, {61, 47}, {62, 47}, {62, 48}, {63, 48}};
constexpr Point kVcaShape[] = {{28, 48}, {28, 44}, {29, 44}, {29, 41}, {31, 41}, {31, 44},
                               {32, 44}, {32, 46}, {33, 46}, {33, 48}, {34, 48}};
constexpr Point kAdsrBase[] = {{3, 35}, {33, 35}};

template <size_t N>
constexpr WexaStrokes Strokes(const Point (&inPoints)[N])
{
    // The array's size is deduced, so points can be added to a shape without keeping a count in
    // step.
    return WexaStrokes{inPoints, static_cast<int32_t>(N)};
}

// x from 3 every 8 at y 60.
constexpr Point Row60(int16_t inIndex)
{
    // Index 7 gives (59, 60), the last of the VCF's eight sliders.
    return Point{static_cast<int16_t>(3 + 8 * inIndex), 60};
}


constexpr WexaPanelLayout kPre = {24, 35, {{"Pre", 1, 8, 38, kLeft}, {"Amp", 1, 14, 38, kLeft}}, {}, {}, {},
                                  false, {}, {}, {}};
constexpr WexaPanelLayout kEnvFol = {24, 35, {{"Env", 1, 8, 38, kLeft}, {"Follo", 1, 14, 38, kLeft}}, {}, {},
                                     {}, false, {}, {}, {}};
constexpr WexaPanelLayout kRingMod = {24, 34, {{"Ring", 1, 8, 38, kLeft}, {"Mod", 1, 14, 38, kLeft}}, {}, {},
                                      {}, false, {}, {}, {}};
constexpr WexaPanelLayout kVco1 = {36, 102, {{"VCO1", 7, 38, 22, kLeft}}, {7, 38, 22, 11}, {{8, 5}, {8, 13}},
                                   {Row60(0), Row60(1), Row60(2), Row60(3)}, true, {}, {},
                                   Strokes(kVco1Wave)};
constexpr WexaPanelLayout kVco2 = {44, 102, {{"VCO2", 10, 38, 23, kLeft}}, {10, 38, 23, 11},
                                   {{11, 5}, {11, 13}, {11, 21}},
                                   {Row60(0), Row60(1), Row60(2), Row60(3), Row60(4)}, true, {}, {},
                                   Strokes(kVco23Wave)};
constexpr WexaPanelLayout kVco3 = {44, 102, {{"VCO3", 10, 38, 23, kLeft}}, {10, 38, 23, 11},
                                   {{11, 5}, {11, 13}, {11, 21}},
                                   {Row60(0), Row60(1), Row60(2), Row60(3), Row60(4)}, true, {}, {},
                                   Strokes(kVco23Wave)};
// The one row that fills both slider lists, 4 horizontal and 8 vertical. No (0, 0) ends them, so
// the loops stop at the array size, and another slider needs larger arrays.
constexpr WexaPanelLayout kVcf = {68, 102, {{"VCF", 26, 38, 20, kLeft}}, {25, 38, 20, 11},
                                  {{22, 5}, {22, 13}, {22, 21}, {22, 29}},
                                  {Row60(0), Row60(1), Row60(2), Row60(3), Row60(4), Row60(5), Row60(6), Row60(7)},
                                  true, {}, {}, Strokes(kVcfCurve)};
constexpr WexaPanelLayout kAdsr = {36, 52, {{"ADSR", 7, 38, 20, kCentred}}, {}, {},
                                   {{3, 5}, {11, 5}, {19, 5}, {27, 5}}, false, {}, {},
                                   Strokes(kAdsrBase)};
constexpr WexaPanelLayout kAr = {36, 51, {{"AR", 9, 9, 20, kCentred}}, {}, {}, {{3, 9}, {27, 9}}, false,
                                 {}, {}, {}};
constexpr WexaPanelLayout kVca = {36, 102, {{"VCA", 8, 38, 19, kLeft}}, {8, 38, 19, 11}, {{4, 5}},
                                  {Row60(0), Row60(1), Row60(2), Row60(3)}, true, {}, {},
                                  Strokes(kVcaShape)};
// Two of the sliders sit at y 52 rather than 60, where the fixed heights of jacks and strokes
// would not fit, and the row leaves jacks off.
constexpr WexaPanelLayout kMix = {33, 102, {{"MIX", 7, 38, 20, kLeft}}, {7, 38, 20, 11}, {{4, 13}},
                                  {{2, 60}, {10, 60}, {17, 52}, {25, 52}}, false, {}, {}, {}};
constexpr WexaPanelLayout kLfo = {36, 55, {{"LFO", 9, 0, 38, kLeft}}, {}, {},
                                  {{5, 15}, {15, 15}, {25, 15}}, false, {}, {}, {}};
constexpr WexaPanelLayout kNoise = {35, 55, {{"NOISE", 3, 0, 38, kLeft}}, {}, {}, {{6, 15}, {21, 15}},
                                    false, {}, {}, {}};
// Each horizontal slider has a knob 30 to its right and 2 higher, as (16, 14) and (46, 12); the
// two lists pair up by index.
constexpr WexaPanelLayout kVoltProc = {71, 55, {{"VOLT. PROC.", 10, 0, 38, kLeft}}, {},
                                       {{16, 14}, {16, 24}, {16, 34}, {16, 44}}, {}, false,
                                       {{46, 12}, {46, 22}, {46, 32}, {46, 42}}, {}, {}};
constexpr WexaPanelLayout kSH = {59, 55, {{"S & H", 5, 0, 38, kLeft}, {"Electro", 46, 10, 38, 16}, {"Switch", 40, 10, 38, 16}},
                                 {}, {}, {{9, 15}, {24, 15}}, false, {}, {39, 9, 17, 33}, {}};

// The rows leave unused places at (0, 0), where no slider or knob sits.
bool IsSet(const Point& inPoint)
{
    // One coordinate other than 0 is enough, so (0, 5) would be a usable place and only the corner
    // itself is not.
    return inPoint.x != 0 || inPoint.y != 0;
}

// The two ends of an axis-aligned stroke, top-left first, as the line graphic wants them.
CLine* NewStroke(Point inFrom, Point inTo)
{
    // Takes the smaller and larger value of each axis separately: (29, 47) to (29, 41) becomes
    // (29, 41) to (29, 47), returned as the line (0, 0) to (0, 6). The position is dropped, so the
    // caller has to place the line at that top-left point. A diagonal rising to the right would
    // come out falling, which is why the shapes use only horizontal and vertical steps.
    const Point from{inFrom.x < inTo.x ? inFrom.x : inTo.x, inFrom.y < inTo.y ? inFrom.y : inTo.y};
    const Point to{inFrom.x < inTo.x ? inTo.x : inFrom.x, inFrom.y < inTo.y ? inTo.y : inFrom.y};
    return new CLine(Point{0, 0}, Point{static_cast<int16_t>(to.x - from.x), static_cast<int16_t>(to.y - from.y)},
                     kWhite);
}

}  // namespace

CWexaMiniPanel::CWexaMiniPanel(Colour inNormalColour, Colour inHighlightColour, const WexaPanelLayout& inLayout)
    : RackMiniModuleDialog(inNormalColour, inHighlightColour)
{
    SetWidth(inLayout.width);
    SetHeight(inLayout.height);
    mFrameRectangle = new CRectangle(Rect{0, 0, inLayout.width, inLayout.height}, inNormalColour, inNormalColour,
                                     kDrawFrame | kDrawFill);
    AddGraphicAt(0, 0, mFrameRectangle);
    // The base class receives the address of the colour inside the rectangle, so the rectangle has
    // to exist before this call and stay alive while the base uses it.
    SetFrame(mFrameRectangle, &mFrameRectangle->mForegroundColour);
    // An entry without text is skipped and does not end the list, unlike a (0, 0) among the
    // sliders and knobs.
    for (const WexaText& text : inLayout.texts) {
        if (text.text != nullptr)
            AddGraphicAt(text.x, text.y,
                         new CLabel(text.text, text.width, kLabelHeight, kWhite, inNormalColour, kSmallFontId,
                                    text.flags, 1));
    }
    // Drawn as a frame without fill, because the name label added just before lies inside it.
    if (inLayout.nameBox.w != 0)
        AddGraphicAt(inLayout.nameBox.x, inLayout.nameBox.y,
                     new CRectangle(Rect{0, 0, inLayout.nameBox.w, inLayout.nameBox.h}, kWhite, kWhite, kDrawFrame));
    // Kept in the member array so that Update can bind them later; places the row does not use
    // stay null. The first argument is 0 for a horizontal slider and 16 for a vertical one.
    for (int32_t i = 0; i < kMaxHorizontalSliders && IsSet(inLayout.horizontalSliders[i]); ++i) {
        mHorizontalSliders[i] = new CWexaBitmapSliderSmall(0, inNormalColour);
        AddGraphic(inLayout.horizontalSliders[i], mHorizontalSliders[i]);
    }
    for (const Point& slider : inLayout.verticalSliders) {
        if (!IsSet(slider))
            break;
        // No pointer is kept, so a panel that should move its vertical sliders would first need a
        // member for them.
        AddGraphic(slider, new CWexaBitmapSliderSmall(16, inNormalColour));
        if (inLayout.jacks)
            AddGraphicAt(slider.x, kJackY, new CRectangle(Rect{0, 0, 6, 6}, kWhite, kWhite, kDrawFrame));
    }
    for (const Point& knob : inLayout.knobs) {
        if (!IsSet(knob))
            break;
        AddGraphic(knob, new CKnob1(4, Palette::kBlack, kKnobGrey, inNormalColour));
    }
    if (inLayout.colourBox.w != 0)
        AddGraphicAt(inLayout.colourBox.x, inLayout.colourBox.y,
                     new CRectangle(Rect{0, 0, inLayout.colourBox.w, inLayout.colourBox.h}, kSHBoxColour, kSHBoxColour,
                                    kDrawFrame | kDrawFill));
    // A pass of its own, so that the strokes follow the knobs and boxes in the order of the
    // children.
    for (const Point& slider : inLayout.verticalSliders) {
        if (!IsSet(slider) || !inLayout.jacks)
            break;
        // An offset of 3 is the middle of the 6 wide jack: a slider at (11, 60) gets its stroke at
        // x 14. NewStroke turns y 55 to 59 into a line from 0 to 4, so the place has to supply the
        // 55.
        AddGraphicAt(static_cast<int16_t>(slider.x + 3), kStrokeTop,
                     NewStroke(Point{0, kStrokeTop}, Point{0, kStrokeBottom}));
    }
    // Comparing i + 1 with the count lets a row without a symbol, count 0, pass without reading a
    // point.
    for (int32_t i = 0; i + 1 < inLayout.symbol.count; ++i) {
        const Point from = inLayout.symbol.points[i];
        const Point to = inLayout.symbol.points[i + 1];
        // The smaller x and y chosen here have to match those NewStroke subtracts, or the stroke
        // would be displaced.
        AddGraphicAt(from.x < to.x ? from.x : to.x, from.y < to.y ? from.y : to.y, NewStroke(from, to));
    }
}

// Null has two meanings: an index out of range, or a place the row leaves empty, such as index 2
// on VCO1.
CWexaBitmapSliderSmall* CWexaMiniPanel::GetHorizontalSlider(int32_t inIndex) const
{
    return inIndex >= 0 && inIndex < kMaxHorizontalSliders ? mHorizontalSliders[inIndex] : nullptr;
}

// The names kPre, kEnvFol and kRingMod are layout rows here, not the panel numbers that
// CWexaDialog declares under the same names.
CWexaDialogPre::CWexaDialogPre(Colour inNormal, Colour inHighlight) : CWexaMiniPanel(inNormal, inHighlight, kPre) {}
CWexaDialogEnvFol::CWexaDialogEnvFol(Colour inNormal, Colour inHighlight)
    : CWexaMiniPanel(inNormal, inHighlight, kEnvFol)
{
}
CWexaDialogRingMod::CWexaDialogRingMod(Colour inNormal, Colour inHighlight)
    : CWexaMiniPanel(inNormal, inHighlight, kRingMod)
{
}
CWexaDialogVco1::CWexaDialogVco1(Colour inNormal, Colour inHighlight) : CWexaMiniPanel(inNormal, inHighlight, kVco1) {}
// From here on the base is CWexaStillPanel, whose empty Update keeps the sliders as the
// constructor left them.
CWexaDialogVco2::CWexaDialogVco2(Colour inNormal, Colour inHighlight) : CWexaStillPanel(inNormal, inHighlight, kVco2) {}
CWexaDialogVco3::CWexaDialogVco3(Colour inNormal, Colour inHighlight) : CWexaStillPanel(inNormal, inHighlight, kVco3) {}
CWexaDialogVcf::CWexaDialogVcf(Colour inNormal, Colour inHighlight) : CWexaStillPanel(inNormal, inHighlight, kVcf) {}
CWexaDialogAdsr::CWexaDialogAdsr(Colour inNormal, Colour inHighlight) : CWexaStillPanel(inNormal, inHighlight, kAdsr) {}
CWexaDialogAr::CWexaDialogAr(Colour inNormal, Colour inHighlight) : CWexaStillPanel(inNormal, inHighlight, kAr) {}
CWexaDialogVca::CWexaDialogVca(Colour inNormal, Colour inHighlight) : CWexaStillPanel(inNormal, inHighlight, kVca) {}
CWexaDialogMix::CWexaDialogMix(Colour inNormal, Colour inHighlight) : CWexaStillPanel(inNormal, inHighlight, kMix) {}
CWexaDialogLfo::CWexaDialogLfo(Colour inNormal, Colour inHighlight) : CWexaStillPanel(inNormal, inHighlight, kLfo) {}
CWexaDialogNoise::CWexaDialogNoise(Colour inNormal, Colour inHighlight)
    : CWexaStillPanel(inNormal, inHighlight, kNoise)
{
}
CWexaDialogVoltProc::CWexaDialogVoltProc(Colour inNormal, Colour inHighlight)
    : CWexaStillPanel(inNormal, inHighlight, kVoltProc)
{
}
CWexaDialogSH::CWexaDialogSH(Colour inNormal, Colour inHighlight) : CWexaStillPanel(inNormal, inHighlight, kSH) {}

// Looks the parameters up again on each call, so the sliders follow a change of the current slot.
void CWexaDialogVco1::Update()
{
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    const int32_t slot = CPresetManager::GetCurrentSlot();
    // The order matches the sliders of the kVco1 row: coarse tune goes to the upper one at y 5,
    // fine tune to the lower at y 13. Both are used without a null check, so that row has to keep
    // at least two horizontal sliders.
    const int32_t parameterIds[2] = {kCoarseTune, kFineTune};
    for (int32_t i = 0; i < 2; ++i) {
        // Without oscillator 1 in the slot the slider lets go of the other slot's parameter and rests.
        UIParameter* parameter = parameters->GetUIParameter(slot, kOscillator, parameterIds[i]);
        if (parameter != nullptr)
            mHorizontalSliders[i]->SetUIParameter(parameter);
        else
            mHorizontalSliders[i]->UnbindParameter();
    }
}

}  // namespace UC
