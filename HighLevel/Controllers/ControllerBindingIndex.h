// Which controls are bound to a parameter, found without a look at every control: the controls are
// chained by a hash of their parameter's address. Its owner keeps it under the binding lock.
#pragma once

#include <cstdint>

namespace UC {

class UIParameter;

class ControllerBindingIndex
{
public:
    static constexpr int kControls = 255;
    static constexpr uint8_t kNoControl = 0xFF;

    ControllerBindingIndex();

    // Control inControlId (0 to 254) now drives inParameter, or nothing for null.
    void Set(uint8_t inControlId, UIParameter* inParameter);
    // Unbinds every control bound to inParameter and writes their ids to outControls (room for
    // kControls); answers how many.
    int Take(const UIParameter* inParameter, uint8_t* outControls);
    void Clear();

private:
    static constexpr int kBuckets = 256;
    static int BucketOf(const UIParameter* inParameter);
    void Unlink(uint8_t inControlId);

    UIParameter* mParameters[kControls];
    uint8_t mNext[kControls];
    uint8_t mFirst[kBuckets];
};

}  // namespace UC
