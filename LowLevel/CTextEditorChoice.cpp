// A text editor with a popup list of the names in use and a "<New>" entry, for the save and info pages.
#include "LowLevel/CTextEditorChoice.h"

#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CTextEditor.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Joins a text editor with a popup list of names and reports one result to the page listener.
// Choosing a name finishes at once; choosing "<New>" starts the editor, where Enter finishes with
// the typed text and Exit goes back to the list. The object listens to both parts itself, and
// mEditing, set and cleared by the editor's callbacks, decides whether keys go to the editor or to
// CDialog.
constexpr const char* kNewEntryText = "<New>";

}  // namespace

// The editor reports to this object and not to the page, so an edit ended by Exit can stay
// unreported.
CTextEditorChoice::CTextEditorChoice(int32_t inMenuId, const char* inText, int16_t inWidth, int16_t inHeight,
                                     Point inAreaPosition, Point inAreaSize, Colour inTextColour,
                                     Colour inBackgroundColour, uint32_t inFontId, uint32_t inFlags,
                                     uint8_t inMaxLength, CTextEditorListener* inListener)
    : mChoiceList(new CPopupMenu(inMenuId, kMaxChoices, gDefaultTextColour, 0x7FFF, gLayerColorSoft, 2, 10,
                                 inAreaPosition, inAreaSize, 80)),
      mEditor(new CTextEditor(inText, inWidth, inHeight, inTextColour, inBackgroundColour, inFontId, inFlags,
                              inMaxLength, this, 3)),
      mPageListener(inListener)
{
    mBounds = Rect{0, 0, inWidth, inHeight};
    AddGraphicAt(0, 0, mEditor);
    mChoiceList->mMultipleChecks = 0;
    mChoiceList->SetListener(this);
}

// Defined here because the unique_ptr needs the complete CPopupMenu, which the header only
// declares.
CTextEditorChoice::~CTextEditorChoice() = default;

void CTextEditorChoice::SetChoices(const char** inTexts, int32_t inCount)
{
    mChoiceList->RemoveAllItems();
    // A null array leaves the list without even "<New>", while ClearChoices puts that entry back.
    if (inTexts == nullptr) {
        return;
    }
    if (mNewEntry) {
        mChoiceList->AddItem(kNewEntryText);
    }
    // With mNewEntry set, name 0 becomes item 1, so item indexes run one ahead of the array.
    for (int32_t i = 0; i < inCount && i < kMaxChoices; ++i) {
        mChoiceList->AddItemCopy(inTexts[i]);
    }
}

void CTextEditorChoice::ClearChoices()
{
    mChoiceList->RemoveAllItems();
    if (mNewEntry) {
        mChoiceList->AddItem(kNewEntryText);
    }
}

// Shows the item's text without telling the page; an index outside the list changes nothing.
void CTextEditorChoice::SelectChoice(int32_t inIndex)
{
    if (inIndex < 0 || inIndex >= mChoiceList->GetItemCount()) {
        return;
    }
    mCurrentChoice = inIndex;
    mEditor->SetText(mChoiceList->GetItemText(inIndex));
}

void CTextEditorChoice::OpenChoiceList()
{
    mChoiceList->SetPosition(Point{mBounds.x, static_cast<int16_t>(mBounds.y + 15)});
    mChoiceList->OpenPopupWithMargin();
}

void CTextEditorChoice::FinishWith(const char* inText)
{
    if (mPageListener != nullptr) {
        mPageListener->OnEditFinished(this, inText);
    }
}

bool CTextEditorChoice::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue == 0 || !mEditing) {
        return CDialog::HandleEvent(inControlId, inValue);
    }
    switch (inControlId) {
    case PanelControl::kUp: case PanelControl::kDown: case PanelControl::kLeft: case PanelControl::kRight:
        // Needs the four arrow controls to be numbered in the order of the EditDirection values,
        // starting at kUp.
        mEditor->HandleDirection(static_cast<EditDirection>(inControlId - PanelControl::kUp));
        mEditor->Draw();
        break;
    case PanelControl::kMainEncoder:
        // The value is a signed step count: -3 steps three characters back.
        for (int32_t i = 0; i < (inValue > 0 ? inValue : -inValue); ++i) {
            mEditor->HandleDirection(inValue > 0 ? kEditUp : kEditDown);
        }
        mEditor->Draw();
        break;
    case PanelControl::kExit:
        // The typed text is not reported; the page hears only of what is chosen next.
        mEditor->StopEditing();
        OpenChoiceList();
        break;
    case PanelControl::kEnter:
    case PanelControl::kEncoderPush:
        // StopEditing comes first, so mEditing is already 0 when the page is told.
        mEditor->StopEditing();
        FinishWith(mEditor->GetText());
        break;
    default:
        break;
    }
    DrawFocusedGraphic();
    // While editing, controls without a case count as handled too and do not reach CDialog.
    return true;
}

bool CTextEditorChoice::HandleEditEvent(int32_t inControlId, int32_t inValue)
{
    if (!mEditing || inControlId < 176 || inControlId > 187) {
        return false;
    }
    mEditor->OnKeypadKey(inControlId, inValue);
    DrawFocusedGraphic();
    return true;
}

void CTextEditorChoice::Deactivate()
{
    CDialog::Deactivate();
    if (mEditing) {
        mEditor->StopEditing();
        mEditing = 0;
    }
}

void CTextEditorChoice::OnKeypadKey(int32_t inControlId, int32_t inValue)
{
    if (mEditing) {
        mEditor->OnKeypadKey(inControlId, inValue);
    }
}

void CTextEditorChoice::OnEditStarted(NumericalPadListener* inKeypad)
{
    if (mPageListener != nullptr) {
        // The page receives the editor itself as the keypad listener, not this object.
        mPageListener->OnEditStarted(inKeypad);
    }
    mEditing = 1;
}

// Only notes the end, because Exit and Deactivate also come through here and must not report a
// name.
void CTextEditorChoice::OnEditFinished(NumericalPadListener* inKeypad, const char* inText)
{
    (void)inKeypad;
    (void)inText;
    mEditing = 0;
}

void CTextEditorChoice::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    (void)inMenuId;
    if (inEvent != kMenuChosen) {
        return;
    }
    if (inItemIndex == 0 && mNewEntry) {
        mCurrentChoice = 0;
        // The cursor starts on the "?", so the first digit key replaces it.
        mEditor->SetText("?");
        mEditor->StartEditing();
    } else if (inItemIndex == -1) {
        // Index -1 means that no item was chosen, which the page sees as a null text.
        FinishWith(nullptr);
    } else {
        mCurrentChoice = inItemIndex;
        mEditor->SetText(mChoiceList->GetItemText(inItemIndex));
        mEditor->Draw();
        FinishWith(mChoiceList->GetItemText(inItemIndex));
    }
}

}  // namespace UC
