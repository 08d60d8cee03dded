// Stand-in for the draw-engine operations of the error and assertion reports.
#include "LowLevel/DisplayStandIn.h"

#include <cstring>
#include <mutex>

namespace UC {

namespace {

// Keeps one draw context and the list of drawn texts for the whole program, behind a mutex that
// each CDisplay method here holds while it uses them. Clearing drops the texts but leaves the
// context as it was.
struct StandInScreen
{
    std::mutex mutex;
    DrawContext context{1, 0x0000, 0xFFFF, {0, 0, 320, 234}, 320, 234};
    std::vector<DrawnText> texts;
};

StandInScreen& Screen()
{
    static StandInScreen sScreen;
    return sScreen;
}

}  // namespace

void CDisplay::SetDrawContext(const DrawContext& inContext)
{
    std::lock_guard<std::mutex> lock(Screen().mutex);
    Screen().context = inContext;
}

void CDisplay::ClearScreen()
{
    std::lock_guard<std::mutex> lock(Screen().mutex);
    Screen().texts.clear();
}

int CDisplay::DrawText(const Point& inPen, const char* inText, int inFlags)
{
    // A null text is recorded as an empty one and has width 0.
    const char* text = inText ? inText : "";
    std::lock_guard<std::mutex> lock(Screen().mutex);
    Screen().texts.push_back({inPen, text, inFlags});
    return static_cast<int>(std::strlen(text)) * 6;
}

std::vector<DrawnText> CDisplay::ScreenTexts()
{
    // The list is copied under the lock, so later drawing cannot change what the caller got.
    std::lock_guard<std::mutex> lock(Screen().mutex);
    return Screen().texts;
}

DrawContext CDisplay::CurrentDrawContext()
{
    std::lock_guard<std::mutex> lock(Screen().mutex);
    return Screen().context;
}

}  // namespace UC
