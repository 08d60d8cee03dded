// The driver's keyboard-card parser over any byte stream: every MIDI message it picks out fits its
// buffer.
#include "Drivers/IODriver/IODKbdParser.h"
#include "tests/Fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    IODKbdParser parser;
    IODKbdParser_Init(&parser);
    uint8_t message[IOD_KBD_MESSAGE_BUFFER];
    for (size_t i = 0; i < inSize; ++i) {
        const int result = IODKbdParser_ProcessByte(&parser, inData[i], message);
        FUZZ_CHECK(result == 0 || result == 1);
        if (result == 1)
            FUZZ_CHECK(message[0] < IOD_KBD_MESSAGE_BUFFER);
    }
    return 0;
}
