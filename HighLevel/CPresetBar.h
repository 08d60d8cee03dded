// The preset bar under every page, as far as its preset chooser goes: the chooser is the default
// receiver of the numeric keys, and a number typed there loads that preset.
#pragma once

#include "HighLevel/PresetChooserComponent.h"

namespace UC {

class CPresetBar : public PresetChooserListener
{
public:
    static CPresetBar* GetInstance();
    // The chooser of the one preset bar.
    static PresetChooserComponent* GetPresetChooser() { return GetInstance()->mPresetChooser; }

    void OnPresetChosen(int inNumber) override;

private:
    CPresetBar();

    PresetChooserComponent* mPresetChooser;
};

}  // namespace UC
