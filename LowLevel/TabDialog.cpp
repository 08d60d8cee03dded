// A dialog that shows one of several page dialogs at a time in the same place and swaps them on request.
#include "LowLevel/TabDialog.h"

#include <cstddef>

#include "LowLevel/ReportAssert.h"

namespace UC {

// Keeps one page per tab number while the child list holds just the current one. AddTab attaches a
// page at once if its tab is current, SelectTab exchanges the attached page, and Activate opens
// the current page after the base class has been activated. Tab -1 means that none is selected,
// and CurrentPage then returns null.
TabDialog::TabDialog(uint32_t inTabNumber, int32_t inCurrentTab, uint32_t inPagePlanFlags)
    : mDialogs(new CDialog*[inTabNumber]()), mTabPositions(new Point[inTabNumber]()), mTabNumber(inTabNumber),
      mCurrentTabNmr(inCurrentTab), mPagePlanFlags(inPagePlanFlags)
{
    if (!UC_ASSERT_TEXT(inCurrentTab == -1 || IsTab(inCurrentTab), "inTabNmr < mTabNumber")) {
        mCurrentTabNmr = -1;
    }
}

TabDialog::~TabDialog()
{
    // Every page lives with the tab dialog, not only the one in the child list.
    DetachAllGraphics();
    for (uint32_t i = 0; i < mTabNumber; ++i) {
        CDialog* page = mDialogs[i];
        if (page == nullptr) {
            continue;
        }
        // The same page may stand under several tabs, say 0 and 2; clearing each of its entries
        // first makes sure that it is deleted once.
        for (uint32_t j = i; j < mTabNumber; ++j) {
            if (mDialogs[j] == page) {
                mDialogs[j] = nullptr;
            }
        }
        delete page;
    }
}

void TabDialog::AddTab(int32_t inTabNmr, Point inOffset, CDialog* inPage)
{
    if (!UC_ASSERT_TEXT(IsTab(inTabNmr), "inTabNmr < mTabNumber")) {
        return;
    }
    UC_ASSERT(mDialogs[inTabNmr] == NULL);
    if (inTabNmr == mCurrentTabNmr && mDialogs[inTabNmr] != nullptr) {
        RemoveGraphic(mDialogs[inTabNmr]);
    }
    mDialogs[inTabNmr] = inPage;
    mTabPositions[inTabNmr] = inOffset;
    if (inTabNmr == mCurrentTabNmr) {
        AddGraphic(inOffset, inPage);
    }
}

void TabDialog::SelectTab(int32_t inTabNmr)
{
    if (!UC_ASSERT_TEXT(IsTab(inTabNmr), "inTabNmr < mTabNumber") || inTabNmr == mCurrentTabNmr) {
        return;
    }
    // A tab without a page is refused before anything changes, so the present page stays attached
    // and selected.
    if (!UC_ASSERT(mDialogs[inTabNmr] != NULL)) {
        return;
    }
    CDialog* previous = CurrentPage();
    CDialog* next = mDialogs[inTabNmr];
    // The old page is fetched before this assignment, and Update below already reaches the new one
    // through CurrentPage.
    mCurrentTabNmr = inTabNmr;
    if (previous != nullptr) {
        RemoveGraphic(previous);
    }
    AddGraphic(mTabPositions[inTabNmr], next);
    if (IsOpen()) {
        if (previous != nullptr) {
            previous->ClosePage();
        }
        next->OpenPage(mPagePlanFlags);
    } else if (IsActive() && IsVisible()) {
        if (previous != nullptr) {
            previous->SetActive(false);
        }
        next->SetActive(true);
        Update();
        Draw();
    }
}

void TabDialog::Update()
{
    CDialog* page = CurrentPage();
    // While Activate is inside OpenPage, updates that arrive here are not passed on to the page.
    if (!mOpening && page != nullptr) {
        page->Update();
    }
}

void TabDialog::Activate()
{
    CDialog::Activate();
    CDialog* page = CurrentPage();
    if (!UC_ASSERT_TEXT(page != nullptr, "mDialogs[mCurrentTabNmr] != NULL")) {
        return;
    }
    mOpening = 1;
    page->OpenPage(mPagePlanFlags);
    mOpening = 0;
}

// Hidden pages receive the owner too, so a page selected later already has it.
void TabDialog::SetOwner(CDialog* inOwner)
{
    for (uint32_t i = 0; i < mTabNumber; ++i) {
        if (mDialogs[i] != nullptr) {
            mDialogs[i]->SetOwner(inOwner);
        }
    }
}

}  // namespace UC
