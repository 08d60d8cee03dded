// The multi browser and its project filter.
#include "HighLevel/CMultiBrowser.h"

#include <cstdio>
#include <cstring>

#include "HighLevel/CBrowserSummary.h"
#include "HighLevel/CHeaderSnapshot.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/Font.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CSimpleMenu.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {

namespace {

constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kWhite = Palette::kWhite;
constexpr int32_t kPopupRows = 16;
constexpr int32_t kPopupWidth = 120;
constexpr Point kPageAreaPosition = {0, 18};
constexpr Point kPageAreaSize = {320, 186};
constexpr int8_t kEditNone = -1;
constexpr const char* kAllProjects = "All";

// The project of a multi header, bounded by its field.
void CopyProject(const uint8_t* inInfo, char* outText)
{
    // The field has a fixed size and need not end in a zero, so the copy is limited by
    // kMultiInfoProjectSize. inInfo must not be null, and outText must have room for
    // kHeaderTextSize characters.
    CopyHeaderText(outText, kHeaderTextSize, inInfo + kMultiInfoProject, kMultiInfoProjectSize);
}

// A missing header is reported by the assert and still returned as null, so callers must test the
// result before reading from it.
const uint8_t* MultiInfoOf(int32_t inNumber)
{
    const uint8_t* info = CPresetManager::GetMultiInfo(inNumber);
    UC_ASSERT_TEXT(info != nullptr, "multi_info_ptr != NULL");
    return info;
}

// The multi headers that the multi browser lists.
CHeaderSnapshot& MultiHeaders()
{
    // Built on the first call, which comes from the constructor's base initialiser, and shared by
    // later calls. The range runs from the first factory multi to the last user multi.
    static CHeaderSnapshot sHeaders(&CPresetManager::GetMultiInfo, PresetManagerDef::GetFactoryMultiStart(),
                                    PresetManagerDef::GetUserMultiEnd(), kMultiInfoSize);
    return sHeaders;
}

}  // namespace

CMultiBrowser::CMultiBrowser()
    : CPresetBrowser(false, static_cast<int16_t>(PresetManagerDef::GetFactoryMultiStart()),
                     static_cast<int16_t>(PresetManagerDef::GetUserMultiEnd()), kListMenuId,
                     PresetManagerDef::GetTotalAccessibleMultiNumber(), new CMultiBrowserSummary(false), gPresetColor,
                     MultiHeaders())
{
    mBounds = Rect{0, 0, kScreenWidth, kScreenHeight};
    // The popup opens over the page and is not added with AddGraphicAt, so the destructor deletes
    // it.
    mProjectPopup = new CPopupMenu(0, kPopupCapacity, kBlack, kWhite, gPresetColor, kLargeFontId, kPopupRows,
                                   kPageAreaPosition, kPageAreaSize, kPopupWidth);
    mProjectPopup->SetListener(this);
    AddGraphicAt(5, 10, new CLabel("PROJECT:", 80, 15, kBlack, kWhite, kSmallFontId, 0, 0));
    mProjectLabel = new CLabel("", 80, 15, kBlack, kWhite, kLargeFontId, 2, 2);
    AddGraphicAt(50, 10, mProjectLabel);
    AddGraphicAt(10, 33, new CLabel("==>        MULTI PROGRAMS", 80, 15, kBlack, kWhite, kSmallFontId, 0, 0));
    AddGraphicAt(5, 53, mList);
    AddGraphicAt(200, 5, mSummary);
    InitNavigation(2, 0);
    // In each row the first pair keeps the focus in place and the second pair leads to the other
    // control.
    SetNavigation(kProjectIndex, mProjectLabel, NavigationRow{kProjectIndex, kProjectIndex, kListIndex, kListIndex});
    SetNavigation(kListIndex, mList, NavigationRow{kListIndex, kListIndex, kProjectIndex, kProjectIndex});
}

CMultiBrowser::~CMultiBrowser()
{
    delete mProjectPopup;
}

void CMultiBrowser::SetProject(int32_t inIndex, const char* inText)
{
    mProjectIndex = inIndex;
    // The text is copied because inText may belong to a popup item, which is removed when the menu
    // is refilled. The filter has to outlive that.
    std::snprintf(mProjectFilter, sizeof mProjectFilter, "%s", inText);
    mProjectLabel->SetText(mProjectFilter);
}

void CMultiBrowser::Initialize()
{
    RebuildList();
    FillProjectMenu();
    // Item 0 is "All", because FillProjectItems adds it first. It can be read only once the menu
    // has been filled.
    SetProject(0, mProjectPopup->GetItemText(0));
}

void CMultiBrowser::FillProjectMenu()
{
    FillProjectMenu(mHeaders.Refresh());
}

void CMultiBrowser::FillProjectMenu(uint32_t inRevision)
{
    // The items stay while the headers do.
    if (inRevision != mProjectMenuRevision) {
        mProjectMenuRevision = inRevision;
        FillProjectItems();
    }
    // The chosen project, and only it, has the check mark.
    for (int32_t i = 0; i < mProjectPopup->GetItemCount(); ++i) {
        // Matching by text instead of mProjectIndex keeps the mark right after a refill has moved
        // the items. With "All", "A", "B" and the filter "B", the mark is on item 2; if the last
        // multi of "A" goes, it lands on item 1.
        if (std::strcmp(mProjectPopup->GetItemText(i), mProjectFilter) == 0)
            mProjectPopup->CheckItem(i);
        else
            mProjectPopup->UncheckItem(i);
    }
}

void CMultiBrowser::FillProjectItems()
{
    mProjectPopup->RemoveAllItems();
    mProjectPopup->AddItem(kAllProjects);
    for (int32_t number = mFirst; number <= mLast; ++number) {
        const uint8_t* info = MultiInfoOf(number);
        if (info == nullptr)
            continue;
        char project[kHeaderTextSize];
        CopyProject(info, project);
        // An empty project counts as known, so it never becomes a blank item. The search also
        // covers "All", so a project of that name adds no second entry.
        bool known = project[0] == '\0';
        for (int32_t i = 0; !known && i < mProjectPopup->GetItemCount(); ++i)
            known = std::strcmp(mProjectPopup->GetItemText(i), project) == 0;
        // The buffer is reused for the next number, so the popup needs its own copy. The constant
        // "All" lives as long as the program and needs none.
        if (!known)
            mProjectPopup->AddItemCopy(project);
    }
}

void CMultiBrowser::Update()
{
    // One look at the headers serves the menu and the list.
    const uint32_t revision = mHeaders.Refresh();
    FillProjectMenu(revision);
    RebuildList(revision);
    OnSelectionChanged();
    // The current preset number is a multi's number only in multi mode; otherwise there is no row
    // to scroll to.
    if (CPresetManager::IsMultiMode())
        ScrollToPreset(CPresetManager::sCurrentPresetNumber.load(std::memory_order_relaxed), false);
}

void CMultiBrowser::Activate()
{
    CDialog::Activate();
    // The flag is used up here. The early return also skips SelectGraphic, so the list page does
    // not open and take the focus from the project label.
    if (mKeepProjectFocus) {
        mKeepProjectFocus = 0;
        SetFocus(kProjectIndex, false);
        return;
    }
    SetFocus(kListIndex, false);
    SelectGraphic(kListIndex);
}

void CMultiBrowser::SelectGraphic(int8_t inIndex)
{
    if (inIndex == kProjectIndex) {
        // Refreshing before opening lets the popup show projects that were added or removed since
        // it was last filled.
        FillProjectMenu();
        mProjectPopup->SetPosition(mProjectLabel->GetPosition());
        mProjectPopup->OpenPopupWithMargin();
    } else if (inIndex == kListIndex) {
        CDialog::SelectGraphic(kListIndex);
        mList->OpenPage(kPlanNoDraw);
    } else if (inIndex == kEditNone) {
        CDialog::SelectGraphic(kEditNone);
    }
}

void CMultiBrowser::ChooseProject(int32_t inItemIndex)
{
    // The old mark has to go first, since SetProject overwrites mProjectIndex. The list is rebuilt
    // after that, so that it sees the new filter.
    mProjectPopup->UncheckItem(mProjectIndex);
    mProjectPopup->CheckItem(inItemIndex);
    SetProject(inItemIndex, mProjectPopup->GetItemText(inItemIndex));
    RebuildList();
    OnSelectionChanged();
    mKeepProjectFocus = 1;
    Redraw();
    // Cleared here as well as in Activate, so that a redraw that did not activate the page cannot
    // affect a later, ordinary activation.
    mKeepProjectFocus = 0;
}

void CMultiBrowser::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    if (inMenuId == 0) {
        if (inEvent == kMenuChosen && inItemIndex >= 0 && inItemIndex < mProjectPopup->GetItemCount())
            ChooseProject(inItemIndex);
        return;
    }
    if (inMenuId != kListMenuId)
        return;
    // The range test relies on the move events having consecutive values from kMenuMovedUp to
    // kMenuPageDown.
    if (inEvent >= kMenuMovedUp && inEvent <= kMenuPageDown) {
        FollowListMove();
    } else if (inEvent == kMenuChosen && inItemIndex >= 0 && inItemIndex < mList->GetItemCount()) {
        mList->UncheckItem(inItemIndex);
        // The number comes from the selection, not from inItemIndex, because under a filter a
        // row's index says nothing about the multi's number.
        CPresetManager::LoadMulti(GetSelectedNumber());
    } else if (inEvent == kMenuClosed) {
        SelectGraphic(kEditNone);
    }
}

bool CMultiBrowser::MatchesFilter(int32_t inNumber)
{
    // "All" passes before the header is read, so empty multis are listed too. Under a project they
    // are left out by the UID test below.
    if (std::strcmp(mProjectFilter, kAllProjects) == 0)
        return true;
    const uint8_t* info = MultiInfoOf(inNumber);
    if (info == nullptr || IsEmptyUID(info + kMultiInfoUID))
        return false;
    char project[kHeaderTextSize];
    CopyProject(info, project);
    return std::strcmp(project, mProjectFilter) == 0;
}

void CMultiBrowser::ResetFilters()
{
    mProjectPopup->UncheckItem(mProjectIndex);
    SetProject(0, kAllProjects);
    // Update also runs FillProjectMenu, which puts the check mark on "All".
    Update();
}

CPresetBrowser::FilterKey CMultiBrowser::GetFilterKey() const
{
    static_assert(sizeof mProjectFilter <= kFilterKeySize, "the project fits the key");
    FilterKey key = {};
    // strncpy fills the rest of the key with zeros, so equal filters give keys that are equal in
    // every byte.
    std::strncpy(reinterpret_cast<char*>(key.data()), mProjectFilter, key.size());
    return key;
}

bool CMultiBrowser::CanDeleteSelected() const
{
    // Factory multis lie below the user range and cannot be deleted, nor can a user place whose
    // UID is empty.
    const int32_t number = GetSelectedNumber();
    if (number < PresetManagerDef::GetUserMultiStart() || number > PresetManagerDef::GetUserMultiEnd())
        return false;
    const uint8_t* info = CPresetManager::GetMultiInfo(number);
    return info != nullptr && !IsEmptyUID(info + kMultiInfoUID);
}

bool CMultiBrowser::IsMenuBarItemEnabled(int32_t inPlace)
{
    return inPlace == kDeletePlace && CanDeleteSelected();
}

void CMultiBrowser::OnMenuBarItemPressed(int32_t inPlace)
{
    // The condition is tested again at the press, so a disabled item does nothing.
    if (inPlace == kDeletePlace && CanDeleteSelected())
        AskDeleteSelected();
}

}  // namespace UC
