// The standard parameter: fetches its range and texts lazily and echoes IO-thread changes as MIDI.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

// Where a parameter's MIDI echo goes: the slot's MIDI mapping and the MIDI manager.
class MidiEchoRoute
{
public:
    virtual ~MidiEchoRoute() = default;
    // The controller mapped to (module, parameter) in the slot's program, or -1.
    virtual int32_t FindCCOfParameter(int32_t inSlot, int32_t inModuleId, int32_t inParameterId) = 0;
    // The slot's control MIDI channel: -1 none, 0 channel 0, n channel n - 1.
    virtual int32_t GetSliceCtrlMidiChan(int32_t inSlot) = 0;
    virtual void SendControlChange(int32_t inChannel, int32_t inController, int32_t inValue) = 0;
};

// The 7-bit value echoed for a parameter value: value >> 7, or scaled over a custom range (its lower
// end when the range is empty).
int32_t MidiEchoValue(int16_t inValue, bool inCustomRange, int16_t inMin, int16_t inMax);

class KalvexUIParameter : public UIParameter
{
public:
    using UIParameter::UIParameter;
    // From a table of blocks (LowLevel/BlockPool.h): a load creates parameters by the thousand.
    static void* operator new(size_t inBytes);
    static void operator delete(void* inBlock);

    void SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap,
                          bool inNoStore) override;
    // The encoder colour follows the assignable encoders before the listeners are told, all or one.
    void NotifyListeners() override;
    void NotifyListener(UIParameterListener* inListener) override;
    // The encoder colour and the value are looked up once for the whole list.
    void NotifyListenerList(UIParameterListener* const* inListeners, int32_t inCount) override;
    // Display mode, value texts and, for a custom-range parameter, range and transcoding array.
    void InitRange() override;

    void SendMidiCC();
    bool IsRangeInitialised() const { return mRangeInitialised; }
    void SetRangeInitialised(bool inInitialised) { mRangeInitialised = inInitialised; }
    bool GetMidiEcho() const { return mMidiEcho.load(std::memory_order_relaxed); }
    void SetMidiEcho(bool inEcho) { mMidiEcho.store(inEcho, std::memory_order_relaxed); }
    bool AffectsDspLoad() const { return mAffectsDspLoad; }

    // Null puts back the program's own route.
    static void SetMidiEchoRoute(MidiEchoRoute* inRoute);

private:
    bool mRangeInitialised = false;
    std::atomic<bool> mMidiEcho{false};
    bool mAffectsDspLoad = false;
};

}  // namespace UC
