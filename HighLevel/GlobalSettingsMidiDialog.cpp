// The MIDI settings tab.
#include "HighLevel/GlobalSettingsMidiDialog.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/GlobalSettingsFields.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"

namespace UC {

using namespace GlobalSettingsFields;

namespace {

// Builds the MIDI tab and keeps it in step with the model and the keyboard mode. The constructor
// places the widgets from the tables below, and Update binds the fields and arranges the top row
// for the model. Between Activate and Deactivate the page listens to the keyboard mode parameter,
// and ParameterChanged then refreshes the help lines alone. Leaving an edit by key saves the MIDI
// settings.
constexpr int32_t kKeyboardModeIndex = 1;
constexpr int8_t kNone = -1;

// Fields 0 to 7: the MIDI setting each shows, its place and size.
struct FieldRow
{
    int32_t index;
    int16_t x;
    int16_t y;
    int16_t w;
};

// The position in this table is the field number used by mFields and kNavigation, while index is
// the parameter number, so field 0 shows parameter 1. Fields 2 to 4 and 5 to 7 stand at y 112, 132
// and 152, the same rows as the labels placed at 112 + 20 * row.
constexpr FieldRow kFieldRows[GlobalSettingsMidiDialog::kFieldCount] = {
    {1, 96, 40, 51},   {2, 280, 40, 21},  {3, 126, 112, 21}, {4, 126, 132, 21},
    {5, 126, 152, 21}, {6, 280, 112, 21}, {7, 280, 132, 21}, {8, 280, 152, 21},
};

// Left, right, up, down of each field.
constexpr NavigationRow kNavigation[GlobalSettingsMidiDialog::kFieldCount] = {
    {kNone, 1, kNone, 2}, {0, kNone, kNone, 5}, {kNone, 5, 0, 3}, {kNone, 6, 2, 4},
    {kNone, 7, 3, kNone}, {2, kNone, 1, 6},    {3, kNone, 5, 7}, {4, kNone, 6, kNone},
};

constexpr const char* kLeftLabels[3] = {"Receive Control Change", "Send Control Change", "Receive Program Change"};
constexpr const char* kRightLabels[3] = {"MIDI In to USB Out", "USB In to MIDI Out", "MIDI In to MIDI Out"};

// Each help table needs kHelpLineCount entries, because SetHelpLines reads that many through a
// plain pointer.
constexpr const char* kHelpDesktop[3] = {
    "In Program Mode, the Global MIDI Channel is always used.",
    "In Program and Multi modes, Bank Select and Prgm Changes",
    "can be sent on this channel to select a preset.",
};
constexpr const char* kHelpLocalOff[3] = {
    "Kalvex Keyboard does not play sounds directly. MIDI is sent",
    "on the Global MIDI Channel regardless of Multi config.",
    "Recommended when recording in a DAW.",
};
constexpr const char* kHelpLocalOn[3] = {
    "Kalvex Keyboard plays directly its sounds. MIDI/USB output",
    "depends on Multi and zones configuration.",
    "",
};

}  // namespace

GlobalSettingsMidiDialog::GlobalSettingsMidiDialog()
{
    AddPageFrame(*this, kImageSettingsHeaderMidi, "MIDI");
    AddGraphicAt(5, 29, new CRectangle(Rect{0, 0, 309, 70}, Palette::kBlack, gHomeColorSoft, kDrawFrame | kDrawRounded));
    AddGraphicAt(5, 103, new CRectangle(Rect{0, 0, 152, 74}, Palette::kBlack, gHomeColorSoft, kDrawFrame | kDrawRounded));
    AddGraphicAt(162, 103, new CRectangle(Rect{0, 0, 152, 74}, Palette::kBlack, gHomeColorSoft, kDrawFrame));
    mKeyboardModeLabel = MakeSmallLabel("Keyboard Mode ", 154, 12);
    AddGraphicAt(18, 40, mKeyboardModeLabel);
    mChannelLabel = MakeSmallLabel("Global MIDI Channel", 90, 12);
    AddGraphicAt(175, 40, mChannelLabel);
    // The lines start out blank at y 60, 71 and 82, inside the upper frame, which ends at 99;
    // SetHelpLines gives them their text.
    for (int line = 0; line < kHelpLineCount; ++line) {
        mHelp[line] = MakeSmallLabel("", 285, 12);
        AddGraphicAt(18, static_cast<int16_t>(60 + 11 * line), mHelp[line]);
    }
    for (int row = 0; row < 3; ++row) {
        AddGraphicAt(18, static_cast<int16_t>(112 + 20 * row), MakeSmallLabel(kLeftLabels[row], 90, 12));
        AddGraphicAt(175, static_cast<int16_t>(112 + 20 * row), MakeSmallLabel(kRightLabels[row], 90, 12));
    }
    for (int field = 0; field < kFieldCount; ++field) {
        mFields[field] = MakeValueField(kFieldRows[field].w, 11);
        AddGraphicAt(kFieldRows[field].x, kFieldRows[field].y, mFields[field]);
    }
    // The fields must exist before this point, since SetNavigation receives the widgets
    // themselves. Row 0 of kNavigation, for example, leads right to field 1 and down to field 2.
    InitNavigation(kFieldCount, 0);
    for (int field = 0; field < kFieldCount; ++field)
        SetNavigation(static_cast<int8_t>(field), mFields[field], kNavigation[field]);
}

void GlobalSettingsMidiDialog::Update()
{
    // Starts at 1 because field 0, the keyboard mode, is bound or unbound below according to the
    // model.
    for (int field = 1; field < kFieldCount; ++field)
        Bind(mFields[field], kSystemKindMidi, kFieldRows[field].index);
    const bool keyboard = CGlobalSettings::IsKeyboardModel();
    CLabelController* mode = mFields[0];
    if (keyboard) {
        Bind(mode, kSystemKindMidi, kKeyboardModeIndex);
        mode->Show();
        mode->Enable();
        mKeyboardModeLabel->Show();
        // SetPosition is given the page origin plus the offset, whereas AddGraphicAt took the
        // offset alone. With the page at x 100 the label goes to 275 here and to 190 in the other
        // branch. The offsets 175 and 280 repeat those of the constructor, so change both places
        // together.
        mChannelLabel->SetPosition(Point{static_cast<int16_t>(mBounds.x + 175), static_cast<int16_t>(mBounds.y + 40)});
        mFields[1]->SetPosition(Point{static_cast<int16_t>(mBounds.x + 280), static_cast<int16_t>(mBounds.y + 40)});
    } else {
        // Each branch sets binding, visibility, enabling and positions in full, so the result does
        // not depend on what an earlier Update left behind.
        mode->UnbindParameter();
        mode->Hide();
        mode->Disable();
        mKeyboardModeLabel->Hide();
        mChannelLabel->SetPosition(Point{static_cast<int16_t>(mBounds.x + 90), static_cast<int16_t>(mBounds.y + 40)});
        mFields[1]->SetPosition(Point{static_cast<int16_t>(mBounds.x + 190), static_cast<int16_t>(mBounds.y + 40)});
    }
    SetHelpLines();
    CDialog::Update();
}

void GlobalSettingsMidiDialog::SetHelpLines()
{
    const char* const* lines = kHelpDesktop;
    // Mode 0 selects the local-off text and any other value the local-on text. The value is read
    // from the settings, which lets Update and ParameterChanged share this method.
    if (CGlobalSettings::IsKeyboardModel())
        lines = CGlobalSettings::GetSystemParameter(kSystemKindMidi, kKeyboardModeIndex) == 0 ? kHelpLocalOff
                                                                                              : kHelpLocalOn;
    for (int line = 0; line < kHelpLineCount; ++line)
        mHelp[line]->SetText(lines[line]);
}

void GlobalSettingsMidiDialog::Activate()
{
    if (CGlobalSettings::IsKeyboardModel()) {
        // Other models do not subscribe, so mListened stays null there and Deactivate has nothing
        // to remove.
        mListened = SystemParameter(kSystemKindMidi, kKeyboardModeIndex);
        if (mListened != nullptr)
            mListened->AddListener(this);
    }
    CDialog::Activate();
}

void GlobalSettingsMidiDialog::Deactivate()
{
    // Removes the listener from the very parameter Activate registered with, without a second
    // lookup. Clearing the pointer makes a repeated call skip the removal.
    if (mListened != nullptr) {
        mListened->RemoveListener(this);
        mListened = nullptr;
    }
    CDialog::Deactivate();
}

void GlobalSettingsMidiDialog::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    (void)inValue;
    // Only the help follows here: rebinding the fields would change the listeners of the parameter
    // that is calling.
    if (inParameter != mListened || !IsVisible())
        return;
    // The new text is drawn line by line, since no redraw of the whole page follows from here.
    SetHelpLines();
    for (CLabel* line : mHelp)
        line->Draw();
}

bool GlobalSettingsMidiDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    const bool leaveKey = inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush || inControlId == PanelControl::kExit;
    // The edit is closed before the settings are saved, and returning true keeps the key from the
    // base class, so the same press does nothing further on the page. Events with value 0 and keys
    // outside an edit go to the base class.
    if (inValue != 0 && IsEditing() && leaveKey) {
        SelectGraphic(-1);
        CGlobalSettings::SaveMidiSettings();
        return true;
    }
    return CDialog::HandleEvent(inControlId, inValue);
}

}  // namespace UC
