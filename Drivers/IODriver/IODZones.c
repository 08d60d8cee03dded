/* Keyboard-zone processing: rewrites the keyboard card's MIDI for the host by mode, channel and zones. */
#include "Drivers/IODriver/IODZones.h"

#include <string.h>

#include "Drivers/IODriver/IODriverGlobals.h"
#include "Platform/Kernel/rz_kernel.h"

/* Turns the keyboard card's byte stream into MIDI messages queued on the keyboard side of the
   multiplexer. Each parsed message takes one of three ways: unchanged under the raw debug flag,
   moved to the global channel when the keyboard mode is 0, or offered to every zone in turn. The
   zone path records what each note-on sent, so the matching note-off can be built from that record
   and not from the current settings. Settings are read from globals for each message, so a change
   applies from the next one. */
#define MIDI_CHANNELS 16
#define REWRITE_SIZE 4 /* count, status, data1, data2 */

/* Indexed by zone and by the key as played. Bit 7 marks a held note and the low nibble is its
   channel from 0: 0x82 is a note held on channel 3. */
uint8_t gNoteArray[IODRIVER_ZONE_COUNT][IOD_NOTE_COUNT];
/* The key number that went out after shift and transposition, or IOD_NOTE_NOT_SENT when that fell
   outside the key range. */
uint8_t gNoteSentKey[IODRIVER_ZONE_COUNT][IOD_NOTE_COUNT];

/* Which zone flag lets an event through in local-on mode; controller -1 covers every controller. */
static const struct
{
    uint8_t command;
    int16_t controller;
    uint8_t flag;
} kZoneFilters[] = {
    {0xA0, -1, ZonesConfig_EnAftertouch},
    {0xD0, -1, ZonesConfig_EnAftertouch},
    {0xE0, -1, ZonesConfig_EnPitchbend},
    {0xB0, 1, ZonesConfig_EnModwheel},
    {0xB0, 33, ZonesConfig_EnModwheel},
    {0xB0, 4, ZonesConfig_EnExpression},
    {0xB0, 36, ZonesConfig_EnExpression},
    {0xB0, 64, ZonesConfig_EnFootswitch},
    {0xB0, 16, ZonesConfig_EnRibbon},
    {0xB0, 48, ZonesConfig_EnRibbon},
    {0xB0, 49, ZonesConfig_EnRibbon},
};

static int zoneWord(int inZone, int inWord)
{
    return gZonesConfig.words[IODRIVER_ZONE_FIRST_WORD + IODRIVER_ZONE_WORDS * inZone + inWord];
}

static int validChannel(int inChannel)
{
    /* Settings count channels from 1 and status bytes from 0, hence the channel - 1 wherever a
       status is built. */
    return inChannel >= 1 && inChannel <= MIDI_CHANNELS;
}

static int validKey(int inKey)
{
    return inKey >= 0 && inKey < IOD_NOTE_COUNT;
}

static unsigned messageWord(const uint8_t* inMessage)
{
    return (unsigned)inMessage[0] << 24 | (unsigned)inMessage[1] << 16 | (unsigned)inMessage[2] << 8 | inMessage[3];
}

static int logZones(void)
{
    return gDebugFlags & IOD_DEBUG_LOG_ZONES;
}

void IODZones_ClearNotes(void)
{
    /* Forgets held notes without sending anything; in zone mode, a note-off that arrives later for
       such a key is ignored. */
    memset(gNoteArray, 0, sizeof(gNoteArray));
    memset(gNoteSentKey, 0, sizeof(gNoteSentKey));
}

int DisabledEventForZone(int inZone, uint8_t inStatus, uint8_t inData1)
{
    const uint8_t command = inStatus & 0xF0;
    unsigned i;
    if (inZone < 0 || inZone >= IODRIVER_ZONE_COUNT)
        return 1;
    for (i = 0; i < sizeof(kZoneFilters) / sizeof(kZoneFilters[0]); ++i)
        if (kZoneFilters[i].command == command &&
            (kZoneFilters[i].controller < 0 || kZoneFilters[i].controller == inData1))
            return zoneWord(inZone, kZoneFilters[i].flag) == 0;
    /* Events without a table entry are blocked, for example program change or controller 7. */
    return 1;
}

static void sendLocalOff(const uint8_t* inMessage, int inShift, IODMuxKbdUcToUart* ioMux)
{
    const int channel = gMidiSettings[IODRIVER_MIDI_GLOBAL_CHANNEL];
    const uint8_t command = inMessage[1] & 0xF0;
    uint8_t out[REWRITE_SIZE];
    int status;
    memcpy(out, inMessage, sizeof(out));
    if (!validChannel(channel))
        return;
    out[1] = (uint8_t)(command | (channel - 1));
    if (command == 0x90 || command == 0x80) {
        /* Only notes are shifted; the first data byte of other events is a controller number or a
           value. With a shift of 12, key 60 becomes 72, while key 120 would become 132 and is
           dropped. */
        const int key = inMessage[2] + inShift;
        if (!validKey(key))
            return;
        out[2] = (uint8_t)key;
    }
    status = IODMuxKbdUcToUart_PutKbdMessage(ioMux, out);
    if (logZones())
        printk("LOCAL_OFF: 0x%08x ST %d\n", messageWord(out), status);
}

/* The note-off goes out on the channel and with the key that its note-on used. */
static void zoneNoteOff(int inZone, const uint8_t* inMessage, IODMuxKbdUcToUart* ioMux)
{
    const uint8_t key = inMessage[2];
    const uint8_t entry = gNoteArray[inZone][key];
    const uint8_t sentKey = gNoteSentKey[inZone][key];
    /* No note-on of this key was recorded for the zone, for example because the key lies outside
       its range. */
    if (!(entry & 0x80))
        return;
    /* Cleared even when the note was never sent, so the key is free for its next note-on. */
    gNoteArray[inZone][key] = 0;
    if (sentKey != IOD_NOTE_NOT_SENT) {
        const uint8_t out[REWRITE_SIZE] = {inMessage[0], (uint8_t)(0x80 | (entry & 0x0F)), sentKey, inMessage[3]};
        const int status = IODMuxKbdUcToUart_PutKbdMessage(ioMux, out);
        if (logZones())
            printk("Z%d_OFF: 0x%08x ST %d FLA 0x%02X\n", inZone, messageWord(out), status, entry);
    }
}

static void zoneNoteOn(int inZone, int inChannel, const uint8_t* inMessage, int inShift, IODMuxKbdUcToUart* ioMux)
{
    const uint8_t key = inMessage[2];
    /* Key 60 with a shift of -12 and a transposition of 7 goes out as 55. */
    const int sentKey = key + inShift + zoneWord(inZone, ZonesConfig_Transpose);
    uint8_t out[REWRITE_SIZE];
    int status;
    /* The zone limits are inclusive and apply to the key as played, before shift and
       transposition. */
    if (key < zoneWord(inZone, ZonesConfig_LoNote) || key > zoneWord(inZone, ZonesConfig_HiNote))
        return;
    /* Recorded before the range check, so the note-off of an unsent note also finds its entry and
       clears it. */
    gNoteArray[inZone][key] = (uint8_t)(0x80 | (inChannel - 1));
    if (!validKey(sentKey)) {
        gNoteSentKey[inZone][key] = IOD_NOTE_NOT_SENT;
        return;
    }
    gNoteSentKey[inZone][key] = (uint8_t)sentKey;
    out[0] = inMessage[0];
    out[1] = (uint8_t)(0x90 | (inChannel - 1));
    out[2] = (uint8_t)sentKey;
    out[3] = inMessage[3];
    status = IODMuxKbdUcToUart_PutKbdMessage(ioMux, out);
    if (logZones())
        printk("Z%d_ON: 0x%08x ST %d FLA 0x%02X\n", inZone, messageWord(out), status, gNoteArray[inZone][key]);
}

/* The first active zone of a channel decides whether a non-note event goes out on it. */
static void zoneOtherEvent(int inZone, int inChannel, const uint8_t* inMessage, uint8_t* ioChannelDone,
                           IODMuxKbdUcToUart* ioMux)
{
    uint8_t out[REWRITE_SIZE];
    if (ioChannelDone[inChannel - 1])
        return;
    /* Marked before the filter is asked, so a refusal by this zone also settles the matter for
       later zones on the channel. Two zones on channel 2 send one pitch bend, not two. */
    ioChannelDone[inChannel - 1] = 1;
    memcpy(out, inMessage, sizeof(out));
    out[1] = (uint8_t)((inMessage[1] & 0xF0) | (inChannel - 1));
    if (!DisabledEventForZone(inZone, out[1], out[2])) {
        const int status = IODMuxKbdUcToUart_PutKbdMessage(ioMux, out);
        if (logZones())
            printk("Z%d_CC: 0x%08x ST %d\n", inZone, messageWord(out), status);
    }
}

static void sendLocalOn(const uint8_t* inMessage, int inShift, IODMuxKbdUcToUart* ioMux)
{
    const uint8_t command = inMessage[1] & 0xF0;
    /* Starts empty for each message, so the once-per-channel rule covers a single event only. */
    uint8_t channelDone[MIDI_CHANNELS] = {0};
    int zone;
    for (zone = 0; zone < IODRIVER_ZONE_COUNT; ++zone) {
        const int channel = zoneWord(zone, ZonesConfig_MidiChannel);
        /* Handled before the active and channel checks, so a zone switched off or moved to another
           channel while a key is down still releases its note. */
        if (command == 0x80) {
            zoneNoteOff(zone, inMessage, ioMux);
            continue;
        }
        if (!zoneWord(zone, ZonesConfig_Active) || !validChannel(channel))
            continue;
        if (command == 0x90)
            zoneNoteOn(zone, channel, inMessage, inShift, ioMux);
        else
            zoneOtherEvent(zone, channel, inMessage, channelDone, ioMux);
    }
}

void ApplyZonesParameters(const uint8_t inMessage[4], IODMuxKbdUcToUart* ioMux)
{
    const uint8_t command = inMessage[1] & 0xF0;
    /* The low nibble of the keyboard's status is an octave setting centred on 8, not a channel: 8
       gives 0, 9 gives 12 and 6 gives -24 semitones. */
    const int shift = 12 * ((inMessage[1] & 0x0F) - 8);
    if (logZones())
        printk("AZP 0x%08x\n", messageWord(inMessage));
    if (gDebugFlags & IOD_DEBUG_KBD_RAW_TO_USB) {
        IODMuxKbdUcToUart_PutKbdMessage(ioMux, inMessage);
        return;
    }
    /* A key number is a 7-bit data byte; anything else is not a note. */
    if ((command == 0x90 || command == 0x80) && !validKey(inMessage[2]))
        return;
    if (gMidiSettings[IODRIVER_MIDI_KEYBOARD_MODE] == 0)
        sendLocalOff(inMessage, shift, ioMux);
    else
        sendLocalOn(inMessage, shift, ioMux);
}

void IOD_ParseAndApplyZonesParameters(const uint8_t* inBytes, int inCount, IODKbdParser* ioParser,
                                      IODMuxKbdUcToUart* ioMux)
{
    /* The parser keeps a message across FPGA messages, and so does its output. */
    static uint8_t sMessage[IOD_KBD_MESSAGE_BUFFER];
    int i;
    for (i = 0; i < inCount; ++i) {
        /* Zeroed so that a message of one or two bytes leaves defined zeros in the unused places. */
        uint8_t rewrite[REWRITE_SIZE] = {0};
        if (IODKbdParser_ProcessByte(ioParser, inBytes[i], sMessage) != 1)
            continue;
        if (sMessage[0] >= REWRITE_SIZE)
            continue; /* longer than one MIDI message: dropped */
        /* Copies the count byte too: a count of 3 moves 4 bytes, which exactly fills the array. */
        memcpy(rewrite, sMessage, (size_t)sMessage[0] + 1);
        ApplyZonesParameters(rewrite, ioMux);
    }
}
