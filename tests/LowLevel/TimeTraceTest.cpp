// The time trace: its timer on the SoC, the ring, the text and binary dumps.
#include "LowLevel/TimeTrace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "Board/Sim/SimBoard.h"
#include "HighLevel/CDebug2Dialog.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Paths.h"
#include "SharedSources/ByteOrder.h"

namespace UC {
namespace {

// Writes records into the time trace and checks them as raw words, as printed lines and in the
// binary file. The trace and its switch are static, so they are cleared around each test, and a
// fresh simulated board supplies the timer. A record is two words: stamp and codes in the first,
// data in the second. Just the first test starts the timer; the dumps of the others expect a stamp
// of 0.
class TimeTraceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mBoard.reset(new Board::CSimBoard());
        TimeTrace::Clear();
    }
    void TearDown() override
    {
        TimeTrace::Clear();
        gTimeTraceEnabled = 0;
        mBoard.reset();
    }

    // Dumping also writes the binary file, which a test can read afterwards. GoogleTest allows one
    // capture of stdout at a time, so this must not be called inside another.
    static std::string Dump()
    {
        testing::internal::CaptureStdout();
        TimeTrace::DumpRecords();
        return testing::internal::GetCapturedStdout();
    }

    std::unique_ptr<Board::CSimBoard> mBoard;
};

TEST_F(TimeTraceTest, StampsComeFromTimerTwoCountingDownOnClockTwo)
{
    testing::internal::CaptureStdout();
    TimeTrace::Init(2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ENABLING TIMER2 (@0xfffc5000)\n");
    // The register must have bit 7 set and the value 2 in bits 2 and 3; 0x88, for example, meets
    // both checks.
    const uint32_t control = mBoard->Soc().Timer(2).Read(0x8);
    EXPECT_EQ(control & 0x80u, 0x80u);
    EXPECT_EQ((control >> 2) & 3u, 2u);
    const uint16_t first = TimeTrace::GetTimeStamp();
    // Time moves only on request here, so the two stamps differ because of this step.
    Platform::Host::AdvanceBy(Platform::kNsPerMs, false);
    const uint16_t second = TimeTrace::GetTimeStamp();
    EXPECT_NE(first, second);
    // The record carries the stamp in its high half.
    TimeTrace::AddRecord(kTimeTraceDspEvent, 1, 7);
    // The virtual clock has not moved since the second stamp, so the record must carry exactly the
    // same value.
    EXPECT_EQ(TimeTrace::GetWord(0) >> 16, second);
}

TEST_F(TimeTraceTest, OnlyTheSwitchLetsTheWritersRecord)
{
    // Dropped because the switch is off. AddRecord, used by the other tests, writes whatever the
    // switch says.
    TimeTrace::AddRecordIfEnabled(kTimeTraceUsbEvent, 1, 0);
    EXPECT_EQ(TimeTrace::GetRecordCount(), 0u);
    gTimeTraceEnabled = 1;
    TimeTrace::AddRecordIfEnabled(kTimeTraceUsbEvent, 1, 0x55);
    EXPECT_EQ(TimeTrace::GetRecordCount(), 1u);
    EXPECT_EQ(TimeTrace::GetLastIndex(), 0);
    EXPECT_EQ(TimeTrace::GetWord(1), 0x55u);
    // Word 2 would begin the next record and still holds the filling of a cleared trace.
    EXPECT_EQ(TimeTrace::GetWord(2), 0xAAAAAAAAu);
}

TEST_F(TimeTraceTest, AnEmptyTracePrintsOnlyTheHeaderLinesButWritesTheBlock)
{
    EXPECT_EQ(Dump(), "DUMPING TIME TRACE RECORDS\nDUMPING TIME TRACE IN BINARY FORMAT TO /Temp/TimeTrace.bin\n"
                      "    >>>> TIME TRACE IS EMPTY\n");
    std::ifstream in(Platform::HostPath(TimeTrace::kBinaryPath), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 16384 records of 8 bytes make 131072, and 12 bytes of header come before them. The check
    // ends the test on a short file, before the reads at offsets 8 and 12.
    ASSERT_EQ(bytes.size(), 131084u);
    EXPECT_EQ(static_cast<int32_t>(GetLE32(reinterpret_cast<const uint8_t*>(bytes.data()) + 8)), -2);
    EXPECT_EQ(GetLE32(reinterpret_cast<const uint8_t*>(bytes.data()) + 12), 0xAAAAAAAAu);
}

TEST_F(TimeTraceTest, AWrappedTraceDumpsItsLast16384RecordsInRingOrder)
{
    // The ring keeps 16384 records, so the last 3616 of these overwrite the first 3616.
    for (uint32_t i = 0; i < 20000; ++i)
        TimeTrace::AddRecord(kTimeTraceDspEvent, 2, i);
    const std::string out = Dump();
    std::istringstream lines(out);
    std::string line;
    int records = 0;
    std::string last;
    // Counts the lines that start as a record does, leaving out the headings of the dump.
    while (std::getline(lines, line))
        if (line.rfind("  [", 0) == 0) {
            ++records;
            last = line;
        }
    EXPECT_EQ(records, 16384);
    // Word 0 holds record 16384 (the ring wrapped), the last line record 16383.
    EXPECT_NE(out.find("  [0000]     ---- DSP_EVENT SC=02 T=    0 D=0x00004000    +0\n"), std::string::npos);
    EXPECT_EQ(last, "  [16383]     ---- DSP_EVENT SC=02 T=    0 D=0x00003fff    +0");
    // The counter gives all records ever added since clearing, not the number still held.
    EXPECT_EQ(TimeTrace::GetRecordCount(), 20000u);
}

TEST_F(TimeTraceTest, RecordsPrintByTheirCode)
{
    // Stamps as the timer would give them: written straight into the records.
    uint32_t reference = 0;
    struct Case
    {
        uint8_t code, subCode;
        uint32_t data;
        const char* text;
    };
    const Case cases[] = {
        {kTimeTraceCaller, 3, 0x12, "  [0000]     ---- CALLER          T=    0  D=0x00000012    CALLER=3\n"},
        {kTimeTraceInpEvent, 1, 0, "  [0001] #### IO_INPUT_EVENT T=    0 PERIOD=    0\n"},
        {kTimeTraceUsbEvent, 2, 0, "  [0002]     ---- USB_EVENT SC=02 T=    0 D=0x00000000    +0\n"},
    };
    // The trace starts empty, so the position of a record equals its index in cases, which the
    // next loop relies on.
    for (const Case& c : cases)
        TimeTrace::AddRecord(c.code, c.subCode, c.data);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(TimeTrace::FormatRecord(i, &reference), cases[i].text);
    // A parameter sent to a DSP names slot, module and parameter.
    TimeTrace::AddRecord(kTimeTraceUiEvent, kTimeTraceSetParam, 2u << 16 | 0u << 8 | 5u);
    const std::string text = TimeTrace::FormatRecord(3, &reference);
    EXPECT_EQ(text.rfind("  [0003]     ---- UI_EVENT  SC=11 T=    0 D=0x00020005    +0\n", 0), 0u) << text;
    // One record yields two lines here; the check stops before the module's name, so that name is
    // left open.
    EXPECT_NE(text.find("                  -> SET_PARAM SLOT 2 - MODULE "), std::string::npos) << text;
}

}  // namespace
}  // namespace UC
