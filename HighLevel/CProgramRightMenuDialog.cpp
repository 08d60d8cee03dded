// The program pages' right-hand menu.
#include "HighLevel/CProgramRightMenuDialog.h"

#include "HighLevel/ProgramPageParts.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CRawImage.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/WidgetImages.h"

namespace UC {
namespace {

// The menu's widgets are built once, without parameters, and Update then binds them to the header
// parameters of the current slot. Update also registers the dialog as listener on the play mode,
// whose changes come back through ParameterChanged and run Update again. The second row serves two
// parameters, polyphony or legato, depending on that mode. Its current binding is the only record
// of which one is shown, so Update must run before the menu is usable.
constexpr int32_t kSecondCaption = 1;
// This and kSecondCaption index kCaptionTexts and must move with it if captions are reordered.
constexpr int32_t kDetuneCaption = 4;

const char* const kCaptionTexts[CProgramRightMenuDialog::kCaptionCount] = {
    "Mode", "Legato", "Portamento", "Port. time", "Voice Detune", "Pitch Wheel", "Bend Range",
};
// Captions sit one pixel below the top of their value fields, for example 26 against 25 in the
// second row.
const int16_t kCaptionY[CProgramRightMenuDialog::kCaptionCount] = {9, 26, 43, 60, 77, 101, 118};

CLabelController* NewValue(int16_t inWidth)
{
    return new CLabelController("", inWidth, 10, kProgramPageBlack, kProgramPageWhite, 1, 0xC3, 2);
}

CKnob1* NewKnob()
{
    return new CKnob1(6, kProgramPageBlack, kProgramPageWhite, gProgramColorSoft);
}

CRawImageAlpha* NewQrxLogo()
{
    // Static storage keeps the address given to the widget valid after this function returns.
    // Every call refills the same image.
    static AlphaImage sImage;
    sImage = AsAlphaImage(GetWidgetImage(kImageQrxLogo));
    CRawImageAlpha* logo = new CRawImageAlpha(&sImage);
    logo->SetBounds(Rect{0, 0, static_cast<int16_t>(sImage.w), static_cast<int16_t>(sImage.h)});
    return logo;
}

void Bind(SimpleGraphicControl* ioControl, int32_t inSlot, int32_t inIndex)
{
    ioControl->SetUIParameter(
        UIParameterManager::GetInstance()->GetUIParameter(inSlot, CProgramRightMenuDialog::kHeaderModule, inIndex));
}

}  // namespace

CProgramRightMenuDialog::CProgramRightMenuDialog(SubPageExitCallback inCallback, void* inOwner)
    : mOwner(inOwner), mCallback(inCallback)
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    InitNavigation(kNavCount, 0);
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, kProgramPageGrey));
    AddGraphicAt(4, 4, new CRoundedRectangle(Rect{0, 0, 83, 89}, gProgramColorSoft));
    AddGraphicAt(4, 97, new CRoundedRectangle(Rect{0, 0, 83, 35}, gProgramColorSoft));
    AddGraphicAt(4, 136, new CRoundedRectangle(Rect{0, 0, 83, 37}, gProgramColorSoft));
    for (int32_t i = 0; i < kCaptionCount; ++i) {
        // The captions are kept because mode changes later rename the second one and enable or
        // disable the detune one.
        mCaptions[i] = new CLabel(kCaptionTexts[i], kWidth, 8, kProgramPageBlack, kProgramPageGrey, 1, 0, 3);
        AddGraphicAt(6, kCaptionY[i], mCaptions[i]);
    }
    // Each value field ends at x = 84.
    mModeValue = NewValue(53);
    AddGraphicAt(31, 8, mModeValue);
    mSecondRowValue = NewValue(29);
    AddGraphicAt(55, 25, mSecondRowValue);
    mPortamentoValue = NewValue(29);
    AddGraphicAt(55, 42, mPortamentoValue);
    mPitchWheelValue = NewValue(29);
    AddGraphicAt(55, 100, mPitchWheelValue);
    mBendRangeValue = NewValue(29);
    AddGraphicAt(55, 117, mBendRangeValue);
    mPortamentoTimeKnob = NewKnob();
    AddGraphicAt(71, 57, mPortamentoTimeKnob);
    mVoiceDetuneKnob = NewKnob();
    AddGraphicAt(71, 74, mVoiceDetuneKnob);
    AddGraphicAt(14, 136, NewQrxLogo());
    mQrxKnob = NewKnob();
    AddGraphicAt(71, 146, mQrxKnob);

    // The order here is the navigation order. Entries link to the previous and next one without
    // wrapping: the first gets -1 and 1, and the last has -1 as its next.
    CGraphic* const column[kNavCount] = {mModeValue,         mSecondRowValue,  mPortamentoValue, mPortamentoTimeKnob,
                                         mVoiceDetuneKnob,   mPitchWheelValue, mBendRangeValue,  mQrxKnob};
    for (int8_t n = 0; n < kNavCount; ++n)
        SetNavigation(n, column[n],
                      NavigationRow{-1, -1, static_cast<int8_t>(n - 1), static_cast<int8_t>(n + 1 < kNavCount ? n + 1 : -1)});
}

// Comparing the slot as well as the parameter makes a slot change count as not shown, which forces
// a rebind. An unbound row also gives false, so the first Update always sets it up.
bool CProgramRightMenuDialog::SecondRowShows(int32_t inSlot, int32_t inIndex) const
{
    UIParameter* bound = mSecondRowValue->GetUIParameter();
    return bound != nullptr && bound->GetTarget() == inSlot && bound->GetParameterId() == inIndex;
}

// Called only when the row does not already show this slot's polyphony, so legato is not cleared
// and sent again on each Update.
void CProgramRightMenuDialog::ShowPolyphony(int32_t inSlot)
{
    // Legato is switched off in the program and on the DSPs before polyphony takes the row.
    if (int16_t* legato = GetProgramWord(inSlot, kHeaderModule, kLegato))
        *legato = 0;
    // The DSP message depends on the thread check, but the program word above is cleared
    // regardless.
    if (UC_ASSERT_UI_THREAD())
        UI_SendParameterToDsp(inSlot, kHeaderModule, kLegato, 0, false);
    mCaptions[kSecondCaption]->SetText("Polyphony");
    Bind(mSecondRowValue, inSlot, kPolyphony);
    mCaptions[kDetuneCaption]->Enable();
    mVoiceDetuneKnob->Enable();
}

// Changes only what is displayed; unlike ShowPolyphony it writes no program word and sends nothing
// to the DSPs.
void CProgramRightMenuDialog::ShowLegato(int32_t inSlot)
{
    mCaptions[kSecondCaption]->SetText("Legato");
    Bind(mSecondRowValue, inSlot, kLegato);
    mCaptions[kDetuneCaption]->Disable();
    mVoiceDetuneKnob->Disable();
}

void CProgramRightMenuDialog::Update()
{
    const int32_t slot = CPresetManager::GetCurrentSlot();
    UIParameter* playMode = UIParameterManager::GetInstance()->GetUIParameter(slot, kHeaderModule, kPlayMode);
    // The mode field must be bound before anything else, since the mode is read back from it below
    // to choose the second row.
    mModeValue->SetUIParameter(playMode);
    if (playMode != nullptr)
        playMode->AddListener(this);
    // The UI value the mode field received when it was bound: 0 and 1 are the polyphonic modes.
    const int32_t mode = mModeValue->GetValue();
    // Going from mode 0 to 1 leaves the row alone, while going from 1 to 2 finds no legato binding
    // and calls ShowLegato.
    if (mode == 0 || mode == 1) {
        if (!SecondRowShows(slot, kPolyphony))
            ShowPolyphony(slot);
    } else if (!SecondRowShows(slot, kLegato)) {
        ShowLegato(slot);
    }
    // The qualified calls run the base class version directly, without virtual dispatch.
    mSecondRowValue->SimpleGraphicControl::Update();
    mPortamentoValue->SimpleGraphicControl::Update();
    mPitchWheelValue->SimpleGraphicControl::Update();
    Bind(mPitchWheelValue, slot, kPitchWheel);
    Bind(mBendRangeValue, slot, kBendRange);
    Bind(mPortamentoValue, slot, kPortamento);
    Bind(mPortamentoTimeKnob, slot, kPortamentoTime);
    // Bound in every mode, even while the knob is disabled, so it already follows the right slot
    // when a polyphonic mode enables it.
    Bind(mVoiceDetuneKnob, slot, kVoiceDetune);
    Bind(mQrxKnob, slot, kQrxAmount);
}

void CProgramRightMenuDialog::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    (void)inParameter;
    (void)inValue;
    // The arguments can be ignored because Update reads the mode afresh. The redraw comes after
    // it, so that new captions and enabled states are what gets drawn.
    Update();
    RedrawOnPageColour(this);
}

}  // namespace UC
