// What the IO thread reads of a program while the UI thread edits it: CC entries whole, and the
// load figures of a computation on either thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/DspLoadEstimate.h"
#include "HighLevel/MidiMapping.h"
#include "ProgramModelFixture.h"

using namespace UC;

namespace {

using ProgramModelThreadsTest = ProgramModelFixture;

TEST_F(ProgramModelThreadsTest, TheIOThreadNeverSeesAHalfWrittenCCEntry)
{
    MidiCCMapping& mapping = Program(1).GetMidiMapping();
    ClearMidiMapping(mapping);
    AssignCC(mapping, 7, 10, 9);
    // The two packed values are taken before the second thread starts: one for controller 7
    // assigned, one for it cleared. They are the complete set of values the reader may meet.
    const uint64_t assigned = ReadCCEntry(mapping, 7).mPacked;
    ClearMidiMapping(mapping);
    const uint64_t unassigned = ReadCCEntry(mapping, 7).mPacked;
    std::atomic<bool> done{false};
    std::atomic<int32_t> torn{0};
    std::thread reader([&] {
        while (!done.load()) {
            const uint64_t seen = ReadCCEntry(mapping, 7).mPacked;
            // A value that is neither of the two must mix bytes of both states. It is counted here
            // and judged after the join.
            if (seen != assigned && seen != unassigned)
                torn.fetch_add(1);
        }
    });
    for (int32_t i = 0; i < 20000; ++i) {
        AssignCC(mapping, 7, 10, 9);
        ClearCCEntry(mapping, 7);
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}

TEST_F(ProgramModelThreadsTest, LoadComputationsOnBothThreadsStoreWholeFigures)
{
    CProgramPreset& program = Program(2);
    ASSERT_EQ(program.AddModule(1, 1, -1, -1), 0);
    ASSERT_EQ(program.AddModule(10, 0, -1, -1), 0);
    // The load functions count slots from 0, so index 1 is the program of slot 2.
    ComputeDspLoad(1);
    // The program no longer changes, so each later computation must give this figure. A different
    // one would show a sum stored before it was finished.
    const int32_t expected = GetDspLoadForNote96(1);
    std::atomic<bool> done{false};
    std::thread other([&] {
        while (!done.load())
            ComputeDspLoad(1);
    });
    for (int32_t i = 0; i < 2000; ++i) {
        ComputeDspLoad(1);
        EXPECT_EQ(GetDspLoadForNote96(1), expected);
    }
    done = true;
    // The thread uses done by reference, so it must end before the locals go out of scope.
    other.join();
}

}  // namespace
