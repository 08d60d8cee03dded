// A demo song on the simulated board, through the runner: the library's song 1 is selected and
// started with "demo 1" while the DSP peer's clock runs; its multi loads, song mode and the tempo
// go out, the notes follow at the ticks of the song's event cache, at most four a tick, the song
// ends 193 ticks after its last event with the preset before it reloaded and the demo LED off;
// a preset load during a song stops it first.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Board/RunnerProcess.h"

namespace {

#ifdef RZ_RZBOARD

struct LogLine
{
    bool sent;
    std::vector<uint8_t> bytes;
    uint32_t tick;
};

class DemoSongOnTheBoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/rzdemo-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        mRoot = pattern;
        std::filesystem::create_directories(mRoot + "/mnt/Bin");
    }
    void TearDown() override { std::filesystem::remove_all(mRoot); }

    std::string Run(const std::string& inScript)
    {
        return RunnerProcess::Run(mRoot, "at 0 library\nat 0 insmod MainIODriver\nat 0 insmod Eeprom\n"
                                         "at 0 insmod UsbLinkWatch\nat 0 insmod PanelLight\nat 0 start rackzantrel\n" +
                                             inScript);
    }

    // The "dsp log" lines: "dsp received at T ms: BYTES (tick N)".
    static std::vector<LogLine> DspLog(const std::string& inOut)
    {
        std::vector<LogLine> log;
        std::istringstream in(inOut);
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find("] dsp ");
            const size_t colon = line.find(" ms:");
            const size_t tick = line.rfind(" (tick ");
            if (at == std::string::npos || colon == std::string::npos || tick == std::string::npos)
                continue;
            LogLine entry{line.compare(at + 6, 4, "sent") == 0, {}, static_cast<uint32_t>(std::atoi(line.c_str() + tick + 7))};
            std::istringstream bytes(line.substr(colon + 4, tick - colon - 4));
            for (unsigned byte; bytes >> std::hex >> byte;)
                entry.bytes.push_back(static_cast<uint8_t>(byte));
            log.push_back(entry);
        }
        return log;
    }
    static int Find(const std::vector<LogLine>& inLog, const std::vector<uint8_t>& inBytes, size_t inFrom = 0)
    {
        for (size_t i = inFrom; i < inLog.size(); ++i)
            if (!inLog[i].sent && inLog[i].bytes == inBytes)
                return static_cast<int>(i);
        return -1;
    }
    static std::vector<std::string> Lines(const std::string& inText, const std::string& inPart)
    {
        return RunnerProcess::Lines(inText, inPart);
    }
    // The song's event cache as the player wrote it: (time, message) of each record.
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> Cache(const std::string& inName) const
    {
        std::ifstream file(mRoot + "/mnt/DataFiles/Demo/" + inName, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<std::pair<uint32_t, std::vector<uint8_t>>> records;
        auto word = [&](size_t inAt) {
            return uint32_t(bytes[inAt]) | uint32_t(bytes[inAt + 1]) << 8 | uint32_t(bytes[inAt + 2]) << 16 |
                   uint32_t(bytes[inAt + 3]) << 24;
        };
        for (size_t at = 4; at + 16 <= bytes.size(); at += 16)
            records.push_back({word(at + 12), std::vector<uint8_t>(&bytes[at + 4], &bytes[at + 4] + word(at))});
        return records;
    }

    // LED 54, bit 5 of bank 7.
    static constexpr int kDemoLed = 0x20;
    // The value of bank inBank in a "led banks 0..7: ..." line.
    static int Bank(const std::string& inLine, int inBank)
    {
        return static_cast<int>(std::strtol(inLine.substr(16 + 3 * static_cast<size_t>(inBank), 2).c_str(), nullptr, 16));
    }

    std::string mRoot;
};

TEST_F(DemoSongOnTheBoardTest, ASongPlaysOnTheClockAndEndsWithThePresetBeforeIt)
{
    const std::string out = Run("at 2000 demo 1\nat 2500 dsp clock 124\nat 3000 leds\nat 11500 leds\n"
                                "at 12000 dsp log\nat 12000 end\n");
    const std::vector<LogLine> log = DspLog(out);
    const auto records = Cache("Demo1.dat");
    ASSERT_FALSE(records.empty()) << out;
    const int multi = Find(log, {0x21, 0x00, 0x04, 0x47});
    ASSERT_GE(multi, 0) << "the song's multi 1095 loads";
    const int songMode = Find(log, {90, 1, 0, 0}, static_cast<size_t>(multi));
    ASSERT_GT(songMode, multi) << out;
    ASSERT_LT(static_cast<size_t>(songMode + 2), log.size());
    EXPECT_EQ((std::vector<uint8_t>{0xD4, 0x00, 0x5D, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x42}),
              std::vector<uint8_t>(log[songMode + 1].bytes.begin(), log[songMode + 1].bytes.begin() + 12))
        << "tempo 124.0 to the global module";
    EXPECT_EQ(0x06, log[songMode + 2].bytes[4]) << "then the synchronisation";

    // Every record in its order, at the first tick the clock sent plus its time.
    std::vector<const LogLine*> events;
    for (size_t i = static_cast<size_t>(songMode); i < log.size(); ++i)
        if (!log[i].sent && !log[i].bytes.empty() && log[i].bytes[0] == 18)
            events.push_back(&log[i]);
    ASSERT_EQ(records.size(), events.size());
    const uint32_t first = events[0]->tick - records[0].first;
    std::map<uint32_t, int> perTick;
    for (size_t k = 0; k < records.size(); ++k) {
        EXPECT_EQ(records[k].second, events[k]->bytes) << k;
        EXPECT_EQ(first + records[k].first, events[k]->tick) << k;
        ++perTick[events[k]->tick];
    }
    for (const auto& tick : perTick)
        EXPECT_LE(tick.second, 4) << "tick " << tick.first;

    // The end: posted at the 193rd tick after the last event, the UI thread reloads multi 1000.
    const uint32_t last = events.back()->tick;
    const int reload = Find(log, {0x21, 0x00, 0x03, 0xE8}, static_cast<size_t>(songMode));
    ASSERT_GT(reload, songMode) << out;
    EXPECT_GE(log[reload].tick, last + 193);
    EXPECT_LE(log[reload].tick, last + 193 + 4) << "within the UI cycle after the end";
    for (int i = songMode; i < reload; ++i)
        EXPECT_NE((std::vector<uint8_t>{0x21, 0x00, 0x03, 0xE8}), log[i].bytes);
    const std::vector<std::string> leds = Lines(out, "led banks 0..7:");
    ASSERT_EQ(2u, leds.size()) << out;
    EXPECT_EQ(kDemoLed, Bank(leds[0], 7) & kDemoLed) << "LED 54 while playing: " << leds[0];
    EXPECT_EQ(0, Bank(leds[1], 7) & kDemoLed) << "and off after the end: " << leds[1];
    EXPECT_NE(std::string::npos, out.find("current preset 1000")) << out;
}

TEST_F(DemoSongOnTheBoardTest, APresetLoadDuringASongStopsItFirst)
{
    const std::string out = Run("at 2000 demo 2\nat 2500 dsp clock 120\nat 3500 preset 5\nat 5000 leds\n"
                                "at 5000 dsp log\nat 5000 end\n");
    const std::vector<LogLine> log = DspLog(out);
    const int songMode = Find(log, {90, 1, 0, 0});
    ASSERT_GE(songMode, 0) << out;
    const int stop = Find(log, {90, 0, 0, 0}, static_cast<size_t>(songMode));
    ASSERT_GT(stop, songMode) << out;
    EXPECT_EQ((std::vector<uint8_t>{45, 0, 0, 0}), log[stop + 1].bytes);
    const int load = Find(log, {0x21, 0x00, 0x00, 0x05}, static_cast<size_t>(songMode));
    EXPECT_GT(load, stop + 1) << "the program's load after the stop";
    for (size_t i = static_cast<size_t>(load); i < log.size(); ++i)
        EXPECT_FALSE(!log[i].sent && !log[i].bytes.empty() && log[i].bytes[0] == 18) << "no note after the stop";
    EXPECT_NE(std::string::npos, out.find("current preset 5,")) << "the preset asked for, not the one before the song";
    const std::vector<std::string> leds = Lines(out, "led banks 0..7:");
    ASSERT_EQ(1u, leds.size());
    EXPECT_EQ(0, Bank(leds[0], 7) & kDemoLed) << leds[0];
}

#endif

}  // namespace
