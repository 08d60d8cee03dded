// The keyboard model's left part of the PERF page.
#include "HighLevel/ProgramModLeftDialogKeyboard.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/ConnectionDialogElement.h"
#include "HighLevel/PerformanceRows.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/KeyLabelController.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Shows the ribbon settings above the controller rows and lets the ribbon mode decide which
// settings are visible. The constructor creates controls for all modes, several on the same spot,
// and ApplyRibbonMode shows the set of the current mode. Update binds the controls to the current
// slot's parameters and applies the mode; between updates a listener, held from Activate to
// Deactivate, applies mode changes. Tables indexed by mode, group and navigation entry drive this,
// so their orders must stay in step.
constexpr int8_t kNone = -1;
constexpr uint32_t kLeftAligned = 0x20;
constexpr uint32_t kValueFlags = 0xC2;
constexpr int32_t kModeCount = 4;
// Entries 0 to 9 belong to the ribbon settings and the ribbon row, so the controller rows begin at
// entry 10.
constexpr int32_t kFirstControllerEntry = 10;
// Row 0 is the ribbon's own connection row, which has its navigation in kRibbonNavigation.
constexpr int32_t kFirstControllerRow = 1;

CLabel* NewLabel(const char* inText, int16_t inWidth = 50)
{
    return new CLabel(inText, inWidth, 12, kProgramPageBlack, kProgramPageWhite, 1, kLeftAligned, 0);
}

// Starts with an empty text; the value appears once Update has bound a parameter.
CLabelController* NewValue(int16_t inWidth)
{
    return new CLabelController("", inWidth, 12, kProgramPageBlack, kProgramPageWhite, 1, kValueFlags, 2);
}

// Which groups a mode shows (the others hidden), and whether the ribbon row is shown.
struct ModeLook
{
    // Indexed by RibbonGroup, the same index as mGroupLabels and mGroupControls.
    bool shown[ProgramModLeftDialogKeyboard::kRibbonGroupCount];
    bool ribbonRow;
};
// Groups: velocity, base note, quantize, zero position, return to zero, range.
const ModeLook kModeLooks[kModeCount] = {
    {{false, false, true, true, true, true}, false},    // 0 PITCH BEND
    {{false, false, false, true, true, false}, true},   // 1 MODULATION
    {{true, true, false, false, false, true}, false},   // 2 SELF TRIGGER
    {{false, false, false, false, false, false}, false}, // 3 OFF
};

// The parameters of module 58 in the order of GetControl: mode, velocity, base note, quantize,
// zero position, return to zero, range.
const int32_t kBoundParameters[1 + ProgramModLeftDialogKeyboard::kRibbonGroupCount] = {5, 6, 7, 9, 10, 11, 8};

// Neighbours (left, right, up, down) of entries 0 to 9: 0 mode, 1 zero position, 2 velocity knob,
// 3 return to zero, 4 base note, 5 quantize, 6 ribbon row list, 7 ribbon amount knob, 8 range,
// 9 ribbon amount value.
const NavigationRow kRibbonNavigation[kFirstControllerEntry] = {
    {kNone, 1, kNone, 5}, {0, 2, kNone, 2}, {1, kNone, 1, 3}, {0, 4, 2, 4}, {3, kNone, 3, 8},
    {kNone, 6, 0, 6},     {5, 7, 5, 10},    {6, 8, 4, 11},    {7, 9, 4, 9}, {8, kNone, 8, 12},
};
// Up from the first controller row: the ribbon row's list, knob and amount value.
const int8_t kAboveControllerRows[3] = {6, 7, 9};

// Visibility and enabling change together: a control that was hidden but still enabled could take
// the focus although another one is drawn in its place.
void ShowGraphic(CGraphic* inGraphic, bool inShown)
{
    if (inShown) {
        inGraphic->Show();
        inGraphic->Enable();
    } else {
        inGraphic->Hide();
        inGraphic->Disable();
    }
}

}  // namespace

ProgramModLeftDialogKeyboard::ProgramModLeftDialogKeyboard(SubPageExitCallback inCallback, void* inOwner)
    : CConnectionDialog(kPerformancePartWidth, kPerformancePartHeight), mOwner(inOwner), mCallback(inCallback)
{
    SetBounds(Rect{0, 0, kPerformancePartWidth, kPerformancePartHeight});
    AddPerformanceBackground(this);
    AddGraphicAt(4, 20, new CRoundedRectangle(Rect{0, 0, 209, 67}, gProgramColorSoft));
    AddGraphicAt(4, 92, new CRoundedRectangle(Rect{0, 0, 209, 81}, gProgramColorSoft));
    AddGraphicAt(60, 20, new CLabel("Ribbon Ctrl", 100, 20, kProgramPageBlack, kProgramPageWhite, 2, kLeftAligned, 0));
    AddGraphicAt(66, 91, new CLabel("Modulation", 100, 20, kProgramPageBlack, kProgramPageWhite, 2, kLeftAligned, 0));
    AddGraphicAt(4, 38, NewLabel("Mode", 25));
    mModeValue = NewValue(60);
    AddGraphicAt(29, 39, mModeValue);

    const struct
    {
        // Groups that share a position are never shown in the same mode: velocity appears only in
        // mode 2, zero position only in modes 0 and 1, and base note and return to zero divide the
        // same way. A new mode that shows both of a pair would draw them over each other.
        RibbonGroup group;
        const char* text;
        int16_t x, y;
    } labels[kRibbonGroupCount] = {
        {kVelocityGroup, "Notes velocity", 91, 38}, {kZeroGroup, "Zero position", 91, 38},
        {kBaseNoteGroup, "Base note", 91, 54},      {kReturnGroup, "Return to zero", 91, 54},
        {kRangeGroup, "Ribbon range", 91, 70},      {kQuantizeGroup, "Quantize", 4, 70},
    };
    for (const auto& label : labels) {
        mGroupLabels[label.group] = NewLabel(label.text);
        AddGraphicAt(label.x, label.y, mGroupLabels[label.group]);
    }
    mVelocityKnob = new CKnob1(6, kProgramPageBlack, kProgramPageWhite, gProgramColorSoft);
    AddGraphicAt(178, 39, mVelocityKnob);
    mZeroValue = NewValue(48);
    AddGraphicAt(161, 39, mZeroValue);
    mBaseNote = new KeyLabelController(48, 12, kProgramPageBlack, kProgramPageWhite, 1, kValueFlags, 2);
    AddGraphicAt(161, 55, mBaseNote);
    mReturnValue = NewValue(48);
    AddGraphicAt(161, 55, mReturnValue);
    mRangeValue = NewValue(48);
    AddGraphicAt(161, 71, mRangeValue);
    mQuantizeValue = NewValue(42);
    AddGraphicAt(47, 71, mQuantizeValue);
    // In RibbonGroup order, not in order of creation or position; a swap here would show a label
    // beside the wrong control.
    CGraphic* const controls[kRibbonGroupCount] = {mVelocityKnob, mBaseNote, mQuantizeValue,
                                                   mZeroValue,    mReturnValue, mRangeValue};
    for (int32_t group = 0; group < kRibbonGroupCount; ++group)
        mGroupControls[group] = controls[group];

    SetModule(kProgInputsModule);
    // Added before the controller rows so that it becomes mRows[0], which BuildNavigation and
    // ApplyRibbonMode take as the ribbon row. It lies where the ribbon range stands, which works
    // because mode 1, the only one with this row, hides the range.
    AddPerformanceRow(this, kRibbonOutput, 91, 72);
    AddControllerRows(this, 110);
    UpdateElements();
    // The first Rebuild shows each row's first connection.
    mRefreshPending = 1;
    // Comes last because it needs the ribbon row and its controls to exist.
    BuildNavigation();
}

void ProgramModLeftDialogKeyboard::BuildNavigation()
{
    InitNavigation(kNavCount, 0);
    CConnectionDialogElement* ribbon = mRows[0];
    // The position in this list is the entry number used in kRibbonNavigation. Right from the mode
    // value leads to entry 1, zero position; in mode 2 that is disabled, and its own right
    // neighbour, entry 2, is the velocity knob shown instead.
    CGraphic* const entries[kFirstControllerEntry] = {
        mModeValue,   mZeroValue,     mVelocityKnob,
        mReturnValue, mBaseNote,      mQuantizeValue,
        ribbon->GetConnectionLabel(), ribbon->GetAmountKnob(), mRangeValue, ribbon->GetPolarityControl()};
    for (int8_t i = 0; i < kFirstControllerEntry; ++i)
        SetNavigation(i, entries[i], kRibbonNavigation[i]);
    SetControllerRowNavigation(this, kFirstControllerEntry, kFirstControllerRow, kAboveControllerRows);
}

// Index 0 is the mode and index g + 1 is group g, the order of kBoundParameters. An index outside
// 0 to 6 gives null.
SimpleGraphicControl* ProgramModLeftDialogKeyboard::GetControl(int32_t inIndex) const
{
    SimpleGraphicControl* const controls[1 + kRibbonGroupCount] = {mModeValue,     mVelocityKnob, mBaseNote,
                                                                    mQuantizeValue, mZeroValue,    mReturnValue,
                                                                    mRangeValue};
    return inIndex >= 0 && inIndex <= kRibbonGroupCount ? controls[inIndex] : nullptr;
}

// Sets each group and the ribbon row from the table, so the result does not depend on the mode
// before. Mode 1, for example, leaves zero position, return to zero and the ribbon row, with mHeld
// false.
void ProgramModLeftDialogKeyboard::ApplyRibbonMode(int32_t inMode)
{
    // The value comes from a parameter and indexes the table; one outside 0 to 3 keeps the present
    // look.
    if (inMode < 0 || inMode >= kModeCount)
        return;
    const ModeLook& look = kModeLooks[inMode];
    for (int32_t group = 0; group < kRibbonGroupCount; ++group) {
        ShowGraphic(mGroupLabels[group], look.shown[group]);
        ShowGraphic(mGroupControls[group], look.shown[group]);
    }
    CConnectionDialogElement* ribbon = mRows[0];
    ShowGraphic(ribbon, look.ribbonRow);
    ribbon->mHeld = !look.ribbonRow;
}

// The order matters: rows are rebuilt first, then controls are bound, then the mode is applied,
// and missing parameters are handled last.
void ProgramModLeftDialogKeyboard::Update()
{
    Rebuild();
    const int32_t slot = CPresetManager::GetCurrentSlot();
    UIParameterManager* manager = UIParameterManager::GetInstance();
    bool missing[1 + kRibbonGroupCount] = {};
    for (int32_t i = 0; i <= kRibbonGroupCount; ++i) {
        // Control and parameter share the index: i = 3 binds parameter 9 to the quantize value,
        // and i = 6 binds parameter 8 to the range.
        UIParameter* parameter = manager->GetUIParameter(slot, kProgInputsModule, kBoundParameters[i]);
        GetControl(i)->SetUIParameter(parameter);
        // Remembered instead of disabling at once, because ApplyRibbonMode below enables each
        // control of a shown group and would undo it.
        missing[i] = parameter == nullptr;
    }
    // Without a mode parameter the last applied look stays.
    if (UIParameter* mode = manager->GetUIParameter(slot, kProgInputsModule, kModeParameter))
        ApplyRibbonMode(mode->GetValue());
    // Without the module (or one of its parameters) a control is unbound and disabled.
    for (int32_t i = 0; i <= kRibbonGroupCount; ++i)
        if (missing[i])
            static_cast<CGraphic*>(GetControl(i))->Disable();
}

// Takes the new value as the mode number, since Activate registers this dialog on the mode
// parameter. The controls are already bound, so only the look changes and the page is redrawn.
void ProgramModLeftDialogKeyboard::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    (void)inParameter;
    ApplyRibbonMode(inValue);
    RedrawOnPageColour(this);
}

// Drops the pointer so that Deactivate does not call RemoveListener on a destroyed parameter.
void ProgramModLeftDialogKeyboard::ParameterDestroyed(UIParameter* inParameter)
{
    if (inParameter == mModeParameter)
        mModeParameter = nullptr;
}

// Looks the parameter up anew, as the current slot may differ from the last activation. It stays
// null when the slot has no such parameter, and then no listener is added.
void ProgramModLeftDialogKeyboard::Activate()
{
    CDialog::Activate();
    mModeParameter =
        UIParameterManager::GetInstance()->GetUIParameter(CPresetManager::GetCurrentSlot(), kProgInputsModule, kModeParameter);
    if (mModeParameter)
        mModeParameter->AddListener(this);
}

void ProgramModLeftDialogKeyboard::Deactivate()
{
    CDialog::Deactivate();
    if (mModeParameter)
        mModeParameter->RemoveListener(this);
    // Cleared so that a second Deactivate does not remove the listener again.
    mModeParameter = nullptr;
}

// Ties key learning to the base note entry: selecting it starts learning, and index -1 stops it if
// that entry was being edited. The editing state and focus are read before the base class handles
// the selection, which may change them.
void ProgramModLeftDialogKeyboard::SelectGraphic(int8_t inIndex)
{
    if (inIndex == kBaseNoteEntry)
        mBaseNote->StartKeyLearn();
    else if (inIndex == -1 && IsEditing() && GetFocus() == kBaseNoteEntry)
        mBaseNote->StopKeyLearn();
    CConnectionDialog::SelectGraphic(inIndex);
}

bool ProgramModLeftDialogKeyboard::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (CDialog::HandleEvent(inControlId, inValue))
        return true;
    return CDialog::HandleEvent(inControlId, inValue);
}

}  // namespace UC
