// Sixteen step bars of one half of one sequence over their grid, in one of three sizes: the small
// view of the ALL page (layout 0) and the two views of the step edit pages (layouts 1 and 2).
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CBarGraphLayer;
class CRectangleBar;
class UIParameter;

class CSeq16Steps : public CDialog
{
public:
    static constexpr int32_t kBarCount = 16;

    // inFirstHalf 1: steps 1-16, 0: steps 17-32.
    CSeq16Steps(int32_t inSequence, int32_t inFirstHalf, int32_t inLayout);

    // Every bar listens to its step and to the half's rows, the gate length and the pattern length
    // of the current slot, and takes their values; the slot bound before is let go first.
    void Update() override;
    void UnbindParameters() override;
    void Initialize() override {}
    // Between layouts 1 and 2 only; the view keeps its place.
    void SetLayout(int32_t inLayout);

    int32_t GetLayout() const { return mLayout; }
    int32_t GetSequence() const { return mSequence; }
    bool IsFirstHalf() const { return mFirstHalf != 0; }
    CRectangleBar* GetBar(int32_t inIndex) const { return mBars[inIndex]; }
    CBarGraphLayer* GetLayer() const { return mLayer; }

private:
    static constexpr int32_t kSharedCount = 5;
    // The step parameters of the bars and the five parameters every bar listens to.
    struct ViewParameters
    {
        UIParameter* steps[kBarCount];
        UIParameter* shared[kSharedCount];
    };
    static constexpr int32_t kNoTarget = 0;
    void FindParameters(int32_t inTarget, ViewParameters& outParameters) const;
    // The bars stop listening to the words of the slot they were bound to.
    void ReleaseBoundSlot();
    void PlaceChildren();

    CBarGraphLayer* mLayer;
    CRectangleBar* mBars[kBarCount] = {};
    int32_t mSequence;
    uint8_t mFirstHalf;
    int32_t mLayout;
    int32_t mBoundTarget = kNoTarget;  // the slot 1..4 the bars listen to
};

}  // namespace UC
