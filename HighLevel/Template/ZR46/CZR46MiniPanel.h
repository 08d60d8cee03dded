// The pattern of every ZR46 mini panel of the rack panel: a frame in the normal colour (its fill is the
// highlight), a title, and small sliders, labels and squares from the panel's table.
#pragma once

#include <cstdint>

#include "HighLevel/RackMiniModuleDialog.h"
#include "HighLevel/Template/PanelBinding.h"

namespace UC {

class CRectangle;
class CZR46BitmapSliderSmall;

enum class ZR46MiniKind : uint8_t
{
    kTitle,      // white, width 10, centred
    kInkLabel,   // mColour text on mFill, width 10, centred
    kSlider,     // 8 x 22, cap scheme mScheme
    kRectangle,  // mWidth x mHeight, mColour frame, mFill fill, flags 3
};

struct ZR46MiniWidget
{
    ZR46MiniKind mKind;
    int16_t mX, mY;
    int16_t mWidth, mHeight;
    const char* mText;
    Colour mColour;
    Colour mFill;
    int8_t mScheme;
    PanelBinding mBinding;
};

struct ZR46MiniLayout
{
    int16_t mWidth, mHeight;
    const ZR46MiniWidget* mWidgets;
    int32_t mWidgetCount;
};

constexpr ZR46MiniWidget MiniTitle(int16_t inX, int16_t inY, const char* inText)
{
    return ZR46MiniWidget{ZR46MiniKind::kTitle, inX, inY, 10, 10, inText, 0x7FFF, 0x7FFF, 0, Unbound()};
}
constexpr ZR46MiniWidget MiniSlider(int16_t inX, int16_t inY, int8_t inScheme, PanelBinding inBinding)
{
    return ZR46MiniWidget{ZR46MiniKind::kSlider, inX, inY, 8, 22, nullptr, 0, 0, inScheme, inBinding};
}
constexpr ZR46MiniWidget MiniSquare(int16_t inX, int16_t inY, int16_t inWidth, int16_t inHeight, Colour inFill)
{
    return ZR46MiniWidget{ZR46MiniKind::kRectangle, inX, inY, inWidth, inHeight, nullptr, 0x0000, inFill, 0, Unbound()};
}

class CZR46MiniPanel : public RackMiniModuleDialog
{
public:
    static constexpr Colour kPanelGrey = 0x2528;
    static constexpr Colour kOrange = 0x7EE9;
    static constexpr int32_t kMaxSliders = 18;

    CZR46MiniPanel(Colour inNormalColour, Colour inHighlightColour, const ZR46MiniLayout& inLayout);

    // Binds every bound slider to the current program slot, then updates the children.
    void Update() override;

    // The sliders in table order.
    CZR46BitmapSliderSmall* GetSlider(int32_t inIndex) const;
    int32_t GetSliderCount() const { return mSliderCount; }
    CRectangle* GetFrame() const { return mFrameRectangle; }

private:
    CRectangle* mFrameRectangle = nullptr;
    CZR46BitmapSliderSmall* mSliders[kMaxSliders] = {};
    PanelBinding mBindings[kMaxSliders] = {};
    int32_t mSliderCount = 0;
};

}  // namespace UC
