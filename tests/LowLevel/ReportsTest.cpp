// The assertion report and the error screen of CSynthException: console texts, screen lines, limits.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/DisplayStandIn.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "tests/Support/RuntimeReset.h"

using namespace UC;

namespace {

class ReportsTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntimeGlobals(); }
};

std::vector<std::string> ScreenLines()
{
    std::vector<std::string> lines;
    for (const DrawnText& text : CDisplay::ScreenTexts())
        lines.push_back(std::to_string(text.at.x) + "," + std::to_string(text.at.y) + "," + std::to_string(text.flags) +
                        ":" + text.text);
    return lines;
}

}  // namespace

TEST_F(ReportsTest, AssertionIsPrintedThenDrawnAndTheCallerGoesOn)
{
    testing::internal::CaptureStdout();
    const int line = __LINE__ + 1;
    const bool held = UC_ASSERT(1 + 1 == 3);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(held);
    EXPECT_EQ(std::string(__FILE__) + " " + std::to_string(line) + " ASSERT: 1 + 1 == 3\n\n", console);
    const DrawContext context = CDisplay::CurrentDrawContext();
    EXPECT_EQ(1u, context.fontId);
    EXPECT_EQ(200, context.area.h);
    EXPECT_EQ((std::vector<std::string>{std::string("10,10,32:") + __FILE__,
                                        "10,30,32:" + std::to_string(line), "10,50,32:ASSERT: 1 + 1 == 3\n"}),
              ScreenLines());
}

TEST_F(ReportsTest, ExceptionKeepsAtMost255CharactersAndPrintsItsSite)
{
    const std::string longText(300, 'm');
    testing::internal::CaptureStdout();
    try {
        UC_THROW(longText.c_str());
    } catch (const CSynthException& exception) {
        EXPECT_EQ(std::string(255, 'm'), exception.GetMessage());
        EXPECT_STREQ(__FILE__, exception.GetFile());
        EXPECT_EQ("ReportsTest.cpp " + std::to_string(exception.GetLine()) + "\n", testing::internal::GetCapturedStdout());
    }
}

TEST_F(ReportsTest, ErrorScreenLinesEveryTenPixelsContinuingAndWrapping)
{
    const CSynthException exception("../../HighLevel/CPresetManager.cpp", 42, "Preset Manager:: unable to open");
    CSynthException::Display(exception, "Initialising HighLevel");
    EXPECT_EQ((std::vector<std::string>{"5,2,0:Software Version : 00.01b", "5,12,4:Initialising HighLevel",
                                        "5,22,0:CPresetManager.cpp", "5,32,0:42", "5,42,0:Preset Manager:: unable to open"}),
              ScreenLines());
    // Not reset by Display: the second report continues below the first, wrapping at 234.
    for (int i = 0; i < 5; ++i)
        CSynthException::Display(exception);
    const std::vector<std::string> lines = ScreenLines();
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("5,212,0:Software Version : 00.01b", lines[0]);
    EXPECT_EQ("5,222,0:CPresetManager.cpp", lines[1]);
    EXPECT_EQ("5,232,0:42", lines[2]);
    EXPECT_EQ("5,8,0:Preset Manager:: unable to open", lines[3]);
}

TEST_F(ReportsTest, DebugDumpAlsoPrintsTheMessage)
{
    const CSynthException exception("x.cpp", 1, "visible");
    testing::internal::CaptureStdout();
    CSynthException::Display(exception);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    gDebugDumpEnabled = 1;
    testing::internal::CaptureStdout();
    CSynthException::Display(exception);
    EXPECT_EQ("visible\n", testing::internal::GetCapturedStdout());
}

// The firmware names its sources from the repository root, as "../../<folder>/<file>".
TEST_F(ReportsTest, FirmwareSitesNameTheirSourceAsTheProgramDoes)
{
    testing::internal::CaptureStdout();
    UIHeartBeatManager::GetInstance()->AddListener(nullptr);
    EXPECT_EQ(0u, testing::internal::GetCapturedStdout().find("../../LowLevel/UIHeartBeatManager.cpp "));
}

TEST(ErrorTexts, VersionAndFileName)
{
    EXPECT_STREQ("Software Version : 00.01b", GetSoftwareVersionText());
    EXPECT_STREQ("IOLink.cpp", GetFileNameFromPath("../../LowLevel/IOLink.cpp"));
    EXPECT_EQ(nullptr, GetFileNameFromPath(nullptr));
}

TEST_F(ReportsTest, ThreadChecksReportOnlyOnceSwitchedOnAndOnAnotherThread)
{
    pthread_t other{};
    std::thread([&other] { other = pthread_self(); }).join();
    mIOThreadId = other;
    mUIThreadId = pthread_self();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(UC_ASSERT_IO_THREAD());
    SetThreadAssertionsEnabled(true);
    EXPECT_TRUE(UC_ASSERT_UI_THREAD());
    EXPECT_FALSE(UC_ASSERT_IO_THREAD());
    SetThreadAssertionsEnabled(false);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string::npos, console.find("mUIThreadId"));
    EXPECT_NE(std::string::npos, console.find(" ASSERT: pthread_equal(pthread_self(), mIOThreadId)\n"));
}
