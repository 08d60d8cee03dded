// The XY point editor: mappings, the narrowing that keeps points in order, point edit and the marker.
#include "HighLevel/CProgramJoystickElt.h"

#include <algorithm>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/KbdCardMessage.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/MidiManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CDrawState.h"

namespace UC {

namespace {

constexpr Colour kWhite = 0x7FFF;
constexpr Colour kBlack = 0x0000;
constexpr uint32_t kCircleFlags = 0x0A;
constexpr uint32_t kRectangleFlags = 0x8A;
constexpr uint32_t kLabelFont = 1;
constexpr const char* kLabels[CProgramJoystickElt::kMaxPoints] = {"1", "2", "3", "4", "5"};
constexpr const char* kReleaseLabel = "R";
constexpr const char* kPointEditMessage = "Use Joystick to move points";
constexpr uint32_t kNoteOff = 0x8;
constexpr uint32_t kNoteOn = 0x9;
constexpr uint32_t kPolyPressure = 0xA;
constexpr uint32_t kChannelPressure = 0xD;
constexpr uint32_t kFullVelocity = 127;
// Below this contact time the velocity formula leaves the 16-bit range (and 0 divides by zero).
constexpr uint32_t kShortestContactTime = 257;

uint32_t MessageType(uint32_t inMessage) { return inMessage >> 28; }
uint32_t FirstData(uint32_t inMessage) { return (inMessage >> 16) & 0xFF; }
uint32_t SecondData(uint32_t inMessage) { return (inMessage >> 8) & 0xFF; }

int16_t ToScreen(int32_t inValue) { return static_cast<int16_t>(inValue); }

}  // namespace

CProgramJoystickElt::CProgramJoystickElt(int32_t inShape, int32_t inWidth, int32_t inHeight, int32_t inPointCount,
                                         uint32_t inFlags)
    : mShape(inShape), mWidth(inWidth), mHeight(inHeight),
      mPointCount(std::clamp<int32_t>(inPointCount, 1, kMaxPoints)), mFlags(inFlags),
      mPoints(new Point[mPointCount]()), mFixedY(new uint8_t[mPointCount]())
{
    mBounds = Rect{0, 0, ToScreen(inWidth), ToScreen(inHeight)};
}

CProgramJoystickElt::~CProgramJoystickElt()
{
    if (mListening)
        StopListening();
    for (UIParameter* parameter : mListenedTo)
        parameter->RemoveListener(this);
    delete[] mPoints;
    delete[] mFixedY;
}

void CProgramJoystickElt::SetParameterSource(int32_t inTarget, int32_t inModuleId, int32_t inFirstXParam,
                                             int32_t inFirstYParam, int32_t inStride)
{
    mTarget = inTarget;
    mModuleId = inModuleId;
    mFirstXParam = inFirstXParam;
    mFirstYParam = inFirstYParam;
    mParamStride = inStride;
}

void CProgramJoystickElt::SetPointImages(const AlphaImage* inPointImage, const AlphaImage* inSelectedPointImage)
{
    mPointImage = inPointImage;
    mSelectedPointImage = inSelectedPointImage;
}

int32_t CProgramJoystickElt::ResolvedTarget() const
{
    return mTarget == kCurrentSlotTarget ? CPresetManager::GetCurrentSlot() : mTarget;
}

UIParameter* CProgramJoystickElt::GetPointParameter(int32_t inPoint, bool inVertical) const
{
    if (inPoint < 0 || inPoint >= mPointCount || mFirstXParam < 0 || mFirstYParam < 0)
        return nullptr;
    const int32_t index = (inVertical ? mFirstYParam : mFirstXParam) + inPoint * mParamStride;
    return UIParameterManager::GetInstance()->GetUIParameter(ResolvedTarget(), mModuleId, index);
}

void CProgramJoystickElt::SetPointValue(int32_t inPoint, int16_t inValue)
{
    if (inPoint < 0 || inPoint >= mPointCount)
        return;
    mFixedY[inPoint] = 1;
    if (UIParameter* vertical = GetPointParameter(inPoint, true)) {
        vertical->SetMin(inValue);
        vertical->SetMax(inValue);
    }
}

// --- Mappings --------------------------------------------------------------------------------------

int16_t CProgramJoystickElt::ScreenX(int32_t inValue) const
{
    if (mShape == 0) {
        const float offset = 0.293f * static_cast<float>(mWidth / 2) + 5.0f;
        const float scale = (0.707f * static_cast<float>(mWidth) - 10.0f) / static_cast<float>(kValueMax);
        return ToScreen(static_cast<int32_t>(offset + scale * static_cast<float>(inValue)));
    }
    return ToScreen(5 + inValue * (mWidth - 8) / kValueMax);
}

int16_t CProgramJoystickElt::ScreenY(int32_t inValue) const
{
    if (mShape == 0)
        return ScreenX(kValueMax - inValue);
    return ToScreen(5 + (kValueMax - inValue) * (mHeight - 9) / kValueMax);
}

int16_t CProgramJoystickElt::ContactTimeX(uint16_t inContactTime) const
{
    if (inContactTime < kShortestContactTime)
        return ToScreen(mWidth);
    const uint32_t t = inContactTime;
    const uint32_t quotient = (16256u * (40000u - t)) / (77u * t);
    const int16_t value = static_cast<int16_t>(quotient);
    return ToScreen(std::min<int32_t>(ScreenX(value), mWidth));
}

// --- Points and their parameters -------------------------------------------------------------------

void CProgramJoystickElt::ReadPoint(int32_t inPoint)
{
    UIParameter* horizontal = GetPointParameter(inPoint, false);
    UIParameter* vertical = GetPointParameter(inPoint, true);
    mPresent[inPoint] = horizontal != nullptr && vertical != nullptr;
    if (!mPresent[inPoint])
        return;
    mPoints[inPoint] = Point{ScreenX(horizontal->GetValue()), ScreenY(vertical->GetValue())};
    Listen(horizontal);
    Listen(vertical);
}

void CProgramJoystickElt::Update()
{
    for (int32_t point = 0; point < mPointCount; ++point)
        ReadPoint(point);
    if (mFlags & kJoyEltOrdered)
        for (int32_t point = 0; point < mPointCount; ++point)
            NarrowAround(point);
}

int32_t CProgramJoystickElt::FindPoint(const UIParameter* inParameter, bool& outVertical) const
{
    if (!inParameter || mParamStride <= 0 || inParameter->GetModuleId() != mModuleId ||
        inParameter->GetTarget() != ResolvedTarget())
        return -1;
    const int32_t index = inParameter->GetParameterId();
    const int32_t fromX = index - mFirstXParam;
    outVertical = !(fromX >= 0 && fromX % mParamStride == 0);
    const int32_t fromFirst = outVertical ? index - mFirstYParam : fromX;
    if (fromFirst < 0 || fromFirst % mParamStride != 0)
        return -1;
    const int32_t point = fromFirst / mParamStride;
    return point < mPointCount ? point : -1;
}

void CProgramJoystickElt::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    bool vertical = false;
    const int32_t point = FindPoint(inParameter, vertical);
    if (point < 0 || !mPresent[point])
        return;
    if (vertical) {
        const int16_t y = ScreenY(inValue);
        if (y != mPoints[point].y) {
            mPoints[point].y = y;
            Draw();
        }
        return;
    }
    const int16_t x = ScreenX(inValue);
    if (x != mPoints[point].x) {
        mPoints[point].x = x;
        Draw();
    }
    if (mFlags & kJoyEltOrdered)
        NarrowAround(point);
}

namespace {

// A narrowed end stops at the range's other end, so the range never turns over.
void LimitMax(UIParameter* inParameter, int32_t inMax)
{
    if (inParameter)
        inParameter->SetMax(static_cast<int16_t>(std::max<int32_t>(inMax, inParameter->GetMin())));
}

void LimitMin(UIParameter* inParameter, int32_t inMin)
{
    if (inParameter)
        inParameter->SetMin(static_cast<int16_t>(std::min<int32_t>(inMin, inParameter->GetMax())));
}

}  // namespace

void CProgramJoystickElt::NarrowAround(int32_t inPoint)
{
    UIParameter* horizontal = GetPointParameter(inPoint, false);
    UIParameter* vertical = GetPointParameter(inPoint, true);
    if (!horizontal || !vertical)
        return;
    const int32_t x = horizontal->GetValue();
    const int32_t y = vertical->GetValue();
    if (inPoint > 0) {
        LimitMax(GetPointParameter(inPoint - 1, false), x - 1);
        if (!mFixedY[inPoint - 1])
            LimitMax(GetPointParameter(inPoint - 1, true), y - 1);
    }
    if (inPoint < mPointCount - 1) {
        LimitMin(GetPointParameter(inPoint + 1, false), x + 1);
        if (!mFixedY[inPoint + 1])
            LimitMin(GetPointParameter(inPoint + 1, true), y + 1);
    }
}

void CProgramJoystickElt::Listen(UIParameter* inParameter)
{
    inParameter->AddListener(this);
    if (std::find(mListenedTo.begin(), mListenedTo.end(), inParameter) == mListenedTo.end())
        mListenedTo.push_back(inParameter);
}

void CProgramJoystickElt::ParameterDestroyed(UIParameter* inParameter)
{
    mListenedTo.erase(std::remove(mListenedTo.begin(), mListenedTo.end(), inParameter), mListenedTo.end());
}

// --- Point edit ------------------------------------------------------------------------------------

void CProgramJoystickElt::BindJoystickToSelectedPoint()
{
    // A point without its parameters takes the joystick from the program and drives nothing.
    const bool present = mPresent[mSelectedPoint];
    HardControllerManager::GetInstance()->BindJoystickAxesToParameters(
        present ? GetPointParameter(mSelectedPoint, false) : nullptr,
        present ? GetPointParameter(mSelectedPoint, true) : nullptr, mJoystickFullRange);
}

void CProgramJoystickElt::BeginPointEdit()
{
    mEditMode = true;
    BindJoystickToSelectedPoint();
    ValueDisplayerDialog::GetInstance()->ShowMessage(kPointEditMessage);
    Draw();
}

void CProgramJoystickElt::EndPointEdit()
{
    mEditMode = false;
    HardControllerManager::GetInstance()->BindJoystickAxes(CPresetManager::GetCurrentSlot());
    Draw();
}

void CProgramJoystickElt::SelectNextPoint()
{
    if (mSelectedPoint < mPointCount - 1)
        ++mSelectedPoint;
    Update();
    BindJoystickToSelectedPoint();
    Draw();
}

void CProgramJoystickElt::SelectPreviousPoint()
{
    if (mSelectedPoint > 0)
        --mSelectedPoint;
    Update();
    BindJoystickToSelectedPoint();
    Draw();
}

// --- Drawing ---------------------------------------------------------------------------------------

void CProgramJoystickElt::DrawLines(int16_t inLeft, int16_t inTop) const
{
    auto at = [&](int32_t inPoint, int32_t inDx) {
        return Point{ToScreen(inLeft + mPoints[inPoint].x + inDx), ToScreen(inTop + mPoints[inPoint].y + 1)};
    };
    for (int32_t point = 0; point + 1 < mPointCount; ++point)
        if (mPresent[point] && mPresent[point + 1])
            CDisplay::DrawAntialiasedLine(at(point, -1), at(point + 1, -1));
    const int32_t last = mPointCount - 1;
    if ((mFlags & kJoyEltClosed) && mPresent[0] && mPresent[last])
        CDisplay::DrawAntialiasedLine(at(0, -1), at(last, -1));
    if (mFlags & kJoyEltLeadLines) {
        if (mPresent[0])
            CDisplay::DrawAntialiasedLine(Point{inLeft, at(0, 0).y}, at(0, -5));
        if (mPresent[last])
            CDisplay::DrawAntialiasedLine(at(last, 3), Point{ToScreen(inLeft + mWidth - 1), at(last, 0).y});
    }
}

void CProgramJoystickElt::DrawPointMarker(int32_t inPoint, const AlphaImage* inImage, Colour inLabelColour) const
{
    const int16_t x = ToScreen(mBounds.x + mPoints[inPoint].x);
    const int16_t y = ToScreen(mBounds.y + mPoints[inPoint].y);
    if (inImage)
        CDisplay::DrawAlphaImage(Rect{ToScreen(x - inImage->w / 2), ToScreen(y - inImage->h / 2), ToScreen(inImage->w),
                                      ToScreen(inImage->h)},
                                 inImage->pixels);
    const bool release = inPoint == kMaxPoints - 1 && (mFlags & kJoyEltReleaseLabel);
    CDisplay::SetFont(kLabelFont);
    CDisplay::SetForegroundColour(inLabelColour);
    CDisplay::DrawText(Point{ToScreen(x - 2), ToScreen(y - 3)}, release ? kReleaseLabel : kLabels[inPoint], 0);
}

void CProgramJoystickElt::DrawContent()
{
    CDrawState saved;
    CDisplay::SetBackgroundColour(kWhite);
    CDisplay::SetForegroundColour(kBlack);
    mMarkerDrawn = false;
    const int16_t left = mBounds.x;
    const int16_t top = mBounds.y;
    if (mShape == 0) {
        const int16_t half = ToScreen(mWidth / 2);
        CDisplay::DrawCircle(Point{ToScreen(left + half), ToScreen(top + half)}, ToScreen(half - 1), kCircleFlags);
    } else {
        CDisplay::DrawInsetRectangle(Rect{left, top, ToScreen(mWidth), ToScreen(mHeight)}, kRectangleFlags);
    }
    if (mFlags & kJoyEltPolyline) {
        CDisplay::SetBackgroundColour(kBlack);
        DrawLines(left, top);
        CDisplay::SetBackgroundColour(kWhite);
    }
    for (int32_t point = 0; point < mPointCount; ++point)
        if (mPresent[point] && !(mEditMode && point == mSelectedPoint))
            DrawPointMarker(point, mPointImage, kBlack);
    if (mEditMode && mPresent[mSelectedPoint])
        DrawPointMarker(mSelectedPoint, mSelectedPointImage, kWhite);
}

// --- The input marker ------------------------------------------------------------------------------

void CProgramJoystickElt::EraseMarker()
{
    if (mMarkerDrawn && gKeyTimingStatsEnabled.load(std::memory_order_relaxed) == 0)
        Draw();
}

void CProgramJoystickElt::DrawInputMarker(int32_t inX, int32_t inY)
{
    if (!IsVisible() || !IsActive())
        return;
    const int32_t left = mBounds.x;
    const int32_t top = mBounds.y;
    CDisplay::DrawHLine(ToScreen(top + inY + 1), ToScreen(left + 1), ToScreen(left + inX - 1), mMarkerColour);
    CDisplay::DrawVLine(ToScreen(left + inX - 1), ToScreen(top + mBounds.h - 2), ToScreen(top + inY + 1), mMarkerColour);
    mMarkerDrawn = true;
}

void CProgramJoystickElt::OnKeyboardCardValues(const IOToUIEvent& inEvent)
{
    if (!(mFlags & kJoyEltVelocityInput) || inEvent.data[0] != KBD_MSG_TYPE_CFG ||
        inEvent.data[1] != KBD_MSG_TYPE_CFG_SUB_DELTA_T)
        return;
    const uint16_t contactTime = static_cast<uint16_t>(inEvent.data[2] << 8 | inEvent.data[3]);
    mPendingX = ContactTimeX(contactTime);
    if (mPendingY == -1)
        return;
    EraseMarker();
    DrawInputMarker(mPendingX, mPendingY);
    mPendingX = -1;
    mPendingY = -1;
}

void CProgramJoystickElt::OnVelocityEvent(uint32_t inType, uint32_t inVelocity)
{
    if (inType == kNoteOff) {
        EraseMarker();
        mPendingX = -1;
        mPendingY = -1;
        return;
    }
    if (inType != kNoteOn)
        return;
    mMarkerColour = inVelocity == kFullVelocity ? kMarkerRed : kMarkerBlue;
    mPendingY = ScreenY(static_cast<int32_t>(inVelocity) * 128);
    if (mPendingX == -1)
        return;
    EraseMarker();
    if (inVelocity == 0)
        return;
    DrawInputMarker(mPendingX, mPendingY);
    mPendingX = -1;
    mPendingY = -1;
}

int32_t CProgramJoystickElt::CurveXAtRow(int32_t inY) const
{
    for (int32_t i = 0; i + 1 < mPointCount; ++i) {
        const Point a = mPoints[i];
        const Point b = mPoints[i + 1];
        if (mPresent[i] && mPresent[i + 1] && b.y <= inY && inY < a.y)
            return a.x + (b.x - a.x) * (a.y - inY) / (a.y - b.y);
    }
    return mWidth - 5;
}

void CProgramJoystickElt::OnPressure(uint32_t inPressure)
{
    mMarkerColour = inPressure == kFullVelocity ? kMarkerRed : kMarkerBlue;
    const int32_t y = ScreenY(static_cast<int32_t>(inPressure) * 128);
    const int32_t x = CurveXAtRow(y);
    EraseMarker();
    if (inPressure == 0)
        return;
    DrawInputMarker(x, y);
}

void CProgramJoystickElt::OnMidiEvent(uint32_t inMessage)
{
    const uint32_t type = MessageType(inMessage);
    if (mFlags & kJoyEltVelocityInput) {
        OnVelocityEvent(type, SecondData(inMessage));
        return;
    }
    if (!(mFlags & kJoyEltAftertouchInput))
        return;
    if (type == kChannelPressure)
        OnPressure(FirstData(inMessage));
    else if (type == kPolyPressure)
        OnPressure(SecondData(inMessage));
}

void CProgramJoystickElt::StartListening()
{
    if (!(mFlags & (kJoyEltVelocityInput | kJoyEltAftertouchInput)))
        return;
    if (MidiManager* midi = MidiManager::GetInstance())
        midi->AddMidiListener(this);
    if (mFlags & kJoyEltVelocityInput)
        KeyboardCardInterface::RegisterListener(this);
    mListening = true;
}

void CProgramJoystickElt::StopListening()
{
    if (!(mFlags & (kJoyEltVelocityInput | kJoyEltAftertouchInput)))
        return;
    if (MidiManager* midi = MidiManager::GetInstance())
        midi->RemoveMidiListener(this);
    if (mFlags & kJoyEltVelocityInput)
        KeyboardCardInterface::UnregisterListener(this);
    mListening = false;
}

}  // namespace UC
