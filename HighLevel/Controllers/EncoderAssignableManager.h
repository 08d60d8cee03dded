// The eight assignable encoders (69 to 76) and their assign buttons (212 to 219): a press makes the
// encoder drive the focused parameter, a second press frees it; the assignments live in the
// program's encoder record (module 64) and come back with the program.
#pragma once

#include <cstdint>

#include "HighLevel/Controllers/HardControllerDelegate.h"
#include "LowLevel/DisplayTypes.h"

namespace UC {

class UIParameter;

class EncoderAssignableManager : public HardControllerDelegate
{
public:
    static constexpr int kEncoderCount = 8;
    static constexpr int kFirstEncoder = 69;
    static constexpr int kFirstAssignButton = 212;
    static constexpr int kEntryWords = 12;
    static constexpr int kHeaderWords = 4;
    // Header and eight entries.
    static constexpr int kRecordWords = kHeaderWords + kEncoderCount * kEntryWords;

    // The words of one entry of the record.
    enum EntryWord
    {
        kAssigned = 0,
        kTarget = 1,
        kConstant2 = 2,
        kLevel = 3,
        kKind = 4,
        kInstance = 5,
        kIndexLow = 6,
        kConstant7 = 7,
        kConstant8 = 8,
        kConstant9 = 9,
        kConstant10 = 10,
        kIndexHigh = 11,
    };

    static EncoderAssignableManager* GetInstance();

    void IOThreadProcessControl(uint8_t inControlId, int16_t inValue) override;
    void UIThreadProcessControl(uint8_t inControlId, int16_t inValue) override;

    // Rebinds encoders 69 to 76 from the current slot's record.
    void RefreshAssignments();
    // The colour of the encoder that holds the parameter in the current slot, or kNoEncoderColour.
    Colour FindAssignedEncoder(UIParameter* inParameter);
    // Encoder i's colour: derived skin colour i (i and i + 4 share one).
    static Colour GetEncoderColour(int inEncoder);

    // The current slot's record when it holds all eight entries, else null.
    static int16_t* Record();
    // Entry inEncoder (0 to 7) of a record.
    static int16_t* Entry(int16_t* inRecord, int inEncoder);
    // The module id that an entry names, -1 for none.
    static int EntryModuleId(const int16_t* inEntry);
    static int32_t EntryParameterIndex(const int16_t* inEntry);

private:
    EncoderAssignableManager() = default;

    static void ClearEntry(int16_t* ioEntry);
    static void FillEntry(int16_t* ioEntry, UIParameter* inParameter);
    void Assign(int inEncoder, UIParameter* inParameter);
};

}  // namespace UC
