// The page that the Wexa rack panel opens for the sections without an editor of their own.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CRoundedRectangle;

class CWexaWorkInProgress : public SynthModuleDialog
{
public:
    static constexpr int16_t kWidth = 150;
    static constexpr int16_t kHeight = 42;

    CWexaWorkInProgress();

    void Update() override {}
    void EnterDialog() override;
    Point GetPopupPosition() const { return Point{85, 95}; }

private:
    CRoundedRectangle* mBackground = nullptr;
};

}  // namespace UC
