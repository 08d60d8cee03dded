// The right part of an FX page: the three effect slots of the program with their kind and whether
// each is on.
#pragma once

#include "LowLevel/CDialog.h"

namespace UC {

class CCircle;
class CLabel;
class CRectangle;

class CFxSummary : public CDialog
{
public:
    static constexpr int32_t kSlots = 3;
    static constexpr Colour kOffColour = 0x631A;
    static constexpr Colour kOnColour = 0x7DEF;

    CFxSummary();
    void Update() override;

    CLabel* GetKindLabel(int32_t inSlot) const { return IsSlot(inSlot) ? mKindLabels[inSlot] : nullptr; }
    CLabel* GetOnOffLabel(int32_t inSlot) const { return IsSlot(inSlot) ? mOnOffLabels[inSlot] : nullptr; }
    CCircle* GetCircle(int32_t inSlot) const { return IsSlot(inSlot) ? mCircles[inSlot] : nullptr; }

private:
    static bool IsSlot(int32_t inSlot) { return inSlot >= 0 && inSlot < kSlots; }

    CLabel* mFxLabels[kSlots] = {};
    CLabel* mKindLabels[kSlots] = {};
    CLabel* mOnOffLabels[kSlots] = {};
    CCircle* mCircles[kSlots] = {};
    CRectangle* mBoxes[kSlots] = {};
};

}  // namespace UC
