// The DSP link's parser over any byte stream: a message is a 4-byte short one or a long one whose
// payload fits the record.
#include <memory>

#include <vector>

#include "LowLevel/CDSPParser.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Support/AreaParsing.h"

using namespace UC;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    CDSPParser parser;
    parser.Reset();
    std::unique_ptr<uint8_t[]> message(new uint8_t[kDspMessageRecordSize]);
    for (size_t i = 0; i < inSize; ++i) {
        int length = -1;
        const int result = parser.Parse(inData[i], &length, message.get());
        FUZZ_CHECK(result >= CDSPParser::kFramingError && result <= CDSPParser::kMessage);
        if (result == CDSPParser::kMessage)
            FUZZ_CHECK(length >= 0 && length <= kDspMessageMaxPayload);
    }
    // Whole messages taken at once, as the IO cycle takes them, over two areas cut where the first
    // byte says: the same messages as byte by byte.
    const std::vector<uint8_t> bytes(inData, inData + inSize);
    const size_t split = inSize == 0 ? 0 : inData[0] % (inSize + 1);
    FUZZ_CHECK(TestSupport::ParseDspAreas(bytes, split, true) == TestSupport::ParseDspAreas(bytes, inSize, false));
    return 0;
}
