// The ZONES page: one row a zone, the zone toggles of the menu bar, the layouts and the zone editor.
#include "HighLevel/ZonesDialog.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/ZoneConfigDialog.h"
#include "HighLevel/ZoneLayoutPreset.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/Keyboard121Keys.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

namespace {

// Shows the four zones as rows and lets the user switch, lay out and edit them. The rows are
// filled from the words of the current multi by RefreshZone, which also keeps mActive, the on
// state that the menu bar code uses for its colours and toggles. Changes go out through the zone
// parameters and are followed by RefreshZones, which reads them back and redraws the menu bar.
// CONFIG opens a menu of ready-made layouts, and choosing a row's key drawing opens the editor for
// that zone.
constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kWhite = Palette::kWhite;
constexpr Colour kOffText = 0x318C;
constexpr Colour kOnStatus = 0x7C00;
constexpr Colour kOffStatus = 0x631A;
constexpr Colour kActiveCaption = 0x739C;
constexpr Colour kOffField = 0x739C;
constexpr uint32_t kLeftFilled = kAlignLeft | 2;
constexpr uint32_t kFieldFlags = 0xC2;
constexpr int16_t kRowPitch = 38;
constexpr int32_t kLayoutMenuId = 0;
constexpr int32_t kLayoutMenuRows = 18;
constexpr int32_t kLayoutMenuWidth = 68;
constexpr Point kLayoutMenuAt = {124, 18};
constexpr int16_t kEditorY = 19;
constexpr int8_t kNone = -1;

const char* const kZoneNames[kZoneCount] = {"ZONE A", "ZONE B", "ZONE C", "ZONE D"};

// Moves a place of the first row down to the given zone: y 32 becomes 32 + 2 * 38 = 108 for zone
// 2.
int16_t RowY(int16_t inY, int32_t inZone)
{
    return static_cast<int16_t>(inY + kRowPitch * inZone);
}

}  // namespace

ZonesDialog::ZonesDialog()
{
    mBounds = Rect{0, 0, kScreenWidth, kScreenHeight};
    AddGraphicAt(9, 20, new CRoundedRectangle(Rect{0, 0, 300, 159}, gMultiColor));
    AddGraphicAt(8, 5, new CLabel("ZONES SETTINGS", 150, 12, kBlack, kWhite, kLargeFontId, kLeftFilled, 0));
    // Each zone has two navigable places: an even index for the key drawing and the odd one after
    // it for the channel field. SelectGraphic relies on this order.
    InitNavigation(2 * kZoneCount, 0);
    for (int32_t zone = 0; zone < kZoneCount; ++zone) {
        ZoneRow& row = mRows[zone];
        row.name = new CLabel(kZoneNames[zone], 65, 13, kBlack, gMultiColor, kLargeFontId, kLeftFilled, 0);
        AddGraphicAt(13, RowY(32, zone), row.name);
        row.status = new CLabel("OFF", 65, 13, kOffStatus, gMultiColor, kLargeFontId, kLeftFilled, 0);
        AddGraphicAt(13, RowY(45, zone), row.status);
        row.keys = new Keyboard121Keys();
        AddGraphicAt(83, RowY(33, zone), row.keys);
        const Rect keys = row.keys->GetBounds();
        // Four pixels wider and higher than the key strip and placed two pixels up and left of it,
        // the frame leaves a border of two pixels on each side.
        CRectangle* frame = new CRectangle(Rect{0, 0, static_cast<int16_t>(keys.w + 4), static_cast<int16_t>(keys.h + 4)},
                                           kBlack, kWhite, 0);
        AddGraphicAt(81, RowY(31, zone), frame);
        row.caption = new CLabel("Chan", 28, 13, kActiveCaption, gMultiColor, kSmallFontId, kLeftFilled, 0);
        AddGraphicAt(281, RowY(28, zone), row.caption);
        row.channel = new CLabelController("", 22, 11, kBlack, kWhite, kSmallFontId, kFieldFlags, 2);
        AddGraphicAt(283, RowY(41, zone), row.channel);
        // For zone 1 the drawing is 2 and the field 3; up leads to 0 and 1, down to 4 and 5. The
        // first row has no upper neighbour and the last no lower one, and the field takes its
        // neighbours from those of the drawing.
        const int8_t drawing = static_cast<int8_t>(2 * zone);
        const int8_t field = static_cast<int8_t>(drawing + 1);
        const int8_t downDrawing = zone + 1 < kZoneCount ? static_cast<int8_t>(drawing + 2) : kNone;
        const int8_t upDrawing = zone > 0 ? static_cast<int8_t>(drawing - 2) : kNone;
        SetNavigation(drawing, frame, NavigationRow{kNone, field, upDrawing, downDrawing});
        SetNavigation(field, row.channel,
                      NavigationRow{drawing, kNone, upDrawing == kNone ? kNone : static_cast<int8_t>(upDrawing + 1),
                                    downDrawing == kNone ? kNone : static_cast<int8_t>(downDrawing + 1)});
    }
    mLayoutMenu = new CPopupMenu(kLayoutMenuId, ZoneLayoutPreset::kCount, kBlack, kWhite, gMultiColor, kSmallFontId,
                                 kLayoutMenuRows, Point{0, 18}, Point{320, 186}, kLayoutMenuWidth);
    mLayoutMenu->SetListener(this);
    mEditor = new ZoneConfigDialog();
}

// The menu and the editor were never added as graphics of this page, so the page deletes them
// itself.
ZonesDialog::~ZonesDialog()
{
    delete mLayoutMenu;
    delete mEditor;
}

void ZonesDialog::Activate()
{
    NaviguableGraphic::Activate();
    SetFocus(0, false);
    // A parameter takes a listener once, so the registrations of earlier activations stay single.
    for (int32_t zone = 0; zone < kZoneCount; ++zone) {
        // The key strips listen to these words themselves. The status text and the row's colours
        // do not, so they need a RefreshZone after a change.
        for (int32_t word : {kZoneActive, kZoneLoNote, kZoneHiNote}) {
            UIParameter* parameter = GetZoneFieldParameter(zone, word);
            if (parameter != nullptr)
                parameter->AddListener(mRows[zone].keys);
        }
    }
}

void ZonesDialog::Update()
{
    CDialog::Update();
    RefreshZones(-1);
}

// Brings one row in line with the multi. inZone must be 0 to 3; RefreshZones is the entry that
// also accepts -1 for all rows.
void ZonesDialog::RefreshZone(int32_t inZone)
{
    ZoneRow& row = mRows[inZone];
    const int16_t active = GetZoneWord(inZone, kZoneActive);
    // mActive is reduced to 0 or 1 for the toggles, while the key strip below receives the word as
    // stored.
    mActive[inZone] = active != 0 ? 1 : 0;
    row.keys->mLowKey = GetZoneWord(inZone, kZoneLoNote);
    row.keys->mHighKey = GetZoneWord(inZone, kZoneHiNote);
    row.keys->mZoneOn = active;
    const bool on = mActive[inZone] != 0;
    row.status->SetText(on ? "ON" : "OFF");
    row.status->mTextColour = on ? kOnStatus : kOffStatus;
    row.name->mTextColour = on ? kBlack : kOffText;
    row.caption->mTextColour = on ? kActiveCaption : kOffText;
    row.channel->mTextColour = on ? kBlack : kOffText;
    row.channel->mBackgroundColour = on ? kWhite : kOffField;
    // The labels are drawn only after their texts and colours are set, otherwise they would show
    // the earlier state.
    row.name->Draw();
    row.status->Draw();
    row.caption->Draw();
    UIParameter* channel = GetZoneFieldParameter(inZone, kZoneMidiChannel);
    if (channel != nullptr)
        row.channel->SetUIParameter(channel);
}

void ZonesDialog::RefreshZones(int32_t inZone)
{
    for (int32_t zone = 0; zone < kZoneCount; ++zone) {
        if (inZone == -1 || inZone == zone)
            RefreshZone(zone);
    }
    // The menu bar is redrawn even for a single row, because its zone items take their colours
    // from mActive.
    PageManager::GetInstance()->RedrawMenuBarAndFlush();
}

// Negative and odd indexes, which are no key drawings, go to the base class. An even one is halved
// to get the zone, so 6 is zone 3; that zone is switched on before its editor opens.
void ZonesDialog::SelectGraphic(int8_t inIndex)
{
    if (inIndex < 0 || inIndex % 2 != 0) {
        CDialog::SelectGraphic(inIndex);
        return;
    }
    const int32_t zone = inIndex / 2;
    SetAndRefresh(GetZoneFieldParameter(zone, kZoneActive), 1);
    RefreshZones(zone);
    // The zone is set before the popup opens, since the editor's bindings and listeners depend on
    // it.
    mEditor->SetZone(zone);
    mEditor->SetPosition(Point{static_cast<int16_t>((kScreenWidth - ZoneConfigDialog::kWidth) / 2), kEditorY});
    mEditor->OpenPopupWithMargin();
}

// A second press closes the open menu.
void ZonesDialog::ShowConfigMenu()
{
    if (mLayoutMenu->IsOpenPopup()) {
        mLayoutMenu->ClosePopup();
        return;
    }
    // The menu object is reused, so the old items go first; otherwise every opening would add the
    // five layouts again.
    mLayoutMenu->RemoveAllItems();
    mLayoutMenu->SetPosition(kLayoutMenuAt);
    for (int32_t index = 0; index < ZoneLayoutPreset::kCount; ++index)
        mLayoutMenu->AddItem(ZoneLayoutPreset::Get(index)->name);
    mLayoutMenu->OpenPopupWithMargin();
}

void ZonesDialog::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    (void)inMenuId;
    // Get returns null for an index outside the table, so an event that carries no valid item
    // changes nothing.
    const ZoneLayoutPreset* layout = ZoneLayoutPreset::Get(inItemIndex);
    if (inEvent != kMenuChosen || layout == nullptr)
        return;
    layout->Apply();
    RefreshZones(-1);
    // RefreshZones renews only this page, so another dialog that is current is updated separately
    // to show the new words.
    CDialog* current = PageManager::GetInstance()->GetCurrentDialog();
    if (current != nullptr && current != this)
        current->Update();
}

// Flips the state found at the last refresh and writes it. RefreshZones then reads the word back,
// so the row shows what was stored. inZone indexes mActive directly and must be 0 to 3.
void ZonesDialog::ToggleZone(int32_t inZone)
{
    mActive[inZone] = mActive[inZone] != 0 ? 0 : 1;
    SetAndRefresh(GetZoneFieldParameter(inZone, kZoneActive), mActive[inZone]);
    RefreshZones(inZone);
}

// Accepts the whole run of places from CONFIG to the last zone, both ends included.
bool ZonesDialog::HasCustomMenuBarItem(int32_t inPlace)
{
    return inPlace >= kConfigPlace && inPlace < kFirstZonePlace + kZoneCount;
}

const char* ZonesDialog::GetMenuBarItemText(int32_t inPlace)
{
    if (inPlace == kConfigPlace)
        return "CONFIG";
    if (inPlace >= kFirstZonePlace && inPlace < kFirstZonePlace + kZoneCount)
        return kZoneNames[inPlace - kFirstZonePlace];
    return "";
}

// CONFIG can be used only in multi mode; the zone toggles do not depend on the mode.
bool ZonesDialog::IsMenuBarItemEnabled(int32_t inPlace)
{
    if (inPlace == kConfigPlace)
        return CPresetManager::IsMultiMode();
    return HasCustomMenuBarItem(inPlace);
}

void ZonesDialog::OnMenuBarItemPressed(int32_t inPlace)
{
    if (inPlace == kConfigPlace)
        ShowConfigMenu();
    else if (inPlace >= kFirstZonePlace && inPlace < kFirstZonePlace + kZoneCount)
        ToggleZone(inPlace - kFirstZonePlace);
}

// An active zone's item is shown white on black. CONFIG and places outside the zones fail the
// range test before mActive is read, and items of inactive zones keep the colours they came with.
void ZonesDialog::CustomizeMenuBarItem(int32_t inPlace, CLabel* ioLabel)
{
    const int32_t zone = inPlace - kFirstZonePlace;
    if (ioLabel == nullptr || zone < 0 || zone >= kZoneCount || mActive[zone] == 0)
        return;
    ioLabel->mTextColour = kWhite;
    ioLabel->mBackgroundColour = kBlack;
}

}  // namespace UC
