// Template 2: a two-channel instrument; refuses what it lacks, locks two effect units, and configures
// the waveform switches, touch links, keyboard scaling and the sub oscillator of module 78.
#pragma once

#include "HighLevel/Template/Template.h"

namespace UC {

class CZR46Dialog;

class ZR46Template : public Template
{
public:
    ZR46Template();

    CDialog* GetRackDialog() override;
    void InitProgram(CProgramPreset& ioProgram) override;
    void OnConfigureUIParameters(int32_t inTarget) override;
    void OnProgramLoaded(CProgramPreset& ioProgram) override;
    void OnModuleButton(int32_t inModuleId, int16_t inModuleType) override;
    bool IsModuleAllowed(int32_t inModuleId) override;
    bool IsModuleSelectable(int32_t inModuleId) override;
    bool IsInputAllowed(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inModuleType) override;
    bool IsConnectionAllowed(int32_t inSrcModule, int32_t inSrcOutput, int32_t inDstModule, int32_t inDstInput) override;
    bool IsFxAllowed(int32_t inFxUnit) override;
    bool IsFxRoutingEditable() override;
    const WidgetImage* GetPicture() override;
    // The ranges and followers of the slot's connection parameters.
    void OnConnectionParametersRebuilt(int32_t inTarget) override;

private:
    void ConfigureWaveformSwitches(int32_t inTarget);
    void ConfigureTouchLinks(int32_t inTarget);
    void CreateSubOscillator(int32_t inTarget);
    void ConfigureMappings(int32_t inTarget);

    CZR46Dialog* mRackDialog;
};

}  // namespace UC
