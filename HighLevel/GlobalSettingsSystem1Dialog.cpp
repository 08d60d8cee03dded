// The System 1 settings tab.
#include "HighLevel/GlobalSettingsSystem1Dialog.h"

#include <cstdio>
#include <cstring>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/GlobalSettingsFields.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/UIParameter/UIParameter.h"
#include "Platform/Paths.h"
#include "SharedSources/ByteOrder.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

namespace UC {

using namespace GlobalSettingsFields;

namespace {

// Runs the first system tab, where two kinds of edit live side by side. The seven settings are
// edited through the base dialog and saved on a leave key or in Deactivate. The owner name has its
// own text editor: between OnEditStarted and OnEditFinished mEditingOwner is set, HandleEvent
// sends non-zero events to HandleOwnerKey, and the finished text goes to SetOwnerName. Update
// binds the fields and refreshes the version, serial numbers and name.
constexpr int8_t kNone = -1;
constexpr int kGlobalTuneField = 2;
constexpr int kKnobModeField = 0;
constexpr Colour kNoOwnerColour = 0x7C00;
constexpr const char* kVersionFile = "/mnt/Bin/GVF.log";
// Excludes the terminator: the buffer in ReadVersion is one byte longer, and a longer line is cut
// off.
constexpr int kVersionLineMax = 199;

struct SettingRow
{
    const char* label;
    int32_t index;
};

// The position is the field number, index the parameter number, here always the position plus 2.
// kKnobModeField, kGlobalTuneField and kNavigation refer to positions, so they must follow if rows
// are reordered.
constexpr SettingRow kSettings[GlobalSettingsSystem1Dialog::kSettingCount] = {
    {"Knob Mode", 2},      {"Global Transpose", 3}, {"Global Tune", 4}, {"Last Preset On", 5},
    {"Screen Brightness", 6}, {"Memory Protect", 7}, {"Auto Connect", 8},
};

// Left, right, up, down of fields 0 to 7.
constexpr NavigationRow kNavigation[8] = {
    {kNone, 7, kNone, 1}, {kNone, 7, 0, 2}, {1, 7, 1, 3}, {kNone, 7, 2, 4},
    {kNone, 7, 3, 5},     {kNone, 7, 4, 6}, {kNone, 7, 5, 7}, {1, kNone, kNone, kNone},
};

// "?" counts as no name because RefreshOwnerName puts it in the editor as a placeholder, and it
// can come back as the stored name when the edit ends.
bool NoOwnerName(const char* inName)
{
    return inName[0] == '\0' || std::strcmp(inName, "?") == 0;
}

bool FullAccess()
{
    // Relaxed order is enough, as the flag is tested by itself and no other data is read on the
    // strength of it.
    return gFullAccess.load(std::memory_order_relaxed) != 0;
}

}  // namespace

GlobalTuneLabel::GlobalTuneLabel()
    : CLabelController("", 35, 11, Palette::kBlack, Palette::kWhite, kSmallFontId, kAlignLeft | kDrawFill, 2)
{
}

void GlobalTuneLabel::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    // This override does not call the base class, so it has to store the value itself before
    // replacing the text.
    mValue = inValue;
    (void)inParameter;
    SetText(FrequencyText(inValue).c_str());
    if (IsVisible())
        Draw();
}

std::string GlobalTuneLabel::FrequencyText(int16_t inValue)
{
    // Maps 0 to 420.00, 8128 to 440.00 and 16256 to 460.00. The division comes first and its
    // rounded result is multiplied, so reordering the operations could change the last digits.
    const SoftSingle step = SoftSingle::Float32Div(SoftSingle::FromInt(1), SoftSingle::FromInt(16256));
    const SoftSingle frequency = SoftSingle::FromInt(inValue) * step * SoftSingle::FromInt(40) + SoftSingle::FromInt(420);
    // Large enough for every int16_t: the extremes give roughly 339 and 501.
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(frequency.ToHostFloat()));
    return text;
}

GlobalSettingsSystem1Dialog::GlobalSettingsSystem1Dialog()
{
    AddPageFrame(*this, kImageSettingsHeaderSystem, "System (page 1)");
    AddGraphicAt(5, 29, new CRectangle(Rect{0, 0, 152, 146}, Palette::kBlack, gHomeColorSoft, kDrawFrame));
    AddGraphicAt(162, 29, new CRectangle(Rect{0, 0, 152, 146}, Palette::kBlack, gHomeColorSoft, kDrawFrame));
    for (int i = 0; i < kSettingCount; ++i) {
        AddGraphicAt(7, static_cast<int16_t>(35 + 20 * i), MakeSmallLabel(kSettings[i].label, 160, 15));
        // The tune field needs its own class to show a frequency; the others are plain value
        // fields. Fields sit 2 below their labels, so the last pair is at y 155 and 157.
        mFields[i] = i == kGlobalTuneField ? new GlobalTuneLabel() : MakeValueField(35, 11);
        AddGraphicAt(115, static_cast<int16_t>(37 + 20 * i), mFields[i]);
    }
    mOwnerLabel = new CLabel("Owner Name", 110, 15, Palette::kBlack, gHomeColorSoft, kLargeFontId, 0, 0);
    AddGraphicAt(170, 34, mOwnerLabel);
    // One less than kOwnerNameSize leaves room for the terminator. Passing this makes the page the
    // listener that receives OnEditStarted and OnEditFinished.
    mOwnerEditor = new CTextEditor("", 120, 15, Palette::kBlack, Palette::kWhite, kLargeFontId, kAlignLeft | kDrawFill,
                                   kOwnerNameSize - 1, this, 2);
    AddGraphicAt(170, 54, mOwnerEditor);
    AddGraphicAt(170, 89, MakeSmallLabel("Firmware version :", 160, 15));
    mVersion = MakeSmallLabel("", 40, 15);
    AddGraphicAt(170, 101, mVersion);
    mSerialTitle = MakeSmallLabel("Serial Numbers", 160, 15);
    AddGraphicAt(170, 121, mSerialTitle);
    // The serial title and numbers start hidden; Update shows them when FullAccess holds.
    mSerialTitle->Hide();
    for (int k = 0; k < kSerialCount; ++k) {
        mSerials[k] = MakeSmallLabel("", 40, 15);
        AddGraphicAt(260, static_cast<int16_t>(121 + 10 * k), mSerials[k]);
        mSerials[k]->Hide();
    }
    InitNavigation(8, 1);
    for (int8_t field = 0; field < kSettingCount; ++field)
        SetNavigation(field, mFields[field], kNavigation[field]);
    // Set apart from the loop because the editor is not one of mFields, although it takes part in
    // the navigation as field 7.
    SetNavigation(kOwnerField, mOwnerEditor, kNavigation[kOwnerField]);
}

std::string GlobalSettingsSystem1Dialog::ReadVersion()
{
    FILE* file = Platform::OpenFile(kVersionFile, "r");
    if (file == nullptr)
        return "Unknown";
    // Zeroed so that the search for a line end below is valid even when fgets reads nothing.
    char line[kVersionLineMax + 1] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    line[std::strcspn(line, "\r\n")] = '\0';
    // An empty first line is treated like a missing or unreadable file.
    return read && line[0] != '\0' ? line : "Unknown";
}

void GlobalSettingsSystem1Dialog::Update()
{
    for (int i = 0; i < kSettingCount; ++i)
        Bind(mFields[i], kSystemKindGlobal, kSettings[i].index);
    // Writes the frequency directly after the binding, so the right text does not depend on a
    // ParameterChanged call.
    mFields[kGlobalTuneField]->SetText(
        GlobalTuneLabel::FrequencyText(CGlobalSettings::GetSystemParameter(kSystemKindGlobal, 4)).c_str());
    mVersion->SetText(ReadVersion().c_str());
    uint8_t info[kFactoryInfoSize];
    CGlobalSettings::GetFactoryInfo(info);
    for (int k = 0; k < kSerialCount; ++k) {
        char text[16];
        // Each number is four little-endian bytes at offset 4 * k, printed as hex without leading
        // zeros: bytes 01 02 00 00 give "201". At most eight digits are produced.
        std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(GetLE32(info + 4 * k)));
        mSerials[k]->SetText(text);
    }
    if (FullAccess()) {
        mSerialTitle->Show();
        for (CLabel* serial : mSerials)
            serial->Show();
    }
    CDialog::Update();
    RefreshOwnerName();
}

void GlobalSettingsSystem1Dialog::RefreshOwnerName()
{
    char name[kOwnerNameSize];
    CGlobalSettings::GetOwnerName(name);
    if (NoOwnerName(name)) {
        mOwnerLabel->mTextColour = kNoOwnerColour;
        mOwnerEditor->SetText("?");
    } else {
        mOwnerLabel->mTextColour = Palette::kBlack;
        mOwnerEditor->SetText(name);
    }
    // Update can run while the page is not on screen; then only the text and colour are set.
    if (IsVisible() && IsActive()) {
        mOwnerLabel->Draw();
        mOwnerEditor->Draw();
    }
}

void GlobalSettingsSystem1Dialog::Activate()
{
    // The base call comes first because RefreshOwnerName draws only on an active page.
    CDialog::Activate();
    RefreshOwnerName();
    char name[kOwnerNameSize];
    CGlobalSettings::GetOwnerName(name);
    // Without an owner the page opens straight in the name editor: selecting this field starts the
    // edit.
    if (NoOwnerName(name)) {
        SetFocus(kOwnerField, false);
        SelectGraphic(kOwnerField);
    }
}

void GlobalSettingsSystem1Dialog::Deactivate()
{
    // Worked out before StopEditing, because OnEditFinished clears mEditingOwner and leaves edit
    // mode, which would falsify the test. A name edit needs no save here, as its text goes through
    // SetOwnerName.
    const bool fieldEdited = IsEditing() && !mEditingOwner;
    if (mEditingOwner)
        mOwnerEditor->StopEditing();
    if (fieldEdited)
        CGlobalSettings::SaveGlobalSettings();
    CDialog::Deactivate();
}

void GlobalSettingsSystem1Dialog::SelectGraphic(int8_t inIndex)
{
    // Leaving edit mode on Knob Mode re-arms the pick-up (it acts only in HOOK).
    if (inIndex == -1 && IsEditing() && GetFocus() == kKnobModeField)
        HardControllerManager::GetInstance()->ResetPotardPickup();
    CDialog::SelectGraphic(inIndex);
    // The flag prevents a second StartEditing when the field is selected again during a name edit.
    if (inIndex == kOwnerField && !mEditingOwner)
        mOwnerEditor->StartEditing();
}

void GlobalSettingsSystem1Dialog::OnEditStarted(NumericalPadListener* inKeypad)
{
    // The keypad listener is installed for the length of the edit only; OnEditFinished has to take
    // it out again.
    HardControllerManager::GetInstance()->SetNumericalPadListener(inKeypad);
    mEditingOwner = true;
}

void GlobalSettingsSystem1Dialog::OnEditFinished(NumericalPadListener* inKeypad, const char* inText)
{
    (void)inKeypad;
    HardControllerManager::GetInstance()->ResetNumericalPadListener();
    mEditingOwner = false;
    CGlobalSettings::SetOwnerName(inText);
    mOwnerLabel->mTextColour = Palette::kBlack;
    if (IsVisible())
        mOwnerLabel->Draw();
    // Calls the base version directly, which skips the extra steps of this class's override.
    CDialog::SelectGraphic(-1);
}

bool GlobalSettingsSystem1Dialog::HandleOwnerKey(int32_t inControlId, int32_t inValue)
{
    switch (inControlId) {
    case PanelControl::kUp:
    case PanelControl::kDown:
    case PanelControl::kLeft:
    case PanelControl::kRight:
        // The cast relies on the four direction controls being consecutive and in the same order
        // as EditDirection, with kUp giving 0.
        mOwnerEditor->HandleDirection(static_cast<EditDirection>(inControlId - PanelControl::kUp));
        break;
    case PanelControl::kMainEncoder: {
        const EditDirection direction = inValue > 0 ? kEditUp : kEditDown;
        // One step per encoder count: a value of -3 moves down three times.
        for (int32_t n = inValue > 0 ? inValue : -inValue; n > 0; --n)
            mOwnerEditor->HandleDirection(direction);
        DrawFocusedGraphic();
        CDialog::SelectGraphic(-1);
        break;
    }
    case PanelControl::kExit:
        mOwnerEditor->StopEditing();
        CDialog::SelectGraphic(-1);
        break;
    case PanelControl::kEnter:
    case PanelControl::kEncoderPush:
        mOwnerEditor->StopEditing();
        break;
    default:
        return CDialog::HandleEvent(inControlId, inValue);
    }
    // Reached by the handled keys only, so a turn of several steps is drawn once, at its end.
    if (IsVisible())
        mOwnerEditor->Draw();
    return true;
}

bool GlobalSettingsSystem1Dialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue == 0)
        return CDialog::HandleEvent(inControlId, inValue);
    // Tests mEditingOwner and not IsEditing, because the encoder branch of HandleOwnerKey leaves
    // the dialog's edit mode while the name edit goes on.
    if (mEditingOwner)
        return HandleOwnerKey(inControlId, inValue);
    const bool leaveKey = inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush || inControlId == PanelControl::kExit;
    // Saves before the base class gets the key, while IsEditing still tells that an edit was open.
    if (IsEditing() && leaveKey)
        CGlobalSettings::SaveGlobalSettings();
    return CDialog::HandleEvent(inControlId, inValue);
}

}  // namespace UC
