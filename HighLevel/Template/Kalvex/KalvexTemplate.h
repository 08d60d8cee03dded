// Template 0: the product's own modular synthesizer.
#pragma once

#include "HighLevel/Template/Template.h"

namespace UC {

// Declares a template that brings its own rack dialog, leaves new programs unchanged, offers a
// patch page, routes module buttons and refuses certain envelope inputs.
class CRackDialog;

class KalvexTemplate : public Template
{
public:
    KalvexTemplate();

    CDialog* GetRackDialog() override;
    void InitProgram(CProgramPreset& ioProgram) override;
    void OnModuleButton(int32_t inModuleId, int16_t inModuleType) override;
    bool HasPatchPage() override;
    bool IsInputAllowed(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inModuleType) override;

private:
    CRackDialog* mRackDialog;
};

}  // namespace UC
