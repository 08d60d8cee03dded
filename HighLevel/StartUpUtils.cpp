// The start-up state machine's steps.
#include "HighLevel/StartUpUtils.h"
#include "HighLevel/UIParameter/UIParameterManager.h"

#include <cstdio>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/KeyboardCardInterface.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ReportAssert.h"

namespace UC {

// Brings the machine up one step at a time: each Step() call reads sStateVar, runs the handler of
// that state and stores the state it returns. The keyboard card's states are rows of two tables,
// one for sending and one for waiting, and share mTimeOutCounter, which a send arms and the
// following waits count down. A refusal or silence of the card leads to kSuSetDspReady just as a
// good start does, so start-up goes on without its answer. From there one step lets the DSPs
// through and sends the kernel settings, and the next asks for a preset and ends in
// kSuStartUpDone.
std::atomic<int32_t> sStateVar{kSuUploadAndRunAudioFpga};

namespace {

void Trace(const char* inLine)
{
    if (CGlobalSettings::GetStartUpDebugTrace())
        std::printf("%s\n", inLine);
}

int32_t SetDspReady()
{
    UC_ASSERT(sStateVar == kSuSetDspReady);
    Trace("StartUpUtils::SetDspReady()");
    if (gLowLevelIOMgr)
        gLowLevelIOMgr->SetDspReady(true);
    // Stored here rather than left to Step(), because the function called next asserts this very
    // state. One step thus passes through 10 and 11 and returns 12.
    sStateVar = kSuSendKernelSettingsToEveryone;
    return StartUpUtils::SendKernelSettingsToEveryone();
}

int32_t LoadDefaultPreset()
{
    Trace("CPresetManager::LoadADefaultPreset();");
    CPresetManager::LoadADefaultPreset();
    return kSuStartUpDone;
}

// The keyboard card's path: each send state sends and arms the wait that follows it.
constexpr int32_t kCardAnswerCycles = 100;
// Wait steps left for the card's answer; one counter serves the four wait states, since only one
// of them is current at a time.
int32_t mTimeOutCounter = 0;

struct CardSendState
{
    int32_t state;
    const char* assertion;
};

constexpr CardSendState kCardSendStates[] = {
    {kSuStartKeyboardCardNormalUserMode, "sStateVar == kSuStartKeyboardCardNormalUserMode"},
    {kSuStartKeyboardCardUpdate, "sStateVar == kSuStartKeyboardCardUpdate"},
    {kSuSendKeyboardCardUpdateData, "sStateVar == kSuSendKeyboardCardUpdateData"},
    {kSuSendEndKeyboardCardUpdate, "sStateVar == kSuSendEndKeyboardCardUpdate"},
};

// nextOnAck is taken on a positive answer only; a refusal or a time-out goes to kSuSetDspReady
// whatever the row says.
struct CardWaitState
{
    int32_t state;
    const char* assertion;
    int32_t nextOnAck;
};

constexpr CardWaitState kCardWaitStates[] = {
    {kSuWaitForStartKeyboardCardNormalUserModeAck, "sStateVar == kSuWaitForStartKeyboardCardNormalUserModeAck",
     kSuSetDspReady},
    {kSuWaitForStartKeyboardCardUpdateAck, "sStateVar == kSuWaitForStartKeyboardCardUpdateAck",
     kSuSendKeyboardCardUpdateData},
    {kSuWaitForKeyboardCardUpdateDataAck, "sStateVar == kSuWaitForKeyboardCardUpdateDataAck",
     kSuSendKeyboardCardUpdateData},
    // A completed update starts the card's new user firmware, as a start without an update does.
    {kSuWaitForEndKeyboardCardUpdateAck, "sStateVar == kSuWaitForEndKeyboardCardUpdateAck",
     kSuStartKeyboardCardNormalUserMode},
};

int32_t SendToCard(const CardSendState& inRow)
{
    UC_ASSERT_TEXT(sStateVar == inRow.state, inRow.assertion);
    // Set anew for each send, so every data block of an update gets the full 100 wait steps and
    // not what the block before it left.
    mTimeOutCounter = kCardAnswerCycles;
    switch (inRow.state) {
    case kSuStartKeyboardCardNormalUserMode:
        KeyboardCardInterface::SendJumpToUser(true);
        return kSuWaitForStartKeyboardCardNormalUserModeAck;
    case kSuStartKeyboardCardUpdate:
        KeyboardCardInterface::SendStartUpdate(true);
        return kSuWaitForStartKeyboardCardUpdateAck;
    // The ack of a block leads back to this state, so blocks follow one another until
    // SendUpdateData returns false and the end message is due.
    case kSuSendKeyboardCardUpdateData:
        return KeyboardCardInterface::SendUpdateData(true) ? kSuWaitForKeyboardCardUpdateDataAck
                                                           : kSuSendEndKeyboardCardUpdate;
    default:
        KeyboardCardInterface::SendEndUpdate(true);
        return kSuWaitForEndKeyboardCardUpdateAck;
    }
}

int32_t WaitForCard(const CardWaitState& inRow)
{
    UC_ASSERT_TEXT(sStateVar == inRow.state, inRow.assertion);
    bool isAck = false;
    // The answer is looked for before the counter moves, so one that arrives on the last wait step
    // still counts.
    if (KeyboardCardInterface::GetUpdateAck(&isAck)) {
        if (!UC_ASSERT_TEXT(isAck, "is_ack"))
            return kSuSetDspReady;
        // Only a completed update removes the firmware file.
        if (inRow.state == kSuWaitForEndKeyboardCardUpdateAck)
            KeyboardCardInterface::RemoveUpdateFile();
        return inRow.nextOnAck;
    }
    // Armed with 100, the counter stays above zero for 99 unanswered steps; the 100th brings it to
    // 0 and ends the wait.
    if (--mTimeOutCounter > 0)
        return inRow.state;
    // The counter has run out here, so this assertion fails and reports the time-out; start-up
    // then carries on with the DSPs.
    UC_ASSERT(mTimeOutCounter);
    return kSuSetDspReady;
}

// A card state's step, or -1 for the other states.
int32_t StepCard(int32_t inState)
{
    for (const CardSendState& row : kCardSendStates)
        if (row.state == inState)
            return SendToCard(row);
    for (const CardWaitState& row : kCardWaitStates)
        if (row.state == inState)
            return WaitForCard(row);
    return -1;
}

// The global levels (top-level module 91, parameters 4 to 6) go to the DSPs again at their own values.
void ResendGlobalLevels()
{
    UIParameterManager* manager = UIParameterManager::GetInstance();
    if (!manager->IsInitialised())
        return;
    for (int32_t index = 4; index <= 6; ++index) {
        UIParameter* parameter = manager->GetUIParameter(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_GLOBAL_LEVELS, index);
        if (parameter != nullptr)
            parameter->SetValueFromIO(parameter->GetValue(), 0, 0, false, false);
    }
}

}  // namespace

int32_t StartUpUtils::SendKernelSettingsToEveryone()
{
    Trace("StartUpUtils::SendKernelSettingsToEveryone()");
    UC_ASSERT(sStateVar == kSuSendKernelSettingsToEveryone);
    Trace("CGlobalSettings::IO_SendSettingsToUsb();");
    CGlobalSettings::IO_SendSettingsToUsb();
    Trace("CGlobalSettings::SendVelocitySettingsToKeyboard();");
    CGlobalSettings::SendVelocitySettingsToKeyboard(true);
    Trace("CGlobalSettings::SendAftertouchSettingsToKeyboard();");
    CGlobalSettings::SendAftertouchSettingsToKeyboard(true);
    Trace("CGlobalSettings::SendCalibrationSettingsToKeyboard();");
    CGlobalSettings::SendCalibrationSettingsToKeyboard(true);
    Trace("CGlobalSettings::SetAndSendGlobalKernelSettingsParameters();");
    CGlobalSettings::SetAndSendGlobalKernelSettingsParameters(true);
    Trace("SendKernelSettingsToEveryone END");
    ResendGlobalLevels();
    return kSuLoadDefaultPreset;
}

int32_t StartUpUtils::Step()
{
    // Starts as the current state, so a state without a handler here, such as 0, 1 or 13, stays as
    // it is.
    int32_t next = sStateVar;
    switch (sStateVar.load()) {
    case kSuSetDspReady:
        next = SetDspReady();
        break;
    case kSuLoadDefaultPreset:
        next = LoadDefaultPreset();
        break;
    default: {
        const int32_t card = StepCard(sStateVar.load());
        if (card >= 0)
            next = card;
        break;
    }
    }
    sStateVar = next;
    return next;
}

}  // namespace UC
