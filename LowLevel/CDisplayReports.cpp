// The draw engine's full-screen notices: external control, the error report and the assertion report.
#include <cstdio>
#include <cstring>

#include "LowLevel/CDisplay.h"

namespace UC {

namespace {

constexpr Point kReportStart = {5, 2};
constexpr int16_t kReportLineStep = 10;

const char* BaseName(const char* inPath)
{
    if (!inPath)
        return nullptr;
    const char* slash = std::strrchr(inPath, '/');
    return slash ? slash + 1 : inPath;
}

}  // namespace

Point CDisplay::sReportCursor = {0, 0};

void CDisplay::ShowExternalControlMessage()
{
    const DrawContext saved = sDrawContext;
    sDrawContext.mBackground = 0x7FFF;
    sDrawContext.mForeground = 0x0000;
    SetFont(1);
    DrawRectangle(Rect{0, 0, kScreenWidth, kScreenHeight}, kDrawFill);
    DrawText(Point{100, 100}, "Kalvex is currently controlled", 0);
    DrawText(Point{100, 120}, "by an external application.", 0);
    DrawText(Point{100, 140}, "Please Wait...", 0);
    SetDrawContext(saved);
}

void CDisplay::ResetReportCursor()
{
    sReportCursor = kReportStart;
}

void CDisplay::DrawErrorReport(const char* inVersionText, const char* inExtraText, const char* inSourceFile,
                               int32_t inLine, const char* inMessage)
{
    ClearScreen();
    bool first = true;
    auto line = [&first](const char* inText, uint32_t inFlags) {
        if (!first)
            sReportCursor.y = static_cast<int16_t>((sReportCursor.y + kReportLineStep) % kScreenHeight);
        first = false;
        DrawText(sReportCursor, inText, inFlags);
    };
    char number[16];
    std::snprintf(number, sizeof(number), "%d", static_cast<int>(inLine));
    line(inVersionText, 0);
    if (inExtraText)
        line(inExtraText, kTextWrap);
    line(BaseName(inSourceFile), 0);
    line(number, 0);
    line(inMessage, 0);
}

void CDisplay::DrawAssertReport(const char* inFile, int32_t inLine, const char* inReport)
{
    DrawContext context;
    context.mFontId = 1;
    context.mArea = Rect{0, 0, kScreenWidth, 200};
    SetDrawContext(context);
    ClearScreen();
    char number[16];
    std::snprintf(number, sizeof(number), "%d", static_cast<int>(inLine));
    DrawText(Point{10, 10}, inFile, 32);
    DrawText(Point{10, 30}, number, 32);
    DrawText(Point{10, 50}, inReport, 32);
}

}  // namespace UC
