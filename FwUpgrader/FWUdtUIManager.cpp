// The update program's UI thread.
#include "FwUpgrader/FWUdtUIManager.h"

#include <cstring>

#include "LowLevel/CDisplay.h"
#include "LowLevel/CSynthException.h"

namespace UC {

namespace {

constexpr uint32_t kUiEventHeartBeat = 3;

}  // namespace

void FWUdtUIManager::RunOnce()
{
    if (!mUIEventQueue)
        return;
    FifoMessage message;
    if (mUIEventQueue->TimedRead(&message, kWaitUs) < 0)
        return;
    IOToUIEvent event;
    std::memcpy(&event, &message, sizeof(event));
    try {
        Dispatch(event);
    } catch (const CSynthException& exception) {
        CDisplay::DrawLock drawing;
        CSynthException::Display(exception, "UI THREAD: EXCEPTION");
    } catch (...) {
        CDisplay::DrawLock drawing;
        CDisplay::DrawText({0, 0}, "UI THREAD: UNKNOWN EXCEPTION", 0);
    }
}

// The types of update mode go to the base's dispatch; the main program's own types are dropped.
void FWUdtUIManager::Dispatch(const IOToUIEvent& inEvent)
{
    switch (inEvent.type) {
    case kUiEventMidi:
    case kUiEventSysex:
    case kUiEventControl:
    case kUiEventModuleFeedback:
    case kUiEventRedrawPage:
        DispatchEvent(inEvent);
        break;
    case kUiEventHeartBeat:
        OnUIHeartBeat();
        break;
    default:
        break;
    }
}

}  // namespace UC
