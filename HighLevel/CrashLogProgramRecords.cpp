// Gathering a program slot's records for the crash log.
#include "HighLevel/CrashLogProgramRecords.h"

#include <cstring>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "SharedSources/ByteOrder.h"

namespace UC {

namespace {

constexpr int32_t kConnectionModuleId = 63;

struct ProgramBuffers
{
    uint8_t programInfo[kCrashLogProgramInfoSize];
    uint8_t moduleArea[kCrashLogModuleAreaSize];
    uint8_t connectionModule[kCrashLogConnectionModuleSize];
    uint8_t connections[4 + 2 * kCrashLogConnectionEntryWords * kCrashLogMaxConnections];
};

ProgramBuffers sBuffers;
CrashLogProgramRecords sRecords;

// The record of a module id, at most inRoom bytes, little-endian words.
void CopyModuleRecord(const CProgramPreset& inProgram, int32_t inModuleId, uint8_t* outBytes, uint32_t inRoom)
{
    int32_t words = 0;
    const int16_t* record = inProgram.GetModule(inModuleId, &words);
    for (uint32_t i = 0; record && i < static_cast<uint32_t>(words) && 2 * i + 1 < inRoom; ++i)
        SetLE16(outBytes + 2 * i, static_cast<uint16_t>(record[i]));
}

}  // namespace

const CrashLogProgramRecords& CollectCrashLogProgramRecords(int inSlot)
{
    std::memset(&sBuffers, 0, sizeof sBuffers);
    // The program model keeps no ProgramInfo, module area image or connection list of its own
    // yet: those records stay zero, and the connections record holds no entry.
    const CProgramPreset* program = CPresetManager::GetProgram(inSlot);
    if (program)
        CopyModuleRecord(*program, kConnectionModuleId, sBuffers.connectionModule, kCrashLogConnectionModuleSize);
    sRecords.programInfo = sBuffers.programInfo;
    sRecords.moduleArea = sBuffers.moduleArea;
    sRecords.connectionModule = sBuffers.connectionModule;
    sRecords.connections = sBuffers.connections;
    sRecords.connectionsSize = 4;
    return sRecords;
}

}  // namespace UC
