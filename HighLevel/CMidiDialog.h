// The MIDI page: the MIDI CC mapping of the current program slot, which stored mapping it is, the
// 128 CCs with what each is bound to, binding a CC to a module parameter, "Reload", "Save" and "Save As".
#pragma once

#include <cstdint>

#include "HighLevel/MidiMapping.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CNaviguableMenu.h"

namespace UC {

class CLabel;
class CMidiAssignMenu;
class CPopupMenu;

class CMidiDialog : public CDialog, public CNaviguableMenuListener
{
public:
    static constexpr int32_t kModuleRows = 96;
    static constexpr int32_t kParameterRows = 148;
    static constexpr int32_t kEntryTextSize = 64;
    enum Item : int8_t
    {
        kMappingItem = 0,
        kCCListItem = 1,
        kReloadItem = 2,
        kSaveItem = 3,
        kSaveAsItem = 4,
        kItemCount = 5,
    };
    enum MenuId : int32_t
    {
        kMappingMenu = 0,
        kCCMenu = 1,
        kModuleMenu = 2,
        kParameterMenu = 3,
    };

    CMidiDialog();
    ~CMidiDialog() override;

    void Initialize() override;
    void Activate() override;
    void Update() override;
    void Deactivate() override;
    void SelectGraphic(int8_t inIndex) override;
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;

    void FillMappingList();
    void FillCCList();
    void RefreshButtons(bool inDraw);
    void BuildModuleMenu();
    void BuildParameterMenu(int32_t inModuleRow);

    // The text of a CC entry of the slot's program: "None" for an entry that names no module,
    // "???" for the parts that name nothing.
    static void GetEntryText(int32_t inTarget, MidiCCEntry inEntry, char* outText, int32_t inTextSize);

    CMidiAssignMenu* GetCCList() const { return mCCList; }
    CPopupMenu* GetModuleMenu() const { return mModuleMenu; }
    CPopupMenu* GetParameterMenu() const { return mParameterMenu; }
    CPopupMenu* GetMappingList() const { return mMappingList; }
    CLabel* GetMappingLabel() const { return mMappingLabel; }
    CLabel* GetButton(int8_t inItem) const { return mButtons[inItem - kReloadItem]; }
    int8_t GetModuleRowId(int32_t inRow) const { return inRow >= 1 && inRow <= mModuleRowCount ? mModuleRows[inRow - 1] : -1; }
    int32_t GetParameterRowIndex(int32_t inRow) const { return inRow >= 0 && inRow < mParameterRowCount ? mParameterRows[inRow] : -1; }

private:
    static int32_t Target();
    static MidiCCMapping& Mapping();
    bool KeepsParameter(int32_t inModuleId, UIParameter* inParameter) const;
    bool HasAssignableParameter(int32_t inModuleId) const;
    void AddModuleRow(int32_t inModuleId);
    void AfterEntryChange();

    CLabel* mMappingLabel;
    CMidiAssignMenu* mCCList;
    CPopupMenu* mModuleMenu;
    CPopupMenu* mParameterMenu;
    CPopupMenu* mMappingList;
    CLabel* mButtons[3];
    // After the "None" row: the module of each row, -1 for a heading.
    int8_t mModuleRows[kModuleRows] = {};
    int32_t mModuleRowCount = 0;
    int32_t mParameterRows[kParameterRows] = {};
    int32_t mParameterRowCount = 0;
    uint8_t mMappingRows[kMidiMappingCount] = {};
    int32_t mMappingRowCount = 0;
};

}  // namespace UC
