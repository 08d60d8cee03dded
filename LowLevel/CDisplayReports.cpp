// The draw engine's full-screen notices: external control, the error report and the assertion report.
#include <cstdio>
#include <cstring>

#include "LowLevel/CDisplay.h"

namespace UC {

namespace {

constexpr Point kReportStart = {5, 2};
constexpr int16_t kReportLineStep = 10;

uint32_t Pack(Point inPoint)
{
    return static_cast<uint16_t>(inPoint.x) | static_cast<uint32_t>(static_cast<uint16_t>(inPoint.y)) << 16;
}

Point Unpack(uint32_t inWord)
{
    return Point{static_cast<int16_t>(inWord & 0xFFFF), static_cast<int16_t>(inWord >> 16)};
}

const char* BaseName(const char* inPath)
{
    if (!inPath)
        return nullptr;
    const char* slash = std::strrchr(inPath, '/');
    return slash ? slash + 1 : inPath;
}

}  // namespace

std::atomic<uint32_t> CDisplay::sReportCursor{0};

void CDisplay::ShowExternalControlMessage()
{
    const DrawContext saved = sDrawContext;
    sDrawContext.background = 0x7FFF;
    sDrawContext.foreground = 0x0000;
    SetFont(1);
    DrawRectangle(Rect{0, 0, kScreenWidth, kScreenHeight}, kDrawFill);
    DrawText(Point{100, 100}, "Kalvex is currently controlled", 0);
    DrawText(Point{100, 120}, "by an external application.", 0);
    DrawText(Point{100, 140}, "Please Wait...", 0);
    SetDrawContext(saved);
}

void CDisplay::ResetReportCursor()
{
    sReportCursor.store(Pack(kReportStart), std::memory_order_relaxed);
}

void CDisplay::DrawErrorReport(const char* inVersionText, const char* inExtraText, const char* inSourceFile,
                               int32_t inLine, const char* inMessage)
{
    ClearScreen();
    Point at = Unpack(sReportCursor.load(std::memory_order_relaxed));
    auto line = [&at](const char* inText, uint32_t inFlags) {
        DrawText(at, inText, inFlags);
        at.y = static_cast<int16_t>((at.y + kReportLineStep) % kScreenHeight);
    };
    char number[16];
    std::snprintf(number, sizeof(number), "%d", static_cast<int>(inLine));
    line(inVersionText, 0);
    if (inExtraText)
        line(inExtraText, kTextWrap);
    line(BaseName(inSourceFile), 0);
    line(number, 0);
    line(inMessage, 0);
    sReportCursor.store(Pack(at), std::memory_order_relaxed);
}

void CDisplay::DrawAssertReport(const char* inFile, int32_t inLine, const char* inReport)
{
    DrawContext context;
    context.fontId = 1;
    context.area = Rect{0, 0, kScreenWidth, 200};
    SetDrawContext(context);
    ClearScreen();
    char number[16];
    std::snprintf(number, sizeof(number), "%d", static_cast<int>(inLine));
    DrawText(Point{10, 10}, inFile, 32);
    DrawText(Point{10, 30}, number, 32);
    DrawText(Point{10, 50}, inReport, 32);
}

}  // namespace UC
