// The DEMO page on the simulated board, through the runner: switch 134 shows it and starts or
// stops the selected song; validating and leaving the songs menu start and stop songs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

// Presses panel switches at set times and checks, from the hex texts of the messages the DSPs
// received, when song mode went on and off. Boot runs a script and has the log printed at its end,
// Received turns that output into a list in arrival order, and Find and Count check order and
// number in it. The tests chain Find calls, each starting from the index the last one gave.
class DemoPageOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // The log is printed at 6000 ms, so presses must come early enough for their messages to
    // arrive before that.
    std::string Boot(const std::string& inScript) { return Run(BootScript() + inScript + At(6000, "dsp log") + At(6100, "end")); }

    // The hex texts of the messages the DSPs received, in their order.
    static std::vector<std::string> Received(const std::string& inOut)
    {
        std::vector<std::string> messages;
        for (const std::string& line : Lines(inOut, "dsp received at ")) {
            const size_t colon = line.find(" ms: ");
            const size_t tick = line.rfind(" (tick ");
            // The text starts 5 characters after the match, the length of " ms: ", and runs up to
            // the tick note, or to the end of the line when there is none.
            if (colon != std::string::npos)
                messages.push_back(line.substr(colon + 5, tick == std::string::npos ? std::string::npos : tick - colon - 5));
        }
        return messages;
    }
    // Where inMessage first comes in inLog at or after inFrom, -1 when it does not.
    static int Find(const std::vector<std::string>& inLog, const std::string& inMessage, int inFrom = 0)
    {
        // A -1 handed on as inFrom becomes the largest size_t, so the loop does not run and the
        // result is -1 again.
        for (size_t i = static_cast<size_t>(inFrom); i < inLog.size(); ++i)
            if (inLog[i] == inMessage)
                return static_cast<int>(i);
        return -1;
    }
    static int Count(const std::vector<std::string>& inLog, const std::string& inMessage)
    {
        int count = 0;
        for (const std::string& message : inLog)
            count += message == inMessage ? 1 : 0;
        return count;
    }

    static constexpr int kDemoSwitch = 134;
    static constexpr int kDown = 205;
    static constexpr int kEnter = 190;
    static constexpr int kExit = 189;
    // Compared as whole texts, so they must match the log's format exactly: lower-case hex pairs
    // with single spaces.
    const std::string kSongMode = "5a 01 00 00";
    const std::string kSongModeOff = "5a 00 00 00";
    const std::string kStopped = "2d 00 00 00";
};

TEST_F(DemoPageOnTheBoardTest, TheDemoSwitchShowsThePageAndStartsThenStopsTheSong)
{
    const std::string out = Boot(Press(2000, kDemoSwitch) + Shot(2800, "DemoPagePlaying") + Press(3500, kDemoSwitch));
    const std::vector<std::string> log = Received(out);
    // The last two bytes are the multi's number, high byte first: 0x0447 is 4 * 256 + 71 = 1095.
    const int multi = Find(log, "21 00 04 47");
    ASSERT_GE(multi, 0) << "the first song's multi 1095 loads\n" << out;
    const int start = Find(log, kSongMode, multi);
    ASSERT_GT(start, multi) << out;
    const int stop = Find(log, kSongModeOff, start);
    ASSERT_GT(stop, start) << out;
    // Keeps the index below in range when the stop is the last message logged.
    ASSERT_LT(static_cast<size_t>(stop + 1), log.size());
    EXPECT_EQ(kStopped, log[stop + 1]);
    ExpectGolden("DemoPagePlaying", "DemoPagePlaying", "the demo page with the first song marked as playing");
}

TEST_F(DemoPageOnTheBoardTest, ValidatingAnotherSongStopsTheFirstAndStartsIt)
{
    const std::string out = Boot(Press(2000, kDemoSwitch) + Press(3000, kDown) + Press(3200, kEnter));
    const std::vector<std::string> log = Received(out);
    const int first = Find(log, kSongMode);
    ASSERT_GE(first, 0) << out;
    const int stop = Find(log, kSongModeOff, first);
    ASSERT_GT(stop, first) << out;
    EXPECT_GT(Find(log, kSongMode, stop), stop) << "the second song starts after the first stops\n" << out;
}

// Both cases leave the menu with a song playing; only the place of the selection differs.
TEST_F(DemoPageOnTheBoardTest, LeavingTheMenuStopsOnlyThePlayingSong)
{
    struct Case
    {
        const char* what;
        int moves;
        bool stops;
    };
    for (const Case& c : {Case{"on the playing song", 0, true}, Case{"on another song", 1, false}}) {
        std::string script = Press(2000, kDemoSwitch);
        // Moves are 200 ms apart from 3000 and Exit comes at 3600, so at most three fit before it.
        for (int i = 0; i < c.moves; ++i)
            script += Press(3000 + 200 * i, kDown);
        const std::vector<std::string> log = Received(Boot(script + Press(3600, kExit)));
        // Song mode goes on once in both cases: moving the selection alone starts nothing.
        EXPECT_EQ(1, Count(log, kSongMode)) << c.what;
        EXPECT_EQ(c.stops ? 1 : 0, Count(log, kSongModeOff)) << c.what;
        // Renews the fixture by hand so that the cases do not share state; the last SetUp leaves a
        // fixture for the TearDown that GoogleTest calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(DemoPageOnTheBoardTest, ValidatingThePlayingSongStopsIt)
{
    const std::vector<std::string> log = Received(Boot(Press(2000, kDemoSwitch) + Press(3000, kEnter)));
    // A count of one shows that Enter did not start the song again after stopping it.
    EXPECT_EQ(1, Count(log, kSongMode));
    EXPECT_EQ(1, Count(log, kSongModeOff));
}

#endif

}  // namespace
