// What the four settings tabs share: the page frame with its header, the value fields bound to the
// system parameters and the lookup of a system parameter.
#pragma once

#include <cstdint>

#include "LowLevel/CLabelController.h"
#include "LowLevel/Font.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

class CDialog;
class UIParameter;

namespace GlobalSettingsFields {

constexpr int16_t kTabWidth = 320;
constexpr int16_t kTabHeight = 185;

// The system parameter (17, inKind, inIndex); null when the model has none there.
UIParameter* SystemParameter(int32_t inKind, int32_t inIndex);
// The 320 x 185 rounded background and the header "Settings", the icon and the tab's title.
void AddPageFrame(CDialog& ioPage, WidgetImageId inIcon, const char* inTitle);
// A value field of the tabs, left-aligned in font 1 on white.
CLabelController* MakeValueField(int16_t inWidth, int16_t inHeight);
// A label of font 1 on the page colour.
CLabel* MakeSmallLabel(const char* inText, int16_t inWidth, int16_t inHeight);
// Binds the field to (17, inKind, inIndex), or unbinds it when the parameter does not exist.
void Bind(CLabelController* ioField, int32_t inKind, int32_t inIndex);

}  // namespace GlobalSettingsFields
}  // namespace UC
