// The keyboard-card link's parser over any byte stream: every message's body fits its 15 bytes.
#include <memory>

#include <vector>

#include "LowLevel/KbdCardParser.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Support/AreaParsing.h"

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
    // Whole messages taken at once, as the IO cycle takes them, over two areas cut where the first
    // byte says: the same messages as byte by byte.
    const std::vector<uint8_t> bytes(inData, inData + inSize);
    const size_t split = inSize == 0 ? 0 : inData[0] % (inSize + 1);
    FUZZ_CHECK(TestSupport::ParseKbdCardAreas(bytes, split, true) == TestSupport::ParseKbdCardAreas(bytes, inSize, false));
    return 0;
}
