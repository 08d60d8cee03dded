// Readable forms of the device records.
#include "Board/Runner/RecordDecoders.h"

#include <cstdio>

#include "Drivers/HwTimer/HwTimerRecord.h"

namespace UC {
namespace Board {

namespace {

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

struct Decoder
{
    const char* path;
    size_t size;
    std::string (*describe)(const uint8_t* inBytes);
};

constexpr Decoder kDecoders[] = {
    {"/proc/hwtimer", TIMER_OUTPUT_SIZE, TimerOutput},
};

// The length of a text followed only by zero bytes (a version read); 0 when it is none.
size_t TextLength(const uint8_t* inBytes, size_t inCount)
{
    size_t length = 0;
    while (length < inCount && inBytes[length] >= 0x20 && inBytes[length] < 0x7F)
        ++length;
    for (size_t i = length; i < inCount; ++i)
        if (inBytes[i] != 0)
            return 0;
    return length;
}

}  // namespace

std::string DescribeRead(const std::string& inPath, const uint8_t* inBytes, size_t inCount)
{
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
