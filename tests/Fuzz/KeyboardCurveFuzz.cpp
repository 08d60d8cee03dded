// A curve file of any bytes: only a file of one curve's size is taken, and a curve taken, saved
// and read again gives the same bytes.
#include <cstring>

#include "HighLevel/KeyboardCurveFile.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzInput.h"
#include "tests/Fuzz/FuzzRoot.h"

using namespace UC;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    Fuzz::FuzzInput input(inData, inSize);
    const uint8_t steer = input.Byte();
    const KeyboardCurveKind kind = (steer & 1) ? kAftertouchCurve : kVelocityCurve;
    const int number = (steer >> 1) % 8;
    const std::vector<uint8_t> bytes = input.Rest();
    const std::string path = KeyboardCurveFile::Path(kind, number);
    Fuzz::WriteRootFile(path.c_str(), bytes.data(), bytes.size());

    int16_t values[KeyboardCurveFile::kMaxValues];
    std::memset(values, 0x5A, sizeof(values));
    const KeyboardCurveLoad load = KeyboardCurveFile::Load(kind, number, values);
    const size_t curveBytes = 2 * size_t(KeyboardCurveFile::ValueCount(kind));
    FUZZ_CHECK((load == kCurveFileRead) == (bytes.size() == curveBytes));
    if (load != kCurveFileRead)
        return 0;
    FUZZ_CHECK(KeyboardCurveFile::Save(kind, number, values));
    const std::string saved = Fuzz::ReadRootFile(path.c_str());
    FUZZ_CHECK(saved.size() == bytes.size() && std::memcmp(saved.data(), bytes.data(), bytes.size()) == 0);
    return 0;
}
