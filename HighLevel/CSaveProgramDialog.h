// The program save popup: writes the program of program mode or of one multi slot, with its type,
// after the optional pattern and MIDI mapping save popups of its two question rows.
#pragma once

#include "HighLevel/CSaveDialogAbstract.h"

namespace UC {

class CCheckBox;
class CProgramPreset;
class CRoundedRectangle;

class CSaveProgramDialog : public CSaveDialogAbstract
{
public:
    static constexpr int8_t kTypeItem = 4;
    static constexpr int8_t kProjectItem = 5;
    static constexpr int8_t kMappingItem = 6;
    static constexpr int32_t kSequenceSubDialog = 0;
    static constexpr int32_t kMappingSubDialog = 1;
    static constexpr int16_t kWidth = 260;
    static constexpr int16_t kBaseHeight = 135;
    static constexpr int16_t kRowHeight = 20;
    static constexpr int32_t kOtherType = 14;

    CSaveProgramDialog(SaveDialogCallback inCallback, void* inContext, int32_t inSubDialogNmr = -1);

    void PrepareToOpen(const char* inProjectText = nullptr) override;
    int32_t NextValidNumber(int32_t inNumber) override;
    int32_t ClampNumber(int32_t inNumber) override;
    bool IsCurrentFactoryPreset() override;
    bool IsCurrentEmpty() override;
    int32_t GetFirstFreeNumber() override;
    void ShowDestination(int32_t inNumber, bool inRedraw, bool inShowSource, bool inClamp) override;
    bool IsNumberEmpty(int32_t inNumber) override;
    const char* GetPresetName(int32_t inNumber, bool inShowSource) override;
    const char* GetPresetProject(int32_t inNumber) override;
    bool IsPartModified(int32_t inSubDialogNumber) override;
    void SavePreset() override;
    int32_t GetSourceNumber() override;
    void Update() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void SelectGraphic(int8_t inIndex) override;
    virtual void UpdateTitle();

    // The type recorded in a header as the type field shows it: 14 "Other" outside 0..14.
    static int32_t ShownType(int32_t inRecordedType);

    CTextEditorChoice* GetTypeField() const { return mTypeField; }
    CCheckBox* GetSequenceBox() const { return mSequenceBox; }
    CCheckBox* GetMappingBox() const { return mMappingBox; }
    CLabel* GetSequenceLabel() const { return mSequenceLabel; }
    CLabel* GetMappingLabel() const { return mMappingLabel; }

private:
    bool IsStandAlone() const { return mSubDialogNmr < 0; }
    // The program slot 0..3 of the question rows and of the sub-dialogs.
    int32_t RowSlot() const;
    CProgramPreset* SourceProgram() const;
    void SetSequenceRow();
    void SetMappingRow();
    void ShowRow(CCheckBox* inBox, CLabel* inLabel, bool inShown);
    void PlaceRows();
    void MoveChild(CGraphic* inGraphic, int16_t inX, int16_t inY);

    CLabel* mTypeLabel;
    CTextEditorChoice* mTypeField;
    CCheckBox* mSequenceBox;
    CCheckBox* mMappingBox;
    CLabel* mSequenceLabel;
    CLabel* mMappingLabel;
    CRoundedRectangle* mBackground;
};

}  // namespace UC
