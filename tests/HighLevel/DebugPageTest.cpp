// The debug page: its rows and navigation, the misc commands, the test burst, the log print, the
// statistics dump and "LOAD".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/DebugSwitches.h"
#include "HighLevel/DspLinkSender.h"
#include "HighLevel/SeqPattern.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/StartUpUtils.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Paths.h"
#include "tests/HighLevel/DspMessageRecorder.h"
#include "tests/HighLevel/ScreenFrameFixture.h"
#include "tests/HighLevel/UpdaterBoard.h"

namespace UC {
namespace {

// Drives the debug page as a user would, with focus, Select and encoder events, and checks what
// the rows change: labels, shared switches and masks, console text, and messages to the DSP link
// or the USB ring. The fixture records DSP messages and moves the file root to a temporary
// directory. Its helpers hand out only what is new since their last call, so a test may call one
// just to discard older output. The switches, the USB log and the sequence library outlive a test
// and need resetting. The last test runs on the simulated board, where LOAD uploads the audio
// FPGA.
constexpr int32_t kEncoder = 64;
constexpr int32_t kSelect = 190;

class DebugPageTest : public FrameTest::ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        DebugSwitches::Get().Reset();
        CDebug2Dialog::ResetUsbSysexTestBurst();
        mSavedLink = GetDspLinkSender();
        SetDspLinkSender(&mDsp);
        mPage = Make<CDebug2Dialog>();
        mSavedRoot = Platform::Root();
        char pattern[] = "/tmp/rzdebug-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        mRoot = pattern;
        Platform::SetRoot(mRoot);
    }
    void TearDown() override
    {
        // The root is restored before the directory goes, so that no path resolves into a removed
        // tree, and the old link is put back because mDsp ends with the fixture.
        Platform::SetRoot(mSavedRoot);
        std::filesystem::remove_all(mRoot);
        SetDspLinkSender(mSavedLink);
        DebugSwitches::Get().Reset();
        gDebugDumpEnabled = 0;
        sStateVar = kSuUploadAndRunAudioFpga;
        ScreenFrameFixture::TearDown();
    }

    // Edits the number of row inRow by inDelta steps of the main encoder.
    void EditRow(int inRow, int32_t inDelta)
    {
        // inDelta is relative to the number already there: 300 steps on a 0 give 300. The two
        // Select presses enclose the turn, so the number is closed again for the next call.
        mPage->SetFocus(static_cast<int8_t>(inRow), true);
        mPage->HandleEvent(kSelect, 1);
        mPage->HandleEvent(kEncoder, inDelta);
        mPage->HandleEvent(kSelect, 1);
    }
    void PressSwitch(int inRow)
    {
        // Item r is the number of row r, and its switch is item kFirstSwitch + r. One Select
        // toggles a switch, so tests press a row twice to turn it on and off.
        mPage->SetFocus(static_cast<int8_t>(CDebug2Dialog::kFirstSwitch + inRow), true);
        mPage->HandleEvent(kSelect, 1);
    }
    std::string Console()
    {
        // The log holds everything printed so far. mConsoleSeen marks how much was handed out, so
        // a call whose result is ignored skips the output up to now.
        const std::string& all = WidgetTest::ConsoleLog::Read();
        std::string fresh = all.substr(mConsoleSeen);
        mConsoleSeen = all.size();
        return fresh;
    }
    std::vector<Bytes> UsbMessages()
    {
        std::vector<Bytes> messages;
        IOMessageRing& ring = mManager->GetRing(IODRIVER_USB_LINK);
        int link = 0;
        const uint8_t* data = nullptr;
        int length = 0;
        bool scheduled = false;
        // A nonzero return ends the loop when no message is left. Each message is copied before
        // Pop, which gives up its place in the ring.
        while (ring.PeekData(&link, &data, &length, &scheduled) == 0) {
            messages.emplace_back(data, data + length);
            ring.Pop();
        }
        return messages;
    }
    std::vector<Bytes> DspSent()
    {
        std::vector<Bytes> sent;
        for (const auto& message : mDsp.mSent)
            sent.push_back(message.bytes);
        // Clearing here makes each call return only the messages sent since the one before.
        mDsp.mSent.clear();
        return sent;
    }

    DspMessageRecorder mDsp;
    DspLinkSender* mSavedLink = nullptr;
    CDebug2Dialog* mPage = nullptr;
    std::string mSavedRoot;
    std::string mRoot;
    size_t mConsoleSeen = 0;
};

TEST_F(DebugPageTest, RowsStartAsLaidOut)
{
    EXPECT_STREQ(mPage->GetNameLabel(0)->GetText(), "ConnDescr");
    EXPECT_STREQ(mPage->GetNameLabel(25)->GetText(), "MISC_PARAM3");
    for (int row = 0; row < CDebug2Dialog::kRowCount; ++row)
        EXPECT_STREQ(mPage->GetSwitchLabel(row)->GetText(), "OFF") << row;
    EXPECT_STREQ(mPage->GetNumberLabel(0)->GetText(), "0");
    EXPECT_STREQ(mPage->GetNumberLabel(22)->GetText(), "2");  // the current misc command
    EXPECT_STREQ(mPage->GetNumberLabel(23)->GetText(), "1");
    // Row 14 lies in the right column, second line.
    EXPECT_EQ(mPage->GetNameLabel(14)->GetBounds().x - mPage->GetBounds().x, 164);
    EXPECT_EQ(mPage->GetSwitchLabel(14)->GetBounds().y - mPage->GetBounds().y, 19);
    EXPECT_EQ(mPage->GetNumberLabel(14)->GetBounds().x - mPage->GetBounds().x, 260);
}

TEST_F(DebugPageTest, NavigationReadsFourColumnsOfThirteen)
{
    struct Case
    {
        int8_t from;
        NavDirection direction;
        int8_t to;
    };
    // The items are read down the columns 26-38, 0-12, 39-51 and 13-25: moving down from 38 goes
    // on at 0, and from 12 at 39. Up from 26 and down from 25 stay where they are. Left and right
    // keep the line: going right from 26 gives 0, 39 and 13.
    const Case cases[] = {
        {26, kNavUp, 26},   {26, kNavLeft, 26},  {26, kNavDown, 27},  {38, kNavDown, 0},  {0, kNavUp, 38},
        {12, kNavDown, 39}, {39, kNavUp, 12},    {51, kNavDown, 13},  {25, kNavDown, 25}, {25, kNavRight, 25},
        {26, kNavRight, 0}, {0, kNavRight, 39},  {39, kNavRight, 13}, {13, kNavLeft, 39}, {39, kNavLeft, 0},
        {0, kNavLeft, 26},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mPage->GetNeighbour(c.direction, c.from), c.to) << int(c.from) << " dir " << int(c.direction);
}

TEST_F(DebugPageTest, TraceSwitchesToggleAndMasksStayAtZeroOrMore)
{
    PressSwitch(3);
    EXPECT_EQ(CDebug2Dialog::GetTraceCategory(kTraceUiMgrMsg).on.load(), 1);
    EXPECT_STREQ(mPage->GetSwitchLabel(3)->GetText(), "ON ");
    EXPECT_EQ(mPage->GetSwitchLabel(3)->mTextColour, 0x7C00);
    PressSwitch(3);
    EXPECT_EQ(CDebug2Dialog::GetTraceCategory(kTraceUiMgrMsg).on.load(), 0);
    EXPECT_STREQ(mPage->GetSwitchLabel(3)->GetText(), "OFF");
    EditRow(4, 16);
    EXPECT_EQ(CDebug2Dialog::GetTraceCategory(kTraceIoMgrMsg).mask.load(), 16);
    EXPECT_STREQ(mPage->GetNumberLabel(4)->GetText(), "16");
    EditRow(4, -17);  // would be negative: unchanged
    EXPECT_EQ(CDebug2Dialog::GetTraceCategory(kTraceIoMgrMsg).mask.load(), 16);
    PressSwitch(7);
    EXPECT_TRUE(CDebug2Dialog::IsMidiTraceOn());
    PressSwitch(19);
    EXPECT_EQ(gDspInfoDumpEnabled.load(), 1);
    PressSwitch(24);  // the parameter rows only show "OFF"
    EXPECT_STREQ(mPage->GetSwitchLabel(24)->GetText(), "OFF");
}

// Row 12's operations 29 and 31 on a library whose patterns differ from the default one: an empty
// pattern of a factory bank (0) and of a user bank (8), each with a changed step, and a used one.
TEST_F(DebugPageTest, InitialisingPresetsResetsTheEmptyUserPatternsOrEveryPattern)
{
    for (const char* folder : {"/mnt/DataFiles/Programs", "/mnt/DataFiles/Multis", "/mnt/DataFiles/Seq"})
        std::filesystem::create_directories(Platform::HostPath(folder));
    const int kStepWord = SeqPattern::SequenceWordIndex(0, SeqPattern::kFirstStep);
    const struct { int32_t operation; bool factoryEmptyReset, userEmptyReset, userUsedReset; } cases[] = {
        {29, false, true, false},
        {31, true, true, true},
    };
    for (const auto& c : cases) {
        SequenceManager::DeleteInstance();
        SequenceManager* library = SequenceManager::GetInstance();
        struct Place { int32_t bank, pattern; bool empty, reset; };
        const Place places[] = {{0, 0, true, c.factoryEmptyReset}, {8, 0, true, c.userEmptyReset},
                                {8, 1, false, c.userUsedReset}};
        for (const Place& place : places) {
            SeqPattern* pattern = library->GetPattern(place.bank, place.pattern);
            // One changed step makes the pattern differ from the default, whatever its empty word
            // says; a reset is then visible as a full match with the default bytes.
            pattern->SetWord(kStepWord, 0x1234);
            pattern->SetWord(SeqPattern::kEmptyWord, place.empty ? 1 : 0);
        }
        // EditRow takes a step, not a value, so the present mask is subtracted: with 29 left by
        // the first case, 31 needs a step of 2.
        EditRow(12, c.operation - CDebug2Dialog::GetTraceCategory(kTraceGenerateFiles).mask);
        PressSwitch(12);
        for (const Place& place : places) {
            const bool isDefault =
                std::memcmp(library->GetPattern(place.bank, place.pattern)->Bytes(), SeqPattern::Default().Bytes(),
                            SeqPattern::kBytes) == 0;
            EXPECT_EQ(place.reset, isDefault) << "operation " << c.operation << ", bank " << place.bank << " pattern "
                                              << place.pattern;
        }
        // The user bank's file holds what the library does.
        SequenceManager::DeleteInstance();
        EXPECT_EQ(c.userEmptyReset, SequenceManager::GetInstance()->GetPattern(8, 0)->GetWord(kStepWord) != 0x1234)
            << "operation " << c.operation;
    }
    SequenceManager::DeleteInstance();
}

// With EnableDebugDump, each trace switch of the page (and its mask) turns on the prints of its
// part while a connection is added and the program is serialised and parsed again.
TEST_F(DebugPageTest, TheConnectionAndPresetTraceSwitchesTurnOnTheirPrints)
{
    const std::string processed = "####### GUI ConnectionManager::ProcessDescriptors()";
    const std::string dumped = "------- GUI ConnectionManager::DumpConnections";
    const std::string tokens = "------- GUI ConnectionManager::DumpTokensStuff";
    const std::string descriptor = "  src VOICE";
    const std::string parsed = "  - CHUNK: id 00,";
    const std::string serialised = "****   VOICE MODULES ****";
    const std::string entry = "    [ 0] 0x";
    // The first case shows that gDebugDumpEnabled alone prints none of these lines. For the GUI
    // connection manager, mask 1 adds the connection dump and mask 2 the token dump to the line
    // that mask 0 already gives; the DSP side's switch prints none of them even with mask 3.
    const struct { int row; int32_t mask; std::vector<std::string> printed; } cases[] = {
        {-1, 0, {}},
        {kTraceGuiConnMgr, 0, {processed}},
        {kTraceGuiConnMgr, 1, {processed, dumped}},
        {kTraceGuiConnMgr, 2, {processed, tokens}},
        {kTraceDspConnMgr, 3, {}},
        {kTraceConnDescr, 0, {descriptor}},
        {kTracePresetMgr, 1, {parsed}},
        // The serialise trace prints each chunk's line too.
        {kTracePresetMgr, 2, {parsed, serialised, entry}},
    };
    const std::vector<std::string> all = {processed, dumped, tokens, descriptor, parsed, serialised, entry};
    CProgramPreset& program = *CPresetManager::GetProgram(1);
    std::vector<uint8_t> image(MAX_PROGRAM_SIZE);
    for (const auto& c : cases) {
        DebugSwitches::Get().Reset();
        gDebugDumpEnabled = 1;
        if (c.row >= 0) {
            PressSwitch(c.row);
            EditRow(c.row, c.mask);
        }
        program.ResetProgram(false);
        // Discards what resetting the program and turning the switches printed; only the
        // connection, the serialising and the parsing are judged.
        Console();
        ASSERT_GE(program.GetConnections().CreateConnection(0, 0, 0, 10, 2, 100, 0, 1), 0);
        const int32_t size = program.SerializeProgram(image.data(), static_cast<int32_t>(image.size()));
        // The image begins with kProgramMagicSize bytes that are not passed to ParseProgram, so
        // the pointer moves past them and the size shrinks by the same amount.
        program.ParseProgram(image.data() + kProgramMagicSize, size - kProgramMagicSize, false, false);
        const std::string console = Console();
        // The whole list is searched, so a line printed without its switch fails as well as a
        // missing one.
        for (const std::string& line : all) {
            const bool expected = std::find(c.printed.begin(), c.printed.end(), line) != c.printed.end();
            EXPECT_EQ(expected, console.find(line) != std::string::npos)
                << "row " << c.row << " mask " << c.mask << ": " << line << "\n" << console;
        }
    }
    program.ResetProgram(false);
}

TEST_F(DebugPageTest, DspRequestRowsSendTheirBytesWithTheArgumentMaskedToEightBits)
{
    // 300 is 256 + 44, and only the low eight bits are sent, so the last byte is 44. Row 16's
    // argument 7 goes into the second byte instead.
    EditRow(14, 300);
    PressSwitch(14);
    PressSwitch(15);
    EditRow(16, 7);
    PressSwitch(16);
    PressSwitch(18);
    PressSwitch(20);
    PressSwitch(21);
    const std::vector<Bytes> expected = {{0x35, 4, 0, 44}, {0x35, 5, 0, 0}, {0x3B, 7, 0, 0},
                                         {0x35, 6, 0, 0},  {0x43, 0, 0, 0}, {0x44, 0, 0, 0}};
    EXPECT_EQ(DspSent(), expected);
    EXPECT_STREQ(mPage->GetSwitchLabel(14)->GetText(), "ON ");
}

TEST_F(DebugPageTest, MiscTwoChecksDspProgramAndVoice)
{
    // The parameters start at 1, so steps of 1 and 23 give DSP 2 and voice 24 while the program
    // stays 1. These are the three bytes sent after 0x57.
    EditRow(23, 1);   // DSP 2
    EditRow(25, 23);  // voice 24
    PressSwitch(22);
    EXPECT_EQ(DspSent(), std::vector<Bytes>({{0x57, 2, 1, 24}}));
    EXPECT_STREQ(mPage->GetSwitchLabel(22)->GetText(), "ON ");
    PressSwitch(22);  // off: nothing
    EXPECT_TRUE(DspSent().empty());
    // Going back from 2 to 1 and from 24 to 9 asks for one voice more than this DSP has, so
    // nothing may be sent.
    EditRow(23, -1);   // DSP 1 has 8 voices
    EditRow(25, -15);  // voice 9
    Console();
    PressSwitch(22);
    EXPECT_EQ(Console(), "#### MISC COMMAND: ILLEGAL VOICE ID 9\n");
    EXPECT_TRUE(DspSent().empty());
    EXPECT_STREQ(mPage->GetSwitchLabel(22)->GetText(), "ON ");  // the flag turns on all the same
}

TEST_F(DebugPageTest, TheMiscNumberStaysOnTheTableAndShowsItsCommandsState)
{
    PressSwitch(22);  // command 2 on
    // The page starts on command 2, so 17 steps reach 19, the last one. A further step up, or one
    // below 1, is refused and the number stays.
    EditRow(22, 17);
    EXPECT_STREQ(mPage->GetNumberLabel(22)->GetText(), "19");
    EXPECT_STREQ(mPage->GetSwitchLabel(22)->GetText(), "OFF");
    EditRow(22, 1);
    EXPECT_EQ(DebugSwitches::Get().currentMisc, 19);
    EditRow(22, -18);
    EXPECT_EQ(DebugSwitches::Get().currentMisc, 1);
    EditRow(22, -1);
    EXPECT_EQ(DebugSwitches::Get().currentMisc, 1);
    // The switch state belongs to the command, not to the row: command 2 was left on above and
    // shows ON again after the trip through 19 and 1.
    EditRow(22, 1);
    EXPECT_STREQ(mPage->GetSwitchLabel(22)->GetText(), "ON ");
    // The parameter labels keep what they showed; the next step starts from command 2's value.
    DebugSwitches::Get().misc[2].param1 = 5;
    EXPECT_STREQ(mPage->GetNumberLabel(23)->GetText(), "1");
    EditRow(23, 1);
    EXPECT_STREQ(mPage->GetNumberLabel(23)->GetText(), "6");
}

TEST_F(DebugPageTest, TheTestBurstActsEverySecondPressAndKeepsItsCounters)
{
    EditRow(22, 15);  // misc 17
    std::vector<Bytes> messages;
    // Presses 0, 2 and 4 turn the command on and send eight messages each; presses 1 and 3 turn it
    // off and send none. That makes 24.
    for (int press = 0; press < 5; ++press) {
        PressSwitch(22);
        const std::vector<Bytes> sent = UsbMessages();
        EXPECT_EQ(sent.size(), press % 2 == 0 ? 8u : 0u) << press;
        messages.insert(messages.end(), sent.begin(), sent.end());
    }
    ASSERT_EQ(messages.size(), 24u);
    int expectedN = 93;
    uint8_t counter = 0;
    for (const Bytes& message : messages) {
        // Six header bytes and the closing F7 surround the data bytes, so the first message has 93
        // + 7 = 100. The size is asserted before the bytes are indexed.
        ASSERT_EQ(message.size(), static_cast<size_t>(expectedN + 7));
        EXPECT_EQ(Bytes(message.begin(), message.begin() + 6), Bytes({0xF0, 0x00, 0x3A, 0x7E, 0x01, 0x01}));
        EXPECT_EQ(message.back(), 0xF7);
        for (int i = 0; i < expectedN; ++i) {
            // The counter runs on across messages and bursts and wraps from 127 to 0, since a data
            // byte inside a SysEx message must stay below 0x80.
            counter = static_cast<uint8_t>((counter + 1) & 0x7F);
            ASSERT_EQ(message[6 + i], counter);
        }
        expectedN = expectedN == 115 ? 1 : expectedN + 1;
    }
    EXPECT_EQ(messages[23].size(), 1u + 7u);  // 93 ... 115, then 1
}

TEST_F(DebugPageTest, ThePrintOfTheUsbOutLog)
{
    UsbOutLog& log = CDebug2Dialog::sUsbOutLog;
    // Three bytes before F0, the four from F0 to F7 and 18 after them make 25. The print separates
    // these groups and goes by the size, so it shows all 25 although only 20 count as written.
    const uint8_t bytes[] = {0x90, 0x40, 0x7F, 0xF0, 0x00, 0x3A, 0xF7, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                             0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12};
    log.entries[0].cycle = 42;
    log.entries[0].size = sizeof(bytes);
    log.entries[0].written = 20;
    std::memcpy(log.entries[0].data, bytes, sizeof(bytes));
    log.count = 1;
    Console();
    CDebug2Dialog::PrintUsbOutLog();
    log.count = 0;
    EXPECT_EQ(Console(), "[CYCLE 00042] USB_OUT (SIZE 25, WRITTEN 20)\n"
                         "\n    [000] DATA: 90 40 7F "
                         "\n  >>>> SYSEX: \n    [001] DATA: F0 00 3A F7 \n"
                         "\n    [000] DATA: 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 ");
}

TEST_F(DebugPageTest, TheLogPrintReadsAtMostTheAreaOfACycle)
{
    UsbOutLog& log = CDebug2Dialog::sUsbOutLog;
    std::memset(log.entries[0].data, 0x11, sizeof(log.entries[0].data));
    log.entries[0].cycle = 1;
    // The size is far larger than the data area; the print must stop at the end of that area
    // instead of running on into other memory.
    log.entries[0].size = 100000;
    log.entries[0].written = 0;
    log.count = 1;
    Console();
    CDebug2Dialog::PrintUsbOutLog();
    log.count = 0;
    const std::string out = Console();
    size_t bytes = 0;
    for (size_t at = out.find("11 "); at != std::string::npos; at = out.find("11 ", at + 3))
        ++bytes;
    EXPECT_EQ(bytes, 512u);
}

TEST_F(DebugPageTest, MiscSixteenEmptiesTheLogWithLoggingOn)
{
    UsbOutLog& log = CDebug2Dialog::sUsbOutLog;
    // Old contents make the emptying visible: turning the log on must clear the count, the entries
    // and the replay request, and not only set the logging flag.
    log.count = 5;
    log.entries[3].size = 7;
    log.replayRequest = 1;
    EditRow(22, 14);
    Console();
    PressSwitch(22);
    EXPECT_EQ(Console(), "#### ENABLING USB OUT LOG\n");
    EXPECT_EQ(log.count.load(), 0);
    EXPECT_EQ(log.entries[3].size, 0);
    EXPECT_EQ(log.replayRequest.load(), 0);
    EXPECT_EQ(log.logging.load(), 1);
    PressSwitch(22);
    EXPECT_EQ(Console(), "#### DISABLING USB OUT LOG\n");
    EXPECT_EQ(log.logging.load(), 0);
}

// The IO thread fills entries and publishes each by the count while the UI thread prints.
TEST_F(DebugPageTest, TheLogIsPrintedWhileTheIOThreadWritesIt)
{
    UsbOutLog& log = CDebug2Dialog::sUsbOutLog;
    log.count = 0;
    std::thread io([&log] {
        for (int i = 0; i < kUsbOutLogEntries; ++i) {
            UsbOutLogEntry& entry = log.entries[i];
            entry.cycle = i;
            entry.size = 4;
            entry.written = 4;
            for (int b = 0; b < 4; ++b)
                entry.data[b] = static_cast<uint8_t>(i);
            // The release store keeps the writes to the entry ahead of the new count, so a reader
            // that acquires count i + 1 can use entries 0 to i. Storing the count first could
            // expose a half-filled entry.
            log.count.store(i + 1, std::memory_order_release);
        }
    });
    // These prints only have to run beside the writer; what they show depends on timing, so the
    // text is checked after the join.
    for (int i = 0; i < 20; ++i)
        CDebug2Dialog::PrintUsbOutLog();
    io.join();
    Console();
    CDebug2Dialog::PrintUsbOutLog();
    EXPECT_NE(Console().find("[CYCLE 00031] USB_OUT (SIZE 4, WRITTEN 4)\n\n    [000] DATA: 1F 1F 1F 1F "),
              std::string::npos);
    log.count = 0;
}

TEST_F(DebugPageTest, TheStatisticsDumpWithAndWithoutKindHeaders)
{
    ParamStatsTable table;
    const int kind = ModulesConf::GetModuleKind(60);
    // Parameter 5 of module 60 keeps the smallest and largest value seen, 3 and 12, although the
    // larger came first. Parameter 15 has one value, so 250 stands for both.
    CDebug2Dialog::UpdateParamStats(table, 60, 5, 12);
    CDebug2Dialog::UpdateParamStats(table, 60, 5, 3);
    CDebug2Dialog::UpdateParamStats(table, 60, 15, 250);
    CDebug2Dialog::UpdateParamStats(table, 200, 5, 1);  // no kind: nothing
    // Each line holds eight parameters, 5 to 12 and then 13 to 20, so parameter 15 is the third
    // pair of the second line. Dots stand where nothing was recorded.
    const std::string pairs = "            (003, 012) (..., ...) (..., ...) (..., ...) (..., ...) (..., ...) "
                              "(..., ...) (..., ...) \n            (..., ...) (..., ...) (250, 250) (..., ...) "
                              "(..., ...) (..., ...) (..., ...) (..., ...) \n";
    char header[160];
    std::snprintf(header, sizeof(header),
                  "[K%02d-%s]   05/13      06/14      07/15      08/16      09/17      10/18      11/19      12/20\n",
                  kind, ModulesConf::GetModuleKindShortName(static_cast<ModuleKind>(kind)));
    Console();
    CDebug2Dialog::DumpParamStats(table);
    std::string out = Console();
    EXPECT_EQ(out.rfind("\n######## PARAMS STATS DUMP\n", 0), 0u);
    EXPECT_NE(out.find(pairs), std::string::npos) << out;
    EXPECT_EQ(out.find("[K"), std::string::npos);
    gDebugDumpEnabled = 1;
    CDebug2Dialog::DumpParamStats(table);
    out = Console();
    EXPECT_NE(out.find(std::string(header) + pairs), std::string::npos) << out;
}

TEST_F(DebugPageTest, MiscNineteenRecordsClearsAndWritesTheVelocityCounts)
{
    EditRow(22, 17);
    // The values are set directly instead of through the parameter rows. The leading 0 leaves the
    // command off, so the next press turns it on and acts.
    DebugSwitches::Get().misc[19] = {0, 1, 0, 0};
    PressSwitch(22);
    EXPECT_EQ(gKeyTimingStatsEnabled.load(), 1);
    // The command acts when it turns on; this press and the later ones between two actions only
    // turn it off for the next try.
    PressSwitch(22);
    DebugSwitches::Get().misc[19] = {0, 0, 0, 1};
    Console();
    PressSwitch(22);  // no /mnt/Bin yet
    EXPECT_EQ(Console(), "#### MISC COMMAND: CANNOT CREATE /mnt/Bin/velocity_debug_data\n");
    PressSwitch(22);
    std::filesystem::create_directories(Platform::HostPath("/mnt/Bin"));
    PressSwitch(22);
    std::ifstream file(Platform::HostPath("/mnt/Bin/velocity_debug_data"));
    int lines = 0;
    std::string line;
    while (std::getline(file, line)) {
        ++lines;
        // No key is played in this test, so all 65536 counts are expected to be zero; a line with
        // another value is reported by its number.
        if (line != "0")
            ADD_FAILURE() << "line " << lines << ": " << line;
    }
    EXPECT_EQ(lines, 65536);
    PressSwitch(22);
    DebugSwitches::Get().misc[19] = {0, 1, 1, 1};  // any other combination stops recording
    PressSwitch(22);
    EXPECT_EQ(gKeyTimingStatsEnabled.load(), 0);
}

// On the simulated board, as when Debug.conf holds the audio FPGA back.
class DebugPageLoadTest : public UpdaterBoard
{
};

TEST_F(DebugPageLoadTest, LoadStartsTheAudioFpgaOnce)
{
    CDebug2Dialog page;
    // Together these lines describe a board whose audio FPGA is not loaded yet and a start-up that
    // stands at that step, the state in which LOAD is enabled.
    mBoard->AudioFpga().SetConfigured(false);
    mLowLevel->SetFpgaAuLoaded(false);
    sStateVar = kSuUploadAndRunAudioFpga;
    EXPECT_STREQ(page.GetMenuBarItemText(2), "LOAD");
    EXPECT_STREQ(page.GetMenuBarItemText(6), "STEP");
    EXPECT_TRUE(page.IsMenuBarItemEnabled(2));
    testing::internal::CaptureStdout();
    // The upload waits on the board's clock: pressed on a thread of its own while the clock runs.
    OnProgramThread([&page] { page.OnMenuBarItemPressed(2); }, 100 * kTick);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(mLowLevel->IsFpgaAuLoaded());
    EXPECT_EQ(sStateVar.load(), kSuSendStartAudioGate);
    StartUpCommand command{};
    ASSERT_EQ(mLowLevel->GetStartUpRing().Fetch(&command), 0);
    EXPECT_EQ(Bytes(command.bytes, command.bytes + 8), Bytes({1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(page.IsMenuBarItemEnabled(2));
    // The first Fetch took the one queued command, so a nonzero result after this press shows that
    // the disabled item queued no second one.
    page.OnMenuBarItemPressed(2);
    EXPECT_NE(mLowLevel->GetStartUpRing().Fetch(&command), 0);
    sStateVar = kSuStartUpDone;
}

}  // namespace
}  // namespace UC
