// The DSP link's parser over any byte stream: a message is a 4-byte short one or a long one whose
// payload fits the record.
#include <memory>

#include "LowLevel/CDSPParser.h"
#include "tests/Fuzz/FuzzCheck.h"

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
    return 0;
}
