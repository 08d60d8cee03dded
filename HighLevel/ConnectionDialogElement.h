// One row of a connection page: one port of a module of the current slot, the connections that
// leave or reach it, and the add, remove and replace operations that the page's popups ask for.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CKnob1;
class CLabel;
class CLabelController;
class GUIConnectionManager;

// The row's part of one connection: its two ends as the row's direction orders them.
struct RowConnectionEnds
{
    int32_t mSource;
    int32_t mSourcePort;
    int32_t mDestination;
    int32_t mDestinationPort;
};

class CConnectionDialogElement : public CDialog
{
public:
    static constexpr int32_t MAX_CONNECTIONS_NBR_IO = 16;
    static constexpr int32_t kTextSize = 40;
    static constexpr uint8_t kOutputRow = 0;
    static constexpr uint8_t kInputRow = 1;
    // The two amount controls, in the order of the connection's parameters (amount 0, polarity 1).
    static constexpr int32_t kAmount = 0;
    static constexpr int32_t kPolarity = 1;

    CConnectionDialogElement(bool inWithPortLabel, bool inWithAmount);

    // The row's port; the page sets the direction apart.
    void SetPortInfo(int32_t inModule, int32_t inModuleType, int32_t inPort, int32_t inSignalType);
    void UpdateLabels();
    void RefreshConnections();
    // The text of listed connection n into a buffer of kTextSize characters.
    void GetConnectionText(int32_t inIndex, char* outText);
    void SelectConnection(int32_t inIndex);
    void ShowSelectedConnection();
    void ClearSelection();
    int32_t FindConnection(int32_t inModule, int32_t inPort, int32_t inTag) const;
    bool IsConnectionEditable(int32_t inIndex);
    void AddConnection(int32_t inModule, int32_t inPort, int32_t inModuleType);
    void ReplaceConnection(int32_t inModule, int32_t inPort, int32_t inIndex, int32_t inModuleType);
    void RemoveConnection(int32_t inIndex);
    void SetPanelColour(Colour inColour);
    void SetLabelColour(Colour inColour);

    void Enable() override;
    void UnbindParameter() override;

    bool IsInUse() const { return mModule != -1; }
    bool HasAmount() const { return mWithAmount; }
    int32_t GetConnectionCount() const { return mCount; }
    int8_t GetSelectedConnection() const { return mSelectedConnection; }
    int8_t GetModule() const { return mModule; }
    uint8_t GetPort() const { return mPort; }
    int8_t GetModuleType() const { return mModuleType; }
    uint8_t GetSignalType() const { return mSignalType; }
    int32_t GetOtherModule(int32_t inIndex) const { return IsListed(inIndex) ? mOtherModule[inIndex] : -1; }
    uint8_t GetOtherPort(int32_t inIndex) const { return IsListed(inIndex) ? mOtherPort[inIndex] : 0xFF; }
    int32_t GetTag(int32_t inIndex) const { return IsListed(inIndex) ? mTag[inIndex] : -1; }
    CLabel* GetPortLabel() const { return mPortLabel; }
    CLabel* GetConnectionLabel() const { return mConnectionLabel; }
    CKnob1* GetAmountKnob() const { return mAmountKnob; }
    CLabelController* GetPolarityControl() const { return mPolarityControl; }

    // 0 output row, 1 input row; set by the page after SetPortInfo.
    uint8_t mDirection = kOutputRow;
    // Set by a page that manages the row's list itself: the page's refresh leaves the row alone.
    bool mHeld = false;

private:
    bool IsListed(int32_t inIndex) const { return inIndex >= 0 && inIndex < mCount; }
    void FreeEntries();
    void List(int32_t inOtherModule, int32_t inOtherPort, int32_t inIndex, int32_t inTag);
    RowConnectionEnds EndsWith(int32_t inOtherModule, int32_t inOtherPort) const;
    RowConnectionEnds EndsOf(int32_t inIndex) const { return EndsWith(mOtherModule[inIndex], mOtherPort[inIndex]); }
    // The synth type of each end, in the order of the ends.
    void EndTypes(int32_t inOtherType, int32_t* outSourceType, int32_t* outDestinationType) const;
    void UpdateControlsState();
    void ShowAmountControls(bool inShow, bool inKnobEnabled, bool inPolarityEnabled);
    // The amount knob (kAmount) or the polarity control (kPolarity) unbound, disabled and cleared.
    void ReleaseControl(int32_t inKind);
    void UnbindControls();
    void ShowText(const char* inText);
    // Steps 1 to 4 of an add or a replace: the new end's tag check and the new pair's amount and
    // polarity. False (reported) for a duplicate.
    bool PrepareNewEnd(int32_t inModule, int32_t inPort, int32_t inModuleType, RowConnectionEnds* outEnds,
                       uint16_t* outAmount, int32_t* outPolarity);
    static GUIConnectionManager& Connections();

    CLabel* mPortLabel = nullptr;
    CLabel* mConnectionLabel = nullptr;
    CKnob1* mAmountKnob = nullptr;
    CLabelController* mPolarityControl = nullptr;
    int8_t mModule = -1;
    uint8_t mPort = 0;
    int8_t mModuleType = 0;
    uint8_t mSignalType = 0;
    int32_t mOtherModule[MAX_CONNECTIONS_NBR_IO];
    uint8_t mOtherPort[MAX_CONNECTIONS_NBR_IO];
    uint8_t mConnectionIndex[MAX_CONNECTIONS_NBR_IO];
    int32_t mTag[MAX_CONNECTIONS_NBR_IO];
    int32_t mCount = 0;
    int8_t mSelectedConnection = -1;
    bool mWithAmount;
};

}  // namespace UC
