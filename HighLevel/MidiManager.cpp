// The host receiver of the MIDI manager base, its UI-thread channels and the host command dispatch.
#include "HighLevel/MidiManager.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CrashLogGeneration.h"
#include "HighLevel/HWTest.h"
#include "HighLevel/HostReply.h"
#include "HighLevel/LinkSend.h"
#include "SharedSources/ByteOrder.h"

#include "LowLevel/CSynthException.h"
#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/IOEventSubscriber.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/SysexReader.h"

namespace UC {

namespace {

// Receives host messages, decides where they go and runs the handlers of host commands. On the way
// in, ProcessHostSysex decodes a message in place, forwards some commands on the DSP link and
// reports whether the UI side is to have the event. On the UI side, the callbacks set up by
// RegisterHostCallbacks recover the manager from their context pointer; host commands then pass
// through ProcessHostCommand to a table that pairs each code with its handler. Handlers get the
// command code in byte 0 and the payload from byte 1. The one shared instance is published through
// this atomic pointer.
std::atomic<MidiManager*> mMidiManager{nullptr};

// Host commands that go on to the DSPs as well as to the UI thread.
constexpr uint8_t kDspForwardedCommands[] = {
    CommandCode_SET_PARAMETER,
    CommandCode_SET_CONNECTION_AMOUNT,
    CommandCode_SET_CONNECTION_MAPPING,
    CommandCode_ADD_CONNECTION,
    CommandCode_REMOVE_CONNECTION,
    CommandCode_REPLACE_CONNECTION,
    CommandCode_DISABLE_PROG,
    CommandCode_ENABLE_PROG,
    CommandCode_PRESET_CHUNK,
    CommandCode_ADD_MODULE,
    CommandCode_NATIVE_PRESET_CHUNK,
    CommandCode_NATIVE_ADD_MODULE,
    CommandCode_SET_NATIVE_PARAM,
};

constexpr int kMidiChannel = 0;
constexpr int kHostCommandChannel = 1;

// Catches the exception for each subscription, so a failure on one channel is displayed and the
// other is still tried.
void SubscribeOrReport(IOEventSubscriber* inSubscriber, IOEventCallback inCallback, int inChannel, void* inContext)
{
    try {
        inSubscriber->Subscribe(inCallback, inChannel, inContext);
    } catch (const CSynthException& exception) {
        CSynthException::Display(exception, "Midi Manager Subscribe error");
    }
}

}  // namespace

// The hardware test is optional: without one, its requests are ignored.
MidiManager::MidiManager(LowLevelIOMgr* inLowLevel, IOEventSubscriber* inUIManager, HWTest* inHWTest)
    : mLowLevelIOMgr(inLowLevel), mUIManager(inUIManager), mHWTest(inHWTest)
{
    if (mHWTest)
        mHWTest->SetLowLevelIOMgr(mLowLevelIOMgr);
}

void MidiManager::ProcessHardwareTestRequest(const uint8_t* inPayload, int inLength)
{
    if (mHWTest)
        mHWTest->ProcessTestRequest(inPayload, inLength);
}

MidiManager* MidiManager::GetInstance()
{
    MidiManager* manager = mMidiManager.load(std::memory_order_acquire);
    UC_ASSERT(mMidiManager);
    // The pointer returned is the one loaded above, which is null when no instance has been set.
    return manager;
}

void MidiManager::SetInstance(MidiManager* inManager)
{
    UC_ASSERT(!mMidiManager);
    // The release store pairs with the acquire load in GetInstance: a thread that obtains the
    // pointer also sees the manager as it was built before this call.
    mMidiManager.store(inManager, std::memory_order_release);
}

// Swaps the instance without the check in SetInstance and returns the former one, so that a test
// can put it back.
MidiManager* MidiManager::ResetInstanceForTest(MidiManager* inManager)
{
    return mMidiManager.exchange(inManager, std::memory_order_acq_rel);
}

void MidiManager::RegisterHostCallbacks()
{
    if (!mUIManager)
        return;
    // The subscriptions hold this as a bare pointer, so the manager has to live as long as
    // callbacks can arrive.
    SubscribeOrReport(mUIManager, MidiEventCallback, kMidiChannel, this);
    SubscribeOrReport(mUIManager, HostCommandCallback, kHostCommandChannel, this);
}

// Every command goes to the UI and the listed ones to the DSP as well; a route of 0 arises only
// when decoding fails.
int MidiManager::GetSysexRoute(uint8_t inCommand)
{
    for (uint8_t command : kDspForwardedCommands)
        if (command == inCommand)
            return kRouteToUI | kRouteToDsp;
    return kRouteToUI;
}

// True means that the UI side should get the event, which by then holds the command code and the
// decoded payload. A message with a wrong header leaves the event untouched, whereas one that
// fails to decode has already been overwritten and has length 0.
bool MidiManager::ProcessHostSysex(IOToUIEvent& ioEvent)
{
    SysexReader reader;
    // An oversized event is treated as empty, which keeps the copy below within the buffer limit.
    const uint32_t length = ioEvent.length > kSysexBufferSize ? 0 : ioEvent.length;
    std::memcpy(reader.mData.bytes, ioEvent.data, length);
    reader.mData.length = length;
    if (!CheckSysexHeader(reader.mData))
        return false;
    const uint8_t command = reader.GetCommand();
    int route = GetSysexRoute(command);
    // Overwriting the event is possible because the reader works on its own copy of the message.
    ioEvent.data[0] = command;
    uint8_t payloadLength = 0;
    if (reader.DecodeData(ioEvent.data + 1, &payloadLength)) {
        ioEvent.length = payloadLength;
    } else {
        ioEvent.length = 0;
        route = 0;
    }
    if (route & kRouteToDsp) {
        UC_ASSERT_IO_THREAD();
        SendOnLink(IODRIVER_DSP_LINK, ioEvent.data, static_cast<int>(ioEvent.length), true);
    }
    if (route & kRouteToUI) {
        // This hook gets the message as it was received, not the decoded bytes in the event.
        OnHostSysex(reader.mData);
        return true;
    }
    return false;
}

// One host command of the UI side: the line printed before its handler and the handler.
struct MidiManager::HostCommand
{
    uint8_t code;
    const char* text;
    void (*handle)(MidiManager& ioManager, const uint8_t* inData, int inLength);
};

namespace {

constexpr int kSetParameterLength = 16;
constexpr int kFirmwareUpdateInfoLength = 4;
constexpr int kCrashLogReplyLength = 1;
constexpr int kRebootReplyLength = 4;
constexpr uint8_t kVersionDspMessage[4] = {CommandCode_VERSION_DSP, 0, 0, 0};

// Steps over the command code. The length given to handlers is not reduced to match, since they
// take it as the count of payload bytes.
const uint8_t* Payload(const uint8_t* inData)
{
    return inData + 1;
}

}  // namespace

// Searches the table from the top and returns null for an unknown code. The table is static, so
// the entry stays valid after the return. A null text means that the command prints nothing.
const MidiManager::HostCommand* MidiManager::FindHostCommand(uint8_t inCommand)
{
    using M = MidiManager;
    static const HostCommand kHostCommands[] = {
        {CommandCode_HARDWARE_TEST, nullptr,
         [](M& m, const uint8_t* d, int n) { m.ProcessHardwareTestRequest(Payload(d), n); }},
        {CommandCode_SET_PARAMETER, "CommandCode_SET_PARAMETER received from Host",
         [](M& m, const uint8_t* d, int n) {
             // The handler gets the data with the command code still in front; a shorter message
             // is dropped without a reply.
             if (n >= kSetParameterLength)
                 m.ProcessSetParameter(d, n);
         }},
        {CommandCode_FILE_TRANSFERT, "File Transfert Command received",
         [](M& m, const uint8_t* d, int n) { m.ProcessFileTransferCommand(Payload(d), n, CommandCode_FILE_TRANSFERT); }},
        {CommandCode_BINARY_CHUNK, nullptr,
         [](M& m, const uint8_t* d, int n) {
             // Counts only the file data as activity, without the chunk's header.
             m.NotifyTransferActivity(n - kBinaryChunkHeaderSize);
             m.ProcessFileTransferCommand(Payload(d), n, CommandCode_BINARY_CHUNK);
         }},
        {CommandCode_MANAGE_PRESETS, "CommandCode_MANAGE_PRESETS received from Host",
         [](M& m, const uint8_t* d, int n) { m.ProcessManagePresets(Payload(d), n); }},
        {CommandCode_VERSION_UC, "CommandCode_VERSION_UC received", [](M&, const uint8_t*, int) {}},
        {CommandCode_VERSION_DSP, "CommandCode_VERSION_DSP received",
         [](M& m, const uint8_t*, int) { m.ProcessVersionDsp(); }},
        {CommandCode_GET_FACTORY_INFO, "CommandCode_GET_FACTORY_INFO received from Host",
         [](M& m, const uint8_t* d, int n) { m.ProcessGetFactoryInfo(Payload(d), n); }},
        {CommandCode_DSP_FLASH_CHUNK, "CommandCode_DSP_FLASH_CHUNK received from Host",
         [](M& m, const uint8_t* d, int n) { m.ProcessDspUpdateCommand(Payload(d), n); }},
        {CommandCode_START_DSP_UPDATE, "CommandCode_START_DSP_UPDATE received from Host",
         [](M& m, const uint8_t* d, int n) {
             m.ProcessDspUpdateCommand(Payload(d), n);
             m.NotifyTransferActivity(n);
         }},
        {CommandCode_STOP_DSP_UPDATE, "CommandCode_STOP_DSP_UPDATE received from Host",
         [](M& m, const uint8_t* d, int n) { m.ProcessDspUpdateCommand(Payload(d), n); }},
        {CommandCode_GET_HW_SHORTCUTS_STATE, "CommandCode_GET_HW_SHORTCUTS_STATE received from EZUSB",
         [](M& m, const uint8_t* d, int n) { m.ProcessHwShortcutsState(Payload(d), n); }},
        {CommandCode_REBOOT_IN_NEW_MODE, "CommandCode_REBOOT_IN_NEW_MODE Command received",
         [](M& m, const uint8_t* d, int n) { m.ProcessRebootInNewMode(Payload(d), n); }},
        {CommandCode_FW_UPDATE_INFO, "FW_UPDATE_INFO Command received",
         [](M& m, const uint8_t* d, int n) {
             // GetLE32 reads four payload bytes, so a shorter message is answered with a refusal
             // and never read as a number.
             if (n >= kFirmwareUpdateInfoLength)
                 m.ProcessFirmwareUpdateInfo(GetLE32(Payload(d)));
             else
                 m.RefuseFirmwareUpdateInfo();
         }},
        {CommandCode_GET_CRASH_LOG, "GET_CRASH_LOG Command received",
         [](M& m, const uint8_t*, int) { m.ProcessGetCrashLog(); }},
    };
    for (const HostCommand& command : kHostCommands)
        if (command.code == inCommand)
            return &command;
    return nullptr;
}

void MidiManager::ProcessHostCommand(const uint8_t* inData, int inLength)
{
    // A length of 0 is accepted, as a command may have no payload, so the byte with the code must
    // be readable even then.
    if (!inData || inLength < 0)
        return;
    const uint8_t code = inData[0];
    // Codes outside the range are ignored silently, like those inside it that have no table entry.
    if (code < kFirstDispatchedCommand || code > kLastDispatchedCommand)
        return;
    const HostCommand* command = FindHostCommand(code);
    if (!command)
        return;
    if (command->text)
        std::printf("%s\n", command->text);
    command->handle(*this, inData, inLength);
}

// Sends the request on the DSP link and returns without waiting for an answer here.
void MidiManager::ProcessVersionDsp()
{
    UC_ASSERT_UI_THREAD();
    SendOnLink(IODRIVER_DSP_LINK, kVersionDspMessage, sizeof(kVersionDspMessage), false);
}

// Answers with a single byte: 1 when a crash log exists, 0 when not. The log itself is not sent
// here.
void MidiManager::ProcessGetCrashLog()
{
    UC_ASSERT_UI_THREAD();
    const uint8_t present[kCrashLogReplyLength] = {static_cast<uint8_t>(HasCrashLog() ? 1 : 0)};
    PostHostReply(CommandCode_GET_CRASH_LOG, present, kCrashLogReplyLength);
}

void MidiManager::ProcessRebootInNewMode(const uint8_t* inPayload, int inLength)
{
    UC_ASSERT_UI_THREAD();
    // The length is tested first, so an empty payload is refused without being read. Only the two
    // modes named here are accepted.
    const bool valid = inLength >= 1 && (inPayload[0] == REBOOT_WITH_RACK_ZANTREL || inPayload[0] == REBOOT_WITH_FW_UPDATE);
    if (valid)
        CGlobalSettings::SetRebootMode(inPayload[0]);
    else
        std::printf("REBOOT_IN_NEW_MODE: mode refused\n");
    uint8_t reply[kRebootReplyLength];
    // The host gets an answer in both cases, as a little-endian number: 01 00 00 00 when the mode
    // was taken, four zero bytes when refused.
    SetLE32(reply, valid ? 1 : 0);
    PostHostReply(CommandCode_REBOOT_IN_NEW_MODE, reply, kRebootReplyLength);
}

// The refusal is a reply of four zero bytes, so the host is not left without an answer.
void MidiManager::RefuseFirmwareUpdateInfo()
{
    UC_ASSERT_UI_THREAD();
    const uint8_t refused[kFirmwareUpdateInfoLength] = {};
    PostHostReply(CommandCode_FW_UPDATE_INFO, refused, kFirmwareUpdateInfoLength);
}

void MidiManager::MidiEventCallback(int inChannel, const uint8_t* inData, uint32_t inLength, void* inContext)
{
    if (inChannel != kMidiChannel || inLength < 4 || !inContext)
        return;
    uint32_t word;
    // Copying the bytes makes no demand on the alignment of inData. The word has the machine's
    // byte order, and bytes after the fourth are ignored.
    std::memcpy(&word, inData, sizeof(word));
    static_cast<MidiManager*>(inContext)->UIThreadProcessMIDIEvent(word);
}

void MidiManager::HostCommandCallback(int, const uint8_t* inData, uint32_t inLength, void* inContext)
{
    // A length beyond the range of int turns negative in the cast and is rejected by
    // ProcessHostCommand. The channel needs no check, as this callback is subscribed on the host
    // command channel only.
    if (inContext)
        static_cast<MidiManager*>(inContext)->ProcessHostCommand(inData, static_cast<int>(inLength));
}

}  // namespace UC
