// The preset bar and its chooser.
#include "HighLevel/CPresetBar.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/ValueDisplayerDialog.h"

namespace UC {

namespace {

constexpr Colour kWhite = 0x7FFF;
constexpr int16_t kBarWidth = 320;
constexpr int16_t kBarHeight = 30;
constexpr int16_t kBarTop = 204;

}  // namespace

CPresetBar::CPresetBar() : mPresetChooser(new PresetChooserComponent(this, false))
{
    mBounds = Rect{0, kBarTop, kBarWidth, kBarHeight};
    mBackground = new CRectangle(Rect{0, 0, kBarWidth, kBarHeight}, kWhite, kWhite, kDrawFill);
    AddGraphicAt(0, 0, mBackground);
    ValueDisplayerDialog* popup = ValueDisplayerDialog::GetInstance();
    popup->SetPosition(Point{2, 203});
    popup->Hide();
}

PresetChooserComponent* CPresetBar::GetPresetChooser()
{
    CPresetBar* bar = PageManager::GetInstance()->GetPresetBar();
    return bar != nullptr ? bar->mPresetChooser : nullptr;
}

void CPresetBar::Refresh()
{
}

void CPresetBar::OnPresetChosen(int inNumber)
{
    CPresetManager::LoadPreset(inNumber, true);
}

}  // namespace UC
