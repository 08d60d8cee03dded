// The draw engine's full-screen notices: external control, the error report and the assertion report,
// and the draw lock that keeps every report apart from the UI thread's drawing.
#include <cstdio>
#include <cstring>
#include <mutex>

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

// A text of a report, copied so that the report can wait for the draw lock; null stays null.
template <size_t kSize>
struct ReportText
{
    char text[kSize] = {};
    bool present = false;
    void Set(const char* inText)
    {
        present = inText != nullptr;
        std::snprintf(text, kSize, "%s", inText ? inText : "");
    }
    const char* Get() const { return present ? text : nullptr; }
};

std::recursive_mutex sDrawMutex;
int sDrawLockDepth = 0;  // changed only by the holder
std::mutex sParkedMutex;

}  // namespace

// One report, error or assertion, as its drawing needs it.
struct CDisplay::Report
{
    bool isError = false;
    int32_t line = 0;
    ReportText<64> version;
    ReportText<160> extra;
    ReportText<256> file;
    ReportText<320> message;
};

// Each report clears the screen, so only the last one parked needs to wait.
CDisplay::Report CDisplay::sParkedReport;

namespace {

bool sHasParked = false;  // under sParkedMutex, with sParkedReport

}  // namespace

CDisplay::DrawLock::DrawLock()
{
    sDrawMutex.lock();
    ++sDrawLockDepth;
}

CDisplay::DrawLock::~DrawLock()
{
    ReleaseDrawLock();
}

bool CDisplay::TryAcquireDrawLock()
{
    if (!sDrawMutex.try_lock())
        return false;
    ++sDrawLockDepth;
    return true;
}

void CDisplay::ReleaseDrawLock()
{
    if (sDrawLockDepth == 1) {
        Report parked;
        bool hasParked = false;
        {
            std::lock_guard<std::mutex> guard(sParkedMutex);
            std::swap(hasParked, sHasParked);
            if (hasParked)
                parked = sParkedReport;
        }
        if (hasParked)
            Paint(parked);
    }
    --sDrawLockDepth;
    sDrawMutex.unlock();
}

void CDisplay::DrawOrPark(const Report& inReport)
{
    if (TryAcquireDrawLock()) {
        Paint(inReport);
        ReleaseDrawLock();
        return;
    }
    {
        std::lock_guard<std::mutex> guard(sParkedMutex);
        sParkedReport = inReport;
        sHasParked = true;
    }
    // The holder may have let go before the report was parked: then nobody else would draw it.
    if (TryAcquireDrawLock())
        ReleaseDrawLock();
}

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
    Report report;
    report.isError = true;
    report.line = inLine;
    report.version.Set(inVersionText);
    report.extra.Set(inExtraText);
    report.file.Set(inSourceFile);
    report.message.Set(inMessage);
    DrawOrPark(report);
}

void CDisplay::DrawAssertReport(const char* inFile, int32_t inLine, const char* inReport)
{
    Report report;
    report.line = inLine;
    report.file.Set(inFile);
    report.message.Set(inReport);
    DrawOrPark(report);
}

// Under the draw lock.
void CDisplay::Paint(const Report& inReport)
{
    char number[16];
    std::snprintf(number, sizeof(number), "%d", static_cast<int>(inReport.line));
    if (inReport.isError) {
        ClearScreen();
        Point at = Unpack(sReportCursor.load(std::memory_order_relaxed));
        auto line = [&at](const char* inText, uint32_t inFlags) {
            DrawText(at, inText, inFlags);
            at.y = static_cast<int16_t>((at.y + kReportLineStep) % kScreenHeight);
        };
        line(inReport.version.Get(), 0);
        if (inReport.extra.Get())
            line(inReport.extra.Get(), kTextWrap);
        line(BaseName(inReport.file.Get()), 0);
        line(number, 0);
        line(inReport.message.Get(), 0);
        sReportCursor.store(Pack(at), std::memory_order_relaxed);
        return;
    }
    DrawContext context;
    context.fontId = 1;
    context.area = Rect{0, 0, kScreenWidth, 200};
    SetDrawContext(context);
    ClearScreen();
    DrawText(Point{10, 10}, inReport.file.Get(), 32);
    DrawText(Point{10, 30}, number, 32);
    DrawText(Point{10, 50}, inReport.message.Get(), 32);
}

}  // namespace UC
