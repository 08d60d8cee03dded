// The preset bar's chooser.
#include "HighLevel/CPresetBar.h"

#include "HighLevel/CPresetManager.h"

namespace UC {

CPresetBar::CPresetBar() : mPresetChooser(new PresetChooserComponent(this, false)) {}

CPresetBar* CPresetBar::GetInstance()
{
    static CPresetBar* sInstance = new CPresetBar();
    return sInstance;
}

void CPresetBar::OnPresetChosen(int inNumber)
{
    CPresetManager::LoadPreset(inNumber, true);
}

}  // namespace UC
