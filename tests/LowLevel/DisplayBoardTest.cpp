// The exception screen on the simulated board: the draw engine maps the board's /dev/fb0 model,
// and the runner's screenshot writer shows what the LCD shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Board/Runner/PngWriter.h"
#include "Board/Sim/SimBoard.h"
#include "DisplayGolden.h"
#include "LowLevel/CSynthException.h"

using namespace UC;
using namespace UC::DisplayTest;

TEST(DisplayBoardTest, RunnerScreenshotOfTheExceptionScreenMatchesTheGoldenImage)
{
    Board::CSimBoard board;
    DrawEngine::Configure();
    const CSynthException exception("../../LowLevel/CFPGAManager.cpp", 214, "CFPGAManager: CAN'T LOAD FPGAUI");
    CSynthException::Display(exception, "Initialising HighLevel");

    std::vector<Colour> lcd;
    for (unsigned y = 0; y < Board::CFrameBuffer::kHeight; ++y)
        for (unsigned x = 0; x < Board::CFrameBuffer::kWidth; ++x)
            lcd.push_back(board.Soc().FrameBuffer().Pixel(x, y) & 0x7FFF);
    EXPECT_EQ(Digest(lcd), ReadDigest("DisplayException"));
#ifdef RZ_HAVE_PNG
    const std::string path = board.Root() + "/mnt/Temp/exception.png";
    std::string error;
    ASSERT_TRUE(Board::WritePng(board.Soc().FrameBuffer(), path, &error)) << error;
    const std::vector<Colour> shot = ReadPng(path, error);
    const std::vector<Colour> golden = ReadPng(GoldenPath("DisplayException.png"), error);
    ASSERT_FALSE(golden.empty()) << error;
    EXPECT_TRUE(shot == golden) << "the screenshot differs from golden/DisplayException.png";
#endif

    // The engine goes back to a double, not the board's memory that goes with the board.
    FrameBufferDouble device;
    DrawEngine::Configure();
}
