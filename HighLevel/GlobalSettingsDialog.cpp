// The SETTING page.
#include "HighLevel/GlobalSettingsDialog.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/GlobalSettingsMidiDialog.h"
#include "HighLevel/GlobalSettingsSystem1Dialog.h"
#include "HighLevel/GlobalSettingsSystem2Dialog.h"
#include "HighLevel/GlobalSettingsVelocityAftertouchDialog.h"
#include "HighLevel/PageManager.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/TelephoneButton.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

namespace {

// Shows a page of buttons, of which all but Reset open a settings page as a popup, while Reset
// asks for confirmation through the page manager. The constructor builds buttons and popups before
// the model is known; Update then places the buttons, fills the navigation and shows or hides the
// velocity button for the model. One tab index runs through captions, navigation rows, display
// orders and GetTabPage, so their order must be changed together.
constexpr int8_t kNone = -1;
constexpr int16_t kFirstRowY = 40;
constexpr int16_t kRowPitch = 80;
constexpr Point kTabPosition = {0, 18};

struct ButtonRow
{
    const char* caption;
    WidgetImageId icon;
    const char* secondLine;
};

// A null second line leaves the button with its caption alone.
constexpr ButtonRow kButtonRows[GlobalSettingsDialog::kTabCount] = {
    {"MIDI", kImageSettingsMidi, nullptr},
    {"System 1", kImageSettingsSystem1, nullptr},
    {"System 2", kImageSettingsSystem2, nullptr},
    {"Velocity", kImageSettingsVelocity, "Aftert."},
    {"Reset", kImageSettingsReset, nullptr},
};

// Left, right, up, down from each button, by model.
constexpr NavigationRow kKeyboardNavigation[GlobalSettingsDialog::kTabCount] = {
    {4, 1, 4, 3}, {0, 2, 3, 4}, {1, 3, 4, 4}, {2, 4, 0, 1}, {3, 0, 1, 0},
};
// Without the velocity button its row leads nowhere and no other row names index 3. Going right
// runs 0, 1, 2, 4 and back to 0.
constexpr NavigationRow kDesktopNavigation[GlobalSettingsDialog::kTabCount] = {
    {4, 1, 4, 2}, {0, 2, 2, 4}, {1, 4, 0, 1}, {kNone, kNone, kNone, kNone}, {2, 0, 1, 0},
};

// The tabs at the display positions, by model.
constexpr int kKeyboardOrder[] = {0, 1, 2, 3, 4};
// Leaves out index 3, so the reset button takes the fourth place.
constexpr int kDesktopOrder[] = {0, 1, 2, 4};

// The array is static so that the address returned stays valid after the call. Each tab has its
// own entry, shared by all instances of the page.
const AlphaImage* ButtonIcon(int inTab)
{
    static AlphaImage sIcons[GlobalSettingsDialog::kTabCount];
    sIcons[inTab] = AsAlphaImage(GetWidgetImage(kButtonRows[inTab].icon));
    return &sIcons[inTab];
}

}  // namespace

GlobalSettingsDialog::GlobalSettingsDialog()
{
    mBounds = Rect{0, 0, kScreenWidth, 186};
    AddGraphicAt(0, 0, new CRectangle(Rect{0, 0, kScreenWidth, 186}, Palette::kWhite, Palette::kWhite, kDrawFill));
    mTitle = new CLabel("Settings", 150, 12, Palette::kBlack, Palette::kWhite, 2, 0, 0);
    AddGraphicAt(7, 7, mTitle);
    // The table gets its size here, before FillNavigation sets the rows.
    InitNavigation(kTabCount, 0);
    for (int tab = 0; tab < kTabCount; ++tab) {
        mButtons[tab] = new TelephoneButton(kButtonRows[tab].caption, ButtonIcon(tab), kButtonWidth, kButtonHeight,
                                            Palette::kWhite, kButtonRows[tab].secondLine);
        // The place is provisional; LayOutButtons sets the real one on each Update.
        AddGraphicAt(0, 0, mButtons[tab]);
    }
    mSystem1 = new GlobalSettingsSystem1Dialog();
    mVelocity = new GlobalSettingsVelocityAftertouchDialog();
    mMidi = new GlobalSettingsMidiDialog();
    mSystem2 = new GlobalSettingsSystem2Dialog();
    // Stops before the reset tab, which has no page: GetTabPage would give null there.
    for (int tab = 0; tab < kResetTab; ++tab)
        GetTabPage(tab)->SetSelfInEncoderCycle(false);
    // The model is known only after the settings are loaded: Update refills the tables for it.
    FillNavigation(true);
}

CDialog* GlobalSettingsDialog::GetTabPage(int inTab) const
{
    switch (inTab) {
    case kMidiTab:
        return mMidi;
    case kSystem1Tab:
        return mSystem1;
    case kSystem2Tab:
        return mSystem2;
    case kVelocityTab:
        return mVelocity;
    default:
        return nullptr;
    }
}

// Sets each row, including that of a hidden button, so nothing of the other model's table remains.
void GlobalSettingsDialog::FillNavigation(bool inKeyboard)
{
    const NavigationRow* rows = inKeyboard ? kKeyboardNavigation : kDesktopNavigation;
    for (int8_t tab = 0; tab < kTabCount; ++tab)
        SetNavigation(tab, mButtons[tab], rows[tab]);
}

// Arranges the buttons in a grid as near to a square as the count allows: 5 give 3 columns and 2
// rows, filled with 3 and 2 buttons; 4 give 2 rows of 2.
void GlobalSettingsDialog::LayOutButtons(bool inKeyboard)
{
    const int* order = inKeyboard ? kKeyboardOrder : kDesktopOrder;
    const int count = inKeyboard ? 5 : 4;
    int columns = 1;
    // Finds the smallest square that holds all: for 5, 2 * 2 is too few and 3 * 3 is enough.
    while (columns * columns < count)
        ++columns;
    int rows = 1;
    while (rows * columns < count)
        ++rows;
    for (int row = 0; row < rows; ++row) {
        const int first = row * columns;
        // A last row that is not full takes what is left: from first = 3 with 3 columns, 5 - 3 =
        // 2.
        const int inRow = first + columns <= count ? columns : count - first;
        // The free width is shared equally between the buttons and both edges, so a row of 2 has 3
        // gaps and a shorter row is still centred.
        const int gap = (kScreenWidth - kButtonWidth * inRow) / (inRow + 1);
        for (int c = 0; c < inRow; ++c) {
            const int16_t x = static_cast<int16_t>(gap + (gap + kButtonWidth) * c);
            const int16_t y = static_cast<int16_t>(kFirstRowY + kRowPitch * row);
            // Screen coordinates, whatever place the page stands at.
            mButtons[order[first + c]]->SetPosition(Point{x, y});
        }
    }
}

// Done on each update, since the model may have become known after the page was built.
void GlobalSettingsDialog::Update()
{
    const bool keyboard = CGlobalSettings::IsKeyboardModel();
    LayOutButtons(keyboard);
    FillNavigation(keyboard);
    TelephoneButton* velocity = mButtons[kVelocityTab];
    if (keyboard) {
        velocity->Show();
        velocity->Enable();
    } else {
        // Hidden and also disabled, to match the table that no longer leads to it. The other
        // branch undoes both if the model is a keyboard.
        velocity->Hide();
        velocity->Disable();
    }
    CDialog::Update();
}

// The index is that of the tab, not the place on screen, so the model's button order does not
// matter here.
void GlobalSettingsDialog::SelectGraphic(int8_t inIndex)
{
    if (inIndex >= kMidiTab && inIndex <= kVelocityTab) {
        CDialog* page = GetTabPage(inIndex);
        // The position is set before opening, so the popup appears below the top of the screen
        // from the start.
        page->SetPosition(kTabPosition);
        page->OpenPopup();
        return;
    }
    if (inIndex == kResetTab) {
        PageManager::GetInstance()->AskResetSettings();
        return;
    }
    CDialog::SelectGraphic(inIndex);
}

}  // namespace UC
