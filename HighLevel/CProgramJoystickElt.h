// The XY point editor: up to five points of a curve or shape on a small round or rectangular field.
// Each point is a pair of parameters (horizontal, vertical, 0 to 16256); the element follows them,
// hands the joystick to the selected point in point-edit mode, can keep the points in order by
// narrowing the neighbours' ranges, and can mark where the last note or pressure falls on the curve.
#pragma once

#include <cstdint>
#include <vector>

#include "HighLevel/KeyboardCardInterface.h"
#include "LowLevel/CGraphic.h"
#include "LowLevel/MidiListener.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

enum JoyEltFlags : uint32_t
{
    kJoyEltPolyline = 0x01,
    kJoyEltClosed = 0x02,
    kJoyEltLeadLines = 0x04,
    kJoyEltOrdered = 0x08,
    kJoyEltReleaseLabel = 0x20,
    kJoyEltVelocityInput = 0x40,
    kJoyEltAftertouchInput = 0x80,
};

class CProgramJoystickElt : public CGraphic, public UIParameterListener, public MidiListener, public KeyboardCardListener
{
public:
    static constexpr int32_t kMaxPoints = 5;
    static constexpr int32_t kValueMax = 16256;
    static constexpr int32_t kCurrentSlotTarget = 1;
    static constexpr Colour kMarkerRed = 0x7C00;
    static constexpr Colour kMarkerBlue = 0x529F;

    // Shape 0 is a round field, any other a rectangle; 1 to 5 points.
    CProgramJoystickElt(int32_t inShape, int32_t inWidth, int32_t inHeight, int32_t inPointCount, uint32_t inFlags);
    ~CProgramJoystickElt() override;

    // Target 1 is the current program slot, resolved at each use.
    void SetParameterSource(int32_t inTarget, int32_t inModuleId, int32_t inFirstXParam, int32_t inFirstYParam,
                            int32_t inStride);
    void SetPointImages(const AlphaImage* inPointImage, const AlphaImage* inSelectedPointImage);
    void SetJoystickFullRange(bool inFullRange) { mJoystickFullRange = inFullRange; }
    // Fixes the point's vertical value: its range becomes the single value.
    void SetPointValue(int32_t inPoint, int16_t inValue);

    // Reads every point, listens to its parameters and, when ordered, narrows around every point.
    void Update() override;
    void DrawContent() override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    // Only forgets the parameter, so that the element does not leave it when it goes.
    void ParameterDestroyed(UIParameter* inParameter) override;
    void OnMidiEvent(uint32_t inMessage) override;
    void OnKeyboardCardValues(const IOToUIEvent& inEvent) override;

    // From the owner's activation to its deactivation: MIDI and, for velocity, the keyboard card.
    void StartListening();
    void StopListening();
    void BeginPointEdit();
    void EndPointEdit();
    void SelectNextPoint();
    void SelectPreviousPoint();

    // Screen offsets of a value from the element's top-left corner.
    int16_t ScreenX(int32_t inValue) const;
    int16_t ScreenY(int32_t inValue) const;
    // The marker's offset for a key's contact time: never beyond the field's width.
    int16_t ContactTimeX(uint16_t inContactTime) const;

    Point GetPoint(int32_t inPoint) const { return mPoints[Clamp(inPoint)]; }
    bool IsPointShown(int32_t inPoint) const { return mPresent[Clamp(inPoint)]; }
    int32_t GetPointCount() const { return mPointCount; }
    uint8_t GetSelectedPoint() const { return mSelectedPoint; }
    bool IsEditMode() const { return mEditMode; }
    int32_t GetPendingX() const { return mPendingX; }
    int32_t GetPendingY() const { return mPendingY; }
    bool IsMarkerDrawn() const { return mMarkerDrawn; }
    Colour GetMarkerColour() const { return mMarkerColour; }
    // Horizontal (false) or vertical (true) parameter of a point in the target's slot; null when missing.
    UIParameter* GetPointParameter(int32_t inPoint, bool inVertical) const;

private:
    int32_t Clamp(int32_t inPoint) const { return inPoint < 0 ? 0 : (inPoint >= mPointCount ? mPointCount - 1 : inPoint); }
    int32_t ResolvedTarget() const;
    // The point a parameter belongs to, -1 for none; outVertical tells the axis.
    int32_t FindPoint(const UIParameter* inParameter, bool& outVertical) const;
    void ReadPoint(int32_t inPoint);
    void NarrowAround(int32_t inPoint);
    void BindJoystickToSelectedPoint();
    void DrawLines(int16_t inLeft, int16_t inTop) const;
    void DrawPointMarker(int32_t inPoint, const AlphaImage* inImage, Colour inLabelColour) const;
    void EraseMarker();
    void DrawInputMarker(int32_t inX, int32_t inY);
    void OnVelocityEvent(uint32_t inType, uint32_t inVelocity);
    void OnPressure(uint32_t inPressure);
    int32_t CurveXAtRow(int32_t inY) const;
    void Listen(UIParameter* inParameter);

    int32_t mShape;
    int32_t mWidth;
    int32_t mHeight;
    int32_t mPointCount;
    uint32_t mFlags;
    int32_t mTarget = kCurrentSlotTarget;
    int32_t mModuleId = 0;
    int32_t mFirstXParam = -1;
    int32_t mFirstYParam = -1;
    int32_t mParamStride = 1;
    Point* mPoints;
    uint8_t* mFixedY;
    bool mPresent[kMaxPoints] = {};
    uint8_t mSelectedPoint = 0;
    bool mEditMode = false;
    const AlphaImage* mPointImage = nullptr;
    const AlphaImage* mSelectedPointImage = nullptr;
    bool mJoystickFullRange = false;
    int32_t mPendingX = -1;
    int32_t mPendingY = -1;
    Colour mMarkerColour = kMarkerBlue;
    bool mMarkerDrawn = false;
    bool mListening = false;
    // The parameters the element listens to, left when it goes.
    std::vector<UIParameter*> mListenedTo;
};

}  // namespace UC
