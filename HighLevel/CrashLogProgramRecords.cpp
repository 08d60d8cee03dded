// Gathering a program slot's records for the crash log.
#include "HighLevel/CrashLogProgramRecords.h"

#include <cstring>

#include "Generated/KALVEX/ModuleKind.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "SharedSources/ByteOrder.h"

namespace UC {

namespace {

constexpr uint32_t kChunkHeaderWords = 3;
constexpr uint32_t kModelAreaBytes = 2 * CProgramPreset::kModuleAreaWords;
static_assert(kModelAreaBytes <= kCrashLogModuleAreaSize, "the module area fits its record");

struct ProgramBuffers
{
    uint8_t programInfo[kCrashLogProgramInfoSize];
    uint8_t moduleArea[kCrashLogModuleAreaSize];
    uint8_t connectionModule[kCrashLogConnectionModuleSize];
    uint8_t connections[4 + 2 * kCrashLogConnectionEntryWords * kCrashLogMaxConnections];
    uint16_t chunk[kChunkHeaderWords + kCrashLogConnectionEntryWords * kCrashLogMaxConnections];
};

ProgramBuffers sBuffers;
CrashLogProgramRecords sRecords;

void PutWords(const int16_t* inWords, int32_t inCount, uint8_t* outBytes)
{
    for (int32_t i = 0; i < inCount; ++i)
        SetLE16(outBytes + 2 * i, static_cast<uint16_t>(inWords[i]));
}

// The module area in its memory order: the records that follow each other from the first one
// (a record kept apart or shared with another id is not part of the run).
void CopyModuleArea(const CProgramPreset& inProgram)
{
    const int16_t* next = nullptr;
    int32_t words = 0;
    for (int32_t id = 0; id < MAX_MODULE_ID; ++id) {
        const int16_t* record = inProgram.GetModule(id);
        const int32_t room = CProgramPreset::GetModuleRoom(id);
        if (!record || room == 0 || (next && record != next) || words + room > CProgramPreset::kModuleAreaWords)
            continue;
        PutWords(record, room, sBuffers.moduleArea + 2 * words);
        words += room;
        next = record + room;
    }
}

// Count, a zero word, then the 8 words of each connection.
uint32_t CopyConnections(const CProgramPreset& inProgram)
{
    const int32_t size = inProgram.BuildConnectionsChunk(sBuffers.chunk, static_cast<int32_t>(sizeof sBuffers.chunk / 2));
    const int32_t count = size > static_cast<int32_t>(kChunkHeaderWords)
                              ? (size - static_cast<int32_t>(kChunkHeaderWords)) / static_cast<int32_t>(kCrashLogConnectionEntryWords)
                              : 0;
    SetLE16(sBuffers.connections, static_cast<uint16_t>(count));
    for (uint32_t i = 0; i < static_cast<uint32_t>(count) * kCrashLogConnectionEntryWords; ++i)
        SetLE16(sBuffers.connections + 4 + 2 * i, sBuffers.chunk[kChunkHeaderWords + i]);
    return 4 + 2 * kCrashLogConnectionEntryWords * static_cast<uint32_t>(count);
}

}  // namespace

const CrashLogProgramRecords& CollectCrashLogProgramRecords(int inSlot)
{
    std::memset(&sBuffers, 0, sizeof sBuffers);
    sRecords.programInfo = sBuffers.programInfo;
    sRecords.moduleArea = sBuffers.moduleArea;
    sRecords.connectionModule = sBuffers.connectionModule;
    sRecords.connections = sBuffers.connections;
    sRecords.connectionsSize = 4;
    const CProgramPreset* program = CPresetManager::GetProgram(inSlot);
    if (!program)
        return sRecords;
    std::memcpy(sBuffers.programInfo, program->GetProgramInfo().mBytes, kCrashLogProgramInfoSize);
    CopyModuleArea(*program);
    // The connections pseudo-module has no record of its own in the program model: its record
    // stays zero.
    sRecords.connectionsSize = CopyConnections(*program);
    return sRecords;
}

}  // namespace UC
