// The main program's IO cycle: start-up step, output assembly with the per-link caps, the scheduled
// DSP messages, the USB output log and the driver write.
#include "RackZantrel_specific/RackZantrelIOManager.h"

#include <cstdio>
#include <cstring>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CrashLogGeneration.h"
#include "HighLevel/DspInfoMessageHandler.h"
#include "HighLevel/KeyboardCardInterface.h"
#include "HighLevel/StartUpUtils.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/TimeTrace.h"
#include "SharedSources/CommandCode.h"

namespace UC {

// Runs the IO thread's cycle: wait for an event, read inputs, advance the full log and start-up,
// gather output per link, write it and keep what the driver did not take. Each link has one area
// in gIODriverOutputBuffer, filled in order of precedence: bytes left from the last cycle, then
// the link's own ring, then the worker ring. Messages that do not fit under the link's cap stay in
// their ring. DSP messages marked as scheduled take a detour through SchedDspFifo until all slots
// report ready. Other threads ask for or cancel a full log through atomics that the cycle
// consumes.
std::atomic<uint32_t> gProgReadyToLoadMask{0};
// In both masks bits 0 to 3 stand for slots 1 to 4. DSP replies set them, and an outgoing
// NEW_PRESET clears them.
std::atomic<uint32_t> gProgReadyMask{0};
std::atomic<int32_t> gStartUpStep{kSuUploadAndRunAudioFpga};

namespace {

// Bytes ahead of the command in a framed DSP message: the command is at offset 2 and its first
// operand at offset 3.
constexpr int kDspFrameHeader = 2;
constexpr uint8_t kAllSlotsMask = 0x0F;

// INP_EVENT sub-codes of the cycle.
enum CycleEvent : uint8_t
{
    kCycleInputRead = 1,
    kCycleWritten = 2,
    kCycleUsbOutput = 3,
    kCyclePanelOutput = 4,
    kCycleDspOutput = 5,
    kCycleAssembled = 6,
};

// Bytes are printed last first: a USB message 0x90 0x3C 0x40 appears as 0x403c90. USB shows three
// bytes, the other links four.
void TraceRingMessage(int inLink, const uint8_t* inData, int inLength)
{
    const uint32_t cycle = gIOCycle;
    switch (inLink) {
    case IODRIVER_USB_LINK:
        std::printf("++UC [%04d] IO_THREAD: -> USB 0x%02x%02x%02x S %d\n", cycle, inData[2], inData[1], inData[0], inLength);
        break;
    case IODRIVER_UIHW_LINK:
        std::printf("++UC [%04d] IO_THREAD: -> UIHW 0x%02x%02x%02x%02x S %d\n", cycle, inData[3], inData[2], inData[1],
                    inData[0], inLength);
        break;
    default:
        std::printf("++UC [%04d] IO_THREAD: -> KBD 0x%02x%02x%02x%02x S %d\n", cycle, inData[3], inData[2], inData[1],
                    inData[0], inLength);
        break;
    }
}

// Prints the two frame bytes, then the first four message bytes, each group last byte first. The
// format needs eight conversions, or nine when inWithReady adds the YES/NO text.
void TraceDspMessage(const char* inFormat, const uint8_t* inData, int inLength, bool inWithReady, bool inReady)
{
    if (inWithReady)
        std::printf(inFormat, gIOCycle.load(), inData[1], inData[0], inData[5], inData[4], inData[3], inData[2], inLength,
                    inReady ? "YES" : "NO");
    else
        std::printf(inFormat, gIOCycle.load(), inData[1], inData[0], inData[5], inData[4], inData[3], inData[2], inLength);
}

}  // namespace

RackZantrelIOManager::RackZantrelIOManager(LowLevelIOMgr* inLowLevel, ControlAssignmentMap* inControlAssignmentMap,
                                           MidiManager* inMidiManager)
    : IOManager(inLowLevel, inMidiManager), mControlAssignmentMap(inControlAssignmentMap)
{
    SchedDspFifo.Reset();
    ResetState();
    CDebug2Dialog::SetIOManager(this);
}

RackZantrelIOManager::RackZantrelIOManager(LowLevelIOMgr* inLowLevel, ControlAssignmentMap* inControlAssignmentMap,
                                           MidiManager* inMidiManager, int inPolicy, int inPriority)
    : IOManager(inLowLevel, inMidiManager, inPolicy, inPriority), mControlAssignmentMap(inControlAssignmentMap)
{
    SchedDspFifo.Reset();
    ResetState();
    CDebug2Dialog::SetIOManager(this);
}

RackZantrelIOManager::~RackZantrelIOManager()
{
    // Withdraws the registration only if it is still this object's, so a manager registered later
    // stays in place.
    if (CDebug2Dialog::GetIOManager() == this)
        CDebug2Dialog::SetIOManager(nullptr);
}

// Leaves the global ready masks and the log mode alone; only this object's handshake flag and
// key-combination state are cleared.
void RackZantrelIOManager::ResetState()
{
    mAllProgReadyToLoad = 0;
    std::memset(mExitComboHeld, 0, sizeof(mExitComboHeld));
    std::memset(mFullAccessComboHeld, 0, sizeof(mFullAccessComboHeld));
    std::memset(mServiceComboHeld, 0, sizeof(mServiceComboHeld));
}

int RackZantrelIOManager::PostUIEvent(const IOToUIEvent& inEvent)
{
    return mLowLevelIOMgr->GetMailbox().Post(inEvent);
}

int RackZantrelIOManager::Run()
{
    // A stop request is noticed only between cycles, so it takes effect once the current
    // WaitIOEvent has returned and its cycle has ended. Exceptions other than CSynthException
    // leave Run.
    while (!IsStopRequested()) {
        try {
            RunCycle();
        } catch (const CSynthException& exception) {
            // Shown like the UI thread's; the next cycle waits one tick so that a lasting fault
            // does not make the thread spin.
            CSynthException::Display(exception);
            Platform::SleepForNs(LowLevelIOMgr::kTickPeriodNs);
        }
    }
    return 0;
}

void RackZantrelIOManager::TimeOut()
{
    if (DspInfoMessageHandler::CheckTimeout() == -1)
        std::printf("RackZantrelIOManager::TimeOut() EXPIRED\n");
}

// Only leaves the request for StepFullLog to collect. Zero means no request, and a second call
// before the next cycle replaces the first.
void RackZantrelIOManager::RequestFullLog(uint32_t inRequest)
{
    mFullLogRequest.store(inRequest, std::memory_order_release);
}

void RackZantrelIOManager::CancelFullLog()
{
    mFullLogCancel.store(1, std::memory_order_release);
}

// IO thread, once a cycle after the inputs: the log mode's start, its time-out (asked once a heart
// beat), its end when the upload completed or failed, and the cancel.
void RackZantrelIOManager::StepFullLog()
{
    // The exchange comes first in the condition, so a cancel is used up even when no log is
    // running and cannot stop a later one. When a running log is cancelled, a new request made
    // meanwhile stays stored for the next cycle.
    if (mFullLogCancel.exchange(0, std::memory_order_acq_rel) != 0 && IsLogModeOn()) {
        CloseLogFile();
        DspInfoMessageHandler::ResetTransaction();
        mLogMode.store(0, std::memory_order_relaxed);
        std::printf("LOG GENERATION CANCELED BY USER AT STEP \"%s\"\n", GetCurrentLogStateName());
        return;
    }
    // Taken even while a log is running, in which case the request is dropped, not queued.
    const uint32_t request = mFullLogRequest.exchange(0, std::memory_order_acq_rel);
    if (request != 0 && !IsLogModeOn()) {
        DspInfoMessageHandler::StartInfoRequest(request);
        // Remembering the current beat puts off the first time-out check until the beat count
        // changes.
        mLogModeBeat = DspInfoMessageHandler::GetBeatCount();
        mLogMode.store(1, std::memory_order_relaxed);
    }
    if (!IsLogModeOn())
        return;
    if (DspInfoMessageHandler::GetBeatCount() != mLogModeBeat) {
        mLogModeBeat = DspInfoMessageHandler::GetBeatCount();
        TimeOut();
    }
    if (!DspInfoMessageHandler::IsTransactionInProcess() || DspInfoMessageHandler::IsDone())
        EndFullLog();
}

void RackZantrelIOManager::EndFullLog()
{
    // A "no data" reply leaves the transaction open until its time-out: it ends here.
    DspInfoMessageHandler::ResetTransaction();
    GenerateFullLog(PrintLogStep, nullptr);
    // Cleared last, so the DSP message filter of the log mode stays in force until GenerateFullLog
    // returns.
    mLogMode.store(0, std::memory_order_relaxed);
}

void RackZantrelIOManager::RunCycle()
{
    UC_ASSERT_IO_THREAD();
    mLowLevelIOMgr->WaitIOEvent();
    TimeTrace::AddElapsed();
    // Advanced once per wake-up; the USB log stores this number and the replay compares against
    // it.
    ++gIOCycle;
    ReadInputs();
    StepFullLog();
    if (StepStartUp()) {
        // What the driver took with START_FPGA must not go out again next cycle.
        KeepUnwrittenOutput();
        return;
    }
    MoveRingToArea(IODRIVER_USB_LINK, kUsbCycleCap, kCycleUsbOutput);
    MoveRingToArea(IODRIVER_UIHW_LINK, kPanelCycleCap, kCyclePanelOutput);
    MoveDspOutput();
    MoveRingToArea(IODRIVER_KBD_LINK, kKbdCycleCap, kCyclePanelOutput);
    // Worker rings come last and get only the room the links' own rings have left under the caps.
    MoveWorkerRings();
    if (mCycleActive)
        TimeTrace::AddRecordIfEnabled(kTimeTraceInpEvent, kCycleAssembled, 0);
    gIODriverOutputBuffer.SetIOCycle(gIOCycle);
    // Cleared before the write, so a link the driver does not report on counts as unwritten and
    // its bytes are kept.
    for (int link = 0; link < kIODriverLinkCount; ++link)
        gIODriverOutputBuffer.SetWritten(link, 0);
    ReplayUsbOutLog();
    UC_ASSERT_IO_THREAD();
    mLowLevelIOMgr->IO_FlushOutputs();
    // Must come before KeepUnwrittenOutput, which shifts the areas and zeroes the written counts
    // that the log stores.
    RecordUsbOutLog();
    KeepUnwrittenOutput();
    if (mCycleActive)
        TimeTrace::AddRecordIfEnabled(kTimeTraceInpEvent, kCycleWritten, 0);
}

// Returns true only in the cycle that sends START_FPGA, which makes RunCycle skip the rest of its
// output work. In other start-up steps the normal cycle goes on.
bool RackZantrelIOManager::StepStartUp()
{
    switch (gStartUpStep.load()) {
    case kSuStartUpDone:
        break;
    case kSuUploadAndRunAudioFpga: {
        StartUpCommand command;
        // Empties the whole ring; commands other than FPGA_AU_LOADED are discarded.
        while (mLowLevelIOMgr->GetStartUpRing().Fetch(&command) == 0) {
            UC_ASSERT_IO_THREAD();
            if (command.bytes[0] != kStartUpCommandFpgaAuLoaded)
                continue;
            if (gTraceIO)
                std::printf("++UC [%04d] IO_THREAD: -> NOTIFICATION FPGA_AU_LOADED\n", gIOCycle.load());
            gStartUpStep = kSuSendStartAudioGate;
        }
        break;
    }
    case kSuSendStartAudioGate: {
        // START_FPGA needs two free bytes. Without them the step is kept, and the rest of the
        // cycle can write out the DSP area before the next try.
        if (gIODriverOutputBuffer.Size(IODRIVER_DSP_LINK) + 2 > kDspCycleCap)
            break;
        UC_ASSERT(sStateVar == kSuSendStartAudioGate);
        mLowLevelIOMgr->SendStartFpga();
        int32_t next = kSuSetDspReady;
        // Keyboard models go through the keyboard card first, by update or normal start; the
        // others go straight to releasing the DSPs.
        if (CGlobalSettings::IsKeyboardModel())
            next = KeyboardCardInterface::IsUpdateFilePresent() ? kSuStartKeyboardCardUpdate
                                                                : kSuStartKeyboardCardNormalUserMode;
        // Both step variables move together, as the assertion above relies on them being equal.
        gStartUpStep = next;
        sStateVar = next;
        // The START_FPGA cycle writes nothing else.
        return true;
    }
    case kSuSetDspReady:
        gStartUpStep = StartUpUtils::Step();
        // From this step on the cycle adds its assembled and written records to the time trace.
        mCycleActive = true;
        break;
    default:
        gStartUpStep = StartUpUtils::Step();
        break;
    }
    return false;
}

void RackZantrelIOManager::MoveRingToArea(int inLink, int inCap, uint8_t inTraceSubCode)
{
    // Tested before the ring is moved, so the record marks bytes already in the area, not the new
    // ones.
    if (gIODriverOutputBuffer.Size(inLink) != 0)
        TimeTrace::AddRecordIfEnabled(kTimeTraceInpEvent, inTraceSubCode, 0);
    MoveRing(mLowLevelIOMgr->GetRing(inLink), inLink, inCap);
}

void RackZantrelIOManager::MoveRing(IOMessageRing& ioRing, int inLink, int inCap)
{
    int used = gIODriverOutputBuffer.Size(inLink);
    uint8_t* area = gIODriverOutputBuffer.Data(inLink);
    int link;
    const uint8_t* data;
    int length;
    bool scheduled;
    // Moves whole messages in order and stops at the first that does not fit. With a cap of 64 and
    // 60 bytes used, a 3-byte message brings it to 63 and the next one waits, since 66 is too
    // many.
    while (ioRing.PeekData(&link, &data, &length, &scheduled) == 0 && used + length <= inCap) {
        std::memcpy(area + used, data, static_cast<size_t>(length));
        used += length;
        if (gTraceIO)
            TraceRingMessage(inLink, data, length);
        // Popped only after the copy and the trace, which both read the peeked bytes.
        ioRing.Pop();
    }
    gIODriverOutputBuffer.SetSize(inLink, used);
}

void RackZantrelIOManager::MoveWorkerRings()
{
    // Indexed by link number, so the order must follow the IODRIVER link constants.
    static constexpr int kCaps[kIODriverLinkCount] = {kUsbCycleCap, kPanelCycleCap, kDspCycleCap, kKbdCycleCap};
    for (int link = 0; link < kIODriverLinkCount; ++link) {
        // The DSPs take nothing before start-up has let them through: the messages wait.
        if (link == IODRIVER_DSP_LINK && !mLowLevelIOMgr->IsDspReady())
            continue;
        MoveRing(mLowLevelIOMgr->GetWorkerRing(link), link, kCaps[link]);
    }
}

void RackZantrelIOManager::ApplyNewPresetRule(const uint8_t* inFramed, int inLength)
{
    // Needs at least four bytes: two of frame, the command and the slot.
    if (inLength < kDspFrameHeader + 2 || inFramed[kDspFrameHeader] != CommandCode_NEW_PRESET)
        return;
    const int slot = inFramed[kDspFrameHeader + 1] & 0x0F;
    // Slot 0 means all slots. Slot 2 clears only bit 1, turning 0x0F into 0x0D; values 5 to 15
    // change nothing.
    if (slot == 0) {
        gProgReadyToLoadMask = 0;
        gProgReadyMask = 0;
    } else if (slot <= 4) {
        const uint32_t keep = ~(1u << (slot - 1));
        gProgReadyToLoadMask &= keep;
        gProgReadyMask &= keep;
    }
}

// Handles the front message of the DSP ring and returns true when it was taken, so MoveDspOutput
// calls it again. False means the ring is empty or its front message cannot move in this cycle.
bool RackZantrelIOManager::MoveRealTimeDsp(int* ioUsed)
{
    IOMessageRing& ring = mLowLevelIOMgr->GetRing(IODRIVER_DSP_LINK);
    uint8_t* area = gIODriverOutputBuffer.Data(IODRIVER_DSP_LINK);
    int link;
    const uint8_t* data;
    int length;
    bool scheduled;
    // With a manual FPGA start, messages that come before the DSPs are ready are thrown away, one
    // per call until the ring is empty.
    if (CGlobalSettings::GetManualAudioFpgaStart() && !mLowLevelIOMgr->IsDspReady())
        return ring.Pop() == 0;
    if (ring.PeekData(&link, &data, &length, &scheduled) != 0)
        return false;
    if (scheduled) {
        if (gTraceIO)
            TraceDspMessage("++UC [%04d] IO_THREAD: -> DSP MOVE TO SCHED FIFOP 0x%02x%02x 0x%02x%02x%02x%02x S %d\n", data,
                            length, false, false);
        // Parking a scheduled message uses none of the cycle's cap and lets the real-time messages
        // behind it go ahead.
        if (IOMessageRing::MoveFront(SchedDspFifo, ring) >= 0)
            return true;
        std::printf("++UC [%04d] IO_THREAD: -> COULD'NT COPY MESSAGE TO DSP BUFFER\n", gIOCycle.load());
        return false;
    }
    if (*ioUsed + length > kDspCycleCap)
        return false;
    std::memcpy(area + *ioUsed, data, static_cast<size_t>(length));
    *ioUsed += length;
    // The ready bits are cleared while NEW_PRESET is still only in the output area, so the DSP's
    // answer to it cannot be wiped out.
    ApplyNewPresetRule(data, length);
    if (gTraceIO)
        TraceDspMessage("++UC [%04d] IO_THREAD: -> RT-DSP 0x%02x%02x 0x%02x%02x%02x%02x S %d (DSP READY %s)\n", data,
                        length, true, mLowLevelIOMgr->IsDspReady());
    ring.Pop();
    return true;
}

void RackZantrelIOManager::MoveDspOutput()
{
    int used = gIODriverOutputBuffer.Size(IODRIVER_DSP_LINK);
    if (used != 0)
        TimeTrace::AddRecordIfEnabled(kTimeTraceInpEvent, kCycleDspOutput, 0);
    while (MoveRealTimeDsp(&used)) {
    }
    // Scheduled messages follow the real-time ones and use only the remaining room. Until all four
    // slots are ready they stay in SchedDspFifo.
    if (mAllProgReadyToLoad) {
        uint8_t* area = gIODriverOutputBuffer.Data(IODRIVER_DSP_LINK);
        int link;
        const uint8_t* data;
        int length;
        bool scheduled;
        // Two bytes more margin than the real-time messages get.
        while (SchedDspFifo.PeekData(&link, &data, &length, &scheduled) == 0 && used + length + 2 <= kDspCycleCap) {
            std::memcpy(area + used, data, static_cast<size_t>(length));
            used += length;
            if (gTraceIO)
                TraceDspMessage("++UC [%04d] IO_THREAD: -> SCHEDP 0x%02x%02x 0x%02x%02x%02x%02x S %d (DSP READY: %s)\n",
                                data, length, true, mLowLevelIOMgr->IsDspReady());
            SchedDspFifo.Pop();
        }
    }
    gIODriverOutputBuffer.SetSize(IODRIVER_DSP_LINK, used);
}

void RackZantrelIOManager::ReplayUsbOutLog()
{
    UsbOutLog& log = CDebug2Dialog::sUsbOutLog;
    const int32_t count = log.count;
    // A request is taken at once, also on an empty log: it never waits for entries to come.
    if (log.replayRequest) {
        // Keeps the recorded spacing: if the first entry is from cycle 400 and replay starts in
        // cycle 1000, the offset is 600 and an entry from cycle 405 goes out in cycle 1005.
        mUsbReplayOffset = static_cast<int32_t>(gIOCycle) - log.entries[0].cycle;
        mUsbReplayIndex = 0;
        log.replayRequest = 0;
        mUsbReplaying = true;
    }
    if (!mUsbReplaying || count <= 0)
        return;
    const UsbOutLogEntry& entry = log.entries[mUsbReplayIndex];
    if (entry.cycle + mUsbReplayOffset != static_cast<int32_t>(gIOCycle))
        return;
    // A negative count can be in the log, since recording skips only zero; it replays as no bytes.
    // The upper bound keeps the copy inside the link's area.
    const int size = entry.written < 0 ? 0 : (entry.written > kIODriverAreaSize ? kIODriverAreaSize : entry.written);
    std::memcpy(gIODriverOutputBuffer.Data(IODRIVER_USB_LINK), entry.data, static_cast<size_t>(size));
    // The recorded bytes replace what the rings put in the USB area for this cycle.
    gIODriverOutputBuffer.SetSize(IODRIVER_USB_LINK, size);
    if (++mUsbReplayIndex >= count)
        mUsbReplaying = false;
}

void RackZantrelIOManager::RecordUsbOutLog()
{
    UsbOutLog& log = CDebug2Dialog::sUsbOutLog;
    const int32_t count = log.count;
    const int written = gIODriverOutputBuffer.Written(IODRIVER_USB_LINK);
    // Cycles in which USB wrote nothing take no entry, and a full log stops recording instead of
    // overwriting old entries.
    if (!log.logging || count >= kUsbOutLogEntries || written == 0)
        return;
    UsbOutLogEntry& entry = log.entries[count];
    entry.cycle = static_cast<int32_t>(gIOCycle);
    entry.size = gIODriverOutputBuffer.Size(IODRIVER_USB_LINK);
    entry.written = written;
    // Copies the full entry size whatever was written; entry.written tells the replay how much of
    // it counts.
    std::memcpy(entry.data, gIODriverOutputBuffer.Data(IODRIVER_USB_LINK), sizeof(entry.data));
    // Raised last, when the entry is complete.
    log.count = count + 1;
}

void RackZantrelIOManager::KeepUnwrittenOutput()
{
    for (int link = 0; link < kIODriverLinkCount; ++link) {
        const int size = gIODriverOutputBuffer.Size(link);
        int written = gIODriverOutputBuffer.Written(link);
        // The driver's count comes from outside: bounded by what was there.
        written = written < 0 ? 0 : (written > size ? size : written);
        // With 10 bytes in the area and 4 written, the last 6 move to the front and the size
        // becomes 6, so the next cycle appends after them.
        const int remaining = size - written;
        uint8_t* area = gIODriverOutputBuffer.Data(link);
        // The two ranges can overlap, hence memmove. Nothing needs moving when the driver took all
        // or none.
        if (remaining > 0 && written > 0)
            std::memmove(area, area + written, static_cast<size_t>(remaining));
        gIODriverOutputBuffer.SetSize(link, remaining);
        // Counted once: a cycle whose write fails must not drop these bytes again.
        gIODriverOutputBuffer.SetWritten(link, 0);
    }
}

}  // namespace UC
