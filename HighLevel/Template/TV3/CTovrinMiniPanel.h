// The mini panels of the TV3 rack panel: a framed small picture of one section, built from a table.
// Section panels bind their widgets to the current slot and recolour their frame, sliders and
// knobs for the highlight; decoration panels are fixed pictures.
#pragma once

#include <cstdint>

#include "HighLevel/RackMiniModuleDialog.h"
#include "HighLevel/Template/TV3/TV3Controls.h"

namespace UC {

class CRectangle;

enum class TovrinPanelTitle : uint8_t
{
    kSectionLabel,  // the section title bar at (2, 2), the panel's width less 4
    kCaption,       // a small caption at the given place
    kNone,
};

struct TovrinPanelLayout
{
    int16_t mWidth, mHeight;
    const char* mTitle;
    TovrinPanelTitle mTitleKind;
    int16_t mTitleBox;           // section label: the width of its title box
    int16_t mTitleX, mTitleY;    // caption: its place
    const TV3Control* mWidgets;  // in build order; the rank is the binding order
    uint8_t mWidgetCount;
};

class CTovrinMiniPanel : public RackMiniModuleDialog
{
public:
    static constexpr int32_t kMaxWidgets = 10;

    SimpleGraphicControl* GetWidget(int32_t inIndex) const
    {
        return inIndex >= 0 && inIndex < mLayout.mWidgetCount ? mWidgets[inIndex] : nullptr;
    }
    CRectangle* GetFrameRectangle() const { return mFrameRectangle; }

protected:
    CTovrinMiniPanel(Colour inNormalColour, Colour inHighlightedColour, const TovrinPanelLayout& inLayout);

    const TovrinPanelLayout& mLayout;
    CRectangle* mFrameRectangle;
    SimpleGraphicControl* mWidgets[kMaxWidgets] = {};
};

class CTovrinSectionPanel : public CTovrinMiniPanel
{
public:
    // The frame's fill, then the backgrounds of the sliders and knobs, take the highlight colour.
    void SetHilite(CHilitePopup* inHilitePopup) override;
    // The same with the normal colour.
    void ClearHilite() override;
    // Binds the widgets to the current program slot, then refreshes them.
    void Update() override;

protected:
    using CTovrinMiniPanel::CTovrinMiniPanel;

private:
    void SetWidgetBackgrounds(Colour inColour);
};

template <size_t N>
constexpr uint8_t TovrinWidgetCount(const TV3Control (&)[N])
{
    static_assert(N <= CTovrinMiniPanel::kMaxWidgets, "a mini panel holds at most 10 widgets");
    return static_cast<uint8_t>(N);
}

}  // namespace UC
