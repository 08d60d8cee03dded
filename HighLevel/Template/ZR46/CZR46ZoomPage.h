// The construction pattern of every ZR46 zoom page: a rounded background in the module colour, an
// invisible frame, then the page's widgets, navigation and bindings, all from the page's tables.
#pragma once

#include <cstdint>

#include "HighLevel/SynthModuleDialog.h"
#include "HighLevel/Template/PanelBinding.h"

namespace UC {

class SimpleGraphicControl;

enum class ZR46WidgetKind : uint8_t
{
    kLine,          // a divider-grey line from (0, 0) to (mWidth, mHeight)
    kLabel,         // height 10, title colour on the module colour, centred
    kInkLabel,      // the same with its own text colour
    kRightLabel,    // right-aligned
    kSlider,        // an 18 x 49 slider, cap scheme mScheme
    kDisabledSlider,
    kValueBox,      // a value text of mWidth x 10, light grey on a black rounded box
    kDarkKnob,      // radius 9: black, light grey, module colour
    kLightKnob,     // radius 9: white, black, module colour
    kPresetButton,  // 12 x 12, black frame, fill mColour, number mScheme
    kIcon,          // a 7 x 7 one-bit image, mIcon
};

struct ZR46Widget
{
    ZR46WidgetKind mKind;
    int16_t mX, mY;
    int16_t mWidth;    // label and value-box width, line end x
    int16_t mHeight;   // line end y
    const char* mText;
    Colour mColour;    // ink label text, preset button fill
    int8_t mScheme;    // slider cap scheme, preset button number
    int8_t mNav;       // navigation index, -1 when not focusable
    PanelBinding mBinding;
    const uint8_t* mIcon;
};

struct ZR46PageLayout
{
    int16_t mWidth, mHeight;
    const ZR46Widget* mWidgets;
    int32_t mWidgetCount;
    const NavigationRow* mNeighbours;  // one row per navigation index
    uint8_t mNavCount;
    // The navigation indices in binding order; null binds in navigation order.
    const int8_t* mBindOrder;
};

// Row helpers of the page tables.
constexpr ZR46Widget Label(int16_t inX, int16_t inY, const char* inText, int16_t inWidth)
{
    return ZR46Widget{ZR46WidgetKind::kLabel, inX, inY, inWidth, 10, inText, 0, 0, -1, Unbound(), nullptr};
}
constexpr ZR46Widget InkLabel(int16_t inX, int16_t inY, const char* inText, int16_t inWidth, Colour inColour)
{
    return ZR46Widget{ZR46WidgetKind::kInkLabel, inX, inY, inWidth, 10, inText, inColour, 0, -1, Unbound(), nullptr};
}
constexpr ZR46Widget RightLabel(int16_t inX, int16_t inY, const char* inText, int16_t inWidth)
{
    return ZR46Widget{ZR46WidgetKind::kRightLabel, inX, inY, inWidth, 10, inText, 0, 0, -1, Unbound(), nullptr};
}
constexpr ZR46Widget Line(int16_t inX, int16_t inY, int16_t inToX, int16_t inToY)
{
    return ZR46Widget{ZR46WidgetKind::kLine, inX, inY, inToX, inToY, nullptr, 0, 0, -1, Unbound(), nullptr};
}
constexpr ZR46Widget Slider(int16_t inX, int16_t inY, int8_t inScheme, int8_t inNav, PanelBinding inBinding)
{
    return ZR46Widget{ZR46WidgetKind::kSlider, inX, inY, 18, 49, nullptr, 0, inScheme, inNav, inBinding, nullptr};
}
constexpr ZR46Widget Control(ZR46WidgetKind inKind, int16_t inX, int16_t inY, int16_t inWidth, int8_t inNav,
                             PanelBinding inBinding)
{
    return ZR46Widget{inKind, inX, inY, inWidth, 10, nullptr, 0, 0, inNav, inBinding, nullptr};
}
constexpr ZR46Widget PresetButton(int16_t inX, int16_t inY, Colour inFill, int8_t inNumber, int8_t inNav)
{
    return ZR46Widget{ZR46WidgetKind::kPresetButton, inX, inY, 12, 12, nullptr, inFill, inNumber, inNav, Unbound(),
                      nullptr};
}
constexpr ZR46Widget Icon(int16_t inX, int16_t inY, const uint8_t* inRows)
{
    return ZR46Widget{ZR46WidgetKind::kIcon, inX, inY, 7, 7, nullptr, 0, 0, -1, Unbound(), inRows};
}

// A neighbour row in the order the page tables give it: up, down, left, right.
constexpr NavigationRow UpDownLeftRight(int8_t inUp, int8_t inDown, int8_t inLeft, int8_t inRight)
{
    return NavigationRow{inLeft, inRight, inUp, inDown};
}

// The neighbours of controls in one row of N, left and right without wrap.
template <int N>
struct OneRowNeighbours
{
    NavigationRow mRows[N];
    constexpr OneRowNeighbours() : mRows()
    {
        for (int i = 0; i < N; ++i)
            mRows[i] = UpDownLeftRight(-1, -1, static_cast<int8_t>(i - 1), static_cast<int8_t>(i + 1 < N ? i + 1 : -1));
    }
};

// Two rows of N in the same column order: row I is 0..N-1, row II N..2N-1; nothing wraps.
template <int N>
struct TwoRowNeighbours
{
    NavigationRow mRows[2 * N];
    constexpr TwoRowNeighbours() : mRows()
    {
        for (int i = 0; i < 2 * N; ++i) {
            const int column = i % N;
            const bool upper = i < N;
            mRows[i] = UpDownLeftRight(static_cast<int8_t>(upper ? -1 : i - N), static_cast<int8_t>(upper ? i + N : -1),
                                       static_cast<int8_t>(column == 0 ? -1 : i - 1),
                                       static_cast<int8_t>(column == N - 1 ? -1 : i + 1));
        }
    }
};

class CZR46ZoomPage : public SynthModuleDialog
{
public:
    static constexpr Colour kDividerGrey = 0x4210;
    static constexpr Colour kLightGrey = 0x631A;
    static constexpr Colour kDrawingGrey = 0x318C;
    static constexpr int32_t kMaxNavigable = 22;

    CZR46ZoomPage(CConnectionDialog* inConnectionDialog, const ZR46PageLayout& inLayout);

    // Binds every bound control to the current program slot, then updates the children.
    void Update() override;

    // The control at a navigation index; null for a widget that is no control or outside the page.
    SimpleGraphicControl* GetControl(int32_t inNav) const;
    CGraphic* GetNavigable(int32_t inNav) const;

private:
    CGraphic* MakeWidget(const ZR46Widget& inWidget);

    const ZR46PageLayout& mLayout;
    CGraphic* mNavigables[kMaxNavigable] = {};
    SimpleGraphicControl* mControls[kMaxNavigable] = {};
    PanelBinding mBindings[kMaxNavigable] = {};
};

}  // namespace UC
