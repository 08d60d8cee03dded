// The program and multi header tables of a fresh library: every record free.
#pragma once

#include <cstring>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/PresetHeaderRecords.h"

namespace UC {
namespace TestSupport {

// Every program and multi header record zeroed, with the empty UID counter.
inline void EmptyHeaderTables()
{
    for (int32_t i = 0; i < CPresetManager::kProgramHeaderRecords; ++i) {
        std::memset(ProgramHeaderRecord(i), 0, kProgramInfoSize);
        SetEmptyUIDCounter(ProgramHeaderRecord(i) + kProgramInfoUID);
    }
    for (int32_t i = 0; i < CPresetManager::kMultiHeaderRecords; ++i) {
        std::memset(MultiHeaderRecord(i), 0, kMultiInfoSize);
        SetEmptyUIDCounter(MultiHeaderRecord(i) + kMultiInfoUID);
    }
    // A load of an earlier test counted the records it made free and kept what it could not load
    // for the first display; this test's loads count and report alone.
    CPresetManager::TakeResetHeaderRecords();
    CPresetManager::TakeStartUpReport();
}

}  // namespace TestSupport
}  // namespace UC
