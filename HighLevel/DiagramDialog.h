// The patch page: the current slot's voice modules as 30 boxes on the synth diagram's grid, with the
// cables routed through the gaps between the boxes, a cursor, and the add, remove, change, move and
// view commands of the menu bar.
#pragma once

#include <cstdint>

#include "HighLevel/CLayerTemplate.h"
#include "HighLevel/SynthDiagram.h"

namespace UC {

// Declares a dialog layer that overrides the CLayerTemplate hooks for drawing, events, focus,
// selection and menu bar items, and adds cable routing on top. Each link index picks one
// CableRoute, while use counts are kept per column gap and per row channel, so the routing state
// is addressed by link, column and row rather than by box. The index getters read these arrays
// directly, so callers must stay inside SynthDiagram's limits.
class CLabel;
class CRectangle;

// The route of one cable; a slot of 0 means the cable does not use that gap or channel.
struct CableRoute
{
    // Rows and columns are signed bytes, unlike the unsigned slots, so a negative position can be
    // stored but a grid size above 127 could not.
    int8_t mSourceRow;
    int8_t mSourceColumn;
    uint8_t mSourceGapSlot;
    uint8_t mSourceChannelSlot;
    int8_t mDestinationRow;
    int8_t mEntryColumn;
    uint8_t mEntryGapSlot;
    uint8_t mDestinationChannelSlot;
    uint8_t mDirect;
};

class CDiagramDialog : public CLayerTemplate
{
public:
    // Sizes the label array at one entry per grid cell, so a change to the SynthDiagram grid
    // resizes it too.
    static constexpr int32_t kCellCount = SynthDiagram::kRows * SynthDiagram::kColumns;
    static constexpr int16_t kBoxWidth = 36;
    static constexpr int16_t kBoxHeight = 20;
    static constexpr uint8_t kMaxChannelSlot = 15;
    static constexpr uint8_t kCrowdedChannelSlot = 8;
    static constexpr int32_t kCrowdedSlotTotal = 36;

    CDiagramDialog();

    void DrawContent() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void Activate() override;
    void Deactivate() override;
    bool HasCustomMenuBarItem(int32_t inPlace) override;
    const char* GetMenuBarItemText(int32_t inPlace) override;
    bool IsMenuBarItemEnabled(int32_t inPlace) override;
    void OnMenuBarItemPressed(int32_t inPlace) override;
    void CustomizeMenuBarItem(int32_t inPlace, CLabel* ioLabel) override;
    void SetFocus(int8_t inIndex, bool inNoDraw) override;
    void SelectGraphic(int8_t inIndex) override;
    int8_t RemoveSelectedModule() override;
    void RebuildModuleList() override;
    void UpdateView() override;
    int8_t GetSelectedModule() override;
    void SelectModule(int8_t inModule) override;

    void BuildConnections();
    void UpdateCablePath();
    void UpdateLabels();
    void DrawAllConnections();
    // Both cells are taken by non-const reference, so drawing a cable may also change them;
    // IsRowPathFree promises not to.
    void DrawConnection(SynthDiagramCell& ioSource, SynthDiagramCell& ioDestination, uint8_t inInputType,
                        int32_t inLink);
    void SetMoveMode(bool inOn);
    static Colour GetSynthTypeColour(int32_t inSynthType);

    bool IsMoveMode() const { return mMoveMode; }
    uint8_t GetViewMode() const { return mViewMode; }
    // No range check: inIndex must be 0 to kCellCount - 1.
    CLabel* GetLabel(int32_t inIndex) const { return mLabels[inIndex]; }
    const CableRoute& GetRoute(int32_t inLink) const { return mRoutes[inLink]; }
    int32_t GetColumnX(int32_t inColumn) const { return mColumnX[inColumn]; }
    int32_t GetRowY(int32_t inRow) const { return mRowY[inRow]; }
    int32_t GetGapUse(int32_t inColumn) const { return mGapUse[inColumn]; }
    int32_t GetChannelUse(int32_t inRow) const { return mChannelUse[inRow]; }

private:
    void ArrowStep(int32_t inControl);
    void PressCell();
    void AddFreeAmplifier();
    bool IsAmplifierPlace() const;
    bool CanAddModule() const;
    void CloseOpenPopup();
    void Route();
    // The counter is passed by reference, so taking a slot can update the caller's count.
    uint8_t TakeSlot(int32_t& ioCount);
    bool IsRowPathFree(const SynthDiagramCell& inSource, const SynthDiagramCell& inDestination);
    void PlaceLabels();

    CRectangle* mBackground;
    CLabel* mLabels[kCellCount];
    bool mMoveMode = false;
    uint8_t mViewMode = 0;
    // Starts at the larger limit, 15; being a member and not a constant, it can be lowered at run
    // time.
    uint8_t mMaxChannelSlot = kMaxChannelSlot;
    int32_t mCurrentLink = 0;
    // Zero-filled, so before any routing every link has slot 0 everywhere and uses no gap or
    // channel.
    CableRoute mRoutes[SynthDiagram::kMaxLinks] = {};
    int32_t mColumnX[SynthDiagram::kColumns] = {};
    int32_t mRowY[SynthDiagram::kRows] = {};
    int32_t mGapUse[SynthDiagram::kColumns] = {};
    int32_t mChannelUse[SynthDiagram::kRows] = {};
};

}  // namespace UC
