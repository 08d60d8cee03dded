// The callbacks of the Standard MIDI file reader: one slot for each kind of event it meets, all
// empty by default, so that a listener overrides only what it needs.
#pragma once

#include <cstdint>

namespace UC {

class MidiFileReaderListener
{
public:
    virtual ~MidiFileReaderListener() = default;

    // A recoverable condition: "unexpected running status", "malloc error!".
    virtual void OnError(const char* inMessage) { (void)inMessage; }
    // The header chunk; also (0, 0, 0) when a reader is constructed.
    virtual void OnHeader(uint16_t inFormat, uint16_t inTracks, uint16_t inDivision)
    {
        (void)inFormat;
        (void)inTracks;
        (void)inDivision;
    }
    virtual void OnTrackStart() {}
    virtual void OnTrackEnd() {}
    // Times are in quarter notes since the start of the track.
    virtual void OnNoteOn(float inTime, int32_t inChannel, int32_t inNote, int32_t inVelocity)
    {
        (void)inTime;
        (void)inChannel;
        (void)inNote;
        (void)inVelocity;
    }
    virtual void OnNoteOff(float inTime, int32_t inChannel, int32_t inNote, int32_t inVelocity)
    {
        (void)inTime;
        (void)inChannel;
        (void)inNote;
        (void)inVelocity;
    }
    virtual void OnPolyPressure(float inTime, int32_t inChannel, int32_t inNote, float inPressure)
    {
        (void)inTime;
        (void)inChannel;
        (void)inNote;
        (void)inPressure;
    }
    virtual void OnControlChange(float inTime, int32_t inChannel, int32_t inController, int32_t inValue)
    {
        (void)inTime;
        (void)inChannel;
        (void)inController;
        (void)inValue;
    }
    // The bend from -1.0 to just below +1.0.
    virtual void OnPitchBend(float inTime, int32_t inChannel, float inBend)
    {
        (void)inTime;
        (void)inChannel;
        (void)inBend;
    }
    virtual void OnProgramChange(float inTime, int32_t inChannel, int32_t inProgram)
    {
        (void)inTime;
        (void)inChannel;
        (void)inProgram;
    }
    virtual void OnChannelPressure(float inTime, int32_t inChannel, float inPressure)
    {
        (void)inTime;
        (void)inChannel;
        (void)inPressure;
    }
    // The data of the byte events points into the reader's buffer, valid only during the call.
    virtual void OnTextEvent(int32_t inType, uint32_t inLength, const uint8_t* inData)
    {
        (void)inType;
        (void)inLength;
        (void)inData;
    }
    virtual void OnEndOfTrack() {}
    virtual void OnTempo(float inTime, uint32_t inMicrosecondsPerQuarter)
    {
        (void)inTime;
        (void)inMicrosecondsPerQuarter;
    }
    virtual void OnSmpteOffset(uint8_t inHours, uint8_t inMinutes, uint8_t inSeconds, uint8_t inFrames,
                               uint8_t inFractionalFrames)
    {
        (void)inHours;
        (void)inMinutes;
        (void)inSeconds;
        (void)inFrames;
        (void)inFractionalFrames;
    }
    virtual void OnTimeSignature(uint8_t inNumerator, uint8_t inDenominatorPower, uint8_t inClocksPerClick,
                                 uint8_t inThirtySecondsPerQuarter)
    {
        (void)inNumerator;
        (void)inDenominatorPower;
        (void)inClocksPerClick;
        (void)inThirtySecondsPerQuarter;
    }
    virtual void OnKeySignature(uint8_t inSharpsOrFlats, uint8_t inMinor)
    {
        (void)inSharpsOrFlats;
        (void)inMinor;
    }
    virtual void OnSequencerSpecific(uint32_t inLength, const uint8_t* inData)
    {
        (void)inLength;
        (void)inData;
    }
    virtual void OnMetaEvent(int32_t inType, uint32_t inLength, const uint8_t* inData)
    {
        (void)inType;
        (void)inLength;
        (void)inData;
    }
    virtual void OnArbitraryBytes(uint32_t inLength, const uint8_t* inData)
    {
        (void)inLength;
        (void)inData;
    }
    virtual void OnSequenceNumber(uint16_t inNumber) { (void)inNumber; }
    virtual void OnSysex(uint32_t inLength, const uint8_t* inData)
    {
        (void)inLength;
        (void)inData;
    }
};

}  // namespace UC
