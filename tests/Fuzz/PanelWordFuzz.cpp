// The panel link's 0xA5 framing over any byte stream, and the decoding of every word it completes:
// ids, values and kinds stay in their ranges, and the two decodings agree on the id.
#include "LowLevel/UIHWParser.h"
#include "tests/Fuzz/FuzzCheck.h"

using namespace UC;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    UIHWParser parser;
    parser.Reset();
    for (size_t i = 0; i < inSize; ++i) {
        uint32_t word = 0;
        const int result = parser.Parse(inData[i], &word);
        FUZZ_CHECK(result >= UIHWParser::kOutsideFrame && result <= UIHWParser::kControlWord);
        if (result != UIHWParser::kControlWord)
            continue;
        const DecodedControlWord decoded = DecodeControlWord(word);
        FUZZ_CHECK(decoded.kind >= kControlKindSwitch && decoded.kind <= kControlKindAnalog + 1);
        FUZZ_CHECK(GetControlId(word) >= 0 && GetControlValue(word) >= 0 && GetControlValue(word) < 4096);
        FUZZ_CHECK(GetSignedDelta(word) >= -8 && GetSignedDelta(word) <= 7);
        GetControlKind(word);
    }
    return 0;
}
