// The joystick page: the view, the mode indicator and the two axis rows of the current mode.
#include "HighLevel/CJoystickLiveDialog.h"

#include "HighLevel/CJoystickLiveElt.h"
#include "HighLevel/CJoystickModeElt.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/ConnectionDialogElement.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Builds a connection page whose two rows follow the joystick's current mode, next to an X/Y view
// and a mode indicator. The constructor creates the widgets and gives the rows their first ports,
// outputs 0 and 1. Update() then reads the mode from the current slot's program, points both rows
// at that mode's pair of outputs and hands the mode to the indicator. The next-mode switch runs
// Update() again. The view listens to parameters on its own account, so both unbinding and
// deactivating release it explicitly.
constexpr Colour kWhite = Palette::kWhite;
constexpr int32_t kControlSignal = 3;
constexpr int32_t kModeWord = 7;
constexpr int32_t kModeCount = 3;
constexpr int32_t kNextModeSwitch = 130;
// Indexed like mRows, X first. Each position lies 13 below its axis caption: 113 under the caption
// at 100, 45 under the one at 32.
constexpr Point kRowPositions[2] = {{140, 113}, {28, 45}};

// Graphics 0 to 2 are the Y row, 3 to 5 the X row: left and right step, up goes to 0, down to 3.
constexpr NavigationRow kNavigation[CJoystickLiveDialog::kNavCount] = {
    {0, 1, 0, 3}, {0, 2, 0, 3}, {1, 3, 0, 3}, {2, 4, 0, 3}, {3, 5, 0, 3}, {4, 5, 0, 3},
};

}  // namespace

CJoystickLiveDialog::CJoystickLiveDialog()
    : CConnectionDialog(kScreenWidth, kScreenHeight),
      mView(new CJoystickLiveElt()),
      mModeIndicator(new CJoystickModeElt()),
      mModeCaption(new CLabel("Mode:", 50, 11, gDefaultTextColour, kWhite, kLargeFontId, 0, 0))
{
    SetBounds(Rect{0, 0, kScreenWidth, kScreenHeight});
    InitNavigation(kNavCount, 0);
    AddGraphicAt(5, 5, new CLabel("ADV JOYSTICK", 100, 15, gDefaultTextColour, kWhite, kLargeFontId, 0, 0));
    AddGraphicAt(28, 32, new CLabel("Y Axis :", 70, 11, gDefaultTextColour, kWhite, kLargeFontId, 0, 0));
    AddGraphicAt(25, 65, mView);
    AddGraphicAt(140, 100, new CLabel("X Axis :", 70, 11, gDefaultTextColour, kWhite, kLargeFontId, 0, 0));
    AddGraphicAt(240, 35, mModeCaption);
    AddGraphicAt(240, 55, mModeIndicator);
    // This has to come before the AddRow() calls, which use mModuleKind, mModuleLevel and
    // mModuleType to find their ports.
    SetModule(kJoystickModule);
    AddRow(0, kRowPositions[0]);
    AddRow(1, kRowPositions[1]);
    UpdateElements();
    mRefreshPending = 1;
}

void CJoystickLiveDialog::AddRow(int32_t inRow, Point inPosition)
{
    CConnectionDialogElement* row = new CConnectionDialogElement(false, true);
    row->SetPortInfo(kJoystickModule, mModuleType, AxisPort(inRow), kControlSignal);
    row->mDirection = CConnectionDialogElement::kOutputRow;
    row->SetLabelColour(gDefaultTextColour);
    row->UpdateLabels();
    AddElement(row);
    AddGraphicAt(inPosition.x, inPosition.y, row);
    mRows[inRow] = row;
    // The Y row holds graphics 0 to 2, the X row 3 to 5.
    const int32_t first = inRow == 1 ? 0 : 3;
    CGraphic* const graphics[3] = {row->GetConnectionLabel(), row->GetAmountKnob(), row->GetPolarityControl()};
    for (int32_t k = 0; k < 3; ++k)
        SetNavigation(static_cast<int8_t>(first + k), graphics[k], kNavigation[first + k]);
}

int32_t CJoystickLiveDialog::AxisPort(int32_t inOutput) const
{
    if (inOutput < 0)
        return -1;
    return GetModuleOutputPort(static_cast<ModuleKind>(mModuleKind), mModuleLevel, mModuleType, kControlSignal, inOutput);
}

// Gives -1 when there is no program or no joystick record. The stored word is returned unchecked,
// so the caller must test its range.
int32_t CJoystickLiveDialog::ReadMode() const
{
    CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
    const int16_t* record = program != nullptr ? program->GetModule(kJoystickModule) : nullptr;
    return record != nullptr ? record[kModeWord] : -1;
}

void CJoystickLiveDialog::Update()
{
    mView->Update();
    const int32_t mode = ReadMode();
    const bool valid = mode >= 0 && mode < kModeCount;
    // Outputs come in pairs, X before Y: mode 0 takes outputs 0 and 1, mode 2 takes 4 and 5. An
    // invalid mode sets port -1, so the rows do not keep the port of an earlier mode.
    for (int32_t row = 0; row < 2; ++row)
        mRows[row]->SetPortInfo(kJoystickModule, mModuleType, valid ? AxisPort(row + 2 * mode) : -1, kControlSignal);
    mView->MarkFullRedraw();
    // An invalid mode goes through unchanged. It matches no disc, so the indicator highlights
    // none.
    mModeIndicator->SetMode(mode);
    mRefreshPending = 1;
    Rebuild();
}

// The result is true even for ids that cause no action here.
bool CJoystickLiveDialog::HandleEditEvent(int32_t inControlId, int32_t inValue)
{
    (void)inValue;
    if (inControlId == kNextModeSwitch) {
        Update();
        mModeCaption->Draw();
    }
    return true;
}

void CJoystickLiveDialog::UnbindParameters()
{
    mView->UnbindParameter();
    CConnectionDialog::UnbindParameters();
}

void CJoystickLiveDialog::Deactivate()
{
    mView->UnbindParameter();
    CConnectionDialog::Deactivate();
}

}  // namespace UC
