// The left part of the LFO 1 and LFO 2 pages: the mono LFO's settings and the connection rows of its
// four inputs and its output.
#pragma once

#include <cstdint>

#include "HighLevel/ConnectionDialog.h"
#include "HighLevel/ProgramPageParts.h"

namespace UC {

class CKnob1;
class CLabel;
class CLabelController;
class SimpleGraphicControl;

class CProgramLFOLeftDialog : public CConnectionDialog
{
public:
    static constexpr int16_t kWidth = 218;
    static constexpr int16_t kHeight = 177;
    static constexpr int32_t kFirstModule = 53;
    static constexpr int32_t kRowCount = 5;
    static constexpr int32_t kNavCount = 21;
    static constexpr int32_t kRate = 8;
    static constexpr int32_t kShape = 9;
    static constexpr int32_t kWidthIndex = 10;
    static constexpr int32_t kSync = 11;
    static constexpr int32_t kDelay = 13;
    static constexpr int32_t kFadeIn = 14;

    CProgramLFOLeftDialog(int32_t inIndex, SubPageExitCallback inCallback, void* inOwner);

    // Refreshes the rows and rebinds the six controls to module 53 + index of the current slot.
    void Update() override;
    // The dialog handling, given the event a second time when it does not take it.
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void Initialize() override {}

    CLabel* GetTitle() const { return mTitle; }
    CLabel* GetRowTitle(int32_t inRow) const { return mRowTitles[inRow]; }
    // The rate, width, delay and fade-in knobs, then the sync and shape values.
    SimpleGraphicControl* GetControl(int32_t inIndex) const;

private:
    void AddRow(int32_t inRow, int32_t inPort, int32_t inSignalType, uint8_t inDirection, const char* inTitle,
                int16_t inY);

    CLabel* mTitle;
    CKnob1* mKnobs[4] = {};
    CLabelController* mSyncValue;
    CLabelController* mShapeValue;
    CLabel* mRowTitles[kRowCount] = {};
    void* mOwner;
    SubPageExitCallback mCallback;
    int32_t mIndex;
};

}  // namespace UC
