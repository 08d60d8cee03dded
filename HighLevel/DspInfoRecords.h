// The binary records of the DSP information images and their console print. Every record is
// read through byte accessors (little-endian, IEEE single-precision floats).
#pragma once

#include <cstdint>

namespace UC {

constexpr int kDspTimeStatSize = 16;
constexpr int kDspCpuStatsHeaderSize = 224;
constexpr int kDspCpuStatsHeaderStats = 14;
constexpr int kDspModuleTimeStatSize = 20;
constexpr int kDspCpuStatsProgSize = 740;
constexpr int kDspCpuStatsModules = 31;
constexpr int kDspCpuStatsEffects = 3;
constexpr int kDspConnectionRecordSize = 20;
constexpr int kDspConnectionListSize = 1616;
constexpr int kDspConnectionListRecords = 80;
constexpr int kDspModuleInfoSize = 20;
constexpr int kDspModuleInfoListSize = 624;
constexpr int kDspModuleInfoListModules = 31;
constexpr int kDspInputCounters = 267;
constexpr int kDspConnectionInfoSize = 20;
constexpr int kDspConnectionInfoListSize = 1612;
constexpr int kDspConnectionInfoListEntries = 80;
constexpr int kDspAnalogBufferWords = 80;
constexpr int kDspModulePointerWords = 20;

void PrintDspTimeStat(const char* inName, const uint8_t* inStat);
void PrintDspCpuStatsHeader(const uint8_t* inHeader);
void PrintDspModuleTimeStat(int inIndex, const uint8_t* inStat);
void PrintDspCpuStatsProg(const uint8_t* inProg);
// The header, then one program (0..3) as " - slice %d:", or all four as " - SLICE %d:" for -1.
void PrintDspCpuStats(const uint8_t* inImage, int inProgram);
void PrintDspConnectionRecord(int inIndex, const uint8_t* inRecord);
void PrintDspConnectionList(const uint8_t* inList);
void PrintDspModuleInfoList(const uint8_t* inList);
void PrintDspInputCounters(const uint8_t* inCounters);
void PrintDspConnectionInfoList(const uint8_t* inList);
// The data of one completed request word (kind byte 1, DSP byte 2, parameter byte 3).
void PrintDspInfoRequestData(uint32_t inRequest, const uint8_t* inImage1, const uint8_t* inImage2);

}  // namespace UC
