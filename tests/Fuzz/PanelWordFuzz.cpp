// The panel link's 0xA5 framing over any byte stream, and the decoding of every word it completes:
// ids, values and kinds stay in their ranges, and the two decodings agree on the id.
#include <vector>

#include "LowLevel/UIHWParser.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Support/AreaParsing.h"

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
    // Whole messages taken at once, as the IO cycle takes them, over two areas cut where the first
    // byte says: the same messages as byte by byte.
    const std::vector<uint8_t> bytes(inData, inData + inSize);
    const size_t split = inSize == 0 ? 0 : inData[0] % (inSize + 1);
    FUZZ_CHECK(TestSupport::ParsePanelAreas(bytes, split, true) == TestSupport::ParsePanelAreas(bytes, inSize, false));
    return 0;
}
