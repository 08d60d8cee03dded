// The hand-off rings, the start-up command ring and the IO-to-UI mailbox: capacity, order, MoveFront.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "LowLevel/IOEventMailbox.h"
#include "LowLevel/IOMessageRing.h"
#include "LowLevel/StartUpCommandRing.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Thread.h"

using namespace UC;

namespace {

// Fills each queue to its limit, checks that one more is refused, and reads everything back in
// order. The message ring takes 255 entries, the command ring 31 and the mailbox 63; posting
// returns 0 when taken and -1 when refused. EventOf builds the records that are posted and also
// those the results are compared with, byte for byte, so it clears the whole record before setting
// the word. The last test runs the mailbox's tick on a virtual clock in a thread of its own.
IOToUIEvent EventOf(uint32_t inType, uint32_t inWord)
{
    IOToUIEvent event{};
    event.type = inType;
    event.length = 4;
    SetEventWord(event, inWord);
    return event;
}

}  // namespace

TEST(IOMessageRingTest, HoldsAtMost255MessagesInOrder)
{
    IOMessageRing ring;
    for (int i = 0; i < 255; ++i) {
        const uint8_t byte = static_cast<uint8_t>(i);
        ASSERT_EQ(0, ring.Post(&byte, 2, 1)) << i;
    }
    const uint8_t extra = 0xFF;
    // A refused post must not disturb what is stored; the loop below still finds all 255 messages.
    EXPECT_EQ(-1, ring.Post(&extra, 2, 1));
    EXPECT_EQ(255, ring.Count());
    for (int i = 0; i < 255; ++i) {
        uint8_t byte = 0;
        // Read returns the length in bytes, here 1, and removes the message.
        ASSERT_EQ(1, ring.Read(&byte));
        EXPECT_EQ(static_cast<uint8_t>(i), byte);
    }
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_EQ(-1, ring.Pop());
    int length = 0;
    bool scheduled = false;
    EXPECT_EQ(-1, ring.PeekHeader(&length, &scheduled));
}

TEST(IOMessageRingTest, PeekSplitsLinkAndScheduledFlag)
{
    IOMessageRing ring;
    const uint8_t data[3] = {0x80, 1, 0x21};
    ASSERT_EQ(0, ring.Post(data, 2 | kIOMessageScheduledFlag, 3));
    int link = 0;
    int length = 0;
    bool scheduled = false;
    // Peek leaves the message in place and splits the posted type byte: link 2 without the flag,
    // and the flag on its own.
    ASSERT_EQ(0, ring.Peek(&link, &length, &scheduled));
    EXPECT_EQ(2, link);
    EXPECT_EQ(3, length);
    EXPECT_TRUE(scheduled);
    // Refused for its length of 129 bytes, as the ring holds a single message and has plenty of
    // room.
    EXPECT_EQ(-1, ring.Post(data, 2, 129));
}

TEST(IOMessageRingTest, MoveFrontKeepsTheTypeAndLeavesTheSourceWhenFull)
{
    IOMessageRing source;
    IOMessageRing destination;
    // An empty source is no error: 0 means nothing moved, 1 a message moved and -1 no room in the
    // destination.
    EXPECT_EQ(0, IOMessageRing::MoveFront(destination, source));
    const uint8_t data[2] = {7, 8};
    source.Post(data, 2 | kIOMessageScheduledFlag, 2);
    EXPECT_EQ(1, IOMessageRing::MoveFront(destination, source));
    EXPECT_TRUE(source.IsEmpty());
    int link = 0;
    int length = 0;
    bool scheduled = false;
    ASSERT_EQ(0, destination.Peek(&link, &length, &scheduled));
    EXPECT_TRUE(scheduled);
    EXPECT_EQ(2, link);
    // The moved message already takes one place, so this loop adds 254 more before it is refused.
    while (destination.Post(data, 2, 2) == 0) {
    }
    source.Post(data, 2, 2);
    EXPECT_EQ(-1, IOMessageRing::MoveFront(destination, source));
    // The message is still in the source, so a failed move loses nothing and can be tried again
    // later.
    EXPECT_EQ(1, source.Count());
    EXPECT_EQ(255, destination.Count());
}

TEST(StartUpCommandRingTest, HoldsThirtyOneCommandsInOrder)
{
    StartUpCommandRing ring;
    for (int i = 0; i < 31; ++i)
        ASSERT_EQ(0, ring.Post({{static_cast<uint8_t>(i), 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(-1, ring.Post({{99}}));
    StartUpCommand command;
    for (int i = 0; i < 31; ++i) {
        ASSERT_EQ(0, ring.Fetch(&command));
        EXPECT_EQ(i, command.bytes[0]);
    }
    EXPECT_EQ(-1, ring.Fetch(&command));
}

TEST(IOEventMailboxTest, HoldsSixtyThreeAndHandsAtMostSixteenPerRead)
{
    IOEventMailbox mailbox;
    mailbox.Init();
    for (uint32_t i = 0; i < 63; ++i)
        ASSERT_EQ(0, mailbox.Post(EventOf(kUiEventControl, i)));
    EXPECT_EQ(-1, mailbox.Post(EventOf(kUiEventControl, 63)));
    // Read takes no size, so the array must have room for a full batch.
    IOToUIEvent events[IOEventMailbox::kMaxEventsPerTick];
    uint32_t next = 0;
    // 63 events come as three batches of 16 and one of 15, then 0 for empty; next runs on across
    // the batches and so checks the order between them.
    for (int expected : {16, 16, 16, 15, 0}) {
        ASSERT_EQ(expected, mailbox.Read(events));
        for (int i = 0; i < expected; ++i)
            EXPECT_EQ(next++, GetEventWord(events[i]));
    }
    // The whole record crosses, whatever length the poster gives.
    IOToUIEvent full = EventOf(kUiEventSysex, 0);
    full.length = 77;
    // The first four data bytes hold the word, so the filling starts behind them.
    std::memset(full.data + 4, 0x42, sizeof(full.data) - 4);
    mailbox.Post(full, 3);
    ASSERT_EQ(1, mailbox.Read(events));
    EXPECT_EQ(0, std::memcmp(&full, &events[0], sizeof(full)));
}

// A record posted by its bytes in use crosses whole: the bytes an earlier, longer record left in its
// slot (and in every other slot, round the ring) are zero again; a full mailbox refuses it.
TEST(IOEventMailboxTest, ARecordPostedByItsBytesInUseCrossesWholeOverLongerOnes)
{
    IOEventMailbox mailbox;
    mailbox.Init();
    IOToUIEvent longer = EventOf(kUiEventSysex, 0x11223344);
    longer.length = 120;
    std::memset(longer.data + 4, 0x42, sizeof(longer.data) - 4);
    IOToUIEvent feedback = EventOf(kUiEventModuleFeedback, 0x20100302);
    feedback.data[5] = 0x55;  // a long message's payload byte
    IOToUIEvent events[IOEventMailbox::kMaxEventsPerTick];
    // One full round leaves 0x42 in the tail of each slot, so that leftovers would show up in the
    // round below.
    for (uint32_t slot = 0; slot < IOEventMailbox::kSlots; ++slot) {
        ASSERT_EQ(0, mailbox.Post(longer));
        ASSERT_EQ(1, mailbox.Read(events));
    }
    for (uint32_t slot = 0; slot < IOEventMailbox::kSlots; ++slot) {
        // The two extra bytes are data[4] and data[5], behind the word in data[0] to data[3]. All
        // later bytes must arrive as zero although they are not posted.
        ASSERT_EQ(0, mailbox.PostInUse(feedback, kIOToUIWordEventSize + 2));
        ASSERT_EQ(1, mailbox.Read(events));
        ASSERT_EQ(0, std::memcmp(&feedback, &events[0], sizeof(feedback))) << "slot " << slot;
    }
    // One slot fewer than the ring has is already full, so the post after this loop must fail.
    for (uint32_t i = 0; i < IOEventMailbox::kSlots - 1; ++i)
        ASSERT_EQ(0, mailbox.PostInUse(feedback, kIOToUIWordEventSize + 2));
    EXPECT_EQ(-1, mailbox.PostInUse(feedback, kIOToUIWordEventSize + 2));
}

// Words posted together are taken as far as there is room, each the record a single PostWord
// gives, in their order after what was there; the rest are refused.
TEST(IOEventMailboxTest, WordsPostedTogetherAreTakenAsFarAsThereIsRoom)
{
    IOEventMailbox mailbox;
    mailbox.Init();
    for (uint32_t i = 0; i < 60; ++i)
        ASSERT_EQ(0, mailbox.PostWord(kUiEventControl, 0, i));
    const uint32_t words[] = {100, 101, 102, 103, 104};
    // 60 of 63 places are taken, so 100, 101 and 102 go in while 103 and 104 are refused. The
    // return value tells the poster where to resume.
    EXPECT_EQ(3, mailbox.PostWords(kUiEventModuleFeedback, 4, words, 5));
    EXPECT_EQ(0, mailbox.PostWords(kUiEventModuleFeedback, 4, words, 5));
    IOToUIEvent events[IOEventMailbox::kMaxEventsPerTick];
    std::vector<IOToUIEvent> taken;
    // One read hands over at most a batch, so reading goes on until it returns 0.
    for (int count; (count = mailbox.Read(events)) > 0;)
        taken.insert(taken.end(), events, events + count);
    ASSERT_EQ(63u, taken.size());
    for (uint32_t i = 0; i < 3; ++i) {
        const IOToUIEvent expected = EventOf(kUiEventModuleFeedback, 100 + i);
        EXPECT_EQ(0, std::memcmp(&expected, &taken[60 + i], sizeof(IOToUIEvent))) << i;
    }
    EXPECT_EQ(59u, GetEventWord(taken[59]));
}

namespace {

// Shared between the test and the tick thread; the test reads the times after the join, when the
// thread no longer adds any.
struct TickJob
{
    IOEventMailbox* mailbox;
    std::vector<UC::Platform::Nanoseconds> ticks;
};

// Four ticks; the first one's handling takes 100 ms.
void* RunTicks(void* inJob)
{
    TickJob* job = static_cast<TickJob*>(inJob);
    for (int i = 0; i < 4; ++i) {
        job->mailbox->WaitForTick();
        job->ticks.push_back(UC::Platform::MonotonicNs());
        // Sleeping from 67 to 167 ms skips the deadline at 127. If the period were counted from
        // the late return, the next tick would come at 227 instead of 187.
        if (i == 0)
            UC::Platform::SleepForNs(100 * UC::Platform::kNsPerMs);
    }
    return nullptr;
}

}  // namespace

TEST(IOEventMailboxClockTest, DeadlinesStayOnTheSixtyMillisecondGrid)
{
    using namespace UC::Platform;
    Host::Reset();
    // Starting at 7 ms puts the deadlines at 67, 127, 187 and 247, so a grid tied to multiples of
    // 60 would be noticed.
    Host::AdvanceTo(7 * kNsPerMs);
    IOEventMailbox mailbox;
    mailbox.Init();
    // The period is given in microseconds and is set before the thread starts waiting.
    mailbox.SetPeriod(60000);
    TickJob job{&mailbox, {}};
    pthread_t thread;
    ASSERT_EQ(0, StartThread(&thread, RunTicks, &job, {}));
    // One second of virtual time is more than the four ticks need, so the thread can finish and be
    // joined.
    Host::AdvanceBy(kNsPerSecond);
    JoinThread(thread, nullptr);
    const Nanoseconds ms = kNsPerMs;
    // The late tick of 127 returns at once at 167; the grid holds at 187 and 247.
    EXPECT_EQ((std::vector<Nanoseconds>{67 * ms, 167 * ms, 187 * ms, 247 * ms}), job.ticks);
}
