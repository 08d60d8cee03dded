// The base of the preset browsers: the list of the presets of one number range that pass the
// browser's filters, the info panel of the selected preset, following the current preset, and the
// "Delete" command of menu-bar place 7. Selecting only shows; Enter on the list loads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "HighLevel/PresetChooserComponent.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CNaviguableMenu.h"

namespace UC {

class CBrowserSummary;
class CBigPrompt;
class CHeaderSnapshot;
class CSimpleMenu;

class CPresetBrowser : public CDialog, public CNaviguableMenuListener, public PresetChooserListener
{
public:
    static constexpr int32_t kDeletePlace = 7;
    static constexpr int32_t kListRows = 10;
    static constexpr size_t kFilterKeySize = 96;
    // A browser's filters as plain bytes: equal keys list the same presets of the same headers.
    using FilterKey = std::array<uint8_t, kFilterKeySize>;

    // Lists the presets that pass the filters; the items stay when neither the filters nor the
    // header records of the range changed since they were listed, and only the entries of the
    // records that changed are rewritten when that changes no entry's place.
    void RebuildList();
    // The same with the headers' revision just refreshed.
    void RebuildList(uint32_t inRevision);
    virtual void OnSelectionChanged();
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;
    virtual bool MatchesFilter(int32_t inNumber) = 0;
    virtual void ResetFilters() = 0;
    // Selects the preset (clearing the filters when they hide it) and draws the list and the panel.
    virtual void SelectPreset(int32_t inNumber);
    // Selects the preset without drawing; with inResetIfMissing the filters are cleared when they hide it.
    virtual void ScrollToPreset(int32_t inNumber, bool inResetIfMissing);
    void OnPresetEntryKey() override {}
    void OnPresetChosen(int inNumber) override { SelectPreset(inNumber); }

    void OnPageEvent(int32_t inCode, int32_t inA, int32_t inB) override;
    bool HasCustomMenuBarItem(int32_t inPlace) override;
    const char* GetMenuBarItemText(int32_t inPlace) override;

    // The page manager redraws the page; an embedded browser opens itself again over it.
    void Redraw();
    void AskDeleteSelected();
    static void OnDeleteConfirmed(uint32_t inUserValue, uint8_t inChoice, void* inContext);

    CSimpleMenu* GetList() const { return mList; }
    CBrowserSummary* GetSummary() const { return mSummary; }
    int32_t GetItemCount() const { return mItemCount; }
    int32_t GetSelectedNumber() const;
    bool IsEmbedded() const { return mEmbedded != 0; }

protected:
    // The list (menu id inListMenuId) and the panel are made here; the owner adds them where it wants.
    CPresetBrowser(bool inEmbedded, int16_t inFirst, int16_t inLast, int32_t inListMenuId, int32_t inListCapacity,
                   CBrowserSummary* inSummary, Colour inSelectionColour, CHeaderSnapshot& inHeaders);
    virtual FilterKey GetFilterKey() const = 0;
    // The question of the delete prompt, with a %d for the number.
    virtual const char* GetDeleteQuestion() const = 0;
    // A move on the list: the menu bar follows the selection ("Delete"), the panel shows it.
    void FollowListMove();
    // The list emptied and filled again with the presets that pass the filters.
    void FillList();
    // The texts of the listed presets whose records changed since the list was made, rewritten;
    // false (nothing rewritten) when a change adds or removes an entry, or when many changed.
    bool RewriteChangedEntries();
    // The preset's header text, for its entry.
    char* EntryText(int32_t inNumber);

    uint8_t mEmbedded;
    CSimpleMenu* mList;
    CBrowserSummary* mSummary;
    int16_t mFirst;
    int16_t mLast;
    int32_t mItemCount = 0;
    // The header records of the range (shared by the browsers of one kind of preset).
    CHeaderSnapshot& mHeaders;
    // The revision of the headers and the filters that the list's items were made from.
    uint32_t mListRevision = 0;
    FilterKey mListFilter = {};
    // The list's texts, one header text a preset of the range: a rebuild (every load) allocates nothing.
    std::unique_ptr<char[]> mNames;
};

}  // namespace UC
