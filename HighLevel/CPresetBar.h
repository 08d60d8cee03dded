// The preset bar under every page: the 320 x 30 bar at y 204 that holds the value popup at (2, 203)
// and the preset chooser. The chooser is the default receiver of the numeric keys, and a number
// typed there loads that preset.
#pragma once

#include "HighLevel/PresetChooserComponent.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CShapes.h"

namespace UC {

class CPresetBar : public CDialog, public PresetChooserListener
{
public:
    CPresetBar();

    // The chooser of the page manager's preset bar; null while the page manager has no bar yet.
    static PresetChooserComponent* GetPresetChooser();

    void Refresh();
    CRectangle* GetBackground() const { return mBackground; }
    PresetChooserComponent* GetChooser() const { return mPresetChooser; }

    void OnPresetChosen(int inNumber) override;

private:
    CRectangle* mBackground;
    PresetChooserComponent* mPresetChooser;
};

}  // namespace UC
