// Template 7: a two-oscillator instrument whose switches, sliders and selectors live in module 79.
#pragma once

#include "HighLevel/Template/Template.h"

namespace UC {

class CTovrinDialog;
class UIParameterForTV3Template;

class TV3Template : public Template
{
public:
    TV3Template();

    CDialog* GetRackDialog() override;
    void InitProgram(CProgramPreset& ioProgram) override;
    void OnConfigureUIParameters(int32_t inTarget) override;
    void OnProgramLoaded(CProgramPreset& ioProgram) override;
    void OnModuleButton(int32_t inModuleId, int16_t inModuleType) override;
    const WidgetImage* GetPicture() override;
    // The unipolar amounts and the routing of the current 79:7 on the rebuilt connection parameters.
    void OnConnectionParametersRebuilt(int32_t inTarget) override;

private:
    CTovrinDialog* mRackDialog;
};

}  // namespace UC
