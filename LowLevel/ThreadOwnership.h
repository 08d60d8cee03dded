// Thread-ownership checks of the IO_ and UI_ operations: the recorded thread ids and the switch
// that the application turns on once its threads exist.
#pragma once

#include <pthread.h>

#include <atomic>

#include "LowLevel/ReportAssert.h"

namespace UC {

extern std::atomic<pthread_t> mIOThreadId;
extern std::atomic<pthread_t> mUIThreadId;
extern std::atomic<bool> gThreadAssertionsEnabled;

void SetThreadAssertionsEnabled(bool inEnabled);
// True when the checks are off or the caller is the recorded thread.
bool IsOwnerThread(const std::atomic<pthread_t>& inOwner);

}  // namespace UC

#define UC_ASSERT_IO_THREAD()                                                                        \
    (::UC::IsOwnerThread(::UC::mIOThreadId)                                                          \
         ? true                                                                                      \
         : (::UC::ReportAssert("pthread_equal(pthread_self(), mIOThreadId)", __FILE__, __LINE__), false))
#define UC_ASSERT_UI_THREAD()                                                                        \
    (::UC::IsOwnerThread(::UC::mUIThreadId)                                                          \
         ? true                                                                                      \
         : (::UC::ReportAssert("pthread_equal(pthread_self(), mUIThreadId)", __FILE__, __LINE__), false))
