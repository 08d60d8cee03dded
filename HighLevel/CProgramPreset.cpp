// The program slot: its module area, defaults, module changes, grid and DSP messages.
#include "HighLevel/CProgramPreset.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset_Tables.h"
#include "HighLevel/ProgramDspLink.h"
#include "HighLevel/SeqPattern.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "LowLevel/ReportAssert.h"
#include "ZantrelLibAudioV2/Common/ChunkUtils/PresetChunkHeader.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {

// Keeps one program slot as records of 16-bit words, found by module id through a pointer table
// that the constructor lays over fixed arrays. Accessors, defaults and grid functions work on
// those records directly. Adding or removing a module changes its record, the running cost, the
// voice module count, the grid and the connections together, and tells the DSP through messages
// that carry the slot number. Word 2 of a record is its size and word 3 its type, where -1 means
// that a voice module is absent.
const char kProgramMagic[kProgramMagicSize] = "PGM KALVEX";

namespace {

// Gives the same room to a run of consecutive ids, both ends included: {1, 9, 23} stands for nine
// records of 23 words each.
struct RecordRoom
{
    int32_t mFirstId;
    int32_t mLastId;
    int32_t mWords;  // room of each record, header included
};

// Ids 63 and 80..93 have no record; 69 lives apart; 74..78 share the one record of 74.
constexpr RecordRoom kRecordRooms[] = {
    {0, 0, 36},   {1, 9, 23},    {10, 13, 18},  {14, 21, 20}, {22, 25, 8},  {26, 29, 19}, {30, 33, 12},
    {34, 34, 9},  {35, 35, 12},  {36, 36, 27},  {37, 37, 7},  {38, 41, 13}, {42, 43, 26}, {44, 51, 10},
    {52, 52, 6},  {53, 54, 19},  {55, 55, 22},  {56, 56, 25}, {57, 57, 24}, {58, 58, 12}, {59, 59, 29},
    {60, 62, 40}, {64, 64, 100}, {65, 65, 45},  {66, 66, 14}, {67, 67, 64}, {68, 68, 11}, {69, 69, 14},
    {70, 70, 7},  {71, 71, 25},  {72, 73, 143}, {74, 78, 45}, {79, 79, 30},
};

constexpr int32_t kSharedTemplateRecordFirst = 74;
constexpr int32_t kSharedTemplateRecordLast = 78;
constexpr int32_t kArpeggioId = 69;
constexpr int32_t kGridId = 67;
constexpr int32_t kFxMixerId = 59;
constexpr int32_t kAudioInputId = 80;
constexpr int32_t kFirstProgramId = 52;
constexpr int32_t kEffectSlotWords = 10;  // the defaults write the slot's own words only
constexpr int32_t kGlobalKind = 0;
constexpr int32_t kAutoConnectIndex = 8;

constexpr uint8_t kDisableProg = 20;
constexpr uint8_t kEnableProg = 21;
constexpr uint8_t kRemoveModule = 34;
constexpr uint8_t kNativePresetChunk = 0xC7;
constexpr int32_t kPieceHeaderBytes = 8;
constexpr int32_t kPieceMaxBytes = 123;
constexpr int32_t kEntryBytes = 16;

// The room of every module id, spread out of kRecordRooms once: a load asks it for every word it binds.
constexpr std::array<int16_t, MAX_MODULE_ID> SpreadRecordRooms()
{
    // Starts at zero, so an id outside the listed ranges keeps room 0, which BuildModuleTable
    // takes as having no record.
    std::array<int16_t, MAX_MODULE_ID> rooms{};
    for (const RecordRoom& room : kRecordRooms) {
        for (int32_t id = room.mFirstId; id <= room.mLastId; ++id) {
            rooms[static_cast<size_t>(id)] = static_cast<int16_t>(room.mWords);
        }
    }
    return rooms;
}
constexpr std::array<int16_t, MAX_MODULE_ID> kRoomOfId = SpreadRecordRooms();

constexpr int32_t RoomOf(int32_t inModuleId)
{
    return inModuleId >= 0 && inModuleId < MAX_MODULE_ID ? kRoomOfId[static_cast<size_t>(inModuleId)] : 0;
}

// Id 74 is not counted as sharing, because it owns the record; 75 to 78 point to it.
constexpr bool SharesTemplateRecord(int32_t inModuleId)
{
    return inModuleId > kSharedTemplateRecordFirst && inModuleId <= kSharedTemplateRecordLast;
}

// Words of the module area: every record once, the shared template record once, the arpeggio apart.
constexpr int32_t ModuleAreaWords()
{
    int32_t words = 0;
    for (int32_t id = 0; id < MAX_MODULE_ID; ++id) {
        if (id != kArpeggioId && !SharesTemplateRecord(id)) {
            words += RoomOf(id);
        }
    }
    return words;
}

bool IsVoiceModule(int32_t inModuleId)
{
    return inModuleId >= 0 && inModuleId < kFirstProgramId;
}

bool IsGridCell(int32_t inRow, int32_t inColumn)
{
    return inRow >= 0 && inRow < kGridRows && inColumn >= 0 && inColumn < kGridColumns;
}

// Cells follow the header and type in words 0 to 3, row by row, with two words each for kind and
// instance: row 0, column 1 starts at word 4 + 2 = 6. The 64 words of record 67 leave room for 30
// cells.
int32_t GridWord(int32_t inRow, int32_t inColumn)
{
    return 4 + 2 * (kGridColumns * inRow + inColumn);
}

}  // namespace

// Ties the table to the array size: if the two drifted apart, BuildModuleTable could hand out
// pointers past the end of mModuleArea.
static_assert(ModuleAreaWords() == CProgramPreset::kModuleAreaWords, "the module area holds every record");

// inSlotIndex counts from zero and mSlot from one, and SetSlot passes the one-based number on to
// mConnections. The table must be built before InitModuleDefaults, which finds the grid record
// through it. The other records are only zeroed here.
CProgramPreset::CProgramPreset(int32_t inSlotIndex)
    : mProgramInfo{},
      mSlot(static_cast<uint8_t>(inSlotIndex + 1)),
      mProgramNumber(-1),
      mVoiceModuleCount(0),
      mModuleArea{},
      mArpeggioRecord{},
      mModuleTable{},
      mConnections(inSlotIndex),
      mHoldFlag(0),
      mMidiMapping{}
{
    mConnections.SetSlot(mSlot);
    ResetMidiMappingNumber(mMidiMapping);
    BuildModuleTable();
    InitModuleDefaults(kGridId);
}

void CProgramPreset::SetSlot(uint8_t inSlot)
{
    mSlot = inSlot;
    mConnections.SetSlot(inSlot);
}

// Hands out mModuleArea in id order: id 0 takes words 0 to 35, so id 1 starts at word 36. The
// ascending order also ensures that the pointer of 74 is set before 75 to 78 copy it.
void CProgramPreset::BuildModuleTable()
{
    int16_t* next = mModuleArea;
    for (int32_t id = 0; id < MAX_MODULE_ID; ++id) {
        if (RoomOf(id) == 0) {
            mModuleTable[id] = nullptr;
        } else if (id == kArpeggioId) {
            mModuleTable[id] = mArpeggioRecord;
        } else if (SharesTemplateRecord(id)) {
            mModuleTable[id] = mModuleTable[kSharedTemplateRecordFirst];
        } else {
            mModuleTable[id] = next;
            next += RoomOf(id);
        }
    }
}

int32_t CProgramPreset::GetModuleRoom(int32_t inModuleId)
{
    return RoomOf(inModuleId);
}

// The optional size is word 2 of the record, which is stored data and can differ from the room
// reserved. An id without a record gives null and size 0.
int16_t* CProgramPreset::GetModule(int32_t inModuleId, int32_t* outSize) const
{
    int16_t* record = (inModuleId >= 0 && inModuleId < MAX_MODULE_ID) ? mModuleTable[inModuleId] : nullptr;
    if (outSize != nullptr) {
        *outSize = record != nullptr ? record[2] : 0;
    }
    return record;
}

// The limit is the record's room, not its stored size, so words beyond the stored size can still
// be reached inside the room.
int16_t* CProgramPreset::GetModuleWordPtr(int32_t inModuleId, int32_t inWord) const
{
    int16_t* record = GetModule(inModuleId);
    return (record != nullptr && inWord >= 0 && inWord < RoomOf(inModuleId)) ? record + inWord : nullptr;
}

void CProgramPreset::SetModuleWord(int32_t inModuleId, int32_t inWord, int16_t inValue)
{
    int16_t* word = GetModuleWordPtr(inModuleId, inWord);
    if (word != nullptr) {
        *word = inValue;
    }
}

int16_t CProgramPreset::GetModuleType(int32_t inModuleId) const
{
    const int16_t* type = GetModuleWordPtr(inModuleId, 3);
    return type != nullptr ? *type : -1;
}

// Only ids 0 to 51 can be absent; other ids count as present, even those without a record.
bool CProgramPreset::IsModulePresent(int32_t inModuleId) const
{
    return !IsVoiceModule(inModuleId) || GetModuleType(inModuleId) != -1;
}

int32_t CProgramPreset::GetRecordSize(const int16_t* inRecord)
{
    return inRecord != nullptr ? static_cast<uint16_t>(inRecord[2]) : 0;
}

int32_t CProgramPreset::GetChunkLevel(const int16_t* inRecord)
{
    return inRecord != nullptr ? PresetChunkHeader::FromWords(inRecord).mLevel : 0;
}

int32_t CProgramPreset::GetChunkVersion(const int16_t* inRecord)
{
    return inRecord != nullptr ? PresetChunkHeader::FromWords(inRecord).mVersion : 0;
}

int32_t CProgramPreset::GetChunkInstance(const int16_t* inRecord)
{
    return inRecord != nullptr ? PresetChunkHeader::FromWords(inRecord).mInstance : 0;
}

int32_t CProgramPreset::GetChunkKind(const int16_t* inRecord)
{
    const int32_t kind = inRecord != nullptr ? PresetChunkHeader::FromWords(inRecord).mKind : 0;
    UC_ASSERT_TEXT((kind >= 0) && (kind < MAX_MODULE_KIND), "(kind >= 0) && (kind < MAX_MODULE_KIND)");
    return kind;
}

int16_t CProgramPreset::GetChunkType(const int16_t* inRecord)
{
    return inRecord != nullptr ? inRecord[3] : -1;
}

int16_t* CProgramPreset::GetEffectRecord(int32_t inSlot) const
{
    return (inSlot >= 0 && inSlot < kEffectSlotCount) ? GetModule(60 + inSlot) : nullptr;
}

// The cast to unsigned comes before the shift: a word of 0x8500 gives 0x85, where a negative
// int16_t would carry its sign along.
int32_t CProgramPreset::GetEffectKind(int32_t inSlot) const
{
    const int16_t* record = GetEffectRecord(inSlot);
    // Byte 23 is the high byte of word 11 in the record's little-endian words.
    return record != nullptr ? static_cast<uint16_t>(record[kEffectKindByte / 2]) >> 8 : -1;
}

int16_t CProgramPreset::GetEffectBypass(int32_t inSlot) const
{
    const int16_t* record = GetEffectRecord(inSlot);
    return record != nullptr ? record[7] : 0;
}

// Id 59 has a record of 29 words, so the pointer is set and word 23 lies inside it.
int16_t CProgramPreset::GetFxMixerMode() const
{
    return GetModule(kFxMixerId)[23];
}

// Works in three steps that build on each other: clear, write the header, then apply the listed
// fills. Without a record or a default entry nothing is touched.
void CProgramPreset::InitModuleDefaults(int32_t inModuleId)
{
    int16_t* record = GetModule(inModuleId);
    const RecordDefault* defaults = FindRecordDefault(inModuleId);
    if (record == nullptr || defaults == nullptr)
        return;
    const bool effectSlot = defaults->mKind == KIND_EFFECT;
    // For an effect slot the clearing stops after word 9, so it does not reach word 11, which
    // GetEffectKind reads.
    const int32_t room = effectSlot ? kEffectSlotWords : RoomOf(inModuleId);
    std::fill(record, record + room, int16_t{0});
    PresetChunkHeader header{static_cast<uint8_t>(defaults->mLevel), GetChunkCurrentVersion(defaults->mKind),
                             static_cast<uint8_t>(ModulesConf::GetModuleInstance(inModuleId)),
                             static_cast<uint8_t>(defaults->mKind), {}};
    header.SetSize(static_cast<uint16_t>(defaults->mSize));
    header.ToWords(record);
    ApplyWordFills(record, room, defaults->mFills);
}

// Has to follow InitModuleDefaults, which would clear these words again. Kinds other than the two
// tested here are left alone.
void CProgramPreset::InitModuleTypeDefaults(int32_t inModuleId, int16_t inType)
{
    const ModuleKind kind = ModulesConf::GetModuleKind(inModuleId);
    if (kind == KIND_OSCILLATOR) {
        // 16256 x f rounded toward zero: f = 0.04, 0, 0.14, 0.15 for types 1, 2, 3, 7, else 0.5.
        SoftSingle factor = SoftSingle::FromBits(0x3F000000);
        switch (inType) {
        case 1: factor = SoftSingle::FromBits(0x3D23D70A); break;
        case 2: factor = SoftSingle::FromBits(0); break;
        case 3: factor = SoftSingle::FromBits(0x3E0F5C29); break;
        case 7: factor = SoftSingle::FromBits(0x3E19999A); break;
        default: break;
        }
        // Type 1 gives 16256 x 0.04 = 650.24, stored as 650; type 3 gives 2275, and a type without
        // its own factor gives 8128.
        SetModuleWord(inModuleId, 8,
                      static_cast<int16_t>(SoftSingle::ToInt(SoftSingle::FromInt(16256) * factor)));
    } else if (kind == KIND_JOYMIXER) {
        for (int32_t word = 10; word <= 12; ++word)
            SetModuleWord(inModuleId, word, 3072);
        for (int32_t word = 13; word <= 16; ++word)
            SetModuleWord(inModuleId, word, 13184);
        SetModuleWord(inModuleId, 17, 3072);
    }
}

// The program info is settled before TakeNamedPattern, which reads the pattern bank and id from
// it. The pattern record is left out of the loop because that call writes it.
void CProgramPreset::ResetProgram(bool inKeepInfo)
{
    if (!inKeepInfo)
        mProgramInfo.MakeDefault(0);
    for (int32_t id = 0; id < MAX_MODULE_ID; ++id)
        if (id != SequencerMgr::kPatternModuleId)
            InitModuleDefaults(id);
    TakeNamedPattern();
    SetHoldFlag(0);
    mConnections.Reset();
    // The emptied records hold no voice module: the adder's limit counts from nothing again.
    RecountVoiceModules();
}

// A null result does not mean that the record was left alone: if the named pattern is not found,
// the default one is copied and null is still returned.
const SeqPattern* CProgramPreset::TakeNamedPattern()
{
    int16_t* record = GetModule(SequencerMgr::kPatternModuleId);
    if (record == nullptr)
        return nullptr;
    const SeqPattern* pattern =
        SequenceManager::GetInstance()->GetPattern(mProgramInfo.GetPatternBank(), mProgramInfo.GetPatternId());
    std::memcpy(record, (pattern != nullptr ? *pattern : SeqPattern::Default()).Bytes(), SeqPattern::kBytes);
    return pattern;
}

int32_t CProgramPreset::CostOf(int32_t inModuleId, int16_t inType) const
{
    return GetModuleCost(ModulesConf::GetModuleKind(inModuleId), inType);
}

// The sum is cut to eight bits and wraps: 3 - 5 is stored as 254, and adding 5 later brings back
// 3.
void CProgramPreset::AddToCost(int32_t inDelta)
{
    mProgramInfo.SetCost(static_cast<uint8_t>(mProgramInfo.GetCost() + inDelta));
}

// Adds up the stored types from zero, independently of the running changes made elsewhere.
void CProgramPreset::RecomputeCost()
{
    mProgramInfo.SetCost(0);
    for (int32_t id = 0; id < kFirstProgramId; ++id)
        if (GetModuleType(id) != -1)
            AddToCost(CostOf(id, GetModuleType(id)));
}

// A record of type -1 is switched to type 0 first, so that edits do not land in a module that
// counts as absent.
int16_t* CProgramPreset::EditMacroRecord()
{
    if (GetModuleType(kMacroRecordId) == -1)
        SetModuleType(kMacroRecordId, 0);
    return GetMacroRecord();
}

// Swaps the old type's cost for the new one's; an unchanged type returns early. An absent module
// is refunded at type 0's price, which is why AddModule charges that price beforehand. If type 0
// cost 10 and type 2 cost 14, adding type 2 would run +10, -10, +14.
void CProgramPreset::SetModuleType(int32_t inModuleId, int16_t inType)
{
    int16_t* record = GetModule(inModuleId);
    if (record == nullptr || record[3] == inType)
        return;
    const int16_t old = record[3];
    AddToCost(-CostOf(inModuleId, old == -1 ? 0 : old));
    record[3] = inType;
    AddToCost(CostOf(inModuleId, inType));
    const ModuleKind kind = ModulesConf::GetModuleKind(inModuleId);
    if (kind == KIND_OSCILLATOR || kind == KIND_FILTER)
        record[5] = inType;  // the panel's oscillator and filter type hooks have nothing to do
}

// Refreshes the module's block in place, descriptor first and converted words second, before the
// send, which is given the slot and id but no pointer to the block. A module without a block or a
// record gives -1.
int32_t CProgramPreset::SendModuleBlock(int32_t inModuleId, bool inScheduled, bool inAddModule)
{
    uint8_t* block = mModuleDspBlocks.GetBlock(inModuleId);
    const int16_t* record = GetModule(inModuleId);
    if (block == nullptr || record == nullptr)
        return -1;
    CPresetManager::FillModuleDescriptor(inModuleId, mSlot, block);
    // The record's own kind converts it: an effect slot's whole record, its kind and inner
    // descriptor with the effect's words, as a load converts it.
    const ModuleDspBlock view(block, ModuleDspBlocks::GetBlockSize(inModuleId));
    ParametersHelpers::ModuleToDsp(ParametersHelpers::ModuleToDspTable, ModulesConf::GetModuleKind(inModuleId),
                                   ConversionRecord(record, RoomOf(inModuleId)), view);
    return UI_SendNativeChunkToDsp(mSlot, inModuleId, inScheduled, inAddModule);
}

// Gives -1 when the voice module limit is reached or the id has no record. Defaults come first
// because they clear the record; type, type-dependent words and grid cell follow, so that the
// block is converted from finished data. Results of the DSP messages are not passed on.
int32_t CProgramPreset::AddModule(int32_t inModuleId, int16_t inType, int32_t inRow, int32_t inColumn)
{
    if (mVoiceModuleCount >= kMaxVoiceModules || GetModule(inModuleId) == nullptr)
        return -1;
    InitModuleDefaults(inModuleId);
    AddToCost(CostOf(inModuleId, 0));
    SetModuleType(inModuleId, inType);
    InitModuleTypeDefaults(inModuleId, inType);
    if (inRow != -1 && inColumn != -1)
        PlaceModuleInGrid(inModuleId, inRow, inColumn);
    // The block travels between a disable and an enable message for this slot, so this order has
    // to be kept.
    SendDisableProgToDSP();
    UC_ASSERT_TEXT(GetGestionModulePreset(ModulesConf::GetModuleKind(inModuleId)) == 1,
                   "sGestionModulePreset[kind] == true");
    SendModuleBlock(inModuleId, false, true);
    SendEnableProgToDSP();
    ++mVoiceModuleCount;
    AddDefaultConnections(inModuleId, inType);
    return 0;
}

// Picks the table entries with the new module at either end, provided the other end is present.
// testedType is the source's type in both cases: inType when the new module is the source,
// otherwise the type stored in the source's record.
void CProgramPreset::AddDefaultConnections(int32_t inModuleId, int16_t inType)
{
    if (CGlobalSettings::GetSystemParameter(kGlobalKind, kAutoConnectIndex) != 1)
        return;
    for (const DefaultConnection& entry : kDefaultConnections) {
        int32_t testedType = 0;
        if (entry.mSource == inModuleId) {
            if (!IsModulePresent(entry.mDestination))
                continue;
            // An envelope added as the source gets its default connections for type 0 only.
            if (CPresetManager::GetModuleKind(mSlot, entry.mSource, true) == KIND_ENVELOPE && inType != 0)
                continue;
            testedType = inType;
        } else if (entry.mDestination == inModuleId) {
            if (!IsModulePresent(entry.mSource))
                continue;
            testedType = GetModuleType(entry.mSource);
        } else {
            continue;
        }
        const int32_t tag = mConnections.GetFreeTag(entry.mSource, entry.mSourceOutput, entry.mDestination,
                                                     entry.mDestinationInput);
        // Without a free tag just this entry is skipped; the loop goes on with the next.
        if (tag == -1)
            continue;
        const uint16_t amount = GUIConnectionManager::GetDefaultAmount(entry.mSource, entry.mSourceOutput,
                                                                       entry.mDestination, entry.mDestinationInput);
        // The source's type can decide whether its output is restricted; outputs 1 and 2 of module
        // 58 are treated as unipolar in any case.
        const bool unipolar = mConnections.IsRestrictedOutput(entry.mSource, entry.mSourceOutput, testedType) ||
                              (entry.mSource == 58 && (entry.mSourceOutput == 1 || entry.mSourceOutput == 2));
        mConnections.CreateConnection(entry.mSource, entry.mSourceOutput, tag, entry.mDestination,
                                      entry.mDestinationInput, amount, 0, unipolar ? 0 : 1);
    }
}

// SetModuleType refunds the old type but also charges CostOf(id, -1). The later AddToCost takes
// that charge back, so the net change is the old type's cost.
int32_t CProgramPreset::RemoveModule(int32_t inModuleId)
{
    if (mVoiceModuleCount < 1)
        return -1;
    SetModuleType(inModuleId, -1);
    mConnections.RemoveModuleConnections(inModuleId, true);
    SendRemoveModuleToDSP(inModuleId);
    RemoveModuleFromGrid(inModuleId);
    AddToCost(-CostOf(inModuleId, -1));
    --mVoiceModuleCount;
    return 0;
}

// Takes the lowest free id: with the first two in use and the third of type -1, the result is
// inFirstId + 2.
int32_t CProgramPreset::FindFreeInstance(int32_t inFirstId) const
{
    for (int32_t i = 0; i < GetModuleGroupSize(inFirstId); ++i)
        if (GetModule(inFirstId + i) != nullptr && GetModuleType(inFirstId + i) == -1)
            return inFirstId + i;
    return -1;
}

// AddModule and RemoveModule move the count by one; this recount is for records rewritten in bulk,
// as in ResetProgram.
void CProgramPreset::RecountVoiceModules()
{
    mVoiceModuleCount = 0;
    for (int32_t id = 0; id < kFirstProgramId; ++id)
        mVoiceModuleCount += GetModuleType(id) != -1 ? 1 : 0;
}

int32_t CProgramPreset::GetGridCellModuleId(int32_t inRow, int32_t inColumn) const
{
    if (!IsGridCell(inRow, inColumn))
        return -1;
    const int16_t* grid = GetModule(kGridId);
    const int16_t kind = grid[GridWord(inRow, inColumn)];
    const int16_t instance = grid[GridWord(inRow, inColumn) + 1];
    // A negative kind or instance marks an empty cell, matching the -1 pair that
    // RemoveModuleFromGrid writes.
    if (kind < 0 || instance < 0)
        return -1;
    return ModulesConf::GetModuleId(LEVEL_VOICE, kind, instance);
}

// Overwrites what the cell held and does not clear a cell the module already occupies;
// MoveModuleInGrid does that first. The instance is returned even when the cell lies outside the
// grid and nothing is written.
int32_t CProgramPreset::PlaceModuleInGrid(int32_t inModuleId, int32_t inRow, int32_t inColumn)
{
    const int32_t instance = ModulesConf::GetModuleInstance(inModuleId);
    if (!IsGridCell(inRow, inColumn))
        return instance;
    int16_t* grid = GetModule(kGridId);
    grid[GridWord(inRow, inColumn)] = static_cast<int16_t>(CPresetManager::GetModuleKind(mSlot, inModuleId, true));
    grid[GridWord(inRow, inColumn) + 1] = static_cast<int16_t>(instance);
    grid[3] = 1;
    return instance;
}

int32_t CProgramPreset::RemoveModuleFromGrid(int32_t inModuleId)
{
    const int16_t kind = static_cast<int16_t>(CPresetManager::GetModuleKind(mSlot, inModuleId, true));
    const int16_t instance = static_cast<int16_t>(ModulesConf::GetModuleInstance(inModuleId));
    int16_t* grid = GetModule(kGridId);
    for (int32_t row = 0; row < kGridRows; ++row) {
        for (int32_t column = 0; column < kGridColumns; ++column) {
            const int32_t word = GridWord(row, column);
            if (grid[word] == kind && grid[word + 1] == instance) {
                grid[word] = grid[word + 1] = -1;
                // Leaves the current row only; the outer loop goes on, so a match in a later row
                // is cleared as well.
                break;
            }
        }
    }
    return instance;
}

int32_t CProgramPreset::MoveModuleInGrid(int32_t inModuleId, int32_t inRow, int32_t inColumn)
{
    RemoveModuleFromGrid(inModuleId);
    return PlaceModuleInGrid(inModuleId, inRow, inColumn);
}

int32_t CProgramPreset::SendDisableProgToDSP()
{
    const uint8_t message[4] = {kDisableProg, mSlot, 0, 0};
    return UI_PostProgramMessage(message, sizeof message, false);
}

int32_t CProgramPreset::SendEnableProgToDSP()
{
    const uint8_t message[4] = {kEnableProg, mSlot, 0, 0};
    return UI_PostProgramMessage(message, sizeof message, false);
}

// The module is named by level, kind and instance, one byte each, instead of by its id.
int32_t CProgramPreset::SendRemoveModuleToDSP(int32_t inModuleId)
{
    const uint8_t message[5] = {kRemoveModule, mSlot, static_cast<uint8_t>(ModulesConf::GetModuleLevel(inModuleId)),
                                static_cast<uint8_t>(CPresetManager::GetModuleKind(mSlot, inModuleId, true)),
                                static_cast<uint8_t>(ModulesConf::GetModuleInstance(inModuleId))};
    return UI_PostProgramMessage(message, sizeof message, false);
}

// Splits the chunk into numbered pieces of at most 123 bytes without cutting an entry in two. The
// first piece also carries the chunk header; a later one holds up to seven entries, 8 + 7 x 16 =
// 120 bytes. A chunk without entries still sends its header as one piece. The returned result is
// that of the last piece.
int32_t CProgramPreset::SendConnectionsToDSP(const uint16_t* inChunk, int32_t inSizeInWords)
{
    // Rounds down to whole entries of 8 words, so a leftover tail is not sent, and a size below
    // the header counts as no entries.
    const int32_t entries = std::max(inSizeInWords - kChunkHeaderWords, 0) / (kEntryBytes / 2);
    const int32_t totalBytes = 2 * kChunkHeaderWords + kEntryBytes * entries;
    int32_t offset = 0;  // bytes of the chunk already sent
    int32_t result = 0;
    for (uint8_t number = 0; offset < totalBytes; ++number) {
        uint8_t piece[kPieceMaxBytes + kEntryBytes];
        int32_t length = kPieceHeaderBytes;
        if (number == 0) {
            for (int32_t w = 0; w < kChunkHeaderWords; ++w)
                SetLE16(piece + length + 2 * w, inChunk[w]);
            length += 2 * kChunkHeaderWords;
            offset = 2 * kChunkHeaderWords;
        }
        while (offset < totalBytes && length + kEntryBytes <= kPieceMaxBytes) {
            for (int32_t w = 0; w < kEntryBytes / 2; ++w)
                SetLE16(piece + length + 2 * w, inChunk[offset / 2 + w]);
            length += kEntryBytes;
            offset += kEntryBytes;
        }
        // Filled in after the entries, since the length and the last-piece flag are known only
        // then. The length counts words and includes these 8 bytes: 120 bytes give 60.
        const uint8_t header[kPieceHeaderBytes] = {kNativePresetChunk, mSlot, LEVEL_PROGRAM, KIND_CONNECTIONS, 0,
                                                   static_cast<uint8_t>(length / 2),
                                                   static_cast<uint8_t>(offset >= totalBytes ? 1 : 0), number};
        std::memcpy(piece, header, sizeof header);
        result = UI_PostProgramMessage(piece, length, true);
    }
    return result;
}

int32_t CProgramPreset::SendEffectToDSP(int32_t inEffectSlot, bool inAddModule)
{
    if (inEffectSlot < 0 || inEffectSlot >= kEffectSlotCount)
        return -1;
    return SendModuleBlock(60 + inEffectSlot, false, inAddModule);
}

// Module 80 has no record whose type could be tested, so its connections decide. count starts as
// the size of the array, and the answer rests on what the call leaves in it.
bool CProgramPreset::HasAudioInputConnections() const
{
    int32_t indices[20];
    int32_t count = 20;
    mConnections.GetConnectionsFromModule(kAudioInputId, false, indices, count);
    return count > 0;
}

}  // namespace UC
