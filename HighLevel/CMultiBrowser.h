// The multi browser, page 6 MULTI: multis 1000 to 1255 under a project filter; Enter loads at once.
#pragma once

#include <cstdint>

#include "HighLevel/CPresetBrowser.h"
#include "HighLevel/PresetHeaderText.h"

namespace UC {

class CLabel;
class CPopupMenu;

class CMultiBrowser : public CPresetBrowser
{
public:
    static constexpr int32_t kListMenuId = 1;
    static constexpr int32_t kPopupCapacity = 257;  // "All" and up to 256 projects
    static constexpr int8_t kProjectIndex = 0;
    static constexpr int8_t kListIndex = 1;

    CMultiBrowser();
    ~CMultiBrowser() override;

    void Initialize() override;
    void Update() override;
    void Activate() override;
    void SelectGraphic(int8_t inIndex) override;
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;
    bool MatchesFilter(int32_t inNumber) override;
    void ResetFilters() override;
    bool IsMenuBarItemEnabled(int32_t inPlace) override;
    void OnMenuBarItemPressed(int32_t inPlace) override;

    void FillProjectMenu();
    // The same with the headers' revision just refreshed.
    void FillProjectMenu(uint32_t inRevision);

    const char* GetProjectFilter() const { return mProjectFilter; }
    int32_t GetProjectIndex() const { return mProjectIndex; }
    CPopupMenu* GetProjectPopup() const { return mProjectPopup; }
    const CLabel* GetProjectLabel() const { return mProjectLabel; }

protected:
    const char* GetDeleteQuestion() const override { return "Are you sure you want to delete Multi %d?"; }
    FilterKey GetFilterKey() const override;

private:
    bool CanDeleteSelected() const;
    // The popup emptied and filled with "All" and the projects of the headers.
    void FillProjectItems();
    void ChooseProject(int32_t inItemIndex);
    void SetProject(int32_t inIndex, const char* inText);

    char mProjectFilter[kHeaderTextSize] = {};
    int32_t mProjectIndex = 0;
    CLabel* mProjectLabel;
    CPopupMenu* mProjectPopup;
    // Set while a chosen project redraws the page: the focus stays on the project label.
    uint8_t mKeepProjectFocus = 0;
    // The header revision that the project popup was filled from.
    uint32_t mProjectMenuRevision = 0;
};

}  // namespace UC
