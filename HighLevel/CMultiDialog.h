// The SLOTS page: the four program slots of the multi as columns, the master level, the embedded
// program browser, deleting a slot and turning the current program into a new multi.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CLabel;
class CMultiSlice;
class CProgramBitmapSlider;
class CProgramBrowser;
class CSmallPrompt;
class ZonesDialog;

class CMultiDialog : public CDialog
{
public:
    static constexpr int32_t kZonesPlace = 1;
    static constexpr int32_t kConfigPlace = 3;
    static constexpr int32_t kDeletePlace = 7;
    static constexpr int32_t kSliceCount = 4;

    explicit CMultiDialog(ZonesDialog* inZones);
    ~CMultiDialog() override;

    void Update() override;
    void Activate() override;
    void Deactivate() override;
    void Initialize() override;
    void SetFocus(int8_t inIndex, bool inNoDraw) override;
    void MoveRight() override;
    void EncoderTurn(int16_t inDelta) override;
    void DeleteSlot();
    void OnSliceEvent(int16_t inEvent, int16_t inField);
    static void OnNewMultiConfirmed(uint32_t inUserValue, uint8_t inChoice, void* inContext);

    bool HasCustomMenuBarItem(int32_t inPlace) override;
    const char* GetMenuBarItemText(int32_t inPlace) override;
    bool IsMenuBarItemEnabled(int32_t inPlace) override;
    void OnMenuBarItemPressed(int32_t inPlace) override;
    bool IsMenuBarPlaceActive(int32_t inPlace) override;

    CMultiSlice* GetSlice(int32_t inIndex) const { return mSlices[inIndex]; }
    CProgramBrowser* GetBrowser() const { return mBrowser; }
    CSmallPrompt* GetPrompt() const { return mPrompt; }
    CProgramBitmapSlider* GetMasterLevel() const { return mMasterLevel; }

private:
    static void SliceTrampoline(int16_t inEvent, int16_t inField, void* inContext);
    // In program mode the focus on column 1 asks for a new multi.
    bool AskNewMulti();
    void OpenBrowser();
    int32_t UsedSlotCount() const;

    ZonesDialog* mZones;
    CMultiSlice* mSlices[kSliceCount];
    CProgramBitmapSlider* mMasterLevel;
    CProgramBrowser* mBrowser;
    CSmallPrompt* mPrompt;
};

}  // namespace UC
