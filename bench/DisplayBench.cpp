// The display's hot paths: a full screen of text drawn into the draw buffer, and its flush to the
// frame buffer, on the simulated board's LCD.
#include <benchmark/benchmark.h>

#include "Board/Sim/SimBoard.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/DrawEngine.h"
#include "LowLevel/Font.h"

namespace {

using namespace UC;

// The DrawText flags of the text: 0 (transparent, as the labels and menus draw it) or kTextOpaque.
uint32_t sTextFlags = 0;

// Every line of the screen filled with text of the small font. Not inlined, so that callgrind can
// count its calls.
[[gnu::noinline]] void DrawScreenOfText()
{
    static const char kLine[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 +-*/=()";
    const int16_t height = Font::GetHeight(kSmallFontId);
    for (int16_t y = 0; y + height <= kScreenHeight; y = static_cast<int16_t>(y + height))
        CDisplay::DrawText(Point{0, y}, kLine, sTextFlags);
}

class DisplayBoard : public benchmark::Fixture
{
public:
    void SetUp(const benchmark::State&) override
    {
        mBoard = new Board::CSimBoard();
        DrawEngine::Configure();
        CDisplay::UseTempScreenBuffer(true);
        CDisplay::SetFont(kSmallFontId);
        CDisplay::SetForegroundColour(0x0000);
        CDisplay::SetBackgroundColour(0x7FFF);
    }
    void TearDown(const benchmark::State&) override
    {
        delete mBoard;
        mBoard = nullptr;
    }

private:
    Board::CSimBoard* mBoard = nullptr;
};

BENCHMARK_F(DisplayBoard, FullScreenOfText)(benchmark::State& ioState)
{
    sTextFlags = 0;
    for (auto _ : ioState) {
        DrawScreenOfText();
        benchmark::ClobberMemory();
    }
}

BENCHMARK_F(DisplayBoard, FullScreenOfOpaqueText)(benchmark::State& ioState)
{
    sTextFlags = kTextOpaque;
    for (auto _ : ioState) {
        DrawScreenOfText();
        benchmark::ClobberMemory();
    }
}

BENCHMARK_F(DisplayBoard, FullScreenFlush)(benchmark::State& ioState)
{
    sTextFlags = 0;
    DrawScreenOfText();
    for (auto _ : ioState) {
        CDisplay::FlushTempBufferToFramebuffer(0, kScreenHeight);
        benchmark::ClobberMemory();
    }
}

BENCHMARK_F(DisplayBoard, FullScreenOfTextAndFlush)(benchmark::State& ioState)
{
    sTextFlags = 0;
    for (auto _ : ioState) {
        DrawScreenOfText();
        CDisplay::FlushTempBufferToFramebuffer(0, kScreenHeight);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK_MAIN();
