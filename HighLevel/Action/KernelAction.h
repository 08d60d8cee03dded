// What a parameter uses to make a value real: store it, send it to the DSPs, read it back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

namespace UC {

class KernelAction
{
public:
    virtual ~KernelAction() = default;
    // The actions of the catalogue come from a table of blocks (LowLevel/BlockPool.h): a load
    // creates one for nearly every parameter.
    static void* operator new(size_t inBytes);
    static void operator delete(void* inBlock);

    // Maps the value, stores it unless inNoStore, and sends it on.
    virtual void SetValue(bool inFromIO, int16_t inValue, bool inNoStore) = 0;
    // Re-applies what the stored value drives (UI thread).
    virtual void ApplySideEffects() = 0;
    // The parameter value read back from storage.
    virtual int16_t GetValue() = 0;
    // What GetValue would read back once inValue is set: a lossy mapping reads back another value.
    virtual int16_t ReadBackOf(int16_t inValue) { return inValue; }
    // The smallest stored value.
    virtual int16_t GetMin() { return 0; }
    // The stored value itself.
    virtual int16_t GetRawValue() { return GetValue(); }
    virtual SoftSingle GetPhysicalValue() = 0;
    virtual int32_t GetUnit() = 0;
    virtual void InvalidateConversion() {}
    virtual void ResolveConnection() {}
    virtual void SetTranscodingArray(const int16_t* inElements, int16_t inSize)
    {
        (void)inElements;
        (void)inSize;
    }
};

}  // namespace UC
