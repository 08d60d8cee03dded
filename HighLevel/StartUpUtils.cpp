// The start-up state machine's steps.
#include "HighLevel/StartUpUtils.h"

#include <cstdio>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ReportAssert.h"

namespace UC {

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
    sStateVar = kSuSendKernelSettingsToEveryone;
    return StartUpUtils::SendKernelSettingsToEveryone();
}

int32_t LoadDefaultPreset()
{
    Trace("CPresetManager::LoadADefaultPreset();");
    CPresetManager::LoadADefaultPreset();
    return kSuStartUpDone;
}

}  // namespace

int32_t StartUpUtils::SendKernelSettingsToEveryone()
{
    Trace("StartUpUtils::SendKernelSettingsToEveryone()");
    UC_ASSERT(sStateVar == kSuSendKernelSettingsToEveryone);
    Trace("SendKernelSettingsToEveryone END");
    return kSuLoadDefaultPreset;
}

int32_t StartUpUtils::Step()
{
    int32_t next = sStateVar;
    switch (sStateVar.load()) {
    case kSuSetDspReady:
        next = SetDspReady();
        break;
    case kSuLoadDefaultPreset:
        next = LoadDefaultPreset();
        break;
    case kSuStartKeyboardCardNormalUserMode:
    case kSuWaitForStartKeyboardCardNormalUserModeAck:
    case kSuStartKeyboardCardUpdate:
    case kSuWaitForStartKeyboardCardUpdateAck:
    case kSuSendKeyboardCardUpdateData:
    case kSuWaitForKeyboardCardUpdateDataAck:
    case kSuSendEndKeyboardCardUpdate:
    case kSuWaitForEndKeyboardCardUpdateAck:
        // Without the card's protocol the card path ends as every failed card step does.
        next = kSuSetDspReady;
        break;
    default:
        break;
    }
    sStateVar = next;
    return next;
}

}  // namespace UC
