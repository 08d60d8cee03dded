// The module page pattern: construction from tables, binding by module, listener lists.
#include "HighLevel/CModulePage.h"

#include <cstring>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SimpleGraphicControl.h"
#include "LowLevel/SkinColours.h"

namespace UC {

// Gives module pages their common construction and parameter handling. A page first turns its
// table of pieces into graphics, with the controls kept by navigation index in mControls, and then
// links them with SetNavigationTable. BindModule attaches those controls to the parameters of one
// module in the current program slot, after which ListenTo can register the page for changes. The
// listened parameters are kept in mListened so that rebinding or unbinding can take the page off
// their lists again. The PWM methods apply one shared rule for enabling and linking controls.
ModulePageLook CModulePage::KalvexLook()
{
    using namespace Palette;
    // The second copy of the skin key holds its built-in default, 0x531D, as the title label does.
    return ModulePageLook{gKalvexModuleColor2, kBlack, kWhite, 3, kWhite, kBlack, 3, kBlack, kWhite};
}

// The number of navigation places is fixed here, and later calls check their indices and tables
// against it. It must not exceed kMaxControls, the limit that the other methods apply to
// mControls.
CModulePage::CModulePage(CConnectionDialog* inConnectionDialog, int16_t inWidth, uint8_t inNavCount,
                         const ModulePageLook& inLook)
    : SynthModuleDialog(inConnectionDialog), mLook(inLook)
{
    SetBounds(Rect{0, 0, inWidth, kPageHeight});
    UC_ASSERT(inNavCount <= kMaxControls);
    InitNavigation(inNavCount, 0);
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, inWidth, kPageHeight}, mLook.mBackground));
}

CLabel* CModulePage::MakeCaption(const char* inText, int16_t inW, int16_t inH, uint32_t inAlignment) const
{
    return new CLabel(inText, inW, inH, mLook.mCaptionText, mLook.mCaptionBackground, 1, inAlignment,
                      mLook.mCaptionMargin);
}

CLabelController* CModulePage::MakeValueField(const char* inText, int16_t inW, int16_t inH, uint32_t inFlags) const
{
    return new CLabelController(inText, inW, inH, mLook.mFieldText, mLook.mFieldBackground, 1, inFlags,
                                mLook.mFieldMargin);
}

CKnob1* CModulePage::MakeKnob(int16_t inRadius) const
{
    return new CKnob1(inRadius, mLook.mKnobColour, mLook.mKnobFill, mLook.mBackground);
}

// The line spans the page width already set by the constructor and uses the title colours rather
// than mLook. The label is returned so that the page can pass it to UseAsTitle.
CLabel* CModulePage::AddHeaderLine(const char* inText, int16_t inY)
{
    CLabel* label = new CLabel(inText, mBounds.w, 12, gKalvexModuleTitle, gKalvexModuleColor2, 2, 0x40, 3);
    AddGraphicAt(0, inY, label);
    return label;
}

void CModulePage::UseAsTitle(CLabel* inLabel, bool inShowNumber)
{
    const char* text = inLabel->GetText();
    size_t length = strlen(text);
    // A text that is too long is cut for mTitle, so the copy and its terminator stay within the
    // limit. The label itself keeps its full text.
    if (!UC_ASSERT_TEXT(length <= MAX_TITLE_LENGTH - 2, "strlen(inTitle) <= MAX_TITLE_LENGTH-2")) {
        length = MAX_TITLE_LENGTH - 2;
    }
    memcpy(mTitle, text, length);
    mTitle[length] = '\0';
    mTitleLabel = inLabel;
    mShowNumber = inShowNumber;
}

void CModulePage::AddPieces(const ModulePagePiece* inPieces, size_t inCount)
{
    for (size_t i = 0; i < inCount; ++i) {
        const ModulePagePiece& piece = inPieces[i];
        switch (piece.mKind) {
        case ModulePagePiece::kCaption:
            AddGraphicAt(piece.mX, piece.mY, MakeCaption(piece.mText, piece.mW, piece.mH, piece.mFlags));
            break;
        case ModulePagePiece::kValueField:
            AddControl(piece.mNav, piece.mX, piece.mY, MakeValueField(piece.mText, piece.mW, piece.mH, piece.mFlags));
            break;
        case ModulePagePiece::kKnob:
            // A knob has no height of its own: mW serves as its radius.
            AddControl(piece.mNav, piece.mX, piece.mY, MakeKnob(piece.mW));
            break;
        case ModulePagePiece::kFrame:
            // Unlike captions, fields and knobs, a frame takes its colours from the piece and not
            // from the page's look.
            AddGraphicAt(piece.mX, piece.mY,
                         new CRectangle(Rect{0, 0, piece.mW, piece.mH}, piece.mForeground, piece.mBackground,
                                        piece.mFlags));
            break;
        }
    }
}

// The control is placed on the page in any case, but it is kept in mControls only under a valid
// index; otherwise GetControl doesn't find it, and it can't be bound or enabled by index.
void CModulePage::AddControl(int8_t inNav, int16_t inX, int16_t inY, SimpleGraphicControl* inControl)
{
    AddGraphicAt(inX, inY, inControl);
    if (UC_ASSERT(inNav >= 0 && inNav < mCount && inNav < kMaxControls)) {
        mControls[inNav] = inControl;
    }
}

// Row i describes control i, so the table must be in navigation order and as long as the
// navigation. The controls have to be added before this call, since their pointers are handed over
// here.
void CModulePage::SetNavigationTable(const ModulePageNav* inRows, size_t inCount)
{
    UC_ASSERT(inCount == mCount);
    for (size_t i = 0; i < inCount && i < static_cast<size_t>(kMaxControls); ++i) {
        const ModulePageNav& row = inRows[i];
        SetNavigation(static_cast<int8_t>(i), mControls[i], NavigationRow{row.left, row.right, row.up, row.down});
    }
}

// Null for an index out of range is what lets the binding, enabling and drawing methods below take
// any index and simply do nothing.
SimpleGraphicControl* CModulePage::GetControl(int32_t inNav) const
{
    return (inNav >= 0 && inNav < mCount && inNav < kMaxControls) ? mControls[inNav] : nullptr;
}

// The page leaves the old parameters' listener lists before its controls move to new ones;
// otherwise it would go on hearing from the previous module. Nothing is registered again here, so
// ListenTo has to be called after each BindModule.
void CModulePage::BindModule(int32_t inModuleId, const ModulePageBinding* inBindings, size_t inCount)
{
    SynthModuleDialog::SetModule(inModuleId);
    LeaveListenerLists();
    BindControls(inModuleId, inBindings, inCount);
}

void CModulePage::BindControls(int32_t inModuleId, const ModulePageBinding* inBindings, size_t inCount)
{
    for (size_t i = 0; i < inCount; ++i) {
        const ModulePageBinding& binding = inBindings[i];
        // A binding marked kBoundModule follows the module the page shows, while another value
        // names a fixed module. One table can therefore mix both.
        BindControl(binding.mNav,
                    binding.mModule == ModulePageBinding::kBoundModule ? inModuleId : binding.mModule,
                    binding.mParameter);
    }
}

// The parameter is looked up for the slot that is current at this call, so a change of slot needs
// a new binding.
void CModulePage::BindControl(int8_t inNav, int32_t inModuleId, int32_t inParameter)
{
    SimpleGraphicControl* control = GetControl(inNav);
    if (control == nullptr) {
        return;
    }
    UIParameter* parameter =
        UIParameterManager::GetInstance()->GetUIParameter(CPresetManager::GetCurrentSlot(), inModuleId, inParameter);
    // A slot whose program lacks the module has no parameter: the control shows nothing.
    if (parameter != nullptr) {
        control->SetUIParameter(parameter);
    } else {
        control->UnbindParameter();
    }
}

void CModulePage::ListenTo(int8_t inNav)
{
    SimpleGraphicControl* control = GetControl(inNav);
    UIParameter* parameter = control != nullptr ? control->GetControlledParameter() : nullptr;
    if (parameter == nullptr) {
        return;
    }
    // The whole array is searched for the parameter before a free place is taken. If place 0 was
    // freed and the parameter sits in place 1, a single pass would register the page twice.
    for (UIParameter*& place : mListened) {
        if (place == parameter) {
            return;
        }
    }
    for (UIParameter*& place : mListened) {
        if (place == nullptr) {
            place = parameter;
            parameter->AddListener(this);
            return;
        }
    }
    // With all places taken the parameter isn't registered, and the page gets no changes from it.
    UC_ASSERT_TEXT(false, "a free listener place");
}

// Each place is cleared once the page is off that list, so a second call in a row does nothing.
void CModulePage::LeaveListenerLists()
{
    for (UIParameter*& place : mListened) {
        if (place != nullptr) {
            place->RemoveListener(this);
            place = nullptr;
        }
    }
}

void CModulePage::UnbindParameters()
{
    // The listener lists are left first, before the base class detaches the controls from their
    // parameters.
    LeaveListenerLists();
    CDialog::UnbindParameters();
}

// Changes have no effect at this level, so a page that listens has to supply its own reaction.
void CModulePage::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    (void)inParameter;
    (void)inValue;
}

// The place is only cleared, without RemoveListener, because the parameter is going away. If the
// pointer stayed, LeaveListenerLists would later call into a destroyed object.
void CModulePage::ParameterDestroyed(UIParameter* inParameter)
{
    for (UIParameter*& place : mListened) {
        if (place == inParameter) {
            place = nullptr;
        }
    }
}

// An unbound or missing control reads as 0, which can't be told from a parameter whose value is 0.
int16_t CModulePage::ControlValue(int8_t inNav) const
{
    SimpleGraphicControl* control = GetControl(inNav);
    UIParameter* parameter = control != nullptr ? control->GetControlledParameter() : nullptr;
    return parameter != nullptr ? parameter->GetValue() : 0;
}

void CModulePage::SetControlEnabled(int8_t inNav, bool inEnabled)
{
    SimpleGraphicControl* control = GetControl(inNav);
    if (control == nullptr) {
        return;
    }
    if (inEnabled) {
        control->Enable();
    } else {
        control->Disable();
    }
}

void CModulePage::DrawControl(int8_t inNav)
{
    if (SimpleGraphicControl* control = GetControl(inNav)) {
        static_cast<CGraphic*>(control)->Draw();
    }
}

void CModulePage::SetDownNeighbour(int8_t inNav, int8_t inDown)
{
    // This also guards the index into mDown, since GetControl gives null for one out of range.
    if (GetControl(inNav) != nullptr) {
        mDown[inNav] = inDown;
    }
}

// Width and the PWM switch need the square shape; depth and rate need PWM on as well. The downward
// links follow: with square and PWM on, they lead from aboveDepth to depth and from width to rate.
// With PWM off, both lead to the switch, so that the focus isn't sent to a disabled control below.
void CModulePage::ApplyPwmRule(const PwmControls& inControls, int16_t inShape, int16_t inPwm)
{
    const bool square = inShape == kSquare;
    SetControlEnabled(inControls.width, square);
    SetControlEnabled(inControls.pwmSwitch, square);
    const bool pwm = square && inPwm == kPwmOn;
    SetControlEnabled(inControls.depth, pwm);
    SetControlEnabled(inControls.rate, pwm);
    SetDownNeighbour(inControls.aboveDepth, pwm ? inControls.depth : inControls.pwmSwitch);
    SetDownNeighbour(inControls.width, pwm ? inControls.rate : inControls.pwmSwitch);
}

// A notification carries one value, but the rule needs two, so the caller keeps shape and PWM
// between calls. With square stored and PWM off, a change to kPwmOn updates ioPwm alone and then
// enables depth and rate.
void CModulePage::TakePwmChange(const PwmControls& inControls, UIParameter* inParameter, int16_t inValue,
                                int16_t& ioShape, int16_t& ioPwm)
{
    const int32_t index = inParameter->GetParameterId();
    if (index == kShapeParameter) {
        ioShape = inValue;
    } else if (index == kPwmParameter) {
        ioPwm = inValue;
    }
    ApplyPwmRule(inControls, ioShape, ioPwm);
    // The four controls are drawn after the rule has run, so that they show their new enabled
    // state.
    DrawControl(inControls.depth);
    DrawControl(inControls.rate);
    DrawControl(inControls.width);
    DrawControl(inControls.pwmSwitch);
}

}  // namespace UC
