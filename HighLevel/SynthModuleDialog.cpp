// The base of every module editor page.
#include "HighLevel/SynthModuleDialog.h"

#include <cstdio>
#include <cstring>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/ConnectionDialog.h"
#include "HighLevel/SynthModuleDialogInterface.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"

namespace UC {

// Ties a titled editor panel to one module id and carries its connection page along: binding,
// showing and drawing the editor do the same for the page when there is one. SetTitle comes before
// SetModule, because SetModule writes the instance number into the label that SetTitle creates. An
// exit event that the base dialog does not consume goes to the owner dialog, or closes the editor
// itself if it is an open popup without an owner.
SynthModuleDialog::SynthModuleDialog(CConnectionDialog* inConnectionDialog) : mConnectionDialog(inConnectionDialog) {}

void SynthModuleDialog::SetTitle(const char* inTitle, bool inShowNumber)
{
    mShowNumber = inShowNumber;
    // A title keeps at most 30 characters; a longer one is reported and cut, so the terminator
    // always lands inside mTitle.
    const size_t limit = MAX_TITLE_LENGTH - 2;
    size_t length = strlen(inTitle);
    if (!UC_ASSERT_TEXT(length <= limit, "strlen(inTitle) <= MAX_TITLE_LENGTH-2")) {
        length = limit;
    }
    memcpy(mTitle, inTitle, length);
    mTitle[length] = '\0';
    mTitleLabel = new CLabel(mTitle, mBounds.w, 12, gKalvexModuleTitle, gKalvexModuleColor2, 2, 0x40, 3);
    AddGraphicAt(0, 5, mTitleLabel);
}

void SynthModuleDialog::SetModule(int32_t inModuleId)
{
    mModuleId = inModuleId;
    if (mConnectionDialog != nullptr) {
        mConnectionDialog->SetModule(inModuleId);
        // The page is placed from the editor's current bounds, so these must be final before
        // SetModule runs.
        mConnectionDialog->SetPosition(
            Point{static_cast<int16_t>(mBounds.x + mBounds.w + kConnectionPageGap), mBounds.y});
        mConnectionDialog->Rebuild();
    }
    if (mShowNumber && mTitleLabel != nullptr) {
        // Room for the whole text; the label shows at most its first 36 characters.
        char text[MAX_TITLE_LENGTH + 16];
        // Instances count from 0 but are shown from 1: instance 0 of a module titled "Filter"
        // reads "Filter 1".
        snprintf(text, sizeof text, "%s %i", mTitle, static_cast<int>(CPresetManager::GetModuleInstance(inModuleId) + 1));
        text[kNumberedTitleLength] = '\0';
        mTitleLabel->SetText(text);
    }
}

void SynthModuleDialog::Show()
{
    CDialog::Show();
    if (mConnectionDialog != nullptr) {
        mConnectionDialog->Show();
    }
}

void SynthModuleDialog::DrawContent()
{
    CDialog::DrawContent();
    if (mConnectionDialog != nullptr) {
        mConnectionDialog->Draw();
    }
}

// Only graphics with a controlled parameter are refreshed; empty slots are skipped, and a dialog
// that is not navigable is left alone.
void SynthModuleDialog::EnterDialog()
{
    if (!mNavigable) {
        return;
    }
    for (int32_t i = 0; i < mCount; ++i) {
        if (mGraphics[i] != nullptr && mGraphics[i]->GetControlledParameter() != nullptr) {
            mGraphics[i]->Update();
        }
    }
}

bool SynthModuleDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inControlId != PanelControl::kExit || inValue == 0) {
        return CDialog::HandleEvent(inControlId, inValue);
    }
    // The base gets the exit first, so whatever it handles there does not also close the editor.
    if (CDialog::HandleEvent(inControlId, inValue)) {
        return true;
    }
    if (mOwnerDialog != nullptr) {
        mOwnerDialog->CloseModuleDialog();
    } else if (IsOpenPopup()) {
        ClosePopup();
    }
    return true;
}

}  // namespace UC
