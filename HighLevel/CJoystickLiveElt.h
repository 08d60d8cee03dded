// The joystick page's X/Y view: a round field whose marker follows the current mode's two axes.
// A move redraws only the marker, over the pixels it saved.
#pragma once

#include <cstdint>

#include "LowLevel/CGraphic.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CJoystickLiveElt : public CGraphic, public UIParameterListener
{
public:
    static constexpr int16_t kSize = 108;
    static constexpr int16_t kMarkerSize = 10;
    static constexpr int32_t kSaveArea = (kMarkerSize + 1) * (kMarkerSize + 1) + 1;
    static constexpr int16_t kAxisMax = 16256;

    CJoystickLiveElt();

    void Update() override;
    void UnbindParameter() override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void MarkFullRedraw() { mFullRedraw = 1; }
    void DrawContent() override;

    // The marker's centre for axis values X and Y, X and Y clamped to 0 to 16256.
    Point MarkerCentre(int32_t inX, int32_t inY) const;
    Rect GetMarkerRect() const { return mMarkerRect; }

private:
    void DrawField();
    void DrawMarker(const Point& inCentre);
    bool ReadAxes(int32_t& outX, int32_t& outY) const;

    int16_t mSize = kSize;
    int16_t mHalf = kSize / 2;
    int16_t mMarker = kMarkerSize;
    Point mMarkerPosition = {0, 0};
    uint8_t mFullRedraw = 1;
    Rect mMarkerRect = {0, 0, 0, 0};
    Colour mSaved[kSaveArea] = {};
};
static_assert(CJoystickLiveElt::kSaveArea == 122, "the marker's save area holds 11 x 11 pixels and one more");

}  // namespace UC
