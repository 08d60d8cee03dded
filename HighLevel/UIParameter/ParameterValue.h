// Parameter values: the default 0..16256 scale, its MIDI form, transcoding arrays and range rows.
#pragma once

#include <cstdint>

namespace UC {

using ParameterValue = int16_t;

constexpr ParameterValue MAX_PARAMETER_VALUE = 127 << 7;
constexpr ParameterValue CENTER_PARAMETER_VALUE = MAX_PARAMETER_VALUE / 2;

constexpr int32_t ParameterValueToMidi(ParameterValue inValue)
{
    return inValue >> 7;
}
constexpr ParameterValue MidiToParameterValue(int32_t inMidi)
{
    return static_cast<ParameterValue>(inMidi << 7);
}

// Stored values by parameter value: value i stores element i.
struct TranscodingArray
{
    const int16_t* mElements;
    int16_t mSize;

    // Element i for 0 <= i < size; a value outside the array stores itself.
    constexpr int16_t StoredValue(int32_t inValue) const
    {
        return (inValue >= 0 && inValue < mSize) ? mElements[inValue] : static_cast<int16_t>(inValue);
    }
    // The first index whose element is the stored value; the stored value itself when none is.
    constexpr int32_t ValueOf(int16_t inStored) const
    {
        for (int32_t i = 0; i < mSize; ++i) {
            if (mElements[i] == inStored) {
                return i;
            }
        }
        return inStored;
    }
    // The minimum over the elements and 0.
    constexpr int16_t SmallestStoredValue() const
    {
        int16_t smallest = 0;
        for (int32_t i = 0; i < mSize; ++i) {
            smallest = mElements[i] < smallest ? mElements[i] : smallest;
        }
        return smallest;
    }
};

// One row of the range tables. The transcoding array is named by its index in the range tables'
// pool of arrays (0 when the row has none) rather than by a pointer.
struct UIParameterRangeEntry
{
    static constexpr int16_t kAnyVariant = -1;

    int16_t mModuleKind;  // in the system table the settings kind
    int16_t mVariant;     // the module's type word for voice modules; -1 matches any
    int32_t mParameterIndex;
    int16_t mMinimum;
    int16_t mMaximum;
    uint16_t mTranscoding;
    int16_t mTranscodingSize;

    constexpr bool Matches(int32_t inModuleKind, int32_t inVariant, int32_t inParameterIndex) const
    {
        return mModuleKind == inModuleKind && mParameterIndex == inParameterIndex &&
               (mVariant == kAnyVariant || mVariant == inVariant);
    }
};

}  // namespace UC
