// The assertion report and the throw sites of CSynthException: console texts, the screen, limits.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/DrawEngine.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "tests/LowLevel/DisplayTestSupport.h"
#include "tests/Support/RuntimeReset.h"

using namespace UC;

namespace {

class ReportsTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntimeGlobals(); }
};

std::vector<Colour> Screen()
{
    return std::vector<Colour>(DisplayTest::FrameBufferMemory(), DisplayTest::FrameBufferMemory() + kScreenPixels);
}

void PaintScreen(Colour inColour)
{
    std::fill(DisplayTest::FrameBufferMemory(), DisplayTest::FrameBufferMemory() + kScreenPixels, inColour);
}

}  // namespace

TEST_F(ReportsTest, AssertionIsPrintedThenDrawnAndTheCallerGoesOn)
{
    DisplayTest::FrameBufferDouble frameBuffer;
    DrawEngine::Configure();
    PaintScreen(0x1234);
    testing::internal::CaptureStdout();
    const int line = __LINE__ + 1;
    const bool held = UC_ASSERT(1 + 1 == 3);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(held);
    EXPECT_EQ(std::string(__FILE__) + " " + std::to_string(line) + " ASSERT: 1 + 1 == 3\n\n", console);
    const std::vector<Colour> drawn = Screen();
    EXPECT_EQ(1u, CDisplay::GetDrawContext().fontId);
    EXPECT_EQ(200, CDisplay::GetDrawContext().area.h);
    // The same screen as the engine's assertion report of these three lines draws.
    PaintScreen(0x1234);
    CDisplay::DrawAssertReport(__FILE__, line, "ASSERT: 1 + 1 == 3\n");
    EXPECT_TRUE(drawn == Screen());
    PaintScreen(0x1234);
    CDisplay::DrawAssertReport(__FILE__, line + 1, "ASSERT: 1 + 1 == 3\n");
    EXPECT_FALSE(drawn == Screen());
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
