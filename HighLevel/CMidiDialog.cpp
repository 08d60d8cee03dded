// The MIDI page: the mapping list, the CC list with each CC's binding, the module and parameter
// menus that bind a CC, and the three buttons.
#include "HighLevel/CMidiDialog.h"

#include <cstdio>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CMidiAssignMenu.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Shows the MIDI mapping of the current program slot and edits it in place. The CC list has one
// row for each controller; choosing a row opens the module menu, whose rows share one parameter
// submenu, and choosing a parameter there writes the binding. Menu rows do not equal ids, so each
// fill also rebuilds a table that turns a chosen row back into a mapping number, module id or
// parameter id. After an edit the CC list is refilled and the buttons are set again from memory
// protection and from the difference to the stored file.
constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kWhite = Palette::kWhite;
constexpr int8_t kNone = -1;
constexpr int32_t kMemoryProtectKind = 0;
constexpr int32_t kMemoryProtectIndex = 7;
constexpr int32_t kLastKind = 85;
constexpr int32_t kLastKnownKind = 89;
// Modules 0 to 51 are checked against the program's module type and the template's parameter
// rules. Those from 52 to 97 skip both checks, and 80 to 93 are not offered in the menu at all.
constexpr int32_t kLastVoiceModule = 51;
constexpr int32_t kFirstMonoModule = 52;
constexpr int32_t kLastModule = 97;
constexpr int32_t kFirstSkippedModule = 80;
constexpr int32_t kLastSkippedModule = 93;
// Parameter words of an effect entry are offset by 10 from the parameters of the effect's kind:
// word 12 is the kind's parameter 2.
constexpr int32_t kFirstEffectParameter = 10;
// One more than the row table, because the "None" row takes a menu line but has no table entry.
// Menu row r therefore belongs to table entry r - 1.
constexpr int32_t kModuleMenuCapacity = CMidiDialog::kModuleRows + 1;
constexpr Point kModuleMenuAt = {16, 30};
constexpr uint32_t kCCListPlanFlags = 8;
constexpr int32_t kFirstSelectedCC = 2;
constexpr const char* kUnknown = "???";

const char* const kNoteLines[] = {"Note:", "Mod Sources", "can be found", "in Keyboard", "Module."};
constexpr int16_t kNoteLineY[] = {102, 118, 130, 142, 154};

struct ButtonPlace
{
    const char* text;
    int16_t y;
};
constexpr ButtonPlace kButtons[] = {{"Reload", 22}, {"Save", 42}, {"Save As", 62}};

// Neighbours (left, right, up, down) of the mapping label, the CC list and the three buttons.
constexpr NavigationRow kNavigation[CMidiDialog::kItemCount] = {
    {kNone, 2, kNone, 1}, {kNone, 4, 0, kNone}, {0, kNone, 1, 3}, {0, kNone, 2, 4}, {1, kNone, 3, kNone},
};

const char* OrUnknown(const char* inText)
{
    return inText != nullptr ? inText : kUnknown;
}

bool IsKind(int32_t inKind)
{
    return inKind >= 0 && inKind <= kLastKind;
}

bool MemoryProtected()
{
    return CGlobalSettings::GetSystemParameter(kMemoryProtectKind, kMemoryProtectIndex) != 0;
}

Template* SlotTemplate(int32_t inTarget)
{
    return TemplateManager::GetInstance().GetSlotTemplate(inTarget);
}

}  // namespace

CMidiDialog::CMidiDialog()
{
    mBounds = Rect{0, 0, kScreenWidth, kScreenHeight};
    AddGraphicAt(5, 5, new CLabel("MIDI Mappings :", 100, 15, kBlack, kWhite, kLargeFontId, kAlignLeft | 2, 0));
    mCCList = new CMidiAssignMenu(kCCMenu, kMidiCCCount, kBlack, kWhite, gPresetColor, kSmallFontId, 14, 230);
    mCCList->mShowControllers = 1;
    mCCList->mShowChecks = 0;
    mCCList->SetListener(this);
    AddGraphicAt(5, 47, mCCList);
    const Point area{0, 18};
    const Point areaSize{320, 186};
    // This menu and the two popups below are not added with AddGraphicAt; they open over the page
    // on demand, and the destructor deletes them.
    mModuleMenu = new CPopupMenu(kModuleMenu, kModuleMenuCapacity, kBlack, kWhite, gPresetColor, kSmallFontId, 10, area,
                                 areaSize, 80);
    mModuleMenu->SetListener(this);
    mParameterMenu = new CPopupMenu(kParameterMenu, kParameterRows, kBlack, kWhite, gPresetColor, kSmallFontId, 10,
                                    area, areaSize, 160);
    mParameterMenu->SetListener(this);
    for (int32_t button = 0; button < 3; ++button) {
        mButtons[button] = new CLabel(kButtons[button].text, 50, 15, kBlack, kWhite, kSmallFontId, 0xC2, 0);
        AddGraphicAt(255, kButtons[button].y, mButtons[button]);
    }
    mMappingLabel = new CLabel("", 230, 16, kBlack, kWhite, kLargeFontId, kAlignLeft | 2, 2);
    AddGraphicAt(5, 22, mMappingLabel);
    mMappingList = new CPopupMenu(kMappingMenu, kMidiMappingCount, kBlack, kWhite, gPresetColor, kLargeFontId, 10,
                                  area, areaSize, 230);
    mMappingList->SetPosition(Point{mMappingLabel->GetBounds().x, 57});
    mMappingList->SetListener(this);
    for (int32_t line = 0; line < 5; ++line)
        AddGraphicAt(251, kNoteLineY[line], new CLabel(kNoteLines[line], 65, 11, kBlack, kWhite, kSmallFontId, kAlignLeft | 2, 0));
    InitNavigation(kItemCount, 1);
    // The order here has to match the item constants used in SelectGraphic and the rows of
    // kNavigation, since all three use the same index.
    CGraphic* const items[kItemCount] = {mMappingLabel, mCCList, mButtons[0], mButtons[1], mButtons[2]};
    for (int8_t item = 0; item < kItemCount; ++item)
        SetNavigation(item, items[item], kNavigation[item]);
}

CMidiDialog::~CMidiDialog()
{
    delete mModuleMenu;
    delete mParameterMenu;
    delete mMappingList;
}

// Read anew on each call, so the page follows a change of the current slot without keeping a slot
// number.
int32_t CMidiDialog::Target()
{
    return CPresetManager::GetCurrentSlot();
}

// Gives a reference into the current program, so an edit through it changes that program at once.
// Fetch it again after a slot change instead of keeping it.
MidiCCMapping& CMidiDialog::Mapping()
{
    return CPresetManager::GetProgram(Target())->GetMidiMapping();
}

void CMidiDialog::Initialize()
{
    ImportMidiMappingBackup(Mapping());
}

void CMidiDialog::Activate()
{
    FillCCList();
    CDialog::Activate();
}

void CMidiDialog::Update()
{
    FillMappingList();
    FillCCList();
    RefreshButtons(false);
}

void CMidiDialog::Deactivate()
{
    // An edit in progress is ended before the base class deactivates the page.
    if (mEditing)
        SelectGraphic(-1);
    CDialog::Deactivate();
}

// Lists the used mapping slots only and records the number behind each row. With slots 0, 2 and 5
// in use, the rows read "1:", "3:" and "6:", and choosing row 2 loads mapping 5.
void CMidiDialog::FillMappingList()
{
    mMappingList->RemoveAllItems();
    mMappingRowCount = 0;
    char text[8 + kMidiMappingNameSize];
    for (int32_t number = 0; number < kMidiMappingCount; ++number) {
        if (!IsMidiMappingSlotUsed(number))
            continue;
        mMappingRows[mMappingRowCount++] = static_cast<uint8_t>(number);
        // The precision stops the copy at kMidiMappingNameSize characters, so a name that fills
        // its field needs no terminator.
        std::snprintf(text, sizeof text, "%d: %.*s", number + 1, kMidiMappingNameSize, OrUnknown(GetMidiMappingName(number)));
        mMappingList->AddItemCopy(text);
    }
    // Row 0 stays selected when the current mapping's number is not among the rows.
    int32_t selected = 0;
    for (int32_t row = 0; row < mMappingRowCount; ++row) {
        if (mMappingRows[row] == Mapping().mNumber)
            selected = row;
    }
    mMappingList->SetSelectedIndex(selected);
    mMappingLabel->SetText(mMappingList->GetItemText(selected));
}

void CMidiDialog::GetEntryText(int32_t inTarget, MidiCCEntry inEntry, char* outText, int32_t inTextSize)
{
    // The signed casts make a stored 0xFF read as -1: an instance of -1 means unbound, while a
    // level of -1 is still accepted.
    const int32_t kind = static_cast<int8_t>(inEntry.GetKind());
    const int32_t instance = static_cast<int8_t>(inEntry.GetInstance());
    const int32_t level = static_cast<int8_t>(inEntry.GetLevel());
    const size_t size = static_cast<size_t>(inTextSize);
    // The file's check lets kinds up to 89 through; only 0..85 name a kind.
    if (kind > kLastKnownKind || !IsKind(kind) || instance < 0 || level < -1 || level > 3) {
        std::snprintf(outText, size, "None");
        return;
    }
    const int32_t parameter = static_cast<int32_t>(inEntry.GetParameterWord());
    const int32_t module = ModulesConf::GetModuleId(level, kind, instance);
    if (module == MODULE_ID_CONNECTIONS) {
        // Connections show the parameter name alone, without a module name in front.
        std::snprintf(outText, size, "%s", OrUnknown(PresetDisplayNames::GetParameterName(inTarget, module, parameter)));
    } else if (kind == KIND_EFFECT) {
        const int32_t resolved = static_cast<int8_t>(inEntry.GetResolvedKind());
        const char* kindName = IsKind(resolved) ? PresetDisplayNames::GetModuleKindName(resolved) : nullptr;
        const char* name = IsKind(resolved) && parameter >= kFirstEffectParameter
                               ? PresetDisplayNames::GetKindParameterName(resolved, parameter - kFirstEffectParameter)
                               : nullptr;
        std::snprintf(outText, size, "FX%d (%s) : %s", instance + 1, OrUnknown(kindName), OrUnknown(name));
    } else {
        const char* moduleName = module >= 0 ? PresetDisplayNames::GetModuleShortName(inTarget, module) : nullptr;
        const char* name = module >= 0 ? PresetDisplayNames::GetParameterName(inTarget, module, parameter) : nullptr;
        std::snprintf(outText, size, "%s : %s", OrUnknown(moduleName), OrUnknown(name));
    }
}

// Each CC gets a row, also those that cannot be assigned, which are shown disabled. Row numbers
// thus equal CC numbers, and the remembered row still means the same CC after a refill.
void CMidiDialog::FillCCList()
{
    const int32_t remembered = mCCList->GetSelectedIndex();
    mCCList->RemoveAllItems();
    char text[kEntryTextSize];
    for (int32_t cc = 0; cc < kMidiCCCount; ++cc) {
        if (!IsAssignableCC(cc)) {
            const int32_t row = mCCList->AddValueItem(OrUnknown(GetCCName(cc)), static_cast<int16_t>(cc));
            mCCList->DisableItem(row);
            continue;
        }
        GetEntryText(Target(), ReadCCEntry(Mapping(), cc), text, sizeof text);
        // The buffer is overwritten for the next CC, so the row has to hold its own copy of the
        // text.
        mCCList->AddValueItemCopy(text, static_cast<int16_t>(cc));
    }
    // A remembered row of 0 or below, as when nothing was selected yet, becomes row 2.
    mCCList->SetSelectedIndex(remembered <= 0 ? kFirstSelectedCC : remembered);
}

// Enables all three buttons first and then takes away what does not apply, so no state is left
// from the last call. Memory protection disables all of them. Without it, a factory mapping loses
// Save, a mapping equal to its file loses Reload and Save, and Save As stays available.
void CMidiDialog::RefreshButtons(bool inDraw)
{
    const bool protect = MemoryProtected();
    for (CLabel* button : mButtons) {
        if (protect)
            button->Disable();
        else
            button->Enable();
    }
    if (!protect) {
        MidiCCMapping& mapping = Mapping();
        if (IsFactoryMidiMapping(mapping.mNumber))
            mButtons[kSaveItem - kReloadItem]->Disable();
        if (!MidiMappingDiffersFromFile(mapping, false)) {
            mButtons[kReloadItem - kReloadItem]->Disable();
            mButtons[kSaveItem - kReloadItem]->Disable();
        }
    }
    if (inDraw) {
        for (CLabel* button : mButtons)
            button->Draw();
    }
}

void CMidiDialog::SelectGraphic(int8_t inIndex)
{
    switch (inIndex) {
    case kMappingItem:
        // Rebuilt just before opening, so the rows match the mapping slots in use at this moment.
        FillMappingList();
        mMappingList->OpenPopupWithMargin();
        break;
    case kCCListItem:
        // The base selection comes first, then the list opens for editing; the list's closed event
        // later ends this with SelectGraphic(-1).
        CDialog::SelectGraphic(kCCListItem);
        mCCList->OpenPage(kCCListPlanFlags);
        break;
    case kReloadItem:
        ReloadMidiMapping(Mapping());
        // The reload may have changed every binding, so the row texts and button states are
        // rebuilt before either is drawn.
        FillCCList();
        RefreshButtons(true);
        mCCList->Draw();
        SetFocus(kCCListItem, false);
        break;
    case kSaveItem:
        SaveMidiMappingInPlace(Mapping());
        SetFocus(kCCListItem, false);
        break;
    case kSaveAsItem:
        PageManager::GetInstance()->OpenSaveMidiMappingDialog();
        break;
    default:
        CDialog::SelectGraphic(inIndex);
        break;
    }
}

// Common end of setting and clearing a binding: the row text has changed, and the mapping may now
// differ from its file, or match it again.
void CMidiDialog::AfterEntryChange()
{
    FillCCList();
    RefreshButtons(true);
    DrawFocusedGraphic();
}

void CMidiDialog::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    // The CC list keeps its selection while the menus are open over it, so this is still the CC
    // being bound when a module or parameter is chosen.
    const int32_t cc = mCCList->GetSelectedValue();
    if (inMenuId == kMappingMenu && inEvent == kMenuChosen) {
        if (inItemIndex < 0 || inItemIndex >= mMappingRowCount)
            return;
        // The table turns the chosen row into a mapping number. The call also gets the address of
        // the program info byte that belongs to the mapping.
        LoadMidiMapping(Mapping(), mMappingRows[inItemIndex],
                        &CPresetManager::GetProgram(Target())->GetProgramInfo().mBytes[ProgramInfo::kMidiMapping]);
        FillMappingList();
        FillCCList();
        RefreshButtons(true);
        Draw();
    } else if (inMenuId == kCCMenu && inEvent == kMenuChosen) {
        BuildModuleMenu();
        mModuleMenu->SetPosition(kModuleMenuAt);
        mModuleMenu->OpenPopupWithMargin();
    } else if (inMenuId == kCCMenu && inEvent == kMenuClosed) {
        SelectGraphic(-1);
    } else if (inMenuId == kModuleMenu && inEvent == kMenuSubMenuOpening) {
        // The one parameter menu serves all module rows, so it is filled for the row being opened
        // each time.
        BuildParameterMenu(inItemIndex);
    } else if (inMenuId == kModuleMenu && inEvent == kMenuChosen) {
        // Module rows open a submenu and the headings are disabled, so the plain choice left in
        // this menu is "None", which removes the binding.
        ClearCCEntry(Mapping(), cc);
        AfterEntryChange();
    } else if (inMenuId == kParameterMenu && inEvent == kMenuChosen) {
        const int32_t module = GetModuleRowId(mModuleMenu->GetSelectedIndex());
        const int32_t parameter = GetParameterRowIndex(inItemIndex);
        // A row without a module or parameter behind it leaves the mapping as it was.
        if (module < 0 || parameter < 0)
            return;
        AssignCC(Mapping(), cc, module, static_cast<uint32_t>(parameter));
        AfterEntryChange();
    }
}

// Only voice modules are filtered, by the slot's template and the module's current type. Later
// modules keep each parameter, and so does a voice module when the slot has no template.
bool CMidiDialog::KeepsParameter(int32_t inModuleId, UIParameter* inParameter) const
{
    if (inModuleId > kLastVoiceModule)
        return true;
    Template* slotTemplate = SlotTemplate(Target());
    const int16_t type = CPresetManager::GetProgram(Target())->GetModuleType(inModuleId);
    return slotTemplate == nullptr ||
           slotTemplate->IsParameterAllowed(Target(), inModuleId, inParameter->GetParameterId(), type);
}

// Walks the assignable parameters, with nullptr asking for the first, and stops at the first one
// that passes KeepsParameter.
bool CMidiDialog::HasAssignableParameter(int32_t inModuleId) const
{
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    for (UIParameter* parameter = parameters->GetNextAssignableUIParameter(Target(), inModuleId, nullptr);
         parameter != nullptr; parameter = parameters->GetNextAssignableUIParameter(Target(), inModuleId, parameter)) {
        if (KeepsParameter(inModuleId, parameter))
            return true;
    }
    return false;
}

// Adds the menu row and its table entry together, since the two must stay in step. The caller
// checks that the table has room.
void CMidiDialog::AddModuleRow(int32_t inModuleId)
{
    if (inModuleId >= MODULE_ID_FIRST_EFFECT && inModuleId < MODULE_ID_CONNECTIONS) {
        char text[kEntryTextSize];
        const ModuleKind held = CPresetManager::GetModuleKind(Target(), inModuleId, true);
        std::snprintf(text, sizeof text, "FX%d (%s)", inModuleId - MODULE_ID_FIRST_EFFECT + 1,
                      OrUnknown(IsKind(held) ? PresetDisplayNames::GetModuleKindName(held) : nullptr));
        mModuleMenu->AddSubMenuCopy(text, mParameterMenu);
    } else {
        mModuleMenu->AddSubMenuCopy(OrUnknown(PresetDisplayNames::GetModuleName(Target(), inModuleId)), mParameterMenu);
    }
    // A signed byte is enough: ids end at 97, and -1 marks a heading.
    mModuleRows[mModuleRowCount++] = static_cast<int8_t>(inModuleId);
}

void CMidiDialog::BuildModuleMenu()
{
    mModuleMenu->RemoveAllItems();
    mModuleRowCount = 0;
    mModuleMenu->AddItem("None");
    CProgramPreset* program = CPresetManager::GetProgram(Target());
    Template* slotTemplate = SlotTemplate(Target());
    for (int32_t module = 0; module <= kLastModule && mModuleRowCount < kModuleRows; ++module) {
        if (module >= kFirstSkippedModule && module <= kLastSkippedModule)
            continue;
        // The headings are added before the module filters run, so "-- Mono --" appears even when
        // module 52 itself is left out. A heading uses a table entry too, hence the second
        // capacity check.
        if (module == 0 || module == kFirstMonoModule) {
            const int32_t row = mModuleMenu->AddItem(module == 0 ? "-- Poly --" : "-- Mono --");
            mModuleMenu->DisableItem(row);
            mModuleRows[mModuleRowCount++] = -1;
            if (mModuleRowCount >= kModuleRows)
                break;
        }
        // A voice module whose type is -1 in this program gets no row.
        if (module <= kLastVoiceModule && program->GetModuleType(module) == -1)
            continue;
        if (slotTemplate != nullptr && !slotTemplate->IsModuleAllowed(module))
            continue;
        // Without this check the row would open an empty submenu.
        if (!HasAssignableParameter(module))
            continue;
        AddModuleRow(module);
    }
}

// Applies the same filter as HasAssignableParameter, so a module that got a row has a parameter to
// show. Ids can have gaps: if parameters 3 and 7 pass, row 1 stands for 7. A "None" or heading row
// leaves the menu empty.
void CMidiDialog::BuildParameterMenu(int32_t inModuleRow)
{
    mParameterMenu->RemoveAllItems();
    mParameterRowCount = 0;
    const int32_t module = GetModuleRowId(inModuleRow);
    if (module < 0)
        return;
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    for (UIParameter* parameter = parameters->GetNextAssignableUIParameter(Target(), module, nullptr);
         parameter != nullptr && mParameterRowCount < kParameterRows;
         parameter = parameters->GetNextAssignableUIParameter(Target(), module, parameter)) {
        if (!KeepsParameter(module, parameter))
            continue;
        const int32_t index = parameter->GetParameterId();
        mParameterMenu->AddItemCopy(OrUnknown(PresetDisplayNames::GetParameterName(Target(), module, index)));
        mParameterRows[mParameterRowCount++] = index;
    }
}

}  // namespace UC
