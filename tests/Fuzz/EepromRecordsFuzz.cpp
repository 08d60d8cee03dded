// The EEPROM's ten records of any bytes, read as a program start reads them: nothing reads beyond
// a record, and a second start on what the first one left reads the same settings.
#include <cstring>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzInput.h"
#include "tests/HighLevel/SettingsBoard.h"

using namespace UC;

namespace {

// Fills the EEPROM's records from the input, starts the settings twice and compares the two
// results. Start copies what a load leaves in the static members of CGlobalSettings, since the
// next load overwrites them. The EEPROM is not filled again in between, so the second start reads
// whatever the first one left.
struct Settings
{
    int16_t values[kSystemKindNumber * kSystemParameterNumber];
    int16_t lastMode;
    int16_t lastPreset;
    int16_t machineType;
    char owner[kOwnerNameSize];
};

Settings Start(TestSupport::SettingsBoard& ioBoard)
{
    ioBoard.Restart();
    CGlobalSettings::Load(true, false);
    // Zeroed so that bytes of owner which GetOwnerName may leave unwritten still compare equal.
    Settings settings{};
    for (int i = 0; i < kSystemKindNumber * kSystemParameterNumber; ++i)
        settings.values[i] = CGlobalSettings::mSettings[i].load();
    settings.lastMode = CGlobalSettings::GetLastMode();
    settings.lastPreset = CGlobalSettings::GetLastPreset();
    settings.machineType = CGlobalSettings::mMachineType.load();
    CGlobalSettings::GetOwnerName(settings.owner);
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    static TestSupport::SettingsBoard* sBoard = new TestSupport::SettingsBoard(true);
    Fuzz::FuzzInput input(inData, inSize);
    // The board outlives the input, so this wipes the last run's contents; words the input does
    // not reach stay 0xFFFF.
    sBoard->FillEeprom(0xFF);
    for (const EEPROMRecordInfo& record : kEEPROMRecords)
        for (int i = 0; i < record.words && !input.Empty(); ++i)
            sBoard->SetEepromWord(record.address + 2 * i, input.Le16());
    const Settings first = Start(*sBoard);
    const Settings second = Start(*sBoard);
    FUZZ_CHECK(std::memcmp(first.values, second.values, sizeof(first.values)) == 0);
    FUZZ_CHECK(first.lastMode == second.lastMode && first.lastPreset == second.lastPreset);
    FUZZ_CHECK(first.machineType == second.machineType);
    FUZZ_CHECK(std::memcmp(first.owner, second.owner, sizeof(first.owner)) == 0);
    return 0;
}
