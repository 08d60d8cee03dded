// The assertion report and the throw sites of CSynthException: console texts, the screen, limits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/DrawEngine.h"
#include "LowLevel/Font.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "LowLevel/UIManager.h"
#include "tests/LowLevel/DisplayTestSupport.h"
#include "tests/Support/RuntimeReset.h"

using namespace UC;

namespace {

// Provokes assertion reports and exceptions, then compares the console text and the frame buffer
// with what is expected. A picture is checked by drawing a reference report over a known colour
// and comparing all pixels with a saved copy of the screen. For reports from a second thread,
// RedrawingUI runs a callback as the UI cycle, so a test can place the report in the middle of a
// redraw. The runtime globals are reset before each fixture test, because reports, drawing state
// and thread ids are shared by the whole process.
class ReportsTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntimeGlobals(); }
};

// Returns a copy, so a picture taken earlier stays as it was while drawing goes on.
std::vector<Colour> Screen()
{
    return std::vector<Colour>(DisplayTest::FrameBufferMemory(), DisplayTest::FrameBufferMemory() + kScreenPixels);
}

void PaintScreen(Colour inColour)
{
    std::fill(DisplayTest::FrameBufferMemory(), DisplayTest::FrameBufferMemory() + kScreenPixels, inColour);
}

// A UI loop whose every cycle redraws the page through inRedraw.
class RedrawingUI : public UIManager
{
public:
    explicit RedrawingUI(std::function<void()> inRedraw) : UIManager(nullptr), mRedraw(std::move(inRedraw)) {}
    void OnUIHeartBeat() override { mRedraw(); }

private:
    std::function<void()> mRedraw;
};

// Sets font and colours anew each time, since a report leaves its own font and area behind in the
// drawing state. The fill comes before the text, which it would otherwise wipe out.
void RedrawPage(Colour inColour)
{
    CDisplay::SetFont(kLargeFontId);
    CDisplay::SetForegroundColour(0x001F);
    CDisplay::SetBackgroundColour(inColour);
    CDisplay::DrawRectangle(Rect{0, 0, kScreenWidth, kScreenHeight}, kDrawFill);
    CDisplay::DrawText(Point{20, 20}, "Page", 0);
}

}  // namespace

TEST_F(ReportsTest, AnIOThreadReportWaitsForTheUICycleAndThenShows)
{
    DisplayTest::FrameBufferDouble frameBuffer;
    DrawEngine::Configure();
    int line = 0;
    std::vector<Colour> page;
    RedrawingUI ui([&] {
        RedrawPage(0x03E0);
        page = Screen();
        // An assertion of the IO thread in the middle of the redraw returns at once.
        std::thread([&line] {
            // Names the line of the assertion below, so the two statements must stay next to each
            // other. The join makes the value visible to the test thread.
            line = __LINE__ + 1;
            // Were this call to wait until the drawing is free, the join would never return: the
            // thread that joins is the one in the middle of the redraw.
            UC_ASSERT_TEXT(false, "from the IO thread");
        }).join();
        // The redraw goes on in its own state and on its own screen.
        EXPECT_EQ(kLargeFontId, CDisplay::GetDrawContext().fontId);
        // The current font is held by the draw context and by Font itself; a report that disturbed
        // one of them would spoil the text drawn next.
        EXPECT_EQ(kLargeFontId, Font::GetCurrentId());
        EXPECT_EQ(0x03E0, CDisplay::GetDrawContext().background);
        EXPECT_TRUE(page == Screen());
        CDisplay::DrawText(Point{20, 40}, "more", 0);
    });
    testing::internal::CaptureStdout();
    ui.RunCycle(nullptr, 0);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("ASSERT: from the IO thread"), std::string::npos) << console;
    // As the cycle let go of the drawing, the report was drawn over the page.
    const std::vector<Colour> shown = Screen();
    // A colour the page did not use: the pictures can be equal only if the report covers the whole
    // screen, the late text included.
    PaintScreen(0x1234);
    CDisplay::DrawAssertReport(__FILE__, line, "ASSERT: from the IO thread\n");
    EXPECT_TRUE(shown == Screen());
}

TEST_F(ReportsTest, ReportsOfTheIOThreadAndRedrawsOfTheUIThreadDoNotRace)
{
    DisplayTest::FrameBufferDouble frameBuffer;
    DrawEngine::Configure();
    // Being a constant expression, it can be read in the thread's lambda without a capture.
    constexpr int kRounds = 300;
    RedrawingUI ui([] {
        RedrawPage(0x7FFF);
        // The second page goes to the temporary buffer and reaches the screen with the flush, so
        // 0x0210 replaces 0x7FFF at the end of a cycle.
        CDisplay::UseTempScreenBuffer(true);
        RedrawPage(0x0210);
        CDisplay::UseTempScreenBuffer(false);
        CDisplay::FlushTempBufferToFramebuffer(0, kScreenHeight);
    });
    // Capturing starts before the thread does and ends after its join, so no print falls outside
    // it; the text itself is thrown away.
    testing::internal::CaptureStdout();
    std::thread io([] {
        for (int i = 0; i < kRounds; ++i) {
            UC_ASSERT_TEXT(false, "from the IO thread");
            CSynthException::Display(CSynthException(__FILE__, __LINE__, "IO THREAD"), "IO THREAD: EXCEPTION");
        }
    });
    for (int i = 0; i < kRounds; ++i)
        ui.RunCycle(nullptr, 0);
    io.join();
    testing::internal::GetCapturedStdout();
    // With nothing left to report, a cycle shows its whole page.
    ui.RunCycle(nullptr, 0);
    const std::vector<Colour> screen = Screen();
    // The bottom row lies clear of the page's text, so it is one plain colour unless a report
    // still stands on the screen.
    EXPECT_EQ(std::vector<Colour>(kScreenWidth, 0x0210), std::vector<Colour>(screen.end() - kScreenWidth, screen.end()));
}

TEST_F(ReportsTest, AssertionIsPrintedThenDrawnAndTheCallerGoesOn)
{
    DisplayTest::FrameBufferDouble frameBuffer;
    DrawEngine::Configure();
    PaintScreen(0x1234);
    testing::internal::CaptureStdout();
    const int line = __LINE__ + 1;
    // The macro yields the value of its condition, so the caller can carry on and act on the
    // failure.
    const bool held = UC_ASSERT(1 + 1 == 3);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(held);
    // Two line ends: the report text brings one, as the reference call below shows, and printing
    // adds the other.
    EXPECT_EQ(std::string(__FILE__) + " " + std::to_string(line) + " ASSERT: 1 + 1 == 3\n\n", console);
    const std::vector<Colour> drawn = Screen();
    // Font 1 and an area 200 high are what the report leaves in the drawing state.
    EXPECT_EQ(1u, CDisplay::GetDrawContext().fontId);
    EXPECT_EQ(200, CDisplay::GetDrawContext().area.h);
    // The same screen as the engine's assertion report of these three lines draws.
    PaintScreen(0x1234);
    CDisplay::DrawAssertReport(__FILE__, line, "ASSERT: 1 + 1 == 3\n");
    EXPECT_TRUE(drawn == Screen());
    PaintScreen(0x1234);
    // The counter-check: a line number one higher must change the picture, which proves that the
    // comparison sees the printed text.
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
        // The console gets the bare file name and the line, whereas GetFile keeps the full path.
        EXPECT_EQ("ReportsTest.cpp " + std::to_string(exception.GetLine()) + "\n", testing::internal::GetCapturedStdout());
    }
}

// The firmware names its sources from the repository root, as "../../<folder>/<file>".
TEST_F(ReportsTest, FirmwareSitesNameTheirSourceAsTheProgramDoes)
{
    testing::internal::CaptureStdout();
    // A null listener sets off the report. Just the start of its text is checked, so the line
    // number behind the path may change.
    UIHeartBeatManager::GetInstance()->AddListener(nullptr);
    EXPECT_EQ(0u, testing::internal::GetCapturedStdout().find("../../LowLevel/UIHeartBeatManager.cpp "));
}

TEST(ErrorTexts, VersionAndFileName)
{
    EXPECT_STREQ("Software Version : 00.01b", GetSoftwareVersionText());
    EXPECT_STREQ("IOLink.cpp", GetFileNameFromPath("../../LowLevel/IOLink.cpp"));
    // A null path is handed back as null instead of being searched for a slash.
    EXPECT_EQ(nullptr, GetFileNameFromPath(nullptr));
}

TEST_F(ReportsTest, ThreadChecksReportOnlyOnceSwitchedOnAndOnAnotherThread)
{
    pthread_t other{};
    // Another thread's id, which differs from that of the test thread because both were alive
    // together.
    std::thread([&other] { other = pthread_self(); }).join();
    mIOThreadId = other;
    mUIThreadId = pthread_self();
    testing::internal::CaptureStdout();
    // The ids do not match here, but the checks are still switched off, so the macro holds and
    // prints nothing.
    EXPECT_TRUE(UC_ASSERT_IO_THREAD());
    SetThreadAssertionsEnabled(true);
    EXPECT_TRUE(UC_ASSERT_UI_THREAD());
    EXPECT_FALSE(UC_ASSERT_IO_THREAD());
    // The switch is global; turning it off keeps later tests from reporting.
    SetThreadAssertionsEnabled(false);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string::npos, console.find("mUIThreadId"));
    EXPECT_NE(std::string::npos, console.find(" ASSERT: pthread_equal(pthread_self(), mIOThreadId)\n"));
}
