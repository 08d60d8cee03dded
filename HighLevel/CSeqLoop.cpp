// The GROOVE page's loop panel.
#include "HighLevel/CSeqLoop.h"

#include <cstdio>

#include "HighLevel/SeqPageParts.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/KalvexHardwareSwitch.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/UIHeartBeatManager.h"

namespace UC {

namespace {

// Shows the loop state of the current slot and lets the three switches change it. Update listens
// to the slot's mode and division parameters and makes them report at once; the values come back
// through OnParameterChanged, which sets colours, works out the loop length and starts a flash
// when the division has changed. Switch presses only call the sequencer and leave the display to
// those callbacks. The flash runs on the UI heartbeat, and its counter also tells the parameter
// path whether a flash is under way.
constexpr int32_t kModeWord = SequencerMgr::kLoopOnOffWord;
constexpr int32_t kDivisionWord = SequencerMgr::kLoopDivisionWord;
constexpr Colour kDarkGrey = 0x318C;
constexpr Colour kPale = 0x7F9C;
constexpr Colour kRed = 0x7C00;
// A new division within the first ticks of a flash restarts it; later it only updates the value.
constexpr int32_t kLastRestartTick = 5;

struct Text
{
    const char* text;
    int16_t x;
    int16_t y;
    Colour colour;
    uint32_t font;
    uint32_t flags;
    int32_t margin;
};
// The multiplication cross of font 2 and "2".
constexpr char kTimesTwo[] = "\x1F" "2";
constexpr Text kTexts[] = {
    {"LOOP", 5, 3, kSeqPageBlack, 1, 0x20, 3},
    {"In pattern mode, the buttons Trig, Accent", 13, 13, kDarkGrey, 1, 0x20, 0},
    {"and Slide control the loop functions", 13, 21, kDarkGrey, 1, 0x20, 0},
};
constexpr Text kCaptions[] = {
    {kTimesTwo, 84, 40, kSeqPageBlack, 2, 0x40, 0}, {"/2", 150, 40, kSeqPageBlack, 2, 0x40, 0},
    {"Trig", 18, 67, kSeqPageBlack, 1, 0x40, 0},    {"Accent", 84, 67, kSeqPageBlack, 1, 0x40, 0},
    {"Slide", 150, 67, kSeqPageBlack, 1, 0x40, 0},  {"Div. Factor:", 5, 82, kSeqPageBlack, 1, 0x40, 0},
};
constexpr int16_t kSwitchX[CSeqLoop::kSwitchCount] = {36, 102, 168};
constexpr int16_t kSwitchY = 55;

CLabel* NewText(const Text& inText)
{
    return new CLabel(inText.text, 50, 12, inText.colour, kSeqPageWhite, inText.font, inText.flags, inText.margin);
}

CLabelController* NewValue()
{
    return new CLabelController("", 50, 12, kSeqPageBlack, kPale, 2, 0x42, 3);
}

constexpr NavigationRow kNavigation[] = {{-1, 1, -1, -1}, {0, 2, -1, -1}, {1, -1, -1, -1}};

}  // namespace

CSeqLoop::CSeqLoop()
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    InitNavigation(kSwitchCount, 0);
    mBackground = new CRectangle(Rect{0, 0, kWidth, kHeight}, gSeqColor, kPale, 0x83);
    mBackground->SetRaised();
    AddGraphicAt(0, 0, mBackground);
    for (const Text& text : kTexts)
        AddGraphicAt(text.x, text.y, NewText(text));
    for (int8_t n = 0; n < kSwitchCount; ++n) {
        mSwitches[n] = new KalvexHardwareSwitch(false, 14);
        AddGraphicAt(kSwitchX[n], kSwitchY, mSwitches[n]);
        SetNavigation(n, mSwitches[n], kNavigation[n]);
    }
    mModeValue = NewValue();
    AddGraphicAt(18, 40, mModeValue);
    for (const Text& caption : kCaptions)
        AddGraphicAt(caption.x, caption.y, NewText(caption));
    mDivisionValue = NewValue();
    AddGraphicAt(55, 83, mDivisionValue);
    AddGraphicAt(100, 82, new CLabel("Loop:", 50, 12, kSeqPageBlack, kSeqPageWhite, 1, 0x40, 0));
    mLength = new CLabel("", 50, 12, kSeqPageBlack, kPale, 2, 0x42, 3);
    AddGraphicAt(135, 83, mLength);
    AddGraphicAt(172, 82, new CLabel("STEPS", 50, 12, kSeqPageBlack, kSeqPageWhite, 1, 0x40, 0));
}

CSeqLoop::~CSeqLoop()
{
    // The panel may still be listening to both parameters and, during a flash, to the heartbeat; a
    // registration left behind would call into a destroyed object.
    ListenInstead(&mModeParameter, nullptr, this);
    ListenInstead(&mDivisionParameter, nullptr, this);
    UIHeartBeatManager::GetInstance()->RemoveListener(this);
}

void CSeqLoop::Initialize()
{
    mRange = 0;
    mFlashingSwitch = 0;
    mShownLength = 0;
    // From 0, a slot whose division is 2 counts as an increase at the next report and flashes the
    // half switch.
    mLastDivision = 0;
    mFlashCounter = 0;
}

void CSeqLoop::Update()
{
    UIParameter* mode = SeqSlotParameter(SequencerMgr::kSettingsModuleId, kModeWord);
    UIParameter* division = SeqSlotParameter(SequencerMgr::kSettingsModuleId, kDivisionWord);
    // Another slot's parameters stop reaching the panel once it shows this slot.
    ListenInstead(&mModeParameter, mode, this);
    ListenInstead(&mDivisionParameter, division, this);
    mModeValue->SetUIParameter(mode);
    mDivisionValue->SetUIParameter(division);
    // The explicit report sends the present values through OnParameterChanged, so the panel is
    // filled without waiting for a change.
    if (mode != nullptr)
        mode->NotifyListeners();
    if (division != nullptr)
        division->NotifyListeners();
    SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
    // Hands the slot's stored division to the sequencer, so that both start from the same value.
    if (sequencer != nullptr && division != nullptr)
        sequencer->SetLoopDivision(division->GetValue());
}

bool CSeqLoop::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // Events with value 0 are turned down for every control, before any of the cases below.
    if (inValue == 0)
        return false;
    // Exit is answered with true but does nothing here, and it does not reach the base class.
    if (inControlId == PanelControl::kExit)
        return true;
    if (inControlId != PanelControl::kEnter && inControlId != PanelControl::kEncoderPush)
        return CDialog::HandleEvent(inControlId, inValue);
    SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
    if (sequencer == nullptr)
        return true;
    switch (mFocus) {
    case kLoopSwitch:
        if (sequencer->IsLoopOn())
            sequencer->SetLoopOff(true);
        else
            sequencer->SetLoopOn();
        break;
    // The division counts halvings, so doubling the loop means one halving less, and halving it
    // means one more.
    case kTimesTwoSwitch: sequencer->DecreaseLoopDivision(); break;
    case kHalfSwitch: sequencer->IncreaseLoopDivision(); break;
    default: break;
    }
    return true;
}

void CSeqLoop::UnbindParameters()
{
    mModeValue->UnbindParameter();
    mDivisionValue->UnbindParameter();
    ListenInstead(&mModeParameter, nullptr, this);
    ListenInstead(&mDivisionParameter, nullptr, this);
    CDialog::UnbindParameters();
}

void CSeqLoop::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    OnParameterChanged(inParameter, inValue);
}

void CSeqLoop::ParameterDestroyed(UIParameter* inParameter)
{
    // Both held pointers are offered, because the callback does not say which of the two
    // parameters has gone.
    ForgetParameter(&mModeParameter, inParameter);
    ForgetParameter(&mDivisionParameter, inParameter);
}

void CSeqLoop::OnParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    // One callback serves both parameters, told apart by their id. A null parameter becomes -1,
    // which is no word number, and leads only to the redraw.
    const int32_t index = inParameter != nullptr ? inParameter->GetParameterId() : -1;
    if (index == kModeWord) {
        // A repeated mode leaves before the redraw, whereas a division report always reaches it.
        if (inValue == mLastMode)
            return;
        mLastMode = inValue;
        mModeValue->mTextColour = inValue == 1 ? kRed : kSeqPageBlack;
        mSwitches[kLoopSwitch]->mOn = inValue == 1 ? 1 : 0;
    } else if (index == kDivisionWord) {
        // Runs even when the division is unchanged, because the sequence length or the loop state
        // may differ; OnDivisionChanged filters out repeats by itself.
        ShowLength(inValue);
        OnDivisionChanged(inValue);
    }
    DrawSeqPartIfShown(this);
}

void CSeqLoop::ShowLength(int32_t inDivision)
{
    SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
    if (sequencer == nullptr)
        return;
    int32_t length;
    // A running loop has a length of its own in the sequencer. Otherwise the panel previews what
    // the division would give, and that path alone updates mRange and the permission to divide
    // further.
    if (sequencer->IsLoopOn()) {
        mRange = 0;
        length = sequencer->GetLoopLength();
    } else {
        length = DivideLength(sequencer->GetSequenceLength(), inDivision);
    }
    mShownLength = static_cast<uint16_t>(length);
    char text[16];
    // An uneven split is shown as the rounded-up length and one less: length 3 with mRange set
    // reads "3-2".
    if (mRange != 0)
        std::snprintf(text, sizeof text, "%d-%d", static_cast<int>(length), static_cast<int>(length - 1));
    else
        std::snprintf(text, sizeof text, "%d", static_cast<int>(length));
    mLength->SetText(text);
}

void CSeqLoop::OnDivisionChanged(int32_t inDivision)
{
    if (inDivision == mLastDivision)
        return;
    if (mFlashCounter > kLastRestartTick) {
        mLastDivision = static_cast<int16_t>(inDivision);
        return;
    }
    if (mFlashCounter != 0) {
        // The look is taken back before StartFlash, which may pick the other switch; SetFlashLook
        // acts on mFlashingSwitch, so the old switch would otherwise stay lit.
        SetFlashLook(false);
        mFlashCounter = 0;
    }
    StartFlash(inDivision, mLastDivision);
    mLastDivision = static_cast<int16_t>(inDivision);
}

int32_t CSeqLoop::DivideLength(int32_t inLength, int32_t inDivision)
{
    int32_t u = inLength;
    uint8_t remainder = 0;
    // Halves once more than the division says, so division 0 already gives half. 16 steps with
    // division 1 go 16, 8, 4. Odd values round up and the remainder then sticks: 10 steps with
    // division 1 go 10, 5, 3 with remainder 1, and 7 steps go 7, 4, 2, also with remainder 1.
    for (int32_t n = 0; n <= inDivision; ++n) {
        if (u % 2 != 0) {
            remainder = 1;
            u = u / 2 + 1;
        } else {
            u = u / 2;
        }
    }
    // At length 1 the range is dropped, as it would read "1-0".
    mRange = u == 1 ? 0 : remainder;
    if (SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance())
        sequencer->SetDivisionAllowed(u > 1);
    return u;
}

void CSeqLoop::StartFlash(int32_t inNew, int32_t inOld)
{
    if (inNew == inOld)
        return;
    // A larger division makes a shorter loop, so it flashes the half switch; a smaller one flashes
    // the times-two switch.
    mFlashingSwitch = inNew > inOld ? kHalfSwitch : kTimesTwoSwitch;
    UIHeartBeatManager::GetInstance()->AddListener(this);
}

void CSeqLoop::SetFlashLook(bool inOn)
{
    const Colour colour = inOn ? kRed : kSeqPageBlack;
    mDivisionValue->mTextColour = colour;
    mLength->mTextColour = colour;
    // Only the two division switches flash. The loop switch follows the mode in OnParameterChanged
    // and must not be changed here.
    if (mFlashingSwitch == kTimesTwoSwitch || mFlashingSwitch == kHalfSwitch)
        mSwitches[mFlashingSwitch]->mOn = inOn ? 1 : 0;
}

void CSeqLoop::OnUIHeartBeat()
{
    // The count starts from 0 and the look changes only on the two exact ticks, with a redraw on
    // each.
    ++mFlashCounter;
    if (mFlashCounter == kFlashOn || mFlashCounter == kFlashOff) {
        SetFlashLook(mFlashCounter == kFlashOn);
        DrawSeqPartIfShown(this);
    } else if (mFlashCounter > kFlashOff) {
        // One tick after the look went off, the panel leaves the heartbeat. The counter must
        // return to 0, since OnDivisionChanged takes any other value for a flash in progress.
        UIHeartBeatManager::GetInstance()->RemoveListener(this);
        mFlashCounter = 0;
    }
}

}  // namespace UC
