// Template 3: a monophonic instrument of a classic layout over the product's ordinary modules, with
// its own names, hidden parameters, the inverted mix link and the decay switch.
#pragma once

#include "HighLevel/Template/Template.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CDravikDialog;

class DravikTemplate : public Template, public UIParameterListener
{
public:
    DravikTemplate();

    CDialog* GetRackDialog() override;
    void InitProgram(CProgramPreset& ioProgram) override;
    void OnConfigureUIParameters(int32_t inTarget) override;
    void OnProgramLoaded(CProgramPreset& ioProgram) override;
    void OnModuleButton(int32_t inModuleId, int16_t inModuleType) override;
    bool IsModuleAllowed(int32_t inModuleId) override;
    bool IsModuleSelectable(int32_t inModuleId) override;
    bool IsInputAllowed(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inModuleType) override;
    const char* GetModuleName(int32_t inModuleId) override;
    const char* GetModuleShortName(int32_t inModuleId) override;
    const char* GetParameterName(int32_t inModuleId, int32_t inParameterIndex) override;
    bool IsMacroModuleSelectable(TemplateGroup inGroup) override;
    void GetMacroTargetName(TemplateGroup inGroup, bool inIsMacro, int32_t inModuleIndex, char* outText,
                            int32_t inMaxTextSize) override;
    const WidgetImage* GetPicture() override;
    bool GetParameterValueNames(int32_t inModuleId, int32_t inParameterIndex, uint16_t& outMin, uint16_t& outMax,
                                const int16_t*& outTable, int16_t& outCount) override;
    // The decay switch of a slot changed.
    virtual void OnParameterChanged(UIParameter* inParameter, uint16_t inValue);

    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;

private:
    // Drops the links of the slot: the mix link and the decay links (borrowed actions).
    void UnlinkSlot(int32_t inTarget);
    void LinkReleasesToDecays(int32_t inTarget);

    CDravikDialog* mRackDialog;
};

}  // namespace UC
