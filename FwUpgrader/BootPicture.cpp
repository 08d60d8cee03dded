// The boot picture: a labelled placeholder of its exact size (320 by 234), drawn in code.
#include "FwUpgrader/BootPicture.h"

#include "LowLevel/CDisplay.h"
#include "LowLevel/CDrawState.h"
#include "LowLevel/Font.h"

namespace UC {

namespace {

constexpr Colour kPlaceholderFill = 0x4210;
constexpr Colour kPlaceholderText = 0x7FFF;
constexpr uint32_t kLabelFont = 1;
constexpr const char* kLabel = "boot picture 320x234";

}  // namespace

void DrawBootPicture()
{
    CDrawState saved;
    CDisplay::SetBackgroundColour(kPlaceholderFill);
    CDisplay::SetForegroundColour(kPlaceholderText);
    CDisplay::DrawRectangle({0, 0, kScreenWidth, kScreenHeight}, kDrawFrame | kDrawFill);
    Font::Select(kLabelFont);
    const int16_t x = static_cast<int16_t>(kScreenWidth / 2 - Font::GetCurrentTextWidth(kLabel) / 2);
    CDisplay::DrawText({x, kScreenHeight / 2}, kLabel, 0);
}

}  // namespace UC
