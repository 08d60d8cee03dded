// A curve page of the keyboard-follow editor.
#include "HighLevel/CKalvexKF_SubDlg.h"

#include "HighLevel/CKbdFollPreview.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CKeyboardOneOctaveSmall.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/KeyLabelController.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

constexpr Colour kGrey = 0x631A;
constexpr uint32_t kValueFlags = 0xC3;
// The low and high notes written on a change of mode: the first mode opens the full range 0 to
// 127, the second sets 50 and 63.
constexpr int16_t kLowPresetModeOne = 0;
constexpr int16_t kHighPresetModeOne = 127;
constexpr int16_t kLowPresetModeTwo = 50;
constexpr int16_t kHighPresetModeTwo = 63;

CLabel* MakeLabel(const char* inText)
{
    return new CLabel(inText, 28, 11, Palette::kBlack, gProgramColor, 1, 0x20, 0);
}

CLabelController* MakeValue()
{
    return new CLabelController("", 25, 11, Palette::kBlack, Palette::kWhite, 1, kValueFlags, 3);
}

KeyLabelController* MakeNote()
{
    return new KeyLabelController(25, 11, Palette::kBlack, Palette::kWhite, 1, kValueFlags, 0);
}

CKnob1* MakeKnob()
{
    return new CKnob1(9, Palette::kBlack, Palette::kWhite, gProgramColor);
}

// Visibility and the enabled state change together, so a control hidden for one mode does not stay
// enabled behind the one shown in its place.
void SetShown(CGraphic* inGraphic, bool inShown)
{
    if (inShown) {
        inGraphic->Show();
        inGraphic->Enable();
    } else {
        inGraphic->Hide();
        inGraphic->Disable();
    }
}

// Navigation by navigable index: left, right, up, down; -1 for none.
const NavigationRow kNavigation[CKalvexKF_SubDlg::kNavCount] = {
    {-1, 1, -1, 2},  // mode
    {0, -1, -1, 3},  // bend
    {-1, 3, 0, 4},   // low
    {2, -1, 1, 6},   // high
    {-1, 5, 2, 5},   // axis
    {4, 6, 4, -1},   // slope 1
    {5, -1, 3, -1},  // slope
};

}  // namespace

// Builds the controls for both modes at once; ApplyMode later chooses which of them show. Nothing
// is bound to a parameter until Update.
CKalvexKF_SubDlg::CKalvexKF_SubDlg()
{
    mBounds = Rect{0, 0, 123, 137};
    AddGraphicAt(0, 0, new CRectangle(Rect{0, 0, 123, 137}, gProgramColor, gProgramColor, 0x82));
    AddGraphicAt(2, 8, MakeLabel("Mode:"));
    mModeValue = MakeValue();
    AddGraphicAt(30, 8, mModeValue);
    AddGraphicAt(58, 8, MakeLabel("Bend:"));
    mBendValue = MakeValue();
    AddGraphicAt(86, 8, mBendValue);
    AddGraphicAt(2, 29, MakeLabel("Low"));
    mLowNote = MakeNote();
    AddGraphicAt(30, 29, mLowNote);
    AddGraphicAt(58, 29, MakeLabel("High"));
    mHighNote = MakeNote();
    AddGraphicAt(86, 29, mHighNote);
    mAxisLabel = MakeLabel("Axis");
    AddGraphicAt(2, 52, mAxisLabel);
    mSlope1Label = MakeLabel("Slope1");
    // Shares its place with the axis label, as the slope 1 knob overlaps the axis note below.
    // ApplyMode shows one pair and hides the other.
    AddGraphicAt(2, 52, mSlope1Label);
    mAxisNote = MakeNote();
    AddGraphicAt(30, 52, mAxisNote);
    mSlope1Knob = MakeKnob();
    AddGraphicAt(34, 49, mSlope1Knob);
    mSlopeLabel = MakeLabel("Slope");
    AddGraphicAt(58, 52, mSlopeLabel);
    mSlopeKnob = MakeKnob();
    AddGraphicAt(90, 49, mSlopeKnob);
    AddGraphicAt(3, 75, new CRectangle(Rect{0, 0, 117, 39}, kGrey, Palette::kWhite, 0x01));
    mPreview = new CKbdFollPreview(Point{0, 0});
    AddGraphicAt(4, 76, mPreview);
    AddGraphic(Point{0, 0}, new CLine(Point{4, 107}, Point{118, 107}, kGrey));
    AddGraphicAt(3, 106, new CLabel("C1   C2  C3  C4   C5", 114, 5, Palette::kBlack, gProgramColor, 1, 0x40, 0));
    // The octaves stand 21 apart at x 3, 24, 45, 66 and 87; the closing piece at 108 continues the
    // same step.
    for (int16_t k = 0; k < 5; ++k) {
        AddGraphicAt(static_cast<int16_t>(3 + 21 * k), 113, new CKeyboardOneOctaveSmall());
    }
    AddGraphicAt(108, 113, new CKeyboardOneOctaveSmall(Point{0, 0}, true));

    InitNavigation(kNavCount, 0);
    // The order must match the enum, kNavigation and the array in GetControl, for all of them are
    // read by the same index.
    CGraphic* const controls[kNavCount] = {mModeValue, mBendValue, mLowNote, mHighNote, mAxisNote, mSlope1Knob, mSlopeKnob};
    for (int8_t i = 0; i < kNavCount; ++i) {
        SetNavigation(i, controls[i], kNavigation[i]);
    }
    // The stored mode is still kNoMode, which is not 0, so a new page has the two-slope layout
    // until Update reads the real mode.
    ApplyMode();
}

// The parameters may outlive the page, so it leaves their lists lest they call a destroyed
// listener.
CKalvexKF_SubDlg::~CKalvexKF_SubDlg()
{
    LeaveKept();
}

// All seven arguments have the same type, so the compiler does not notice a swapped pair. The last
// one drives mSlopeKnob, the slope knob used in both modes.
void CKalvexKF_SubDlg::SetParameterIndices(int32_t inMode, int32_t inBend, int32_t inLow, int32_t inHigh,
                                           int32_t inAxis, int32_t inSlope1, int32_t inSlope2)
{
    mModeIndex = inMode;
    mBendIndex = inBend;
    mLowIndex = inLow;
    mHighIndex = inHigh;
    mAxisIndex = inAxis;
    mSlope1Index = inSlope1;
    mSlope2Index = inSlope2;
}

SimpleGraphicControl* CKalvexKF_SubDlg::GetControl(int32_t inNav) const
{
    SimpleGraphicControl* const controls[kNavCount] = {mModeValue, mBendValue, mLowNote, mHighNote,
                                                       mAxisNote,  mSlope1Knob, mSlopeKnob};
    return (inNav >= 0 && inNav < kNavCount) ? controls[inNav] : nullptr;
}

// Answers null for an index that is no note control, -1 included, so SelectGraphic also uses it to
// test whether key learning applies.
KeyLabelController* CKalvexKF_SubDlg::NoteControl(int32_t inNav) const
{
    switch (inNav) {
    case kLow: return mLowNote;
    case kHigh: return mHighNote;
    case kAxis: return mAxisNote;
    default: return nullptr;
    }
}

void CKalvexKF_SubDlg::BindControl(SimpleGraphicControl* inControl, int32_t inParameter)
{
    UIParameter* parameter =
        UIParameterManager::GetInstance()->GetUIParameter(CPresetManager::GetCurrentSlot(), mModuleId, inParameter);
    if (parameter != nullptr) {
        inControl->SetUIParameter(parameter);
    } else {
        // With no parameter to show, the control is released from its former one instead of going
        // on editing the previous module or slot.
        inControl->UnbindParameter();
    }
}

void CKalvexKF_SubDlg::ListenToKept()
{
    for (UIParameter* parameter : {mLowParameter, mHighParameter, mModeParameter}) {
        if (parameter != nullptr) {
            parameter->AddListener(this);
        }
    }
}

// Clearing the pointers makes a repeated call harmless, which matters because the destructor,
// Update, Deactivate and UnbindParameters all come through here.
void CKalvexKF_SubDlg::LeaveKept()
{
    // Out of their lists the page would not hear of their destruction: it keeps none of them.
    for (UIParameter** kept : {&mLowParameter, &mHighParameter, &mModeParameter}) {
        if (*kept != nullptr) {
            (*kept)->RemoveListener(this);
            *kept = nullptr;
        }
    }
}

void CKalvexKF_SubDlg::ListenPreview()
{
    UIParameter* parameters[CKbdFollPreview::kParameterCount] = {};
    // The preview takes its parameters by position: mode, low, high, axis, slope 2, bend, slope 1.
    // This differs from the order of SetParameterIndices, and a parameter that is not found is
    // passed on as null.
    const int32_t indices[] = {mModeIndex, mLowIndex, mHighIndex, mAxisIndex, mSlope2Index, mBendIndex, mSlope1Index};
    int32_t i = 0;
    for (int32_t index : indices) {
        parameters[i++] =
            UIParameterManager::GetInstance()->GetUIParameter(CPresetManager::GetCurrentSlot(), mModuleId, index);
    }
    mPreview->Listen(parameters);
}

// The answer tells the caller whether it must show the preview again; one that was already hidden
// stays hidden.
bool CKalvexKF_SubDlg::HidePreview()
{
    if (!mPreview->IsVisible()) {
        return false;
    }
    mPreview->Hide();
    return true;
}

// Rebinds the whole page to the current slot and module. The old parameters are left first, while
// the kept pointers still name them, and the new ones are joined last.
void CKalvexKF_SubDlg::Update()
{
    LeaveKept();
    const bool hidden = HidePreview();
    BindControl(mLowNote, mLowIndex);
    BindControl(mHighNote, mHighIndex);
    BindControl(mModeValue, mModeIndex);
    BindControl(mAxisNote, mAxisIndex);
    BindControl(mSlope1Knob, mSlope1Index);
    BindControl(mSlopeKnob, mSlope2Index);
    BindControl(mBendValue, mBendIndex);
    // The kept pointers are taken from the controls after binding, so they name the parameters the
    // controls really hold, or null.
    mLowParameter = mLowNote->GetControlledParameter();
    mHighParameter = mHighNote->GetControlledParameter();
    mModeParameter = mModeValue->GetControlledParameter();
    ListenPreview();
    // The mode is stored without going through ParameterChanged, so opening a page does not
    // overwrite the low and high notes of the curve. A missing mode parameter counts as mode 0.
    mStoredMode = mModeParameter != nullptr ? mModeParameter->GetValue() : 0;
    ApplyMode();
    ListenToKept();
    if (hidden) {
        mPreview->Show();
    }
}

void CKalvexKF_SubDlg::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    // The low and high lists are joined only to hear of their destruction.
    if (inParameter != mModeParameter || inValue == mStoredMode) {
        return;
    }
    // The preview is hidden while low, high and its own parameters are changed, and shown again
    // once they agree.
    const bool hidden = HidePreview();
    const bool modeOne = inValue == 0;
    // Only the values 0 and 1 place the notes, and only when both can be placed. Another value
    // still changes the layout, since ApplyMode treats whatever is not 0 as the second mode.
    if ((modeOne || inValue == 1) && mLowParameter != nullptr && mHighParameter != nullptr) {
        // Going from 0 to 1 writes low 50 and high 63; going back writes 0 and 127. Notes the user
        // had set before are not restored.
        mLowParameter->SetValue(modeOne ? kLowPresetModeOne : kLowPresetModeTwo, 0, 0, false);
        mLowParameter->Refresh(false, 0);
        mHighParameter->SetValue(modeOne ? kHighPresetModeOne : kHighPresetModeTwo, 0, 0, false);
        mHighParameter->Refresh(false, 0);
    }
    ListenPreview();
    if (hidden) {
        mPreview->Show();
    }
    // ApplyMode reads mStoredMode, so the new value is stored first. It also makes a repeated
    // notice of the same mode return early, without placing the notes again.
    mStoredMode = inValue;
    ApplyMode();
    Draw();
}

// Just forgets the pointer and does not call RemoveListener, because the parameter is already
// being destroyed. Later uses of the three pointers test for null.
void CKalvexKF_SubDlg::ParameterDestroyed(UIParameter* inParameter)
{
    for (UIParameter** kept : {&mLowParameter, &mHighParameter, &mModeParameter}) {
        if (*kept == inParameter) {
            *kept = nullptr;
        }
    }
}

void CKalvexKF_SubDlg::ApplyMode()
{
    const bool modeOne = mStoredMode == 0;
    SetShown(mSlope1Label, !modeOne);
    SetShown(mSlope1Knob, !modeOne);
    SetShown(mAxisLabel, modeOne);
    SetShown(mAxisNote, modeOne);
    // Bend stays visible in both modes and is merely disabled in the second, unlike the axis and
    // slope 1 controls, which trade places.
    if (modeOne) {
        mBendValue->Enable();
    } else {
        mBendValue->Disable();
    }
    // The same knob, bound to the slope 2 parameter, serves both modes, so only its label changes.
    mSlopeLabel->SetText(modeOne ? "Slope" : "Slope2");
}

void CKalvexKF_SubDlg::SelectGraphic(int8_t inIndex)
{
    if (KeyLabelController* note = NoteControl(inIndex)) {
        // Selecting a note control makes it learn its value from a key until the selection ends.
        note->StartKeyLearn();
    } else if (inIndex == -1 && IsEditing()) {
        // The focus still names the edited note at this point, so key learning is stopped before
        // the base class handles the end of the selection.
        if (KeyLabelController* edited = NoteControl(GetFocus())) {
            edited->StopKeyLearn();
        }
    }
    CDialog::SelectGraphic(inIndex);
}

void CKalvexKF_SubDlg::Deactivate()
{
    CDialog::Deactivate();
    // A closed page no longer follows changes of mode; it catches up when Update next reads the
    // mode and joins the lists again.
    LeaveKept();
}

void CKalvexKF_SubDlg::UnbindParameters()
{
    // The page gives up its own listening first; the base call then deals with the bindings of the
    // controls.
    LeaveKept();
    CDialog::UnbindParameters();
}

}  // namespace UC
