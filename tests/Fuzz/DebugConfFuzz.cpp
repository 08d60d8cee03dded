// Debug.conf of any text: every key ends as a 16-bit value (0 where it is missing or malformed),
// and reading the same text twice gives the same values.
#include <cstring>

#include "HighLevel/DebugConfFile.h"
#include "tests/Fuzz/FuzzCheck.h"

using namespace UC;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    const char* text = reinterpret_cast<const char*>(inData);
    DebugConfValues first;
    DebugConfFile::Parse(text, inSize, first);
    DebugConfValues second;
    DebugConfFile::Parse(text, inSize, second);
    FUZZ_CHECK(std::memcmp(first.values, second.values, sizeof(first.values)) == 0);
    return 0;
}
