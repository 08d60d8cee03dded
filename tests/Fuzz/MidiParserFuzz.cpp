// The main program's USB-link parser over any byte stream: short messages carry a status byte and
// two data bytes, system-exclusive messages run from F0 to F7 within the buffer.
#include <memory>

#include <vector>

#include "LowLevel/CMIDIParser.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Support/AreaParsing.h"

using namespace UC;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    CMIDIParser parser;
    std::unique_ptr<uint8_t[]> sysex(new uint8_t[CMIDIParser::kBufferSize]);
    for (size_t i = 0; i < inSize; ++i) {
        uint32_t word = 0;
        uint32_t length = 0;
        const int result = parser.Parse(inData[i], &word, &length, sysex.get());
        FUZZ_CHECK(result >= CMIDIParser::kRefused && result <= CMIDIParser::kSysexMessage);
        if (result == CMIDIParser::kShortMessage) {
            FUZZ_CHECK((word >> 24) >= 0x80);
            FUZZ_CHECK((word & 0x8080FFu) == 0);
        }
        if (result == CMIDIParser::kSysexMessage) {
            FUZZ_CHECK(length >= 2 && length <= CMIDIParser::kBufferSize);
            FUZZ_CHECK(sysex[0] == 0xF0 && sysex[length - 1] == 0xF7);
        }
    }
    // Whole messages taken at once, as the IO cycle takes them, over two areas cut where the first
    // byte says: the same messages as byte by byte.
    const std::vector<uint8_t> bytes(inData, inData + inSize);
    const size_t split = inSize == 0 ? 0 : inData[0] % (inSize + 1);
    FUZZ_CHECK(TestSupport::ParseMidiAreas(bytes, split, true) == TestSupport::ParseMidiAreas(bytes, inSize, false));
    return 0;
}
