// The rack panel of the Wexa template; its mini panels and pages join with their own issue.
#pragma once

#include "LowLevel/CDialog.h"

namespace UC {

class SynthModuleDialog;

class CWexaDialog : public CDialog
{
public:
    static constexpr int32_t kRingModEntry = 16;

    CWexaDialog();

    // The ring modulator page, copied from the module-dialog registry at construction.
    SynthModuleDialog* GetRingModPage() const { return mRingModPage; }

private:
    SynthModuleDialog* mRingModPage = nullptr;
};

}  // namespace UC
