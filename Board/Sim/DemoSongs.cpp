// The library's demo songs and preview phrases.
#include "Board/Sim/DemoSongs.h"

#include <filesystem>
#include <fstream>

namespace UC {
namespace Board {
namespace DemoSongs {

namespace {

using Bytes = std::vector<uint8_t>;

// Composes short Standard MIDI files in memory and saves them to a folder. Files gathers the songs
// and phrases, which put their notes through a TrackWriter and wrap the finished chunks with
// MidiFile; Write stores the result. A TrackWriter keeps only the time since its previous event,
// so events must be added in time order and Chunk called once, at the end. This constant is the
// number of ticks in a quarter note, which makes a sixteenth 24 ticks.
constexpr uint16_t kDivision = 96;

// A track built from notes on a grid of sixteenths.
class TrackWriter
{
public:
    // Stores the length of a beat in microseconds as three bytes, high byte first: 96 beats a
    // minute give 625000, or 09 89 68. It belongs at time 0, so it must be the track's first
    // event, and the tempo must not be 0.
    void Tempo(uint32_t inBeatsPerMinute)
    {
        const uint32_t us = 60000000u / inBeatsPerMinute;
        Event(0, {0xFF, 0x51, 3, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)});
    }
    // A note of inLength sixteenths at sixteenth inAt; the notes of one track do not overlap.
    void Note(uint32_t inAt, uint32_t inLength, uint8_t inChannel, uint8_t inNote, uint8_t inVelocity)
    {
        Event(inAt * 24, {uint8_t(0x90 | inChannel), inNote, inVelocity});
        // The note ends one tick early so that a note starting on the next sixteenth comes after
        // it: length 4 from 0 ends at tick 95 and the next starts at 96. inLength must be at least
        // 1, or the end would precede the start.
        Event((inAt + inLength) * 24 - 1, {uint8_t(0x80 | inChannel), inNote, 0});
    }
    void Control(uint32_t inAt, uint8_t inChannel, uint8_t inController, uint8_t inValue)
    {
        Event(inAt * 24, {uint8_t(0xB0 | inChannel), inController, inValue});
    }
    Bytes Chunk()
    {
        // The end marker must be in before the size is taken, since the chunk's length field
        // covers it.
        Event(mTime, {0xFF, 0x2F, 0});
        Bytes chunk = {'M', 'T', 'r', 'k', uint8_t(mEvents.size() >> 24), uint8_t(mEvents.size() >> 16),
                       uint8_t(mEvents.size() >> 8), uint8_t(mEvents.size())};
        chunk.insert(chunk.end(), mEvents.begin(), mEvents.end());
        return chunk;
    }

private:
    // Takes an absolute tick and stores the distance from the previous event. The subtraction is
    // unsigned, so an earlier time would wrap to a huge distance.
    void Event(uint32_t inTime, const Bytes& inBytes)
    {
        uint32_t delta = inTime - mTime;
        mTime = inTime;
        // The distance is written in groups of seven bits, the highest first, with the top bit set
        // on all but the last byte: 200 becomes 81 48.
        Bytes vlq = {uint8_t(delta & 0x7F)};
        while ((delta >>= 7) != 0)
            vlq.insert(vlq.begin(), uint8_t(0x80 | (delta & 0x7F)));
        mEvents.insert(mEvents.end(), vlq.begin(), vlq.end());
        mEvents.insert(mEvents.end(), inBytes.begin(), inBytes.end());
    }

    uint32_t mTime = 0;
    Bytes mEvents;
};

Bytes MidiFile(std::vector<Bytes> inTracks)
{
    // A single track makes a format 0 file, several make format 1, whose tracks play together.
    const uint16_t count = static_cast<uint16_t>(inTracks.size());
    Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, uint8_t(count > 1 ? 1 : 0), uint8_t(count >> 8), uint8_t(count),
                  uint8_t(kDivision >> 8), uint8_t(kDivision)};
    for (const Bytes& track : inTracks)
        file.insert(file.end(), track.begin(), track.end());
    return file;
}

// Song n: a bass line on channel 1 and a melody over it on channel 2, each at its own tempo and
// key, two bars long.
Bytes Song(int inIndex)
{
    // One entry for each of the seven songs, so inIndex must lie between 0 and 6, here and in the
    // roots.
    static const uint32_t kTempos[] = {124, 80, 96, 138, 92, 150, 128};
    static const uint8_t kRoots[] = {36, 41, 38, 45, 40, 43, 37};
    static const int8_t kMelody[] = {12, 15, 19, 22, 19, 15, 17, 14};
    TrackWriter conductor;
    conductor.Tempo(kTempos[inIndex]);
    TrackWriter bass;
    TrackWriter melody;
    const uint8_t root = kRoots[inIndex];
    melody.Control(0, 1, 1, 20);
    for (uint32_t step = 0; step < 8; ++step) {
        // Each step is one beat. The fourth beat of each bar goes up seven semitones, a fifth
        // above the root.
        bass.Note(step * 4, 3, 0, static_cast<uint8_t>(root + (step % 4 == 3 ? 7 : 0)), 100);
        // Sixteenth 16 starts the second bar. The change has to be added before this step's melody
        // note at 18 to keep the track in time order.
        if (step == 4)
            melody.Control(16, 1, 1, 70);
        // The song number shifts the starting point in the melody: song 0 opens with 36 + 12 + 12
        // = 60, song 1 with 41 + 12 + 15 = 68. The notes fall on the off-beat, two sixteenths
        // after the bass.
        melody.Note(step * 4 + 2, 2, 1, static_cast<uint8_t>(root + 12 + kMelody[(step + inIndex) % 8]), 90);
    }
    return MidiFile({conductor.Chunk(), bass.Chunk(), melody.Chunk()});
}

// A phrase of four notes from inFirst by inStep semitones, one a beat, on channel 1.
Bytes Phrase(uint8_t inFirst, int inStep, uint32_t inLength)
{
    TrackWriter track;
    track.Tempo(110);
    // Phrase(60, 7, 4) plays 60, 67, 74 and 81. A length above 4 would run into the next note and
    // break the time order.
    for (uint32_t i = 0; i < 4; ++i)
        track.Note(i * 4, inLength, 0, static_cast<uint8_t>(inFirst + inStep * static_cast<int>(i)), 96);
    return MidiFile({track.Chunk()});
}

}  // namespace

std::vector<File> Files()
{
    std::vector<File> files;
    for (int i = 0; i < 7; ++i)
        files.push_back({"Demo" + std::to_string(i + 1) + ".mid", Song(i)});
    files.push_back({"Preview_Ambient.mid", Phrase(60, 7, 4)});
    files.push_back({"Preview_arpeggio.mid", Phrase(60, 4, 1)});
    files.push_back({"Preview_Bass.mid", Phrase(36, 5, 2)});
    files.push_back({"Preview_bells_FM.mid", Phrase(72, 3, 3)});
    files.push_back({"Preview_Brass.mid", Phrase(55, 4, 3)});
    files.push_back({"Preview_Sequence_FX.mid", Phrase(48, 12, 1)});
    files.push_back({"Preview_Guitar.mid", Phrase(52, 5, 2)});
    files.push_back({"Preview_Keyboard.mid", Phrase(60, 2, 2)});
    files.push_back({"Preview_Lead.mid", Phrase(67, 2, 3)});
    files.push_back({"Preview_Pad_Strings.mid", Phrase(57, 3, 4)});
    files.push_back({"Preview_Percussive.mid", Phrase(38, 0, 1)});
    // A negative step makes the phrase fall: 64, 63, 62, 61.
    files.push_back({"Preview_Piano_other.mid", Phrase(64, -1, 3)});
    files.push_back({"MultiSequence.mid", Phrase(48, 7, 1)});
    files.push_back({"MultiPad.mid", Phrase(60, 4, 4)});
    files.push_back({"MultiKeyboard.mid", Phrase(60, 3, 2)});
    files.push_back({"MultiBass.mid", Phrase(36, 7, 2)});
    return files;
}

int Write(const std::string& inRoot)
{
    // The relative part has no leading slash, because joining an absolute path would discard
    // inRoot.
    const std::filesystem::path folder = std::filesystem::path(inRoot) / "mnt/DataFiles/Demo";
    std::error_code error;
    // A failure is not reported by itself: the files then cannot be opened and are missing from
    // the count.
    std::filesystem::create_directories(folder, error);
    int written = 0;
    for (const File& file : Files()) {
        std::ofstream out(folder / file.name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
        written += out.good() ? 1 : 0;
    }
    return written;
}

}  // namespace DemoSongs
}  // namespace Board
}  // namespace UC
