// The template chooser page.
#include "HighLevel/CTemplateDialog.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/CTemplatePrompt.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CSimpleMenu.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/SkinColours.h"

namespace UC {
namespace {

constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
constexpr int32_t kListMenuId = 0;
// Sizes kStartingPoints as well as the menu. With fewer rows than this, the rest would be
// zero-filled and have a null text.
constexpr int32_t kListItems = 12;
constexpr int32_t kListWidth = 180;
constexpr int16_t kPanelX = 200;
constexpr int16_t kLineX = 204;
constexpr int32_t kAudioInAutoStartIndex = 9;
constexpr int32_t kOrganModule = 42;
constexpr int32_t kNewProgramGroup = 3;
constexpr Point kPromptPosition = {50, 30};

// One row of the list. Headings and blank lines are rows too, with mEnabled false. mValue is the
// key that ties the row to its description, its prompt text and its load.
struct StartingPoint
{
    const char* mText;
    int16_t mValue;
    bool mEnabled;
    const char* mFile;  // null: the default program
    uint32_t mSynthType;
};

// Each value equals the row's position, and other code relies on the numbers: kOrganValue,
// kDravikValue, IsAudioEffect and kDescriptions must change along with them.
constexpr StartingPoint kStartingPoints[kListItems] = {
    {"-- Kalvex --", 0, false, nullptr, 0},
    {"Empty Program", 1, true, nullptr, 0},
    {"Simple Program", 2, true, "kalvex_simple", 0},
    {"Standard Synth.", 3, true, "kalvex_standard", 0},
    {"Organ", 4, true, "organ", 0},
    {"", 5, false, nullptr, 0},
    {"-- Templates --", 6, false, nullptr, 0},
    {"Dravik", 7, true, "dravik", 3},
    {"", 8, false, nullptr, 0},
    {"-- Audio In Fx --", 9, false, nullptr, 0},
    {"Stereo Filters", 10, true, "audio_effects1", 0},
    {"Crazy Fx", 11, true, "audio_effects2", 0},
};
// Row 0 is a disabled heading, so the selection starts on the first row that can be chosen.
constexpr int32_t kFirstSelected = 1;
constexpr int16_t kOrganValue = 4;
constexpr int16_t kDravikValue = 7;

// Description lines 1 to 9; line 10 stays empty.
struct Description
{
    int16_t mValue;
    const char* mLines[9];
};

// Holds a text for each enabled starting point and none for headings and blanks, for which
// FindDescription returns null.
constexpr Description kDescriptions[] = {
    {1, {"An empty program.", "", "", "", "Nice to create a new", "sound from scratch.", "", "", ""}},
    {2, {"A very simple", "program.", "", "", "Start from a simple", "sound to create your ", "own complex sound.", "", ""}},
    {3,
     {"A standard", "synthesizer structure", "using Kalvex modules.", "", "Many sounds can be", "directly created from",
      "this standard", "structure.", ""}},
    {4,
     {"A basic organ program", "using a tone wheels", "module.", "", "A very wide range of", "organ sounds can be",
      "done by just moving", "the drawbars!", ""}},
    {7, {"A dravik emulation", "", "", "", "Start here to create", "your dravik program.", "", "", ""}},
    {10,
     {"An effect program", "to be used with an", "audio source.", "", "Plug an audio source", "on Kalvex audio inputs",
      "and play with filters", "and effects.", ""}},
    {11,
     {"An effect program", "to be used with an", "audio source.", "", "This program will", "completely transform",
      "your audio source", "into...", "something else."}},
};

const char* const kAdviceTexts[CTemplateDialog::kAdviceLines] = {
    "It is recommended", "to set the \"Audio IN", "Auto Start\" option", "from the System/MIDI", "page to \"ON\".",
};

const Description* FindDescription(int16_t inValue)
{
    for (const Description& row : kDescriptions)
        if (row.mValue == inValue)
            return &row;
    return nullptr;
}

const StartingPoint* FindStartingPoint(int16_t inValue)
{
    for (const StartingPoint& row : kStartingPoints)
        if (row.mValue == inValue)
            return &row;
    return nullptr;
}

// These are the rows under the "Audio In Fx" heading; a new effect there must be added here to get
// the advice.
bool IsAudioEffect(int16_t inValue)
{
    return inValue == 10 || inValue == 11;
}

}  // namespace

CTemplateDialog::CTemplateDialog() : mPrompt(new CTemplatePrompt(&CTemplateDialog::OnPromptAnswered, this))
{
    SetWidth(320);
    SetHeight(186);
    mTitle = new CLabel("Choose a template", 190, 15, gDefaultTextColour, gPresetColorSoft, 2, 0, 0);
    AddGraphicAt(5, 5, mTitle);
    mList = new CSimpleMenu(kListMenuId, kListItems, kBlack, kWhite, gPresetColor, 1, kListItems, kListWidth);
    mList->mShowChecks = 0;
    mList->mShowNumbers = 0;
    for (const StartingPoint& point : kStartingPoints) {
        const int32_t item = mList->AddValueItem(point.mText, point.mValue);
        // Headings and blanks are disabled with the index AddValueItem returned for them.
        if (!point.mEnabled)
            mList->DisableItem(item);
    }
    // The first selection is made before the listener is set, as OnMenuEvent would use description
    // and advice labels that do not exist yet. The call at the end of the constructor fills the
    // panel instead.
    mList->SetSelectedIndex(kFirstSelected);
    mList->SetListener(this);
    AddGraphicAt(5, 30, mList);
    InitNavigation(1, 0);
    // The list is the only entry and has no neighbours; moving between rows is the menu's own
    // work.
    SetNavigation(0, mList, NavigationRow{-1, -1, -1, -1});

    mPanel = new CRectangle(Rect{0, 0, 115, 170}, gDefaultTextColour, gPresetColorSoft, 3);
    AddGraphicAt(kPanelX, 5, mPanel);
    for (int32_t i = 0; i < kDescriptionLines; ++i) {
        mDescription[i] = new CLabel("", 110, 10, gDefaultTextColour, gPresetColorSoft, 1, 0, 0);
        // The ten lines stand at 15 to 105, and the advice follows directly at 115 to 155, inside
        // the panel that ends at 175.
        AddGraphicAt(kLineX, static_cast<int16_t>(15 + 10 * i), mDescription[i]);
    }
    for (int32_t i = 0; i < kAdviceLines; ++i) {
        mAdvice[i] = new CLabel(kAdviceTexts[i], 110, 10, gDefaultTextColour, gPresetColorSoft, 1, 0, 0);
        AddGraphicAt(kLineX, static_cast<int16_t>(115 + 10 * i), mAdvice[i]);
        mAdvice[i]->Hide();
    }
    // Has to come last, since it writes to both groups of labels and reads the list's selection.
    UpdateDescription();
}

// Defined here because the header only declares CTemplatePrompt, and the unique_ptr needs the full
// type to delete it.
CTemplateDialog::~CTemplateDialog() = default;

void CTemplateDialog::Initialize()
{
    mList->OpenPage(kPlanNoDraw);
}

void CTemplateDialog::Activate()
{
    CDialog::Activate();
    SetFocus(0, false);
    SelectGraphic(0);
}

// Selecting entry 0 also opens the list's page. Activate and the closing of the menu both rely on
// this to make the list usable again.
void CTemplateDialog::SelectGraphic(int8_t inIndex)
{
    CDialog::SelectGraphic(inIndex);
    if (inIndex == 0)
        mList->OpenPage(kPlanNoDraw);
}

// The exit key is the page manager's.
bool CTemplateDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inControlId == PanelControl::kExit)
        return false;
    return CDialog::HandleEvent(inControlId, inValue);
}

// The id and the index can be ignored: there is a single list, and the selected value is read from
// it when needed.
void CTemplateDialog::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    (void)inMenuId;
    (void)inItemIndex;
    switch (inEvent) {
    case kMenuMovedUp:
    case kMenuMovedDown:
    case kMenuPageUp:
    case kMenuPageDown:
        UpdateDescription();
        DrawPanel();
        break;
    // The page has nothing but its list, so a closed menu is opened again through SelectGraphic.
    case kMenuClosed:
        SelectGraphic(0);
        break;
    // Choosing a row loads nothing yet; CreateProgram runs only after the prompt is confirmed.
    case kMenuChosen:
        AskConfirmation();
        break;
    default:
        break;
    }
}

void CTemplateDialog::UpdateDescription()
{
    // The advice is hidden first each time, so it goes away when the selection leaves an audio
    // effect.
    for (CLabel* line : mAdvice)
        line->Hide();
    const int16_t value = mList->GetSelectedValue();
    // A row without a description leaves the previous text in place.
    const Description* description = FindDescription(value);
    if (description == nullptr)
        return;
    // There are ten labels but nine texts; the test on 9 keeps the last label from reading past
    // the end of mLines.
    for (int32_t i = 0; i < kDescriptionLines; ++i)
        mDescription[i]->SetText(i < 9 ? description->mLines[i] : "");
    // The advice appears only for an audio effect and only while the setting is 0, which is when
    // the user still has something to change.
    if (IsAudioEffect(value) && CGlobalSettings::GetSystemParameter(0, kAudioInAutoStartIndex) == 0) {
        for (CLabel* line : mAdvice)
            line->Show();
    }
}

// The panel goes first because it fills the area on which the texts are then drawn.
void CTemplateDialog::DrawPanel()
{
    mPanel->Draw();
    for (CLabel* line : mDescription)
        line->Draw();
    for (CLabel* line : mAdvice)
        line->Draw();
}

void CTemplateDialog::AskConfirmation()
{
    mPrompt->SetPosition(kPromptPosition);
    // Set at every opening, as the prompt keeps the text of the last question: value 7 gives the
    // Dravik line, other values the Kalvex line.
    mPrompt->SetTemplateKind(mList->GetSelectedValue() == kDravikValue);
    mPrompt->OpenPrompt(&CTemplateDialog::OnPromptAnswered, this);
}

void CTemplateDialog::OnPromptAnswered(uint32_t inUserValue, uint8_t inChoice, void* inContext)
{
    (void)inUserValue;
    if (inChoice == 1 && inContext != nullptr)
        static_cast<CTemplateDialog*>(inContext)->CreateProgram();
}

// Loads the row selected when the answer arrives. "Dravik", value 7, loads "dravik" with synth
// type 3; "Empty Program" passes a null file and so gets the default program.
void CTemplateDialog::CreateProgram()
{
    const int16_t value = mList->GetSelectedValue();
    const StartingPoint* point = FindStartingPoint(value);
    // Slots count from 1 while LoadTemplate gets an index from 0, so slot 1 becomes 0.
    const int32_t slotIndex = CPresetManager::GetCurrentSlot() - 1;
    // A heading, a blank or an unknown value loads nothing and only changes the page.
    if (point == nullptr || !point->mEnabled) {
        PageManager::GetInstance()->ShowGroupPage(kNewProgramGroup);
        return;
    }
    CPresetManager::LoadTemplate(point->mFile, slotIndex, point->mSynthType, false);
    // Every starting point but the organ ends on the group page; the organ goes on to its module's
    // button instead.
    if (value != kOrganValue) {
        PageManager::GetInstance()->ShowGroupPage(kNewProgramGroup);
        return;
    }
    CProgramPreset* program = CPresetManager::GetProgram(1);
    if (Template* slotTemplate = TemplateManager::GetInstance().GetSlotTemplate(1))
        slotTemplate->OnModuleButton(kOrganModule, program != nullptr ? program->GetModuleType(kOrganModule) : 0);
}

}  // namespace UC
