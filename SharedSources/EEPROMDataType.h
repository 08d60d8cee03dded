// The EEPROM layout shared by both programs: the ten records, their byte addresses and lengths,
// the two validity markers, the reboot mode, and the byte image a record travels in.
#pragma once

#include <cstdint>
#include <cstring>

namespace UC {

enum EEPROMDataType
{
    kEEPROM_global_settings = 0,
    kEEPROM_uid_counter = 1,
    kEEPROM_last_mode_and_preset = 2,
    kEEPROM_owner_name = 3,
    kEEPROM_validity_pattern = 4,
    kEEPROM_midi_settings = 5,
    kEEPROM_keyboard_settings = 6,
    kEEPROM_reboot_mode = 7,
    kEEPROM_machine_type = 8,
    kEEPROM_calibration = 9,
    kEEPROM_data_type_number = 10,
};

struct EEPROMRecordInfo
{
    uint16_t address;  // byte address in the EEPROM
    uint16_t words;    // length of every transfer, in 16-bit words
};

constexpr EEPROMRecordInfo kEEPROMRecords[kEEPROM_data_type_number] = {
    {0, 16},
    {128, 1},
    {256, 2},
    {352, 6},
    {320, 8},
    {512, 9},
    {1536, 17},
    {2048, 1},
    {2080, 1},
    {2304, 17},
};

// The driver writes only at 32-byte page boundaries and moves at most 256 bytes per transfer.
constexpr int kEEPROMPageSize = 32;
constexpr int kEEPROMMaxTransferBytes = 256;
constexpr int kEEPROMMaxRecordWords = 17;
constexpr long kEEPROMSize = 65536;

constexpr bool EEPROMRecordsFitTheDriver()
{
    for (const EEPROMRecordInfo& record : kEEPROMRecords)
        if (record.address % kEEPROMPageSize != 0 || record.words < 1 || record.words > kEEPROMMaxRecordWords ||
            2 * record.words > kEEPROMMaxTransferBytes || record.address + 2L * record.words > kEEPROMSize)
            return false;
    return true;
}

constexpr bool EEPROMRecordsApart()
{
    for (int a = 0; a < kEEPROM_data_type_number; ++a)
        for (int b = a + 1; b < kEEPROM_data_type_number; ++b) {
            const int aEnd = kEEPROMRecords[a].address + 2 * kEEPROMRecords[a].words;
            const int bEnd = kEEPROMRecords[b].address + 2 * kEEPROMRecords[b].words;
            if (kEEPROMRecords[a].address < bEnd && kEEPROMRecords[b].address < aEnd)
                return false;
        }
    return true;
}

static_assert(sizeof(kEEPROMRecords) / sizeof(kEEPROMRecords[0]) == kEEPROM_data_type_number, "one row per record");
static_assert(EEPROMRecordsFitTheDriver(), "every record starts on a page and fits one driver transfer");
static_assert(EEPROMRecordsApart(), "records do not overlap");

// Record 7.
enum RebootMode : int16_t
{
    REBOOT_WITH_RACK_ZANTREL = 0,
    REBOOT_WITH_FW_UPDATE = 1,
};

// Record 4: four 32-bit words.
constexpr uint32_t kEEPROMFormatMarker[4] = {0x2586CAFE, 0x8869CACA, 0x7841FADE, 0x120BAFFE};
// Calibration words 0..7 (record 9): the same values as upper and lower halves.
constexpr uint16_t kCalibrationMarker[8] = {0x2586, 0xCAFE, 0x8869, 0xCACA, 0x7841, 0xFADE, 0x120B, 0xAFFE};
static_assert(sizeof(kEEPROMFormatMarker) == 2 * kEEPROMRecords[kEEPROM_validity_pattern].words, "record 4 size");

constexpr int kOwnerNameSize = 12;
static_assert(kOwnerNameSize == 2 * kEEPROMRecords[kEEPROM_owner_name].words, "record 3 holds the owner name");

// A record as it crosses the driver: little-endian words in a byte image.
class EEPROMRecord
{
public:
    explicit EEPROMRecord(EEPROMDataType inType) : mType(inType) {}

    EEPROMDataType Type() const { return mType; }
    int Words() const { return kEEPROMRecords[mType].words; }
    uint8_t* Bytes() { return mBytes; }
    const uint8_t* Bytes() const { return mBytes; }

    // Words beyond the record read 0 and are not written.
    uint16_t GetWord(int inIndex) const
    {
        if (inIndex < 0 || inIndex >= Words())
            return 0;
        return static_cast<uint16_t>(mBytes[2 * inIndex] | (mBytes[2 * inIndex + 1] << 8));
    }
    int16_t GetSignedWord(int inIndex) const { return static_cast<int16_t>(GetWord(inIndex)); }
    void SetWord(int inIndex, uint16_t inValue)
    {
        if (inIndex < 0 || inIndex >= Words())
            return;
        mBytes[2 * inIndex] = static_cast<uint8_t>(inValue);
        mBytes[2 * inIndex + 1] = static_cast<uint8_t>(inValue >> 8);
    }
    uint32_t GetLong(int inIndex) const
    {
        return static_cast<uint32_t>(GetWord(2 * inIndex)) | (static_cast<uint32_t>(GetWord(2 * inIndex + 1)) << 16);
    }
    void SetLong(int inIndex, uint32_t inValue)
    {
        SetWord(2 * inIndex, static_cast<uint16_t>(inValue));
        SetWord(2 * inIndex + 1, static_cast<uint16_t>(inValue >> 16));
    }
    void Clear() { std::memset(mBytes, 0, sizeof(mBytes)); }

private:
    EEPROMDataType mType;
    uint8_t mBytes[2 * kEEPROMMaxRecordWords] = {};
};

}  // namespace UC
