// The MIDI mapping save popup: writes a program's CC mapping in place or as another user mapping,
// asking first when other programs use the destination.
#pragma once

#include "HighLevel/CBasicSaveDialog.h"
#include "HighLevel/CSeqPrompt.h"
#include "LowLevel/CEditableLabel.h"

namespace UC {

class CProgramPreset;
class CTextEditor;
struct MidiCCMapping;

class CMidiMappingSaveDialog : public CBasicSaveDialog, public CTextEditorListener
{
public:
    static constexpr int8_t kNumberItem = 2;
    static constexpr int8_t kNameItem = 3;
    static constexpr int16_t kWidth = 190;
    static constexpr int16_t kHeight = 100;

    // inSlotIndex: the program slot 0..3 of a sub-dialog, 0 for the popup that stands by itself.
    CMidiMappingSaveDialog(SaveDialogCallback inCallback, void* inContext, int32_t inSlotIndex,
                           int32_t inSubDialogNmr = -1);

    void PrepareToOpen(const char* inProjectText = nullptr) override;
    void Update() override;
    void Activate() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    bool HandleEditEvent(int32_t inControlId, int32_t inValue) override;
    void SelectGraphic(int8_t inIndex) override;
    void OnEditStarted(NumericalPadListener* inKeypad) override;
    void OnEditFinished(NumericalPadListener* inKeypad, const char* inText) override;

    uint8_t GetMappingNumber() const { return mMappingNumber; }
    const char* GetTitle() const;
    const char* GetNumberText() const;
    CTextEditor* GetNameEditor() const { return mNameEditor; }
    CSeqPrompt& GetPrompt() { return mPrompt; }

private:
    CProgramPreset* Program() const;
    bool IsFactoryMapping() const;
    void ShowMappingNumber();
    void Save();
    static void OnPromptAnswered(uint32_t inUserValue, uint8_t inChoice, void* inContext);

    uint8_t mMappingNumber = 0;
    CLabel* mTitle;
    CLabel* mMappingLabel;
    CLabel* mNumberLabel;
    CTextEditor* mNameEditor;
    CSeqPrompt mPrompt;
    int32_t mSlotIndex;
};

}  // namespace UC
