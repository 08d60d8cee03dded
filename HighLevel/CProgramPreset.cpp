// The program slot's module area: one record per stored module id at a fixed place.
#include "HighLevel/CProgramPreset.h"

#include <iterator>

namespace UC {
namespace {

struct RecordRoom
{
    int32_t mFirstId;
    int32_t mLastId;
    int32_t mWords;  // room of each record, header included
};

// Ids 63 and 80..93 have no record; 69 lives apart; 74..78 share the one record of 75.
constexpr RecordRoom kRecordRooms[] = {
    {0, 0, 36},   {1, 9, 23},    {10, 13, 18},  {14, 21, 20}, {22, 25, 8},  {26, 29, 19}, {30, 33, 12},
    {34, 34, 9},  {35, 35, 12},  {36, 36, 27},  {37, 37, 7},  {38, 41, 13}, {42, 43, 26}, {44, 51, 10},
    {52, 52, 6},  {53, 54, 19},  {55, 55, 22},  {56, 56, 25}, {57, 57, 24}, {58, 58, 12}, {59, 59, 29},
    {60, 62, 40}, {64, 64, 100}, {65, 65, 45},  {66, 66, 14}, {67, 67, 64}, {68, 68, 11}, {69, 69, 14},
    {70, 70, 7},  {71, 71, 25},  {72, 73, 143}, {74, 78, 45}, {79, 79, 30},
};

constexpr int32_t kSharedTemplateRecordFirst = 74;
constexpr int32_t kArpeggioId = 69;

constexpr int32_t RoomOf(int32_t inModuleId)
{
    for (const RecordRoom& room : kRecordRooms) {
        if (inModuleId >= room.mFirstId && inModuleId <= room.mLastId) {
            return room.mWords;
        }
    }
    return 0;
}

// Words of the module area: every record once, the shared template record once, the arpeggio apart.
constexpr int32_t ModuleAreaWords()
{
    int32_t words = 0;
    for (int32_t id = 0; id < MAX_MODULE_ID; ++id) {
        if (id != kArpeggioId && !(id > kSharedTemplateRecordFirst && id <= 78)) {
            words += RoomOf(id);
        }
    }
    return words;
}

}  // namespace

static_assert(ModuleAreaWords() == CProgramPreset::kModuleAreaWords, "the module area holds every record");

CProgramPreset::CProgramPreset(int32_t inSlotIndex)
    : mSlot(static_cast<uint8_t>(inSlotIndex + 1)), mModuleArea{}, mArpeggioRecord{}, mModuleTable{}
{
    BuildModuleTable();
}

void CProgramPreset::BuildModuleTable()
{
    int16_t* next = mModuleArea;
    for (int32_t id = 0; id < MAX_MODULE_ID; ++id) {
        if (RoomOf(id) == 0) {
            mModuleTable[id] = nullptr;
        } else if (id == kArpeggioId) {
            mModuleTable[id] = mArpeggioRecord;
        } else if (id > kSharedTemplateRecordFirst && id <= 78) {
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

int16_t* CProgramPreset::GetModule(int32_t inModuleId, int32_t* outSize) const
{
    int16_t* record = (inModuleId >= 0 && inModuleId < MAX_MODULE_ID) ? mModuleTable[inModuleId] : nullptr;
    if (outSize != nullptr) {
        *outSize = record != nullptr ? record[2] : 0;
    }
    return record;
}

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

int16_t* CProgramPreset::GetEffectRecord(int32_t inSlot) const
{
    return (inSlot >= 0 && inSlot < kEffectSlotCount) ? GetModule(60 + inSlot) : nullptr;
}

int32_t CProgramPreset::GetEffectKind(int32_t inSlot) const
{
    const int16_t* record = GetEffectRecord(inSlot);
    // Byte 23 is the high byte of word 11 in the record's little-endian words.
    return record != nullptr ? static_cast<uint16_t>(record[kEffectKindByte / 2]) >> 8 : -1;
}

}  // namespace UC
