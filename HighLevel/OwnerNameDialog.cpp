// The owner-name popup: a name editor fed by the numeric keys, the encoder and the arrows, and "OK".
#include "HighLevel/OwnerNameDialog.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Asks for the owner name in a text editor and stores it in the global settings whenever an edit
// ends. Activate starts an edit at once. The editor answers through OnEditStarted and
// OnEditFinished, which set and clear mEditingEditor, and that pointer decides whether HandleEvent
// sends a press to HandleEditingKey or to the ordinary dialog handling. Choosing OK closes the
// popup, and Deactivate ends a running edit before it runs the callback.
constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
constexpr uint32_t kTextFlags = 64;

}  // namespace

OwnerNameDialog::OwnerNameDialog(PopupCloseCallback inCallback, void* inContext)
    : mContext(inContext), mCallback(inCallback)
{
    mBounds = Rect{0, 0, 240, 115};
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, 240, 115}, gHomeColorSoft));
    AddGraphicAt(0, 7, new CLabel("Please enter your name", 240, 15, kBlack, kWhite, 2, kTextFlags, 3));
    AddGraphicAt(0, 25, new CLabel("This is very important since it is used for the", 240, 15, kBlack, kWhite, 1,
                                   kTextFlags, 3));
    AddGraphicAt(0, 40, new CLabel("\"sound designer\" field of the presets you save", 240, 15, kBlack, kWhite, 1,
                                   kTextFlags, 3));
    // The limit of kOwnerNameSize - 1 leaves room for the terminating zero in a buffer of
    // kOwnerNameSize characters; passing this makes the dialog the editor's listener.
    mNameEditor = new CTextEditor("", 160, 15, kBlack, kWhite, 2, 162, kOwnerNameSize - 1, this, 3);
    AddGraphicAt(40, 65, mNameEditor);
    mOkLabel = new CLabel("OK", 40, 15, kBlack, kWhite, 1, 194, 3);
    AddGraphicAt(100, 90, mOkLabel);
    InitNavigation(2, 0);
    SetNavigation(kEditorItem, mNameEditor, NavigationRow{-1, -1, kOkItem, kOkItem});
    SetNavigation(kOkItem, mOkLabel, NavigationRow{-1, -1, kEditorItem, kEditorItem});
}

void OwnerNameDialog::Activate()
{
    CDialog::Activate();
    // PageManager takes a stored name of just "?" for no name, so leaving this text unchanged
    // brings the popup back at the next start-up.
    mNameEditor->SetText("?");
    SetFocus(kEditorItem, false);
    SelectGraphic(kEditorItem);
}

void OwnerNameDialog::Deactivate()
{
    // The name typed so far is stored on the way out.
    if (mEditingEditor != nullptr)
        mEditingEditor->StopEditing();
    // Comes after StopEditing, so the name is already stored when the callback runs.
    if (mCallback != nullptr)
        mCallback(kPopupLeft, 0, mContext);
    CDialog::Deactivate();
}

void OwnerNameDialog::SelectGraphic(int8_t inIndex)
{
    // OK is an action, not a selection: it closes the popup and skips the base class.
    if (inIndex == kOkItem) {
        ClosePopup();
        return;
    }
    CDialog::SelectGraphic(inIndex);
    if (inIndex == kEditorItem && !mNameEditor->IsEditing())
        mNameEditor->StartEditing();
}

void OwnerNameDialog::OnEditStarted(NumericalPadListener* inKeypad)
{
    HardControllerManager::GetInstance()->SetNumericalPadListener(inKeypad);
    mEditingEditor = mNameEditor;
}

void OwnerNameDialog::OnEditFinished(NumericalPadListener* inKeypad, const char* inText)
{
    (void)inKeypad;
    HardControllerManager::GetInstance()->ResetNumericalPadListener();
    mEditingEditor = nullptr;
    CGlobalSettings::SetOwnerName(inText);
    mNameEditor->Draw();
    CDialog::SelectGraphic(-1);
}

bool OwnerNameDialog::HandleEditingKey(int32_t inControlId, int32_t inValue)
{
    switch (inControlId) {
    case PanelControl::kMenuExit:
        ClosePopup();
        return true;
    case PanelControl::kExit:
        mEditingEditor->StopEditing();
        return true;
    case PanelControl::kEnter:
    case PanelControl::kEncoderPush:
        // StopEditing leads to OnEditFinished, which clears mEditingEditor, so the pointer must
        // not be used after this call.
        mEditingEditor->StopEditing();
        SetFocus(kOkItem, false);
        return true;
    case PanelControl::kUp:
    case PanelControl::kDown:
    case PanelControl::kLeft:
    case PanelControl::kRight:
        // Needs the four arrow ids to be consecutive and in the order of EditDirection; kUp gives
        // direction 0.
        mEditingEditor->HandleDirection(static_cast<EditDirection>(inControlId - PanelControl::kUp));
        break;
    case PanelControl::kMainEncoder: {
        const EditDirection direction = inValue > 0 ? kEditUp : kEditDown;
        // The value is a signed step count: -3 makes three kEditDown steps.
        for (int32_t n = inValue > 0 ? inValue : -inValue; n > 0; --n)
            mEditingEditor->HandleDirection(direction);
        DrawFocusedGraphic();
        CDialog::SelectGraphic(-1);
        break;
    }
    default:
        return false;
    }
    mNameEditor->Draw();
    return true;
}

bool OwnerNameDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue == 0)
        return CDialog::HandleEvent(inControlId, inValue);
    // During an edit the first kExit press only ends the edit; the next one finds mEditingEditor
    // null and closes the popup.
    if (mEditingEditor != nullptr)
        return HandleEditingKey(inControlId, inValue);
    if (inControlId == PanelControl::kMenuExit || inControlId == PanelControl::kExit) {
        ClosePopup();
        return true;
    }
    return CDialog::HandleEvent(inControlId, inValue);
}

}  // namespace UC
