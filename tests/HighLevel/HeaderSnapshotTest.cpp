// The header table's copy: its revision grows with each change of the records and only then, and a
// range that is not one table is reported and counts as changed at every look.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/CHeaderSnapshot.h"
#include "LowLevel/ReportAssert.h"

namespace UC {
namespace {

// Runs CHeaderSnapshot over two small static tables, one with its records back to back and one
// with gaps between them. Each test hands the constructor a function that gives a record's address
// by number, changes bytes in the table and compares the revision from Refresh with an earlier
// one. The fixture clears the contiguous table and collects assertion reports, so a test can also
// check what the constructor reported.
constexpr int32_t kRecordSize = 4;
constexpr int32_t kFirst = 10;
constexpr int32_t kLast = 13;

uint8_t sTable[kLast - kFirst + 1][kRecordSize];
// Rows are 8 bytes long for records of 4, so record 11 starts 8 bytes after record 10 and the
// range is not one table.
uint8_t sScattered[kLast - kFirst + 1][2 * kRecordSize];

uint8_t* TableRecord(int32_t inNumber)
{
    // Numbers run from kFirst to kLast: 10 gives row 0 and 13 gives row 3.
    return sTable[inNumber - kFirst];
}

uint8_t* ScatteredRecord(int32_t inNumber)
{
    return sScattered[inNumber - kFirst];
}

// Kept outside the fixture because the report handler is a plain function pointer and cannot reach
// a test object.
std::vector<std::string> sReports;

void KeepReport(const char* inText, const char* inFile, int inLine)
{
    (void)inFile;
    (void)inLine;
    sReports.push_back(inText);
}

class HeaderSnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::memset(sTable, 0, sizeof sTable);
        sReports.clear();
        SetAssertReportHandler(&KeepReport);
    }
    void TearDown() override { SetAssertReportHandler(nullptr); }
};

TEST_F(HeaderSnapshotTest, TheRevisionGrowsWithEachChangeOfARecordAndOnlyThen)
{
    CHeaderSnapshot snapshot(&TableRecord, kFirst, kLast, kRecordSize);
    EXPECT_TRUE(sReports.empty());
    const uint32_t first = snapshot.Refresh();
    EXPECT_EQ(first, snapshot.Refresh()) << "nothing changed";
    // The last byte of the last record, then the first byte of the first record, then back.
    sTable[kLast - kFirst][kRecordSize - 1] = 7;
    EXPECT_EQ(first + 1, snapshot.Refresh());
    EXPECT_EQ(first + 1, snapshot.Refresh());
    sTable[0][0] = 1;
    EXPECT_EQ(first + 2, snapshot.Refresh());
    sTable[0][0] = 0;
    EXPECT_EQ(first + 3, snapshot.Refresh()) << "a change back is a change of what was copied";
    EXPECT_EQ(first + 3, snapshot.GetRevision());
}

TEST_F(HeaderSnapshotTest, EachRecordTellsWhetherItChangedSinceARevision)
{
    CHeaderSnapshot snapshot(&TableRecord, kFirst, kLast, kRecordSize);
    const uint32_t first = snapshot.Refresh();
    for (int32_t number = kFirst; number <= kLast; ++number)
        EXPECT_TRUE(snapshot.ChangedSince(number, 0)) << "the first copy is new to everyone";
    // Record 11 changes before the second revision and record 13 after it. Seen from the first
    // revision both have changed, from the second only 13.
    sTable[1][3] = 9;
    const uint32_t second = snapshot.Refresh();
    sTable[kLast - kFirst][0] = 4;
    snapshot.Refresh();
    for (int32_t number = kFirst; number <= kLast; ++number) {
        EXPECT_EQ(number == kFirst + 1 || number == kLast, snapshot.ChangedSince(number, first)) << number;
        EXPECT_EQ(number == kLast, snapshot.ChangedSince(number, second)) << number;
    }
}

TEST_F(HeaderSnapshotTest, RecordsThatAreNotOneTableAreReportedAndCountAsChangedAtEveryLook)
{
    CHeaderSnapshot snapshot(&ScatteredRecord, kFirst, kLast, kRecordSize);
    // The report is already there before any Refresh, so it comes from the constructor.
    EXPECT_EQ(std::vector<std::string>{"header records in one table"}, sReports);
    const uint32_t first = snapshot.Refresh();
    EXPECT_EQ(first + 1, snapshot.Refresh());
    EXPECT_EQ(first + 2, snapshot.Refresh());
    EXPECT_TRUE(snapshot.ChangedSince(kFirst, first + 1)) << "every record with it";
}

}  // namespace
}  // namespace UC
