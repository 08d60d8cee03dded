// Template 1: programs modelled on a classic semi-modular instrument, with their own program module 75.
#pragma once

#include "HighLevel/Template/Template.h"

namespace UC {

class CWexaDialog;

class WexaTemplate : public Template
{
public:
    WexaTemplate();

    CDialog* GetRackDialog() override;
    void InitProgram(CProgramPreset& ioProgram) override;
    void OnModuleButton(int32_t inModuleId, int16_t inModuleType) override;
    const WidgetImage* GetPicture() override;

private:
    CWexaDialog* mRackDialog;
};

}  // namespace UC
