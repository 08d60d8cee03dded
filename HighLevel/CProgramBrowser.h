// The program browser: page 5 PGRM lists programs 0 to 999 under two search filters and loads the
// confirmed one; embedded in the multi slots page it chooses the program of one slot.
#pragma once

#include <cstdint>

#include "HighLevel/CPresetBrowser.h"

namespace UC {

class CBrowserSummary;
class CLabel;
class CPopupMenu;

// The category of a search filter.
enum ProgramFilterKind : int32_t
{
    kFilterSynth = 0,
    kFilterType = 1,
    kFilterProject = 2,
    kFilterDesigner = 3,
    kFilterCpu = 4,
    kFilterNone = 5,
};

class CProgramBrowser : public CPresetBrowser
{
public:
    static constexpr int32_t kFilterCount = 2;
    static constexpr int32_t kFilterTextSize = 33;
    static constexpr int32_t kCategoryCount = 5;
    // The categories whose submenus hold the texts of the headers: Project and Designer.
    static constexpr int32_t kTextCategoryCount = 2;
    static constexpr int32_t kListMenuId = 6;
    static constexpr int8_t kListIndex = 2;

    struct SearchFilter
    {
        int32_t kind;
        int32_t index;
        char text[kFilterTextSize];
    };

    explicit CProgramBrowser(bool inEmbedded = false);
    ~CProgramBrowser() override;

    void Initialize() override;
    void Update() override;
    void Activate() override;
    void Deactivate() override;
    void SelectGraphic(int8_t inIndex) override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;
    void OnSelectionChanged() override;
    bool MatchesFilter(int32_t inNumber) override;
    void ResetFilters() override;
    bool IsMenuBarItemEnabled(int32_t inPlace) override;
    void OnMenuBarItemPressed(int32_t inPlace) override;

    // The multi slot (0 to 3) whose program the embedded browser chooses; selects that program.
    void SetSlot(int32_t inSlot);
    void BuildFilterMenus();
    // inRevision: the headers' revision just refreshed, which the text menus are made from.
    void FillFilterMenu(int32_t inKind, uint32_t inRevision);
    void PrepareFilterMenu(int32_t inFilterIndex);
    void PrepareFilterMenu(int32_t inFilterIndex, uint32_t inRevision);
    void UpdateFilterLabel(int32_t inFilter);

    const SearchFilter& GetFilter(int32_t inFilter) const { return mFilters[inFilter]; }
    CPopupMenu* GetCategoryPopup() const { return mCategoryPopup; }
    CPopupMenu* GetSubMenu(int32_t inKind) const { return mSubMenus[inKind]; }
    const CLabel* GetFilterLabel(int32_t inFilter) const { return mFilterLabels[inFilter]; }
    PresetChooserComponent* GetOwnChooser() const { return mOwnChooser; }
    int32_t GetSlot() const { return mSlot; }

protected:
    const char* GetDeleteQuestion() const override { return "Are you sure you want to delete Program %d?"; }
    FilterKey GetFilterKey() const override;

private:
    bool MatchesOne(const SearchFilter& inFilter, const uint8_t* inInfo) const;
    bool CanDeleteSelected() const;
    void ConfirmSelected();
    void ChooseFilterValue(int32_t inMenuId, int32_t inItemIndex);

    SearchFilter mFilters[kFilterCount];
    CPopupMenu* mCategoryPopup;
    CPopupMenu* mSubMenus[kCategoryCount];
    CLabel* mFilterLabels[kFilterCount];
    PresetChooserComponent* mOwnChooser = nullptr;
    uint8_t mSlot = 0;
    // The filter label that keeps the focus through a redraw of an emptied list; -1: none.
    int8_t mKeptFilterFocus = -1;
    // The header revision that the Project and Designer submenus were filled from.
    uint32_t mTextMenuRevisions[kTextCategoryCount] = {};
};

}  // namespace UC
