// The X/Y view: the field once, then only the marker as the joystick moves.
#include "HighLevel/CJoystickLiveElt.h"

#include <algorithm>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/CDrawState.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Draws a round field with a marker at the joystick's position and moves the marker without
// repainting the field. Update() registers the object with the current slot's joystick parameters.
// A change then leads to Draw(), and DrawContent() takes the axes from the program record, not
// from the value passed in. mSaved holds the pixels under the marker at mMarkerRect, so the two
// must change together. If something else paints over the field, mFullRedraw has to be set,
// because an unmoved marker otherwise draws nothing.
constexpr int32_t kJoystickModule = 66;
constexpr int32_t kModeWord = 7;
// Word 7 holds the mode, words 8 to 13 three X/Y pairs, one per mode.
constexpr int32_t kFirstWord = 7;
constexpr int32_t kLastWord = 13;
constexpr int32_t kModeCount = 3;
constexpr Colour kFieldColour = 0x631A;
constexpr Colour kWhite = Palette::kWhite;
constexpr int16_t kInset = 3;
constexpr int16_t kMarkerRadius = 5;

template <typename Call>
void ForEachParameter(int32_t inSlot, Call inCall)
{
    // Indexes without a parameter are skipped, so inCall does not have to test for null.
    for (int32_t index = kFirstWord; index <= kLastWord; ++index)
        if (UIParameter* parameter = UIParameterManager::GetInstance()->GetUIParameter(inSlot, kJoystickModule, index))
            inCall(parameter);
}

}  // namespace

CJoystickLiveElt::CJoystickLiveElt()
{
    mBounds = Rect{0, 0, kSize, kSize};
}

void CJoystickLiveElt::Update()
{
    ForEachParameter(CPresetManager::GetCurrentSlot(), [this](UIParameter* inParameter) { inParameter->AddListener(this); });
    mFullRedraw = 1;
}

void CJoystickLiveElt::UnbindParameter()
{
    // Update() registers with whichever slot is current and removes no earlier registration, so
    // slots 1 to 4 are gone through here, not just the current one.
    for (int32_t slot = 1; slot <= 4; ++slot)
        ForEachParameter(slot, [this](UIParameter* inParameter) { inParameter->RemoveListener(this); });
}

void CJoystickLiveElt::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    (void)inParameter;
    (void)inValue;
    Draw();
}

Point CJoystickLiveElt::MarkerCentre(int32_t inX, int32_t inY) const
{
    const int32_t x = std::clamp<int32_t>(inX, 0, kAxisMax);
    const int32_t y = std::clamp<int32_t>(inY, 0, kAxisMax);
    // The marker's centre moves in a square half the view's size: offset is (108 - 54) / 2 = 27,
    // so X runs from 27 to 81 and 8128 lands on 54, the middle. Y is subtracted because screen
    // coordinates grow downwards: 0 gives 81, 16256 gives 27.
    const int32_t offset = (mSize - mHalf) / 2;
    return Point{static_cast<int16_t>(mBounds.x + offset + mHalf * x / kAxisMax),
                 static_cast<int16_t>(mBounds.y + offset + mHalf - mHalf * y / kAxisMax)};
}

// On false the outputs stay untouched. DrawContent() relies on this to keep the centre values it
// set beforehand.
bool CJoystickLiveElt::ReadAxes(int32_t& outX, int32_t& outY) const
{
    CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
    const int16_t* record = program != nullptr ? program->GetModule(kJoystickModule) : nullptr;
    const int32_t mode = record != nullptr ? record[kModeWord] : -1;
    if (mode < 0 || mode >= kModeCount)
        return false;
    // Mode 0 reads words 8 and 9, mode 2 reads 12 and 13.
    outX = record[8 + 2 * mode];
    outY = record[9 + 2 * mode];
    return true;
}

void CJoystickLiveElt::DrawContent()
{
    int32_t x = kAxisMax / 2;
    int32_t y = kAxisMax / 2;
    // Without a valid mode the marker rests at the centre.
    ReadAxes(x, y);
    const Point centre = MarkerCentre(x, y);
    // The box is 11 pixels wide: the centre and kMarkerRadius on both sides. A larger radius needs
    // a larger kMarkerSize, or a moving marker leaves traces.
    const Rect rect = {static_cast<int16_t>(centre.x - kMarkerRadius), static_cast<int16_t>(centre.y - kMarkerRadius),
                       static_cast<int16_t>(mMarker + 1), static_cast<int16_t>(mMarker + 1)};
    if (mFullRedraw) {
        DrawField();
        mFullRedraw = 0;
    } else if (rect.x == mMarkerRect.x && rect.y == mMarkerRect.y) {
        return;
    } else {
        // The old pixels go back before the new area is saved. The two boxes may overlap, and
        // saving first would store parts of the old marker as background.
        CDisplay::CopyBufferToRect(mMarkerRect, mSaved, kSaveArea);
    }
    mMarkerRect = rect;
    mMarkerPosition = centre;
    CDisplay::CopyRectToBuffer(mMarkerRect, mSaved, kSaveArea);
    DrawMarker(centre);
}

void CJoystickLiveElt::DrawField()
{
    CDrawState saved;
    const Point centre = {static_cast<int16_t>(mBounds.x + mHalf), static_cast<int16_t>(mBounds.y + mHalf)};
    CDisplay::SetBackgroundColour(kFieldColour);
    CDisplay::FillDisc(centre, mHalf);
    CDisplay::SetBackgroundColour(kWhite);
    CDisplay::FillDisc(centre, static_cast<int16_t>(mHalf - kInset));
    CDisplay::SetBackgroundColour(gDefaultTextColour);
    CDisplay::FillDisc(centre, static_cast<int16_t>(mHalf / 2));
    // The four arrows around the inner disc.
    CDisplay::SetBackgroundColour(kFieldColour);
    // With mHalf 54 this is 31, which leaves a small gap between the arrows and the inner disc of
    // radius 27.
    const int16_t reach = static_cast<int16_t>(mHalf / 2 + 4);
    CDisplay::DrawTriangle(Rect{static_cast<int16_t>(centre.x - 4), static_cast<int16_t>(centre.y - reach - 5), 9, 5}, kTriangleUp);
    CDisplay::DrawTriangle(Rect{static_cast<int16_t>(centre.x - 4), static_cast<int16_t>(centre.y + reach), 9, 5}, kTriangleDown);
    CDisplay::DrawTriangle(Rect{static_cast<int16_t>(centre.x - reach - 5), static_cast<int16_t>(centre.y - 4), 5, 9}, kTriangleLeft);
    CDisplay::DrawTriangle(Rect{static_cast<int16_t>(centre.x + reach), static_cast<int16_t>(centre.y - 4), 5, 9}, kTriangleRight);
}

void CJoystickLiveElt::DrawMarker(const Point& inCentre)
{
    CDrawState saved;
    CDisplay::SetBackgroundColour(gLiveColor);
    CDisplay::FillDisc(inCentre, kMarkerRadius);
    CDisplay::SetForegroundColour(kFieldColour);
    CDisplay::DrawCircle(inCentre, kMarkerRadius, kDrawFrame);
}

}  // namespace UC
