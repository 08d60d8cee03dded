// The driver's USB-link parser over any byte stream: every message it completes has a length of
// 1 to 128 and starts with a status byte.
#include "Drivers/IODriver/IODUcParser.h"
#include "tests/Fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    IODUcParser parser;
    IODUcParser_Init(&parser);
    uint8_t message[IOD_UC_MESSAGE_BUFFER];
    for (size_t i = 0; i < inSize; ++i) {
        const int result = IODUcParser_ProcessByte(&parser, inData[i], message);
        FUZZ_CHECK(result >= -1 && result <= 1);
        if (result == 1) {
            FUZZ_CHECK(message[0] >= 1 && message[0] <= IOD_UC_MAX_MESSAGE);
            FUZZ_CHECK(message[1] >= 0x80);
        }
    }
    return 0;
}
