// The DSP messages on the IO thread: status (ready, errors, demo clock, level bars), module feedback,
// the firmware version, the preset-load handshake and the replies that the hardware test and the
// firmware update wait for.
#include <cstdio>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/DemoPlayer.h"
#include "HighLevel/DspInfoMessageHandler.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CDSPParser.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ThreadOwnership.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/SysexMessage.h"

namespace UC {
namespace {

// Dispatches one DSP message by the low seven bits of its first byte; for status and feedback
// messages the second byte then picks the kind and the next two carry operands. Some messages end
// here as LED changes, demo ticks, console lines or ready bits, while others are posted to the UI
// mailbox or handed to a registered callback. In the preset handshake, PROG_READY_TO_LOAD replies
// add slot bits until all four are present. That sets mAllProgReadyToLoad, which the IO cycle
// needs before it releases its scheduled DSP messages, and PRESET_LOADED clears the flag again.
constexpr uint8_t kAllSlotsReady = 0x0F;
// All four payload bytes go out over USB, though the console line shows only the first three.
constexpr int kVersionPayloadBytes = 4;
constexpr int kDspHandlerChannel = 5;

// Carried in data[1] of a DSP_STATUS message; ProcessDspStatus ignores values not listed here.
enum DspStatusKind : uint8_t
{
    kDspStatusReady = 1,
    kDspStatusError = 3,
    kDspStatusClockTick = 6,
    kDspStatusLevelBars = 7,
};

// Carried in data[1] of a MODULE_FEEDBACK message. Play positions are handled on the IO thread;
// the other two kinds are passed to the UI thread.
enum ModuleFeedbackKind : uint8_t
{
    kFeedbackPlayPosition = RackZantrelIOManager::kPlayPositionFeedback,
    kFeedbackLoopLength = 3,
    kFeedbackPatternChanged = 4,
};

// The position is the meaning: location n is entry n - 1, so an insertion in the middle would
// rename every later location. UPDATE_FLASH stands for both 2 and 38.
const char* const kDspErrorLocations[] = {
    "RUN_LOOP", "UPDATE_FLASH", "MAP_TO_VOICE", "PROCESS_CMD", "PROG_CONFIG", "PROG_PRESET_CHUNK",
    "PROG_UPDATE_IO_COUNT", "PROG_PROCESS_PROG_MODULES", "PROG_UPDATE_PROG_MODULE", "PROG_UPDATE_TOP_MODULE",
    "PROG_VOICE_ON", "PROG_ADD_PROG_CONN", "PROG_ADD_TOP_CONN", "VOICE_CONFIG", "VOICE_RECONFIG", "VOICE_ADD_CONN",
    "VOICE_FAST_RELEASE", "VOICE_RELEASE_MODULE", "VOICE_AMPLITUDE", "VOICE_RENDER", "PROCESS_TRIGG",
    "FILTER_PROCESS", "FADER_PROCESS", "CHORUS_PROCESS", "DELAY_PROCESS", "REVERB_PROCESS", "RINGMOD_PROCESS",
    "WAVEOSC_PROCESS", "EFFECT_CONFIG", "DUALPHASER_PROCESS", "MIXER_PROCESS", "JOYMIXER_PROCESS", "MULTI_PROCESS",
    "FXMEMMGR_CREATE_LINE", "FXMEMMGR_WALKTHRU_TCBS", "FXMEMMGR_MOVE_MEMORY", "FXMEMMGR_GET_WAVE_TABLE",
    "UPDATE_FLASH", "VOICE_LIST", "VOICE_INFO",
};
// Also catches a forgotten comma, which would silently join two neighbouring names into one
// string.
static_assert(sizeof(kDspErrorLocations) / sizeof(kDspErrorLocations[0]) == 40, "locations 1 to 40");

// Numbered from 1 like the locations, so new codes belong at the end, together with a new count in
// the assertion below.
const char* const kDspErrorCodes[] = {
    "GLOBAL_FLAG", "HARDWARE_ERROR", "CMD_FIFO_OVERFLOW", "VOICE_CONFIG", "VOICE_DEADLINE", "COMMAND_DEADLINE",
    "RELEASE_VOICES_DEADLINE", "ALLOC_MODULES", "CONNECT_MODULES", "CONFIG_MODULES", "NULL_MODULE",
    "NULL_SRC_MODULE", "NULL_DST_MODULE", "NULL_ANALBUF", "NULL_BUFFER", "FX_NULL_ANALBUF", "FX_NULL_BUFFER",
    "PARSE_MSG", "FXMIX_TIME_OUT", "DSP2_STATUS_TIME_OUT", "VCA_SUBMIX_TIME_OUT", "INVALID_EVENT_STATE",
    "INVALID_COMMAND_CODE", "INVALID_MODULE_ID", "NULL_ENV", "NULL_VCA", "NON_CONSISTENT_LINKS",
    "INVALID_LINE_NUM", "NON_CONSISTENT_DMA_SIZES", "INVALID_DMA_SIZE", "INVALID_DMA_SRC_ADDRESS",
    "INVALID_DMA_DST_ADDRESS", "OUT_OF_RANGE_DMA_SRC_ADDRESS", "OUT_OF_RANGE_DMA_DST_ADDRESS", "NOT_A_NUMBER",
    "INVALID_PROG_NUM", "VOICE_LIST_OUT_OF_RANGE_ADD_INDEX", "VOICE_LIST_OUT_OF_RANGE_REMOVE_INDEX",
    "VOICE_LIST_DOUBLE_ADD", "VOICE_LIST_DOUBLE_FREE", "VOICE_LIST_INVALID_PREV_NEXT_INDEX",
    "VOICE_LIST_OUT_OF_RANGE_NEXT_INDEX", "VOICE_LIST_OUT_OF_RANGE_PREV_INDEX", "VOICE_INFO_OUT_OF_RANGE_ADD_INDEX",
    "VOICE_INFO_OUT_OF_RANGE_REMOVE_INDEX", "VOICE_INFO_DOUBLE_ADD", "VOICE_INFO_DOUBLE_FREE",
};
static_assert(sizeof(kDspErrorCodes) / sizeof(kDspErrorCodes[0]) == 47, "codes 1 to 47");

// Entry n of a 1-based name table; "????" outside it.
template <size_t N>
const char* NameOf(const char* const (&inNames)[N], int inNumber)
{
    return (inNumber >= 1 && inNumber <= static_cast<int>(N)) ? inNames[inNumber - 1] : "????";
}

// The bytes of a DSP message's record in use: the header and a long message's payload, at least the
// message's length; the parser leaves the rest of the record zero.
uint32_t DspRecordBytesInUse(const IOToUIEvent& inMessage)
{
    const uint32_t header = kDspMessageHeaderSize;
    // For a long message, length counts only the payload, so the header is added; for a short one
    // it is taken as the whole size.
    uint32_t data = (inMessage.data[0] & kDspLongMessageFlag) != 0 ? header + inMessage.length : inMessage.length;
    data = data < header ? header : data;
    // Capped at the record's data array, so an excessive length cannot make the post read past the
    // event.
    data = data > kIOToUIEventDataSize ? kIOToUIEventDataSize : data;
    return kIOToUIEventHeaderSize + data;
}

// Reads four bytes whatever the message length, and inFormat must hold exactly four integer
// conversions.
void TraceFour(const char* inFormat, const uint8_t* inData)
{
    std::printf(inFormat, inData[0], inData[1], inData[2], inData[3]);
}

// Bar 1 grows from LED 11 towards 8, bar 2 from 15 towards 12; both share one bank, sent with the last.
void IO_ShowDspLevelBars(int inFirst, int inSecond)
{
    LedMgr* leds = LedMgr::GetInstance();
    constexpr int32_t kFirstBarTop = LedMgr::kFirstDspBarLed + LedMgr::kDspBarSteps - 1;
    for (int32_t step = 0; step < LedMgr::kDspBarSteps; ++step) {
        // With inFirst 2, LEDs 11 and 10 are lit and 9 and 8 dark. Zero or less darkens the whole
        // bar, 4 or more lights all of it.
        leds->SetLed(kFirstBarTop - step, step < inFirst, false, true);
        leds->SetLed(LedMgr::kLastDspBarLed - step, step < inSecond, step == LedMgr::kDspBarSteps - 1, true);
    }
}

}  // namespace

const char* RackZantrelIOManager::GetDspErrorLocationName(int inLocation)
{
    return NameOf(kDspErrorLocations, inLocation);
}

const char* RackZantrelIOManager::GetDspErrorCodeName(int inCode)
{
    return NameOf(kDspErrorCodes, inCode);
}

// The context is stored before the callback's release store, so the IO thread that loads the new
// callback with acquire also sees its context. A null callback makes the IO thread drop the test
// and update replies.
void RackZantrelIOManager::SetDspMessageHandler(IOEventCallback inCallback, void* inContext)
{
    mDspHandlerContext.store(inContext, std::memory_order_relaxed);
    mDspHandler.store(inCallback, std::memory_order_release);
}

void RackZantrelIOManager::ProcessDspMessage(IOToUIEvent& ioMessage)
{
    const uint8_t* data = ioMessage.data;
    // Bit 7 is not part of the command: first bytes 0x85 and 0x05 both select command 5.
    const uint8_t command = data[0] & 0x7F;
    // The log mode keeps the link to the information upload.
    if (IsLogModeOn() && command != CommandCode_DSP1_INFO && command != CommandCode_DSP2_INFO)
        return;
    switch (command) {
    case CommandCode_MAPPED_VALUE:
        std::printf("DEPRECATED MAPPED_VALUE MESSAGE\n");
        break;
    case CommandCode_VERSION_DSP:
        ForwardDspVersion(data);
        break;
    case CommandCode_DSP_STATUS:
        ProcessDspStatus(ioMessage);
        break;
    case CommandCode_MODULE_FEEDBACK:
        ProcessModuleFeedback(ioMessage);
        break;
    case CommandCode_DSP1_INFO:
    case CommandCode_DSP2_INFO:
        DspInfoMessageHandler::ProcessInfoReply(data, static_cast<int>(ioMessage.length));
        break;
    case CommandCode_PROG_READY_TO_LOAD:
        ProcessProgReadyToLoad(data[1]);
        break;
    case CommandCode_PROG_READY:
        if (gTracePresetLoad)
            std::printf("++UC PROG_READY %x\n", data[1]);
        // Bits only accumulate here; they are cleared when a NEW_PRESET message is put in the DSP
        // output.
        gProgReadyMask |= data[1] & kAllSlotsReady;
        break;
    case CommandCode_PRESET_LOADED:
        if (gTracePresetLoad)
            std::printf("++UC PRESET_LOADED\n");
        // Closes the gate for scheduled DSP messages, which then wait for the next complete
        // handshake.
        mAllProgReadyToLoad = 0;
        CPresetManager::EndPresetLoad();
        break;
    case CommandCode_LOOPBACK_TEST:
    case CommandCode_HARDWARE_TEST:
    case CommandCode_DSP_FLASH_CHUNK:
    case CommandCode_START_DSP_UPDATE:
    case CommandCode_STOP_DSP_UPDATE:
        // The handler runs inside this call, on the IO thread, so a slow one delays the whole
        // cycle. It gets a pointer into ioMessage, not a copy.
        if (IOEventCallback handler = mDspHandler.load(std::memory_order_acquire))
            handler(kDspHandlerChannel, data, ioMessage.length, mDspHandlerContext.load(std::memory_order_relaxed));
        break;
    default:
        break;
    }
}

void RackZantrelIOManager::ProcessProgReadyToLoad(uint8_t inSlots)
{
    if (gTracePresetLoad)
        std::printf("++UC PROG_READY_TO_LOAD %x\n", inSlots);
    // Replies may come singly or together: 0x03 followed by 0x0C gives 0x0F. After a NEW_PRESET
    // for slot 2 alone the mask is 0x0D, and one reply of 0x02 completes it again.
    gProgReadyToLoadMask |= inSlots & kAllSlotsReady;
    if (gProgReadyToLoadMask == kAllSlotsReady) {
        if (gTracePresetLoad)
            std::printf("++UC ALL PROG_READY_TO_LOAD\n");
        mAllProgReadyToLoad = 1;
    }
}

void RackZantrelIOManager::ForwardDspVersion(const uint8_t* inData)
{
    // The version bytes follow the first four bytes of the message, with the build number first.
    const uint8_t* payload = inData + 4;
    std::printf("DSP_VERSION: Build=0x%02x Minor=0x%02x Major=0x%02x\n", payload[0], payload[1], payload[2]);
    SysexMessage message;
    const uint8_t deviceId = CGlobalSettings::GetDeviceId();
    BuildSysexMessage(message, CommandCode_VERSION_DSP, payload, kVersionPayloadBytes, deviceId, true);
    UC_ASSERT_IO_THREAD();
    mLowLevelIOMgr->IO_PrepareMessage(IODRIVER_USB_LINK, message.bytes, static_cast<int>(message.length));
}

void RackZantrelIOManager::ProcessDspStatus(IOToUIEvent& ioMessage)
{
    const uint8_t* data = ioMessage.data;
    if (gTraceDspStatus)
        TraceFour("DSP_STATUS: 0x%02x 0x%02x 0x%02x 0x%02x\n", data);
    switch (data[1]) {
    case kDspStatusReady:
        std::printf("#### DSP READY\n");
        break;
    case kDspStatusError: {
        const int location = static_cast<int8_t>(data[2]);
        const int code = static_cast<int8_t>(data[3]);
        std::printf("#### DSP ERROR (%d/%d) %s/%s\n", location, code, GetDspErrorLocationName(location),
                    GetDspErrorCodeName(code));
        break;
    }
    case kDspStatusClockTick:
        DemoPlayer::GetInstance()->Tick();
        break;
    case kDspStatusLevelBars:
        IO_ShowDspLevelBars(static_cast<int8_t>(data[2]), static_cast<int8_t>(data[3]));
        break;
    default:
        break;
    }
}

// Only the current slot's play position is shown. A stop that leaves a pattern change waiting hands
// the commit to the UI thread as the slot's pattern-changed report.
void RackZantrelIOManager::ProcessPlayPosition(const IOToUIEvent& inMessage)
{
    const int position = static_cast<int8_t>(inMessage.data[2]);
    const int slot = static_cast<int8_t>(inMessage.data[3]);
    // A position byte of 0xFF becomes -1, the lowest value let through; anything below it or past
    // the last step is dropped before the sequencer sees it.
    if (position < -1 || position >= SeqPattern::kStepCount || slot != CPresetManager::GetCurrentSlot())
        return;
    SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
    if (sequencer == nullptr || !sequencer->SetPlayPosition(slot, static_cast<int16_t>(position)))
        return;
    // Built to look like a pattern-changed message from the DSP, so the UI thread needs no
    // separate case for it. The slot fills both operand bytes.
    IOToUIEvent commit{};
    commit.type = kUiEventModuleFeedback;
    commit.length = 4;
    commit.data[0] = inMessage.data[0];
    commit.data[1] = kFeedbackPatternChanged;
    commit.data[2] = static_cast<uint8_t>(slot);
    commit.data[3] = static_cast<uint8_t>(slot);
    PostUIEvent(commit);
}

// True when posting to the mailbox would be the message's only effect, with no trace line and no
// discarding by the log mode. The conditions mirror ProcessDspMessage and ProcessModuleFeedback,
// so an effect added there for these kinds must be reflected here.
bool RackZantrelIOManager::IsPostOnlyFeedback(const IOToUIEvent& inMessage) const
{
    const uint8_t* data = inMessage.data;
    return data[0] == CommandCode_MODULE_FEEDBACK && inMessage.length == kDspMessageHeaderSize &&
           (data[1] == kFeedbackLoopLength || data[1] == kFeedbackPatternChanged) && !IsLogModeOn() &&
           !gTraceModuleFeedback;
}

void RackZantrelIOManager::ProcessModuleFeedback(IOToUIEvent& ioMessage)
{
    const uint8_t* data = ioMessage.data;
    if (gTraceModuleFeedback)
        TraceFour("MODULE_FEEDBACK: 0x%02x 0x%02x 0x%02x 0x%02x\n", data);
    switch (data[1]) {
    case kFeedbackPlayPosition:
        ProcessPlayPosition(ioMessage);
        break;
    case kFeedbackLoopLength:
    case kFeedbackPatternChanged:
        // The type is changed in the caller's record, which is then posted directly; only the
        // bytes in use are named to the mailbox.
        ioMessage.type = kUiEventModuleFeedback;
        mLowLevelIOMgr->GetMailbox().PostInUse(ioMessage, DspRecordBytesInUse(ioMessage));
        break;
    default:
        break;
    }
}

}  // namespace UC
