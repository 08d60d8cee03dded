// A text editor with a popup list of the names in use and a "<New>" entry, for the save and info pages.
#pragma once

#include <memory>

#include "LowLevel/CDialog.h"
#include "LowLevel/CEditableLabel.h"
#include "LowLevel/CNaviguableMenu.h"

namespace UC {

// Declares a dialog that offers existing names in a popup list and lets the user type a new one in
// a text editor. A page fills the list with SetChoices, opens it with OpenChoiceList and gets the
// result through its listener's OnEditFinished, where a null text means that nothing was chosen.
class CPopupMenu;
class CTextEditor;

class CTextEditorChoice : public CDialog,
                          public CTextEditorListener,
                          public NumericalPadListener,
                          public CNaviguableMenuListener
{
public:
    // SetChoices ignores names past this count.
    static constexpr int32_t kMaxChoices = 100;

    CTextEditorChoice(int32_t inMenuId, const char* inText, int16_t inWidth, int16_t inHeight, Point inAreaPosition,
                      Point inAreaSize, Colour inTextColour, Colour inBackgroundColour, uint32_t inFontId,
                      uint32_t inFlags, uint8_t inMaxLength, CTextEditorListener* inListener);
    ~CTextEditorChoice() override;

    void SetChoices(const char** inTexts, int32_t inCount);
    void ClearChoices();
    void SelectChoice(int32_t inIndex);
    void OpenChoiceList();

    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    bool HandleEditEvent(int32_t inControlId, int32_t inValue) override;
    void Deactivate() override;
    void OnKeypadKey(int32_t inControlId, int32_t inValue) override;
    void OnEditStarted(NumericalPadListener* inKeypad) override;
    void OnEditFinished(NumericalPadListener* inKeypad, const char* inText) override;
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;

    CTextEditor* GetEditor() const { return mEditor; }
    CPopupMenu* GetChoiceList() const { return mChoiceList.get(); }
    int32_t GetCurrentChoice() const { return mCurrentChoice; }
    bool IsEditingText() const { return mEditing != 0; }

    // 1: the list starts with "<New>".
    uint8_t mNewEntry = 1;

private:
    void FinishWith(const char* inText);

    std::unique_ptr<CPopupMenu> mChoiceList;
    // Handed to the dialog as its graphic; the destructor here does not delete it.
    CTextEditor* mEditor;
    // May be null, and then nothing is reported.
    CTextEditorListener* mPageListener;
    // An item index of the list, so 0 stands for "<New>" while mNewEntry is set.
    int32_t mCurrentChoice = 0;
    // Follows the editor's start and finish callbacks.
    uint8_t mEditing = 0;
};

}  // namespace UC
