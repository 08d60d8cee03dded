// The System 2 settings tab.
#include "HighLevel/GlobalSettingsSystem2Dialog.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/GlobalSettingsFields.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"

namespace UC {

using namespace GlobalSettingsFields;

namespace {

// Runs the second system tab, where Global Synchro decides whether Startup Tempo can be edited.
// Update binds the fields, registers the page as listener of the synchro parameter and sets the
// state of the tempo row. A change of synchro comes back through ParameterChanged, which may send
// the tempo to the DSP and then runs Update again. UnbindParameters ends the listening and any key
// learning still in progress.
constexpr int8_t kNone = -1;
constexpr int32_t kSynchroIndex = 14;
constexpr int32_t kTempoIndex = 13;
constexpr int32_t kInternalTempoParameter = 4;

struct FieldRow
{
    const char* label;
    int32_t index;
};

// The position is the field number and index the parameter number, which do not run in parallel:
// field 0 shows parameter 14 and field 6 parameter 9. Reordering rows also affects kTempoField,
// kKeyField and kNavigation.
constexpr FieldRow kFields[GlobalSettingsSystem2Dialog::kFieldCount] = {
    {"Global Synchro", 14},     {"Startup Tempo", 13},       {"Invert Switch Pedal", 15},
    {"Sequence Auto Start", 10}, {"Sequence Start Key", 11}, {"Pattern Change Sync", 12},
    {"Audio IN Auto Start", 9},
};

// Up and down to the previous and next field; left from field 2 to field 1.
constexpr NavigationRow kNavigation[GlobalSettingsSystem2Dialog::kFieldCount] = {
    {kNone, kNone, kNone, 1}, {kNone, kNone, 0, 2}, {1, kNone, 1, 3}, {kNone, kNone, 2, 4},
    {kNone, kNone, 3, 5},     {kNone, kNone, 4, 6}, {kNone, kNone, 5, kNone},
};

}  // namespace

GlobalSettingsSystem2Dialog::GlobalSettingsSystem2Dialog() : mTempoLabel(nullptr), mKeyField(nullptr)
{
    AddPageFrame(*this, kImageSettingsHeaderSystem, "System (page 2)");
    AddGraphicAt(36, 29, new CRectangle(Rect{0, 0, 245, 146}, Palette::kBlack, gHomeColorSoft, kDrawFrame | kDrawRounded));
    for (int i = 0; i < kFieldCount; ++i) {
        CLabel* label = MakeSmallLabel(kFields[i].label, 105, 15);
        AddGraphicAt(77, static_cast<int16_t>(35 + 20 * i), label);
        if (i == kTempoField)
            mTempoLabel = label;
        // The key field is kept under two pointers: mFields serves binding and navigation, while
        // mKeyField gives access to the key learning calls of its own type.
        if (i == kKeyField) {
            mKeyField = new KeyLabelController(40, 11, Palette::kBlack, Palette::kWhite, kSmallFontId,
                                               kAlignLeft | kDrawFill, 2);
            mFields[i] = mKeyField;
        } else {
            mFields[i] = MakeValueField(40, 11);
        }
        AddGraphicAt(185, static_cast<int16_t>(37 + 20 * i), mFields[i]);
    }
    InitNavigation(kFieldCount, 1);
    for (int8_t field = 0; field < kFieldCount; ++field)
        SetNavigation(field, mFields[field], kNavigation[field]);
}

void GlobalSettingsSystem2Dialog::Update()
{
    Bind(mFields[0], kSystemKindGlobal, kSynchroIndex);
    // Registers once only. ParameterChanged calls Update again, and without this test each change
    // would add the page as listener another time.
    if (mSynchro == nullptr) {
        mSynchro = SystemParameter(kSystemKindGlobal, kSynchroIndex);
        if (mSynchro != nullptr)
            mSynchro->AddListener(this);
    }
    for (int i = 1; i < kFieldCount; ++i)
        Bind(mFields[i], kSystemKindGlobal, kFields[i].index);
    // Synchro 0 opens the tempo row for editing; any other value disables and greys it. Both
    // branches set all three states, so switching back and forth leaves nothing behind.
    if (CGlobalSettings::GetSystemParameter(kSystemKindGlobal, kSynchroIndex) == 0) {
        mTempoLabel->Enable();
        mFields[kTempoField]->Enable();
        mTempoLabel->mTextColour = Palette::kBlack;
    } else {
        mTempoLabel->Disable();
        mFields[kTempoField]->Disable();
        mTempoLabel->mTextColour = Palette::kDarkGrey;
    }
    CDialog::Update();
}

void GlobalSettingsSystem2Dialog::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    if (inParameter != mSynchro)
        return;
    // On a change to 0 the stored Startup Tempo, parameter 13, is sent to the kernel settings at
    // once as parameter 4. Other values send nothing.
    if (inValue == 0)
        UI_SendParameterToDspAndGetValue(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_KERNEL_SETTINGS, kInternalTempoParameter,
                                         CGlobalSettings::GetSystemParameter(kSystemKindGlobal, kTempoIndex), false,
                                         nullptr, nullptr);
    Update();
    // Draws the whole page, since the label and field of the tempo row may both have changed.
    if (IsVisible() && IsActive())
        Draw();
}

void GlobalSettingsSystem2Dialog::SelectGraphic(int8_t inIndex)
{
    // Runs before the base call, because the test for leaving needs IsEditing and the focus as
    // they were during the edit.
    if (inIndex == kKeyField)
        mKeyField->StartKeyLearn();
    else if (inIndex == -1 && IsEditing() && GetFocus() == kKeyField)
        mKeyField->StopKeyLearn();
    CDialog::SelectGraphic(inIndex);
}

bool GlobalSettingsSystem2Dialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    const bool leaveKey = inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush || inControlId == PanelControl::kExit;
    // Saves first and then lets the base class handle the key, which unlike on the MIDI tab is
    // passed on.
    if (inValue != 0 && IsEditing() && leaveKey)
        CGlobalSettings::SaveGlobalSettings();
    return CDialog::HandleEvent(inControlId, inValue);
}

void GlobalSettingsSystem2Dialog::UnbindParameters()
{
    // Clearing mSynchro is what lets the next Update look the parameter up and register again.
    if (mSynchro != nullptr) {
        mSynchro->RemoveListener(this);
        mSynchro = nullptr;
    }
    // Learning may still be running if the page is unbound without SelectGraphic(-1) having ended
    // the edit.
    if (mKeyField->IsLearning())
        mKeyField->StopKeyLearn();
    for (CLabelController* field : mFields)
        field->UnbindParameter();
    CDialog::UnbindParameters();
}

}  // namespace UC
