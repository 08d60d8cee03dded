// The base of the effect editor pages and the pages that only bind their layout.
#include "HighLevel/CFxModuleDialog.h"

#include "HighLevel/CFxContainerInterface.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/EffectSlotRecord.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CArpeggioBitmapSlider.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Builds an effect editor page from a layout table and binds its controls to the parameters of the
// container's effect slot. Build creates labels, controls and navigation once; each later Update
// looks the parameters up again, so the same widgets serve whichever program and slot are current.
// The dry/wet knob is kept apart from the other controls because it belongs to the effect mixer
// and depends on the mixer's mode. Navigation index 0 is the title, which opens the effect menu,
// so control n sits at navigation index n + 1.
constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
constexpr uint32_t kLargeFont = 2;
constexpr uint32_t kBoxFlags = 0xC2;  // rounded, centred and filled
constexpr uint32_t kFrameFlag = 0x01;
constexpr uint32_t kRoundedFill = 0x82;
constexpr int32_t kMargin = 3;
constexpr int32_t kParallelMode = 1;

}  // namespace

CFxKnob::CFxKnob(int16_t inRadius) : CKnob1(inRadius, kBlack, kWhite, gFxColorSoft) {}

CFxModuleDialog::CFxModuleDialog(CFxContainerInterface* inContainer, const char* inTitle, uint8_t inNavigableCount)
    : mTitle(inTitle, 130, 14, kBlack, kWhite, kLargeFont, kBoxFlags, kMargin), mContainer(inContainer)
{
    mBounds.w = kWidth;
    mBounds.h = kHeight;
    // The count includes the title and must be set before SetNavigation. The title's row of zeros
    // leads back to itself until Build replaces it.
    InitNavigation(inNavigableCount, 1);
    AddGraphicAt(0, 0, new CRectangle(Rect{0, 0, kWidth, kHeight}, kBlack, gFxColorSoft, kRoundedFill));
    AddGraphicAt(0, 0, &mTitle);
    SetNavigation(0, &mTitle, NavigationRow{0, 0, 0, 0});
}

CFxModuleDialog::~CFxModuleDialog()
{
    // The title is a member: it leaves the children before the dialog deletes them.
    RemoveGraphic(&mTitle);
}

void CFxModuleDialog::Build(const FxPageLayout& inLayout)
{
    // Only the address is kept, and later updates read words and the label index through it, so
    // the layout must outlive the page.
    mLayout = &inLayout;
    for (uint8_t i = 0; i < inLayout.mLabelCount && mLabelCount < kMaxLabels; ++i) {
        const FxLabelRow& row = inLayout.mLabels[i];
        CLabel* label = new CLabel(row.mText, row.mWidth, row.mHeight, kBlack, row.mBackground, row.mFont, row.mFlags,
                                   kMargin);
        AddGraphicAt(row.mX, row.mY, label);
        mLabels[mLabelCount++] = label;
    }
    // The layout's count includes the title: a count of 6 means 5 control rows.
    const int32_t controls = inLayout.mCount - 1;
    for (int32_t i = 0; i < controls && UC_ASSERT_TEXT(i < kMaxControls, "i < kMaxControls"); ++i) {
        const FxControlRow& row = inLayout.mControls[i];
        // Both pointers will refer to the same widget, seen once as a parameter control and once
        // as a graphic. Binding goes through the first; drawing, enabling and navigation go
        // through the second.
        SimpleGraphicControl* binding = nullptr;
        CGraphic* graphic = nullptr;
        if (row.mKind == kFxKnob) {
            CFxKnob* knob = new CFxKnob(row.mSize);
            binding = knob;
            graphic = knob;
            if (row.mWord == kFxDryWet)
                mDryWetKnob = knob;
        } else if (row.mKind == kFxSpeedSwitch) {
            CArpeggioBitmapSlider* slider = new CArpeggioBitmapSlider(row.mHeight, gFxColorSoft);
            binding = slider;
            graphic = slider;
        } else {
            const uint32_t flags = kBoxFlags | (row.mKind == kFxFramedBox ? kFrameFlag : 0);
            CLabelController* box =
                new CLabelController("-", row.mSize, row.mHeight, kBlack, kWhite, row.mFont, flags, kMargin);
            binding = box;
            graphic = box;
        }
        AddGraphicAt(row.mX, row.mY, graphic);
        mControls[i] = graphic;
        mBindings[i] = binding;
        // Remembers the position so that ApplyDryWetRule can find both the binding and the graphic
        // of this knob.
        if (row.mWord == kFxDryWet && row.mKind == kFxKnob)
            mDryWetControl = i;
        mControlCount = i + 1;
    }
    // Done in a second pass because a row may point to a control created after its own.
    for (int32_t i = 0; i < inLayout.mCount; ++i) {
        const NavigationRow row{inLayout.mLeft[i], inLayout.mRight[i], inLayout.mUp[i], inLayout.mDown[i]};
        SetNavigation(static_cast<int8_t>(i), i == 0 ? static_cast<CGraphic*>(&mTitle) : mControls[i - 1], row);
    }
}

SimpleGraphicControl* CFxModuleDialog::GetControl(int32_t inIndex) const
{
    return (inIndex >= 0 && inIndex < mControlCount) ? mBindings[inIndex] : nullptr;
}

CGraphic* CFxModuleDialog::GetControlGraphic(int32_t inIndex) const
{
    return (inIndex >= 0 && inIndex < mControlCount) ? mControls[inIndex] : nullptr;
}

CLabel* CFxModuleDialog::GetLabel(int32_t inIndex) const
{
    return (inIndex >= 0 && inIndex < mLabelCount) ? mLabels[inIndex] : nullptr;
}

// Null means either that there is no such control or that it has no parameter bound.
UIParameter* CFxModuleDialog::GetBoundParameter(int32_t inIndex) const
{
    SimpleGraphicControl* control = GetControl(inIndex);
    return control != nullptr ? control->GetUIParameter() : nullptr;
}

// Refreshes from index 1 on and skips empty entries. Pages bind their parameters before calling
// it, so that the controls update against the new binding.
void CFxModuleDialog::Update()
{
    for (int32_t i = 1; mNavigable && i < mCount; ++i)
        if (mGraphics[i] != nullptr)
            mGraphics[i]->Update();
}

void CFxModuleDialog::SelectGraphic(int8_t inIndex)
{
    // The title is not edited like a control: selecting it asks the container for the effect menu
    // and never reaches the base class.
    if (inIndex == 0) {
        if (mContainer != nullptr)
            mContainer->OpenEffectMenu();
        return;
    }
    CDialog::SelectGraphic(mEditing ? -1 : inIndex);
}

int32_t CFxModuleDialog::GetEffectSlot() const
{
    return mContainer != nullptr ? mContainer->GetEffectSlot() : 0;
}

CProgramPreset* CFxModuleDialog::CurrentProgram()
{
    return CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
}

// The effect slot is added to the first effect module's id, so slot 2 reads module
// kFxFirstModuleId + 2. Nothing is cached, which lets the result follow a change of program or
// slot.
UIParameter* CFxModuleDialog::SlotParameter(int32_t inWord) const
{
    return UIParameterManager::GetInstance()->GetUIParameter(CPresetManager::GetCurrentSlot(),
                                                             kFxFirstModuleId + GetEffectSlot(), inWord);
}

void CFxModuleDialog::BindControl(int32_t inIndex, int32_t inWord)
{
    SimpleGraphicControl* control = GetControl(inIndex);
    if (control == nullptr)
        return;
    // Without a parameter the control is unbound, since it would otherwise stay tied to the one of
    // the previous effect or program.
    if (UIParameter* parameter = SlotParameter(inWord))
        control->SetUIParameter(parameter);
    else
        control->UnbindParameter();
}

void CFxModuleDialog::BindLayoutWords()
{
    // Dry/wet words are left out because they are no word of the effect; ApplyDryWetRule binds
    // that knob.
    for (int32_t i = 0; mLayout != nullptr && i < mControlCount; ++i)
        if (mLayout->mControls[i].mWord != kFxDryWet)
            BindControl(i, mLayout->mControls[i].mWord);
}

void CFxModuleDialog::ApplyDryWetRule()
{
    SimpleGraphicControl* knob = GetControl(mDryWetControl);
    if (knob == nullptr)
        return;
    CLabel* label = mLayout != nullptr ? GetLabel(mLayout->mDryWetLabel) : nullptr;
    const CProgramPreset* program = CurrentProgram();
    // Only mode 0 gives each slot its own dry/wet value, stored in the mixer module at
    // kFxMixerDryWetWord plus the slot. In any other mode, or without a program, the knob is
    // unbound and greyed together with its label.
    if (program != nullptr && program->GetFxMixerMode() == 0) {
        UIParameter* parameter = UIParameterManager::GetInstance()->GetUIParameter(
            CPresetManager::GetCurrentSlot(), kFxMixerModuleId, kFxMixerDryWetWord + GetEffectSlot());
        if (parameter != nullptr)
            knob->SetUIParameter(parameter);
        mControls[mDryWetControl]->Enable();
        if (label != nullptr)
            label->Enable();
        return;
    }
    knob->UnbindParameter();
    mControls[mDryWetControl]->Disable();
    if (label != nullptr)
        label->Disable();
}

// Applies in mode 1, where ApplyDryWetRule has already unbound the knob; it therefore has to run
// after that rule.
void CFxModuleDialog::ShowDryWetFullScale()
{
    const CProgramPreset* program = CurrentProgram();
    if (mDryWetKnob != nullptr && program != nullptr && program->GetFxMixerMode() == kParallelMode)
        mDryWetKnob->ShowFullScale();
}

void CFxModuleDialog::DrawIfShown(CGraphic* inGraphic)
{
    if (inGraphic != nullptr && inGraphic->IsVisible() && inGraphic->IsActive())
        inGraphic->Draw();
}

void CFxModuleDialog::ListenToWords(UIParameterListener* inListener, std::initializer_list<int32_t> inWords)
{
    // The target and module are recorded at this moment so that IsListenedParameter can later
    // recognise notifications from this registration. Words without a parameter are skipped.
    mListenedTarget = CPresetManager::GetCurrentSlot();
    mListenedModule = kFxFirstModuleId + GetEffectSlot();
    for (int32_t word : inWords)
        if (UIParameter* parameter = SlotParameter(word))
            parameter->AddListener(inListener);
}

void CFxModuleDialog::StopListeningToWords(UIParameterListener* inListener, std::initializer_list<int32_t> inWords)
{
    for (int32_t word : inWords)
        if (UIParameter* parameter = SlotParameter(word))
            parameter->RemoveListener(inListener);
}

// Compares with the ids stored by ListenToWords, not with the current slot, and answers false for
// null.
bool CFxModuleDialog::IsListenedParameter(const UIParameter* inParameter) const
{
    return inParameter != nullptr && inParameter->GetTarget() == mListenedTarget &&
           inParameter->GetModuleId() == mListenedModule;
}

// The same layout supplies the navigation size to the base and the rows to Build, so the two
// agree.
CFxLayoutPage::CFxLayoutPage(CFxContainerInterface* inContainer, const FxPageLayout& inLayout)
    : CFxModuleDialog(inContainer, inLayout.mTitle, inLayout.mCount)
{
    Build(inLayout);
}

void CFxLayoutPage::Update()
{
    // Binding comes first, then the dry/wet rule, then the refresh of the controls; the full-scale
    // display goes last so that the refresh does not come after it.
    BindLayoutWords();
    ApplyDryWetRule();
    CFxModuleDialog::Update();
    ShowDryWetFullScale();
}

}  // namespace UC
