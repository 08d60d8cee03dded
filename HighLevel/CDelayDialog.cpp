// The delay page.
#include "HighLevel/CDelayDialog.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/EffectSlotRecord.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "SharedSources/CommandCode.h"

namespace UC {

namespace {

// Lays out nine controls for a two-channel delay and decides which stored word each second-channel
// knob edits. Update binds the controls and registers for the link and ping-pong words; a change
// to either then comes back through OnParameterChanged into ApplyLinkAndPingPong, which rebinds
// the time and feedback knobs. That pass also looks at mLastLink, the link value it last acted on,
// so its result depends on what went before.
constexpr Colour kBlack = 0x0000;
constexpr uint8_t kNoAlignment = 0x00;
constexpr int32_t kTime1Word = 19;
constexpr int32_t kTime2Word = 20;
constexpr int32_t kFeedback1Word = 21;
constexpr int32_t kFeedback2Word = 22;
constexpr int32_t kDampingWord = 26;
constexpr int32_t kLinkWord = 28;
constexpr int32_t kSyncWord = 29;
constexpr int32_t kPingPongWord = 30;
// Index of the "Link:" row in kDelayLabels, counted from 0; moving that row means changing this
// too.
constexpr int32_t kLinkLabel = 7;

constexpr FxLabelRow kDelayLabels[] = {
    {"Time1", 21, 24, 60, 12, kBlack, 1, kNoAlignment},     {"Feedback1", 82, 24, 60, 12, kBlack, 1, kNoAlignment},
    {"Damping", 150, 24, 60, 12, kBlack, 1, kNoAlignment},  {"Time2", 21, 69, 60, 12, kBlack, 1, kNoAlignment},
    {"Feedback2", 82, 69, 60, 12, kBlack, 1, kNoAlignment}, {"Dry/Wet", 150, 69, 60, 12, kBlack, 1, kNoAlignment},
    {"Sync:", 10, 123, 60, 12, kBlack, 1, kNoAlignment},    {"Link:", 68, 123, 60, 12, kBlack, 1, kNoAlignment},
    {"Ping-Pong:", 126, 123, 60, 12, kBlack, 1, kNoAlignment},
};
constexpr FxControlRow kDelayControls[] = {
    {kFxKnob, 20, 35, 11, 0, 0, kTime1Word},         {kFxKnob, 90, 35, 11, 0, 0, kFeedback1Word},
    {kFxKnob, 160, 35, 11, 0, 0, kDampingWord},      {kFxKnob, 20, 80, 11, 0, 0, kTime2Word},
    {kFxKnob, 90, 80, 11, 0, 0, kFeedback2Word},     {kFxKnob, 160, 80, 11, 0, 0, kFxDryWet},
    {kFxValueBox, 30, 123, 25, 12, 1, kSyncWord},    {kFxValueBox, 88, 123, 25, 12, 1, kLinkWord},
    {kFxValueBox, 172, 123, 25, 12, 1, kPingPongWord},
};
// Entry n names the graphic reached from graphic n, and graphic n is control n - 1. Down from
// graphic 1 (Time1) gives 4 (Time2), and kDelayUp[4] gives 1 back.
constexpr int8_t kDelayDown[] = {1, 4, 5, 6, 7, 8, 9, 0, 0, 0};
constexpr int8_t kDelayUp[] = {9, 0, 0, 0, 1, 2, 3, 4, 5, 6};
constexpr int8_t kDelayRight[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
constexpr int8_t kDelayLeft[] = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr FxPageLayout kDelayLayout = {"Delay",    10,       kDelayLabels, 9,         kDelayControls,
                                       kDelayDown, kDelayUp, kDelayRight,  kDelayLeft, 5};

}  // namespace

CDelayDialog::CDelayDialog(CFxContainerInterface* inContainer) : CFxModuleDialog(inContainer, "Delay", 10)
{
    Build(kDelayLayout);
}

int16_t* CDelayDialog::StoredWordAddress(int32_t inWord) const
{
    return CPresetManager::GetParameterAddress(CommandCode_SET_PARAMETER, CPresetManager::GetCurrentSlot(),
                                               kFxFirstModuleId + GetEffectSlot(), inWord);
}

int16_t CDelayDialog::StoredWord(int32_t inWord) const
{
    const int16_t* address = StoredWordAddress(inWord);
    return address != nullptr ? *address : 0;
}

void CDelayDialog::Update()
{
    BindControl(kDamping, kDampingWord);
    BindControl(kSync, kSyncWord);
    BindControl(kLink, kLinkWord);
    BindControl(kPingPong, kPingPongWord);
    ListenToWords(this, {kLinkWord, kPingPongWord});
    // Passing false keeps this pass from writing to the program: mLastLink may still be 1 from an
    // earlier pass while the stored link is 0, which would otherwise count as an unlinking.
    ApplyLinkAndPingPong(StoredWord(kLinkWord), StoredWord(kPingPongWord), false);
    ApplyDryWetRule();
    CFxModuleDialog::Update();
    ShowDryWetFullScale();
}

void CDelayDialog::OnParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    (void)inValue;
    if (!IsListenedParameter(inParameter))
        return;
    // Both words are read back from the program because the pass needs the pair and inValue
    // carries just one. Only a change of the link word may copy; a ping-pong change just rebinds.
    ApplyLinkAndPingPong(StoredWord(kLinkWord), StoredWord(kPingPongWord), inParameter->GetParameterId() == kLinkWord);
    DrawIfShown(this);
}

void CDelayDialog::UnbindParameters()
{
    // Must name the same words that Update listens to.
    StopListeningToWords(this, {kLinkWord, kPingPongWord});
    CDialog::UnbindParameters();
}

// Stored straight into the program and sent as it stands, so that the DSPs play what the program holds.
void CDelayDialog::CopyWord(int32_t inFrom, int32_t inTo)
{
    int16_t* to = StoredWordAddress(inTo);
    if (to == nullptr)
        return;
    *to = StoredWord(inFrom);
    UI_SendParameterToDsp(CPresetManager::GetCurrentSlot(), kFxFirstModuleId + GetEffectSlot(), inTo, *to, false);
}

void CDelayDialog::ApplyLinkAndPingPong(int16_t inLink, int16_t inPingPong, bool inCopy)
{
    // Ping-pong leaves each channel its own time but puts both feedback knobs on word 21, so
    // turning either one edits the same value.
    if (inPingPong == 1) {
        BindControl(kTime1, kTime1Word);
        BindControl(kTime2, kTime2Word);
        BindControl(kFeedback2, kFeedback1Word);
        BindControl(kFeedback1, kFeedback1Word);
        mBindings[kFeedback2]->Update();
        DrawIfShown(mControls[kFeedback2]);
    }
    // With ping-pong on and link unchanged this part is skipped, since it would undo the bindings
    // made just above.
    if (!(inLink == mLastLink && inPingPong == 1)) {
        if (inLink == 1) {
            BindControl(kTime1, kTime1Word);
            BindControl(kFeedback1, kFeedback1Word);
            BindControl(kTime2, kTime1Word);
            BindControl(kFeedback2, kFeedback1Word);
            DrawIfShown(mControls[kTime2]);
            DrawIfShown(mControls[kFeedback2]);
        } else {
            // Only the step from linked to unlinked copies; a repeated 0 would overwrite channel 2.
            if (inCopy && mLastLink == 1) {
                // The copy comes before the rebinding, so the second-channel knobs bind to words
                // that already hold the first channel's values: with word 19 at 80 and word 20 at
                // 40, unlinking leaves both at 80.
                CopyWord(kTime1Word, kTime2Word);
                CopyWord(kFeedback1Word, kFeedback2Word);
            }
            BindControl(kTime1, kTime1Word);
            BindControl(kFeedback1, kFeedback1Word);
            BindControl(kTime2, kTime2Word);
            BindControl(kFeedback2, kFeedback2Word);
        }
        mLastLink = inLink;
    }
    CGraphic* link[] = {GetLabel(kLinkLabel), mControls[kLink]};
    for (CGraphic* graphic : link) {
        // Link is usable only while ping-pong is 0; its label and box change state together.
        if (inPingPong == 0)
            graphic->Enable();
        else
            graphic->Disable();
    }
}

}  // namespace UC
