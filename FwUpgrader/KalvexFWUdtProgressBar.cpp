// The progress dots of the update screen.
#include "FwUpgrader/KalvexFWUdtProgressBar.h"

#include <unistd.h>

#include <cstdio>

#include "LowLevel/CDisplay.h"
#include "LowLevel/Font.h"
#include "Platform/Clock.h"

namespace UC {

namespace {

// Animates the waiting dots of the update screen from a thread of its own. Start launches the
// thread with the bar as its argument; the loop there draws a step, sleeps and counts on without
// end. Each step takes the display lock, so the dots can share the screen with other drawing code
// that takes the same lock. The progress queue plays no part in what is drawn.
constexpr uint32_t kDotsFont = 2;
constexpr int16_t kCentreX = 159;
// The fourth text is three blanks rather than an empty string: drawn opaque, it paints over the
// dots of the step before.
constexpr const char* kDotTexts[4] = {".", "..", "...", "   "};

}  // namespace

// Returns the result of the thread start. The thread keeps the this pointer and its loop has no
// exit, so the bar must live as long as the program.
int KalvexFWUdtProgressBar::Start()
{
    mStarted.store(true, std::memory_order_release);
    Platform::ThreadAttributes attributes;
    attributes.name = "ProgressBar";
    return mThread.Start(ThreadProgessBar, this, attributes, "KalvexFWUdtProgressBar : can't create\n");
}

void KalvexFWUdtProgressBar::DrawStep(uint32_t inStep)
{
    // Held across both the font selection and the drawing, so no other holder of the lock can
    // select another font in between.
    CDisplay::DrawLock drawing;
    Font::Select(kDotsFont);
    // Starts one character width left of the centre: with a width of 10, x would be 159 - 10 =
    // 149. It is the same for all four texts, so the dots grow to the right from a fixed point.
    const int16_t x = static_cast<int16_t>(kCentreX - Font::GetCharWidth(kDotsFont));
    // Step 5 gives 5 % 4 = 1, the two dots. When the 32-bit step wraps to 0 the cycle goes on
    // without a jump, as 2^32 is a multiple of 4.
    CDisplay::DrawText({x, kDotsY}, kDotTexts[inStep % 4], kTextOpaque);
}

void* KalvexFWUdtProgressBar::ThreadProgessBar(void* inBar)
{
    KalvexFWUdtProgressBar* bar = static_cast<KalvexFWUdtProgressBar*>(inBar);
    std::printf("ThreadProgessBar PID= %d\n", static_cast<int>(getpid()));
    bar->mWord = 0;
    for (uint32_t step = 0;; ++step) {
        DrawStep(step);
        // Converted to the nanosecond type before multiplying: 500000 us * 1000 = 500,000,000 ns.
        // Drawing time comes on top, so the period is slightly longer than the sleep.
        Platform::SleepForNs(static_cast<Platform::Nanoseconds>(kStepUs) * 1000);
    }
    return nullptr;
}

}  // namespace UC
