// The common base of the program and multi save popups: the destination number, name and project
// of the preset to be written, the rules that keep the destination in the user range, the keys of
// the popup and the save chain that runs the popup's sub-dialogs before it writes the preset.
#pragma once

#include <cstdint>

#include "HighLevel/CBasicSaveDialog.h"
#include "HighLevel/PresetChooserComponent.h"
#include "LowLevel/CEditableLabel.h"

namespace UC {

class CLabel;
class CTextEditor;
class CTextEditorChoice;

class CSaveDialogAbstract : public CBasicSaveDialog, public PresetChooserListener, public CTextEditorListener
{
public:
    static constexpr int8_t kNumberItem = 2;
    static constexpr int8_t kNameItem = 3;
    static constexpr int8_t kFirstFieldItem = 4;
    static constexpr int32_t kSubDialogCount = 4;
    static constexpr int32_t kGivenProjectSize = 30;
    // The sub-dialog number of a chain started by SAVE.
    static constexpr uint8_t kStartedBySave = 255;
    static constexpr const char* kEmptyName = "- EMPTY -";
    static constexpr const char* kEmptySourceName = "?";

    CSaveDialogAbstract(SaveDialogCallback inCallback, void* inContext, int32_t inSubDialogNmr);
    // The sub-dialogs belong to the popup that built them.
    ~CSaveDialogAbstract() override;

    void PrepareToOpen(const char* inProjectText = nullptr) override;
    virtual void SetDestination(int32_t inNumber);
    void OnPresetChosen(int inNumber) override { SetDestination(inNumber); }
    void OnEditStarted(NumericalPadListener* inKeypad) override;
    void OnEditFinished(NumericalPadListener* inKeypad, const char* inText) override;
    virtual int32_t NextValidNumber(int32_t inNumber) = 0;
    virtual int32_t ClampNumber(int32_t inNumber) = 0;
    virtual bool IsCurrentFactoryPreset() = 0;
    virtual bool IsCurrentEmpty() = 0;
    virtual int32_t GetFirstFreeNumber() = 0;
    virtual void ShowDestination(int32_t inNumber, bool inRedraw, bool inShowSource, bool inClamp);
    virtual bool IsNumberEmpty(int32_t inNumber) = 0;
    virtual const char* GetPresetName(int32_t inNumber, bool inShowSource) = 0;
    virtual const char* GetPresetProject(int32_t inNumber) = 0;
    virtual bool IsPartModified(int32_t inSubDialogNumber) = 0;
    virtual void SavePreset() = 0;
    virtual int32_t GetSourceNumber() = 0;

    void Update() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    bool HandleEditEvent(int32_t inControlId, int32_t inValue) override;
    void Activate() override;
    void SelectGraphic(int8_t inIndex) override;

    // The save chain: 255 as the number when SAVE started it, else the sub-dialog that just closed.
    void ProceedSave(uint8_t inCode, uint8_t inSubDialogNumber);
    // ProceedSave as the callback of the sub-dialogs, with the owning popup as context.
    static void OnSubDialogClosed(uint8_t inCode, uint8_t inSubDialogNumber, void* inContext);

    int32_t GetDestination() const { return mDestination; }
    PresetChooserComponent* GetChooser() const { return mChooser; }
    CTextEditor* GetNameEditor() const { return mNameEditor; }
    CTextEditorChoice* GetProjectField() const { return mProjectField; }
    CBasicSaveDialog* GetSubDialog(int32_t inIndex) const;
    const char* GetTitle() const;

protected:
    bool IsEditingItem(int8_t inItem) const { return mEditing != 0 && mFocus == inItem; }
    void HandKeysBack();
    // The name as it is written: "- EMPTY -" becomes "?".
    const char* NameToWrite();
    void SetTitle(const char* inText);
    void EnableGraphic(CGraphic* inGraphic, bool inEnabled);
    // The subclass's navigation rows after the choice rules set the up-neighbours of items 2 and 3.
    void SetUpNeighbours(int8_t inFromNumber, int8_t inFromName);

    PresetChooserComponent* mChooser;
    CTextEditor* mNameEditor;
    CTextEditorChoice* mProjectField;
    int32_t mDestination = 0;
    CLabel* mProjectLabel;
    CLabel* mTitle = nullptr;
    int32_t mPresetKind = 0;
    CBasicSaveDialog* mSubDialogs[kSubDialogCount] = {};
    char mGivenProject[kGivenProjectSize] = {};
    uint8_t mHasGivenProject = 0;
};

}  // namespace UC
