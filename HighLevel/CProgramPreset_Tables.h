// The fixed tables of a program: default records, module costs, group sizes, default connections.
#pragma once

#include <array>
#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"

namespace UC {

// Word inFirst, then every inStride words inRepeat times, up to inLast, get inValue.
struct WordFill
{
    int16_t mFirst;
    int16_t mLast;
    int16_t mValue;
    int16_t mRepeat;
    int16_t mStride;
};

struct FillList
{
    const WordFill* mFills;
    int32_t mCount;
};

// Writes the fills into a record of inRoom words.
void ApplyWordFills(int16_t* ioRecord, int32_t inRoom, const FillList& inFills);

// The default record of a module id: kind, level, size and the words that are not 0.
struct RecordDefault
{
    int32_t mFirstId;
    int32_t mLastId;
    ModuleKind mKind;
    int32_t mLevel;
    int32_t mSize;
    FillList mFills;
};

// Null for ids without defaults.
const RecordDefault* FindRecordDefault(int32_t inModuleId);

// The ProgramInfo cost of a voice module of a kind and type; type -1 reads the byte before the kind's
// row, as the cost bookkeeping pairs it. Out of the table: 0.
uint8_t GetModuleCost(ModuleKind inKind, int32_t inType);
// Ids of the same kind in the run the id belongs to.
uint8_t GetModuleGroupSize(int32_t inModuleId);
// 1 for kinds whose records the program manages, 0 for others, 255 for kinds 76..85.
uint8_t GetGestionModulePreset(ModuleKind inKind);

struct DefaultConnection
{
    int32_t mSource;
    int32_t mSourceOutput;
    int32_t mDestination;
    int32_t mDestinationInput;
};
constexpr int32_t kDefaultConnectionCount = 56;
extern const std::array<DefaultConnection, kDefaultConnectionCount> kDefaultConnections;

}  // namespace UC
