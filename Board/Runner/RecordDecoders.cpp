// Readable forms of the device records.
#include "Board/Runner/RecordDecoders.h"

#include <cstdio>

#include "Drivers/AudioGate/AudioGateRecord.h"
#include "Drivers/HwTimer/HwTimerRecord.h"
#include "Drivers/IODriver/IODriverRecords.h"
#include "Drivers/UsbLinkWatch/UsbLinkWatchRecord.h"

namespace UC {
namespace Board {

namespace {

// Turns the bytes of a device read into one line of text. DescribeRead looks for the row of
// kDecoders whose path and record size both match and calls its function; other bytes are shown as
// quoted text where they form one, else in hexadecimal. The decoders are given no byte count and
// rely on that size match. Numbers are put together byte by byte, lowest first, so neither
// alignment nor the host's byte order matters.
uint32_t Le32(const uint8_t* inBytes)
{
    return static_cast<uint32_t>(inBytes[0]) | static_cast<uint32_t>(inBytes[1]) << 8 |
           static_cast<uint32_t>(inBytes[2]) << 16 | static_cast<uint32_t>(inBytes[3]) << 24;
}

std::string TimerOutput(const uint8_t* inBytes)
{
    char text[200];
    std::snprintf(text, sizeof(text),
                  "nb_IRQ_missed %u, last_wakeup_count_us %u, last_load_value_us %u, wakeup_type %u, "
                  "current_timer_value_us %u",
                  Le32(inBytes + TIMER_OUTPUT_NB_IRQ_MISSED), Le32(inBytes + TIMER_OUTPUT_LAST_WAKEUP_COUNT_US),
                  Le32(inBytes + TIMER_OUTPUT_LAST_LOAD_VALUE_US), inBytes[TIMER_OUTPUT_WAKEUP_TYPE],
                  Le32(inBytes + TIMER_OUTPUT_CURRENT_TIMER_VALUE_US));
    return text;
}

// The length is printed as the record states it, but at most AUDIOGATE_CHANNEL_BYTES bytes follow,
// so a larger length does not read into what lies behind the channel's buffer. A length of 0 gives
// just "0".
std::string GateChannel(const uint8_t* inBytes, unsigned inChannel)
{
    const uint32_t length = Le32(inBytes + AUDIOGATE_OUTPUT_LENGTH(inChannel));
    std::string text = std::to_string(length);
    char byte[4];
    for (uint32_t i = 0; i < length && i < AUDIOGATE_CHANNEL_BYTES; ++i) {
        std::snprintf(byte, sizeof(byte), " %02x", inBytes[AUDIOGATE_OUTPUT_BUFFER(inChannel) + i]);
        text += byte;
    }
    return text;
}

std::string GateOutput(const uint8_t* inBytes)
{
    return "dsp " + GateChannel(inBytes, AUDIOGATE_CHANNEL_DSP) + ", keyboard " + GateChannel(inBytes, AUDIOGATE_CHANNEL_KBD);
}

std::string UsbLinkWatchOutput(const uint8_t* inBytes)
{
    char text[100];
    std::snprintf(text, sizeof(text), "nb_IRQ_missed %u, wakeup_type %u, Connection_Status %u", Le32(inBytes),
                  inBytes[USBLINKWATCH_OUTPUT_WAKEUP_TYPE], inBytes[USBLINKWATCH_OUTPUT_CONNECTION_STATUS]);
    return text;
}

// The four links of an IODriverInputBuffer: each size and its bytes.
std::string IODriverInput(const uint8_t* inBytes)
{
    static const char* const kLinks[IODRIVER_LINK_COUNT] = {"usb", "panel", "dsp", "keyboard"};
    std::string text;
    for (int link = 0; link < IODRIVER_LINK_COUNT; ++link) {
        // The size is a signed 16-bit value, low byte first: fe ff gives -2, which is printed as
        // such and lets no byte follow.
        const int size = int16_t(inBytes[2 * link] | inBytes[2 * link + 1] << 8);
        text += std::string(link ? ", " : "") + kLinks[link] + " " + std::to_string(size);
        char byte[4];
        for (int i = 0; i < size && i < IODRIVER_AREA_SIZE; ++i) {
            // The areas lie at a fixed stride whatever the sizes are: byte 3 of link 2 is at 2 *
            // IODRIVER_AREA_SIZE + 3 from the start of data.
            std::snprintf(byte, sizeof(byte), " %02x", inBytes[offsetof(IODriverInputBuffer, data) + size_t(link) * IODRIVER_AREA_SIZE + size_t(i)]);
            text += byte;
        }
    }
    return text;
}

struct Decoder
{
    const char* path;
    size_t size;
    std::string (*describe)(const uint8_t* inBytes);
};

constexpr Decoder kDecoders[] = {
    {"/proc/hwtimer", TIMER_OUTPUT_SIZE, TimerOutput},
    {"/proc/AudioGate", AUDIOGATE_OUTPUT_SIZE, GateOutput},
    {"/proc/UsbLinkWatch", USBLINKWATCH_OUTPUT_SIZE, UsbLinkWatchOutput},
    {"/proc/IODriver", sizeof(IODriverInputBuffer), IODriverInput},
};

// The length of a text followed only by zero bytes (a version read); 0 when it is none.
size_t TextLength(const uint8_t* inBytes, size_t inCount)
{
    size_t length = 0;
    while (length < inCount && inBytes[length] >= 0x20 && inBytes[length] < 0x7F)
        ++length;
    // Everything behind the text must be zero: "1.2" and five zero bytes give 3, while a line feed
    // after the text gives 0. Bytes that are all zero give 0 too, and DescribeRead then shows them
    // in hexadecimal.
    for (size_t i = length; i < inCount; ++i)
        if (inBytes[i] != 0)
            return 0;
    return length;
}

}  // namespace

std::string DescribeRead(const std::string& inPath, const uint8_t* inBytes, size_t inCount)
{
    // A read shorter than the record fails the size test and is shown by the general forms below,
    // as a decoder would read past its end.
    for (const Decoder& decoder : kDecoders)
        if (inPath == decoder.path && inCount == decoder.size)
            return decoder.describe(inBytes);
    if (const size_t length = TextLength(inBytes, inCount))
        return "\"" + std::string(reinterpret_cast<const char*>(inBytes), length) + "\"";
    std::string hex;
    char byte[4];
    for (size_t i = 0; i < inCount; ++i) {
        std::snprintf(byte, sizeof(byte), i ? " %02x" : "%02x", inBytes[i]);
        hex += byte;
    }
    return hex;
}

}  // namespace Board
}  // namespace UC
