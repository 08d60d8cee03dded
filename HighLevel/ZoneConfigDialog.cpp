// The zone editor: key range with key learn, Local, transposition and the controller switches.
#include "HighLevel/ZoneConfigDialog.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/ZoneLayoutPreset.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/KeyLabelController.h"
#include "LowLevel/Keyboard121Keys.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Builds and runs the popup that edits one zone. The constructor creates the controls for both
// machine models; SetZone picks the zone, Update binds each field to that zone's parameters and
// lays the editor out for the current model. While active, the dialog listens to the note limits,
// the on state and Local, and redraws the key strip or the Local message when they change. The
// listeners are found through the zone number, so the zone must be set before activation and stay
// the same until deactivation.
constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kWhite = Palette::kWhite;
constexpr uint32_t kCaptionFlags = kAlignLeft | 2;
constexpr uint32_t kFieldFlags = 0xC2;
constexpr int32_t kFieldMargin = 2;
constexpr int16_t kRowHeight = 11;
constexpr int16_t kFieldWidth = 35;
constexpr int8_t kNone = -1;

const char* const kZoneTitles[kZoneCount] = {"ZONE A", "ZONE B", "ZONE C", "ZONE D"};

// A field of navigables 2 to 9: its caption, the caption's place and width, the field's place and
// the zone word it is bound to.
struct ControllerField
{
    const char* caption;
    Point captionAt;
    int16_t captionWidth;
    Point fieldAt;
    int32_t word;
};

// The order must follow the Field values from kAftertouch on, because the constructor and Update
// pair rows and fields by position: field 8, kRibbon, uses row 4.
constexpr ControllerField kControllerFields[] = {
    {"Aftertouch", {11, 126}, 80, {70, 125}, kZoneEnAftertouch},
    {"Pitch wheel", {11, 141}, 80, {70, 140}, kZoneEnPitchbend},
    {"Mod. wheel", {11, 156}, 80, {70, 155}, kZoneEnModwheel},
    {"Exp. pedal", {130, 126}, 80, {192, 125}, kZoneEnExpression},
    {"Ribbon", {130, 141}, 80, {192, 140}, kZoneEnRibbon},
    {"Footswitch", {130, 156}, 80, {192, 155}, kZoneEnFootswitch},
};

// Neighbours (left, right, up, down); the two models differ only in some ups and downs.
constexpr NavigationRow kKeyboardNavigation[ZoneConfigDialog::kFieldCount] = {
    {kNone, 1, kNone, 2}, {0, kNone, kNone, 3}, {kNone, 3, 0, 4}, {2, kNone, 1, 7}, {kNone, 7, 2, 5},
    {kNone, 8, 4, 6},     {kNone, 9, 5, kNone}, {4, kNone, 3, 8}, {5, kNone, 7, 9}, {6, kNone, 8, kNone},
};
// Low note leads down to Transpose, field 3, instead of Local, field 2, which this model hides.
// High note leads down to Exp. pedal, field 7.
constexpr NavigationRow kDesktopNavigation[ZoneConfigDialog::kFieldCount] = {
    {kNone, 1, kNone, 3}, {0, kNone, kNone, 7}, {kNone, 3, kNone, kNone}, {2, kNone, 0, 4}, {kNone, 7, 3, 5},
    {kNone, 8, 4, 6},     {kNone, 9, 5, kNone}, {4, kNone, 1, 8},         {5, kNone, 7, 9}, {6, kNone, 8, kNone},
};

constexpr Point kKeyboardTransposeAt = {192, 80};
constexpr Point kDesktopTransposeAt = {70, 85};

CLabel* Caption(const char* inText, int16_t inWidth)
{
    return new CLabel(inText, inWidth, kRowHeight, kWhite, gMultiColor, kSmallFontId, kCaptionFlags, 0);
}

// The field starts with no text and no parameter; Update binds it once the zone is known.
CLabelController* ValueField()
{
    return new CLabelController("", kFieldWidth, kRowHeight, kBlack, kWhite, kSmallFontId, kFieldFlags, kFieldMargin);
}

KeyLabelController* NoteField()
{
    return new KeyLabelController(kFieldWidth, kRowHeight, kBlack, kWhite, kSmallFontId, kFieldFlags, kFieldMargin);
}

// A missing parameter unbinds the field, so that it does not go on editing the word of the zone
// shown before.
void Bind(CLabelController* ioField, UIParameter* inParameter)
{
    if (inParameter != nullptr)
        ioField->SetUIParameter(inParameter);
    else
        ioField->UnbindParameter();
}

// Changes visibility and the enabled state together, so the two cannot differ for the parts that
// belong to one model.
void ShowIf(CGraphic* ioGraphic, bool inShown)
{
    if (inShown) {
        ioGraphic->Show();
        ioGraphic->Enable();
    } else {
        ioGraphic->Hide();
        ioGraphic->Disable();
    }
}

}  // namespace

ZoneConfigDialog::ZoneConfigDialog()
{
    mBounds = Rect{0, 0, kWidth, kHeight};
    // Each background box is added before the captions and fields that lie on it.
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, gMultiColorSoft));
    mTitle = new CLabel(kZoneTitles[0], 150, 12, kBlack, gMultiColorSoft, kLargeFontId, kCaptionFlags, 0);
    AddGraphicAt(82, 5, mTitle);
    AddGraphicAt(7, 20, new CRoundedRectangle(Rect{0, 0, 227, 51}, gMultiColor));
    mKeyRange = new Keyboard121Keys();
    AddGraphicAt(25, 26, mKeyRange);
    AddGraphicAt(11, 54, Caption("Low note", 80));
    mLowNote = NoteField();
    AddGraphicAt(70, 54, mLowNote);
    AddGraphicAt(138, 54, Caption("High note", 80));
    mHighNote = NoteField();
    AddGraphicAt(192, 54, mHighNote);
    // The note fields are also kept in mFields, so navigation and GetField reach them by index,
    // while the typed pointers give access to key learning.
    mFields[kLowNote] = mLowNote;
    mFields[kHighNote] = mHighNote;

    AddGraphicAt(7, 76, new CRoundedRectangle(Rect{0, 0, 227, 30}, gMultiColor));
    // The labels of both models are created now and share places, such as "Local" and "Zone" at
    // (11, 81). LayoutForMachineType shows one set and hides the other.
    mKeyboardLabels[0] = Caption("Local", 80);
    AddGraphicAt(11, 81, mKeyboardLabels[0]);
    mFields[kLocal] = ValueField();
    AddGraphicAt(70, 80, mFields[kLocal]);
    mKeyboardLabels[1] = Caption("Zone Transpose", 80);
    AddGraphicAt(118, 81, mKeyboardLabels[1]);
    mLocalMessage = Caption("", 227);
    AddGraphicAt(7, 93, mLocalMessage);
    mDesktopLabels[0] = Caption("Zone", 45);
    AddGraphicAt(11, 81, mDesktopLabels[0]);
    mDesktopLabels[1] = Caption("Transpose", 80);
    AddGraphicAt(11, 91, mDesktopLabels[1]);
    mDesktopLabels[2] = Caption("Zone transpose applies", 115);
    AddGraphicAt(118, 81, mDesktopLabels[2]);
    mDesktopLabels[3] = Caption("to all assigned prgms", 115);
    AddGraphicAt(118, 91, mDesktopLabels[3]);
    // After the captions: on the desktop model the field lies over the end of "Transpose".
    mFields[kTranspose] = ValueField();
    AddGraphicAt(kKeyboardTransposeAt.x, kKeyboardTransposeAt.y, mFields[kTranspose]);

    AddGraphicAt(7, 111, new CRoundedRectangle(Rect{0, 0, 227, 60}, gMultiColor));
    AddGraphicAt(7, 112, Caption("Hardware controllers:", 227));
    int8_t field = kAftertouch;
    for (const ControllerField& row : kControllerFields) {
        AddGraphicAt(row.captionAt.x, row.captionAt.y, Caption(row.caption, row.captionWidth));
        mFields[field] = ValueField();
        AddGraphicAt(row.fieldAt.x, row.fieldAt.y, mFields[field]);
        ++field;
    }
    // The model is known once the settings are loaded: every Update lays the editor out for it.
    InitNavigation(kFieldCount, 0);
    // The keyboard table only fills the navigation for now; LayoutForMachineType sets every row
    // again for the real model.
    for (int8_t field = 0; field < kFieldCount; ++field)
        SetNavigation(field, mFields[field], kKeyboardNavigation[field]);
}

// Changes only the zone number and the title, and ignores a number out of range. The fields stay
// bound to the earlier zone until Update runs. Do not change the zone while the dialog is
// listening: Listen(false) would then look for the listeners on the new zone's parameters and
// leave the old ones registered.
void ZoneConfigDialog::SetZone(int32_t inZone)
{
    if (inZone < 0 || inZone >= kZoneCount)
        return;
    mZone = inZone;
    mTitle->SetText(kZoneTitles[inZone]);
}

void ZoneConfigDialog::Update()
{
    Bind(mLowNote, GetZoneFieldParameter(mZone, kZoneLoNote));
    Bind(mHighNote, GetZoneFieldParameter(mZone, kZoneHiNote));
    Bind(mFields[kTranspose], GetZoneFieldParameter(mZone, kZoneTranspose));
    for (int8_t field = kAftertouch; field < kFieldCount; ++field)
        Bind(mFields[field], GetZoneFieldParameter(mZone, kControllerFields[field - kAftertouch].word));
    UIParameter* local = GetZoneFieldParameter(mZone, kZoneLocal);
    // Where there is no Local parameter, its field and message are left alone; the desktop layout
    // hides both.
    if (local != nullptr) {
        Bind(mFields[kLocal], local);
        ShowLocalMessage(local->GetValue());
    }
    LayoutForMachineType();
    UpdateKeyRange();
}

// Can be run again at will, since it sets every model-dependent state both ways: visibility, the
// Ribbon field, the place of Transpose and the neighbours.
void ZoneConfigDialog::LayoutForMachineType()
{
    const bool keyboard = CGlobalSettings::IsKeyboardModel();
    for (CLabel* label : mKeyboardLabels)
        ShowIf(label, keyboard);
    ShowIf(mLocalMessage, keyboard);
    for (CLabel* label : mDesktopLabels)
        ShowIf(label, !keyboard);
    ShowIf(mFields[kLocal], keyboard);
    // Ribbon is only disabled on the desktop model, not hidden, so its row keeps its place in the
    // box.
    if (keyboard)
        mFields[kRibbon]->Enable();
    else
        mFields[kRibbon]->Disable();
    const Point transpose = keyboard ? kKeyboardTransposeAt : kDesktopTransposeAt;
    // The table holds places within the dialog, so its origin is added: with the dialog at (40,
    // 19), the keyboard place (192, 80) becomes (232, 99).
    mFields[kTranspose]->SetPosition(Point{static_cast<int16_t>(mBounds.x + transpose.x),
                                           static_cast<int16_t>(mBounds.y + transpose.y)});
    const NavigationRow* rows = keyboard ? kKeyboardNavigation : kDesktopNavigation;
    for (int8_t field = 0; field < kFieldCount; ++field)
        SetNavigation(field, mFields[field], rows[field]);
}

// Copies the limits and the on state from the multi into the key strip without drawing it, so a
// caller that needs the change on screen must draw it.
void ZoneConfigDialog::UpdateKeyRange()
{
    mKeyRange->mLowKey = GetZoneWord(mZone, kZoneLoNote);
    mKeyRange->mHighKey = GetZoneWord(mZone, kZoneHiNote);
    mKeyRange->mZoneOn = GetZoneWord(mZone, kZoneActive);
}

void ZoneConfigDialog::ShowLocalMessage(int16_t inValue)
{
    if (inValue == 0)
        mLocalMessage->SetText("Only external devices can play this zone");
    else if (inValue == 1)
        mLocalMessage->SetText("Ext devices and local Kbd play this zone");
    else
        mLocalMessage->SetText("");
}

void ZoneConfigDialog::Listen(bool inOn)
{
    for (int32_t word : {kZoneLoNote, kZoneHiNote, kZoneActive, kZoneLocal}) {
        UIParameter* parameter = GetZoneFieldParameter(mZone, word);
        // GetZoneFieldParameter gives null for Local on the desktop model; the other words are
        // still handled.
        if (parameter == nullptr)
            continue;
        if (inOn)
            parameter->AddListener(this);
        else
            parameter->RemoveListener(this);
    }
}

void ZoneConfigDialog::Activate()
{
    Listen(true);
    CDialog::Activate();
}

void ZoneConfigDialog::Deactivate()
{
    Listen(false);
    CDialog::Deactivate();
}

// Listen registers four words, so whatever is not Local is a note limit or the on state. The Local
// message uses the value passed in, while the key strip reads the multi again and so relies on the
// new value being stored before this call.
void ZoneConfigDialog::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    if (inParameter->GetParameterId() == ZoneWord(mZone, kZoneLocal)) {
        ShowLocalMessage(inValue);
        mLocalMessage->Draw();
    } else {
        UpdateKeyRange();
        mKeyRange->Draw();
    }
}

KeyLabelController* ZoneConfigDialog::FocusedNoteField()
{
    if (mFocus == kLowNote)
        return mLowNote;
    if (mFocus == kHighNote)
        return mHighNote;
    return nullptr;
}

// Choosing a note field starts key learning, and index -1 ends it if a note field is being edited.
// This is settled before the base call because it depends on mEditing and mFocus, the state of the
// selection that is about to change.
void ZoneConfigDialog::SelectGraphic(int8_t inIndex)
{
    if (inIndex == kLowNote)
        mLowNote->StartKeyLearn();
    else if (inIndex == kHighNote)
        mHighNote->StartKeyLearn();
    else if (inIndex == -1 && mEditing && FocusedNoteField() != nullptr)
        FocusedNoteField()->StopKeyLearn();
    CDialog::SelectGraphic(inIndex);
}

}  // namespace UC
