// The base of the patch and rack pages.
#include "HighLevel/CLayerTemplate.h"

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CModuleAdder.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/ModuleDialogs.h"
#include "HighLevel/Prompts.h"
#include "HighLevel/SynthDiagram.h"
#include "HighLevel/SynthModuleDialog.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/ValueDisplayerDialog.h"

namespace UC {
namespace {

// Handles adding, removing, retyping and editing modules of the current slot, while derived pages
// supply the selection, the removal itself and the rebuilding of their list. Popups and prompt
// come from the shared SynthDiagram, so each opening sets them up again, and their answers come
// back through OnMenuEvent or OnRemoveAnswer. Those handlers look up the current program or
// selection afresh, change it, then refresh the controllers or the page. Editors open in the
// page's own container, one at a time.
constexpr Point kAdderPosition = {124, 18};
constexpr Point kRemovePromptPosition = {90, 60};
constexpr Point kTypePopupPosition = {202, 18};
// Outputs have consecutive module ids from here, which CanRemoveModule relies on when it looks at
// the id after the selected one.
constexpr int32_t kFirstOutput = 22;

// Pairs a menu text with the synth type it selects. The two numberings differ: row 4 of the
// oscillator and filter table is type 7, so a menu index must go through the table.
struct ModelItem
{
    const char* mText;
    int16_t mSynthType;
};

constexpr ModelItem kOscillatorAndFilterModels[] = {
    {"KALVEX", 0}, {"WEXA", 1}, {"ZR46", 2}, {"DRAVIK", 3}, {"TOVRIN3", 7},
};
constexpr ModelItem kEnvelopeModels[] = {{"Kalvex ADSR", 0}, {"ZR-46 ILAL", 2}};

// The model items of a kind; none for a kind without models.
int32_t ModelsOf(ModuleKind inKind, const ModelItem** outItems)
{
    if (inKind == KIND_OSCILLATOR || inKind == KIND_FILTER) {
        *outItems = kOscillatorAndFilterModels;
        return static_cast<int32_t>(sizeof kOscillatorAndFilterModels / sizeof kOscillatorAndFilterModels[0]);
    }
    if (inKind == KIND_ENVELOPE) {
        *outItems = kEnvelopeModels;
        return static_cast<int32_t>(sizeof kEnvelopeModels / sizeof kEnvelopeModels[0]);
    }
    *outItems = nullptr;
    // A count of 0 keeps OpenModuleTypeMenu from opening and makes ChangeChosenType refuse every
    // index.
    return 0;
}

CProgramPreset* CurrentProgram()
{
    return CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
}

void ShowMessage(const char* inText)
{
    ValueDisplayerDialog::GetInstance()->ShowMessage(inText);
}

}  // namespace

CLayerTemplate::CLayerTemplate()
{
    mContainer.mSynthModuleDialogInterface = this;
}

void CLayerTemplate::Update()
{
    // The list is rebuilt first so that the base update works on the current modules.
    RebuildModuleList();
    CDialog::Update();
}

// The pointers refer to objects the diagram hands out by reference, so the page must not delete
// them.
void CLayerTemplate::TakeSharedPopups()
{
    SynthDiagram& diagram = SynthDiagram::GetInstance();
    mModuleAdder = &diagram.GetModuleAdder();
    mTypePopup = &diagram.GetTypePopup();
}

void CLayerTemplate::OpenModuleAdder(CNaviguableMenuListener* inListener)
{
    if (!IsOnTop())
        return;
    const CProgramPreset* program = CurrentProgram();
    // With 19 voice modules one more may be added; at 20 the adder stays closed. A missing program
    // gives the same message.
    if (program == nullptr || program->GetVoiceModuleCount() >= kMaxVoiceModulesForAdd) {
        ShowMessage("Too many modules in program!");
        return;
    }
    mModuleAdder = &SynthDiagram::GetInstance().GetModuleAdder();
    mModuleAdder->SetPosition(kAdderPosition);
    mModuleAdder->Open(inListener);
}

void CLayerTemplate::AskRemoveModule()
{
    mRemovePrompt = &SynthDiagram::GetInstance().GetRemovePrompt();
    mRemovePrompt->SetPosition(kRemovePromptPosition);
    mRemovePrompt->mFocusOkFirst = true;
    // The page travels as the raw context pointer, so it must still exist when the answer arrives.
    mRemovePrompt->OpenPrompt(&CLayerTemplate::OnRemoveAnswer, this);
}

void CLayerTemplate::OnRemoveAnswer(uint32_t inUserValue, uint8_t inChoice, void* inContext)
{
    (void)inUserValue;
    auto* layer = static_cast<CLayerTemplate*>(inContext);
    if (inChoice == 0 || layer == nullptr)
        return;
    // The derived page returns the id it removed, or -1 when nothing was removed; only a real
    // removal reaches the controllers and macro targets.
    const int8_t module = layer->RemoveSelectedModule();
    if (module == -1)
        return;
    HardControllerManager::GetInstance()->ReleaseRemovedModule(module);
    UIParameterManager::GetInstance()->UpdateModuleMacroTargets(CPresetManager::GetCurrentSlot() - 1, module);
}

bool CLayerTemplate::CanRemoveModule(int8_t inModule)
{
    if (inModule == -1)
        return false;
    if (inModule == kFirstOutput) {
        ShowMessage("Output1 cannot be removed.");
        return false;
    }
    // The second and third outputs go only when the next id is unused. With 23 selected, module 24
    // is looked up, and a fourth word other than -1 refuses the removal; a missing record counts
    // as unused.
    if (inModule == kFirstOutput + 1 || inModule == kFirstOutput + 2) {
        const CProgramPreset* program = CurrentProgram();
        const int16_t* next = program != nullptr ? program->GetModule(inModule + 1) : nullptr;
        if (next != nullptr && next[3] != -1) {
            ShowMessage("Only last output can be removed.");
            return false;
        }
    }
    return true;
}

SynthModuleDialog* CLayerTemplate::FindModuleDialog(int32_t inModuleId, int32_t inSynthType, int32_t* outInstance,
                                                    int32_t inFlag)
{
    return GetModuleDialog(inModuleId, inSynthType, outInstance, inFlag);
}

void CLayerTemplate::OpenModuleDialog(int32_t inModuleId, int16_t inSynthType, int32_t inFlag)
{
    // Remembers which editor was open before closing it. Asking for module 5 while 5 is open just
    // closes it; asking for 6 closes 5 and goes on to open 6.
    int32_t openModule = -1;
    if (mContainer.IsVisible() && mContainer.IsOpenPopup()) {
        openModule = mContainer.GetModuleId();
        mContainer.Close();
    }
    if (inModuleId == openModule)
        return;
    int32_t instance = 0;
    SynthModuleDialog* editor = FindModuleDialog(inModuleId, inSynthType, &instance, inFlag);
    if (editor == nullptr)
        return;
    // The editor gets its module and instance before the container shows it, and is entered only
    // once the container is open.
    editor->SetModule(inModuleId);
    editor->SetInstanceNumber(static_cast<uint8_t>(instance));
    mContainer.SetModuleDialog(editor, editor->GetConnectionDialog());
    mContainer.Open();
    editor->EnterDialog();
}

void CLayerTemplate::CloseModuleDialog()
{
    mContainer.Close();
    SetFocus(mRememberedFocus, false);
    UpdateView();
}

void CLayerTemplate::OpenModuleTypeMenu()
{
    const int8_t module = GetSelectedModule();
    const ModelItem* items = nullptr;
    const int32_t count = ModelsOf(ModulesConf::GetModuleKind(module), &items);
    if (count == 0 || !IsOnTop())
        return;
    mTypePopup = &SynthDiagram::GetInstance().GetTypePopup();
    // The popup is shared, so listener and items are replaced at every opening; rows are added in
    // table order, which lets ChangeChosenType use the item index as a table row.
    mTypePopup->SetListener(this);
    mTypePopup->RemoveAllItems();
    for (int32_t i = 0; i < count; ++i)
        mTypePopup->AddItemCopy(items[i].mText);
    mTypePopup->SetPosition(kTypePopupPosition);
    mTypePopup->OpenPopupWithMargin();
}

void CLayerTemplate::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    if (inMenuId == kAdderMenu && inEvent == kMenuSubMenuOpening) {
        // The models submenu is filled only as it opens, when the module entry it belongs to is
        // known.
        SynthDiagram::GetInstance().GetModuleAdder().FillTypeSubmenu();
        return;
    }
    if (inEvent != kMenuChosen || inItemIndex == -1)
        return;
    if (inMenuId == kAdderMenu || inMenuId == kAdderTypeMenu)
        AddChosenModule(inMenuId, inItemIndex);
    else if (inMenuId == kTypeMenu)
        ChangeChosenType(inItemIndex);
}

// An entry that stands for no module (a menu whose items are all disabled reports its item count)
// is refused before an instance is looked for.
void CLayerTemplate::AddChosenModule(int32_t inMenuId, int32_t inItemIndex)
{
    CModuleAdder& adder = SynthDiagram::GetInstance().GetModuleAdder();
    const uint8_t type = adder.GetChosenType(inMenuId == kAdderMenu, inItemIndex);
    // A choice in the main menu is itself the module row; a choice in the submenu is a model row,
    // so the module row comes from the adder's selected index.
    const int8_t entry = adder.GetEntryModule(inMenuId == kAdderMenu ? inItemIndex : adder.GetSelectedIndex());
    CProgramPreset* program = CurrentProgram();
    if (entry == -1 || program == nullptr)
        return;
    // The entry names a sort of module; the id really added is a free instance of it, and -1 ends
    // the request without a change.
    const int32_t module = program->FindFreeInstance(entry);
    if (module == -1)
        return;
    SynthDiagram::GetInstance().AddModule(module, type);
    PageManager::GetInstance()->ShowPage();
    // Selection comes last, after the module exists and the page has been shown with it.
    SelectModule(static_cast<int8_t>(module));
}

void CLayerTemplate::ChangeChosenType(int32_t inItemIndex)
{
    const ModuleKind kind = ModulesConf::GetModuleKind(GetSelectedModule());
    const ModelItem* items = nullptr;
    const int32_t count = ModelsOf(kind, &items);
    if (inItemIndex < 0 || inItemIndex >= count)
        return;
    // Passes the table's synth type, not the row: envelope row 1 sends type 2.
    SynthDiagram::GetInstance().ChangeSelectedModuleType(items[inItemIndex].mSynthType);
    if (kind == KIND_ENVELOPE)
        HardControllerManager::GetInstance()->ModuleTypeChanged();
    RebuildModuleList();
    PageManager::GetInstance()->ShowPage();
}

}  // namespace UC
