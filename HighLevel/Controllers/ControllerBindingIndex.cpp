// The chains of the controls bound to a parameter, one chain a bucket of parameter addresses.
#include "HighLevel/Controllers/ControllerBindingIndex.h"

#include <algorithm>
#include <iterator>

namespace UC {

// Keeps each bound control in a singly linked chain of control ids, picked by a hash of its
// parameter's address, so that Take walks one chain instead of all controls. A control is in at
// most one chain, and mParameters tells which; 0xFF ends a chain, which is why ids stop at 254.
ControllerBindingIndex::ControllerBindingIndex()
{
    Clear();
}

void ControllerBindingIndex::Clear()
{
    std::fill(std::begin(mParameters), std::end(mParameters), nullptr);
    std::fill(std::begin(mNext), std::end(mNext), kNoControl);
    std::fill(std::begin(mFirst), std::end(mFirst), kNoControl);
}

int ControllerBindingIndex::BucketOf(const UIParameter* inParameter)
{
    // Heap objects lie at least 8 bytes apart: the low bits say nothing.
    const uintptr_t address = reinterpret_cast<uintptr_t>(inParameter);
    // The mask works because kBuckets is a power of two. Address 0x20001230 gives 0x46 ^ 0x02 in
    // the low byte, so bucket 0x44.
    return static_cast<int>(((address >> 3) ^ (address >> 11)) & (kBuckets - 1));
}

void ControllerBindingIndex::Unlink(uint8_t inControlId)
{
    // The control must be bound: its parameter selects the chain, so it is cleared only at the
    // end.
    uint8_t* link = &mFirst[BucketOf(mParameters[inControlId])];
    while (*link != kNoControl && *link != inControlId)
        link = &mNext[*link];
    if (*link == inControlId)
        *link = mNext[inControlId];
    mNext[inControlId] = kNoControl;
    mParameters[inControlId] = nullptr;
}

void ControllerBindingIndex::Set(uint8_t inControlId, UIParameter* inParameter)
{
    if (inControlId >= kControls || mParameters[inControlId] == inParameter)
        return;
    // Leaves the old chain while mParameters still names it.
    if (mParameters[inControlId] != nullptr)
        Unlink(inControlId);
    if (inParameter == nullptr)
        return;
    uint8_t& first = mFirst[BucketOf(inParameter)];
    mParameters[inControlId] = inParameter;
    mNext[inControlId] = first;
    first = inControlId;
}

int ControllerBindingIndex::Take(const UIParameter* inParameter, uint8_t* outControls)
{
    int count = 0;
    if (inParameter == nullptr)
        return count;
    uint8_t* link = &mFirst[BucketOf(inParameter)];
    while (*link != kNoControl) {
        const uint8_t id = *link;
        if (mParameters[id] != inParameter) {
            link = &mNext[id];
            continue;
        }
        *link = mNext[id];
        mNext[id] = kNoControl;
        mParameters[id] = nullptr;
        // link stays put, as it already holds the following id.
        outControls[count++] = id;
    }
    return count;
}

}  // namespace UC
