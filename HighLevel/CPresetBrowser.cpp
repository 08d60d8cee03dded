// The preset browsers' shared list, selection, following of the current preset and deletion.
#include "HighLevel/CPresetBrowser.h"

#include <cstdio>

#include "HighLevel/CBrowserSummary.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CHeaderSnapshot.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SynthDiagram.h"
#include "HighLevel/PresetHeaderText.h"
#include "HighLevel/Prompts.h"
#include "LowLevel/CSimpleMenu.h"
#include "LowLevel/Font.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Keeps a filtered list of presets in step with the stored headers and shows the selected one in a
// summary. RebuildList compares the filter and the header revision with those of the last build,
// then keeps the list, rewrites a few texts in place or fills it anew. Derived browsers supply the
// filter and the delete question. Page events and SelectPreset move the selection through
// ScrollToPreset, while deletion runs through a prompt whose answer comes back to
// OnDeleteConfirmed.
constexpr int32_t kPresetLoadedEvent = 12;
constexpr int kMemoryProtectKind = 0;
constexpr int kMemoryProtectIndex = 7;

constexpr int32_t kListWidth = 188;
constexpr Point kDeletePromptPosition = {45, 60};
static_assert(kProgramInfoNameSize == kMultiInfoNameSize, "one bound serves both name fields");

}  // namespace

// Both ends of the range belong to the browser, so 0 to 9 needs ten name buffers. The trailing
// parentheses zero them all, so every text starts out empty.
CPresetBrowser::CPresetBrowser(bool inEmbedded, int16_t inFirst, int16_t inLast, int32_t inListMenuId,
                               int32_t inListCapacity, CBrowserSummary* inSummary, Colour inSelectionColour,
                               CHeaderSnapshot& inHeaders)
    : mEmbedded(inEmbedded ? 1 : 0),
      mList(new CSimpleMenu(inListMenuId, inListCapacity, Palette::kBlack, Palette::kWhite, inSelectionColour, kLargeFontId,
                            kListRows, kListWidth)),
      mSummary(inSummary),
      mFirst(inFirst),
      mLast(inLast),
      mHeaders(inHeaders),
      mNames(new char[static_cast<size_t>(inLast - inFirst + 1) * kHeaderTextSize]())
{
    mList->mShowNumbers = 1;
    mList->mDigitNumber = 4;
    mList->mShowChecks = 0;
    mList->SetListener(this);
}

int32_t CPresetBrowser::GetSelectedNumber() const
{
    return mList->GetSelectedValue();
}

void CPresetBrowser::RebuildList()
{
    RebuildList(mHeaders.Refresh());
}

void CPresetBrowser::RebuildList(uint32_t inRevision)
{
    // The preset number is remembered, not the list index, because filling the list with another
    // filter shifts the indices.
    const int16_t remembered = mList->GetSelectedValue();
    const FilterKey filter = GetFilterKey();
    // A new filter always refills. With the same filter, a new revision first tries the cheaper
    // rewrite, and the list is refilled only if that returns false.
    if (filter != mListFilter || (inRevision != mListRevision && !RewriteChangedEntries()))
        FillList();
    // Stored only now, because RewriteChangedEntries needs the old revision to find what has
    // changed since.
    mListRevision = inRevision;
    mListFilter = filter;
    // With nothing selected before, or the remembered preset now filtered out, the first entry is
    // selected.
    const int32_t index = remembered == -1 ? 0 : mList->FindItemByValue(remembered);
    mList->SetSelectedIndex(index >= 0 ? index : 0);
}

char* CPresetBrowser::EntryText(int32_t inNumber)
{
    const char* name = CPresetManager::GetPresetName(inNumber);
    // Each number owns a fixed buffer: with mFirst at 100, preset 103 starts at 3 *
    // kHeaderTextSize. The address does not depend on the filter, which lets an entry be rewritten
    // while it is in the list.
    char* text = &mNames[static_cast<size_t>(inNumber - mFirst) * kHeaderTextSize];
    CopyHeaderText(text, kHeaderTextSize, reinterpret_cast<const uint8_t*>(name), kProgramInfoNameSize);
    return text;
}

void CPresetBrowser::FillList()
{
    mList->RemoveAllItems();
    mItemCount = 0;
    for (int32_t number = mFirst; number <= mLast; ++number) {
        if (!MatchesFilter(number))
            continue;
        mList->AddValueItem(EntryText(number), static_cast<int16_t>(number));
        ++mItemCount;
    }
}

// Returns false when the list must be filled again. All changes are gathered and checked before
// the first text is touched.
bool CPresetBrowser::RewriteChangedEntries()
{
    // A few records (a save, a rename, a delete); beyond, the whole list is made again.
    constexpr int32_t kMostRewritten = 16;
    int32_t changed[kMostRewritten];
    int32_t count = 0;
    for (int32_t number = mFirst; number <= mLast; ++number) {
        if (!mHeaders.ChangedSince(number, mListRevision))
            continue;
        // The seventeenth changed record ends the attempt.
        if (count == kMostRewritten)
            return false;
        changed[count++] = number;
    }
    // A changed preset may have started or stopped matching the filter. Rewriting text cannot add
    // or remove an entry, so one such case calls for a full refill.
    for (int32_t i = 0; i < count; ++i)
        if ((mList->FindItemByValue(static_cast<int16_t>(changed[i])) != -1) != MatchesFilter(changed[i]))
            return false;
    // An entry's text is the browser's own: rewritten in place, the width following as an added one would.
    for (int32_t i = 0; i < count; ++i)
        if (mList->FindItemByValue(static_cast<int16_t>(changed[i])) != -1)
            mList->UpdateWidth(EntryText(changed[i]), false);
    return true;
}

void CPresetBrowser::OnSelectionChanged()
{
    mSummary->ShowPreset(mList->GetSelectedValue());
}

void CPresetBrowser::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    (void)inMenuId;
    (void)inEvent;
    (void)inItemIndex;
}

void CPresetBrowser::FollowListMove()
{
    PageManager::GetInstance()->RedrawMenuBarAndFlush();
    OnSelectionChanged();
    mSummary->Draw();
}

void CPresetBrowser::ScrollToPreset(int32_t inNumber, bool inResetIfMissing)
{
    // Numbers outside this browser's range are ignored, so its selection stays as it is when a
    // preset of another range is loaded.
    if (inNumber < mFirst || inNumber > mLast)
        return;
    int32_t index = mList->FindItemByValue(static_cast<int16_t>(inNumber));
    if (index == -1) {
        if (!inResetIfMissing)
            return;
        // The preset exists but the filter hides it. The second search can succeed only if
        // ResetFilters has filled the list again.
        ResetFilters();
        index = mList->FindItemByValue(static_cast<int16_t>(inNumber));
        if (!UC_ASSERT_TEXT(index != -1, "list_nmr != -1"))
            return;
    }
    mList->SetSelectedIndex(index);
    OnSelectionChanged();
}

void CPresetBrowser::SelectPreset(int32_t inNumber)
{
    ScrollToPreset(inNumber, true);
    mList->Draw();
    mSummary->Draw();
}

void CPresetBrowser::OnPageEvent(int32_t inCode, int32_t inA, int32_t inB)
{
    (void)inB;
    if (inCode != kPresetLoadedEvent)
        return;
    // For this event inA carries the preset number; a filter that hides the preset is reset.
    ScrollToPreset(inA, true);
    Draw();
}

bool CPresetBrowser::HasCustomMenuBarItem(int32_t inPlace)
{
    return inPlace == kDeletePlace;
}

const char* CPresetBrowser::GetMenuBarItemText(int32_t inPlace)
{
    return inPlace == kDeletePlace ? "Delete" : nullptr;
}

void CPresetBrowser::Redraw()
{
    // The page is drawn first and an embedded browser is then opened over it; the other way round
    // the page would cover the popup.
    PageManager::GetInstance()->ShowPage();
    if (mEmbedded)
        OpenPopupWithMargin();
}

void CPresetBrowser::AskDeleteSelected()
{
    const int32_t number = GetSelectedNumber();
    // A non-zero protection setting or a factory preset ends the request without a prompt.
    if (CGlobalSettings::GetSystemParameter(kMemoryProtectKind, kMemoryProtectIndex) != 0 ||
        CPresetManager::IsFactoryPreset(number))
        return;
    char question[64];
    // The question is itself the format string, so each derived browser must return one that takes
    // exactly one int.
    std::snprintf(question, sizeof question, GetDeleteQuestion(), static_cast<int>(number));
    // The prompt is shared, so message, position and first focus are set before each opening.
    CBigPrompt& prompt = SynthDiagram::GetInstance().GetDeletePresetPrompt();
    prompt.SetMessage(question);
    prompt.SetPosition(kDeletePromptPosition);
    prompt.mFocusOkFirst = true;
    // The browser travels as the raw context pointer and must still exist when the answer arrives.
    prompt.OpenPrompt(&CPresetBrowser::OnDeleteConfirmed, this);
}

void CPresetBrowser::OnDeleteConfirmed(uint32_t inUserValue, uint8_t inChoice, void* inContext)
{
    (void)inUserValue;
    CPresetBrowser* browser = static_cast<CPresetBrowser*>(inContext);
    if (browser == nullptr)
        return;
    // The number is read from the list again at this point, so the selection must not move while
    // the prompt is open. Choice 0 deletes nothing.
    if (inChoice != 0)
        CPresetManager::DeletePreset(browser->GetSelectedNumber());
    // Both answers lead here, since the screen has to be restored after the prompt either way.
    browser->Update();
    browser->Redraw();
}

}  // namespace UC
