// The program browser, its two search filters and its embedded form.
#include "HighLevel/CProgramBrowser.h"

#include <cstdio>
#include <cstring>

#include "HighLevel/CBrowserSummary.h"
#include "HighLevel/CHeaderSnapshot.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/PresetHeaderText.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/Font.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CSimpleMenu.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/ThreadOwnership.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {

namespace {

constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kWhite = Palette::kWhite;
constexpr int32_t kPopupRows = 10;
constexpr int32_t kPopupWidth = 80;
constexpr Point kPageAreaPosition = {0, 18};
constexpr Point kPageAreaSize = {320, 186};
constexpr int16_t kWidth = 320;
constexpr int16_t kHeight = 185;
constexpr int8_t kEditNone = -1;
constexpr int32_t kEncoderNoWrap = 0;
constexpr Point kOwnChooserOffset = {140, 170};
constexpr uint8_t kPanic[4] = {0x2D, 0, 0, 0};

// The synth types the Synth filter offers, in its submenu's order.
constexpr uint32_t kFilterSynthTypes[] = {0, 3};
// Room of each submenu: every item it can get.
constexpr int32_t kSubMenuCapacity[CProgramBrowser::kCategoryCount] = {2, MAX_PROGRAM_TYPE_NUMBER, 1000, 1000,
                                                                        kDspCostClassNumber};

struct HeaderField
{
    int32_t offset;
    size_t size;
};
// The text field a Project or Designer filter compares.
constexpr HeaderField kTextFields[] = {{kProgramInfoProject, kProgramInfoProjectSize},
                                       {kProgramInfoDesigner, kProgramInfoDesignerSize}};
static_assert(sizeof kTextFields / sizeof *kTextFields == CProgramBrowser::kTextCategoryCount,
              "one field a text category");

int32_t TextFieldIndex(int32_t inKind)
{
    return inKind == kFilterProject ? 0 : 1;
}

const HeaderField& TextFieldOf(int32_t inKind)
{
    return kTextFields[TextFieldIndex(inKind)];
}

// The program headers that both program browsers list.
CHeaderSnapshot& ProgramHeaders()
{
    static CHeaderSnapshot sHeaders(&CPresetManager::GetProgramInfo, PresetManagerDef::GetFactoryProgramStart(),
                                    PresetManagerDef::GetUserProgramEnd(), kProgramInfoSize);
    return sHeaders;
}

bool FieldEquals(const uint8_t* inInfo, const HeaderField& inField, const char* inText)
{
    char text[kHeaderTextSize];
    CopyHeaderText(text, sizeof text, inInfo + inField.offset, inField.size);
    return std::strcmp(text, inText) == 0;
}

bool MenuHasItem(CPopupMenu* inMenu, const char* inText)
{
    for (int32_t i = 0; i < inMenu->GetItemCount(); ++i)
        if (std::strcmp(inMenu->GetItemText(i), inText) == 0)
            return true;
    return false;
}

}  // namespace

CProgramBrowser::CProgramBrowser(bool inEmbedded)
    : CPresetBrowser(inEmbedded, static_cast<int16_t>(PresetManagerDef::GetFactoryProgramStart()),
                     static_cast<int16_t>(PresetManagerDef::GetUserProgramEnd()), kListMenuId,
                     PresetManagerDef::GetTotalAccessibleProgramNumber(), new CProgramBrowserSummary(inEmbedded),
                     inEmbedded ? gMultiColor : gPresetColor, ProgramHeaders())
{
    mBounds = Rect{0, 0, kWidth, kHeight};
    for (SearchFilter& filter : mFilters)
        filter = SearchFilter{kFilterNone, 0, {}};
    const Colour selection = inEmbedded ? gMultiColor : gPresetColor;
    mCategoryPopup = new CPopupMenu(0, kCategoryCount + 1, kBlack, kWhite, selection, kLargeFontId, kPopupRows,
                                    kPageAreaPosition, kPageAreaSize, kPopupWidth);
    mCategoryPopup->SetListener(this);
    for (int32_t kind = 0; kind < kCategoryCount; ++kind)
        mSubMenus[kind] = new CPopupMenu(kind + 1, kSubMenuCapacity[kind], kBlack, kWhite, selection, kLargeFontId,
                                         kPopupRows, kPageAreaPosition, kPageAreaSize, kPopupWidth);
    if (inEmbedded)
        AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, 316, 185}, gMultiColorSoft));
    AddGraphicAt(2, 5, new CLabel("Search 1", 30, 12, kBlack, kWhite, kSmallFontId, 0, 0));
    AddGraphicAt(2, 23, new CLabel("Search 2", 30, 12, kBlack, kWhite, kSmallFontId, 0, 0));
    for (int32_t filter = 0; filter < kFilterCount; ++filter) {
        mFilterLabels[filter] = new CLabel("None", 150, 14, kBlack, kWhite, kLargeFontId, 2, 2);
        AddGraphicAt(43, static_cast<int16_t>(5 + 18 * filter), mFilterLabels[filter]);
    }
    AddGraphicAt(10, 39, new CLabel("==>           PROGRAMS", 100, 14, kBlack, kWhite, kSmallFontId, 0, 0));
    AddGraphicAt(5, 53, mList);
    AddGraphicAt(200, 5, mSummary);
    InitNavigation(3, kEncoderNoWrap);
    SetNavigation(0, mFilterLabels[0], NavigationRow{0, 0, 2, 1});
    SetNavigation(1, mFilterLabels[1], NavigationRow{1, 1, 0, 2});
    SetNavigation(2, mList, NavigationRow{2, 2, 1, 0});
    if (inEmbedded)
        mOwnChooser = new PresetChooserComponent(this, true);
}

CProgramBrowser::~CProgramBrowser()
{
    delete mCategoryPopup;
    for (CPopupMenu* submenu : mSubMenus)
        delete submenu;
    delete mOwnChooser;
}

void CProgramBrowser::Initialize()
{
    RebuildList();
    BuildFilterMenus();
}

void CProgramBrowser::BuildFilterMenus()
{
    if (mCategoryPopup->GetItemCount() != 0)
        return;
    for (int32_t kind = 0; kind < kCategoryCount; ++kind)
        mCategoryPopup->AddSubMenuCopy(PresetManagerDef::kSortKeyLongNames[kind], mSubMenus[kind]);
    mCategoryPopup->AddItemCopy(PresetManagerDef::kSortKeyLongNames[kFilterNone]);
    FillFilterMenu(kFilterSynth, mHeaders.GetRevision());
    FillFilterMenu(kFilterCpu, mHeaders.GetRevision());
    FillFilterMenu(kFilterType, mHeaders.GetRevision());
}

void CProgramBrowser::FillFilterMenu(int32_t inKind, uint32_t inRevision)
{
    if (inKind < 0 || inKind >= kCategoryCount)
        return;
    CPopupMenu* menu = mSubMenus[inKind];
    switch (inKind) {
    case kFilterSynth:
        menu->RemoveAllItems();
        for (uint32_t synth : kFilterSynthTypes)
            menu->AddItemCopy(PresetManagerDef::GetSynthTypeName(synth));
        break;
    case kFilterType:
        if (menu->GetItemCount() == 0)
            for (int32_t type = 0; type < MAX_PROGRAM_TYPE_NUMBER; ++type)
                menu->AddItemCopy(PresetManagerDef::GetProgramTypeName(type));
        break;
    case kFilterCpu:
        if (menu->GetItemCount() == 0)
            for (const char* range : PresetManagerDef::kDspCostRangeLabels)
                menu->AddItemCopy(range);
        break;
    default: {
        // The items stay while the headers do.
        uint32_t& filled = mTextMenuRevisions[TextFieldIndex(inKind)];
        if (inRevision == filled)
            break;
        const uint32_t before = filled;
        filled = inRevision;
        const HeaderField& field = TextFieldOf(inKind);
        // A header change elsewhere than in this field gives the same items.
        const int32_t watched = mHeaders.WatchField(static_cast<size_t>(field.offset), field.size);
        if (before != 0 && !mHeaders.FieldChangedSince(watched, before))
            break;
        menu->RemoveAllItems();
        for (int32_t number = mFirst; number <= mLast; ++number) {
            const uint8_t* bytes = CPresetManager::GetProgramInfo(number) + field.offset;
            // An empty field (most programs leave project and designer empty) offers nothing.
            if (bytes[0] == '\0')
                continue;
            char text[kHeaderTextSize];
            CopyHeaderText(text, sizeof text, bytes, field.size);
            if (!MenuHasItem(menu, text))
                menu->AddItemCopy(text);
        }
        break;
    }
    }
}

void CProgramBrowser::PrepareFilterMenu(int32_t inFilterIndex)
{
    PrepareFilterMenu(inFilterIndex, mHeaders.Refresh());
}

void CProgramBrowser::PrepareFilterMenu(int32_t inFilterIndex, uint32_t inRevision)
{
    FillFilterMenu(kFilterProject, inRevision);
    FillFilterMenu(kFilterDesigner, inRevision);
    mCategoryPopup->EnableAllItems();
    const int32_t other = mFilters[inFilterIndex == 0 ? 1 : 0].kind;
    // The two filters never use the same category; "None" stays.
    if (other >= 0 && other < kCategoryCount)
        mCategoryPopup->DisableItem(other);
}

void CProgramBrowser::UpdateFilterLabel(int32_t inFilter)
{
    if (inFilter < 0 || inFilter >= kFilterCount)
        return;
    SearchFilter& filter = mFilters[inFilter];
    if (filter.kind < 0 || filter.kind >= kCategoryCount) {
        mFilterLabels[inFilter]->SetText("None");
        filter.text[0] = '\0';
        return;
    }
    const char* value = mSubMenus[filter.kind]->GetItemText(filter.index);
    char label[64];
    std::snprintf(label, sizeof label, "%s: %s", PresetManagerDef::kSortKeyShortNames[filter.kind], value);
    mFilterLabels[inFilter]->SetText(label);
    std::snprintf(filter.text, sizeof filter.text, "%s", value);
    mFilterLabels[inFilter]->Draw();
}

void CProgramBrowser::Update()
{
    // One look at the headers serves the menus and the list.
    const uint32_t revision = mHeaders.Refresh();
    PrepareFilterMenu(0, revision);
    UpdateFilterLabel(0);
    UpdateFilterLabel(1);
    RebuildList(revision);
    OnSelectionChanged();
    if (!CPresetManager::IsMultiMode())
        ScrollToPreset(CPresetManager::sCurrentPresetNumber.load(std::memory_order_relaxed), false);
}

void CProgramBrowser::Activate()
{
    CDialog::Activate();
    if (mKeptFilterFocus >= 0) {
        SetFocus(mKeptFilterFocus, false);
    } else {
        SetFocus(kListIndex, false);
        SelectGraphic(kListIndex);
    }
    if (mEmbedded) {
        mOwnChooser->SetPosition(Point{static_cast<int16_t>(mBounds.x + kOwnChooserOffset.x),
                                       static_cast<int16_t>(mBounds.y + kOwnChooserOffset.y)});
        HardControllerManager::GetInstance()->SetNumericalPadListener(mOwnChooser);
    }
}

void CProgramBrowser::Deactivate()
{
    CDialog::Deactivate();
    if (mEmbedded) {
        mOwnChooser->StopEditing();
        HardControllerManager::GetInstance()->ResetNumericalPadListener();
    }
    PageManager::GetInstance()->RedrawPresetBarAndFlush();
}

void CProgramBrowser::SelectGraphic(int8_t inIndex)
{
    if (inIndex == 0 || inIndex == 1) {
        PrepareFilterMenu(inIndex);
        mCategoryPopup->SetPosition(mFilterLabels[inIndex]->GetPosition());
        mCategoryPopup->OpenPopupWithMargin();
    } else if (inIndex == kListIndex) {
        CDialog::SelectGraphic(kListIndex);
        mList->OpenPage(kPlanNoDraw);
    } else if (inIndex == kEditNone) {
        CDialog::SelectGraphic(kEditNone);
    }
}

bool CProgramBrowser::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue == 0)
        return CDialog::HandleEvent(inControlId, inValue);
    if ((inControlId == PanelControl::kExit && mEmbedded && IsOnTop() && !IsEditing()) || inControlId == PanelControl::kMenuExit) {
        ClosePopup();
        return true;
    }
    return CDialog::HandleEvent(inControlId, inValue);
}

void CProgramBrowser::ConfirmSelected()
{
    const int32_t number = GetSelectedNumber();
    if (!mEmbedded) {
        CPresetManager::LoadPreset(number, true);
        return;
    }
    if (!UC_ASSERT_TEXT((number >= PresetManagerDef::GetFactoryProgramStart()) &&
                            (number <= PresetManagerDef::GetUserProgramEnd()),
                        "(preset_number >= PresetManagerDef::GetFactoryProgramStart()) && (preset_number <= "
                        "PresetManagerDef::GetUserProgramEnd())"))
        return;
    if (!UC_ASSERT_UI_THREAD())
        return;
    if (gLowLevelIOMgr != nullptr)
        gLowLevelIOMgr->UI_PostMessageToIO(IODRIVER_DSP_LINK, 0, kPanic, sizeof kPanic);
    CPresetManager::LoadProgramOnMultiSlot(number, mSlot, false);
}

void CProgramBrowser::ChooseFilterValue(int32_t inMenuId, int32_t inItemIndex)
{
    const int8_t focus = GetFocus();
    if (focus != 0 && focus != 1)
        return;
    SearchFilter& filter = mFilters[focus];
    CPopupMenu* menu = inMenuId == 0 ? mCategoryPopup : mSubMenus[inMenuId - 1];
    filter.kind = inMenuId == 0 ? kFilterNone : inMenuId - 1;
    menu->UncheckItem(inItemIndex);
    filter.index = inItemIndex;
    UpdateFilterLabel(focus);
    RebuildList();
    // The panel follows the rebuilt list, also when it is empty.
    OnSelectionChanged();
    if (mItemCount == 0) {
        // The empty list and the panel's no-preset state are drawn; the focus stays on the filter.
        mKeptFilterFocus = focus;
        Redraw();
        mKeptFilterFocus = -1;
        return;
    }
    Redraw();
    SetFocus(kListIndex, false);
    SelectGraphic(kListIndex);
}

void CProgramBrowser::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    if (inMenuId == kListMenuId) {
        if (inEvent >= kMenuMovedUp && inEvent <= kMenuPageDown) {
            FollowListMove();
        } else if (inEvent == kMenuClosed) {
            SelectGraphic(kEditNone);
        } else if (inEvent == kMenuChosen && inItemIndex >= 0 && inItemIndex < mList->GetItemCount()) {
            mList->UncheckItem(inItemIndex);
            ConfirmSelected();
        }
        return;
    }
    if (inMenuId < 0 || inMenuId > kCategoryCount || inEvent != kMenuChosen)
        return;
    CPopupMenu* menu = inMenuId == 0 ? mCategoryPopup : mSubMenus[inMenuId - 1];
    if (inItemIndex >= 0 && inItemIndex < menu->GetItemCount())
        ChooseFilterValue(inMenuId, inItemIndex);
}

void CProgramBrowser::SetSlot(int32_t inSlot)
{
    if (inSlot < 0 || inSlot > 3)
        return;
    mSlot = static_cast<uint8_t>(inSlot);
    SelectPreset(CPresetManager::GetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, inSlot));
}

void CProgramBrowser::OnSelectionChanged()
{
    CPresetBrowser::OnSelectionChanged();
    if (mEmbedded) {
        const int32_t number = GetSelectedNumber();
        mOwnChooser->SetNumber(number < 0 ? 0 : number, kBlack);
    }
}

bool CProgramBrowser::MatchesOne(const SearchFilter& inFilter, const uint8_t* inInfo) const
{
    switch (inFilter.kind) {
    case kFilterSynth:
        return inFilter.index >= 0 && inFilter.index < static_cast<int32_t>(sizeof kFilterSynthTypes / sizeof *kFilterSynthTypes) &&
               GetLE32(inInfo + kProgramInfoSynthType) == kFilterSynthTypes[inFilter.index];
    case kFilterType:
        return static_cast<int8_t>(inInfo[kProgramInfoType]) == inFilter.index;
    case kFilterProject:
    case kFilterDesigner:
        return FieldEquals(inInfo, TextFieldOf(inFilter.kind), inFilter.text);
    case kFilterCpu: {
        if (inFilter.index < 0 || inFilter.index >= kDspCostClassNumber)
            return false;
        const int32_t cost = inInfo[kProgramInfoCost];
        const int32_t low = inFilter.index == 0 ? 0 : PresetManagerDef::kDspCostBounds[inFilter.index - 1];
        return cost >= low && cost < PresetManagerDef::kDspCostBounds[inFilter.index];
    }
    case kFilterNone:
        return true;
    default:
        return false;
    }
}

bool CProgramBrowser::MatchesFilter(int32_t inNumber)
{
    const uint8_t* info = CPresetManager::GetProgramInfo(inNumber);
    if (info == nullptr)
        return false;
    if (mFilters[0].kind == kFilterNone && mFilters[1].kind == kFilterNone)
        return true;
    if (IsEmptyUID(info + kProgramInfoUID))
        return false;
    return MatchesOne(mFilters[0], info) && MatchesOne(mFilters[1], info);
}

CPresetBrowser::FilterKey CProgramBrowser::GetFilterKey() const
{
    static_assert(kFilterCount * (8 + kFilterTextSize) <= kFilterKeySize, "both filters fit the key");
    FilterKey key = {};
    uint8_t* at = key.data();
    for (const SearchFilter& filter : mFilters) {
        SetLE32(at, static_cast<uint32_t>(filter.kind));
        SetLE32(at + 4, static_cast<uint32_t>(filter.index));
        std::strncpy(reinterpret_cast<char*>(at + 8), filter.text, kFilterTextSize);
        at += 8 + kFilterTextSize;
    }
    return key;
}

void CProgramBrowser::ResetFilters()
{
    for (SearchFilter& filter : mFilters)
        filter.kind = kFilterNone;
    Update();
}

bool CProgramBrowser::CanDeleteSelected() const
{
    const int32_t number = GetSelectedNumber();
    if (number < PresetManagerDef::GetUserProgramStart() || number > PresetManagerDef::GetUserProgramEnd())
        return false;
    const uint8_t* info = CPresetManager::GetProgramInfo(number);
    return info != nullptr && !IsEmptyUID(info + kProgramInfoUID);
}

bool CProgramBrowser::IsMenuBarItemEnabled(int32_t inPlace)
{
    return inPlace == kDeletePlace && CanDeleteSelected();
}

void CProgramBrowser::OnMenuBarItemPressed(int32_t inPlace)
{
    if (inPlace == kDeletePlace && CanDeleteSelected())
        AskDeleteSelected();
}

}  // namespace UC
