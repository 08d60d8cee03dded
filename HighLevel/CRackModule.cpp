// The rack page's module faceplate.
#include "HighLevel/CRackModule.h"

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CProgramBitmapSliderSmall.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CWexaBitmapSliderSmall.h"
#include "LowLevel/CZR46BitmapSliderSmall.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/TemplateKnobs.h"

namespace UC {
namespace {

using Palette::kBlack;
using Palette::kWhite;

// Draws one module as a small faceplate whose colours and controls depend on its synth type. The
// constructor creates the controls of all families once and hides them; later changes of module
// only show, place and bind a selection of them. SetModule stores the two ids and calls Update,
// which picks a drawing routine by synth type. That routine sets the frame and labels, hides every
// control and then passes the ones from its table to Place. Table offsets are relative to the
// faceplate's top left corner.
constexpr uint32_t kCentred = 0x40;
constexpr uint32_t kVertical = 0x10;
constexpr Colour kKQWColour = 0x4631;
constexpr Colour kNadrelColour = 0x45A9;
constexpr Colour kNadrelTitle = 0x6318;
constexpr Colour kEmptyFill = 0x779B;

struct Offset
{
    int16_t x;
    int16_t y;
};

// The controls of a module id range: the bound parameters, control 0 first.
struct ControlRow
{
    // Both ends of the id range are included.
    uint8_t mFirstId;
    uint8_t mLastId;
    uint8_t mCount;
    uint8_t mParameters[5];
};

// The product's own family: generic knobs by module id.
constexpr ControlRow kKalvexRows[] = {
    {1, 9, 2, {10, 9}},    {38, 41, 2, {10, 9}},  {10, 13, 2, {7, 8}},  {44, 51, 2, {7, 8}},
    {14, 21, 3, {8, 9, 11}}, {22, 25, 1, {7}},    {26, 29, 1, {8}},     {30, 33, 5, {7, 8, 9, 10, 11}},
};
constexpr Offset kOneKnob[] = {{12, 15}};
constexpr Offset kTwoKnobs[] = {{12, 15}, {12, 40}};
constexpr Offset kThreeKnobs[] = {{12, 15}, {12, 29}, {12, 43}};
constexpr Offset kFiveKnobs[] = {{3, 10}, {18, 18}, {3, 26}, {18, 34}, {3, 42}};
// Indexed by the number of knobs. Counts 0 and 4 have no layout, and no row above uses them; a row
// with four parameters would need a layout here first.
constexpr const Offset* kKnobLayouts[] = {nullptr, kOneKnob, kTwoKnobs, kThreeKnobs, nullptr, kFiveKnobs};
// The amplifiers' program slider: the effects mixer's level of the slice.
constexpr int32_t kFirstVca = 22;
constexpr int32_t kLastVca = 25;
constexpr int32_t kFxMixerModule = 59;
constexpr Offset kProgramSliderAt = {14, 30};

// The count also decides the direction in DrawWexa: three sliders lie flat, two stand upright.
constexpr ControlRow kWexaRows[] = {{1, 9, 3, {10, 9, 8}}, {10, 13, 3, {7, 9, 8}}, {34, 34, 2, {7, 8}}};
constexpr Offset kWexaHorizontal[] = {{6, 16}, {6, 24}, {6, 32}};
constexpr Offset kWexaVertical[] = {{9, 12}, {21, 12}};

// ZR46 sliders by module kind, with their colour schemes.
struct ZR46Row
{
    ModuleKind mKind;
    uint8_t mCount;
    uint8_t mParameters[4];
    // Runs parallel to mParameters: scheme i colours the slider of parameter i.
    uint8_t mSchemes[4];
};
constexpr ZR46Row kZR46Rows[] = {
    {KIND_OSCILLATOR, 3, {7, 9, 8}, {2, 2, 3}},
    {KIND_FILTER, 2, {7, 8}, {2, 4}},
    {KIND_ENVELOPE, 4, {14, 13, 8, 9}, {5, 5, 5, 5}},
};
constexpr int16_t kZR46SliderY = 18;
constexpr int16_t kZR46Two[] = {8, 22};
constexpr int16_t kZR46Three[] = {7, 15, 23};
constexpr int16_t kZR46Four[] = {2, 10, 18, 26};
// Indexed by the number of sliders, which is 2, 3 or 4 in the rows above; the null places are not
// reached.
constexpr const int16_t* kZR46Columns[] = {nullptr, nullptr, kZR46Two, kZR46Three, kZR46Four};

constexpr ControlRow kDravikRows[] = {{1, 9, 2, {9, 10}}, {10, 13, 2, {7, 8}}};
constexpr ControlRow kKQWRows[] = {{35, 35, 2, {10, 11}}};
// Shared by the Dravik and KQW rows, so neither may list more than two parameters.
constexpr Offset kPelkAt[] = {{12, 20}, {12, 40}};

constexpr ControlRow kTovrinRows[] = {{1, 9, 3, {7, 9, 10}}, {10, 13, 2, {7, 8}}};
constexpr Offset kTovrinThree[] = {{12, 15}, {12, 30}, {12, 45}};
constexpr Offset kTovrinTwo[] = {{12, 20}, {12, 40}};

// Returns the first row whose range holds the id, or null, in which case the faceplate shows its
// labels without controls. An empty module's -1 becomes 255 as an unsigned byte, which lies above
// every range in the tables.
template <size_t N>
const ControlRow* FindRow(const ControlRow (&inRows)[N], int8_t inModuleId)
{
    const auto id = static_cast<uint8_t>(inModuleId);
    for (const ControlRow& row : inRows) {
        if (id >= row.mFirstId && id <= row.mLastId)
            return &row;
    }
    return nullptr;
}

}  // namespace

CRackModule::CRackModule()
{
    SetWidth(kWidth);
    SetHeight(kHeight);
    mFrame = new CRackRectangle(kBlack, kEmptyFill, CRackRectangle::kStyleOutline | CRackRectangle::kStyleFill);
    AddGraphicAt(0, 0, mFrame);
    mNameLabel = new CLabel("", kWidth, 8, kBlack, kWhite, 1, kCentred, 3);
    AddGraphicAt(0, 2, mNameLabel);
    mFamilyLabel = new CLabel("", 60, 12, kBlack, kWhite, 1, 0, 3);
    AddGraphicAt(0, 0, mFamilyLabel);
    // The loop variable is a reference to the pointer, so the new knob is stored in the member
    // array. Position 0, 0 is provisional, since Place moves a control before showing it.
    for (CKnob1*& knob : mKnobs) {
        knob = new CKnob1(5, kBlack, kWhite, gKalvexModuleColor);
        AddGraphicAt(0, 0, knob);
    }
    mProgramSlider = new CProgramBitmapSliderSmall(gKalvexModuleColor);
    AddGraphicAt(0, 0, mProgramSlider);
    for (CPelkKnob*& knob : mPelkKnobs) {
        knob = new CPelkKnob(5, false, gDravikModuleColor);
        AddGraphicAt(0, 0, knob);
    }
    for (CTovrinKnob*& knob : mTovrinKnobs) {
        knob = new CTovrinKnob(5, false, gTovrinModuleColor);
        AddGraphicAt(0, 0, knob);
    }
    for (CWexaBitmapSliderSmall*& slider : mWexaSliders) {
        slider = new CWexaBitmapSliderSmall(0, gWexaModuleColor);
        AddGraphicAt(0, 0, slider);
    }
    for (CZR46BitmapSliderSmall*& slider : mZR46Sliders) {
        slider = new CZR46BitmapSliderSmall(gZR46ModuleColor);
        AddGraphicAt(0, 0, slider);
    }
    // Nothing is bound yet, so no control may show before the first Update.
    HideAllControls();
}

void CRackModule::SetModule(int8_t inModuleId, int8_t inSynthType)
{
    mModuleId = inModuleId;
    mSynthType = inSynthType;
    Update();
}

// Starts by undoing what DrawEmpty leaves behind, the frame marks and the hidden labels; otherwise
// a tile that was empty before would show its new module without a name.
void CRackModule::Update()
{
    mFrame->mMarks = 0;
    mNameLabel->Show();
    mFamilyLabel->Show();
    mNameLabel->mFlags = kCentred;
    mNameLabel->SetPosition(Point{mBounds.x, static_cast<int16_t>(mBounds.y + 2)});
    const int32_t slot = CPresetManager::GetCurrentSlot();
    // An empty tile gets an empty text without asking for a name.
    mNameLabel->SetText(mModuleId == -1 ? "" : PresetDisplayNames::GetModuleShortName(slot, mModuleId));
    // Types without a case, among them 6 and the -1 of an empty entry, are drawn as an empty
    // place.
    switch (mSynthType) {
    case 0: DrawKalvex(); break;
    case 1: DrawWexa(); break;
    case 2: DrawZR46(); break;
    case 3:
        ShowFamily("Dravik", kVertical, 28, 18, gDravikModuleColor, gDravikModuleTitle);
        DrawPelk(gDravikModuleColor);
        break;
    case 4:
        ShowFamily("KQW", kVertical, 28, 36, kKQWColour, kWhite);
        DrawPelk(kKQWColour);
        break;
    case 5:
        ShowFamily("Nadrel", kVertical, 28, 21, kNadrelColour, kNadrelTitle);
        // This family has no controls, but those of the module shown before still have to go.
        HideAllControls();
        break;
    case 7: DrawTovrin(); break;
    default: DrawEmpty(); break;
    }
}

// Each drawing routine calls this before placing anything, because the previous module may have
// used another family's controls or more of them.
void CRackModule::HideAllControls()
{
    for (CKnob1* knob : mKnobs)
        knob->Hide();
    mProgramSlider->Hide();
    for (CPelkKnob* knob : mPelkKnobs)
        knob->Hide();
    for (CTovrinKnob* knob : mTovrinKnobs)
        knob->Hide();
    for (CWexaBitmapSliderSmall* slider : mWexaSliders)
        slider->Hide();
    for (CZR46BitmapSliderSmall* slider : mZR46Sliders)
        slider->Hide();
}

// The module is passed separately from mModuleId because the amplifiers' slider is bound to a
// different module than the one shown.
void CRackModule::Place(SimpleGraphicControl* inControl, int16_t inX, int16_t inY, int32_t inModule, int32_t inParameter)
{
    // With the faceplate at 84, 64, an offset of 12, 15 puts the control at 96, 79.
    inControl->SetPosition(Point{static_cast<int16_t>(mBounds.x + inX), static_cast<int16_t>(mBounds.y + inY)});
    inControl->Show();
    UIParameter* parameter =
        UIParameterManager::GetInstance()->GetUIParameter(CPresetManager::GetCurrentSlot(), inModule, inParameter);
    // A missing parameter releases the control, so it cannot go on showing or changing the value
    // of the module it served before.
    if (parameter != nullptr)
        inControl->SetUIParameter(parameter);
    else
        inControl->UnbindParameter();
}

// Sets the look shared by all families. Both labels take the fill colour as background, so their
// boxes blend into the plate.
void CRackModule::ShowFamily(const char* inText, uint32_t inFlags, int16_t inX, int16_t inY, Colour inFill, Colour inTitle)
{
    // Brings back the fill that DrawEmpty removes.
    mFrame->mStyle = CRackRectangle::kStyleOutline | CRackRectangle::kStyleFill;
    mFrame->mFillColour = inFill;
    mNameLabel->mTextColour = inTitle;
    mNameLabel->mBackgroundColour = inFill;
    mFamilyLabel->mTextColour = inTitle;
    mFamilyLabel->mBackgroundColour = inFill;
    mFamilyLabel->mFlags = inFlags;
    mFamilyLabel->SetPosition(Point{static_cast<int16_t>(mBounds.x + inX), static_cast<int16_t>(mBounds.y + inY)});
    mFamilyLabel->SetText(inText);
}

// Leaves only an outline with marks. ShowFamily and the start of Update reverse each of these
// settings when a module moves in.
void CRackModule::DrawEmpty()
{
    HideAllControls();
    mFrame->mStyle = CRackRectangle::kStyleOutline;
    mFrame->mMarks = 1;
    mFamilyLabel->mTextColour = kEmptyFamilyColour;
    mFamilyLabel->SetText("");
    mNameLabel->Hide();
    mFamilyLabel->Hide();
}

void CRackModule::DrawKalvex()
{
    ShowFamily("Kalvex", kVertical, 28, 28, gKalvexModuleColor, gKalvexModuleTitle);
    HideAllControls();
    const ControlRow* row = FindRow(kKalvexRows, mModuleId);
    if (row == nullptr)
        return;
    // The row's count selects the layout, so knob i, offset i and parameter i belong together.
    const Offset* layout = kKnobLayouts[row->mCount];
    for (int32_t i = 0; i < row->mCount; ++i)
        Place(mKnobs[i], layout[i].x, layout[i].y, mModuleId, row->mParameters[i]);
    // The amplifiers have a single knob in the table, which leaves room for this slider below it.
    if (mModuleId >= kFirstVca && mModuleId <= kLastVca) {
        mProgramSlider->SetWidth(6);
        mProgramSlider->SetHeight(20);
        // Every amplifier has its level four parameters after the previous one: modules 22 to 25
        // give 7, 11, 15 and 19. Module 24, for example, is 7 + 4 * 2 = 15.
        Place(mProgramSlider, kProgramSliderAt.x, kProgramSliderAt.y, kFxMixerModule, 7 + 4 * (mModuleId - kFirstVca));
    }
}

void CRackModule::DrawWexa()
{
    ShowFamily("WEXA", 0, 20, 47, gWexaModuleColor, gWexaModuleTitle);
    HideAllControls();
    const ControlRow* row = FindRow(kWexaRows, mModuleId);
    if (row == nullptr)
        return;
    const bool vertical = row->mCount == 2;
    for (int32_t i = 0; i < row->mCount; ++i) {
        CWexaBitmapSliderSmall* slider = mWexaSliders[i];
        // Direction and size are set on each draw because the same slider objects serve both
        // layouts, 24 by 6 lying and 6 by 34 standing.
        slider->SetDirection(vertical ? 0x10 : 0);
        slider->SetWidth(vertical ? 6 : 24);
        slider->SetHeight(vertical ? 34 : 6);
        const Offset at = vertical ? kWexaVertical[i] : kWexaHorizontal[i];
        Place(slider, at.x, at.y, mModuleId, row->mParameters[i]);
    }
}

void CRackModule::DrawZR46()
{
    ShowFamily("ZR-46", 0, 12, 47, gZR46ModuleColor, gZR46ModuleTitle);
    HideAllControls();
    // The sliders are chosen by module kind here, not by id range. An empty id is kept away from
    // the kind lookup.
    const ModuleKind kind = mModuleId == -1 ? -1 : ModulesConf::GetModuleKind(mModuleId);
    for (const ZR46Row& row : kZR46Rows) {
        if (row.mKind != kind)
            continue;
        for (int32_t i = 0; i < row.mCount; ++i) {
            CZR46BitmapSliderSmall* slider = mZR46Sliders[i];
            slider->mBackgroundColour = gZR46ModuleColor;
            slider->SetColourScheme(row.mSchemes[i]);
            // A filter has two sliders, so they stand at x 8 and 22; an envelope's four stand at
            // 2, 10, 18 and 26.
            Place(slider, kZR46Columns[row.mCount][i], kZR46SliderY, mModuleId, row.mParameters[i]);
        }
    }
}

// Serves two families with the same knobs. The synth type selects the table, and the caller passes
// the plate colour.
void CRackModule::DrawPelk(Colour inColour)
{
    HideAllControls();
    const ControlRow* row = mSynthType == 4 ? FindRow(kKQWRows, mModuleId) : FindRow(kDravikRows, mModuleId);
    if (row == nullptr)
        return;
    for (int32_t i = 0; i < row->mCount; ++i) {
        // Set on each draw, since the knob may last have stood on the other family's colour.
        mPelkKnobs[i]->mBackgroundColour = inColour;
        Place(mPelkKnobs[i], kPelkAt[i].x, kPelkAt[i].y, mModuleId, row->mParameters[i]);
    }
}

void CRackModule::DrawTovrin()
{
    ShowFamily("Tovrin", kVertical, 28, 18, gTovrinModuleColor, gTovrinModuleTitle);
    HideAllControls();
    const ControlRow* row = FindRow(kTovrinRows, mModuleId);
    if (row == nullptr)
        return;
    // Three knobs stand 15 apart from y 15, two stand at y 20 and 40.
    const Offset* layout = row->mCount == 3 ? kTovrinThree : kTovrinTwo;
    for (int32_t i = 0; i < row->mCount; ++i) {
        mTovrinKnobs[i]->mBackgroundColour = gTovrinModuleColor;
        Place(mTovrinKnobs[i], layout[i].x, layout[i].y, mModuleId, row->mParameters[i]);
    }
}

}  // namespace UC
