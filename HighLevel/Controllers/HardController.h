// The software object behind one front-panel control: it hands the control's value to its delegate
// and to the parameter it drives, once on the IO thread and once on the UI thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "HighLevel/Controllers/HardControllerDelegate.h"

namespace UC {

class UIParameter;

using ControlId = uint8_t;

class HardController
{
public:
    explicit HardController(ControlId inControlId) : mControlId(inControlId) {}
    virtual ~HardController() = default;

    virtual void IOThreadProcessValue(int16_t inValue);
    virtual void UIThreadProcessValue(int16_t inValue);
    virtual int16_t GetValue() { return 0; }

    bool IsLocked() const { return mLocked.load(std::memory_order_relaxed) != 0; }
    UIParameter* GetParameter() const { return mUIParameter.load(std::memory_order_acquire); }

    // Held by the IO half while it uses its parameter, and by whoever unbinds a parameter that is
    // about to be deleted, so that the IO half never touches a freed one.
    static std::mutex& BindingLock();

    // From the start of a preset operation until the new program's controllers are bound, the
    // bindings to a program slot's parameters are the old program's: a move through them changes
    // nothing. Set and cleared under BindingLock, which the IO half holds while it reads it.
    static void HoldProgramBindings(bool inHold);
    static bool AreProgramBindingsHeld() { return sProgramBindingsHeld.load(std::memory_order_relaxed) != 0; }
    // IO half, under BindingLock: whether a move must leave inParameter alone for the held bindings.
    static bool IsHeld(const UIParameter& inParameter);

    std::atomic<uint8_t> mLocked{0};
    ControlId mControlId;
    std::atomic<HardControllerDelegate*> mDelegate{nullptr};
    std::atomic<UIParameter*> mUIParameter{nullptr};

private:
    static std::atomic<uint8_t> sProgramBindingsHeld;
};

}  // namespace UC
