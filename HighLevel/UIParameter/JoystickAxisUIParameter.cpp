// One axis of a joystick pair.
#include "HighLevel/UIParameter/JoystickAxisUIParameter.h"

#include "HighLevel/Action/ActionSetParameter.h"
#include "HighLevel/DspLinkSender.h"
#include "LowLevel/ThreadOwnership.h"

namespace UC {

// Keeps a copy of both axis values in each axis of a joystick pair, so that a change of either one
// can send a complete X and Y message. Pair makes the two axes listen to each other; a change
// updates the axis's own copy and sends, while news from the partner only updates the other copy.
// TakeAxesFromRecord fills both copies from the stored program values, and DetachAxes breaks the
// link from both sides before either axis goes away.
JoystickAxisUIParameter::JoystickAxisUIParameter(int32_t inTarget, uint8_t inAxis, uint8_t inPair)
    : KalvexUIParameter(static_cast<int8_t>(inTarget), kModuleId, kFirstAxisIndex + 2 * inPair + inAxis),
      mAxis(inAxis), mPair(inPair)
{
    // GetParameterId is already the address given to the base, 8 + 2 * pair + axis: 11 for axis 1
    // of pair 1.
    ActionSetParameter* action = new ActionSetParameter();
    action->Init(inTarget, kModuleId, GetParameterId());
    SetMainKernelAction(action);
}

JoystickAxisUIParameter::~JoystickAxisUIParameter()
{
    DetachAxes();
}

void JoystickAxisUIParameter::SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative,
                                               int16_t inMultiplier, bool inWrap, bool inNoStore)
{
    KalvexUIParameter::SetValueInternal(inFromIO, inValue, inRelative, inMultiplier, inWrap, inNoStore);
    // Read back after the base call, because the stored result need not equal inValue. With
    // inNoStore the passed value is used instead of the record.
    const int16_t own = inNoStore ? inValue : RecordValue();
    (mAxis == 0 ? mXValue : mYValue).store(own, std::memory_order_relaxed);
    uint8_t message[kMessageBytes];
    BuildMessage(message);
    DspLinkSender* link = GetDspLinkSender();
    // The IO thread prepares the message directly; the UI thread must post it across.
    if (inFromIO) {
        UC_ASSERT_IO_THREAD();
        if (link != nullptr) {
            link->IO_PrepareMessage(message, kMessageBytes);
        }
    } else {
        UC_ASSERT_UI_THREAD();
        if (link != nullptr) {
            link->UI_PostMessageToIO(message, kMessageBytes, false);
        }
    }
}

int16_t JoystickAxisUIParameter::RecordValue() const
{
    return GetMainKernelAction() != nullptr ? GetMainKernelAction()->GetValue() : 0;
}

void JoystickAxisUIParameter::TakeAxesFromRecord()
{
    (mAxis == 0 ? mXValue : mYValue).store(RecordValue(), std::memory_order_relaxed);
    if (mOther != nullptr) {
        SetOtherAxisValue(mOther->RecordValue());
    }
}

void JoystickAxisUIParameter::BuildMessage(uint8_t (&outMessage)[kMessageBytes]) const
{
    const uint16_t x = static_cast<uint16_t>(mXValue.load(std::memory_order_relaxed));
    const uint16_t y = static_cast<uint16_t>(mYValue.load(std::memory_order_relaxed));
    outMessage[0] = '$';
    outMessage[1] = static_cast<uint8_t>(GetTarget());
    // Both axes give the same pair number: ids 10 and 11 both yield 1.
    outMessage[2] = static_cast<uint8_t>((GetParameterId() - kFirstAxisIndex) / 2);
    outMessage[3] = 0;
    outMessage[4] = static_cast<uint8_t>(x & 0xFF);
    outMessage[5] = static_cast<uint8_t>(x >> 8);
    outMessage[6] = static_cast<uint8_t>(y & 0xFF);
    outMessage[7] = static_cast<uint8_t>(y >> 8);
}

void JoystickAxisUIParameter::Pair(JoystickAxisUIParameter* inX, JoystickAxisUIParameter* inY)
{
    inX->mOther = inY;
    inY->mOther = inX;
    inX->AddListener(inY);
    inY->AddListener(inX);
}

void JoystickAxisUIParameter::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    // Copies without sending, so the two axes do not answer each other's changes.
    if (inParameter == mOther) {
        SetOtherAxisValue(inValue);
    }
}

void JoystickAxisUIParameter::ParameterDestroyed(UIParameter* inParameter)
{
    // Cleared first, so that DetachAxes does not call into the partner being destroyed.
    if (inParameter == mOther) {
        mOther = nullptr;
    }
    DetachAxes();
}

void JoystickAxisUIParameter::SetOtherAxisValue(int16_t inValue)
{
    (mAxis == 0 ? mYValue : mXValue).store(inValue, std::memory_order_relaxed);
}

void JoystickAxisUIParameter::DetachAxes()
{
    if (mOther != nullptr) {
        JoystickAxisUIParameter* other = mOther;
        mOther = nullptr;
        other->RemoveListener(this);
        // Clears the partner's link too, so its own later detach does not reach back to this axis.
        other->mOther = nullptr;
    }
    RemoveAllListeners();
}

}  // namespace UC
