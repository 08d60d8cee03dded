// The demo player: tables, event list, cache, song and preview loading, and playback.
#include "HighLevel/DemoPlayer.h"

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/DemoPlayerPresets.h"
#include "HighLevel/DspLinkSender.h"
#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/MidiFileReader.h"
#include "HighLevel/MidiMapping.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SettingsFileWriter.h"
#include "LowLevel/IOToUIEvent.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/UIParameter/UIParameter.h"
#include "SharedSources/SharedTools.h"
#include "Platform/Paths.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/PresetManagerDef.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

namespace UC {

namespace {

// Turns MIDI files into a linked list of ready-made DSP messages and plays it from Tick on the IO
// thread. SelectSong or LoadPreview fills the list, through the reader's callbacks or from a
// song's cache; Start then resets cursor and counter and sets mPlaying. Tick sends what is due
// and, after a stretch without events, posts a song-end event. Stop clears the flag, waits on the
// UI thread until no Tick is running, and frees the list. mPlaying and mInTick guard the list
// between the two threads, and a song request travels through a single atomic.
constexpr const char* kDataFiles = "/mnt/DataFiles/";
constexpr const char* kCacheExtension = ".dat";

// Runs at compile time, so the texts are copied by hand, and one too long for its field would not
// compile. The zeroed record supplies the terminators. The multi number is stored low byte first:
// 1095 becomes 71 and 4.
constexpr DemoSong Song(const char* inTitle, const char* inStyle, const char* inFile, uint16_t inMulti)
{
    DemoSong song{};
    for (int i = 0; inTitle[i] != '\0'; ++i)
        song.mTitle[i] = inTitle[i];
    for (int i = 0; inStyle[i] != '\0'; ++i)
        song.mStyle[i] = inStyle[i];
    for (int i = 0; inFile[i] != '\0'; ++i)
        song.mFileName[i] = inFile[i];
    song.mMulti[0] = static_cast<uint8_t>(inMulti);
    song.mMulti[1] = static_cast<uint8_t>(inMulti >> 8);
    return song;
}

constexpr DemoSong kSongs[DemoPlayer::kSongCount] = {
    Song("Demo 1", "Electro", "Demo/Demo1.mid", 1095),
    Song("Demo 2", "Ambient", "Demo/Demo2.mid", 1096),
    Song("Demo 3", "SoundTrack", "Demo/Demo3.mid", 1097),
    Song("Demo 4", "Trance", "Demo/Demo4.mid", 1098),
    Song("Demo 5", "Blues", "Demo/Demo5.mid", 1099),
    Song("Demo 6", "Boogie", "Demo/Demo6.mid", 1104),
    Song("Demo 7", "Electro", "Demo/Demo7.mid", 1105),
};

// Indexed by program type 0..14, then by multi group 0..3.
constexpr const char* kPreviewFiles[DemoPlayer::kPreviewCount] = {
    "Demo/Preview_Ambient.mid",      "Demo/Preview_arpeggio.mid",    "Demo/Preview_Bass.mid",
    "Demo/Preview_bells_FM.mid",     "Demo/Preview_Brass.mid",       "Demo/Preview_bells_FM.mid",
    "Demo/Preview_Sequence_FX.mid",  "Demo/Preview_Guitar.mid",      "Demo/Preview_Keyboard.mid",
    "Demo/Preview_Lead.mid",         "Demo/Preview_Pad_Strings.mid", "Demo/Preview_Percussive.mid",
    "Demo/Preview_Sequence_FX.mid",  "Demo/Preview_Pad_Strings.mid", "Demo/Preview_Piano_other.mid",
    "Demo/MultiSequence.mid",        "Demo/MultiPad.mid",            "Demo/MultiKeyboard.mid",
    "Demo/MultiBass.mid",
};

constexpr int32_t kLastProgramType = 14;
constexpr int32_t kFirstMultiPreview = 15;
// One above the highest group, so that the first real group found in LoadMultiPreview compares
// lower and replaces it.
constexpr int32_t kNoGroup = 4;
// The multi group of each program type: 0 sequence, 1 pad, 2 keyboard, 3 bass; a lower group wins.
constexpr int32_t kGroupOfType[kLastProgramType + 1] = {1, 1, 3, 2, 2, 0, 0, 3, 2, 2, 1, 0, 0, 1, 0};

// Controllers sent to the slots as they are; the others go through the programs' MIDI mappings.
constexpr int32_t kDirectControllers[] = {1, 33, 4, 36, 120, 123};

constexpr int32_t kGlobalTarget = 0;
constexpr int32_t kGlobalModule = 93;
constexpr int32_t kTempoParameter = 4;
constexpr int32_t kSyncParameter = 8;
constexpr int kStartupTempoSetting = 13;
constexpr int kGlobalSynchroSetting = 14;
constexpr uint8_t kSongModeStart = 1;
constexpr uint8_t kSongModeStop = 0;
constexpr int32_t kPageEventSongPlaying = 0;
constexpr int32_t kPageEventPreviewStopped = 2;
// Differs from -1 on purpose of the test in ProcessSongRequest: a request of -1 stops the playing
// song and starts none, while -2 does nothing.
constexpr int32_t kNoRequest = -2;

bool IsDirectController(int32_t inController)
{
    for (int32_t controller : kDirectControllers)
        if (controller == inController)
            return true;
    return false;
}

// A time past the range of the tick counter (a file's delta times can add up to 2^32 ticks of a
// division of 1) is the last tick, not an undefined conversion.
uint32_t Ticks(float inTime)
{
    const float ticks = inTime * static_cast<float>(DemoPlayer::kTicksPerQuarter);
    // The limit is 2^32, which a float holds exactly; UINT32_MAX has no exact float. A value that
    // is not a number fails the comparison too and gives the last tick.
    return ticks < 4294967296.0f ? static_cast<uint32_t>(ticks) : UINT32_MAX;
}

std::string DataFile(const char* inName)
{
    return std::string(kDataFiles) + inName;
}

// The cache beside a MIDI file: its last four characters replaced by ".dat".
std::string CachePath(const char* inMidiPath);

// The cache holds the song's events unless the song file was written after it: a song the host
// replaced is read again and its cache rewritten. A cache without its song still serves.
bool IsCacheOfFile(const std::string& inMidiPath)
{
    struct stat song;
    struct stat cache;
    if (stat(Platform::HostPath(CachePath(inMidiPath.c_str())).c_str(), &cache) != 0)
        return false;
    if (stat(Platform::HostPath(inMidiPath).c_str(), &song) != 0)
        return true;
    // Whole seconds decide first, nanoseconds only within the same second. Equal times count as a
    // valid cache.
    if (cache.st_mtim.tv_sec != song.st_mtim.tv_sec)
        return cache.st_mtim.tv_sec > song.st_mtim.tv_sec;
    return cache.st_mtim.tv_nsec >= song.st_mtim.tv_nsec;
}

std::string CachePath(const char* inMidiPath)
{
    std::string path = inMidiPath;
    // "Demo/Demo1.mid" gives "Demo/Demo1.dat". A name shorter than four characters would leave
    // just the extension.
    return path.substr(0, path.size() >= 4 ? path.size() - 4 : 0) + kCacheExtension;
}

// 4 and 8 are the two lengths that AppendMessage is given. In a parameter record byte 1 is the
// program slot, which SendEvent later uses to find the parameter.
bool IsKeptRecord(const DemoEvent& inEvent)
{
    if (inEvent.mLength == 4)
        return true;
    return inEvent.mLength == 8 && inEvent.mMessage[1] >= 1 && inEvent.mMessage[1] <= 4;
}

}  // namespace

std::atomic<int32_t> DemoPlayer::sSongRequest{kNoRequest};

DemoPlayer* DemoPlayer::GetInstance()
{
    static DemoPlayer* sInstance = new DemoPlayer();
    return sInstance;
}

const DemoSong* DemoPlayer::GetSong(int32_t inIndex)
{
    return (inIndex >= 0 && inIndex < kSongCount) ? &kSongs[inIndex] : nullptr;
}

const char* DemoPlayer::GetPreviewFile(int32_t inIndex)
{
    return (inIndex >= 0 && inIndex < kPreviewCount) ? kPreviewFiles[inIndex] : nullptr;
}

// The player's own preset object serves until SetPresets installs another, and again after
// SetPresets(nullptr). The acquire load pairs with the release store there, so a newly installed
// object is seen fully built.
DemoPlayerPresets& DemoPlayer::Presets()
{
    static DemoPlayerPresets sPresetManager;
    DemoPlayerPresets* presets = mPresets.load(std::memory_order_acquire);
    return presets != nullptr ? *presets : sPresetManager;
}

void DemoPlayer::SetPresets(DemoPlayerPresets* inPresets)
{
    mPresets.store(inPresets, std::memory_order_release);
}

// Frees the list without the wait on mInTick that Stop makes, so no Tick may be running when this
// is called. Nothing is sent to the DSP and no preset is reloaded.
void DemoPlayer::ClearForNewRun()
{
    mPlaying = false;
    ClearEvents();
    mTempo = kDefaultTempo;
    mSongMode = false;
    mSelectedSong = 0;
    mLowestNote = 0;
    mHighestNote = 127;
    mZone = -1;
    mTickCounter = 0;
    mReturnPreset = -1;
    sSongRequest = kNoRequest;
}

// AppendNote applies the window while a file is being read, so it must be set before the read;
// events already in the list keep their notes.
void DemoPlayer::SetNoteWindow(int32_t inLowest, int32_t inHighest)
{
    mLowestNote = inLowest;
    mHighestNote = inHighest;
}

int32_t DemoPlayer::GetEventCount() const
{
    int32_t count = 0;
    for (const DemoEvent* node = mFirstEvent; node != nullptr; node = node->mNext)
        ++count;
    return count;
}

// The event list.

void DemoPlayer::AppendEvent(DemoEvent* inNode)
{
    // The list takes ownership of the node and ClearEvents deletes it. The tail pointer makes each
    // append a single step, however long the song.
    inNode->mNext = nullptr;
    if (mLastEvent != nullptr)
        mLastEvent->mNext = inNode;
    else
        mFirstEvent = inNode;
    mLastEvent = inNode;
}

void DemoPlayer::ClearEvents()
{
    for (DemoEvent* node = mFirstEvent; node != nullptr;) {
        // The link is read before the node that holds it is deleted.
        DemoEvent* next = node->mNext;
        delete node;
        node = next;
    }
    mFirstEvent = nullptr;
    mLastEvent = nullptr;
    // The cursor points into the list, so it must not outlive the nodes.
    mCursor.store(nullptr, std::memory_order_release);
}

// Swaps the contents of neighbours and leaves the links alone, so the first and last pointers stay
// valid. Each pass carries the latest remaining event to the end: times 10, 5, 7 become 5, 7, 10
// after one. The work grows with the square of the event count; a cached song is stored sorted and
// skips it.
void DemoPlayer::SortEvents()
{
    int32_t count = GetEventCount();
    // Full bubble passes: equal times keep their file order.
    for (int32_t pass = 1; pass < count; ++pass) {
        for (DemoEvent* node = mFirstEvent; node != nullptr && node->mNext != nullptr; node = node->mNext) {
            DemoEvent* next = node->mNext;
            if (next->mTime >= node->mTime)
                continue;
            DemoEvent held = *node;
            std::memcpy(node->mMessage, next->mMessage, sizeof node->mMessage);
            node->mLength = next->mLength;
            node->mTime = next->mTime;
            std::memcpy(next->mMessage, held.mMessage, sizeof next->mMessage);
            next->mLength = held.mLength;
            next->mTime = held.mTime;
        }
    }
}

void DemoPlayer::AppendMessage(float inTime, const uint8_t (&inMessage)[8], uint32_t inLength)
{
    DemoEvent* node = new DemoEvent{};
    // All 8 bytes are copied whatever the length, so a 4-byte message carries zeros in its second
    // half.
    std::memcpy(node->mMessage, inMessage, sizeof inMessage);
    node->mLength = inLength;
    node->mTime = Ticks(inTime);
    AppendEvent(node);
}

// The reader's callbacks.

void DemoPlayer::OnTempo(float, uint32_t inMicrosecondsPerQuarter)
{
    // 500000 microseconds give 120 beats per minute and 700000 give 85, the fraction being
    // dropped. Tempo changes do not enter the event list: the last one in the file sets the tempo
    // for the whole song.
    if (inMicrosecondsPerQuarter != 0)
        mTempo = 60000000u / inMicrosecondsPerQuarter;
}

// Moves a note by octaves into the window, then stores it with its target slots. With a window of
// 48 to 60, note 70 becomes 58 and note 40 becomes 52. In a window narrower than an octave the
// lower limit wins: with 60 to 64, note 70 drops to 58 and returns to 70.
void DemoPlayer::AppendNote(float inTime, int32_t inStatus, int32_t inChannel, int32_t inNote, int32_t inVelocity)
{
    int32_t note = inNote;
    while (note > mHighestNote && note >= 0)
        note -= 12;
    // With a highest note of 2, note 3 falls to -9 and has no place in the MIDI range, so it is
    // dropped.
    if (note < 0)
        return;
    while (note < mLowestNote && note <= 127)
        note += 12;
    // The same at the top: with a lowest note of 125, note 119 rises to 131 and is dropped.
    if (note > 127)
        return;
    // Without a zone the file's channel decides which slots play; a preview sets a zone, and its
    // notes go to that zone's slots whatever their channel.
    const uint32_t mask = mZone == -1 ? Presets().GetSlotsForMidiEvent(inChannel, inStatus, note) : Presets().GetSlotsOfZone(mZone);
    // The low half of the status byte carries a mask of program slots in place of a MIDI channel:
    // a note-on for slots 1 and 3 has mask 5 and becomes 0x95.
    const uint8_t message[8] = {CommandCode_MIDI_EVENT, static_cast<uint8_t>(inStatus | (mask & 0x0F)),
                                static_cast<uint8_t>(note), static_cast<uint8_t>(inVelocity)};
    AppendMessage(inTime, message, 4);
}

void DemoPlayer::OnNoteOn(float inTime, int32_t inChannel, int32_t inNote, int32_t inVelocity)
{
    // MIDI lets a note-on with velocity 0 stand for a note-off, so it is stored as one.
    if (inVelocity == 0) {
        OnNoteOff(inTime, inChannel, inNote, inVelocity);
        return;
    }
    AppendNote(inTime, 0x90, inChannel, inNote, inVelocity);
}

void DemoPlayer::OnNoteOff(float inTime, int32_t inChannel, int32_t inNote, int32_t inVelocity)
{
    AppendNote(inTime, 0x80, inChannel, inNote, inVelocity);
}

void DemoPlayer::OnControlChange(float inTime, int32_t inChannel, int32_t inController, int32_t inValue)
{
    // Controller 0 is bank select in MIDI and is left out of the playback.
    if (inController == 0)
        return;
    const uint32_t mask = Presets().GetSlotsForMidiEvent(inChannel, 0xB0, inController);
    if (IsDirectController(inController)) {
        if (mask == 0)
            return;
        const uint8_t message[8] = {CommandCode_MIDI_EVENT, static_cast<uint8_t>(0xB0 | (mask & 0x0F)),
                                    static_cast<uint8_t>(inController), static_cast<uint8_t>(inValue)};
        AppendMessage(inTime, message, 4);
        return;
    }
    if (inController < 1 || inController >= kMidiCCCount)
        return;
    // The 7-bit value moves to the top of a 14-bit range: 64 becomes 8192 and 127 becomes 16256.
    const uint16_t value = static_cast<uint16_t>((inValue & 0x7F) << 7);
    for (int32_t slot = 1; slot <= 4; ++slot) {
        // Bit 0 of the mask is slot 1. Each slot maps controllers by its own program, so one
        // control change can add up to four records.
        if ((mask & (1u << (slot - 1))) == 0)
            continue;
        const MidiCCEntry* entry = Presets().GetCCEntry(slot, inController);
        // A kind or instance of 0xFF means that the controller drives no parameter in this slot.
        if (entry == nullptr || entry->GetKind() == 0xFF || entry->GetInstance() == 0xFF)
            continue;
        // SendEvent reads these bytes back by position, as does the slot test in IsKeptRecord, so
        // the layout has to change in all of them together. Old cache files hold it as well.
        const uint8_t message[8] = {CommandCode_SET_PARAMETER,
                                    static_cast<uint8_t>(slot),
                                    entry->GetLevel(),
                                    entry->GetKind(),
                                    entry->GetInstance(),
                                    static_cast<uint8_t>(entry->GetParameterWord()),
                                    static_cast<uint8_t>(value),
                                    static_cast<uint8_t>(value >> 8)};
        AppendMessage(inTime, message, 8);
    }
}

void DemoPlayer::OnPitchBend(float inTime, int32_t inChannel, float inBend)
{
    const uint32_t mask = Presets().GetSlotsForMidiEvent(inChannel, 0xE0, 0);
    // Shifts the bend to a 14-bit value sent as two 7-bit halves, low half first: 0 gives 8192,
    // stored as 0 and 64; 0.5 gives 12288, stored as 0 and 96.
    const int32_t value = static_cast<int32_t>(inBend * 8192.0f + 8192.0f);
    const uint8_t message[8] = {CommandCode_MIDI_EVENT, static_cast<uint8_t>(0xE0 | (mask & 0x0F)),
                                static_cast<uint8_t>(value & 0x7F), static_cast<uint8_t>((value >> 7) & 0x7F)};
    AppendMessage(inTime, message, 4);
}

// Files.

bool DemoPlayer::ReadMidiFile(const char* inPath)
{
    FILE* file = Platform::OpenFile(inPath, "rb");
    if (file == nullptr)
        return false;
    // A malformed file ends in ChunkException with the events before the error in the list; the
    // file is closed on the way out.
    try {
        // While it runs, the reader calls this object's note, controller, bend and tempo
        // functions, which append to the list in file order.
        MidiFileReader reader(file, this);
        reader.Read();
    } catch (...) {
        std::fclose(file);
        throw;
    }
    std::fclose(file);
    return true;
}

bool DemoPlayer::ParseMidiFile(const char* inPath)
{
    if (!ReadMidiFile(inPath))
        return false;
    // Playback needs ascending times, since Tick stops at the first event that is not yet due.
    SortEvents();
    return true;
}

bool DemoPlayer::SaveEventCache(const char* inMidiPath)
{
    const int32_t count = GetEventCount();
    if (count > kCacheMaxEvents) {
        // A cache of more would not be read back whole; the song plays from its list.
        std::printf("DemoPlayer: %d events, no cache written\n", static_cast<int>(count));
        return true;
    }
    // The image starts with the tempo, followed by 16 bytes per event: length, 8 message bytes,
    // time. Numbers are little-endian, and LoadEventCache expects the same offsets.
    std::vector<uint8_t> image(static_cast<size_t>(kCacheHeaderBytes + kCacheRecordBytes * count));
    SetLE32(image.data(), mTempo);
    uint8_t* record = image.data() + kCacheHeaderBytes;
    for (const DemoEvent* node = mFirstEvent; node != nullptr; node = node->mNext, record += kCacheRecordBytes) {
        SetLE32(record, node->mLength);
        std::memcpy(record + 4, node->mMessage, sizeof node->mMessage);
        SetLE32(record + 12, node->mTime);
    }
    return WriteWholeFile(CachePath(inMidiPath).c_str(), image.data(), image.size());
}

bool DemoPlayer::LoadEventCache(FILE* inStream)
{
    // Reading one byte tells an empty file from a filled one; ungetc puts it back so that the
    // header is still read whole.
    const int first = std::fgetc(inStream);
    if (first == EOF)
        return false;
    std::ungetc(first, inStream);
    std::vector<uint8_t> image(kCacheMaxBytes);
    const size_t size = std::fread(image.data(), 1, image.size(), inStream);
    // A stored tempo of 0 is ignored and the present one stays.
    if (size >= static_cast<size_t>(kCacheHeaderBytes) && GetLE32(image.data()) != 0)
        mTempo = GetLE32(image.data());
    // The test asks for a complete record, so a cut-off tail is left unread. No sort follows,
    // because the list was sorted before it was saved.
    for (size_t at = kCacheHeaderBytes; at + kCacheRecordBytes <= size; at += kCacheRecordBytes) {
        DemoEvent node{};
        node.mLength = GetLE32(&image[at]);
        std::memcpy(node.mMessage, &image[at + 4], sizeof node.mMessage);
        node.mTime = GetLE32(&image[at + 12]);
        // A record of another length, or a parameter change for no program slot, is dropped.
        if (IsKeptRecord(node))
            AppendEvent(new DemoEvent(node));
    }
    return true;
}

bool DemoPlayer::SelectSong(int32_t inIndex)
{
    const DemoSong* song = GetSong(inIndex);
    if (!UC_ASSERT_TEXT(song != nullptr, "inSongIndex < DEMO_SONG_NUMBER"))
        return false;
    mSelectedSong = static_cast<uint8_t>(inIndex);
    // Must come before LoadMulti, or Stop would return to the demo's own multi instead of the
    // preset the user had.
    mReturnPreset = Presets().GetCurrentPresetNumber();
    Presets().LoadMulti(song->GetMulti());
    // An earlier preview may have left a zone and a note window behind; a song is routed by
    // channel and keeps its notes as written.
    mZone = -1;
    SetNoteWindow(0, 127);
    mSongMode = true;
    const std::string path = DataFile(song->mFileName);
    // A cache that exists but does not open gives null as well, and the MIDI file is then parsed.
    FILE* cache = IsCacheOfFile(path) ? Platform::OpenFile(CachePath(path.c_str()).c_str(), "rb") : nullptr;
    if (cache != nullptr) {
        const bool loaded = LoadEventCache(cache);
        std::fclose(cache);
        return loaded;
    }
    if (!ParseMidiFile(path.c_str())) {
        ReportAssert("0", __FILE__, __LINE__);
        return false;
    }
    return SaveEventCache(path.c_str());
}

bool DemoPlayer::LoadProgramPreview(int32_t inNumber)
{
    const uint8_t* info = Presets().GetProgramInfo(inNumber);
    // A program without information, or with a type above 14, gets the phrase of type 14. The type
    // is also the index into the first fifteen preview files.
    int32_t type = info != nullptr ? info[kProgramInfoType] : kLastProgramType;
    if (type > kLastProgramType)
        type = kLastProgramType;
    SetNoteWindow(0, 127);
    mZone = 0;
    return ParseMidiFile(DataFile(kPreviewFiles[type]).c_str());
}

// Builds one combined phrase: each active zone gets the file of the lowest group among its
// programs, read with that zone's slots and note window. A zone with program types 2 and 9 has
// groups 3 and 2, so group 2 wins and file 17, the keyboard phrase, is read.
bool DemoPlayer::LoadMultiPreview(int32_t inNumber)
{
    const uint8_t* info = Presets().GetMultiInfo(inNumber);
    const int16_t* zones = Presets().GetZonesChunk();
    if (info == nullptr || zones == nullptr)
        return false;
    for (int32_t zone = 0; zone < kZoneCount; ++zone) {
        if (zones[ZoneWord(zone, kZoneActive)] == 0)
            continue;
        int32_t group = kNoGroup;
        for (int32_t slot = 0; slot < kZoneCount; ++slot) {
            const uint16_t program = GetLE16(info + kMultiInfoPrograms + 2 * slot);
            const uint8_t* programInfo = program != 0xFFFF ? Presets().GetProgramInfo(program) : nullptr;
            // The chunk numbers zones from 1 and the loop from 0, hence the added 1. A program
            // number of 0xFFFF marks a slot without a program.
            if (zones[kSlotZoneWord + slot] != zone + 1 || programInfo == nullptr)
                continue;
            const int32_t type = programInfo[kProgramInfoType];
            const int32_t typeGroup = kGroupOfType[type > kLastProgramType ? kLastProgramType : type];
            if (typeGroup < group)
                group = typeGroup;
        }
        // An active zone without a usable program adds no phrase.
        if (group == kNoGroup)
            continue;
        // Zone and window come before the read because AppendNote uses both for every note that
        // the file delivers.
        mZone = zone;
        SetNoteWindow(zones[ZoneWord(zone, kZoneLoNote)], zones[ZoneWord(zone, kZoneHiNote)]);
        if (!ReadMidiFile(DataFile(kPreviewFiles[kFirstMultiPreview + group]).c_str()))
            return false;
    }
    // The phrases were appended one after another, each from its own start; one sort at the end
    // interleaves them so that they play together.
    SortEvents();
    return true;
}

bool DemoPlayer::LoadPreview()
{
    const int32_t number = Presets().GetCurrentPresetNumber();
    bool loaded = false;
    if (number >= PresetManagerDef::GetFactoryProgramStart() && number <= PresetManagerDef::GetUserProgramEnd())
        loaded = LoadProgramPreview(number);
    else if (number >= PresetManagerDef::GetFactoryMultiStart() && number <= PresetManagerDef::GetUserMultiEnd())
        loaded = LoadMultiPreview(number);
    else
        ReportAssert("0", __FILE__, __LINE__);
    // A phrase that is missing leaves nothing behind for the next preview to append to.
    if (!loaded)
        ClearEvents();
    return loaded;
}

// Playback.

void DemoPlayer::PostToDsp(const uint8_t* inMessage, int32_t inLength, bool inFromIOThread)
{
    DspLinkSender* sender = GetDspLinkSender();
    if (sender == nullptr)
        return;
    // inFromIOThread must be true to the calling thread, since it picks between the sender's IO
    // call and its posting call for the UI thread. Without a sender the message is dropped.
    if (inFromIOThread)
        sender->IO_PrepareMessage(inMessage, inLength);
    else
        sender->UI_PostMessageToIO(inMessage, inLength, false);
}

void DemoPlayer::SendTempoAndSync(int16_t inTempo, int16_t inSync, bool inAndGetValue)
{
    if (inAndGetValue) {
        // The call needs somewhere to put the displayed value and unit; both are discarded.
        SoftSingle displayValue;
        int32_t unit = 0;
        UI_SendParameterToDspAndGetValue(kGlobalTarget, kGlobalModule, kTempoParameter, inTempo, false, &displayValue, &unit);
        UI_SendParameterToDspAndGetValue(kGlobalTarget, kGlobalModule, kSyncParameter, inSync, false, &displayValue, &unit);
        return;
    }
    UI_SendParameterToDsp(kGlobalTarget, kGlobalModule, kTempoParameter, inTempo, false);
    UI_SendParameterToDsp(kGlobalTarget, kGlobalModule, kSyncParameter, inSync, false);
}

void DemoPlayer::Start()
{
    UC_ASSERT_UI_THREAD();
    // Stop empties the event list, so a new song has to be loaded after the old one was stopped,
    // as ProcessSongRequest does.
    if (IsPlaying())
        Stop(true);
    if (mSongMode)
        LedMgr::GetInstance()->SetLed(LedMgr::kDemoLed, true, true, false);
    std::printf("Before While\n");
    uint32_t waited = 0;
    // Blocks the UI thread while a preset load is under way, in steps of kLoadPollMs and for no
    // longer than kLoadWaitMs.
    while (Presets().IsLoading() && waited < kLoadWaitMs) {
        SleepMs(kLoadPollMs);
        waited += kLoadPollMs;
    }
    std::printf("After While\n");
    if (Presets().IsLoading()) {
        std::printf("DemoPlayer: the preset load did not end within %u ms, the song does not start\n",
                    static_cast<unsigned>(kLoadWaitMs));
        if (mSongMode)
            LedMgr::GetInstance()->SetLed(LedMgr::kDemoLed, false, true, false);
        return;
    }
    const uint8_t songMode[4] = {CommandCode_SONG_MODE, kSongModeStart, 0, 0};
    PostToDsp(songMode, sizeof songMode, false);
    SendTempoAndSync(static_cast<int16_t>(mTempo), 0, true);
    mTickCounter.store(0, std::memory_order_relaxed);
    mCursor.store(mFirstEvent, std::memory_order_relaxed);
    // The list, cursor and counter are complete before the IO thread sees the flag.
    mPlaying.store(true, std::memory_order_seq_cst);
}

void DemoPlayer::Stop(bool inSendToDsp, bool inFromIOThread)
{
    if (inFromIOThread)
        UC_ASSERT_IO_THREAD();
    else
        UC_ASSERT_UI_THREAD();
    // Stop clears mPlaying and then reads mInTick, while Tick sets mInTick and then reads
    // mPlaying. With sequential consistency at least one of them sees the other's store, so the
    // nodes are not freed under a running Tick. Weaker ordering would allow both to miss it.
    mPlaying.store(false, std::memory_order_seq_cst);
    if (inSendToDsp) {
        const uint8_t songMode[4] = {CommandCode_SONG_MODE, kSongModeStop, 0, 0};
        const uint8_t panic[4] = {CommandCode_PANIC, 0, 0, 0};
        // Once the flag is down, note-offs still in the list are no longer sent; the panic message
        // follows the song-mode message.
        PostToDsp(songMode, sizeof songMode, inFromIOThread);
        PostToDsp(panic, sizeof panic, inFromIOThread);
    }
    // A Tick that saw the flag set still reads the nodes: they stay until it has left.
    while (!inFromIOThread && mInTick.load(std::memory_order_seq_cst))
        SleepMs(1);
    // The wait above is skipped on the IO thread: Tick runs there too, so the thread would be
    // waiting for itself.
    mTickCounter.store(0, std::memory_order_relaxed);
    if (mSongMode) {
        // A stop that a preset load makes leaves the slots to that load: the preset before the
        // song, queued behind it, would replace the one asked for.
        if (!Presets().IsLoading())
            Presets().LoadPreset(mReturnPreset);
        mSongMode = false;
        PageManager::GetInstance()->SendEventToCurrentPage(kPageEventSongPlaying, -1, 0);
        LedMgr::GetInstance()->SetLed(LedMgr::kDemoLed, false, true, inFromIOThread);
    } else {
        PageManager::GetInstance()->SendEventToCurrentPage(kPageEventPreviewStopped, -1, 0);
    }
    ClearEvents();
    // These are UI-thread calls, so a stop from the IO thread leaves them out. They put the tempo
    // and synchro settings back in place of the values that Start sent.
    if (!inFromIOThread)
        SendTempoAndSync(CGlobalSettings::GetSystemParameter(0, kStartupTempoSetting),
                         CGlobalSettings::GetSystemParameter(0, kGlobalSynchroSetting), false);
}

void DemoPlayer::SendEvent(const DemoEvent& inEvent)
{
    if (inEvent.mMessage[0] == CommandCode_SET_PARAMETER) {
        const uint8_t* m = inEvent.mMessage;
        // The module is looked up at the moment of sending, in the presets held then; an event
        // whose module or parameter is not found is skipped.
        const int32_t moduleId = Presets().GetModuleId(m[2], m[3], m[4]);
        UIParameter* parameter = moduleId != -1 ? Presets().GetParameter(m[1], moduleId, m[5]) : nullptr;
        if (parameter != nullptr)
            parameter->SetValueFromIO(static_cast<int16_t>(GetLE16(m + 6)), 0, 1, false, true);
        return;
    }
    // Works on a copy because the data bytes are masked and the list's node is const. The length
    // is capped at the 8 bytes that the message has.
    uint8_t message[8];
    std::memcpy(message, inEvent.mMessage, sizeof message);
    const uint32_t length = inEvent.mLength <= sizeof message ? inEvent.mLength : sizeof message;
    if (message[0] == CommandCode_MIDI_EVENT) {
        // MIDI data bytes have 7 bits; a byte of 200 would be sent as 72.
        message[2] &= 0x7F;
        message[3] &= 0x7F;
    }
    PostToDsp(message, static_cast<int32_t>(length), true);
}

void DemoPlayer::PostSongEnd()
{
    if (gLowLevelIOMgr == nullptr)
        return;
    IOToUIEvent event{};
    event.type = kUiEventSongEnd;
    event.length = 1;
    // A full mailbox drops it; the next tick posts it again.
    gLowLevelIOMgr->GetMailbox().Post(event);
}

void DemoPlayer::Tick()
{
    UC_ASSERT_IO_THREAD();
    // Set before mPlaying is read, and cleared on each way out; Stop on the UI thread waits for
    // it.
    mInTick.store(true, std::memory_order_seq_cst);
    if (!mPlaying.load(std::memory_order_seq_cst)) {
        mInTick.store(false, std::memory_order_seq_cst);
        return;
    }
    DemoEvent* cursor = mCursor.load(std::memory_order_acquire);
    int32_t tick = mTickCounter.load(std::memory_order_relaxed);
    // An empty list gets here as well, with the counter running from 0, and ends like a finished
    // song.
    if (cursor == nullptr && tick > kSongEndTicks)
        PostSongEnd();
    // Sends events in list order until one lies in the future or the limit for one tick is
    // reached. Those left over are still due at the next tick, so a dense chord is spread out
    // rather than lost.
    for (int32_t sent = 0; cursor != nullptr && sent < kMaxEventsPerTick && cursor->mTime <= static_cast<uint32_t>(tick); ++sent) {
        SendEvent(*cursor);
        cursor = cursor->mNext;
        // After the last event the counter starts over and measures the time since then: it is
        // stored as 1, and the song end is posted once it has passed kSongEndTicks.
        if (cursor == nullptr)
            tick = 0;
    }
    mCursor.store(cursor, std::memory_order_release);
    mTickCounter.store(tick + 1, std::memory_order_relaxed);
    mInTick.store(false, std::memory_order_seq_cst);
}

void DemoPlayer::PostSongRequest(int32_t inIndex)
{
    // There is room for one request: a newer one replaces an older one not yet taken.
    sSongRequest.store(inIndex, std::memory_order_release);
}

void DemoPlayer::ProcessSongRequest()
{
    // Taking and clearing in one step makes sure that a request is handled once, and that one
    // posted meanwhile is not wiped out.
    const int32_t request = sSongRequest.exchange(kNoRequest, std::memory_order_acq_rel);
    if (request == kNoRequest)
        return;
    // The stop comes first because it frees the old list and gives up the old song's state;
    // SelectSong then appends to an empty list.
    if (IsPlaying())
        Stop(true);
    if (request >= 0 && SelectSong(request))
        Start();
}

}  // namespace UC
