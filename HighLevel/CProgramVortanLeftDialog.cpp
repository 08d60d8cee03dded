// The Vortan page.
#include "HighLevel/CProgramVortanLeftDialog.h"

#include "HighLevel/ProgramPageParts.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/ConnectionDialogElement.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"

namespace UC {
namespace {

// Builds a page from constant placement tables: static graphics first, then two connection rows,
// then the value fields and knobs. The constructor only creates and places the controls; Update
// binds them to the parameters of the current slot, so it has to run again when the slot changes.
// The page also listens to one parameter, because a change there makes the texts of three other
// fields stale. Events go to the base dialog first, and the exit control ends in the callback
// given at construction.
constexpr int32_t kControlSignal = 3;
constexpr int8_t kNone = -1;

// The panels over the page grey, in drawing order.
const Rect kPanels[] = {
    {5, 109, 49, 65}, {57, 109, 49, 65}, {140, 109, 49, 65}, {192, 109, 22, 35}, {95, 10, 121, 65}, {95, 80, 80, 20},
};

struct LinePlace
{
    Point from, to;
    Colour colour;
};
// The axes with their arrows, the lead to the "Output Y:" row, the two vectors and the phi mark.
const LinePlace kLines[] = {
    {{5, 65}, {95, 65}, kProgramPageBlack},  {{90, 62}, {95, 65}, kProgramPageBlack},  {{90, 68}, {95, 65}, kProgramPageBlack},
    {{45, 25}, {45, 105}, kProgramPageBlack}, {{50, 25}, {95, 25}, kProgramPageBlack}, {{90, 22}, {95, 25}, kProgramPageBlack},
    {{90, 28}, {95, 25}, kProgramPageBlack},  {{5, 85}, {85, 45}, kProgramPageBlue},   {{25, 25}, {65, 105}, kProgramPageRed},
    {{60, 65}, {57, 60}, kProgramPageBlue},
};

struct LabelPlace
{
    const char* text;
    int16_t x, y;
    Colour colour;
};
// The column titles and the vector letters: 20 x 11, on white, font 1, flags 0.
const LabelPlace kColumnLabels[] = {
    {"LFO B", 71, 111, kProgramPageRed},     {"Amount", 67, 146, kProgramPageRed},     {"LFO A", 19, 111, kProgramPageBlue},
    {"Amount", 15, 146, kProgramPageBlue},   {"LFO Phi", 154, 111, kProgramPageBlack}, {"Amount", 150, 146, kProgramPageBlack},
    {"Phi", 196, 111, kProgramPageBlack},    {"A", 80, 36, kProgramPageBlue},          {"B", 30, 22, kProgramPageRed},
};

struct FieldPlace
{
    int16_t x, y, width;
    Colour colour;
    int32_t parameter;
    int8_t navigation;
    bool withUnit;
};
// Entry order matters: Update binds entry 0 apart from the rest and listens to it, and
// ParameterChanged addresses entries 2, 4 and 6 by number. The second to last number is the
// navigation index, which does not follow the entry order.
const FieldPlace kFieldPlaces[CProgramVortanLeftDialog::kFieldCount] = {
    {130, 85, 30, kProgramPageBlack, 23, 6, false}, {7, 122, 45, kProgramPageBlue, 7, 7, false},   {7, 134, 45, kProgramPageBlue, 10, 8, true},
    {59, 122, 45, kProgramPageRed, 8, 10, false},   {59, 134, 45, kProgramPageRed, 11, 11, true},  {142, 122, 45, kProgramPageBlack, 9, 13, false},
    {142, 134, 45, kProgramPageBlack, 12, 14, true},
};

struct KnobPlace
{
    int16_t x, y;
    int32_t parameter;
    int8_t navigation;
};
// The navigation indices 9, 12, 15 and 16 fill the gaps left by the fields. With 0 to 5 taken by
// the two rows, each of the 17 places is used exactly once.
const KnobPlace kKnobPlaces[CProgramVortanLeftDialog::kKnobCount] = {
    {22, 158, 19, 9}, {74, 158, 20, 12}, {157, 158, 21, 15}, {196, 122, 22, 16},
};

// Neighbours (left, right, up, down) of the 17 navigation graphics.
const NavigationRow kNavigation[CProgramVortanLeftDialog::kNavCount] = {
    {kNone, 1, kNone, 3}, {0, 2, kNone, 3},     {1, kNone, kNone, 3}, {kNone, 4, 0, 6},  {3, 5, 0, 6},
    {4, kNone, 0, 6},     {kNone, kNone, 3, 7}, {kNone, 10, 6, 8},    {kNone, 11, 7, 9}, {kNone, 12, 8, kNone},
    {7, 13, 6, 11},       {8, 14, 10, 12},      {9, 15, 11, kNone},   {10, 16, 6, 14},   {11, 16, 13, 15},
    {12, 16, 14, kNone},  {13, kNone, 6, kNone},
};

// The result can be null, so code here that calls through it tests it first.
UIParameter* Parameter(int32_t inSlot, int32_t inIndex)
{
    return UIParameterManager::GetInstance()->GetUIParameter(inSlot, CProgramVortanLeftDialog::kVortanModule, inIndex);
}

}  // namespace

CProgramVortanLeftDialog::CProgramVortanLeftDialog(SubPageExitCallback inExitCallback, void* inExitContext)
    : CConnectionDialog(kWidth, kHeight), mExitContext(inExitContext), mExitCallback(inExitCallback)
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    // The navigation table gets its size before AddRow and AddControls fill in its entries.
    InitNavigation(kNavCount, 0);
    AddStaticGraphics();
    // AddRow uses the module's kind, level and type to find its port, so the module is chosen
    // before the rows are added.
    SetModule(kVortanModule);
    AddRow(0);
    AddRow(1);
    UpdateElements();
    // The first Rebuild shows each row's first connection.
    mRefreshPending = 1;
    AddControls();
}

void CProgramVortanLeftDialog::AddStaticGraphics()
{
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, kProgramPageGrey));
    AddGraphicAt(2, 2, new CLabel("Vortan", 100, 20, kProgramPageBlack, kProgramPageWhite, 2, 0x20, 3));
    for (const Rect& panel : kPanels)
        AddGraphicAt(panel.x, panel.y, new CRoundedRectangle(Rect{0, 0, panel.w, panel.h}, gProgramColorSoft));
    AddGraphicAt(100, 85, new CLabel("Sync:", 60, 10, kProgramPageBlack, kProgramPageGrey, 1, 0x20, 3));
    for (const LinePlace& line : kLines)
        AddGraphic(line.from, new CLine(line.from, line.to, line.colour));
    AddGraphicAt(65, 55, new CLabel("Phi", 20, 10, kProgramPageBlue, kProgramPageGrey, 1, 0xC3, 3));
    for (const LabelPlace& label : kColumnLabels)
        AddGraphicAt(label.x, label.y, new CLabel(label.text, 20, 11, label.colour, kProgramPageWhite, 1, 0, 3));
}

void CProgramVortanLeftDialog::AddRow(int32_t inRow)
{
    // Row 0 is the Y output, the second output of control signal type; row 1 is X.
    CConnectionDialogElement* row = new CConnectionDialogElement(false, true);
    row->SetPanelColour(gProgramColorSoft);
    // 1 - inRow reverses the order: row 0 asks for output 1 and row 1 for output 0, which puts Y
    // above X.
    const int32_t port = GetModuleOutputPort(mModuleKind, mModuleLevel, mModuleType, kControlSignal, 1 - inRow);
    row->SetPortInfo(kVortanModule, mModuleType, port, kControlSignal);
    row->mDirection = CConnectionDialogElement::kOutputRow;
    row->UpdateLabels();
    AddElement(row);
    const int16_t y = static_cast<int16_t>(inRow == 0 ? 25 : 58);
    AddGraphicAt(97, y, row);
    CGraphic* const graphics[3] = {row->GetConnectionLabel(), row->GetAmountKnob(), row->GetPolarityControl()};
    for (int32_t k = 0; k < 3; ++k) {
        // Each row takes three consecutive navigation places. The amount knob of row 1 gets 3 * 1
        // + 1 = 4, whose neighbours are 3, 5, 0 and 6.
        const int8_t i = static_cast<int8_t>(3 * inRow + k);
        SetNavigation(i, graphics[k], kNavigation[i]);
    }
    // The caption sits 12 above its row, at y 13 for Y and 46 for X.
    AddGraphicAt(97, static_cast<int16_t>(y - 12),
                 new CLabel(inRow == 0 ? "Output Y:" : "Output X:", 70, 10, kProgramPageBlack, kProgramPageGrey, 1, 0x20, 3));
}

void CProgramVortanLeftDialog::AddControls()
{
    for (int32_t f = 0; f < kFieldCount; ++f) {
        const FieldPlace& place = kFieldPlaces[f];
        mFields[f] = new CLabelController("", place.width, 11, place.colour, kProgramPageWhite, 1, 0xC3, 1);
        // Only the three rate fields show a unit.
        mFields[f]->mShowUnit = place.withUnit ? 1 : 0;
        AddGraphicAt(place.x, place.y, mFields[f]);
        SetNavigation(place.navigation, mFields[f], kNavigation[place.navigation]);
    }
    for (int32_t k = 0; k < kKnobCount; ++k) {
        const KnobPlace& place = kKnobPlaces[k];
        mKnobs[k] = new CKnob1(6, kProgramPageBlack, kProgramPageWhite, gProgramColorSoft);
        AddGraphicAt(place.x, place.y, mKnobs[k]);
        SetNavigation(place.navigation, mKnobs[k], kNavigation[place.navigation]);
    }
}

// Rebinds every field and knob to the current slot, then rebuilds the connection rows.
void CProgramVortanLeftDialog::Update()
{
    const int32_t slot = CPresetManager::GetCurrentSlot();
    UIParameter* sync = Parameter(slot, kSyncParameter);
    mFields[0]->SetUIParameter(sync);
    if (sync != nullptr)
        sync->AddListener(this);
    // Starts at 1 because field 0 was bound above together with its listener.
    for (int32_t f = 1; f < kFieldCount; ++f)
        mFields[f]->SetUIParameter(Parameter(slot, kFieldPlaces[f].parameter));
    for (int32_t k = 0; k < kKnobCount; ++k)
        mKnobs[k]->SetUIParameter(Parameter(slot, kKnobPlaces[k].parameter));
    Rebuild();
}

// The arguments are not needed: the page registers itself only with the sync parameter, so a call
// means that the way the rates are shown may have changed.
void CProgramVortanLeftDialog::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    (void)inParameter;
    (void)inValue;
    // Rate A, rate B and rate Phi in mFields. A rate without a bound parameter is skipped and the
    // others are still refreshed.
    for (int32_t f : {2, 4, 6}) {
        UIParameter* rate = mFields[f]->GetUIParameter();
        if (rate == nullptr)
            continue;
        // The stored conversion is dropped before the field updates; in the other order the field
        // could take up the old text again.
        rate->InvalidateConversion();
        // The qualified name calls the base class version directly, without virtual dispatch.
        mFields[f]->SimpleGraphicControl::Update();
        mFields[f]->Draw();
    }
}

// The parameter is looked up afresh, so this has to run while the slot that Update bound is still
// the current one. The listener goes first, then the base class releases the controls.
void CProgramVortanLeftDialog::UnbindParameters()
{
    UIParameter* sync = Parameter(CPresetManager::GetCurrentSlot(), kSyncParameter);
    if (sync != nullptr)
        sync->RemoveListener(this);
    CDialog::UnbindParameters();
}

// Every path returns true, so the caller sees each event as handled. An event with value 0 that
// the base class leaves alone is swallowed without any action.
bool CProgramVortanLeftDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (CDialog::HandleEvent(inControlId, inValue))
        return true;
    if (inValue == 0)
        return true;
    // Code 0 is the one on which the containing dialog leaves its edit mode.
    if (inControlId == kExitControl && mExitCallback != nullptr)
        mExitCallback(0, 0, mExitContext);
    return true;
}

}  // namespace UC
