// The keyboard-card link's parser over any byte stream: every message's body fits its 15 bytes.
#include <memory>

#include "LowLevel/KbdCardParser.h"
#include "tests/Fuzz/FuzzCheck.h"

using namespace UC;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    KbdCardParser parser;
    parser.Reset();
    std::unique_ptr<uint8_t[]> body(new uint8_t[kKbdCardMaxBody]);
    for (size_t i = 0; i < inSize; ++i) {
        int length = -1;
        uint32_t word = 0;
        bool isKey = false;
        const int result = parser.Parse(inData[i], &length, &word, body.get(), &isKey);
        FUZZ_CHECK(result == KbdCardParser::kNeedMore || result == KbdCardParser::kMessage);
        if (result == KbdCardParser::kMessage)
            FUZZ_CHECK(length >= 0 && length <= kKbdCardMaxBody);
    }
    return 0;
}
