// The Standard MIDI file reader over hand-made files: what it reports, in order, for accepted
// files, and where it stops (the callbacks before the error kept) for rejected ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HighLevel/MidiFileReader.h"
#include "tests/HighLevel/MidiFileTestBytes.h"

using namespace UC;
using namespace MidiFileBytes;

namespace {

// Every callback as one short line.
class LoggingListener : public MidiFileReaderListener
{
public:
    // Everything the reader reported, joined in call order with '|', so one string comparison
    // checks content and order together. It starts empty and is never cleared, so each read needs
    // its own listener.
    std::string mLog;

    // This is the callback for errors, separate from the ChunkException text that ReadBytes stores
    // in Outcome::error. A failed buffer growth shows up here alone, while running status at the
    // start of a track shows up here and also ends in an exception.
    void OnError(const char* inMessage) override { Add("error " + std::string(inMessage)); }
    // Expected logs begin with "header 0 0 0", even for an empty file or a wrong first chunk; the
    // values from the file come as a second header line.
    void OnHeader(uint16_t inFormat, uint16_t inTracks, uint16_t inDivision) override
    {
        Add(Format("header %u %u %u", inFormat, inTracks, inDivision));
    }
    void OnTrackStart() override { Add("track"); }
    void OnTrackEnd() override { Add("end"); }
    void OnNoteOn(float inTime, int32_t inChannel, int32_t inNote, int32_t inVelocity) override
    {
        // %g drops trailing zeros and keeps six significant digits, so 48 ticks at division 96
        // print as 0.5 and 268435455 ticks at division 1 print as 2.68435e+08.
        Add(Format("on %g %d %d %d", inTime, inChannel, inNote, inVelocity));
    }
    void OnNoteOff(float inTime, int32_t inChannel, int32_t inNote, int32_t inVelocity) override
    {
        Add(Format("off %g %d %d %d", inTime, inChannel, inNote, inVelocity));
    }
    void OnPolyPressure(float inTime, int32_t inChannel, int32_t inNote, float inPressure) override
    {
        // Pressure arrives as a fraction of full scale: the data byte 127 is expected as 1.0000.
        Add(Format("poly %g %d %d %.4f", inTime, inChannel, inNote, inPressure));
    }
    void OnControlChange(float inTime, int32_t inChannel, int32_t inController, int32_t inValue) override
    {
        Add(Format("cc %g %d %d %d", inTime, inChannel, inController, inValue));
    }
    void OnPitchBend(float inTime, int32_t inChannel, float inBend) override
    {
        // Nine significant digits are enough to tell any two floats apart, which the topmost bend
        // needs: 0x7F 0x7F is 16383, and (16383 - 8192) / 8192 prints as 0.99987793 instead of
        // rounding to 1.
        Add(Format("bend %g %d %.9g", inTime, inChannel, inBend));
    }
    void OnProgramChange(float inTime, int32_t inChannel, int32_t inProgram) override
    {
        Add(Format("program %g %d %d", inTime, inChannel, inProgram));
    }
    void OnChannelPressure(float inTime, int32_t inChannel, float inPressure) override
    {
        Add(Format("pressure %g %d %.4f", inTime, inChannel, inPressure));
    }
    void OnTextEvent(int32_t inType, uint32_t inLength, const uint8_t* inData) override
    {
        // The bytes are appended outside Format because its fixed buffer would cut a long text
        // short.
        Add(Format("text %d ", inType) + Hex(inLength, inData));
    }
    void OnEndOfTrack() override { Add("eot"); }
    void OnTempo(float inTime, uint32_t inMicroseconds) override { Add(Format("tempo %g %u", inTime, inMicroseconds)); }
    void OnSmpteOffset(uint8_t inH, uint8_t inM, uint8_t inS, uint8_t inF, uint8_t inFf) override
    {
        Add(Format("smpte %u %u %u %u %u", inH, inM, inS, inF, inFf));
    }
    void OnTimeSignature(uint8_t inN, uint8_t inD, uint8_t inC, uint8_t inT) override
    {
        Add(Format("timesig %u %u %u %u", inN, inD, inC, inT));
    }
    void OnKeySignature(uint8_t inSf, uint8_t inMi) override { Add(Format("key %u %u", inSf, inMi)); }
    void OnSequencerSpecific(uint32_t inLength, const uint8_t* inData) override { Add("seqspec " + Hex(inLength, inData)); }
    void OnMetaEvent(int32_t inType, uint32_t inLength, const uint8_t* inData) override
    {
        Add(Format("meta %d ", inType) + Hex(inLength, inData));
    }
    void OnArbitraryBytes(uint32_t inLength, const uint8_t* inData) override { Add("escape " + Hex(inLength, inData)); }
    void OnSequenceNumber(uint16_t inNumber) override { Add(Format("seqnum %u", inNumber)); }
    void OnSysex(uint32_t inLength, const uint8_t* inData) override { Add("sysex " + Hex(inLength, inData)); }

private:
    // The separator goes in front of each line but the first, so the log has no leading or
    // trailing '|'.
    void Add(const std::string& inLine) { mLog += (mLog.empty() ? "" : "|") + inLine; }
    template <typename... T>
    static std::string Format(const char* inFormat, T... inArgs)
    {
        // Room for one callback's numbers; snprintf cuts off anything longer instead of writing
        // past the end. Data of unknown length therefore goes through Hex, which formats one byte
        // at a time.
        char text[128];
        std::snprintf(text, sizeof text, inFormat, inArgs...);
        return text;
    }
    // Two lower-case digits per byte, separated by spaces, in brackets. A length of 0 gives "[]"
    // without touching inData, so an empty event still leaves a visible mark in the log.
    static std::string Hex(uint32_t inLength, const uint8_t* inData)
    {
        std::string text = "[";
        for (uint32_t i = 0; i < inLength; ++i)
            text += Format(i ? " %02x" : "%02x", inData[i]);
        return text + "]";
    }
};

// A reader whose message buffer cannot grow.
class StarvedReader : public MidiFileReader
{
public:
    using MidiFileReader::MidiFileReader;

protected:
    // Each attempt to get buffer memory fails, so an event whose data must be buffered cannot be
    // delivered.
    uint8_t* AllocateBlock(size_t) override { return nullptr; }
};

// What one read produced. Both parts are needed because a rejected file still yields the callbacks
// made before the exception.
struct Outcome
{
    std::string log;
    std::string error;  // the ChunkException's text, empty when Read returned
};

// Runs a reader of the given type over the bytes in a temporary stream. The listener lives outside
// the try block, so its log survives an exception, and the reader lives inside it, so it is gone
// before the stream is closed.
template <typename Reader = MidiFileReader>
Outcome ReadBytes(const Bytes& inBytes)
{
    Outcome outcome;
    LoggingListener listener;
    FILE* stream = Stream(inBytes);
    // Without a temporary file the case fails visibly: expected logs are never empty, so the empty
    // log here matches none of them.
    if (stream == nullptr)
        return {"", "no stream"};
    // The constructor is inside the try block as well, so a ChunkException from either step ends
    // up in the outcome.
    try {
        Reader reader(stream, &listener);
        reader.Read();
    } catch (const ChunkException& exception) {
        outcome.error = exception.GetMessage();
    }
    // Reached after a normal return and after a caught ChunkException alike, so the stream is
    // closed once in both cases.
    std::fclose(stream);
    outcome.log = listener.mLog;
    return outcome;
}

// One file with its expected outcome; the name is printed when a comparison fails. An empty error
// means that Read must return normally.
struct ReaderCase
{
    const char* name;
    Bytes bytes;
    const char* log;
    const char* error;
};

// Delta time 0, then a note-on for channel 0, note 60, velocity 100, logged as "on 0 0 60 100"
// when it starts a track with a usable division.
const Bytes kNote = {0, 0x90, 60, 100};

// Times are accumulated ticks divided by the header's division, counted afresh in each track: 960
// / 480 gives 2 for the tempo in the first track, and 480 / 480 gives 1, not 3, for the note in
// the next. With running status, two deltas of 24 at division 96 give 0.25 and then 0.5. A
// division with its top bit set, such as 0xE728 (59176), or a division of 0 gives time 0
// throughout.
std::vector<ReaderCase> AcceptedCases()
{
    // Multi-byte fields are big-endian and missing bytes count as 0: sequence number bytes 1, 2
    // give 258, while a lone 7 gives 7 * 256 = 1792. The key signature's 0xFE stays the unsigned
    // 254. A sysex is logged with its F0 in front, an escape without its F7. Fewer than four bytes
    // after the last track are ignored, as they cannot hold a chunk id.
    return {
        {"empty file", {}, "header 0 0 0", ""},
        {"format 0, one note",
         Concat({Header(0, 1, 96), Track(Concat({kNote, {48, 0x80, 60, 64}, EndOfTrack()}))}),
         "header 0 0 0|header 0 1 96|track|on 0 0 60 100|off 0.5 0 60 64|eot|end", ""},
        {"format 1, three tracks, times start again at 0",
         Concat({Header(1, 3, 480), Track(Concat({Tempo(960, 500000), EndOfTrack()})),
                 Track(Concat({Delta(480), {0x91, 62, 90}, EndOfTrack()})), Track(Concat({{0, 0xC2, 5}, EndOfTrack()}))}),
         "header 0 0 0|header 1 3 480|track|tempo 2 500000|eot|end|track|on 1 1 62 90|eot|end|track|program 0 2 5|eot|end",
         ""},
        {"format 2 and a track count that does not match",
         Concat({Header(2, 7, 24), Track(Concat({{24, 0xB3, 7, 100}, EndOfTrack()}))}),
         "header 0 0 0|header 2 7 24|track|cc 1 3 7 100|eot|end", ""},
        {"header of length 8: two bytes skipped",
         Concat({{'M', 'T', 'h', 'd', 0, 0, 0, 8, 0, 0, 0, 1, 0, 96, 0xAA, 0xBB}, Track(kNote)}),
         "header 0 0 0|header 0 1 96|track|on 0 0 60 100|end", ""},
        {"SMPTE division: every time 0",
         Concat({Header(0, 1, 0xE728), Track(Concat({Delta(200), {0x90, 60, 1}, Tempo(100, 400000)}))}),
         "header 0 0 0|header 0 1 59176|track|on 0 0 60 1|tempo 0 400000|end", ""},
        {"division 0: every time 0",
         Concat({Header(0, 1, 0), Track({50, 0x90, 60, 1})}), "header 0 0 0|header 0 1 0|track|on 0 0 60 1|end", ""},
        {"running status, velocity 0 is a note-on",
         Concat({Header(0, 1, 96), Track({0, 0x92, 60, 100, 24, 62, 0, 24, 64, 80})}),
         "header 0 0 0|header 0 1 96|track|on 0 2 60 100|on 0.25 2 62 0|on 0.5 2 64 80|end", ""},
        {"every channel message",
         Concat({Header(0, 1, 96),
                 Track({0, 0xA0, 60, 127, 0, 0xD1, 0, 0, 0xE2, 0x00, 0x40, 0, 0xE3, 0x7F, 0x7F, 0, 0xE4, 0, 0})}),
         "header 0 0 0|header 0 1 96|track|poly 0 0 60 1.0000|pressure 0 1 0.0000|bend 0 2 0|bend 0 3 0.99987793|"
         "bend 0 4 -1|end",
         ""},
        {"sysex with and without F7, an escape",
         Concat({Header(0, 1, 96), Track({0, 0xF0, 3, 0x43, 0x12, 0xF7, 0, 0xF0, 2, 0x43, 0x12, 0, 0xF7, 2, 0xF8, 0xFA})}),
         "header 0 0 0|header 0 1 96|track|sysex [f0 43 12 f7]|sysex [f0 43 12]|escape [f8 fa]|end", ""},
        {"meta events by type",
         Concat({Header(0, 1, 96),
                 Track({0, 0xFF, 0, 2, 1, 2, 0, 0xFF, 3, 2, 'h', 'i', 0, 0xFF, 0x54, 5, 1, 2, 3, 4, 5, 0, 0xFF, 0x58, 4, 3,
                        2, 24, 8, 0, 0xFF, 0x59, 2, 0xFE, 1, 0, 0xFF, 0x7F, 1, 9, 0, 0xFF, 0x21, 1, 0, 0, 0xFF, 0x20, 0})}),
         "header 0 0 0|header 0 1 96|track|seqnum 258|text 3 [68 69]|smpte 1 2 3 4 5|timesig 3 2 24 8|key 254 1|"
         "seqspec [09]|meta 33 [00]|meta 32 []|end",
         ""},
        {"fixed-size metas shorter than their fields read 0, never the bytes of the one before",
         Concat({Header(0, 1, 96), Track({0, 0xFF, 0x54, 5, 9, 9, 9, 9, 9, 0, 0xFF, 0x58, 1, 6, 0, 0xFF, 0x51, 0, 0,
                                           0xFF, 0x00, 1, 7, 0, 0xFF, 0x59, 0})}),
         "header 0 0 0|header 0 1 96|track|smpte 9 9 9 9 9|timesig 6 0 0 0|tempo 0 0|seqnum 1792|key 0 0|end", ""},
        {"end of track before the chunk's end: reading goes on",
         Concat({Header(0, 1, 96), Track(Concat({EndOfTrack(), kNote}))}),
         "header 0 0 0|header 0 1 96|track|eot|on 0 0 60 100|end", ""},
        {"a file ending right after its last track", Concat({Header(0, 1, 96), Track(kNote), Track(kNote)}),
         "header 0 0 0|header 0 1 96|track|on 0 0 60 100|end|track|on 0 0 60 100|end", ""},
        {"1 stray byte", Concat({Header(0, 1, 96), Track(kNote), {'M'}}), "header 0 0 0|header 0 1 96|track|on 0 0 60 100|end", ""},
        {"3 stray bytes", Concat({Header(0, 1, 96), Track(kNote), {0, 0, 0}}),
         "header 0 0 0|header 0 1 96|track|on 0 0 60 100|end", ""},
        {"a track length of 2^31 or more: an empty track",
         Concat({Header(0, 2, 96), {'M', 'T', 'r', 'k', 0x80, 0, 0, 0}, Track(kNote)}),
         "header 0 0 0|header 0 2 96|track|end|track|on 0 0 60 100|end", ""},
        {"a long delta time", Concat({Header(0, 1, 1), Track(Concat({Delta(0x0FFFFFFF), {0x90, 1, 2}}))}),
         "header 0 0 0|header 0 1 1|track|on 2.68435e+08 0 1 2|end", ""},
    };
}

// Files whose reading ends in an exception. The expected log tells how far the reader came: a
// missing "end" means it stopped inside a track, a present one that the track was closed and the
// next chunk was at fault.
std::vector<ReaderCase> RejectedCases()
{
    const Bytes header = Header(0, 1, 96);
    // With a declared length of 2 the four-byte note is still read whole, the track ends, and the
    // leftover 0, 0x80, 60, 0 is taken for a chunk id. Lengths inside events are checked against
    // the file too: 0x8F 0xFF 0xFF 0x7F decodes to 33554431, far more than is there. A meta or
    // sysex cancels running status, and a new track does not inherit it, so a bare data byte is an
    // error in these places.
    return {
        {"RIFF wrapper", Concat({{'R', 'I', 'F', 'F', 0, 0, 0, 30}, header}), "header 0 0 0", "Wrong Chunk"},
        {"a chunk that is no MTrk", Concat({header, {'M', 'T', 'r', 'x', 0, 0, 0, 0}}), "header 0 0 0|header 0 1 96",
         "Wrong Chunk"},
        {"4 padding bytes after the last track", Concat({header, Track(kNote), {0, 0, 0, 0}}),
         "header 0 0 0|header 0 1 96|track|on 0 0 60 100|end", "Wrong Chunk"},
        {"a track length shorter than its events",
         Concat({header, {'M', 'T', 'r', 'k', 0, 0, 0, 2}, kNote, {0, 0x80, 60, 0}}),
         "header 0 0 0|header 0 1 96|track|on 0 0 60 100|end", "Wrong Chunk"},
        {"truncated inside an event", Concat({header, {'M', 'T', 'r', 'k', 0, 0, 0, 8}, kNote, {0, 0x90, 62}}),
         "header 0 0 0|header 0 1 96|track|on 0 0 60 100", "premature EOF"},
        {"truncated header", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}, "header 0 0 0", "premature EOF"},
        {"a track length past the end", Concat({header, {'M', 'T', 'r', 'k', 0, 0, 1, 0}, kNote}),
         "header 0 0 0|header 0 1 96|track|on 0 0 60 100", "premature EOF"},
        {"a meta length past the end of the file", Concat({header, Track({0, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F, 'a'})}),
         "header 0 0 0|header 0 1 96|track", "premature EOF"},
        {"a sysex length past the end of the file", Concat({header, Track({0, 0xF0, 0x40, 1, 2})}),
         "header 0 0 0|header 0 1 96|track", "premature EOF"},
        {"an escape length past the end of the file", Concat({header, Track({0, 0xF7, 0x7F})}),
         "header 0 0 0|header 0 1 96|track", "premature EOF"},
        {"a data byte after a meta", Concat({header, Track({0, 0xFF, 0x20, 0, 0, 60, 1})}),
         "header 0 0 0|header 0 1 96|track|meta 32 []", "bad byte error"},
        {"a data byte after a sysex", Concat({header, Track({0, 0xF0, 1, 0xF7, 0, 60, 1})}),
         "header 0 0 0|header 0 1 96|track|sysex [f0 f7]", "bad byte error"},
        {"F1 as an event", Concat({header, Track({0, 0xF1, 0})}), "header 0 0 0|header 0 1 96|track", "bad byte error"},
        {"F6 as an event", Concat({header, Track({0, 0xF6, 0})}), "header 0 0 0|header 0 1 96|track", "bad byte error"},
        {"F8 as an event", Concat({header, Track({0, 0xF8, 0})}), "header 0 0 0|header 0 1 96|track", "bad byte error"},
        {"FE as an event", Concat({header, Track({0, 0xFE, 0})}), "header 0 0 0|header 0 1 96|track", "bad byte error"},
        {"data at the start of a track",
         Concat({header, Track(kNote), Track({0, 60, 100})}),
         "header 0 0 0|header 0 1 96|track|on 0 0 60 100|end|track|error unexpected running status", "bad byte error"},
    };
}

TEST(MidiFileReaderTest, AcceptedFilesReportEveryEventInFileOrder)
{
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the case name
    // tells which file failed.
    for (const ReaderCase& c : AcceptedCases()) {
        const Outcome outcome = ReadBytes(c.bytes);
        EXPECT_EQ(c.log, outcome.log) << c.name;
        EXPECT_EQ(c.error, outcome.error) << c.name;
    }
}

// The log is compared in full, so a callback lost before the error or an extra one after it fails
// the case just as a wrong exception text does.
TEST(MidiFileReaderTest, RejectedFilesThrowAfterTheCallbacksBeforeTheError)
{
    for (const ReaderCase& c : RejectedCases()) {
        const Outcome outcome = ReadBytes(c.bytes);
        EXPECT_EQ(c.log, outcome.log) << c.name;
        EXPECT_EQ(c.error, outcome.error) << c.name;
    }
}

// A failed growth is reported through OnError, not thrown. The reader must still step over the
// data of the event it could not store, or the bytes that follow would be read as events.
TEST(MidiFileReaderTest, AFailedBufferGrowthSkipsTheEventAndReadingGoesOn)
{
    // The text (2 bytes), the tempo (3 bytes) and the sysex (1 byte) each need the buffer and give
    // the three errors. The end of track has length 0 and the note-on is no buffered event, so
    // both still arrive.
    const Bytes bytes = Concat({Header(0, 1, 96), Track({0, 0xFF, 0x01, 2, 'a', 'b', 0, 0xFF, 0x51, 3, 7, 0xA1, 0x20,
                                                         0, 0xF0, 1, 0xF7, 0, 0xFF, 0x2F, 0, 0, 0x90, 60, 1})});
    const Outcome outcome = ReadBytes<StarvedReader>(bytes);
    EXPECT_EQ("", outcome.error);
    EXPECT_EQ("header 0 0 0|header 0 1 96|track|error malloc error!|error malloc error!|error malloc error!|eot|"
              "on 0 0 60 1|end",
              outcome.log)
        << "an empty meta needs no buffer and is reported";
}

// A long event followed by a very short one of the same type: the first has to survive the
// buffer's growth, and the second must not show bytes left over from the first.
TEST(MidiFileReaderTest, TheBufferGrowsInStepsAndKeepsLongEvents)
{
    Bytes text(300);
    // The values wrap at 256, so index 299 holds 299 - 256 = 43, which is 0x2b.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<uint8_t>(i);
    // The length is a variable-length quantity: 0x82 0x2C is 2 * 128 + 44 = 300, and must match
    // the size of text.
    Bytes events = {0, 0xFF, 0x05, 0x82, 0x2C};
    Append(events, text);
    Append(events, {0, 0xFF, 0x05, 1, 0xEE});
    LoggingListener listener;
    FILE* stream = Stream(Concat({Header(0, 1, 96), Track(events)}));
    ASSERT_NE(nullptr, stream);
    MidiFileReader reader(stream, &listener);
    reader.Read();
    std::fclose(stream);
    // The printed log is cut to 80 characters, as the whole one holds over 300 hex bytes.
    EXPECT_NE(std::string::npos, listener.mLog.find("text 5 [00 01 02")) << listener.mLog.substr(0, 80);
    // Matching the tail through to "end" shows that the long event stops at its last byte and that
    // the next one has exactly one byte.
    EXPECT_NE(std::string::npos, listener.mLog.find(" 2a 2b]|text 5 [ee]|end")) << "byte 299 is 0x2b";
}

}  // namespace
