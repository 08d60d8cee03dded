// The Dravik mini panels: one layout row each (size, title, knobs and their parameters, shapes).
#include "HighLevel/Template/Dravik/CDravikDialogPanels.h"

#include "HighLevel/Template/Dravik/CDravikModules.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/TemplateKnobs.h"

namespace UC {

// A knob and its parameter; module -1 for a knob bound to nothing, target 0 for the multi's
// transpose of the current slot (parameter 9 x slot).
struct DravikPanelKnob
{
    int16_t x, y;
    int8_t target;
    int8_t module;
    int16_t parameter;
};

struct DravikPanelShape
{
    int16_t x, y, w, h;
};

struct DravikPanelLayout
{
    int16_t width, height;
    uint32_t frameStyle;  // 0: no frame
    const char* title;
    int16_t titleX, titleY, titleWidth;
    // Entries past knobCount are zeroed by the initialiser. Module 0 would pass the test in
    // Update, so the count, not the module, has to end the list.
    DravikPanelKnob knobs[CDravikMiniPanel::kMaxKnobs];
    int32_t knobCount;
    Colour shapeColour;
    DravikPanelShape shapes[6];
    int32_t shapeCount;
    bool line;  // the white line across the filter panel
};

namespace {

// Update asks just whether the target is kMulti, so this value is no slot number;
// BindToCurrentSlot looks up the real slot.
constexpr int8_t kSlot = -1;
constexpr int8_t kMulti = 0;
constexpr uint32_t kFrameAndFill = kDrawFrame | kDrawFill;
constexpr uint32_t kRoundedFill = 130;
constexpr Colour kSwitchColour = 0x2A59;
constexpr Colour kWheelColour = 0x7BBD;
constexpr Colour kRed = 0x6D25;

constexpr DravikPanelLayout kMatrix = {161, 20, kFrameAndFill, "MODULATION MATRIX", 0, 5, 161, {}, 0, 0, {}, 0, false};
constexpr DravikPanelLayout kLfo = {140, 20, kFrameAndFill, "LFO", 0, 5, 140, {}, 0, 0, {}, 0, false};
// The first knob is the multi one: in slot 2 it shows parameter 18 of module 82, while the other
// two read the slot's own parameters.
constexpr DravikPanelLayout kCtlers = {
    38, 75, kFrameAndFill, "CONTROL", 2, 63, 20,
    {{13, 20, kMulti, 82, 9}, {4, 40, kSlot, 57, 12}, {22, 40, kSlot, 31, 8}}, 3, 0, {}, 0, false};
// One row for each of modules 1 to 3, at y 5, 25 and 45. Module 1 has no knob for parameter 10, so
// the first row has two knobs and the bank has eight.
constexpr DravikPanelLayout kOsc = {75, 75, kFrameAndFill, "OSCILLATOR BANK", 2, 63, 20,
                                    {{14, 5, kSlot, 1, 7},
                                     {14, 25, kSlot, 2, 7},
                                     {14, 45, kSlot, 3, 7},
                                     {36, 25, kSlot, 2, 10},
                                     {36, 45, kSlot, 3, 10},
                                     {58, 5, kSlot, 1, 12},
                                     {58, 25, kSlot, 2, 12},
                                     {58, 45, kSlot, 3, 12}},
                                    8, 0, {}, 0, false};
constexpr DravikPanelLayout kMixer = {
    75, 75, kFrameAndFill, "MIXER", 0, 63, 75,
    {{6, 5, kSlot, 30, 7}, {6, 25, kSlot, 30, 8}, {6, 45, kSlot, 30, 9}, {47, 15, kSlot, 30, 11}, {47, 35, kSlot, 30, 10}},
    5, kSwitchColour, {{25, 10, 15, 6}, {25, 20, 15, 6}, {25, 30, 15, 6}, {25, 40, 15, 6}, {25, 50, 15, 6}, {64, 34, 6, 15}},
    6, false};
// Nine knobs are as many as kMaxKnobs allows, so a tenth needs a larger limit first. The line at y
// 43 parts the rows at y 5 and 26 from the one at y 47.
constexpr DravikPanelLayout kFilter = {75, 75, kFrameAndFill, "MODIFIERS", 0, 63, 75,
                                       {{15, 5, kSlot, 10, 7},
                                        {35, 5, kSlot, 10, 8},
                                        {55, 5, kSlot, 44, 7},
                                        {15, 26, kSlot, 15, 8},
                                        {35, 26, kSlot, 15, 9},
                                        {55, 26, kSlot, 15, 11},
                                        {15, 47, kSlot, 14, 8},
                                        {35, 47, kSlot, 14, 9},
                                        {55, 47, kSlot, 14, 11}},
                                       9, 0, {}, 0, true};
// The second knob has module -1, so Update leaves it unbound.
constexpr DravikPanelLayout kOutput = {38, 75, kFrameAndFill, "OUTPUT", 0, 63, 38,
                                       {{6, 5, kSlot, 59, 7}, {6, 45, kSlot, -1, 0}}, 2, kSwitchColour,
                                       {{20, 19, 15, 6}, {5, 34, 15, 6}}, 2, false};
constexpr DravikPanelLayout kWheel = {
    43, 46, kDrawFill, nullptr, 0, 0, 0, {{3, 31, kSlot, 57, 7}}, 1, kWheelColour,
    {{20, 22, 6, 22}, {30, 22, 6, 22}, {21, 3, 15, 4}, {21, 9, 15, 4}, {21, 15, 15, 4}}, 5, false};
// Positions count from the overlay's own place at 0, 34 in the rack panel, so the shape at 40, 18
// lands at 40, 52, across the border between panels 2 and 3.
constexpr DravikPanelLayout kRedButtons = {15, 6, 0, nullptr, 0, 0, 0, {}, 0, kRed,
                                           {{40, 18, 15, 6}, {191, 5, 15, 6}, {191, 15, 15, 6}, {191, 25, 15, 6}},
                                           4, false};

}  // namespace

// Builds the panel back to front: the frame's fill, then the title, the knobs, the shapes and the
// line. The layout is kept by reference for Update, so it must outlive the panel, as the constant
// tables above do.
CDravikMiniPanel::CDravikMiniPanel(const DravikPanelLayout& inLayout)
    : RackMiniModuleDialog(kNormalColour, kHighlightColour), mLayout(inLayout)
{
    SetWidth(inLayout.width);
    SetHeight(inLayout.height);
    if (inLayout.frameStyle != 0) {
        mFrameRectangle = new CRectangle(Rect{0, 0, inLayout.width, inLayout.height}, Palette::kWhite, kInitialFill,
                                         inLayout.frameStyle);
        AddGraphicAt(0, 0, mFrameRectangle);
        // The base class gets the address of the fill colour, so a change of highlight can
        // recolour this rectangle in place.
        SetFrame(mFrameRectangle, &mFrameRectangle->mBackgroundColour);
    }
    if (inLayout.title != nullptr)
        AddGraphicAt(inLayout.titleX, inLayout.titleY,
                     new CLabel(inLayout.title, inLayout.titleWidth, 10, Palette::kWhite, kInitialFill, kSmallFontId,
                                kAlignCentre, 0));
    for (int32_t i = 0; i < inLayout.knobCount && i < kMaxKnobs; ++i) {
        mKnobs[i] = new CPelkKnob(6, false, kInitialFill);
        AddGraphicAt(inLayout.knobs[i].x, inLayout.knobs[i].y, mKnobs[i]);
        // Counts the knobs really made, so the loops over mKnobs can't meet a null entry.
        mKnobCount = i + 1;
    }
    for (int32_t i = 0; i < inLayout.shapeCount; ++i) {
        const DravikPanelShape& shape = inLayout.shapes[i];
        AddGraphicAt(shape.x, shape.y, new CRectangle(Rect{0, 0, shape.w, shape.h}, inLayout.shapeColour,
                                                      inLayout.shapeColour, kRoundedFill));
    }
    if (inLayout.line)
        AddGraphicAt(0, 43, new CLine(Point{0, 0}, Point{74, 0}, Palette::kWhite));
}

CPelkKnob* CDravikMiniPanel::GetKnob(int32_t inIndex) const
{
    return inIndex >= 0 && inIndex < mKnobCount ? mKnobs[inIndex] : nullptr;
}

// Changes the stored colours without drawing; the base-class call that follows in SetHilite and
// ClearHilite does that.
void CDravikMiniPanel::ColourKnobs(Colour inColour)
{
    for (int32_t i = 0; i < mKnobCount; ++i)
        mKnobs[i]->mBackgroundColour = inColour;
}

void CDravikMiniPanel::SetHilite(CHilitePopup* inHilitePopup)
{
    // Has to come before the base call, which draws the panel: the other way round the knobs would
    // appear in their old colour.
    ColourKnobs(mHighlightedColour);
    RackMiniModuleDialog::SetHilite(inHilitePopup);
}

void CDravikMiniPanel::ClearHilite()
{
    ColourKnobs(mNormalColour);
    RackMiniModuleDialog::ClearHilite();
}

// The bindings belong to the slot that is current at the call, so a change of slot needs another
// Update.
void CDravikMiniPanel::Update()
{
    for (int32_t i = 0; i < mKnobCount; ++i) {
        const DravikPanelKnob& knob = mLayout.knobs[i];
        if (knob.module >= 0)
            BindToCurrentSlot(mKnobs[i], knob.target == kMulti, knob.module, knob.parameter);
    }
}

CDravikDialogMatrix::CDravikDialogMatrix() : CDravikMiniPanel(kMatrix) {}
CDravikDialogLFO::CDravikDialogLFO() : CDravikMiniPanel(kLfo) {}
CDravikDialogCtlers::CDravikDialogCtlers() : CDravikMiniPanel(kCtlers) {}
CDravikDialogOsc::CDravikDialogOsc() : CDravikMiniPanel(kOsc) {}
CDravikDialogMixer::CDravikDialogMixer() : CDravikMiniPanel(kMixer) {}
CDravikDialogFilter::CDravikDialogFilter() : CDravikMiniPanel(kFilter) {}
CDravikDialogOutput::CDravikDialogOutput() : CDravikMiniPanel(kOutput) {}
CDravikDialogWheel::CDravikDialogWheel() : CDravikMiniPanel(kWheel) {}
CDravikDialogRedButtons::CDravikDialogRedButtons() : CDravikMiniPanel(kRedButtons) {}

}  // namespace UC
