// The load of a program or a multi into the four slots and onto the DSPs: NEW_PRESET at once, the
// blocks, connections and PRESET_END scheduled (held by the IO thread until every slot is ready to
// load), PRESET_LOADED ending the load on the IO thread, and the pending preset after it.
#include <cstdio>
#include <cstring>
#include <string>

#include "HighLevel/Controllers/HardController.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/DemoPlayer.h"
#include "HighLevel/DspLoadEstimate.h"
#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/MidiManager.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/SequencerMgr.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/BlockPool.h"
#include "LowLevel/IOToUIEvent.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Clock.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/PresetManagerDef.h"
#include "SharedSources/SharedTools.h"

namespace UC {

// Non-zero makes the NEW_PRESET, PRESET_END and CLEAR_SLOT senders print a line before they post.
std::atomic<uint8_t> CPresetManager::sTraceDspMessages{0};

namespace {

// Programs and multis share one number range. A multi's file index is its number less this base,
// so preset 1003 is read from MultiFilePath(3).
constexpr int32_t kFirstMulti = 1000;
constexpr int32_t kLastPresetOnIndex = 5;
// Spent once for each cleared slot. LoadProgram clears three slots, which adds 120 ms to its load.
constexpr uint32_t kClearSlotPauseMs = 40;
constexpr uint32_t kRingWaitStepMs = 10;
// With the 10 ms step this bounds a wait for ring room to about one second.
constexpr int32_t kRingWaitSteps = 100;
constexpr int32_t kProgramHeaderModule = 57;
constexpr int32_t kHeaderBlockParameter = 2;
constexpr uint8_t kMultiFlag = 0x80;
// The pages that a load brings up to date: GROOVE of the sequencer group, the browser of the mode
// in the preset group, and the page event that tells the current page of the load.
constexpr PageId kGroovePage = 23;
constexpr PageGroup kSequencerGroup = 5;
constexpr PageId kProgramBrowserPage = 5;
constexpr PageId kMultiBrowserPage = 6;
constexpr PageGroup kBrowserGroup = 1;
constexpr int32_t kPresetLoadedEvent = 12;
constexpr int32_t kFirstOutputModule = 22;
constexpr int32_t kAudioInputAutoStartIndex = 9;
constexpr int32_t kAudioInputNoteIndex = 11;
constexpr uint8_t kStartNoteVelocity = 0x7F;

// Null means that LoadFileOnSlot uses CProgramPreset::LoadProgramFile.
std::atomic<CPresetManager::ProgramFileLoader> sProgramFileLoader{nullptr};

// The start of the current LoadProgram or LoadMulti in milliseconds of the time of day, and whether
// "MeasureNativePresetLoadTime" was set then; UI thread only.
double sLoadStartMs = 0.0;
// Latched at the start of a load, so that switching the setting on midway cannot print times
// against an old start.
bool sMeasuringLoad = false;

// Whole seconds and the microseconds of the remainder are converted apart: 5,250,000,000 ns gives
// 5 s and 250,000 us, so 5250.0 ms. It is wall-clock time, so a clock adjustment during a load
// shows up in the figures.
double TimeOfDayMs()
{
    const Platform::Nanoseconds now = Platform::WallClockNs();
    const double seconds = static_cast<double>(now / Platform::kNsPerSecond);
    const double microseconds = static_cast<double>(now % Platform::kNsPerSecond / Platform::kNsPerUs);
    return seconds * 1000.0 + microseconds / 1000.0;
}

void StartLoadTime()
{
    sMeasuringLoad = CGlobalSettings::GetMeasureNativePresetLoadTime();
    if (sMeasuringLoad)
        sLoadStartMs = TimeOfDayMs();
}

// "inStep: ms" since the start of the load; with a slot, "inStep slot: ms".
void PrintLoadTime(const char* inStep, int32_t inSlot = -1)
{
    if (!sMeasuringLoad)
        return;
    const double elapsed = TimeOfDayMs() - sLoadStartMs;
    if (inSlot < 0)
        std::printf("%s: %f\n", inStep, elapsed);
    else
        std::printf("%s %d: %f\n", inStep, static_cast<int>(inSlot), elapsed);
}

// The parameter managers once the application has built them; null before.
UIParameterManager* Parameters()
{
    UIParameterManager* manager = UIParameterManager::GetInstance();
    return manager->IsInitialised() ? manager : nullptr;
}

// The manager set on CPresetManager goes before the global one. Both can be null, so callers test
// the result.
LowLevelIOMgr* Manager()
{
    LowLevelIOMgr* manager = CPresetManager::sLowLevelIOMgr.load(std::memory_order_relaxed);
    return manager != nullptr ? manager : gLowLevelIOMgr;
}

// The four bytes of NEW_PRESET, PRESET_END and CLEAR_SLOT: code, slot with the multi flag, preset.
void PresetMessage(uint8_t inCode, int32_t inSlot, int32_t inMulti, uint8_t* outMessage)
{
    // The number is read when the message is built, so SetCurrentPresetNumber has to run before
    // the first message of a load.
    const uint16_t preset = static_cast<uint16_t>(CPresetManager::sCurrentPresetNumber.load(std::memory_order_relaxed));
    outMessage[0] = inCode;
    // Slot 2 with the multi flag gives 0x82.
    outMessage[1] = static_cast<uint8_t>(inSlot | (inMulti != 0 ? kMultiFlag : 0));
    // The preset number goes high byte first, 1003 (0x03EB) as 0x03 0xEB, unlike the load figures
    // after it in the long PRESET_END, which are little-endian.
    outMessage[2] = static_cast<uint8_t>(preset >> 8);
    outMessage[3] = static_cast<uint8_t>(preset);
}

// Drops the low eight bits, so 0x12345 becomes 0x123. The callers then narrow the result to the 16
// bits of a message field.
int32_t LoadFigure(int32_t inFigure)
{
    return inFigure >> 8;
}

// Program-header block word 2: bits 5..12 of its 16-bit field at bytes 10..11 take the slot's polyphony.
void SendHeaderBlock(int32_t inSlot)
{
    // Slots count from 0 in the multi record and from 1 for programs, templates and DSP messages,
    // hence the many "+ 1" in these methods.
    uint8_t* block = CPresetManager::GetModuleDescriptor(inSlot + 1, kProgramHeaderModule);
    if (block == nullptr)
        return;
    // Only the low eight bits of the multi's word are used, matching the width of the field.
    const uint8_t polyphony = static_cast<uint8_t>(
        CPresetManager::GetCurrentMulti().mMultiChunk[MultiSliceWord(inSlot, kSlicePolyphony)]);
    const uint16_t field = GetLE16(block + 10);
    // The mask clears 0x1FE0 and keeps the bits around it: a field of 0xFFFF with polyphony 8
    // becomes 0xE01F | 0x0100 = 0xE11F. The block is changed in place, so the program's own copy
    // holds the new polyphony as well.
    SetLE16(block + 10, static_cast<uint16_t>((field & ~(0xFFu << 5)) | (polyphony << 5)));
    const uint8_t flags[kDspParameterValueCount] = {kHeaderBlockParameter, 0, 0, 0};
    // The message carries the whole 32-bit word 2, bytes 8..11, so the untouched lower half is
    // sent again with the changed field.
    const uint32_t values[kDspParameterValueCount] = {GetLE32(block + 8), 0, 0, 0};
    uint8_t message[kDspParameterMessageMaxBytes];
    const int32_t length = BuildDspParameterMessage(inSlot + 1, kProgramHeaderModule, flags, values, message);
    // Scheduled like the program's blocks, and posted before the slot's PRESET_END, so that it
    // belongs to the same load.
    CPresetManager::PostDspMessage(message, length, true);
}

// One non-zero word is enough to count as a zone. LoadMulti uses this to tell a multi record that
// was never filled from one worth keeping.
bool HoldsNoZones(const CurrentMultiRecord& inMulti)
{
    for (int16_t word : inMulti.mZonesChunk)
        if (word != 0)
            return false;
    return true;
}

// The number alone is not enough: the program now stored under it must also carry the UID that the
// multi saved. If another program has taken that number, the slot counts as empty. The test for -1
// comes first, so the UID lookup never sees it.
bool SlotHoldsValidProgram(const uint8_t* inInfo, int32_t inSlot)
{
    const int32_t program = CPresetManager::GetMultiSlotProgram(inInfo, inSlot);
    return program != -1 && CPresetManager::ProgramHasUID(program, inInfo + kMultiInfoSlotUIDs + kPresetUIDBytes * inSlot);
}

}  // namespace

void CPresetManager::SetProgramFileLoader(ProgramFileLoader inLoader)
{
    // Pairs with the acquire load in LoadFileOnSlot.
    sProgramFileLoader.store(inLoader, std::memory_order_release);
}

// Blocks the calling thread, polling the ring until it has room or the steps run out. False means
// no manager or a ring that stayed full, and the caller then drops its message.
bool CPresetManager::WaitForDspRoom(int32_t inMessages)
{
    LowLevelIOMgr* manager = Manager();
    if (manager == nullptr)
        return false;
    IOMessageRing& ring = manager->GetRing(IODRIVER_DSP_LINK);
    // A post needs one slot more than it fills.
    for (int32_t step = 0; step < kRingWaitSteps; ++step) {
        // For one message, one free slot still waits and two let it through.
        if (ring.FreeSlots() > inMessages)
            return true;
        SleepMs(kRingWaitStepMs);
    }
    std::printf("CPresetManager: DSP ring full, %d load messages lost\n", static_cast<int>(inMessages));
    return false;
}

// Returns -1 if the message was not posted, otherwise what the manager's post returns. Unscheduled
// messages go out at once, while scheduled ones are held on the IO thread until the slots are
// ready.
int32_t CPresetManager::PostDspMessage(const uint8_t* inData, int32_t inLength, bool inScheduled)
{
    LowLevelIOMgr* manager = Manager();
    if (manager == nullptr || !WaitForDspRoom(1))
        return -1;
    return manager->UI_PostMessageToIO(IODRIVER_DSP_LINK, inScheduled ? 1 : 0, inData, inLength);
}

// Slot 0 without the multi flag announces a load of all slots, as in PreLoad. A slot from 1 with
// the flag announces the replacement of that slot alone. It is unscheduled because it has to
// arrive ahead of the blocks that are held back.
void CPresetManager::SendNewPresetToDSP(int32_t inSlot, int32_t inMulti)
{
    UC_ASSERT_UI_THREAD();
    if (sTraceDspMessages)
        std::printf("UC SEND_NEW_PRESET %d (M=%d)\n", static_cast<int>(inSlot), static_cast<int>(inMulti));
    uint8_t message[4];
    PresetMessage(CommandCode_NEW_PRESET, inSlot, inMulti, message);
    PostDspMessage(message, sizeof message, false);
}

// Closes what SendNewPresetToDSP opened. It is scheduled, so it keeps its place behind the blocks
// posted before it.
void CPresetManager::SendEndPresetToDSP(int32_t inSlot, int32_t inMulti)
{
    UC_ASSERT_UI_THREAD();
    if (sTraceDspMessages)
        std::printf("UC SEND_PRESET_END %d (M=%d)\n", static_cast<int>(inSlot), static_cast<int>(inMulti));
    uint8_t message[8];
    PresetMessage(CommandCode_PRESET_END, inSlot, inMulti, message);
    // Without the load report the message stays at its four basic bytes, and the figures travel
    // with the start note in SendAudioInputStartNote instead.
    if (!DspLoadReportEnabled) {
        PostDspMessage(message, 4, true);
        return;
    }
    // Marks the eight-byte form, whose last four bytes are the two load figures.
    message[0] |= kLongMessageBit;
    // Only a program slot has load figures. Slot 0, the end of the whole load, sends zeros in both
    // fields.
    const bool program = inSlot >= 1 && inSlot <= TOTAL_SLICE_NUMBER;
    SetLE16(message + 4, static_cast<uint16_t>(program ? LoadFigure(GetDspLoadForNote96(inSlot - 1)) : 0));
    SetLE16(message + 6, static_cast<uint16_t>(program ? LoadFigure(GetDspLoadForNote127(inSlot - 1)) : 0));
    PostDspMessage(message, sizeof message, true);
}

void CPresetManager::SendClearSlotToDSP(int32_t inSlot, bool inScheduled)
{
    UC_ASSERT_UI_THREAD();
    if (sTraceDspMessages)
        std::printf("UC SEND_CLEAR_SLOT %d\n", static_cast<int>(inSlot));
    // Only the slot is filled in: no multi flag, and the two preset bytes stay zero.
    const uint8_t message[4] = {CommandCode_CLEAR_SLOT, static_cast<uint8_t>(inSlot), 0, 0};
    PostDspMessage(message, sizeof message, inScheduled);
}

// A number outside both ranges, such as a negative one or one between the last program and 1000,
// loads nothing. The result is the current preset afterwards, so it is still the old number if the
// request was out of range or was left pending.
int CPresetManager::LoadPreset(int inNumber, int)
{
    // The load releases and creates parameters and actions by the thousand.
    BlockBatch blocks;
    if (inNumber >= 0 && inNumber <= PresetManagerDef::GetUserProgramEnd())
        LoadProgram(inNumber);
    else if (inNumber >= kFirstMulti && inNumber <= PresetManagerDef::GetUserMultiEnd())
        LoadMulti(inNumber);
    return sCurrentPresetNumber.load(std::memory_order_relaxed);
}

void CPresetManager::RetryPendingPreset()
{
    // The load in progress is waited for here, so a repeat of the preset loading now is not taken
    // for done.
    if (sLoadInProgress.load() != 0)
        return;
    // Taking the number and clearing it in one step means that each request is started once, and
    // that a request stored just afterwards is not wiped out.
    const int32_t pending = sPendingPresetNumber.exchange(-1);
    if (pending != -1)
        LoadPreset(pending);
}

// On false the caller must return without touching any state, because the slots still belong to
// the running load. There is room for a single pending number: requests for 5 and then 7 during a
// load leave 7.
bool CPresetManager::BeginPresetLoad(int32_t inNumber)
{
    // The last request wins: a program change still waiting its ticks is older than this one.
    if (MidiManager* midi = MidiManager::GetInstance())
        midi->CancelProgramChange();
    if (sLoadInProgress.load() != 0) {
        sPendingPresetNumber.store(inNumber);
        return false;
    }
    // A request left over from earlier would otherwise replace this newer preset as soon as its
    // load ends.
    sPendingPresetNumber.store(-1);
    MarkOperationInProgress();
    return true;
}

// Blocks in 10 ms steps for up to kReadyWaitMs. A timeout returns false but leaves the flag set,
// and BeginSlotOperation carries on either way.
bool CPresetManager::WaitForLoadEnd()
{
    const int32_t steps = kReadyWaitMs / static_cast<int32_t>(kRingWaitStepMs);
    for (int32_t step = 0; sLoadInProgress.load() != 0; ++step) {
        if (step >= steps) {
            std::printf("CPresetManager: no PRESET_LOADED from the DSPs, the next preset operation goes on\n");
            return false;
        }
        SleepMs(kRingWaitStepMs);
    }
    return true;
}

// A slot change waits for the running load instead of being queued, since the pending number can
// only name a whole preset. A queued preset is dropped, or it would load over the slot changed
// here.
void CPresetManager::BeginSlotOperation()
{
    WaitForLoadEnd();
    if (MidiManager* midi = MidiManager::GetInstance())
        midi->CancelProgramChange();
    sPendingPresetNumber.store(-1);
    MarkOperationInProgress();
}

void CPresetManager::MarkOperationInProgress()
{
    // The panel's controllers stay bound to the old program until this operation binds the new
    // one: a move meanwhile would act on the program being built.
    HardController::HoldProgramBindings(true);
    LowLevelIOMgr* manager = Manager();
    // Only a loaded audio FPGA answers PRESET_LOADED, which ends the operation.
    if (manager != nullptr && manager->IsFpgaAuLoaded())
        sLoadInProgress.store(1);
}

// The program goes to the first slot and the others are cleared. The multi record is set up for
// program mode before PreLoad, because PreLoad sends its chunks to the DSPs.
void CPresetManager::LoadProgram(int32_t inNumber)
{
    if (!BeginPresetLoad(inNumber))
        return;
    std::printf("CPresetManager::LoadProgram(%d)\n", static_cast<int>(inNumber));
    StartLoadTime();
    UC_ASSERT_TEXT((inNumber >= PresetManagerDef::GetFactoryProgramStart()) && (inNumber <= PresetManagerDef::GetUserProgramEnd()),
                   "(inProgramNumber >= PresetManagerDef::GetFactoryProgramStart()) && (inProgramNumber <= "
                   "PresetManagerDef::GetUserProgramEnd())");
    // Comes before PreLoad, whose NEW_PRESET already carries this number.
    SetCurrentPresetNumber(inNumber);
    ReinitBeforeLoad();
    PrintLoadTime("LoadProgram: Time After ReInitBeforeLoad");
    ConfigureMultiChunkInProgramMode(GetCurrentMulti(), inNumber);
    PrintLoadTime("LoadProgram: Time After ConfigureMultiChunkInProgramMode");
    PreLoad();
    PrintLoadTime("LoadProgram: Time After PreLoad");
    // In program mode no header block is sent, so the polyphony stored in the program stands, and
    // the layer mute is not enabled.
    LoadFileOnSlot(ProgramFilePath(inNumber).c_str(), inNumber, 0, 0, false);
    PrintLoadTime("LoadProgram: Time After LoadFileOnSlot");
    // No NEW_PRESET for these slots, as the one from PreLoad covers them all, and no controller
    // refresh, as PostLoad does that once at the end.
    for (int32_t slot = 1; slot < TOTAL_SLICE_NUMBER; ++slot)
        ClearMultiSlot(slot, false, false, true);
    PrintLoadTime("LoadProgram: Time After ClearMultiSlot");
    // Has to precede PostLoad, which asks for the mode when it sets the VCA mutes and picks the
    // browser page.
    SetCurrentMode(kProgramMode);
    PrintLoadTime("LoadProgram: Time After SetCurrentMode");
    PostLoad(true);
    PrintLoadTime("LoadProgram: Time After PostLoad");
}

// Each slot of the multi is either loaded from its program's file or cleared. The multi file is
// read first, since the slots, zones and polyphonies used further down all come from that record.
void CPresetManager::LoadMulti(int32_t inNumber)
{
    if (!BeginPresetLoad(inNumber))
        return;
    std::printf("CPresetManager::LoadMulti(%d)\n", static_cast<int>(inNumber));
    StartLoadTime();
    UC_ASSERT_TEXT(IsMultiNumber(inNumber), "(inMultiNumber >= PresetManagerDef::GetFactoryMultiStart()) && (inMultiNumber "
                                            "<= PresetManagerDef::GetUserMultiEnd())");
    SetCurrentPresetNumber(inNumber);
    std::printf("CPresetManager::ReinitBeforeLoad\n");
    ReinitBeforeLoad();
    PrintLoadTime("LoadMulti: Time After ReInitBeforeLoad");
    std::printf("CPresetManager::LoadMultiFile\n");
    // A multi without its file stays as it was; with nothing loaded before (the start-up multi of a
    // fresh library) it plays as the empty multi does, or its zones would take no note.
    if (LoadMultiFile(MultiFilePath(inNumber - kFirstMulti).c_str()) != 0 && HoldsNoZones(GetCurrentMulti()))
        LoadDefaultMulti();
    PrintLoadTime("LoadMulti: Time After LoadMultiFile");
    uint8_t* info = GetCurrentMulti().mMultiInfo;
    bool anyValid = false;
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot)
        anyValid = anyValid || SlotHoldsValidProgram(info, slot);
    if (!anyValid) {
        // Every multi plays at least one program.
        SetMultiSlotProgram(info, 0, 0);
        // The UID has to change along with the number, because the loop below checks both before
        // it loads the slot.
        std::memcpy(info + kMultiInfoSlotUIDs, GetProgramInfo(0) + kProgramInfoUID, kPresetUIDBytes);
    }
    PreLoad();
    SendMultiZonesConfig();
    PrintLoadTime("LoadMulti: Time After PreLoad");
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
        // A slot whose program is missing or has another UID goes to the clearing branch. That
        // also writes -1 into the multi record, so PostLoad passes over it.
        if (SlotHoldsValidProgram(info, slot)) {
            const int32_t program = GetMultiSlotProgram(info, slot);
            LoadFileOnSlot(ProgramFilePath(program).c_str(), program, slot, 0, true);
            PrintLoadTime("LoadMulti: Time After LoadFileOnSlot", slot);
        } else {
            std::printf("CPresetManager::ClearMultiSlot([%d])\n", static_cast<int>(slot + 1));
            ClearMultiSlot(slot, false, false, true);
            PrintLoadTime("LoadMulti: Time After ClearMultiSlot", slot);
        }
    }
    SetCurrentMode(kMultiMode);
    PrintLoadTime("LoadMulti: Time After SetCurrentMode");
    std::printf("CPresetManager::PostLoad()\n");
    PostLoad(true);
    PrintLoadTime("LoadMulti: Time After PostLoad");
}

// Silences whatever still plays the old programs, demo and sequences alike, before the first
// message of the new load goes out.
void CPresetManager::ReinitBeforeLoad()
{
    DemoPlayer* demo = DemoPlayer::GetInstance();
    if (demo->IsPlaying())
        demo->Stop(true, false);
    for (int slot = 0; slot < SequencerMgr::kSlotCount; ++slot)
        SequencerMgr::GetSlotInstance(slot)->StopSequence(false);
    // The slot keys stop blinking and go dark, one bank message with the last.
    LedMgr* leds = LedMgr::GetInstance();
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
        leds->StopBlink(LedMgr::kFirstSlotLed + slot, false, false);
        leds->SetLed(LedMgr::kFirstSlotLed + slot, false, slot == TOTAL_SLICE_NUMBER - 1, false);
    }
    // The programs are not reset here: every slot is reset once, by the load of its file or by its
    // clearing, later in the load.
    if (UIParameterManager* parameters = Parameters())
        parameters->UnmuteAllLayers();
}

// Opens the load that the PRESET_END for slot 0 in PostLoad closes. The slots are released here,
// ahead of any file load, because releasing needs the programs that are still in them.
void CPresetManager::PreLoad()
{
    SendNewPresetToDSP(0, 0);
    SendMultiChunkToDSP();
    SendZonesChunkToDSP();
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot)
        PrepareSlotTemplate(slot);
}

// Detaches the slot's parameters from its program. Call it while GetProgram still returns the old
// contents; after the file load the release would work from the new program.
void CPresetManager::PrepareSlotTemplate(int32_t inSlot)
{
    if (inSlot < 0 || inSlot >= TOTAL_SLICE_NUMBER)
        return;
    if (Template* slotTemplate = TemplateManager::GetInstance().GetSlotTemplate(inSlot + 1))
        slotTemplate->ReleaseUIParameters(*GetProgram(inSlot + 1));
    if (UIParameterManager* parameters = Parameters())
        parameters->ClearEffectAndConnectionParameters(inSlot + 1);
}

void CPresetManager::SetSlotTemplateFromProgram(int32_t inSlot)
{
    TemplateManager& templates = TemplateManager::GetInstance();
    // Reads the type from the program in the slot, so that program has to be loaded first.
    const uint32_t type = GetProgram(inSlot + 1)->GetProgramInfo().GetSynthType();
    if (templates.HasTemplate(type)) {
        // SetLayerTemplate counts slots from 0, while GetSlotTemplate counts from 1.
        templates.SetLayerTemplate(static_cast<uint32_t>(inSlot), type);
        return;
    }
    // A synth type without template: the slot follows the product's own, the program's bytes unchanged.
    std::printf("CPresetManager: synth type %u has no template, slot %d follows template 0\n",
                static_cast<unsigned>(type), static_cast<int>(inSlot + 1));
    templates.SetLayerTemplate(static_cast<uint32_t>(inSlot), SYNTH_TYPE_KALVEX);
}

// Fills a slot and closes it with its PRESET_END. It does not announce the slot: NEW_PRESET comes
// from PreLoad or from LoadProgramOnSlot. Returns the loader's result, or -1 for a slot out of
// range.
int32_t CPresetManager::LoadFileOnSlot(const char* inPath, int32_t inNumber, int32_t inSlot, int32_t inKeepInfo,
                                       bool inSendHeaderBlock)
{
    if (!UC_ASSERT_TEXT((inSlot >= 0) && (inSlot < TOTAL_SLICE_NUMBER), "(inSlotNumber >= 0) && (inSlotNumber<TOTAL_SLICE_NUMBER)"))
        return -1;
    CProgramPreset& program = *GetProgram(inSlot + 1);
    const ProgramFileLoader loader = sProgramFileLoader.load(std::memory_order_acquire);
    // An installed loader receives inKeepInfo as the full integer, while the program's own method
    // only learns whether it is non-zero.
    const int32_t result = loader != nullptr ? loader(program, inPath, inNumber, true, inKeepInfo)
                                             : program.LoadProgramFile(inPath, inNumber, true, inKeepInfo != 0);
    if (inSendHeaderBlock) {
        // Follows the file load because it edits the header block of the program just loaded.
        SendHeaderBlock(inSlot);
        if (UIParameterManager* parameters = Parameters())
            parameters->SetLayerMuteEnabled(inSlot, true);
    }
    // Posted whatever the loader returned, and with the multi flag in program mode too: the first
    // slot is sent as 0x81.
    SendEndPresetToDSP(inSlot + 1, 1);
    return result;
}

// Loads one slot outside a full load and enters the program in the current multi. The slot must be
// in range, as it is used before LoadFileOnSlot checks it.
void CPresetManager::LoadProgramOnSlot(const char* inPath, int32_t inNumber, int32_t inSlot, int32_t inKeepInfo)
{
    if (gDebugDumpEnabled && gTracePresetLoad)
        std::printf("####### LOADING PROGRAM %d %s\n", static_cast<int>(inNumber), inPath != nullptr ? inPath : "");
    // The program it replaces stops its pattern; the end of the load starts the new one's.
    SequencerMgr::GetSlotInstance(inSlot)->StopSequence(false);
    // There is no PreLoad on this path, so the slot announces itself.
    SendNewPresetToDSP(inSlot + 1, 1);
    LoadFileOnSlot(inPath, inNumber, inSlot, inKeepInfo, true);
    CurrentMultiRecord& multi = GetCurrentMulti();
    // PostLoad sets up only slots whose number is not -1, so the program has to be recorded before
    // PostLoad runs.
    SetMultiSlotProgram(multi.mMultiInfo, inSlot, inNumber);
    if (const uint8_t* header = GetProgramInfo(inNumber))
        std::memcpy(multi.mMultiInfo + kMultiInfoSlotUIDs + kPresetUIDBytes * inSlot, header + kProgramInfoUID, kPresetUIDBytes);
    multi.mMultiChunk[MultiSliceWord(inSlot, kSliceValid)] = 1;
}

// Empties the slot on the DSPs, in its program and in the multi record. A full load passes false
// for inSendNewPreset and inRefreshControllers, since it does both itself; a single clearing
// passes true.
void CPresetManager::ClearMultiSlot(int32_t inSlot, bool inRefreshControllers, bool inSendNewPreset, bool inScheduled)
{
    if (inSlot < 0 || inSlot >= TOTAL_SLICE_NUMBER)
        return;
    SequencerMgr::GetSlotInstance(inSlot)->StopSequence(false);
    if (inSendNewPreset)
        SendNewPresetToDSP(inSlot + 1, 1);
    SendClearSlotToDSP(inSlot + 1, inScheduled);
    // Blocks the UI thread between posting CLEAR_SLOT and resetting the program.
    SleepMs(kClearSlotPauseMs);
    GetProgram(inSlot + 1)->ResetProgram(false);
    if (UIParameterManager* parameters = Parameters())
        parameters->SetLayerMuteEnabled(inSlot, false);
    uint8_t* info = GetCurrentMulti().mMultiInfo;
    // -1 is the mark for an empty slot that SlotHoldsProgram and SlotHoldsValidProgram test.
    SetMultiSlotProgram(info, inSlot, -1);
    SetEmptyUIDCounter(info + kMultiInfoSlotUIDs + kPresetUIDBytes * inSlot);
    if (inRefreshControllers)
        HardControllerManager::GetInstance()->LoadProgramControllers();
}

// Clears one slot as an operation of its own, with the same start and end as a load, but leaves
// the page shown as it is.
void CPresetManager::ClearSlotAndPostLoad(int32_t inSlot)
{
    BeginSlotOperation();
    ClearMultiSlot(inSlot, true, true, true);
    PostLoad(false);
}

// Looks at the number only. That is enough after a load, because LoadMulti has already set slots
// with a wrong UID to -1.
bool CPresetManager::SlotHoldsProgram(int32_t inSlot)
{
    return GetMultiSlotProgram(GetCurrentMulti().mMultiInfo, inSlot) != -1;
}

// Ends the message stream for the DSPs, then rebuilds the interface side for every slot in use:
// parameters, ranges, template configuration, sequencers, controllers, LEDs. It runs after all
// slots are loaded or cleared and the mode is set.
void CPresetManager::PostLoad(bool inShowPage)
{
    // Slot 0 stands for the whole load, so this follows the PRESET_END or CLEAR_SLOT of the single
    // slots.
    SendEndPresetToDSP(0, 0);
    PrintLoadTime("PostLoad: Time After SendEndPresetToDSP");
    UIParameterManager* parameters = Parameters();
    if (parameters == nullptr) {
        // Nothing will be bound: the controllers are not held past this load.
        HardController::HoldProgramBindings(false);
        return;
    }
    TemplateManager& templates = TemplateManager::GetInstance();
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
        if (!SlotHoldsProgram(slot))
            continue;
        parameters->InitSlotParameters(slot + 1);
        PrintLoadTime("PostLoad: Time After PostLoad", slot);
        if (Template* slotTemplate = templates.GetSlotTemplate(slot + 1))
            slotTemplate->InitProgram(*GetProgram(slot + 1));
        // This call takes the slot from 0, unlike InitSlotParameters above.
        parameters->UpdateAllMacroTargets(slot);
    }
    PageManager* pages = PageManager::GetInstance();
    pages->SetSubPageForTab(kGroovePage, kSequencerGroup);
    PrintLoadTime("PostLoad: Time After SetSubPageForTab");
    // Runs once after the loop, when the parameters of every occupied slot have been initialised.
    parameters->InitAllRanges();
    PrintLoadTime("PostLoad: Time After ConfigureAll");
    PrintLoadTime("PostLoad: Time After Nothing");
    if (inShowPage)
        pages->ShowPage();
    PrintLoadTime("PostLoad: Time After UpdateAll");
    // Every slot that holds a program is configured, also the ones this load did not release: the
    // templates' configuration adds nothing twice.
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
        if (!SlotHoldsProgram(slot))
            continue;
        if (Template* slotTemplate = templates.GetSlotTemplate(slot + 1))
            slotTemplate->ConfigureUIParameters(slot + 1);
    }
    for (int slot = 0; slot < SequencerMgr::kSlotCount; ++slot)
        SequencerMgr::GetSlotInstance(slot)->ResetAfterLoad();
    PrintLoadTime("PostLoad: Time After ConfigureAll UIParameter");
    // Binds the controllers held since MarkOperationInProgress, now that the parameters and
    // templates they act on are configured.
    HardControllerManager::GetInstance()->LoadProgramControllers();
    PrintLoadTime("PostLoad: Time After LoadProgramControllers");
    if (!IsMultiMode()) {
        parameters->UnmuteAllVcas(0);
        const CProgramPreset* current = GetProgram(GetCurrentSlot());
        // A VCA's mute is enabled only if its output module is in the program: VCA 2 depends on
        // module 24. Without a current program all are disabled.
        for (int32_t vca = 0; vca < UIParameterManager::kVcaCount; ++vca)
            parameters->SetVcaMuteEnabled(0, vca, current != nullptr && current->IsModulePresent(kFirstOutputModule + vca));
        PrintLoadTime("PostLoad: Time After SetVcaValid");
    }
    LedMgr::GetInstance()->UpdateAllLeds();
    PrintLoadTime("PostLoad: Time After UpdateAllLeds");
    pages->SendEventToCurrentPage(kPresetLoadedEvent, sCurrentPresetNumber.load(), 0);
    // A hidden browser rebuilds its list when it is next shown, not on every load.
    pages->SetSubPageForTab(IsMultiMode() ? kMultiBrowserPage : kProgramBrowserPage, kBrowserGroup, false);
}

// Replaces one slot and leaves the programs in the others. A negative number empties the slot
// instead.
void CPresetManager::LoadProgramOnMultiSlot(int32_t inNumber, int32_t inSlot, bool inShowPage)
{
    if (inSlot < 0 || inSlot >= TOTAL_SLICE_NUMBER)
        return;
    if (inNumber < 0) {
        ClearMultiSlot(inSlot, false, false, true);
        return;
    }
    BlockBatch blocks;
    BeginSlotOperation();
    // Releases the old program's parameters before LoadProgramOnSlot overwrites it.
    PrepareSlotTemplate(inSlot);
    LoadProgramOnSlot(ProgramFilePath(inNumber).c_str(), inNumber, inSlot, 0);
    PostLoad(inShowPage);
    // Selected last, when the slot's parameters and controllers are set up. Slots count from 1
    // here.
    SetCurrentSlot(inSlot + 1, true);
}

// Runs on the IO thread when PRESET_LOADED arrives. Sequences and start notes wait until here
// because the DSPs have the programs only now.
void CPresetManager::EndPresetLoad()
{
    sLoadInProgress.store(0);
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot)
        if (SlotHoldsProgram(slot))
            SequencerMgr::GetSlotInstance(slot)->SendSequenceStart(true);
    if (CGlobalSettings::GetSystemParameter(0, kAudioInputAutoStartIndex) == 0)
        return;
    const uint8_t* info = GetCurrentMulti().mMultiInfo;
    // In program mode only the first slot plays.
    const int32_t slots = IsMultiMode() ? TOTAL_SLICE_NUMBER : 1;
    for (int32_t slot = 0; slot < slots; ++slot)
        if (GetMultiSlotProgram(info, slot) != -1 && GetProgram(slot + 1)->HasAudioInputConnections())
            SendAudioInputStartNote(slot);
}

// Plays a note at full velocity on the slot, so that a program fed by the audio input sounds
// without a key being pressed. It prepares the message directly, as it is already on the IO
// thread.
void CPresetManager::SendAudioInputStartNote(int32_t inSlot)
{
    UC_ASSERT_IO_THREAD();
    LowLevelIOMgr* manager = Manager();
    if (manager == nullptr)
        return;
    const uint8_t note = static_cast<uint8_t>(CGlobalSettings::GetSystemParameter(0, kAudioInputNoteIndex));
    // One bit for each slot. In the short message it takes the low half of the note-on status,
    // where MIDI has a channel number: slot index 2 gives mask 0x04 and status 0x94.
    const uint8_t mask = static_cast<uint8_t>(1u << inSlot);
    // With the load report on, PRESET_END has already carried the load figures, so a plain note is
    // enough. Otherwise the long message brings them along.
    if (DspLoadReportEnabled) {
        const uint8_t message[4] = {CommandCode_MIDI_EVENT, static_cast<uint8_t>(0x90 | mask), note, kStartNoteVelocity};
        manager->IO_PrepareMessage(IODRIVER_DSP_LINK, message, sizeof message);
        return;
    }
    const int32_t index = IsMultiMode() ? inSlot : 0;
    uint8_t message[8] = {CommandCode_SEQ_TRIGGER_WITH_LOAD | kLongMessageBit, mask, note, kStartNoteVelocity};
    SetLE16(message + 4, static_cast<uint16_t>(LoadFigure(GetDspLoadForNote96(index))));
    SetLE16(message + 6, static_cast<uint16_t>(LoadFigure(GetDspLoadForNote127(index))));
    manager->IO_PrepareMessage(IODRIVER_DSP_LINK, message, sizeof message);
}

// Picks the start-up preset and posts it to the UI mailbox instead of loading it here, since the
// load's senders assert the UI thread.
void CPresetManager::LoadADefaultPreset()
{
    if (CGlobalSettings::GetStartUpDebugTrace())
        std::printf("CPresetManager::LoadADefaultPreset()\n");
    LowLevelIOMgr* manager = Manager();
    if (manager == nullptr)
        return;
    // The first multi, unless the setting asks for the last preset used.
    int32_t preset = kFirstMulti;
    if (CGlobalSettings::GetSystemParameter(0, kLastPresetOnIndex) == 1)
        preset = CGlobalSettings::GetLastPreset();
    IOToUIEvent event{};
    event.type = kUiEventLoadPreset;
    event.length = 2;
    // Two bytes, low byte first: 1000 (0x03E8) is stored as 0xE8 0x03.
    SetLE16(event.data, static_cast<uint16_t>(preset));
    manager->GetMailbox().Post(event);
}

}  // namespace UC
