// Shared tools: path pieces, hex dumps, the millisecond sleep and the timed wait on virtual time.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

#include "Platform/Host/VirtualClock.h"
#include "Platform/Thread.h"
#include "SharedSources/AbsoluteTime.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/SharedTools.h"

using namespace UC;
using namespace UC::Platform;

namespace {

// Collects the dump in memory and returns it as a string, so that the tests can compare the layout
// character by character.
std::string Dump(int inIndent, const std::vector<uint8_t>& inBytes)
{
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    PrintHexDump(inIndent, inBytes.data(), static_cast<int>(inBytes.size()), stream);
    // The stream must be closed before text and size are read, because closing flushes it and sets
    // both. The buffer then belongs to this function, which copies it and frees it.
    std::fclose(stream);
    std::string result(text, size);
    std::free(text);
    return result;
}

class ClockTest : public ::testing::Test
{
protected:
    // Each test begins at virtual time zero, so end times can be compared as absolute values.
    void SetUp() override { Host::Reset(); }
};

// A thread that runs one timed wait and records how it ended.
struct TimedWaitJob
{
    uint32_t ms;
    std::mutex mutex;
    CondVar condition;
    // 99 stands for a wait that has not ended, which lets a test look at it while the thread still
    // runs.
    std::atomic<int> result{99};
    std::atomic<Nanoseconds> endedAt{0};
};

void* RunTimedWait(void* inJob)
{
    TimedWaitJob* job = static_cast<TimedWaitJob*>(inJob);
    job->result = TimedWaitMs(job->ms, job->mutex, job->condition);
    job->endedAt = MonotonicNs();
    return nullptr;
}

struct SleepJob
{
    uint32_t ms;
    std::atomic<Nanoseconds> endedAt{0};
};

void* RunSleep(void* inJob)
{
    SleepJob* job = static_cast<SleepJob*>(inJob);
    SleepMs(job->ms);
    job->endedAt = MonotonicNs();
    return nullptr;
}

}  // namespace

TEST(PathTools, PiecesBehindTheLastSeparator)
{
    // Without a separator the whole text is the base name, and with a trailing one it is empty,
    // not null. A missing extension, by contrast, gives null.
    EXPECT_STREQ("CFifo.cpp", GetBaseName("../../LowLevel/CFifo.cpp"));
    EXPECT_STREQ("CFifo.cpp", GetBaseName("CFifo.cpp"));
    EXPECT_STREQ("", GetBaseName(""));
    EXPECT_STREQ("", GetBaseName("dir/"));
    EXPECT_EQ(nullptr, FindLastChar('x', ""));
    EXPECT_EQ(nullptr, FindLastChar('/', "abc"));
    const char* path = "a/b.c/d.kvx";
    // The dot at index 3 belongs to a folder name; the search must pass it and find the one at
    // index 7.
    EXPECT_EQ(path + 7, FindLastChar('.', path));
    EXPECT_STREQ("kvx", GetFileExtension(path));
    EXPECT_EQ(nullptr, GetFileExtension("Makefile"));
}

TEST(PathTools, IndentIsTakenFromTheBlankBufferAndBounded)
{
    EXPECT_EQ(std::string(3, ' '), IndentText(3));
    EXPECT_EQ(std::string(), IndentText(0));
    EXPECT_EQ(255u, std::strlen(IndentText(255)));
    // Indents beyond 255 are cut to 255 blanks.
    EXPECT_EQ(255u, std::strlen(IndentText(1000)));
}

TEST(HexDump, ShortRowIsPaddedInBothColumns)
{
    // Each missing byte takes five blanks in the hex column and one in the text column: 5 * 5 =
    // 25, then 5. A zero byte shows as a dot, while 0x7F is printed as it is.
    EXPECT_EQ("\n  [0000]  0x41 0x00 0x7f" + std::string(25, ' ') + "  A.\x7f" + std::string(5, ' ') + "\n\n",
              Dump(0, {0x41, 0x00, 0x7F}));
}

TEST(HexDump, RowsOfEightWithByteOffsetsAndIndent)
{
    std::vector<uint8_t> bytes(9, 0x30);
    const std::string text = Dump(2, bytes);
    EXPECT_EQ(0u, text.find("\n    [0000]  0x30"));
    // The ninth byte starts a second row at offset 8. Seven cells are missing there, so 7 * 5 = 35
    // blanks follow the value.
    EXPECT_NE(std::string::npos, text.find("\n    [0008]  0x30" + std::string(35, ' ') + "  0       \n\n"));
    EXPECT_EQ("\n\n", Dump(0, {}));
}

TEST_F(ClockTest, SleepMsCountsOnlyTheLow16Bits)
{
    // 65536 has no low bits set and sleeps 0 ms, 65537 sleeps 1 ms, and 250 is unchanged.
    for (const auto& c : {std::pair<uint32_t, Nanoseconds>{65536, 0}, {65537, kNsPerMs}, {250, 250 * kNsPerMs}}) {
        Host::Reset();
        SleepJob job{c.first};
        pthread_t thread;
        ASSERT_EQ(0, StartThread(&thread, RunSleep, &job, {}));
        // Time must be advanced before the join, or a sleeper would never reach its deadline. One
        // second covers all three cases, and the recorded end time still shows the exact deadline.
        Host::AdvanceBy(kNsPerSecond);
        JoinThread(thread, nullptr);
        EXPECT_EQ(c.second, job.endedAt.load()) << c.first;
    }
}

TEST_F(ClockTest, TimedWaitEndsAtItsDeadlineEvenWhenSignalled)
{
    TimedWaitJob job;
    job.ms = 20;
    pthread_t thread;
    ASSERT_EQ(0, StartThread(&thread, RunTimedWait, &job, {}));
    Host::AdvanceBy(10 * kNsPerMs);
    // Signalled at 10 ms, the wait must still be running at 15 ms and end at 20 ms with result 0.
    job.condition.NotifyAll();
    Host::AdvanceBy(5 * kNsPerMs);
    EXPECT_EQ(99, job.result.load());
    Host::AdvanceBy(kNsPerSecond);
    JoinThread(thread, nullptr);
    EXPECT_EQ(0, job.result.load());
    EXPECT_EQ(20 * kNsPerMs, job.endedAt.load());
}

// Deadlines whose nanoseconds add up to exactly one second, or a wait of exactly one second.
TEST_F(ClockTest, TimedWaitCarriesAFullSecondOfNanoseconds)
{
    // The sums are 1 s, 1 s and 2 s exactly. Left uncarried, the nanoseconds would reach a full
    // second, which the wait refuses with EINVAL.
    for (const auto& c : {std::pair<Nanoseconds, uint32_t>{500 * kNsPerMs, 500}, {0, 1000}, {250 * kNsPerMs, 1750}}) {
        Host::Reset();
        Host::AdvanceTo(c.first);
        TimedWaitJob job;
        job.ms = c.second;
        pthread_t thread;
        ASSERT_EQ(0, StartThread(&thread, RunTimedWait, &job, {}));
        Host::AdvanceBy(5 * kNsPerSecond);
        JoinThread(thread, nullptr);
        EXPECT_EQ(0, job.result.load()) << c.second;
        EXPECT_EQ(c.first + c.second * kNsPerMs, job.endedAt.load()) << c.second;
    }
}

TEST(AbsoluteTimeTest, CarryHappensAtOneSecondAndAboveOnly)
{
    const AbsoluteTime exact = AddToAbsoluteTime({3, 500000000}, 0, 500000000);
    EXPECT_EQ(4u, exact.seconds);
    EXPECT_EQ(0u, exact.nanoseconds);
    const AbsoluteTime below = AddToAbsoluteTime({3, 500000000}, 1, 499999999);
    EXPECT_EQ(4u, below.seconds);
    EXPECT_EQ(999999999u, below.nanoseconds);
    // 1000001 microseconds are 1 s and 1000 ns. The 1000 ns fill up 999999000 to a full second, so
    // the carry makes 2 s and 0 ns.
    const AbsoluteTime micro = AddMicroseconds({0, 999999000}, 1000001);
    EXPECT_EQ(2u, micro.seconds);
    EXPECT_EQ(0u, micro.nanoseconds);
}

TEST(AbsoluteTimeTest, UncarriedDeadlineIsRefusedLikeAPosixWait)
{
    std::mutex mutex;
    CondVar condition;
    std::unique_lock<std::mutex> lock(mutex);
    EXPECT_EQ(EINVAL, WaitUntilAbsolute(condition, lock, {1, kNsPerSecond}));
}

TEST(ByteOrderTest, FieldsAreLittleEndianAtAnyAlignment)
{
    uint8_t bytes[9] = {0};
    // The field starts at offset 1 so that it isn't aligned to its own size.
    SetLE32(bytes + 1, 0x11223344);
    EXPECT_EQ((std::vector<uint8_t>{0, 0x44, 0x33, 0x22, 0x11}), std::vector<uint8_t>(bytes, bytes + 5));
    EXPECT_EQ(0x11223344u, GetLE32(bytes + 1));
    ByteOrderBinaryChunkHeader(bytes);
    EXPECT_EQ(0x11223344u, GetLE32(bytes + 1));
    // The first argument fills bytes 0 to 3 and the second bytes 4 to 7, each with its lowest byte
    // first.
    ByteOrderUInt64(0x01020304, 0x05060708, bytes);
    EXPECT_EQ((std::vector<uint8_t>{4, 3, 2, 1, 8, 7, 6, 5}), std::vector<uint8_t>(bytes, bytes + 8));
    int16_t words[2] = {-2, 300};
    ByteOrderInt16Array(words, 2);
    EXPECT_EQ(-2, words[0]);
    EXPECT_EQ(300, words[1]);
}
