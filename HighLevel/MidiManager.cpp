// The host receiver of the MIDI manager base and its UI-thread channels.
#include "HighLevel/MidiManager.h"

#include <atomic>
#include <cstring>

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

void SubscribeOrReport(IOEventSubscriber* inSubscriber, IOEventCallback inCallback, int inChannel, void* inContext)
{
    try {
        inSubscriber->Subscribe(inCallback, inChannel, inContext);
    } catch (const CSynthException& exception) {
        CSynthException::Display(exception, "Midi Manager Subscribe error");
    }
}

}  // namespace

MidiManager::MidiManager(LowLevelIOMgr* inLowLevel, IOEventSubscriber* inUIManager, HWTest* inHWTest)
    : mLowLevelIOMgr(inLowLevel), mUIManager(inUIManager), mHWTest(inHWTest)
{
}

MidiManager* MidiManager::GetInstance()
{
    MidiManager* manager = mMidiManager.load(std::memory_order_acquire);
    UC_ASSERT(mMidiManager);
    return manager;
}

void MidiManager::SetInstance(MidiManager* inManager)
{
    UC_ASSERT(!mMidiManager);
    mMidiManager.store(inManager, std::memory_order_release);
}

void MidiManager::RegisterHostCallbacks()
{
    if (!mUIManager)
        return;
    SubscribeOrReport(mUIManager, MidiEventCallback, kMidiChannel, this);
    SubscribeOrReport(mUIManager, HostCommandCallback, kHostCommandChannel, this);
}

int MidiManager::GetSysexRoute(uint8_t inCommand)
{
    for (uint8_t command : kDspForwardedCommands)
        if (command == inCommand)
            return kRouteToUI | kRouteToDsp;
    return kRouteToUI;
}

bool MidiManager::ProcessHostSysex(IOToUIEvent& ioEvent)
{
    SysexReader reader;
    const uint32_t length = ioEvent.length > kSysexBufferSize ? 0 : ioEvent.length;
    std::memcpy(reader.mData.bytes, ioEvent.data, length);
    reader.mData.length = length;
    if (!CheckSysexHeader(reader.mData))
        return false;
    const uint8_t command = reader.GetCommand();
    int route = GetSysexRoute(command);
    ioEvent.data[0] = command;
    uint8_t payloadLength = 0;
    if (reader.DecodeData(ioEvent.data + 1, &payloadLength)) {
        ioEvent.length = payloadLength;
    } else {
        ioEvent.length = 0;
        route = 0;
    }
    if ((route & kRouteToDsp) && mLowLevelIOMgr) {
        UC_ASSERT_IO_THREAD();
        mLowLevelIOMgr->IO_PrepareMessage(IODRIVER_DSP_LINK, ioEvent.data, static_cast<int>(ioEvent.length));
    }
    if (route & kRouteToUI) {
        OnHostSysex(reader.mData);
        return true;
    }
    return false;
}

void MidiManager::ProcessHostCommand(const uint8_t*, int)
{
}

void MidiManager::MidiEventCallback(int inChannel, const uint8_t* inData, uint32_t inLength, void* inContext)
{
    if (inChannel != kMidiChannel || inLength < 4 || !inContext)
        return;
    uint32_t word;
    std::memcpy(&word, inData, sizeof(word));
    static_cast<MidiManager*>(inContext)->UIThreadProcessMIDIEvent(word);
}

void MidiManager::HostCommandCallback(int, const uint8_t* inData, uint32_t inLength, void* inContext)
{
    if (inContext)
        static_cast<MidiManager*>(inContext)->ProcessHostCommand(inData, static_cast<int>(inLength));
}

}  // namespace UC
