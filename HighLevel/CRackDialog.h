// The rack page of the product's own template: the modules of the current slot as 24 faceplates in
// three rows of eight, walked with the arrows and the encoder, with ADD, REMOVE and CHANGE.
#pragma once

#include <cstdint>

#include "HighLevel/CLayerTemplate.h"

namespace UC {

class CRackModule;
class CRawImage;
class CRectangle;

class CRackDialog : public CLayerTemplate
{
public:
    static constexpr int32_t kTileCount = 24;
    static constexpr int32_t kTilesPerRow = 8;
    static constexpr int32_t kScrewCount = 12;
    static constexpr int32_t kLastListedModule = 51;
    static constexpr int32_t kFakeDestination = 37;
    static constexpr Colour kFocusColour = 0x7C00;
    static constexpr int32_t kAddPlace = 3;
    static constexpr int32_t kRemovePlace = 4;
    static constexpr int32_t kChangePlace = 5;

    struct ModuleEntry
    {
        int8_t mModuleId;
        int8_t mSynthType;
    };
    static_assert(sizeof(ModuleEntry) == 2, "a module list entry is two signed bytes");

    CRackDialog();

    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    bool HasCustomMenuBarItem(int32_t inPlace) override;
    const char* GetMenuBarItemText(int32_t inPlace) override;
    bool IsMenuBarItemEnabled(int32_t inPlace) override;
    void OnMenuBarItemPressed(int32_t inPlace) override;
    void SetFocus(int8_t inIndex, bool inNoDraw) override;
    void SelectGraphic(int8_t inIndex) override;
    int8_t RemoveSelectedModule() override;
    void RebuildModuleList() override;
    void UpdateView() override;
    int8_t GetSelectedModule() override;
    void SelectModule(int8_t inModule) override;

    const ModuleEntry& GetEntry(int32_t inIndex) const { return mModuleList[inIndex]; }
    CRackModule* GetTile(int32_t inIndex) const { return mTiles[inIndex]; }
    int8_t GetLastFocus() const { return mRememberedFocus; }

private:
    // The focused entry; entry 0 while no tile has the focus.
    const ModuleEntry& FocusedEntry() const;
    // Gives a tile its frame-line colour and redraws it.
    void PaintTileFrame(int32_t inIndex, Colour inColour, bool inNoDraw);
    bool IsAddOpen();
    bool IsTypeMenuOpen();
    void InitTileNavigation();

    ModuleEntry mModuleList[kTileCount];
    CRectangle* mBackground;
    CRackModule* mTiles[kTileCount];
    CRawImage* mScrews[kScrewCount];
};

}  // namespace UC
