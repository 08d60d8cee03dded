// The demo player as the threads' loops and the home page use it: its playing flag, the preview, Start and Stop. Song playback comes with
// the demo page.
#pragma once

#include <atomic>

namespace UC {

class DemoPlayer
{
public:
    static DemoPlayer* GetInstance();

    // Stops playback; with inSendToDsp the SONG_MODE stop and PANIC messages go to the DSPs, through
    // this cycle's output on the IO thread or the hand-off ring on the UI thread.
    void Stop(bool inSendToDsp, bool inFromIOThread = false);
    // Builds the PREVIEW phrase of the current preset; false when a file is missing. The phrases
    // come with the demo page: until then there is none.
    bool LoadPreview();
    // Starts the playback of what was loaded.
    void Start();
    bool IsPlaying() const { return mPlaying.load(std::memory_order_relaxed); }

private:
    DemoPlayer() = default;

    std::atomic<bool> mPlaying{false};
};

}  // namespace UC
