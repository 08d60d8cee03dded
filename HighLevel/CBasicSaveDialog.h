// The base of every save popup: the close callback, the choice between "Save" (in place) and
// "Save As" (under another number) with its two check boxes, their labels and the hint line. It
// places none of its graphics; a subclass adds, places and navigates them.
#pragma once

#include <cstdint>

#include "HighLevel/Prompts.h"
#include "LowLevel/CDialog.h"

namespace UC {

class CCheckBox;
class CEditableLabel;
class CLabel;
class NumericalPadListener;

// How a save popup tells its owner that it closed: code 0 saved, 6 closed without saving.
using SaveDialogCallback = void (*)(uint8_t inCode, uint8_t inSubDialogNmr, void* inContext);

class CBasicSaveDialog : public CDialog
{
public:
    static constexpr uint8_t kSaved = 0;
    static constexpr uint8_t kCancelled = 6;
    static constexpr uint8_t kChoiceSave = 0;
    static constexpr uint8_t kChoiceSaveAs = 1;
    static constexpr int8_t kSaveItem = 0;
    static constexpr int8_t kSaveAsItem = 1;

    CBasicSaveDialog(SaveDialogCallback inCallback, void* inContext, int32_t inSubDialogNmr);

    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void Deactivate() override;
    void Update() override = 0;
    // Called by the owner just before it opens the popup; a text is a project handed in by the owner.
    virtual void PrepareToOpen(const char* inProjectText = nullptr) = 0;

    // Pops this popup's own plane; nothing when it is not open or is being popped already.
    void CloseSaveDialog();
    // Closes the popup, then tells the owner with the code and the low byte of the sub-dialog number.
    void CloseAndCallBack(uint8_t inCode);
    void CloseAndCallBack(uint8_t inCode, uint8_t inSubDialogNmr);
    // The label colours of the save popups.
    static constexpr Colour kTextColour = 0x0000;
    static constexpr Colour kBackColour = 0x7FFF;

    uint8_t GetChoice() const { return mChoice; }
    int32_t GetSubDialogNmr() const { return mSubDialogNmr; }
    bool IsSaveAsChosen() const { return mChoice == kChoiceSaveAs; }
    CCheckBox* GetSaveBox() const { return mSaveBox; }
    CCheckBox* GetSaveAsBox() const { return mSaveAsBox; }
    CSmallPrompt& GetNotSavedPrompt() { return mNotSavedPrompt; }

    // A save whose file could not be written: the popup closes as left (its owner's chain stops and
    // nothing is loaded), and an Ok prompt over the page says that inWhat was not saved.
    void CloseAsNotSaved(const char* inWhat);
    // After a preset save's answer: true when it failed, and then the popup closed as above, its
    // prompt saying "not saved", or "save incomplete" when the file was written but not its header
    // file (CProgramPreset::kSaveIncomplete).
    bool CloseOnFailedSave(int32_t inResult, const char* inWhat);

protected:
    // The two boxes follow mChoice: exactly one is checked.
    void CheckChoiceBoxes();
    void EnableChoice(CGraphic* inBox, CGraphic* inLabel, bool inEnabled);
    // The key rules shared by the popups with a name editor at item inNameItem.
    // Arrows while editing the name: next and previous character, cursor left and right.
    bool HandleNameArrows(CEditableLabel* inEditor, int8_t inNameItem, int32_t inControlId);
    // EXIT leaves edit mode, or closes as cancelled; Enter on "Save As" chooses it and edits the number.
    bool HandleExitAndSaveAs(int32_t inControlId, int32_t inValue, int8_t inNumberItem);
    // Leaving edit mode: the name editor stops, the numeric keys go back to their default owner.
    void LeaveEdit(CEditableLabel* inEditor, int8_t inNameItem);
    void TakeKeypad(NumericalPadListener* inKeypad);
    // After an editor finished: the numeric keys go back and the popup leaves edit mode.
    void AfterEditFinished();

    void* mContext;
    SaveDialogCallback mCallback;
    int32_t mSubDialogNmr;
    uint8_t mChoice = kChoiceSave;
    CCheckBox* mSaveBox;
    CLabel* mSaveLabel;
    CCheckBox* mSaveAsBox;
    CLabel* mSaveAsLabel;
    CLabel* mHintLabel;
    // Set while the popup is being popped, so that a callback can not pop it a second time.
    uint8_t mClosing = 0;

private:
    void CloseAndTell(const char* inWhat, const char* inOutcome);
    static void OnNotSavedAnswered(uint32_t inUserValue, uint8_t inChoice, void* inContext);

    CSmallPrompt mNotSavedPrompt;
};

}  // namespace UC
