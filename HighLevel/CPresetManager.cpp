// The preset manager's state, the numbering queries over the header tables, the mode and slot, and
// its start-up.
#include "HighLevel/CPresetManager.h"

#include <cstdio>
#include <cstring>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/ReportAssert.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {

// Holds the current mode, slot and preset number in atomics and answers questions about presets by
// number from two header tables, one of programs and one of multis. The lookups turn a number into
// a pointer to its record, and the UID tests, the searches for a free place and the name queries
// build on them. Init prepares the program slots and an empty multi before it loads both tables,
// and keeps the load faults for TakeStartUpReport. SetCurrentMode stores a new mode first and then
// has SetCurrentSlot pick a slot that fits it.
std::atomic<int32_t> CPresetManager::sCurrentMode{0};
// Counts from 1, while the slots of a multi header count from 0.
std::atomic<int32_t> CPresetManager::sCurrentSlot{1};
std::atomic<int16_t> CPresetManager::sCurrentPresetNumber{1};
std::atomic<int32_t> CPresetManager::sPendingPresetNumber{-1};
std::atomic<uint8_t> CPresetManager::sLoadInProgress{0};
std::atomic<uint16_t> CPresetManager::sExternalControl{0};
std::atomic<LowLevelIOMgr*> CPresetManager::sLowLevelIOMgr{nullptr};

namespace {

constexpr int32_t kCopiedNameBytes = 13;
constexpr int32_t kLastProgramNumber = 999;

// The number must belong to one of the two tables: for others the lookup gives null, and the
// offset would be added to that.
const uint8_t* HeaderUID(int32_t inNumber)
{
    if (CPresetManager::IsMultiNumber(inNumber))
        return CPresetManager::GetMultiInfo(inNumber) + kMultiInfoUID;
    return CPresetManager::GetProgramInfo(inNumber) + kProgramInfoUID;
}

// Both ends are searched. A full range also returns inStart, so that result alone does not prove
// the place is free; the record's UID does.
int32_t FindFirstFree(int32_t inStart, int32_t inEnd)
{
    for (int32_t number = inStart; number <= inEnd; ++number)
        if (IsEmptyUID(HeaderUID(number)))
            return number;
    return inStart;
}

int32_t StepUserPreset(int32_t inCandidate, char* outName, bool inIsMulti)
{
    const int32_t start = inIsMulti ? PresetManagerDef::GetUserMultiStart() : PresetManagerDef::GetUserProgramStart();
    const int32_t end = inIsMulti ? PresetManagerDef::GetUserMultiEnd() : PresetManagerDef::GetUserProgramEnd();
    // Clamped, not wrapped: a step beyond the last user preset stays on the last, and a candidate
    // below the range gives the first.
    const int32_t number = inCandidate < start ? start : (inCandidate > end ? end : inCandidate);
    const char* name = CPresetManager::GetPresetName(number);
    // outName needs room for 13 bytes. strncpy writes exactly that many, filling up a shorter name
    // with zeros and adding no zero after a name that takes them all.
    if (outName != nullptr && name != nullptr)
        std::strncpy(outName, name, kCopiedNameBytes);
    return number;
}

// The empty-multi header and the multi chunk as the preset manager starts with them.
void InitCurrentMultiInfo(uint8_t* outInfo)
{
    // Everything starts at zero, so the short texts copied below leave zeros in the rest of their
    // fields.
    std::memset(outInfo, 0, kMultiInfoSize);
    outInfo[0] = 1;
    // -1 is stored as 0xFFFF, which GetMultiSlotProgram reads back as -1, no program.
    for (int32_t slot = 0; slot < 4; ++slot)
        CPresetManager::SetMultiSlotProgram(outInfo, slot, -1);
    SetLE16(outInfo + kMultiInfoValue12, 2000);
    outInfo[kMultiInfoByte14] = 1;
    outInfo[kMultiInfoByte15] = 1;
    std::strcpy(reinterpret_cast<char*>(outInfo + kMultiInfoName), "- EMPTY -");
    std::strcpy(reinterpret_cast<char*>(outInfo + kMultiInfoDesigner), "Unknown");
    std::strcpy(reinterpret_cast<char*>(outInfo + kMultiInfoProject), "Unknown");
    // Must follow the memset to zero, since it replaces those zeros from kMultiInfoBanks to the
    // end of the record.
    std::memset(outInfo + kMultiInfoBanks, 0xFF, kMultiInfoSize - kMultiInfoBanks);
}

void InitCurrentMultiChunk(int16_t* outChunk)
{
    // The general defaults come first; the values below then overwrite part of them.
    CPresetManager::InitMultiChunks(outChunk, nullptr);
    outChunk[kMultiChunkValid] = -1;
    for (int32_t slice = 0; slice < 4; ++slice) {
        int16_t* fields = outChunk + MultiSliceWord(slice, 0);
        // Clears the slice's first nine words, so those not set just below stay zero.
        std::memset(fields, 0, 9 * sizeof(int16_t));
        fields[kSliceValid] = -1;
        fields[kSlicePriority] = 1;
        fields[kSlicePolyphony] = 32;
        fields[kSliceMixLevel] = 12000;
    }
}

// The UIDs of both tables, for the UID generator: a UID one of them holds is not given again.
template <typename Visit>
void ForEachTableUID(Visit inVisit)
{
    // Programs are reached by number, 0 to 999, and multis by table index. Free records are
    // visited too, so a visitor that cares must test for an empty UID itself.
    for (int32_t number = 0; number <= kLastProgramNumber; ++number)
        inVisit(CPresetManager::GetProgramInfo(number) + kProgramInfoUID);
    for (int32_t index = 0; index < CPresetManager::kMultiHeaderRecords; ++index)
        inVisit(MultiHeaderRecord(index) + kMultiInfoUID);
}

bool TablesHoldUID(const uint8_t* inUID)
{
    bool held = false;
    // Once a match is found the comparison is skipped, though the walk still runs to the end.
    ForEachTableUID([&](const uint8_t* inHeld) { held = held || SameUID(inHeld, inUID); });
    return held;
}

// A UID is a prefix of kPresetUIDCounterOffset bytes followed by a little-endian 32-bit counter.
// With counters 7 and 12 under this prefix and 40 under another, the result is 12; with none under
// it, 0.
uint32_t HighestCounterWithPrefix(const uint8_t* inPrefix)
{
    uint32_t highest = 0;
    ForEachTableUID([&](const uint8_t* inHeld) {
        const uint32_t counter = GetLE32(inHeld + kPresetUIDCounterOffset);
        if (std::memcmp(inHeld, inPrefix, kPresetUIDCounterOffset) == 0 && !IsEmptyUID(inHeld) && counter > highest)
            highest = counter;
    });
    return highest;
}

// Filled while the tables load and emptied by Init and TakeStartUpReport.
CPresetManager::StartUpReport sStartUpReport = {};

void ReportHeaderTableFault(const CSynthException& inException)
{
    CSynthException::Display(inException);
    // Faults beyond kMaxLines are still displayed but not kept, and a message too long for its
    // line is cut.
    if (sStartUpReport.mLineCount < CPresetManager::StartUpReport::kMaxLines)
        std::snprintf(sStartUpReport.mLines[sStartUpReport.mLineCount++], CPresetManager::StartUpReport::kLineSize,
                      "%s", inException.GetMessage());
    if (gDebugDumpEnabled)
        std::printf("YOU SHOULD REGENERATE PRESET FILES AND RESTART\n");
}

// A table whose file was missing, short or held records the firmware never writes is told, its
// records made free, and written back whole; the start-up check then takes each preset file's
// record into it.
void LoadHeaderTable(void (*inLoad)(), void (*inSave)())
{
    // Called only to clear the count: records reset before this load must not make this table look
    // damaged.
    CPresetManager::TakeResetHeaderRecords();
    try {
        inLoad();
    } catch (const CSynthException& exception) {
        // Not the end of the work: records may have been reset before the exception, and they
        // still have to be saved.
        ReportHeaderTableFault(exception);
    }
    // No record was reset, so the file is left as it is.
    if (CPresetManager::TakeResetHeaderRecords() == 0)
        return;
    try {
        inSave();
    } catch (const CSynthException& exception) {
        // A failed save is reported like a failed load, and start-up goes on with the table in
        // memory.
        ReportHeaderTableFault(exception);
    }
}

void LoadHeaderTables()
{
    // Each table has its own call and its own handlers, so a CSynthException from the first does
    // not keep the second from loading.
    LoadHeaderTable(&CPresetManager::LoadProgramsHeaders, &CPresetManager::SaveProgramsHeaders);
    LoadHeaderTable(&CPresetManager::LoadMultiHeaders, &CPresetManager::SaveMultiHeaders);
}

}  // namespace

void CPresetManager::Init()
{
    for (int32_t slot = 1; slot <= TOTAL_SLICE_NUMBER; ++slot)
        GetProgram(slot)->InitSequencerModuleDefaults();
    for (int32_t slot = 1; slot <= TOTAL_SLICE_NUMBER; ++slot)
        GetProgram(slot)->SetSlot(static_cast<uint8_t>(slot));
    CProgramPreset::SetProgramHeaderSaver(SaveProgramHeaderRecord);
    // The two lookups read the tables when they are called, so they can be registered before the
    // load below.
    WatchTableUIDs(true);
    CurrentMultiRecord& multi = GetCurrentMulti();
    InitCurrentMultiInfo(multi.mMultiInfo);
    InitCurrentMultiChunk(multi.mMultiChunk);
    // Must come before the load, or it would wipe out the faults that the load reports.
    sStartUpReport = {};
    LoadHeaderTables();
}

CPresetManager::StartUpReport CPresetManager::TakeStartUpReport()
{
    // Copied before the clearing, so each report is handed out once and a second call gets an
    // empty one.
    const StartUpReport report = sStartUpReport;
    sStartUpReport = {};
    return report;
}

void CPresetManager::WatchTableUIDs(bool inWatch)
{
    CGlobalSettings::SetUIDTables(inWatch ? CGlobalSettings::UIDTables{&TablesHoldUID, &HighestCounterWithPrefix}
                                          : CGlobalSettings::UIDTables{nullptr, nullptr});
}

bool CPresetManager::IsMultiNumber(int32_t inNumber)
{
    // One span from the first factory multi to the last user multi, so a number between the two
    // ranges would count as well.
    return inNumber >= PresetManagerDef::GetFactoryMultiStart() && inNumber <= PresetManagerDef::GetUserMultiEnd();
}

bool CPresetManager::IsFactoryPreset(int32_t inNumber)
{
    // The lower end needs no test here, because IsMultiNumber has already checked it.
    if (IsMultiNumber(inNumber))
        return inNumber <= PresetManagerDef::GetFactoryMultiEnd();
    return inNumber >= PresetManagerDef::GetFactoryProgramStart() && inNumber <= PresetManagerDef::GetFactoryProgramEnd();
}

const char* CPresetManager::GetPresetName(int32_t inNumber)
{
    // The result points into the table, so it changes with the record. A number in neither table
    // gives null.
    if (const uint8_t* program = GetProgramInfo(inNumber))
        return reinterpret_cast<const char*>(program + kProgramInfoName);
    if (const uint8_t* multi = GetMultiInfo(inNumber))
        return reinterpret_cast<const char*>(multi + kMultiInfoName);
    return nullptr;
}

uint8_t* CPresetManager::GetMultiInfo(int32_t inNumber)
{
    // Records are counted from the first factory multi: that number gives record 0, the next one
    // record 1.
    return IsMultiNumber(inNumber) ? MultiHeaderRecord(inNumber - PresetManagerDef::GetFactoryMultiStart()) : nullptr;
}

uint8_t* CPresetManager::GetProgramInfo(int32_t inNumber)
{
    return (inNumber >= 0 && inNumber <= kLastProgramNumber) ? ProgramHeaderRecord(inNumber) : nullptr;
}

bool CPresetManager::ProgramHasUID(int32_t inProgramNumber, const uint8_t* inUID)
{
    // A number out of range fails the assertion and answers false, before GetProgramInfo could
    // return null and be read through.
    if (!UC_ASSERT_TEXT((inProgramNumber >= PresetManagerDef::GetFactoryProgramStart()) &&
                            (inProgramNumber <= PresetManagerDef::GetUserProgramEnd()),
                        "(inProgramNumber >= PresetManagerDef::GetFactoryProgramStart()) && (inProgramNumber <= "
                        "PresetManagerDef::GetUserProgramEnd())"))
        return false;
    return SameUID(GetProgramInfo(inProgramNumber) + kProgramInfoUID, inUID);
}

bool CPresetManager::MultiHasUID(int32_t inMultiNumber, const uint8_t* inUID)
{
    if (!UC_ASSERT_TEXT(IsMultiNumber(inMultiNumber),
                        "(inMultiNumber >= PresetManagerDef::GetFactoryMultiStart()) && (inMultiNumber <= "
                        "PresetManagerDef::GetUserMultiEnd())"))
        return false;
    return SameUID(GetMultiInfo(inMultiNumber) + kMultiInfoUID, inUID);
}

int32_t CPresetManager::FindFirstFreeUserProgram()
{
    return FindFirstFree(PresetManagerDef::GetUserProgramStart(), PresetManagerDef::GetUserProgramEnd());
}

int32_t CPresetManager::FindFirstFreeUserMulti()
{
    return FindFirstFree(PresetManagerDef::GetUserMultiStart(), PresetManagerDef::GetUserMultiEnd());
}

int32_t CPresetManager::GetNextUserPreset(int32_t inNumber, char* outName, bool inIsMulti)
{
    return StepUserPreset(inNumber + 1, outName, inIsMulti);
}

int32_t CPresetManager::GetPreviousUserPreset(int32_t inNumber, char* outName, bool inIsMulti)
{
    return StepUserPreset(inNumber - 1, outName, inIsMulti);
}

void CPresetManager::SetCurrentPresetNumber(int32_t inNumber)
{
    // Narrowed to 16 bits both here and in the settings, so the number must fit in an int16_t.
    sCurrentPresetNumber.store(static_cast<int16_t>(inNumber), std::memory_order_relaxed);
    CGlobalSettings::SetLastPreset(static_cast<int16_t>(inNumber));
}

void CPresetManager::SetCurrentMode(int32_t inMode)
{
    PageManager* pages = PageManager::GetInstance();
    // Only a real change selects another browser page. The rest runs even for the same mode, so a
    // newly loaded multi gets its slot chosen again.
    if (inMode != sCurrentMode.load(std::memory_order_relaxed)) {
        sCurrentMode.store(inMode, std::memory_order_relaxed);
        pages->SelectBrowserPage(inMode);
    }
    CGlobalSettings::SetLastMode(static_cast<int16_t>(inMode));
    if (inMode == kProgramMode) {
        SetCurrentSlot(1, false);
        pages->SetSubPageForTab(PageManager::kSlotsPage, PageManager::kMultiGroup);
        // The zones page is left for the slots page when program mode begins.
        if (pages->GetCurrentPageId() == PageManager::kZonesPage)
            pages->SetPage(PageManager::kSlotsPage);
        return;
    }
    if (!UC_ASSERT_TEXT(inMode == kMultiMode, "0"))
        return;
    const uint8_t* info = GetCurrentMulti().mMultiInfo;
    // The first slot that holds a program wins: if the slots begin -1, 12, -1, 40, index 1 is
    // found and slot 2 becomes current. A multi with no programs leaves the slot as it was.
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
        if (GetMultiSlotProgram(info, slot) != -1) {
            SetCurrentSlot(slot + 1, false);
            return;
        }
    }
}

void CPresetManager::SetCurrentSlot(int32_t inSlot, bool inRefresh)
{
    // Program mode has one slot, so a request for slot 3 stores 1 there.
    sCurrentSlot.store(IsMultiMode() ? inSlot : 1, std::memory_order_relaxed);
    TemplateManager::GetInstance().UpdatePatchPageAccess(static_cast<uint8_t>(GetCurrentSlot() - 1));
    // SetCurrentMode passes false and leaves the controllers, page and LEDs to its caller.
    if (inRefresh) {
        HardControllerManager::GetInstance()->LoadProgramControllers();
        PageManager::GetInstance()->ShowPage();
        LedMgr::GetInstance()->UpdateAllLeds();
    }
}

int32_t CPresetManager::SetExternalControl(uint16_t inFlag)
{
    sExternalControl.store(inFlag, std::memory_order_relaxed);
    // Clearing the flag shows no message.
    if (inFlag != 0)
        CDisplay::ShowExternalControlMessage();
    return 1;
}

int32_t CPresetManager::GetMultiSlotProgram(const uint8_t* inMultiInfo, int32_t inSlot)
{
    if (inSlot < 0 || inSlot >= TOTAL_SLICE_NUMBER)
        return -1;
    // Stored as a signed 16-bit little-endian number: 999 is returned as it is, while 1000 and
    // 0xFFFF both give -1.
    const int32_t number = static_cast<int16_t>(GetLE16(inMultiInfo + kMultiInfoPrograms + 2 * inSlot));
    // A number from a file that names no program is no program.
    return (number >= 0 && number <= kLastProgramNumber) ? number : -1;
}

void CPresetManager::SetMultiSlotProgram(uint8_t* ioMultiInfo, int32_t inSlot, int32_t inProgram)
{
    // A slot out of range is ignored. The program number is not checked on writing;
    // GetMultiSlotProgram filters it on reading.
    if (inSlot >= 0 && inSlot < TOTAL_SLICE_NUMBER)
        SetLE16(ioMultiInfo + kMultiInfoPrograms + 2 * inSlot, static_cast<uint16_t>(inProgram));
}

}  // namespace UC
