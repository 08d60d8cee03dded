// A demo song of any bytes, the first input byte choosing how it is read: as a Standard MIDI file
// (the reader with a listener that checks its calls, then the demo player's list made of it) or as
// the demo player's event cache. The reader's calls come in order, every byte event lies within the
// file; the demo player's list is sorted, and its cache, written and read back, is the same list.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "HighLevel/DemoPlayer.h"
#include "HighLevel/DemoPlayerPresets.h"
#include "HighLevel/MidiFileReader.h"
#include "Platform/Paths.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzInput.h"
#include "tests/Fuzz/FuzzRoot.h"

using namespace UC;

namespace {

// SaveEventCache is given this path, yet its result is opened at kCachePath, so the two must
// differ only in their extension.
constexpr const char* kMidiPath = "/mnt/DataFiles/Demo/FuzzSong.mid";
constexpr const char* kCachePath = "/mnt/DataFiles/Demo/FuzzSong.dat";

// Every slot for every event: the player's routing is its own tests' business.
class AllSlots : public DemoPlayerPresets
{
public:
    int32_t GetCurrentPresetNumber() override { return 0; }
    void LoadMulti(int32_t) override {}
    void LoadPreset(int32_t) override {}
    bool IsLoading() override { return false; }
    uint32_t GetSlotsForMidiEvent(int32_t, int32_t, int32_t) override { return 0x0F; }
    uint32_t GetSlotsOfZone(int32_t) override { return 0x0F; }
    const uint8_t* GetProgramInfo(int32_t) override { return nullptr; }
    const uint8_t* GetMultiInfo(int32_t) override { return nullptr; }
    const int16_t* GetZonesChunk() override { return nullptr; }
    const MidiCCEntry* GetCCEntry(int32_t, int32_t) override { return nullptr; }
    int32_t GetModuleId(int32_t, int32_t, int32_t) override { return 0; }
    UIParameter* GetParameter(int32_t, int32_t, int32_t) override { return nullptr; }
};

// Checks the order of the reader's calls and reads every byte it hands over.
class CheckingListener : public MidiFileReaderListener
{
public:
    explicit CheckingListener(size_t inFileSize) : mFileSize(inFileSize) {}

    // A header may come only between tracks. The count is not judged here but in CheckReader, once
    // reading has ended.
    void OnHeader(uint16_t, uint16_t, uint16_t) override
    {
        FUZZ_CHECK(!mInTrack);
        ++mHeaders;
    }
    void OnTrackStart() override
    {
        FUZZ_CHECK(!mInTrack);
        mInTrack = true;
    }
    void OnTrackEnd() override
    {
        FUZZ_CHECK(mInTrack);
        mInTrack = false;
    }
    void OnNoteOn(float inTime, int32_t inChannel, int32_t, int32_t) override { Event(inTime, inChannel); }
    void OnNoteOff(float inTime, int32_t inChannel, int32_t, int32_t) override { Event(inTime, inChannel); }
    void OnControlChange(float inTime, int32_t inChannel, int32_t, int32_t) override { Event(inTime, inChannel); }
    void OnPitchBend(float inTime, int32_t inChannel, float) override { Event(inTime, inChannel); }
    void OnTextEvent(int32_t, uint32_t inLength, const uint8_t* inData) override { Bytes(inLength, inData); }
    void OnSequencerSpecific(uint32_t inLength, const uint8_t* inData) override { Bytes(inLength, inData); }
    void OnMetaEvent(int32_t, uint32_t inLength, const uint8_t* inData) override { Bytes(inLength, inData); }
    void OnArbitraryBytes(uint32_t inLength, const uint8_t* inData) override { Bytes(inLength, inData); }
    // The message is handed over with its F0 status byte still in front, so that byte is part of
    // the length.
    void OnSysex(uint32_t inLength, const uint8_t* inData) override
    {
        Bytes(inLength, inData);
        FUZZ_CHECK(inData[0] == 0xF0);
    }

    // Set and cleared by the track calls. CheckReader looks at it only after a normal return,
    // since an exception may leave a track open.
    bool mInTrack = false;
    int mHeaders = 0;

private:
    void Event(float inTime, int32_t inChannel)
    {
        FUZZ_CHECK(mInTrack);
        FUZZ_CHECK(inTime >= 0.0f);
        FUZZ_CHECK(inChannel >= 0 && inChannel < 16);
    }
    void Bytes(uint32_t inLength, const uint8_t* inData)
    {
        FUZZ_CHECK(mInTrack);
        // For a file of 10 bytes a length of 11 still passes and 12 fails.
        FUZZ_CHECK(inLength <= mFileSize + 1);
        // The sum is never used; volatile keeps the compiler from dropping the loop, so every byte
        // really is read and a memory checker can see a read outside the buffer.
        volatile uint8_t sum = 0;
        for (uint32_t i = 0; i < inLength; ++i)
            sum = static_cast<uint8_t>(sum + inData[i]);
    }

    size_t mFileSize;
};

// Holds the values of a list node rather than a pointer to it, so a list can still be compared
// after the player has been cleared and filled again.
struct EventCopy
{
    uint8_t message[8];
    uint32_t length;
    uint32_t time;
    bool operator==(const EventCopy& inOther) const
    {
        // All eight message bytes count, whatever the length says, so bytes past the length must
        // survive the cache as well.
        return std::memcmp(message, inOther.message, sizeof(message)) == 0 && length == inOther.length &&
               time == inOther.time;
    }
};

std::vector<EventCopy> List(const DemoPlayer& inPlayer)
{
    std::vector<EventCopy> list;
    for (const DemoEvent* node = inPlayer.GetFirstEvent(); node != nullptr; node = node->mNext) {
        EventCopy copy{};
        std::memcpy(copy.message, node->mMessage, sizeof(copy.message));
        copy.length = node->mLength;
        copy.time = node->mTime;
        list.push_back(copy);
    }
    return list;
}

// The caller must already have written the file to kMidiPath; inFile serves only for its size.
void CheckReader(const std::vector<uint8_t>& inFile)
{
    FILE* file = Platform::OpenFile(kMidiPath, "rb");
    FUZZ_CHECK(file != nullptr);
    CheckingListener listener(inFile.size());
    try {
        MidiFileReader reader(file, &listener);
        reader.Read();
        FUZZ_CHECK(!listener.mInTrack);
    } catch (const ChunkException& exception) {
        // A malformed file may end in this exception, but its text must have a terminating zero
        // within the message buffer.
        FUZZ_CHECK(std::memchr(exception.GetMessage(), 0, ChunkException::kMessageSize) != nullptr);
    }
    // The reader lives inside the try block, so it is gone by now on both paths and the file is
    // closed exactly once.
    std::fclose(file);
    // This holds after an exception too: even an empty file must bring one header call.
    FUZZ_CHECK(listener.mHeaders == 1 || listener.mHeaders == 2);
}

// The cache the player writes of its list, read again, gives the same list.
void CheckCacheRoundTrip(DemoPlayer& ioPlayer)
{
    const std::vector<EventCopy> before = List(ioPlayer);
    const uint32_t tempo = ioPlayer.GetTempo();
    // A longer list is not cached: the song plays from the list itself.
    if (before.size() > size_t(DemoPlayer::kCacheMaxEvents) || !ioPlayer.SaveEventCache(kMidiPath))
        return;
    // Empties the list, so that whatever is compared below can only have come from the cache.
    ioPlayer.ClearForNewRun();
    FILE* cache = Platform::OpenFile(kCachePath, "rb");
    FUZZ_CHECK(cache != nullptr);
    const bool loaded = ioPlayer.LoadEventCache(cache);
    std::fclose(cache);
    // Loading may fail only when there was nothing to save; the list must then still be empty to
    // pass the next check.
    FUZZ_CHECK(loaded || before.empty());
    FUZZ_CHECK(List(ioPlayer) == before);
    // A tempo of 0 before saving is exempt: any tempo is accepted after loading.
    FUZZ_CHECK(!loaded || ioPlayer.GetTempo() == tempo || tempo == 0);
}

// Events with equal times pass, as do lists of no or one event.
void CheckSorted(const DemoPlayer& inPlayer)
{
    const std::vector<EventCopy> list = List(inPlayer);
    for (size_t i = 1; i < list.size(); ++i)
        FUZZ_CHECK(list[i - 1].time <= list[i].time);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    Fuzz::FuzzInput input(inData, inSize);
    // Bit 0 picks the format and bit 1 the note window: 0 reads a MIDI file with notes 0 to 127, 2
    // the same with 36 to 96, and 3 a cache, where bit 1 has no effect.
    const uint8_t mode = input.Byte();
    const std::vector<uint8_t> file = input.Rest();
    // Static because the player, which outlives this call, is given its address.
    static AllSlots sPresets;
    static const bool sFolder = [] {
        std::error_code error;
        std::filesystem::create_directories(Fuzz::FuzzRoot() + "/mnt/DataFiles/Demo", error);
        return true;
    }();
    (void)sFolder;
    DemoPlayer* player = DemoPlayer::GetInstance();
    player->SetPresets(&sPresets);
    player->ClearForNewRun();
    // The player and the files outlast one input, so an earlier cache is deleted and cannot pass
    // for one written in this run.
    std::remove(Platform::HostPath(kCachePath).c_str());
    if (mode & 1) {
        Fuzz::WriteRootFile(kCachePath, file.data(), file.size());
        FILE* cache = Platform::OpenFile(kCachePath, "rb");
        FUZZ_CHECK(cache != nullptr);
        // Any file of at least one byte must load, even one too short for a whole event. The order
        // of its events is not checked.
        FUZZ_CHECK(player->LoadEventCache(cache) == !file.empty());
        std::fclose(cache);
        CheckCacheRoundTrip(*player);
    } else {
        Fuzz::WriteRootFile(kMidiPath, file.data(), file.size());
        CheckReader(file);
        player->SetNoteWindow(mode & 2 ? 36 : 0, mode & 2 ? 96 : 127);
        // An exception skips the remaining checks; the clearing at the end still runs.
        try {
            FUZZ_CHECK(player->ParseMidiFile(kMidiPath));
            CheckSorted(*player);
            CheckCacheRoundTrip(*player);
        } catch (const ChunkException&) {
        }
    }
    player->ClearForNewRun();
    return 0;
}
