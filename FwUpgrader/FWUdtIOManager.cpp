// The update program's IO thread.
#include "FwUpgrader/FWUdtIOManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Drivers/AudioGate/AudioGateRecord.h"
#include "FwUpgrader/FWUdtLowLevelIOMgr.h"
#include "HighLevel/DspUpdater.h"
#include "HighLevel/MidiManager.h"
#include "LowLevel/CSynthException.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/FifoMessage.h"
#include "SharedSources/SharedTools.h"

namespace UC {

namespace {

constexpr uint8_t kDspFlashChunkReply = 0x2E;
constexpr int kUsbSource = 0;

// PostUIEvent copies an event into a FifoMessage byte by byte, so a difference in size would cut
// the record or read past its end.
static_assert(sizeof(FifoMessage) == sizeof(IOToUIEvent), "events travel as FifoMessage records");

}  // namespace

// The manager is kept a second time under its derived type, because the base class takes it as its
// own and the passes here call WaitIOEvent and the link readers of FWUdtLowLevelIOMgr.
FWUdtIOManager::FWUdtIOManager(FWUdtLowLevelIOMgr* inLowLevel, MidiManager* inMidiManager, int inPolicy, int inPriority)
    : IOManager(inLowLevel, inMidiManager, inPolicy, inPriority), mUpdateIO(inLowLevel)
{
}

int FWUdtIOManager::StopAndWaitFinish()
{
    std::printf("FWUdtIOManager::StopAndWaitFinish()\n");
    // Relaxed order is enough, since the flag carries no other data and the join does the
    // synchronising. The thread sees it at the start of its next pass, so the join may last a 200
    // ms wait or an error pause. Calling this from the IO thread would make it wait for itself.
    mStop.store(true, std::memory_order_relaxed);
    Join();
    return 0;
}

bool FWUdtIOManager::TimeOutCheck()
{
    if (!mStop.load(std::memory_order_relaxed))
        return false;
    std::printf("FWUdtIOManager::TimeOut => Going to return NULL\n");
    return true;
}

bool FWUdtIOManager::RunPass()
{
    if (TimeOutCheck())
        return false;
    // The mask 13 is USB 1 + audio FPGA 4 + panel 8; the main driver's bit 2 is left out.
    const int ready = mUpdateIO->WaitIOEvent(kDeviceMask);
    if (ready == 0) {
        OnIdleWait();
        return true;
    }
    // These tests are independent because one wait can report several devices: a result of 5 runs
    // the USB input and then the FPGA input in the same pass.
    if (ready & kDeviceUsb)
        ProcessUsbLinkInput();
    if (ready & kDevicePanel)
        ProcessPanelLinkInput();
    if (ready & kDeviceAudioFpga)
        ProcessFpgaLinkInput();
    return true;
}

// An error of the device layer is reported and the loop goes on after a pause (a device that
// keeps failing would otherwise spin the thread).
int FWUdtIOManager::Run()
{
    for (;;) {
        // The try block sits inside the loop, so an exception costs one pass and not the thread.
        // The stop flag is checked again after the pause, which keeps StopAndWaitFinish working
        // while a device keeps failing.
        try {
            if (!RunPass())
                return 0;
        } catch (const CSynthException& exception) {
            std::printf("IO THREAD: EXCEPTION %s\n", exception.GetMessage());
            SleepMs(kErrorPauseMs);
        } catch (...) {
            std::printf("IO THREAD: UNKNOWN EXCEPTION\n");
            SleepMs(kErrorPauseMs);
        }
    }
}

void FWUdtIOManager::ProcessUsbLinkInput()
{
    uint8_t bytes[kReadBytes];
    // The count goes in as the room in the buffer and comes back as the number of bytes read.
    size_t count = sizeof(bytes);
    mUpdateIO->ReadUsbLink(bytes, &count);
    IOToUIEvent event{};
    // One read can hold several messages, so each byte goes through the parser alone and a
    // completed message is dealt with before the next byte is parsed.
    for (size_t i = 0; i < count; ++i) {
        uint32_t word = 0;
        const int result = mMIDIParser.Parse(bytes[i], &word, &event.length, event.data);
        if (result == CMIDIParser::kShortMessage && mMidiManager->IOThreadProcessMIDIEvent(&word, kUsbSource)) {
            // A separate event carries the short message, which leaves the parser's own output in
            // event untouched. The word is posted as it stands after IOThreadProcessMIDIEvent,
            // which gets its address and may change it.
            IOToUIEvent midi{};
            midi.type = kUiEventMidi;
            midi.length = 4;
            SetEventWord(midi, word);
            PostUIEvent(midi);
        } else if (result == CMIDIParser::kSysexMessage && mMidiManager->ProcessHostSysex(event)) {
            event.type = kUiEventSysex;
            PostUIEvent(event);
        } else if (result == CMIDIParser::kRefused) {
            std::printf("Midi Parser Error !!!!!!!\n");
            std::printf("Data received on EZusb: \n");
            // The dump shows the whole read, not just the refused byte, and parsing then goes on
            // with the next byte.
            PrintHexDump(0, bytes, static_cast<int>(count));
        }
    }
}

void FWUdtIOManager::ProcessPanelLinkInput()
{
    uint8_t bytes[kReadBytes];
    size_t count = sizeof(bytes);
    // The bytes are read and dropped. The read is still needed: with input left waiting, select
    // would report the panel ready at once on every pass and the loop would spin.
    mUpdateIO->ReadPanelLink(bytes, &count);
}

void FWUdtIOManager::ProcessFpgaLinkInput()
{
    uint8_t record[AUDIOGATE_OUTPUT_SIZE] = {};
    size_t count = sizeof(record);
    mUpdateIO->ReadFpgaLink(record, &count);
    // A record that ends before the first channel's data has nothing to parse. The check also
    // keeps the subtraction in the second bound below from wrapping to a huge unsigned value.
    if (count < AUDIOGATE_OUTPUT_BUFFER(0))
        return;
    // The first channel, bounded by its buffer and by the bytes read.
    uint32_t length = GetLE32(record + AUDIOGATE_OUTPUT_LENGTH(0));
    // The length comes from the record itself, so it is cut twice. If it says 100 but just 60
    // bytes were read behind the data offset, at most 60 are parsed.
    length = std::min<uint32_t>(length, AUDIOGATE_CHANNEL_BYTES);
    length = std::min<uint32_t>(length, static_cast<uint32_t>(count - AUDIOGATE_OUTPUT_BUFFER(0)));
    for (uint32_t i = 0; i < length; ++i) {
        IOToUIEvent message{};
        int messageLength = 0;
        if (mDSPParser.Parse(record[AUDIOGATE_OUTPUT_BUFFER(0) + i], &messageLength, message.data) != CDSPParser::kMessage)
            continue;
        message.length = static_cast<uint32_t>(messageLength);
        ProcessDspMessage(message);
    }
}

void FWUdtIOManager::ProcessDspMessage(IOToUIEvent& ioMessage)
{
    // The top bit is masked off, so 0x2E and 0xAE both count as a chunk reply. Such a reply is
    // handled on this thread and does not reach the UI queue; with no updater set it is dropped.
    if ((ioMessage.data[0] & 0x7F) == kDspFlashChunkReply) {
        if (mDspUpdater)
            mDspUpdater->ProcessDspReply(ioMessage.data, static_cast<int>(ioMessage.length));
        return;
    }
    ioMessage.type = kUiEventModuleFeedback;
    PostUIEvent(ioMessage);
}

int FWUdtIOManager::PostUIEvent(const IOToUIEvent& inEvent)
{
    // Without a queue the event is dropped with -1. Otherwise the result is that of the queue's
    // Write, which the callers in this class ignore.
    if (!mUIEventQueue)
        return -1;
    FifoMessage message;
    std::memcpy(&message, &inEvent, sizeof(message));
    return mUIEventQueue->Write(message);
}

}  // namespace UC
