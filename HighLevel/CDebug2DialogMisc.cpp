// The debug page's misc commands, the USB system-exclusive test burst and the USB output log print.
#include <cstdio>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/DebugSwitches.h"
#include "HighLevel/DspLinkSender.h"
#include "HighLevel/KeyboardCardInterface.h"
#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/TimeTrace.h"
#include "Platform/Device.h"
#include "Platform/Paths.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"

namespace UC {
namespace {

// The IO driver's trace and debug flag requests (the driver's ioctl numbers).
constexpr unsigned long kIODriverTraceFlags = 0x4004EF02;
constexpr unsigned long kIODriverDebugFlags = 0x4004EF05;
constexpr const char* kVelocityDataFile = "/mnt/Bin/velocity_debug_data";
// The burst lengths count only the data bytes between the header and the closing F7. The first
// message is therefore 6 + 93 + 1 = 100 bytes long.
constexpr int32_t kFirstBurstLength = 93;
constexpr int32_t kLastBurstLength = 115;
constexpr int kBurstMessages = 8;
constexpr uint8_t kBurstHeader[6] = {0xF0, 0x00, 0x3A, 0x7E, 0x01, 0x01};
constexpr int kBytesPerLine = 18;

// Length and counter live outside the function so that one burst continues where the last one
// stopped, until ResetUsbSysexTestBurst is called.
int32_t sBurstLength = kFirstBurstLength;
uint8_t sBurstCounter = 0;

// Without a low-level IO manager there is no driver descriptor, so the request is dropped.
void DriverIoctl(unsigned long inRequest, int32_t inValue)
{
    if (gLowLevelIOMgr != nullptr)
        Platform::DevIoctl(gLowLevelIOMgr->GetIODriverFd(), inRequest, static_cast<unsigned long>(inValue));
}

void DumpProgramConnections(int32_t inProgram)
{
    // With the debug dump off the command does nothing, not even reporting an illegal program
    // number.
    if (!gDebugDumpEnabled)
        return;
    if (inProgram < 1 || inProgram > 4) {
        std::printf("#### MISC COMMAND: ILLEGAL PROG ID %d\n", inProgram);
        return;
    }
    if (CProgramPreset* program = CPresetManager::GetProgram(inProgram))
        program->GetConnections().DumpConnections(true);
}

// Checks the three parameters in turn and sends nothing if one is out of range, so each cast to a
// byte keeps its value. Parameters 2, 3 and 24 give the message 57 02 03 18.
void SendVoiceRequest(const MiscCommandEntry& inEntry)
{
    const int32_t dsp = inEntry.param1;
    if (dsp < 1 || dsp > 2) {
        std::printf("#### MISC COMMAND: ILLEGAL DSP ID %d\n", dsp);
        return;
    }
    if (inEntry.param2 < 1 || inEntry.param2 > 4) {
        std::printf("#### MISC COMMAND: ILLEGAL PROG ID %d\n", inEntry.param2);
        return;
    }
    // The voice limit depends on the DSP: 1 to 8 on DSP 1 and 1 to 24 on DSP 2.
    if (inEntry.param3 < 1 || inEntry.param3 > (dsp == 1 ? 8 : 24)) {
        std::printf("#### MISC COMMAND: ILLEGAL VOICE ID %d\n", inEntry.param3);
        return;
    }
    const uint8_t message[4] = {0x57, static_cast<uint8_t>(dsp), static_cast<uint8_t>(inEntry.param2),
                                static_cast<uint8_t>(inEntry.param3)};
    CDebug2Dialog::SendDebugDspMessage(message, 4);
}

void SendMixRequest(const MiscCommandEntry& inEntry)
{
    if (inEntry.param1 < 1 || inEntry.param1 > 3) {
        std::printf("#### MISC COMMAND: ILLEGAL MIX TYPE %d\n", inEntry.param1);
        return;
    }
    // Only the mix type is range-checked. The other two parameters are cut to their low byte, so
    // 300 is sent as 2C.
    const uint8_t message[7] = {0x53, 1, 3, 0, static_cast<uint8_t>(inEntry.param1),
                                static_cast<uint8_t>(inEntry.param2 & 0xFF), static_cast<uint8_t>(inEntry.param3 & 0xFF)};
    CDebug2Dialog::SendDebugDspMessage(message, 7);
}

void PrintPresetState()
{
    std::printf("#### PRESET STATE\n");
    // Nothing of the program marks a preset on its way to the DSPs apart from a load in progress.
    const bool loading = CPresetManager::sLoadInProgress.load(std::memory_order_relaxed) != 0;
    std::printf("     - MOVING PRESET TO DSP:   %s\n", loading ? "YES" : "NO");
    std::printf("     - DSP SLOT READY TO LOAD: 0x%x\n", gProgReadyToLoadMask.load(std::memory_order_relaxed));
    std::printf("     - DSP SLOT READY:         0x%x\n", gProgReadyMask.load(std::memory_order_relaxed));
    std::printf("     - PENDING PRESET:         %d\n", CPresetManager::GetPendingPresetNumber());
    std::printf("     - LOADING PRESET:         %s\n", loading ? "YES" : "NO");
}

void StartUsbOutLog(UsbOutLog& ioLog)
{
    // Logging goes off first: the IO thread writes no entry while the log is emptied.
    ioLog.logging.store(0, std::memory_order_release);
    // From here PrintUsbOutLog finds an empty log, whatever the entries still hold.
    ioLog.count.store(0, std::memory_order_release);
    // The data bytes can stay, because a size of 0 already makes PrintCycleBytes print none of
    // them.
    for (UsbOutLogEntry& entry : ioLog.entries) {
        entry.cycle = 0;
        entry.size = 0;
        entry.written = 0;
    }
    ioLog.replayRequest = 0;
    // Logging comes back on last, with release order, so a thread that sees the switch on through
    // an acquire load also sees the cleared count and entries.
    ioLog.logging.store(1, std::memory_order_release);
    std::printf("#### ENABLING USB OUT LOG\n");
}

// Writes one count per line in order of key time, so the first line belongs to key time 0. Opening
// with "w" replaces the result of an earlier run.
void WriteVelocityCounts()
{
    FILE* file = Platform::OpenFile(kVelocityDataFile, "w");
    if (file == nullptr) {
        std::printf("#### MISC COMMAND: CANNOT CREATE %s\n", kVelocityDataFile);
        return;
    }
    for (int keyTime = 0; keyTime < KeyboardCardInterface::kKeyTimeCount; ++keyTime)
        std::fprintf(file, "%u\n", KeyboardCardInterface::GetKeyTimeCount(static_cast<uint16_t>(keyTime)));
    std::fclose(file);
}

// The three parameters act as a selector with exactly one of them set to 1: 1,0,0 starts
// recording, 0,1,0 clears the counts and 0,0,1 writes them to the file. Every other mix, such as
// 0,0,0 or 1,1,0, stops recording. RunCommandOff has no case for this command, so stopping is also
// done by turning it on.
void RunVelocityCommand(const MiscCommandEntry& inEntry)
{
    std::atomic<uint8_t>& recording = DebugSwitches::Get().velocityRecording;
    const int32_t p1 = inEntry.param1, p2 = inEntry.param2, p3 = inEntry.param3;
    if (p1 == 1 && p2 == 0 && p3 == 0)
        recording = 1;
    else if (p1 == 0 && p2 == 1 && p3 == 0)
        KeyboardCardInterface::ClearKeyTimeCounts();
    else if (p1 == 0 && p2 == 0 && p3 == 1)
        WriteVelocityCounts();
    else
        recording = 0;
}

// Used for both directions of command 8: the parameters alone decide, and each trace is on only
// while its parameter is exactly 1.
void SetLinkTraces(const MiscCommandEntry& inEntry)
{
    DebugSwitches& switches = DebugSwitches::Get();
    switches.presetMessages = inEntry.param1 == 1 ? 1 : 0;
    switches.linkMessages = inEntry.param2 == 1 ? 1 : 0;
    switches.unusedLinkTrace = inEntry.param3 == 1 ? 1 : 0;
}

// Starts a lasting mode or runs a one-time action, depending on the number. The modes have a
// counterpart in RunCommandOff; actions such as the dumps and the burst do not.
void RunCommandOn(int32_t inNumber, const MiscCommandEntry& inEntry)
{
    DebugSwitches& switches = DebugSwitches::Get();
    switch (inNumber) {
    case 1: DumpProgramConnections(inEntry.param1); break;
    case 2: SendVoiceRequest(inEntry); break;
    case 3: SendMixRequest(inEntry); break;
    case 4:
        DriverIoctl(kIODriverDebugFlags, inEntry.param1);
        std::printf("#### ENABLING IODRIVER DEBUG\n");
        break;
    case 5:
        switches.timeTrace = 1;
        std::printf("#### ENABLING TIME TRACE\n");
        break;
    case 6: TimeTrace::DumpRecords(); break;
    case 7: TimeTrace::Clear(); break;
    case 8: SetLinkTraces(inEntry); break;
    case 9: PrintPresetState(); break;
    case 10: DriverIoctl(kIODriverTraceFlags, inEntry.param1); break;
    case 11:
        // Conversion timing switches the time trace on with it. The two are also cleared together,
        // so turning command 11 off ends a time trace that command 5 started.
        switches.paramTiming = 1;
        switches.timeTrace = 1;
        std::printf("#### ENABLING PARAMS TIME STATS\n");
        break;
    case 12: CDebug2Dialog::DumpParamStats(CDebug2Dialog::sParamStats); break;
    case 13: CDebug2Dialog::ClearParamStats(CDebug2Dialog::sParamStats); break;
    case 14: switches.misc14Flag = 1; break;
    // This only raises a request; the IO thread does the replay.
    case 15: switches.usbOutLog.replayRequest = 1; break;
    case 16: StartUsbOutLog(switches.usbOutLog); break;
    case 17: CDebug2Dialog::SendUsbSysexTestBurst(); break;
    case 18: CDebug2Dialog::PrintUsbOutLog(); break;
    case 19: RunVelocityCommand(inEntry); break;
    default: break;
    }
}

// Numbers without a case here are one-time actions or need no undoing, and turning them off
// changes nothing.
void RunCommandOff(int32_t inNumber, const MiscCommandEntry& inEntry)
{
    DebugSwitches& switches = DebugSwitches::Get();
    switch (inNumber) {
    case 4:
        DriverIoctl(kIODriverDebugFlags, 0);
        std::printf("#### DISABLING IODRIVER DEBUG\n");
        break;
    case 5:
        switches.timeTrace = 0;
        std::printf("#### DISABLING TIME TRACE\n");
        break;
    case 8: SetLinkTraces(inEntry); break;
    case 11:
        switches.paramTiming = 0;
        switches.timeTrace = 0;
        std::printf("#### DISABLING PARAMS TIME STATS\n");
        break;
    case 14: switches.misc14Flag = 0; break;
    case 15: switches.usbOutLog.replayRequest = 0; break;
    case 16:
        // The logged entries and their count stay, so command 18 can still print them after
        // logging has stopped.
        switches.usbOutLog.logging = 0;
        std::printf("#### DISABLING USB OUT LOG\n");
        break;
    default: break;
    }
}

// The bytes of one logged cycle: each line starts with its position, a system-exclusive message
// with its own header, and ends after an F7.
void PrintCycleBytes(const uint8_t* inBytes, int32_t inSize)
{
    // Positions count from 1 inside a system-exclusive message and from 0 for other bytes. A
    // 100-byte message prints lines at 001, 019, 037, 055, 073 and 091, the last holding 10 bytes.
    int position = 0;
    int onLine = 0;
    bool lineStart = true;
    for (int i = 0; i < inSize; ++i) {
        const uint8_t byte = inBytes[i];
        // F0 is tested first so that a message starts its own line even when the current line is
        // neither full nor finished.
        if (byte == 0xF0) {
            position = 1;
            std::printf("\n  >>>> SYSEX: ");
            std::printf("\n    [%03d] DATA: ", position);
            onLine = 0;
        } else if (lineStart || onLine == kBytesPerLine) {
            std::printf("\n    [%03d] DATA: ", position);
            onLine = 0;
        }
        lineStart = false;
        std::printf("%02X ", byte);
        ++onLine;
        ++position;
        // After an F7 the position restarts at 0, and lineStart makes the next byte open a new
        // line even if it is not F0.
        if (byte == 0xF7) {
            std::printf("\n");
            position = 0;
            lineStart = true;
        }
    }
}

}  // namespace

void CDebug2Dialog::RunMiscCommand(int32_t inNumber, bool inOn)
{
    // The number indexes the misc table directly, so the range check has to come before the entry
    // is fetched.
    if (inNumber < kFirstMiscCommand || inNumber > kLastMiscCommand)
        return;
    const MiscCommandEntry& entry = DebugSwitches::Get().misc[inNumber];
    if (inOn)
        RunCommandOn(inNumber, entry);
    else
        RunCommandOff(inNumber, entry);
}

void CDebug2Dialog::SendDebugDspMessage(const uint8_t* inBytes, int32_t inLength)
{
    // Posting belongs to the UI thread. If no link sender exists the message is dropped and the
    // caller is not told.
    UC_ASSERT_UI_THREAD();
    if (DspLinkSender* link = GetDspLinkSender())
        link->UI_PostMessageToIO(inBytes, inLength, false);
}

void CDebug2Dialog::ResetUsbSysexTestBurst()
{
    // The next burst starts again with 93 data bytes, the first of them 1, because the counter is
    // raised before it is stored.
    sBurstLength = kFirstBurstLength;
    sBurstCounter = 0;
}

void CDebug2Dialog::SendUsbSysexTestBurst()
{
    UC_ASSERT_UI_THREAD();
    // Room for the longest message: 6 header bytes, 115 data bytes and the closing F7 make 122.
    uint8_t message[kLastBurstLength + 7];
    for (int m = 0; m < kBurstMessages; ++m) {
        int length = 0;
        for (uint8_t byte : kBurstHeader)
            message[length++] = byte;
        for (int i = 0; i < sBurstLength; ++i) {
            // The mask keeps data bytes within 0 to 7F, so none can be taken for F0 or F7. The
            // count runs on across messages, which makes a lost or repeated byte visible at the
            // receiver.
            sBurstCounter = static_cast<uint8_t>((sBurstCounter + 1) & 0x7F);
            message[length++] = sBurstCounter;
        }
        message[length++] = 0xF7;
        if (gLowLevelIOMgr != nullptr)
            gLowLevelIOMgr->UI_PostMessageToIO(IODRIVER_USB_LINK, 0, message, length);
        // The length grows by one per message and wraps from 115 to 1. The first burst sends
        // lengths 93 to 100 and the third sends 109 to 115 followed by 1. It advances even when
        // there is no IO manager to post to.
        sBurstLength = sBurstLength >= kLastBurstLength ? 1 : sBurstLength + 1;
    }
}

void CDebug2Dialog::PrintUsbOutLog()
{
    // The count is published after its entry is written: entries below it are complete.
    int32_t count = sUsbOutLog.count.load(std::memory_order_acquire);
    // The clamp keeps the loop inside the entry array whatever the count holds.
    count = count < 0 ? 0 : (count > kUsbOutLogEntries ? kUsbOutLogEntries : count);
    for (int i = 0; i < count; ++i) {
        const UsbOutLogEntry& entry = sUsbOutLog.entries[i];
        std::printf("[CYCLE %05d] USB_OUT (SIZE %d, WRITTEN %d)\n", entry.cycle, entry.size, entry.written);
        // The heading above shows the size as logged, while the bytes printed are limited to the
        // 512 that an entry can store.
        const int32_t size = entry.size < 0 ? 0 : (entry.size > kUsbOutLogAreaSize ? kUsbOutLogAreaSize : entry.size);
        PrintCycleBytes(entry.data, size);
    }
}

}  // namespace UC
