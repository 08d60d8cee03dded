// A preset-maintenance list file of any bytes: read whole from its file, at most 400 lines of
// ";"-separated fields up to the first line with an empty first field, each field without a
// separator and cut at 64 characters, the same as the text parsed directly; a number field is taken
// exactly when it is 1 to 6 decimal digits, with their value.
#include <string>

#include "HighLevel/MaintenanceList.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzRoot.h"

using namespace UC;

namespace {

constexpr const char* kPath = "/mnt/Temp/PresetList.csv";

void CheckNumber(const std::string& inField)
{
    int32_t value = -1;
    const bool digits = !inField.empty() && inField.size() <= 6 && inField.find_first_not_of("0123456789") == std::string::npos;
    FUZZ_CHECK(MaintenanceList::ParseNumber(inField, &value) == digits);
    if (digits)
        FUZZ_CHECK(value == std::stoi(inField));
    else
        FUZZ_CHECK(value == -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    const std::string text(reinterpret_cast<const char*>(inData), inSize);
    Fuzz::WriteRootFile(kPath, inData, inSize);
    MaintenanceList fromFile;
    FUZZ_CHECK(fromFile.Read(kPath));
    MaintenanceList fromText;
    fromText.Parse(text.substr(0, MaintenanceList::kMaxFileBytes));
    FUZZ_CHECK(fromFile.Lines() == fromText.Lines());
    FUZZ_CHECK(fromText.Lines().size() <= MaintenanceList::kMaxLines);
    size_t fieldBytes = 0;
    for (const MaintenanceList::Line& line : fromText.Lines()) {
        FUZZ_CHECK(!line.empty() && !line.front().empty());
        for (const std::string& field : line) {
            FUZZ_CHECK(field.size() <= MaintenanceList::kMaxFieldLength);
            FUZZ_CHECK(field.find_first_of(";\r\n") == std::string::npos);
            FUZZ_CHECK(text.find(field) != std::string::npos);
            fieldBytes += field.size();
            CheckNumber(field);
        }
    }
    FUZZ_CHECK(fieldBytes <= text.size());
    return 0;
}
