// The editor page of the voice LFOs: a "POLY" header over the numbered title, rate, width, delay,
// fade in, sync and shape; no control depends on another.
#pragma once

#include "HighLevel/CModulePage.h"

namespace UC {

class CKalvexLFO : public CModulePage
{
public:
    enum : int8_t { kFrequency, kWidth, kDelay, kFadeIn, kSync, kShape, kNavCount };

    explicit CKalvexLFO(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
    // Refreshes the four knobs and the two value fields, in that order.
    void EnterDialog() override;

    CLabel* GetPolyLabel() const { return mPolyLabel; }

private:
    CLabel* mPolyLabel = nullptr;
};

}  // namespace UC
