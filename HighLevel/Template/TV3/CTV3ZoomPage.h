// The construction every TV3 zoom page shares: a grey page with its title, its controls in
// navigation order, white captions, the neighbours, and the bindings made at each Update to the
// current program slot.
#pragma once

#include <cstdint>

#include "HighLevel/SynthModuleDialog.h"
#include "HighLevel/Template/TV3/TV3Controls.h"

namespace UC {

struct NavigationRow;

// A caption of a page: white text straight on the page grey.
struct TV3Caption
{
    const char* mText;
    int16_t mX, mY, mWidth;
};

enum class TV3TitleKind : uint8_t
{
    kSectionLabel,  // the section title bar at (3, 3)
    kCaption,       // a caption in the large font at (70, 3)
    kNone,
};

struct TV3PageLayout
{
    const char* mTitle;
    int16_t mWidth, mHeight;
    TV3TitleKind mTitleKind;
    int16_t mTitleBox;
    const TV3Control* mControls;  // in navigation order, which is also the build order
    uint8_t mControlCount;
    const TV3Caption* mCaptions;
    uint8_t mCaptionCount;
    const NavigationRow* mNeighbours;  // null: one row, stopping at both ends
};

class CTV3ZoomPage : public SynthModuleDialog
{
public:
    static constexpr int32_t kMaxControls = 14;

    // The binding of the controls to the current slot, then the refresh of every child.
    void Update() override;

    SimpleGraphicControl* GetControl(int32_t inNav) const
    {
        return inNav >= 0 && inNav < mLayout.mControlCount ? mControls[inNav] : nullptr;
    }

protected:
    explicit CTV3ZoomPage(const TV3PageLayout& inLayout);

    const TV3PageLayout& mLayout;
    SimpleGraphicControl* mControls[kMaxControls] = {};
};

// The table sizes of a layout, counted by the compiler.
template <size_t N>
constexpr uint8_t TV3Count(const TV3Control (&)[N])
{
    static_assert(N <= CTV3ZoomPage::kMaxControls, "a zoom page holds at most 14 controls");
    return static_cast<uint8_t>(N);
}
template <size_t N>
constexpr uint8_t TV3Count(const TV3Caption (&)[N])
{
    return static_cast<uint8_t>(N);
}

}  // namespace UC
