// What the crash log stores of one program slot: its ProgramInfo, its module area, the record of
// the connections pseudo-module and its connections in connections-chunk form. Gathered into
// static buffers without allocation (the crash log runs in the segmentation-fault handler).
#pragma once

#include <cstdint>

namespace UC {

constexpr uint32_t kCrashLogProgramInfoSize = 64;
constexpr uint32_t kCrashLogModuleAreaSize = 3572;
constexpr uint32_t kCrashLogConnectionModuleSize = 26;
constexpr uint32_t kCrashLogConnectionEntryWords = 8;
constexpr uint32_t kCrashLogMaxConnections = 256;

struct CrashLogProgramRecords
{
    const uint8_t* programInfo;
    const uint8_t* moduleArea;
    const uint8_t* connectionModule;
    const uint8_t* connections;  // count, zero word, then 8 words per connection
    uint32_t connectionsSize;    // 4 + 16 n
};

// The records of program slot 1..4; a slot without its data gives zeros and no connections.
const CrashLogProgramRecords& CollectCrashLogProgramRecords(int inSlot);

}  // namespace UC
