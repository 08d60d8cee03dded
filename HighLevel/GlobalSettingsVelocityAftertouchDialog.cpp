// The velocity and aftertouch settings tab.
#include "HighLevel/GlobalSettingsVelocityAftertouchDialog.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CProgramJoystickElt.h"
#include "HighLevel/GlobalSettingsFields.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

using namespace GlobalSettingsFields;

namespace {

// Builds the page, with its two curve editors and two popup menus, and steers selections and panel
// events between them. Selecting a Save or Recall field goes through OpenMenu, which notes the
// direction in mStoreMode; OnMenuEvent reads that flag to choose between writing and reading a
// curve file. Selecting a curve starts point editing instead, during which HandleEvent passes keys
// to HandleCurveEvent, and leaving it stores the keyboard settings. Update has to run once the
// parameters exist, because the pin of the aftertouch curve and the duophonic binding are made
// there and not in the constructor.
constexpr int8_t kNone = -1;
constexpr int32_t kDuophonicIndex = 16;
constexpr Colour kSaveColour = 0x001F;
constexpr int32_t kMenuCapacity = 8;
constexpr int32_t kMenuRows = 8;
constexpr int16_t kMenuWidth = 116;

// Order matters in both lists: OnMenuEvent passes the chosen index, not the name, to the curve
// file functions.
constexpr const char* kVelocityItems[] = {"Normal", "Fixed", "Soft", "Hard", "Wide"};
constexpr const char* kAftertouchItems[] = {"Normal", "Hard", "Sensitive"};

// Left, right, up, down of fields 0 to 6.
constexpr NavigationRow kNavigation[GlobalSettingsVelocityAftertouchDialog::kFieldCount] = {
    {kNone, 1, kNone, 1}, {0, 3, 0, 2}, {kNone, 6, 1, kNone}, {1, 4, kNone, 5},
    {1, kNone, 3, 5},     {2, kNone, 4, 6}, {2, kNone, 5, kNone},
};

struct AxisText
{
    const char* text;
    int16_t x;
    int16_t y;
};

constexpr AxisText kAxisTexts[] = {
    {"127", 6, 62},    {"Vel", 6, 109},   {"0", 6, 157},         {"Slow", 22, 166}, {"-Speed-", 68, 166},
    {"Fast", 126, 166}, {"127", 163, 87}, {"Aft", 163, 121},     {"0", 163, 156},   {"Low", 179, 166},
    {"-Pressure-", 220, 166}, {"High", 287, 166},
};

// The curves' points: (17, 2, first + 2 i) horizontal and (17, 2, first + 2 i + 1) vertical.
constexpr int32_t kVelocityFirstPoint = 0;
// Five velocity points take indices 0 to 9, so this curve starts at 10; its three points take 10
// to 15, which leaves 16 for kDuophonicIndex.
constexpr int32_t kAftertouchFirstPoint = 10;
constexpr int32_t kVelocityPoints = 5;
constexpr int32_t kAftertouchPoints = 3;
constexpr int32_t kSystemTarget = 17;

// The two images are converted on the first call and then shared by both editors. Being static,
// they outlive the editors, which are given their addresses.
const AlphaImage& PointImage(bool inSelected)
{
    static const AlphaImage sIvory = AsAlphaImage(GetWidgetImage(kImagePointDiscIvory));
    static const AlphaImage sRed = AsAlphaImage(GetWidgetImage(kImagePointDiscRed));
    return inSelected ? sRed : sIvory;
}

// Point i reads its horizontal value at inFirst + 2 i and its vertical one just after it: the last
// aftertouch point uses 14 and 15. inInput is the flag that tells the velocity editor from the
// aftertouch one.
CProgramJoystickElt* MakeCurveEditor(int32_t inHeight, int32_t inPoints, int32_t inFirst, uint32_t inInput)
{
    CProgramJoystickElt* editor = new CProgramJoystickElt(1, 116, inHeight, inPoints, kJoyEltPolyline | inInput);
    editor->SetParameterSource(kSystemTarget, kSystemKindKeyboard, inFirst, inFirst + 1, 2);
    editor->SetPointImages(&PointImage(false), &PointImage(true));
    return editor;
}

// Relaxed order is enough, since the flag is read on its own and no other data is reached through
// it here.
bool FullAccess()
{
    return gFullAccess.load(std::memory_order_relaxed) != 0;
}

}  // namespace

// mFields, kPositions and kNavigation are all indexed by the Field enum, so adding or moving a
// field means changing all of them together.
GlobalSettingsVelocityAftertouchDialog::GlobalSettingsVelocityAftertouchDialog()
{
    AddPageFrame(*this, kImageSettingsHeaderVelocity, "Velocity/Aftertouch");
    AddGraphicAt(6, 22, new CRectangle(Rect{0, 0, 151, 158}, Palette::kBlack, gHomeColorSoft, kDrawFrame));
    AddGraphicAt(6, 27, new CLabel("Velocity", 151, 14, Palette::kBlack, gHomeColorSoft, kLargeFontId, kAlignCentre, 0));
    AddGraphicAt(163, 22, new CRectangle(Rect{0, 0, 151, 158}, Palette::kBlack, gHomeColorSoft, kDrawFrame));
    AddGraphicAt(163, 27,
                 new CLabel("Aftertouch", 151, 14, Palette::kBlack, gHomeColorSoft, kLargeFontId, kAlignCentre, 0));
    for (const AxisText& axis : kAxisTexts)
        AddGraphicAt(axis.x, axis.y, MakeSmallLabel(axis.text, 40, 10));
    AddGraphicAt(174, 48, MakeSmallLabel("Duophonic aftertouch", 75, 10));
    mFields[kVelocitySave] = new CLabel("Save", 23, 14, Palette::kWhite, kSaveColour, kSmallFontId,
                                        kAlignCentre | kDrawFill, 0);
    mFields[kVelocityRecall] = new CLabel("Recall...", 116, 12, Palette::kBlack, Palette::kWhite, kSmallFontId,
                                          kAlignLeft | kDrawFill, 2);
    mVelocityEditor = MakeCurveEditor(104, kVelocityPoints, kVelocityFirstPoint, kJoyEltVelocityInput);
    // The editors and the duophonic field are kept twice: in mFields for placement and navigation,
    // and under their own type for the calls a CGraphic pointer does not offer.
    mFields[kVelocityCurve] = mVelocityEditor;
    mFields[kAftertouchSave] = new CLabel("Save", 23, 14, Palette::kWhite, kSaveColour, kSmallFontId,
                                          kAlignCentre | kDrawFill, 0);
    mDuophonicField = MakeValueField(30, 11);
    mFields[kDuophonic] = mDuophonicField;
    mFields[kAftertouchRecall] = new CLabel("Recall...", 116, 12, Palette::kBlack, Palette::kWhite, kSmallFontId,
                                            kAlignLeft | kDrawFill, 2);
    // At 79 high and placed at y 87, this editor ends at 166, level with the velocity editor (62 +
    // 104) and with the top of the captions under the axes.
    mAftertouchEditor = MakeCurveEditor(79, kAftertouchPoints, kAftertouchFirstPoint, kJoyEltAftertouchInput);
    mFields[kAftertouchCurve] = mAftertouchEditor;
    constexpr Point kPositions[kFieldCount] = {{7, 27}, {25, 44}, {25, 62}, {164, 27}, {271, 47}, {182, 69}, {182, 87}};
    for (int field = 0; field < kFieldCount; ++field)
        AddGraphicAt(kPositions[field].x, kPositions[field].y, mFields[field]);
    InitNavigation(kFieldCount, 0);
    // Row 1, {0, 3, 0, 2}, for example, leads from the velocity Recall left or up to its Save,
    // right to the aftertouch Save and down to the velocity curve.
    for (int8_t field = 0; field < kFieldCount; ++field)
        SetNavigation(field, mFields[field], kNavigation[field]);
    for (int menu = 0; menu < 2; ++menu) {
        // The loop index becomes the menu's id, so it must agree with kVelocityMenu and
        // kAftertouchMenu, against which OnMenuEvent compares it.
        mMenus[menu] = new CPopupMenu(menu, kMenuCapacity, Palette::kBlack, Palette::kWhite, gHomeColor, kSmallFontId,
                                      kMenuRows, Point{0, 18}, Point{320, 186}, kMenuWidth);
        mMenus[menu]->SetListener(this);
    }
    FillMenus();
}

// The menus are not among the graphics given to AddGraphicAt, so they are deleted here.
GlobalSettingsVelocityAftertouchDialog::~GlobalSettingsVelocityAftertouchDialog()
{
    delete mMenus[0];
    delete mMenus[1];
}

// Runs at construction and again at every Update, so each list is emptied first; without that, a
// second pass would bring the velocity menu to 10 items, over its capacity of 8.
void GlobalSettingsVelocityAftertouchDialog::FillMenus()
{
    mMenus[kVelocityMenu]->RemoveAllItems();
    for (const char* item : kVelocityItems)
        mMenus[kVelocityMenu]->AddItem(item);
    mMenus[kAftertouchMenu]->RemoveAllItems();
    for (const char* item : kAftertouchItems)
        mMenus[kAftertouchMenu]->AddItem(item);
}

void GlobalSettingsVelocityAftertouchDialog::Update()
{
    // The aftertouch curve always starts at output 0. The page is built before the parameters
    // exist, so the pin is laid on at every update rather than once at construction.
    mAftertouchEditor->SetPointValue(0, 0);
    mVelocityEditor->Update();
    mAftertouchEditor->Update();
    FillMenus();
    // The access flag is looked at on each Update, so a change of mode shows at the next one. The
    // Save fields are disabled as well as hidden, and both states are set back when access is
    // there.
    for (int8_t save : {kVelocitySave, kAftertouchSave}) {
        if (FullAccess()) {
            mFields[save]->Show();
            mFields[save]->Enable();
        } else {
            mFields[save]->Hide();
            mFields[save]->Disable();
        }
    }
    Bind(mDuophonicField, kSystemKindKeyboard, kDuophonicIndex);
    CDialog::Update();
}

// Starts the editors' listening after the base class has activated the page; Deactivate undoes the
// two steps in the reverse order.
void GlobalSettingsVelocityAftertouchDialog::Activate()
{
    CDialog::Activate();
    mVelocityEditor->StartListening();
    mAftertouchEditor->StartListening();
}

void GlobalSettingsVelocityAftertouchDialog::Deactivate()
{
    mVelocityEditor->StopListening();
    mAftertouchEditor->StopListening();
    CDialog::Deactivate();
}

// Also null while the duophonic field is edited, which is why that field has its own branch in
// HandleEvent.
CProgramJoystickElt* GlobalSettingsVelocityAftertouchDialog::EditedCurve()
{
    if (!IsEditing())
        return nullptr;
    if (GetFocus() == kVelocityCurve)
        return mVelocityEditor;
    if (GetFocus() == kAftertouchCurve)
        return mAftertouchEditor;
    return nullptr;
}

void GlobalSettingsVelocityAftertouchDialog::OpenMenu(int inMenu, bool inStore)
{
    // Menu events carry a menu id and an item but no direction, so it is recorded before the menu
    // opens.
    mStoreMode = inStore;
    // Save and Recall both open the menu under the Recall field: with that field at y 44 and 12
    // high, the menu starts at y 56.
    const Rect recall = mFields[inMenu == kVelocityMenu ? kVelocityRecall : kAftertouchRecall]->GetBounds();
    mMenus[inMenu]->SetPosition(Point{recall.x, static_cast<int16_t>(recall.y + recall.h)});
    mMenus[inMenu]->OpenPopupWithMargin();
}

// Menu fields return early and never reach the base class, so they do not enter its edit mode.
// Curves and the duophonic field do, and -1 ends the edit.
void GlobalSettingsVelocityAftertouchDialog::SelectGraphic(int8_t inIndex)
{
    switch (inIndex) {
    case kVelocitySave:
    case kVelocityRecall:
        OpenMenu(kVelocityMenu, inIndex == kVelocitySave);
        return;
    case kAftertouchSave:
    case kAftertouchRecall:
        OpenMenu(kAftertouchMenu, inIndex == kAftertouchSave);
        return;
    case kVelocityCurve:
        mVelocityEditor->BeginPointEdit();
        break;
    case kAftertouchCurve:
        mAftertouchEditor->BeginPointEdit();
        break;
    case -1:
        // Looked up before the base class handles -1, because EditedCurve depends on the edit
        // state and the focus as they are now.
        if (CProgramJoystickElt* edited = EditedCurve()) {
            edited->EndPointEdit();
            CGlobalSettings::SaveKeyboardSettings();
        }
        break;
    default:
        break;
    }
    CDialog::SelectGraphic(inIndex);
}

bool GlobalSettingsVelocityAftertouchDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    const bool leaveKey = inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush || inControlId == PanelControl::kExit;
    // SelectGraphic(-1) stores the settings for a curve alone, so the end of a duophonic edit is
    // caught here and saved explicitly.
    if (inValue != 0 && IsEditing() && GetFocus() == kDuophonic && leaveKey) {
        SelectGraphic(-1);
        CGlobalSettings::SaveKeyboardSettings();
        return true;
    }
    // Leave keys are kept out of the curve handling and go to the base class, as do events with
    // value 0.
    if (inValue != 0 && !leaveKey)
        if (CProgramJoystickElt* edited = EditedCurve())
            return HandleCurveEvent(*edited, inControlId, inValue);
    return CDialog::HandleEvent(inControlId, inValue);
}

bool GlobalSettingsVelocityAftertouchDialog::HandleCurveEvent(CProgramJoystickElt& ioEditor, int32_t inControlId,
                                                              int32_t inValue)
{
    // The encoder counts by its sign alone: a value of 3 moves one point, just as 1 does.
    const bool next = inControlId == PanelControl::kUp || inControlId == PanelControl::kRight || (inControlId == PanelControl::kMainEncoder && inValue > 0);
    const bool previous = inControlId == PanelControl::kDown || inControlId == PanelControl::kLeft || (inControlId == PanelControl::kMainEncoder && inValue < 0);
    if (next)
        ioEditor.SelectNextPoint();
    else if (previous)
        ioEditor.SelectPreviousPoint();
    else
        return CDialog::HandleEvent(inControlId, inValue);
    return true;
}

void GlobalSettingsVelocityAftertouchDialog::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    if (inEvent == kMenuChosen) {
        if (mStoreMode) {
            if (inMenuId == kVelocityMenu)
                CGlobalSettings::SaveVelocityCurveFile(inItemIndex);
            else
                CGlobalSettings::SaveAftertouchCurveFile(inItemIndex);
        } else {
            // The file's values bypass the point parameters: the editor reloads them itself.
            CProgramJoystickElt* editor = inMenuId == kVelocityMenu ? mVelocityEditor : mAftertouchEditor;
            if (inMenuId == kVelocityMenu)
                CGlobalSettings::LoadVelocityCurveFile(inItemIndex);
            else
                CGlobalSettings::LoadAftertouchCurveFile(inItemIndex);
            editor->Update();
            // The values are reloaded in either case, but drawing waits unless the page is showing
            // and active, so it cannot paint over another one.
            if (IsVisible() && IsActive())
                editor->Draw();
        }
    }
    // Closing without a choice also clears the flag, so a cancelled Save leaves no store mode
    // behind.
    if (inEvent == kMenuChosen || inEvent == kMenuClosed)
        mStoreMode = false;
}

}  // namespace UC
