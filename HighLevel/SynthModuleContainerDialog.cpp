// The frame that shows one module editor and its connection page over a layer page.
#include "HighLevel/SynthModuleContainerDialog.h"

#include "HighLevel/ConnectionDialog.h"
#include "HighLevel/CStandardConnectionDialog.h"
#include "HighLevel/SynthModuleDialog.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"

namespace UC {

// Frames one module editor, with its connection page at the right if it has one, as a popup
// centred in the page area. SetModuleDialog must run before opening: it sizes the container from
// the two bounds, takes both in as items and makes itself the editor's owner. When the user leaves
// the editor, the editor calls CloseModuleDialog here, and NotifyOwner passes that on to
// mSynthModuleDialogInterface, which the opener has to set. Only the frame belongs to the
// container and is deleted with it.
SynthModuleContainerDialog::SynthModuleContainerDialog()
    : mFrame(new CRoundedRectangle(Rect{0, 0, 10, 10}, gDiagramMainColor))
{
    InitNavigation(2, 0);
    AddGraphicAt(0, 0, mFrame);
}

// The list is dropped without touching the editor and page, which may be gone already.
SynthModuleContainerDialog::~SynthModuleContainerDialog()
{
    mFirstChild = nullptr;
    mLastChild = nullptr;
    mChildCount = 0;
    delete mFrame;
}

void SynthModuleContainerDialog::SetModuleDialog(SynthModuleDialog* inEditor, CConnectionDialog* inConnectionDialog)
{
    mEditor = inEditor;
    mConnectionDialog = inConnectionDialog;
    if (!UC_ASSERT(inEditor != nullptr)) {
        return;
    }
    const Rect editor = inEditor->GetBounds();
    int16_t width = editor.w;
    int16_t height = editor.h;
    if (inConnectionDialog != nullptr) {
        const Rect page = inConnectionDialog->GetBounds();
        width = static_cast<int16_t>(editor.w + page.w + SynthModuleDialog::kConnectionPageGap);
        height = page.h > editor.h ? page.h : editor.h;
    }
    // The margin surrounds the content, so the origin moves out by kMargin and each size grows by
    // twice that. An editor of 150 x 140 with a page of 100 x 160 gives width 253 and height 160,
    // hence x = 33 - 5 = 28, y = 13 + 18 - 5 = 26, w = 263 and h = 170.
    SetBounds(Rect{static_cast<int16_t>((kPageAreaWidth - width) / 2 - kMargin),
                   static_cast<int16_t>((kPageAreaHeight - height) / 2 + kMenuBarHeight - kMargin),
                   static_cast<int16_t>(width + 2 * kMargin), static_cast<int16_t>(height + 2 * kMargin)});

    // The container is reused for one editor after another, so the previous items go first; the
    // frame is then added again ahead of the editor and page.
    DetachAllGraphics();
    AddGraphicAt(0, 0, mFrame);
    mFrame->SetBounds(mBounds);
    AddGraphicAt(kMargin, kMargin, inEditor);
    inEditor->SetOwner(this);
    inEditor->SetOpenOnFocus(true);
    inEditor->SetOwnerDialog(this);

    if (inConnectionDialog == nullptr) {
        // Without a page, slot 1 is emptied and the remembered focus returns to the editor, so
        // neither refers to an earlier page.
        mRememberedFocus = 0;
        SetNavigation(0, inEditor, NavigationRow{-1, -1, -1, -1});
        SetNavigation(1, nullptr, NavigationRow{-1, -1, -1, -1});
        return;
    }
    AddGraphicAt(static_cast<int16_t>(editor.w + SynthModuleDialog::kConnectionPageGap + kMargin), kMargin,
                 inConnectionDialog);
    inConnectionDialog->SetOwner(this);
    inConnectionDialog->SetOpenOnFocus(true);
    if (auto* standard = dynamic_cast<CStandardConnectionDialog*>(inConnectionDialog)) {
        standard->SetOwnerDialog(this);
    }
    if (inEditor->GetFocusFrame().IsTinted()) {
        inConnectionDialog->GetFocusFrame().SetTint(mFocusFrame.GetTintColour());
    } else {
        inConnectionDialog->GetFocusFrame().ClearTint();
    }
    SetNavigation(0, inEditor, NavigationRow{-1, 1, -1, -1});
    SetNavigation(1, inConnectionDialog, NavigationRow{0, -1, -1, -1});
}

void SynthModuleContainerDialog::OpenPopupWithMargin()
{
    ValueDisplayerDialog::GetInstance()->Dismiss();
    CDialog::OpenPopupWithMargin();
}

void SynthModuleContainerDialog::ClosePopup()
{
    ValueDisplayerDialog::GetInstance()->Dismiss();
    CDialog::ClosePopup();
}

int32_t SynthModuleContainerDialog::GetModuleId()
{
    return mEditor != nullptr ? mEditor->GetModuleId() : -1;
}

// With no interface set, the assertion reports it and nothing is closed.
void SynthModuleContainerDialog::NotifyOwner()
{
    if (UC_ASSERT_TEXT(mSynthModuleDialogInterface != nullptr, "mSynthModuleDialogInterface")) {
        mSynthModuleDialogInterface->CloseModuleDialog();
    }
}

}  // namespace UC
