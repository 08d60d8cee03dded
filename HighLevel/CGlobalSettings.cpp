// The system settings store: accessors, preset UIDs, and the sends to the DSPs, the I/O driver,
// the USB controller, the backlight and the keyboard card.
#include "HighLevel/CGlobalSettings.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "HighLevel/Action/ActionSetParameter.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/KeyboardCalibration.h"
#include "HighLevel/KeyboardCardInterface.h"
#include "HighLevel/LinkSend.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Device.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/SysexMessage.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

namespace UC {

std::atomic<uint8_t> gDebugDumpEnabled{0};
std::atomic<uint8_t> gFullAccess{0};
std::atomic<uint8_t> gConnectionIntegrityCheck{0};

namespace {

// The words 0x185BAFFE, 0x2586CAFE, 0x7841FADE, 0x8869CACA, then zeros.
constexpr FactoryInfo kDefaultFactoryInfo = {
    {0xFE, 0xAF, 0x5B, 0x18, 0xFE, 0xCA, 0x86, 0x25, 0xDE, 0xFA, 0x41, 0x78, 0xCA, 0xCA, 0x69, 0x88},
};

// Checked while compiling, so an edit of the calibration defaults that loses the marker does not
// build.
static_assert(CalibrationRowsHoldTheMarker(kCalibrationMarker), "calibration defaults start with the marker");

}  // namespace

// All kinds lie in one flat array, kind after kind. Each word is atomic on its own and accessed
// relaxed, so a reader gets whole words, but several words read in a row are not one consistent
// snapshot.
std::atomic<int16_t> CGlobalSettings::mSettings[kSystemKindNumber * kSystemParameterNumber];
// The next counter value to try, not the last one given. It changes under sUIDMutex; GetUIDCounter
// reads it without the lock.
std::atomic<uint32_t> CGlobalSettings::mUIDCounter{0};
FactoryInfo CGlobalSettings::mFactoryInfo = kDefaultFactoryInfo;
std::atomic<int16_t> CGlobalSettings::mLastMode{0};
std::atomic<int16_t> CGlobalSettings::mLastPreset{0};
char CGlobalSettings::mOwnerName[kOwnerNameSize] = {};
std::atomic<int16_t> CGlobalSettings::mMachineType{0};
std::atomic<LowLevelIOMgr*> CGlobalSettings::mLowLevelIOMgr{nullptr};
std::atomic<int16_t> CGlobalSettings::mManualAudioFpgaStart{0};
std::atomic<int16_t> CGlobalSettings::mEnableDebug2{0};
std::atomic<int16_t> CGlobalSettings::mMeasureNativePresetLoadTime{0};
std::atomic<int16_t> CGlobalSettings::mStartUpDebugTrace{0};
// The three flags stand for separate stages: the debug values, the machine type and the settings
// each have their own, and the accessors below assert the one they depend on.
std::atomic<uint8_t> CGlobalSettings::mDebugLoadDone{0};
std::atomic<uint8_t> CGlobalSettings::mStartupLoadDone{0};
std::atomic<uint8_t> CGlobalSettings::mLoadDone{0};
std::mutex CGlobalSettings::sRecordMutex;
std::mutex CGlobalSettings::sUIDMutex;
std::mutex CGlobalSettings::sOwnerNameMutex;

namespace {

// Counter values handed out in this run, by factory prefix: [begin, end).
struct GivenUIDRange
{
    uint8_t prefix[4];
    uint64_t begin;
    // One past the last value given. It is 64 bits wide so that a range ending with the 32-bit
    // value 0xFFFFFFFF can have 0x100000000 as its end instead of wrapping to 0.
    uint64_t end;
};

constexpr int kGivenUIDRanges = 16;
// This table, its count and sUIDTables are guarded by sUIDMutex. The helpers below take no lock
// themselves, so their caller must hold it.
GivenUIDRange sGivenUIDs[kGivenUIDRanges];
int sGivenUIDCount = 0;
CGlobalSettings::UIDTables sUIDTables = {nullptr, nullptr};

bool SamePrefix(const GivenUIDRange& inRange, const uint8_t* inPrefix)
{
    return std::memcmp(inRange.prefix, inPrefix, 4) == 0;
}

// The first counter value from inCounter on that this run has not handed out with inPrefix.
uint64_t FirstFreeCounter(const uint8_t* inPrefix, uint64_t inCounter)
{
    uint64_t counter = inCounter;
    // The ranges are not sorted, so a jump past one can land in another already looked at. With
    // [5,8) and [3,5) and a start of 3, the first pass moves to 5, the second to 8 and the third
    // moves nothing. The counter only rises, so a range can push it once at most, and one pass
    // more than there are ranges is enough.
    for (int pass = 0; pass <= sGivenUIDCount; ++pass) {
        bool moved = false;
        for (int i = 0; i < sGivenUIDCount; ++i)
            if (SamePrefix(sGivenUIDs[i], inPrefix) && counter >= sGivenUIDs[i].begin && counter < sGivenUIDs[i].end) {
                counter = sGivenUIDs[i].end;
                moved = true;
            }
        if (!moved)
            break;
    }
    return counter;
}

// Records inCounter as given; when the table is full the highest range of the prefix grows
// instead, so the value actually given may move up. The value given.
uint64_t MarkCounterGiven(const uint8_t* inPrefix, uint64_t inCounter)
{
    GivenUIDRange* highest = nullptr;
    for (int i = 0; i < sGivenUIDCount; ++i) {
        GivenUIDRange& range = sGivenUIDs[i];
        if (!SamePrefix(range, inPrefix))
            continue;
        // Consecutive values extend a range instead of taking a new entry: [10,13) with 13 becomes
        // [10,14). A normal run therefore needs a single entry for its prefix.
        if (range.end == inCounter) {
            ++range.end;
            return inCounter;
        }
        if (!highest || range.end > highest->end)
            highest = &range;
    }
    if (sGivenUIDCount < kGivenUIDRanges) {
        GivenUIDRange& range = sGivenUIDs[sGivenUIDCount++];
        std::memcpy(range.prefix, inPrefix, 4);
        range.begin = inCounter;
        range.end = inCounter + 1;
        return inCounter;
    }
    if (highest) {
        // The grown range must cover the value returned. With an end of 20, a request for 7 gives
        // 20 and the end becomes 21; a request for 30 gives 30 and the end becomes 31, so 20 to 29
        // count as given too.
        const uint64_t given = highest->end > inCounter ? highest->end : inCounter;
        highest->end = given + 1;
        return given;
    }
    // A full table of other prefixes: the oldest range gives way.
    std::memmove(&sGivenUIDs[0], &sGivenUIDs[1], sizeof(GivenUIDRange) * (kGivenUIDRanges - 1));
    // The shift freed the last entry; the count stays at its maximum.
    GivenUIDRange& range = sGivenUIDs[kGivenUIDRanges - 1];
    std::memcpy(range.prefix, inPrefix, 4);
    range.begin = inCounter;
    range.end = inCounter + 1;
    return inCounter;
}

// Just below 1/16256: the factor of the master tune.
constexpr uint32_t kTuneFactorBits = 0x38810204;
// The bytes of a module block before its first field; the kernel fields are written right behind
// them.
constexpr int kModuleDescriptorSize = 8;

// The driver copies the nine MIDI settings, kind 1 indexes 0..8, as 18 little-endian bytes.
void SendMidiSettingsToDriver(const std::atomic<int16_t>* inMidiSettings)
{
    // The global pointer is copied once, so the null test and the use below concern the same
    // manager.
    LowLevelIOMgr* manager = gLowLevelIOMgr;
    if (!manager)
        return;
    uint8_t midi[2 * kEEPROMRecords[kEEPROM_midi_settings].words];
    for (int i = 0; i < kEEPROMRecords[kEEPROM_midi_settings].words; ++i) {
        // The unsigned type makes the split into bytes independent of the sign: -2 becomes 0xFFFE
        // and is stored as FE, FF.
        const uint16_t value = static_cast<uint16_t>(inMidiSettings[i].load(std::memory_order_relaxed));
        midi[2 * i] = static_cast<uint8_t>(value);
        midi[2 * i + 1] = static_cast<uint8_t>(value >> 8);
    }
    Platform::DevIoctl(manager->GetIODriverFd(), IODRIVER_IOCTL_MIDI_CHANNELS, reinterpret_cast<unsigned long>(midi));
}

}  // namespace

// The place is kind times the words per kind plus the index: kind 2, index 3 is word 2 * 17 + 3 =
// 37. Nothing is range checked, so an index of 17 would silently reach the first word of the next
// kind.
std::atomic<int16_t>& CGlobalSettings::Setting(int inKind, int inIndex)
{
    return mSettings[inKind * kSystemParameterNumber + inIndex];
}

void CGlobalSettings::Trace(const char* inFormat, ...)
{
    // The flag is read directly and not through GetStartUpDebugTrace, which asserts that the debug
    // values are loaded; a trace may come before that.
    if (!mStartUpDebugTrace.load(std::memory_order_relaxed))
        return;
    va_list arguments;
    va_start(arguments, inFormat);
    std::vprintf(inFormat, arguments);
    va_end(arguments);
}

void CGlobalSettings::SetLowLevelIOMgr(LowLevelIOMgr* inManager)
{
    // The release store pairs with the acquire load in ApplyBacklight, so a thread that sees the
    // pointer also sees what was written to the manager before this call.
    mLowLevelIOMgr.store(inManager, std::memory_order_release);
    ForgetSessionInEeprom();
}

int16_t CGlobalSettings::GetSystemParameterBeforeLoad(int inSystemKind, int inParameterIndice)
{
    // The inline accessor comes here only while mLoadDone is clear. The failed assertion adds the
    // kind and index to the report, and the word is still returned as it stands, which is 0 if
    // nothing has set it.
    if (!UC_ASSERT(mLoadDone))
        std::printf("inSystemKind = %d, inParameterIndice = %d\n", inSystemKind, inParameterIndice);
    return Setting(inSystemKind, inParameterIndice).load(std::memory_order_relaxed);
}

void CGlobalSettings::SetSystemParameter(int inSystemKind, int inParameterIndice, int16_t inValue)
{
    UC_ASSERT(mLoadDone);
    // Only the word in memory changes. Saving it to its record and sending it to where it acts are
    // separate calls for the caller to make.
    Setting(inSystemKind, inParameterIndice).store(inValue, std::memory_order_relaxed);
}

std::atomic<int16_t>* CGlobalSettings::GetSystemParameterAddress(int inSystemKind, int inParameterIndice)
{
    return &Setting(inSystemKind, inParameterIndice);
}

bool CGlobalSettings::IsKeyboardModel()
{
    UC_ASSERT(mStartupLoadDone);
    return mMachineType.load(std::memory_order_relaxed) != 0;
}

bool CGlobalSettings::IsCalibrated()
{
    return Setting(kSystemKindCalibration, 8).load(std::memory_order_relaxed) != 0;
}

bool CGlobalSettings::DebugValueSet(const std::atomic<int16_t>& inValue)
{
    // The debug getters share this check, so a read before the debug values are loaded is reported
    // instead of passing for a switch that is off.
    UC_ASSERT(mDebugLoadDone);
    return inValue.load(std::memory_order_relaxed) != 0;
}

bool CGlobalSettings::GetManualAudioFpgaStart()
{
    return DebugValueSet(mManualAudioFpgaStart);
}

bool CGlobalSettings::GetEnableDebug2()
{
    return DebugValueSet(mEnableDebug2);
}

bool CGlobalSettings::GetMeasureNativePresetLoadTime()
{
    return DebugValueSet(mMeasureNativePresetLoadTime);
}

bool CGlobalSettings::GetStartUpDebugTrace()
{
    return DebugValueSet(mStartUpDebugTrace);
}

void CGlobalSettings::SetLastMode(int16_t inMode)
{
    UC_ASSERT(mLoadDone);
    // SaveLastSession takes no argument, so the member must hold the new value before the call.
    mLastMode.store(inMode, std::memory_order_relaxed);
    SaveLastSession();
}

void CGlobalSettings::SetLastPreset(int16_t inPresetNumber)
{
    UC_ASSERT(mLoadDone);
    mLastPreset.store(inPresetNumber, std::memory_order_relaxed);
    SaveLastSession();
}

void CGlobalSettings::ResetUIDCounter()
{
    std::lock_guard<std::mutex> lock(sUIDMutex);
    // The ranges given in this run are kept, so GenerateUID still skips them when it starts again
    // from 0.
    mUIDCounter.store(0, std::memory_order_relaxed);
}

void CGlobalSettings::SetFactoryInfo(const uint8_t inInfo[kFactoryInfoSize])
{
    // GenerateUID reads the prefix under the same lock, so a UID cannot mix bytes of the old and
    // the new block.
    std::lock_guard<std::mutex> lock(sUIDMutex);
    std::memcpy(mFactoryInfo.bytes, inInfo, kFactoryInfoSize);
}

void CGlobalSettings::GetFactoryInfo(uint8_t outInfo[kFactoryInfoSize])
{
    std::lock_guard<std::mutex> lock(sUIDMutex);
    std::memcpy(outInfo, mFactoryInfo.bytes, kFactoryInfoSize);
}

// Both functions must be set together, since mHighestCounter is called without its own null test
// once mHolds has answered. They run while GenerateUID holds sUIDMutex, which is not recursive, so
// they must not call back into anything here that takes it, such as GetFactoryInfo.
void CGlobalSettings::SetUIDTables(const UIDTables& inTables)
{
    std::lock_guard<std::mutex> lock(sUIDMutex);
    sUIDTables = inTables;
}

namespace {

bool TablesHold(const uint8_t* inPrefix, uint64_t inCounter)
{
    if (sUIDTables.mHolds == nullptr)
        return false;
    uint8_t uid[kPresetUIDSize];
    std::memcpy(uid, inPrefix, 4);
    // The same layout as GenerateUID writes: four prefix bytes, then the counter with its low byte
    // first, so 0x01020304 becomes 04 03 02 01. The two must stay alike, or held UIDs would not be
    // recognised.
    SetLE32(uid + 4, static_cast<uint32_t>(inCounter));
    return sUIDTables.mHolds(uid);
}

// The first counter from inCounter on that neither this run gave nor a header table holds: a
// counter restarted below the tables' UIDs (a settings record lost) goes above the highest.
uint64_t FirstUnheldCounter(const uint8_t* inPrefix, uint64_t inCounter)
{
    uint64_t counter = FirstFreeCounter(inPrefix, inCounter);
    if (!TablesHold(inPrefix, counter))
        return counter;
    // Widened before the addition, so a highest counter of 0xFFFFFFFF gives 0x100000000 and not 0.
    // For example, with counter 5 held and 40 the highest in the tables, the search goes on from
    // 41.
    const uint64_t above = static_cast<uint64_t>(sUIDTables.mHighestCounter(inPrefix)) + 1;
    counter = FirstFreeCounter(inPrefix, above > counter ? above : counter + 1);
    // Past the highest nothing is held but what a table took since; a few steps find a free one.
    constexpr int kMaxSteps = 16;
    for (int step = 0; step < kMaxSteps && TablesHold(inPrefix, counter); ++step)
        counter = FirstFreeCounter(inPrefix, counter + 1);
    return counter;
}

}  // namespace

void CGlobalSettings::GenerateUID(uint8_t outUID[kPresetUIDSize])
{
    // The record is written under the counter's lock: a write that overtook a later one would
    // leave an older counter stored, and a restart would hand out its UIDs again.
    std::lock_guard<std::mutex> lock(sUIDMutex);
    const uint32_t counter = mUIDCounter.load(std::memory_order_relaxed);
    const uint64_t free = FirstUnheldCounter(mFactoryInfo.bytes, counter);
    // The value marked, not the one found, is what goes out: with a full range table
    // MarkCounterGiven may have moved it up.
    const uint32_t given = static_cast<uint32_t>(MarkCounterGiven(mFactoryInfo.bytes, free));
    if (given != counter)
        std::printf("GenerateUID: counter %u was given before in this run, %u used\n", counter, given);
    std::memcpy(outUID, mFactoryInfo.bytes, 4);
    SetLE32(outUID + 4, given);
    mUIDCounter.store(given + 1, std::memory_order_relaxed);
    EEPROMRecord record(kEEPROM_uid_counter);
    record.SetWord(0, static_cast<uint16_t>(given + 1));
    WriteRecord(record);
}

void CGlobalSettings::GetOwnerName(char outName[kOwnerNameSize])
{
    std::lock_guard<std::mutex> lock(sOwnerNameMutex);
    std::memcpy(outName, mOwnerName, kOwnerNameSize);
}

void CGlobalSettings::BuildGlobalKernelFields(uint8_t outFields[kGlobalKernelFieldsSize])
{
    const auto global = [](int inIndex) { return Setting(kSystemKindGlobal, inIndex).load(std::memory_order_relaxed); };
    // The setting is scaled to a span of 40 above 420: 0 gives 420, 8128 about 440 and 16256 about
    // 460.
    const SoftSingle tune =
        SoftSingle::FromInt(global(4)) * SoftSingle::FromBits(kTuneFactorBits) * SoftSingle::FromInt(40) +
        SoftSingle::FromInt(420);
    // The first three fields are the bit patterns of single-precision numbers, the others are
    // integers. The difference from 24 may be negative and then goes out in two's complement: a
    // setting of 12 gives -12, or 0xFFFFFFF4.
    const uint32_t fields[kGlobalKernelFieldsSize / 4] = {
        SoftSingle::FromInt(global(13)).Bits(),
        tune.Bits(),
        SoftSingle::FromInt(44100).Bits(),
        static_cast<uint32_t>(global(3) - 24),
        static_cast<uint32_t>(global(14)),
        static_cast<uint32_t>(global(12)),
        static_cast<uint32_t>(Setting(kSystemKindMidi, 1).load(std::memory_order_relaxed)),
        static_cast<uint32_t>(Setting(kSystemKindKeyboard, 16).load(std::memory_order_relaxed)),
    };
    for (int i = 0; i < kGlobalKernelFieldsSize / 4; ++i)
        SetLE32(outFields + 4 * i, fields[i]);
}

void CGlobalSettings::SetAndSendGlobalKernelSettingsParameters(bool inFromIOThread)
{
    int16_t* tempoWord = CPresetManager::GetParameterAddress(CPresetManager::kSetParameter, SYSEX_TARGET_TOP_LEVEL,
                                                             MODULE_ID_KERNEL_SETTINGS, 4);
    // The tempo word is a parameter's stored word, which the IO thread may set at the same time.
    if (tempoWord)
        StoreStoredWord(tempoWord, Setting(kSystemKindGlobal, 13).load(std::memory_order_relaxed));
    uint8_t* block = CPresetManager::GetModuleDescriptor(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_KERNEL_SETTINGS);
    const int32_t blockBytes =
        CPresetManager::GetModuleDescriptorSize(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_KERNEL_SETTINGS);
    // The block must hold the 8 descriptor bytes and the 32 bytes of fields, 40 in all, or the
    // writes below would run past its end. If it does not, the assertion reports it and the DSP
    // part is skipped.
    if (UC_ASSERT(block != nullptr && blockBytes >= kModuleDescriptorSize + kGlobalKernelFieldsSize)) {
        CPresetManager::FillModuleDescriptor(MODULE_ID_KERNEL_SETTINGS, SYSEX_TARGET_TOP_LEVEL, block);
        BuildGlobalKernelFields(block + kModuleDescriptorSize);
        LowLevelIOMgr* manager = gLowLevelIOMgr;
        // The block is already filled at this point, so it holds the current settings even when
        // the DSP is not ready and nothing is sent.
        if (manager && manager->IsDspReady()) {
            // The flag selects how the chunk is sent, so it must match the calling thread; the
            // assertions check that.
            if (inFromIOThread)
                UC_ASSERT_IO_THREAD();
            else
                UC_ASSERT_UI_THREAD();
            SendNativeChunkToDsp(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_KERNEL_SETTINGS, false, false, inFromIOThread);
        }
    }
    // This stands outside the conditions above: the driver gets its MIDI settings even when the
    // DSP was not served.
    SendMidiSettingsToDriver(&Setting(kSystemKindMidi, 0));
}

void CGlobalSettings::BuildMidiRoutingRecord(uint8_t outRecord[kMidiRoutingRecordSize])
{
    const auto midi = [](int inIndex) {
        return static_cast<uint8_t>(Setting(kSystemKindMidi, inIndex).load(std::memory_order_relaxed));
    };
    // The settings do not go in index order: 7 and 8 come before 6. Each is cut to its low byte.
    const uint8_t record[kMidiRoutingRecordSize] = {0, midi(7), midi(8), midi(6), 1, 1, 0};
    std::memcpy(outRecord, record, kMidiRoutingRecordSize);
}

void CGlobalSettings::BuildUsbSettingsMessage(SysexMessage& outMessage)
{
    uint8_t record[kMidiRoutingRecordSize];
    BuildMidiRoutingRecord(record);
    BuildMidiRoutingSysexForUsb(outMessage, record, 0);
}

void CGlobalSettings::SendSettingsToUsb(bool inFromIOThread)
{
    SysexMessage message;
    ClearSysexMessage(message);
    BuildUsbSettingsMessage(message);
    SendOnLink(IODRIVER_USB_LINK, message.bytes, static_cast<int>(message.length), inFromIOThread);
    // The routing goes twice, the second time with the factory-information request behind it.
    AppendShortSysex(message, CommandCode_GET_FACTORY_INFO, kSysexTarget, 0);
    SendOnLink(IODRIVER_USB_LINK, message.bytes, static_cast<int>(message.length), inFromIOThread);
}

void CGlobalSettings::IO_SendSettingsToUsb()
{
    SendSettingsToUsb(true);
}

void CGlobalSettings::UI_SendSettingsToUsb()
{
    SendSettingsToUsb(false);
}

void CGlobalSettings::ApplyBacklight()
{
    // This is the manager given to SetLowLevelIOMgr, not the global pointer the other sends use.
    // Before one is set, the call does nothing and the setting simply keeps its value.
    LowLevelIOMgr* manager = mLowLevelIOMgr.load(std::memory_order_acquire);
    if (manager)
        manager->SetBacklightIntensity(Setting(kSystemKindGlobal, 6).load(std::memory_order_relaxed));
}

namespace {

void DefaultPoints(int inFirst, int inCount, int16_t* outPoints)
{
    for (int i = 0; i < inCount; ++i)
        outPoints[i] = kSystemSettings[kSystemKindKeyboard][inFirst + i].desktopDefault;
}

}  // namespace

// The common path of both curves: copy the points from the keyboard settings, build the record,
// turn it into bytes and hand them to the card's send function. The record type fixes the byte
// count, and the two function pointers supply what differs between velocity and aftertouch.
template <typename Record>
void CGlobalSettings::SendCurve(int inFirst, int inCount, bool (*inBuild)(const int16_t*, Record&, bool),
                                int (*inSend)(const uint8_t*, bool), const char* inName, bool inFromIOThread)
{
    if (!IsKeyboardModel())
        return;
    // The buffer is sized for the velocity points and also serves aftertouch, so inCount must not
    // exceed kVelocityPointWords.
    int16_t points[kVelocityPointWords];
    for (int i = 0; i < inCount; ++i)
        points[i] = Setting(kSystemKindKeyboard, inFirst + i).load(std::memory_order_relaxed);
    Record record;
    // A refusal replaces only this local copy. The stored settings keep the refused points, so the
    // next send meets them again and falls back again.
    if (!inBuild(points, record, true)) {
        std::printf("%s curve refused (its points would divide by zero): default curve sent\n", inName);
        DefaultPoints(inFirst, inCount, points);
        inBuild(points, record, true);
    }
    uint8_t bytes[Record::kByteCount];
    record.ToBytes(bytes);
    inSend(bytes, inFromIOThread);
}

void CGlobalSettings::SendVelocitySettingsToKeyboard(bool inFromIOThread)
{
    SendCurve<VelocityCurveRecord>(kVelocityFirstSetting, kVelocityPointWords, BuildVelocityCurve,
                                   KeyboardCardInterface::SendVelocitySettings, "Velocity", inFromIOThread);
}

void CGlobalSettings::SendAftertouchSettingsToKeyboard(bool inFromIOThread)
{
    SendCurve<AftertouchCurveRecord>(kAftertouchFirstSetting, kAftertouchPointWords, BuildAftertouchCurve,
                                     KeyboardCardInterface::SendAftertouchSettings, "Aftertouch", inFromIOThread);
}

int CGlobalSettings::SendCalibrationSettingsToKeyboard(bool inFromIOThread)
{
    if (!IsKeyboardModel())
        return 1;
    int16_t settings[kCalibrationSettingWords];
    for (int i = 0; i < kCalibrationSettingWords; ++i)
        settings[i] = Setting(kSystemKindCalibration, i).load(std::memory_order_relaxed);
    CalibrationRecord record;
    // Unlike the curves, a calibration that cannot be built has no fallback: nothing is sent and
    // the builder's code goes back to the caller.
    const int code = BuildCalibration(settings, record);
    if (code != 1)
        return code;
    uint8_t bytes[CalibrationRecord::kByteCount];
    record.ToBytes(bytes);
    KeyboardCardInterface::SendCalibrationData(bytes, inFromIOThread);
    return 1;
}

// The words are cleared one by one and the load flags only near the end, so a thread still running
// could take zeros for loaded settings. Call it when no other thread uses the store.
void CGlobalSettings::ClearForNewRun()
{
    for (std::atomic<int16_t>& setting : mSettings)
        setting.store(0, std::memory_order_relaxed);
    {
        // Each lock has its own block and is released before the next is taken, so the two are
        // never held together and no lock order arises.
        std::lock_guard<std::mutex> lock(sUIDMutex);
        mUIDCounter.store(0, std::memory_order_relaxed);
        mFactoryInfo = kDefaultFactoryInfo;
        // Clearing the count is enough: the old entries are no longer looked at and are
        // overwritten as new ranges come.
        sGivenUIDCount = 0;
    }
    {
        std::lock_guard<std::mutex> lock(sOwnerNameMutex);
        std::memset(mOwnerName, 0, kOwnerNameSize);
    }
    mLastMode.store(0, std::memory_order_relaxed);
    mLastPreset.store(0, std::memory_order_relaxed);
    ForgetSessionInEeprom();
    mMachineType.store(0, std::memory_order_relaxed);
    mLowLevelIOMgr.store(nullptr, std::memory_order_release);
    mManualAudioFpgaStart.store(0, std::memory_order_relaxed);
    mEnableDebug2.store(0, std::memory_order_relaxed);
    mMeasureNativePresetLoadTime.store(0, std::memory_order_relaxed);
    mStartUpDebugTrace.store(0, std::memory_order_relaxed);
    mDebugLoadDone.store(0, std::memory_order_relaxed);
    mStartupLoadDone.store(0, std::memory_order_relaxed);
    mLoadDone.store(0, std::memory_order_relaxed);
    gDebugDumpEnabled.store(0, std::memory_order_relaxed);
    gFullAccess.store(0, std::memory_order_relaxed);
    gConnectionIntegrityCheck.store(0, std::memory_order_relaxed);
}

}  // namespace UC
