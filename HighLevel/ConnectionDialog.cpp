// The connection page base: rows, the cascade of popups that edits a row's connections, and the
// lookups over the module port tables.
#include "HighLevel/ConnectionDialog.h"

#include <algorithm>
#include <cstdio>

#include "Generated/KALVEX/ModuleConnectionLists.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/ConnectionDialogElement.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/UCCommandHistory.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"

namespace UC {
namespace {

using ListLookup = ModulePortList (*)(ModuleKind, int32_t, int32_t, int32_t);

// Reports every argument out of range; the list is empty unless all are in range.
ModulePortList PortList(ListLookup inLookup, int32_t inTypeCount, const char* inTypeText, ModuleKind inModuleKind,
                        int32_t inModuleLevel, int32_t inSynthType, int32_t inConnectionType)
{
    const bool argumentsOk = ModulesConf::CheckConnectionArguments(inModuleKind, inModuleLevel, inSynthType);
    const bool typeOk = UC_ASSERT_TEXT((inConnectionType >= 0) && (inConnectionType < inTypeCount), inTypeText);
    if (!(argumentsOk && typeOk))
        return {0, nullptr};
    return inLookup(inModuleKind, inModuleLevel, inSynthType, inConnectionType);
}

ModulePortList OutputList(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType, int32_t inConnectionType)
{
    return PortList(&GetModuleOutputList, kModuleOutputType_NUMBER_OF_TYPES,
                    "(inConnectionType>=0)&&(inConnectionType<kModuleOutputType_NUMBER_OF_TYPES)", inModuleKind,
                    inModuleLevel, inSynthType, inConnectionType);
}

ModulePortList InputList(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType, int32_t inConnectionType)
{
    return PortList(&GetModuleInputList, kModuleInputType_NUMBER_OF_TYPES,
                    "(inConnectionType>=0)&&(inConnectionType<kModuleInputType_NUMBER_OF_TYPES)", inModuleKind,
                    inModuleLevel, inSynthType, inConnectionType);
}

uint8_t CountShown(const ModulePortList& inList)
{
    uint8_t count = 0;
    for (int32_t i = 0; i < inList.mCount; ++i)
        count += inList.mEntries[i].mFlag == 0 ? 1 : 0;
    return count;
}

int8_t ShownPort(const ModulePortList& inList, int32_t inEntry)
{
    if (inEntry < 0 || inEntry >= inList.mCount || inList.mEntries[inEntry].mFlag != 0)
        return -1;
    return inList.mEntries[inEntry].mPort;
}

constexpr const char* kLevelHeaders[] = {"-- Poly --", "-- Mono --", "-- Globals --"};

CPopupMenu* NewPopup(int32_t inMenuId, CNaviguableMenuListener* inListener)
{
    CPopupMenu* popup = new CPopupMenu(inMenuId, CConnectionDialog::kPortItemCount, Palette::kBlack, Palette::kWhite,
                                       gLayerColorSoft, 1, 18, Point{0, 18}, Point{320, 186}, 80);
    popup->SetListener(inListener);
    return popup;
}

int32_t CurrentSlot()
{
    return CPresetManager::GetCurrentSlot();
}

Template* SlotTemplate()
{
    return TemplateManager::GetInstance().GetSlotTemplate(CurrentSlot());
}

bool IsListed(int32_t inSource, int32_t inSourcePort, int32_t inDestination, int32_t inDestinationPort)
{
    Template* rules = SlotTemplate();
    return rules == nullptr || rules->IsConnectionListed(inSource, inSourcePort, inDestination, inDestinationPort);
}

// Whether some connection of the slot already ends at (module, port).
bool IsInputTaken(int32_t inModule, int32_t inPort)
{
    const GUIConnectionManager& connections = CPresetManager::GetProgram(CurrentSlot())->GetConnections();
    for (int32_t i = 0; i < connections.GetConnectionsNumber(); ++i) {
        const ConnectionDescriptor& c = connections.GetConnection(i);
        if (c.GetInputModuleId() == inModule && c.GetInputPort() == inPort)
            return true;
    }
    return false;
}

// The synth type of a module in the current slot: the type word of a voice module (-1 absent), 0 otherwise.
int32_t SynthTypeOf(int32_t inModule)
{
    return CPresetManager::GetVoiceModuleType(CurrentSlot(), inModule);
}

}  // namespace

CConnectionDialog::CConnectionDialog(int16_t inWidth, int16_t inHeight)
    : mMainPopup(NewPopup(kMainMenu, this)),
      mModulePopup(NewPopup(kModuleMenu, this)),
      mRemovePopup(NewPopup(kRemoveMenu, this)),
      mReplacePopup(NewPopup(kReplaceMenu, this)),
      mPortPopup(NewPopup(kPortMenu, this))
{
    SetWidth(inWidth);
    SetHeight(inHeight);
    for (int32_t& item : mModuleItems)
        item = -1;
    for (int32_t& item : mPortItems)
        item = -1;
}

CConnectionDialog::~CConnectionDialog()
{
    delete mMainPopup;
    delete mModulePopup;
    delete mRemovePopup;
    delete mReplacePopup;
    delete mPortPopup;
}

int32_t CConnectionDialog::AddElement(CConnectionDialogElement* inRow)
{
    if (!UC_ASSERT_TEXT(mNumberOfElements < MAX_IO_NUMBER, "mNumberOfElements < MAX_IO_NUMBER"))
        return -1;
    const int32_t n = mNumberOfElements;
    const int32_t firstId = kFirstRowId + 3 * n;
    // Ids above 127 are kept in the signed byte of the graphic and read back as unsigned.
    inRow->GetConnectionLabel()->SetId(static_cast<int8_t>(firstId));
    if (inRow->GetAmountKnob() != nullptr)
        inRow->GetAmountKnob()->SetId(static_cast<int8_t>(firstId + 1));
    if (inRow->GetPolarityControl() != nullptr)
        inRow->GetPolarityControl()->SetId(static_cast<int8_t>(firstId + 2));
    mRows[n] = inRow;
    ++mNumberOfElements;
    return n;
}

CConnectionDialogElement* CConnectionDialog::GetElement(int32_t inIndex)
{
    return inIndex >= 0 && inIndex < mNumberOfElements ? mRows[inIndex] : nullptr;
}

CPopupMenu* CConnectionDialog::GetPopup(MenuId inMenu) const
{
    switch (inMenu) {
    case kMainMenu: return mMainPopup;
    case kModuleMenu: return mModulePopup;
    case kRemoveMenu: return mRemovePopup;
    case kPortMenu: return mPortPopup;
    case kReplaceMenu: return mReplacePopup;
    }
    return nullptr;
}

int32_t CConnectionDialog::GetModuleItem(int32_t inItem) const
{
    return inItem >= 0 && inItem < mModuleItemCount ? mModuleItems[inItem] : -1;
}

int32_t CConnectionDialog::GetPortItem(int32_t inItem) const
{
    return inItem >= 0 && inItem < mPortItemCount ? mPortItems[inItem] : -1;
}

void CConnectionDialog::SetModule(int32_t inModuleId)
{
    mModuleId = inModuleId;
    mModuleKind = static_cast<int8_t>(ModulesConf::GetModuleKind(inModuleId));
    mModuleLevel = static_cast<int8_t>(ModulesConf::GetModuleLevel(inModuleId));
    mModuleType = static_cast<int8_t>(SynthTypeOf(inModuleId));
    UCCommandHistory::AddCommand2(UCCommandHistory::GetForCurrentThread(), kSetModuleCommand,
                                  static_cast<uint32_t>(inModuleId), static_cast<uint32_t>(mModuleType));
}

void CConnectionDialog::SetPanelColour(Colour inColour)
{
    if (mPanel != nullptr)
        mPanel->mColour = inColour;
    for (int32_t i = 0; i < mNumberOfElements; ++i)
        mRows[i]->SetPanelColour(inColour);
}

void CConnectionDialog::SetLabelColour(Colour inColour)
{
    mLabelColour = inColour;
    for (int32_t i = 0; i < mNumberOfElements; ++i)
        mRows[i]->SetLabelColour(inColour);
}

void CConnectionDialog::UpdateElements()
{
    for (int32_t i = 0; i < mNumberOfElements; ++i)
        if (mRows[i]->IsInUse() && !mRows[i]->mHeld)
            mRows[i]->RefreshConnections();
}

void CConnectionDialog::ShowEveryRowsConnection()
{
    for (int32_t i = 0; i < mNumberOfElements; ++i)
        if (mRows[i]->IsInUse())
            mRows[i]->ShowSelectedConnection();
}

void CConnectionDialog::DrawElements()
{
    for (int32_t i = 0; i < mNumberOfElements; ++i) {
        CConnectionDialogElement* row = mRows[i];
        if (!row->IsInUse())
            continue;
        row->GetConnectionLabel()->Draw();
        if (row->GetPolarityControl() != nullptr)
            row->GetPolarityControl()->Draw();
        if (row->GetAmountKnob() != nullptr)
            row->GetAmountKnob()->Draw();
    }
}

void CConnectionDialog::InitElementNavigation()
{
    for (int32_t n = 0; n < mNumberOfElements && mNavigable && 3 * n + 2 < mCount; ++n) {
        CConnectionDialogElement* row = mRows[n];
        CGraphic* const graphics[3] = {row->GetConnectionLabel(), row->GetAmountKnob(), row->GetPolarityControl()};
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t i = 3 * n + k;
            mGraphics[i] = graphics[k];
            mLeft[i] = static_cast<int8_t>(k > 0 ? i - 1 : -1);
            mRight[i] = static_cast<int8_t>(k < 2 ? i + 1 : -1);
        }
    }
}

void CConnectionDialog::Rebuild()
{
    mMainPopup->RemoveAllItems();
    mMainPopup->AddSubMenu("Add Connection", mModulePopup);
    mMainPopup->AddSubMenu("Remove Connection", mRemovePopup);
    mMainPopup->AddSubMenu("Replace Connection", mReplacePopup);
    mModulePopup->RemoveAllItems();
    mModuleItemCount = 0;
    mPortPopup->RemoveAllItems();
    mPortItemCount = 0;
    if (mRefreshPending == 1) {
        for (int32_t i = 0; i < mNumberOfElements; ++i) {
            if (!mRows[i]->IsInUse())
                continue;
            mRows[i]->RefreshConnections();
            mRows[i]->UpdateLabels();
        }
        for (int32_t i = 0; i < mNumberOfElements; ++i) {
            CConnectionDialogElement* row = mRows[i];
            if (!row->IsInUse())
                continue;
            // An empty row reads "NOT CONNECTED" and has no selection; any other shows its first connection.
            if (row->GetConnectionCount() == 0)
                row->ShowSelectedConnection();
            else
                row->SelectConnection(0);
        }
        mRefreshPending = 0;
    }
    UpdateElements();
    ShowEveryRowsConnection();
    SelectGraphic(-1);
    // A focus on a disabled graphic steps back to the nearest enabled one before it.
    for (int32_t steps = 0; steps <= mCount && mFocus >= 0; ++steps) {
        CGraphic* focused = GetFocusedGraphic();
        if (focused == nullptr || focused->IsEnabled())
            break;
        SetFocus(static_cast<int8_t>(mFocus - 1), false);
    }
}

void CConnectionDialog::SelectGraphic(int8_t inIndex)
{
    CGraphic* focused = GetFocusedGraphic();
    const int32_t id = focused != nullptr ? static_cast<uint8_t>(focused->GetId()) : 0xFF;
    if (inIndex == -1 || id < kFirstRowId || id > kLastRowId || (id - kFirstRowId) / 3 >= mNumberOfElements) {
        CDialog::SelectGraphic(inIndex);
        return;
    }
    mSelectedRow = mRows[(id - kFirstRowId) / 3];
    if ((id - kFirstRowId) % 3 != 0) {
        CDialog::SelectGraphic(inIndex);
        return;
    }
    PrepareMainPopup();
    CGraphic* anchor = IsIndex(inIndex) && mGraphics[inIndex] != nullptr ? mGraphics[inIndex] : focused;
    mMainPopup->SetPosition(Point{anchor->GetBounds().x, static_cast<int16_t>(focused->GetBounds().y + 15)});
    mMainPopup->OpenPopupWithMargin();
}

void CConnectionDialog::PrepareMainPopup()
{
    Rebuild();
    CConnectionDialogElement* row = mSelectedRow;
    const int32_t count = row->GetConnectionCount();
    for (int32_t item : {kRemoveItem, kReplaceItem}) {
        if (count > 0)
            mMainPopup->EnableItem(item);
        else
            mMainPopup->DisableItem(item);
    }
    // An audio input takes one connection.
    if (row->mDirection == CConnectionDialogElement::kInputRow && row->GetSignalType() == 2 && count > 0)
        mMainPopup->DisableItem(kAddItem);
    else
        mMainPopup->EnableItem(kAddItem);
    for (int32_t k = 0; k < count; ++k) {
        char text[CConnectionDialogElement::kTextSize];
        row->GetConnectionText(k, text);
        mMainPopup->AddItemCopy(text);
    }
    mMainPopup->SetSelectedIndex(kAddItem);
}

bool CConnectionDialog::AddPortItem(CPopupMenu* ioPopup, const char* inName, int32_t inPort)
{
    // The port popup holds as many items as its table.
    if (mPortItemCount >= kPortItemCount)
        return false;
    ioPopup->AddItemCopy(inName != nullptr ? inName : "");
    mPortItems[mPortItemCount++] = inPort;
    return true;
}

bool CConnectionDialog::ListPortsFor(int32_t inModule, CPopupMenu* ioPopup)
{
    const CConnectionDialogElement& row = *mSelectedRow;
    // An output row reaches the module's inputs, an input row its outputs.
    const bool toInputs = row.mDirection == CConnectionDialogElement::kOutputRow;
    const ModuleKind kind = ModulesConf::GetModuleKind(inModule);
    const int32_t level = ModulesConf::GetModuleLevel(inModule);
    const int32_t type = SynthTypeOf(inModule);
    int32_t types[4];
    const int32_t typeCount = toInputs ? GetInputTypesForOutputType(row.GetSignalType(), types)
                                       : GetOutputTypesForInputType(row.GetSignalType(), types);
    bool found = false;
    for (int32_t t = 0; t < typeCount; ++t) {
        if (!UC_ASSERT_TEXT(types[t] != -1,
                            toInputs ? "input_kind[input_kind_nmr] != -1" : "output_kind[output_kind_nmr] != -1"))
            continue;
        const int32_t ports = toInputs ? CountModuleInputs(kind, level, type, types[t])
                                       : CountModuleOutputs(kind, level, type, types[t]);
        for (int32_t n = 0; n < ports; ++n) {
            const int32_t port = toInputs ? GetModuleInputPort(kind, level, type, types[t], n)
                                          : GetModuleOutputPort(kind, level, type, types[t], n);
            if (!UC_ASSERT_TEXT(port != -1, toInputs ? "module_input_id != (unsigned)(-1)"
                                                     : "module_output_id != (unsigned)(-1)"))
                continue;
            const bool listed = toInputs ? IsListed(row.GetModule(), row.GetPort(), inModule, port)
                                         : IsListed(inModule, port, row.GetModule(), row.GetPort());
            // An audio input takes one connection: a taken one is not offered.
            if (!listed || (toInputs && types[t] == 2 && IsInputTaken(inModule, port)))
                continue;
            found = true;
            const char* name = toInputs ? PresetDisplayNames::GetInputName(kind, port)
                                        : PresetDisplayNames::GetOutputName(kind, port);
            if (ioPopup == nullptr || !AddPortItem(ioPopup, name, port))
                return found;
        }
    }
    return found;
}

void CConnectionDialog::FillModulePopup()
{
    mModulePopup->RemoveAllItems();
    mModuleItemCount = 0;
    if (mSelectedRow == nullptr)
        return;
    const bool outputRow = mSelectedRow->mDirection == CConnectionDialogElement::kOutputRow;
    Template* rules = SlotTemplate();
    int32_t shownLevel = -1;
    for (int32_t module = 0; module < MAX_MODULE_ID; ++module) {
        const int32_t level = ModulesConf::GetModuleLevel(module);
        if (SynthTypeOf(module) < 0 || (rules != nullptr && !rules->IsModuleAllowed(module)))
            continue;
        const bool qualifies = (outputRow ? level <= mModuleLevel : level >= mModuleLevel) && ListPortsFor(module, nullptr);
        if (!qualifies)
            continue;
        // A level's header and a module take two items of the table: the popup stops where it is full.
        const bool needsHeader = level != shownLevel;
        if (mModuleItemCount + (needsHeader ? 2 : 1) > kModuleItemCount)
            break;
        if (needsHeader && level >= 0 && level <= 2) {
            mModulePopup->AddItem(kLevelHeaders[level]);
            mModulePopup->DisableItem(mModuleItemCount);
            mModuleItems[mModuleItemCount++] = -1;
        }
        shownLevel = level;
        const char* name = PresetDisplayNames::GetModuleName(CurrentSlot(), module);
        mModulePopup->AddSubMenuCopy(name != nullptr ? name : "", mPortPopup);
        mModuleItems[mModuleItemCount++] = module;
    }
}

void CConnectionDialog::FillPortPopup()
{
    mPortPopup->RemoveAllItems();
    mPortItemCount = 0;
    const int32_t module = GetModuleItem(mModulePopup->GetSelectedIndex());
    mOffer = PortOffer{};
    if (mSelectedRow == nullptr || module < 0)
        return;
    ListPortsFor(module, mPortPopup);
    mOffer.action = mMainPopup->GetSelectedIndex();
    mOffer.replaced = mReplacePopup->GetSelectedIndex();
    mOffer.module = module;
    mOffer.count = mPortItemCount;
    std::copy(mPortItems, mPortItems + mPortItemCount, mOffer.ports);
}

void CConnectionDialog::FillConnectionPopup(CPopupMenu* ioPopup, bool inAsSubMenus)
{
    UpdateElements();
    ioPopup->RemoveAllItems();
    if (mSelectedRow == nullptr)
        return;
    for (int32_t k = 0; k < mSelectedRow->GetConnectionCount(); ++k) {
        char text[CConnectionDialogElement::kTextSize];
        mSelectedRow->GetConnectionText(k, text);
        const int32_t item = inAsSubMenus ? ioPopup->AddSubMenuCopy(text, mModulePopup) : ioPopup->AddItemCopy(text);
        if (!mSelectedRow->IsConnectionEditable(k))
            ioPopup->DisableItem(item);
    }
}

void CConnectionDialog::ChooseConnection(int32_t inItem)
{
    Rebuild();
    if (!UC_ASSERT_TEXT(inItem >= kFirstConnectionItem, "inHilitedEntry >= 3") || mSelectedRow == nullptr)
        return;
    mSelectedRow->SelectConnection(inItem - kFirstConnectionItem);
    mSelectedRow->ShowSelectedConnection();
    DrawElements();
}

void CConnectionDialog::ChoosePort(int32_t inItem)
{
    const int32_t module = mOffer.module;
    const int32_t port = inItem >= 0 && inItem < mOffer.count ? mOffer.ports[inItem] : -1;
    if (mSelectedRow == nullptr || module < 0 || port < 0)
        return;
    const int32_t type = SynthTypeOf(module);
    if (mOffer.action == kAddItem)
        mSelectedRow->AddConnection(module, port, type);
    else if (mOffer.action == kReplaceItem)
        mSelectedRow->ReplaceConnection(module, port, mOffer.replaced, type);
    UpdateElements();
    ShowEveryRowsConnection();
    DrawElements();
}

void CConnectionDialog::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    if (inEvent == kMenuOpening || inEvent == kMenuSubMenuOpening) {
        switch (inMenuId) {
        case kModuleMenu: FillModulePopup(); break;
        case kRemoveMenu: FillConnectionPopup(mRemovePopup, false); break;
        case kPortMenu: FillPortPopup(); break;
        case kReplaceMenu: FillConnectionPopup(mReplacePopup, true); break;
        default: break;
        }
        return;
    }
    if (inEvent != kMenuChosen)
        return;
    switch (inMenuId) {
    case kMainMenu:
        ChooseConnection(inItemIndex);
        break;
    case kRemoveMenu:
        if (mSelectedRow != nullptr)
            mSelectedRow->RemoveConnection(mRemovePopup->GetSelectedIndex());
        UpdateElements();
        ShowEveryRowsConnection();
        DrawElements();
        break;
    case kPortMenu:
        ChoosePort(inItemIndex);
        break;
    default:
        break;
    }
    Draw();
}

uint8_t CConnectionDialog::CountModuleOutputs(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                              int32_t inConnectionType)
{
    return CountShown(OutputList(inModuleKind, inModuleLevel, inSynthType, inConnectionType));
}

int8_t CConnectionDialog::GetModuleOutputPort(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                              int32_t inConnectionType, int32_t inEntry)
{
    return ShownPort(OutputList(inModuleKind, inModuleLevel, inSynthType, inConnectionType), inEntry);
}

uint8_t CConnectionDialog::CountModuleInputs(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                             int32_t inConnectionType)
{
    return CountShown(InputList(inModuleKind, inModuleLevel, inSynthType, inConnectionType));
}

int8_t CConnectionDialog::GetModuleInputPort(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                             int32_t inConnectionType, int32_t inEntry)
{
    return ShownPort(InputList(inModuleKind, inModuleLevel, inSynthType, inConnectionType), inEntry);
}

}  // namespace UC
