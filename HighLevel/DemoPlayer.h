// The demo player: reads a demo song or a preview phrase (Standard MIDI files under
// /mnt/DataFiles/Demo/) into a time-sorted list of DSP messages and parameter changes, keeps the
// list of a song in an event cache beside it, and releases the list on the IO thread at the pace
// of the DSPs' clock ticks (24 a quarter note). A song plays on its own multi and the preset
// current before it comes back when it ends or stops; a preview plays over the current preset.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "HighLevel/MidiFileReaderListener.h"
#include "SharedSources/ByteOrder.h"

namespace UC {

class DemoPlayerPresets;

// One entry of the song table, packed as stored.
struct DemoSong
{
    char mTitle[35];
    char mStyle[16];
    char mFileName[50];  // relative to /mnt/DataFiles/
    uint8_t mMulti[2];   // little endian

    uint16_t GetMulti() const { return GetLE16(mMulti); }
};
static_assert(sizeof(DemoSong) == 103, "a song entry is 103 bytes");

// One node of the event list: a DSP message of 4 bytes or a parameter change of 8 (first byte 12).
struct DemoEvent
{
    uint8_t mMessage[8];
    uint32_t mLength;
    uint32_t mTime;  // in ticks
    DemoEvent* mNext;
};

class DemoPlayer : public MidiFileReaderListener
{
public:
    static constexpr int32_t kSongCount = 7;
    static constexpr int32_t kPreviewCount = 19;
    static constexpr int32_t kTicksPerQuarter = 24;
    static constexpr int32_t kMaxEventsPerTick = 4;
    static constexpr int32_t kSongEndTicks = 192;
    static constexpr int32_t kCacheHeaderBytes = 4;
    static constexpr int32_t kCacheRecordBytes = 16;
    static constexpr int32_t kCacheMaxBytes = 200000;
    static constexpr int32_t kCacheMaxEvents = (kCacheMaxBytes - kCacheHeaderBytes) / kCacheRecordBytes;
    static constexpr uint32_t kDefaultTempo = 120;
    // How long Start waits for the song's multi to finish loading.
    static constexpr uint32_t kLoadWaitMs = 5000;
    static constexpr uint32_t kLoadPollMs = 10;

    static DemoPlayer* GetInstance();
    // Song 0..6 and preview 0..18; null outside.
    static const DemoSong* GetSong(int32_t inIndex);
    static const char* GetPreviewFile(int32_t inIndex);

    bool IsPlaying() const { return mPlaying.load(std::memory_order_acquire); }
    uint8_t GetSelectedSong() const { return mSelectedSong; }
    bool IsSongMode() const { return mSongMode; }

    // UI thread.
    bool SelectSong(int32_t inIndex);
    bool LoadPreview();
    void Start();
    // Stops playback and empties the list; ends song mode. With inSendToDsp the SONG_MODE stop and
    // PANIC go to the DSPs, through this cycle's output when inFromIOThread, else the hand-off ring.
    void Stop(bool inSendToDsp, bool inFromIOThread = false);
    // IO thread, once for each clock tick of the DSPs.
    void Tick();

    // Any thread: asks the UI thread to play song inIndex as the demo page does (a song that
    // plays is stopped first), -1 to stop; carried out by ProcessSongRequest.
    static void PostSongRequest(int32_t inIndex);
    void ProcessSongRequest();

    // The steps.
    bool ParseMidiFile(const char* inPath);
    bool SaveEventCache(const char* inMidiPath);
    bool LoadEventCache(FILE* inStream);
    void SortEvents();
    void AppendEvent(DemoEvent* inNode);
    void ClearEvents();

    // The reader's callbacks that make events.
    void OnNoteOn(float inTime, int32_t inChannel, int32_t inNote, int32_t inVelocity) override;
    void OnNoteOff(float inTime, int32_t inChannel, int32_t inNote, int32_t inVelocity) override;
    void OnControlChange(float inTime, int32_t inChannel, int32_t inController, int32_t inValue) override;
    void OnPitchBend(float inTime, int32_t inChannel, float inBend) override;
    void OnTempo(float inTime, uint32_t inMicrosecondsPerQuarter) override;

    // What the tests look at and set.
    const DemoEvent* GetFirstEvent() const { return mFirstEvent; }
    int32_t GetEventCount() const;
    uint32_t GetTempo() const { return mTempo; }
    int32_t GetTickCounter() const { return mTickCounter.load(std::memory_order_relaxed); }
    void SetNoteWindow(int32_t inLowest, int32_t inHighest);
    void SetZone(int32_t inZone) { mZone = inZone; }
    // Null: the preset manager.
    void SetPresets(DemoPlayerPresets* inPresets);
    // Back to the state after construction (list freed, tempo 120, no song mode, no request).
    void ClearForNewRun();

private:
    DemoPlayer() = default;

    DemoPlayerPresets& Presets();
    // The file's events appended, unsorted; false when it does not open.
    bool ReadMidiFile(const char* inPath);
    void AppendMessage(float inTime, const uint8_t (&inMessage)[8], uint32_t inLength);
    void AppendNote(float inTime, int32_t inStatus, int32_t inChannel, int32_t inNote, int32_t inVelocity);
    bool LoadProgramPreview(int32_t inNumber);
    bool LoadMultiPreview(int32_t inNumber);
    void SendEvent(const DemoEvent& inEvent);
    void PostSongEnd();
    void PostToDsp(const uint8_t* inMessage, int32_t inLength, bool inFromIOThread);
    void SendTempoAndSync(int16_t inTempo, int16_t inSync, bool inAndGetValue);

    uint8_t mSelectedSong = 0;
    std::atomic<bool> mPlaying{false};
    bool mSongMode = false;
    DemoEvent* mFirstEvent = nullptr;
    DemoEvent* mLastEvent = nullptr;
    std::atomic<DemoEvent*> mCursor{nullptr};
    uint32_t mTempo = kDefaultTempo;
    int32_t mLowestNote = 0;
    int32_t mHighestNote = 127;
    int32_t mZone = -1;
    std::atomic<int32_t> mTickCounter{0};
    // Set by the IO thread while it is inside Tick: Stop frees no node before it is clear.
    std::atomic<bool> mInTick{false};
    int32_t mReturnPreset = -1;
    std::atomic<DemoPlayerPresets*> mPresets{nullptr};
    static std::atomic<int32_t> sSongRequest;
};

}  // namespace UC
