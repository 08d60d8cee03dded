// One field of a host state record (one with a `mutex` member), read or replaced under its mutex.
#pragma once

#include <mutex>
#include <utility>

namespace UC {
namespace Platform {
namespace Host {

template <typename State, typename T>
T ReadLocked(State& inState, T State::*inField)
{
    std::lock_guard<std::mutex> lock(inState.mutex);
    return inState.*inField;
}

template <typename State, typename T, typename Value>
void WriteLocked(State& ioState, T State::*inField, Value&& inValue)
{
    std::lock_guard<std::mutex> lock(ioState.mutex);
    ioState.*inField = std::forward<Value>(inValue);
}

}  // namespace Host
}  // namespace Platform
}  // namespace UC
