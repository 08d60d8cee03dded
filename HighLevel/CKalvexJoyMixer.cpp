// The joystick mixer page.
#include "HighLevel/CKalvexJoyMixer.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramJoystickElt.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SimpleGraphicControl.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using J = CKalvexJoyMixer;


// The envelope points' parameters: x of point i is 10 + 2 i, y 11 + 2 i.
constexpr int32_t kFirstX = 10;
// The coordinates are interleaved: point 0 uses parameters 10 and 11, point 4 uses 18 and 19. The
// five points thus fill 10 to 19, just below the first time at 20.
constexpr int32_t kFirstY = 11;
constexpr int32_t kPointStride = 2;

// The two switches and the point editor are missing here because the constructor adds them itself.
// The texts with \x1E are split in two literals on purpose: a hex escape takes in every hex digit
// after it, so "\x1E2" would be read as one oversized character instead of 0x1E followed by "2".
const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 44, 39, 20, 8, "A", 0},
    {P::kCaption, -1, 78, 72, 20, 8, "B", 0},
    {P::kCaption, -1, 45, 104, 20, 8, "C", 0},
    {P::kCaption, -1, 11, 72, 20, 8, "D", 0},
    {P::kCaption, -1, 7, 22, 55, 11, "2D Env", 0x20},
    {P::kCaption, -1, 70, 22, 55, 11, "Joystick", 0x20},
    {P::kCaption, -1, 3, 120, 33, 11, "Loop Mode", 0x20},
    {P::kCaption, -1, 5, 146, 35, 11, "Repeat", 0x20},
    {P::kCaption, -1, 58, 122, 10, 11, "T1\x1E" "2", 0x20},
    {P::kCaption, -1, 58, 134, 10, 11, "T2\x1E" "3:", 0x20},
    {P::kCaption, -1, 58, 146, 10, 11, "T3\x1E" "4:", 0x20},
    {P::kCaption, -1, 58, 158, 10, 11, "TRel", 0x20},
    {P::kCaption, -1, 108, 65, 35, 11, "Time", 0x20},
    {P::kCaption, -1, 106, 74, 35, 11, "Scale", 0x20},
    {P::kValueField, J::kTime1, 83, 122, 48, 11, "", 0xC3},
    {P::kValueField, J::kTime2, 83, 134, 48, 11, "", 0xC3},
    {P::kValueField, J::kTime3, 83, 146, 48, 11, "", 0xC3},
    {P::kValueField, J::kRelease, 83, 158, 48, 11, "", 0xC3},
    {P::kValueField, J::kLoopMode, 5, 132, 35, 11, "", 0xC3},
    {P::kValueField, J::kRepeat, 5, 158, 35, 11, "", 0xC3},
    {P::kValueField, J::kTimeScale, 100, 85, 30, 11, "", 0xC3},
};

// up, down, left, right.
const ModulePageNav kNavigation[J::kNavCount] = {
    {-1, 2, -1, 1},  // envelope switch
    {-1, 3, 0, -1},  // joystick switch
    {0, 4, -1, 3},   // point editor
    {1, 6, 2, -1},   // time scale
    {2, 5, -1, 7},   // loop mode
    {4, -1, -1, 9},  // repeat
    {3, 7, 4, -1},   // first time
    {6, 8, 4, -1},   // second time
    {7, 9, 4, -1},   // third time
    {8, -1, 5, -1},  // release time
};

// kPointEditor has no pair, since it edits ten parameters rather than one; it gets them through
// SetParameterSource in SetModule.
const ModulePageBinding kBindings[] = {
    {J::kEnvSwitch, 26}, {J::kStickSwitch, 25}, {J::kTime1, 20},   {J::kTime2, 21},    {J::kTime3, 22},
    {J::kRelease, 23},   {J::kLoopMode, 7},     {J::kRepeat, 8},   {J::kTimeScale, 9},
};

// The images are static because the joystick element is given their addresses: they are built on
// the first call and live until the program ends. An id other than the red one yields the ivory
// disc.
const AlphaImage& Disc(WidgetImageId inId)
{
    static const AlphaImage sIvory = AsAlphaImage(GetWidgetImage(kImagePointDiscIvory));
    static const AlphaImage sRed = AsAlphaImage(GetWidgetImage(kImagePointDiscRed));
    return inId == kImagePointDiscRed ? sRed : sIvory;
}

}  // namespace

CKalvexJoyMixer::CKalvexJoyMixer(CConnectionDialog* inConnectionDialog)
    : CModulePage(inConnectionDialog, 136, kNavCount)
{
    SetTitle("JoyMixer", true);
    // The two background boxes go in before the switches and captions that lie on them. The first
    // spans x 5 to 65, and its switch, 20 wide at x 45, ends exactly at its right edge.
    AddGraphicAt(5, 21, new CRoundedRectangle(Rect{0, 0, 60, 14}, mLook.mBackground));
    AddGraphicAt(71, 21, new CRoundedRectangle(Rect{0, 0, 60, 14}, mLook.mBackground));
    // The switches swap the page's value colours: black text in a white box framed in white.
    AddControl(kEnvSwitch, 45, 22, new CLabelController("", 20, 12, Palette::kBlack, Palette::kWhite, 1, 0xC3, 3));
    AddControl(kStickSwitch, 111, 22, new CLabelController("", 20, 12, Palette::kBlack, Palette::kWhite, 1, 0xC3, 3));
    mJoystickElt = new CProgramJoystickElt(0, 59, 59, 5, kJoyEltPolyline | kJoyEltReleaseLabel);
    mJoystickElt->SetPointImages(&Disc(kImagePointDiscIvory), &Disc(kImagePointDiscRed));
    AddGraphicAt(17, 46, mJoystickElt);
    AddPieces(kPieces);
    SetNavigationTable(kNavigation);
    // The point editor is no value control: its navigation place is given here.
    const ModulePageNav& row = kNavigation[kPointEditor];
    // The two row types order their fields differently: the table has up, down, left, right, the
    // navigation row left, right, up, down. The table's {0, 4, -1, 3} therefore becomes {-1, 3, 0,
    // 4}.
    SetNavigation(kPointEditor, mJoystickElt, NavigationRow{row.left, row.right, row.up, row.down});
}

void CKalvexJoyMixer::SetModule(int32_t inModuleId)
{
    // The slot is looked up at this moment, so the points belong to the preset slot current when
    // the module is set.
    mJoystickElt->SetParameterSource(CPresetManager::GetCurrentSlot(), inModuleId, kFirstX, kFirstY, kPointStride);
    BindModule(inModuleId, kBindings);
}

// Focus alone is not enough: while the editor is merely focused, the arrows must still move
// between controls.
bool CKalvexJoyMixer::IsEditingPoints() const
{
    return IsEditing() && GetFocus() == kPointEditor;
}

void CKalvexJoyMixer::SelectGraphic(int8_t inIndex)
{
    if (inIndex == kPointEditor) {
        mJoystickElt->BeginPointEdit();
    } else if (inIndex == -1 && IsEditingPoints()) {
        // The check for -1, the end of a selection, has to come before the base call below, as it
        // depends on the editing state and focus that the selection is about to change.
        mJoystickElt->EndPointEdit();
    }
    CDialog::SelectGraphic(inIndex);
}

bool CKalvexJoyMixer::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // Events of value 0 and events outside point editing take the normal dialog path.
    if (inValue == 0 || !IsEditingPoints()) {
        return SynthModuleDialog::HandleEvent(inControlId, inValue);
    }
    switch (inControlId) {
    case PanelControl::kUp:
    case PanelControl::kRight:
        mJoystickElt->SelectNextPoint();
        return true;
    case PanelControl::kDown:
    case PanelControl::kLeft:
        mJoystickElt->SelectPreviousPoint();
        return true;
    case PanelControl::kMainEncoder:
        // Only the sign of the encoder step counts: +3 moves on by one point, just as +1 does.
        if (inValue > 0) {
            mJoystickElt->SelectNextPoint();
        } else {
            mJoystickElt->SelectPreviousPoint();
        }
        return true;
    default:
        // Controls that do not choose a point keep their usual meaning during point editing.
        return SynthModuleDialog::HandleEvent(inControlId, inValue);
    }
}

void CKalvexJoyMixer::Activate()
{
    CDialog::Activate();
    mJoystickElt->StartListening();
}

void CKalvexJoyMixer::Deactivate()
{
    // Point editing ends and the element stops listening before the base class shuts the page, the
    // reverse of Activate. Without this a page left in mid-edit would come back with a point still
    // being edited.
    mJoystickElt->EndPointEdit();
    mJoystickElt->StopListening();
    CDialog::Deactivate();
}

void CKalvexJoyMixer::EnterDialog()
{
    mJoystickElt->Update();
    mJoystickElt->EndPointEdit();
    // The point editor is left out because it was updated above. A value control added to the page
    // must be added to this list too, or it is not refreshed on entry.
    for (int8_t nav : {kEnvSwitch, kStickSwitch, kTime1, kTime2, kTime3, kRelease, kLoopMode, kRepeat, kTimeScale}) {
        GetControl(nav)->Update();
    }
}

}  // namespace UC
