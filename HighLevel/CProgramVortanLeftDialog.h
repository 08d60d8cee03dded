// The Vortan page, the working half of page 11: the three LFOs of the program's Vortan module (56),
// their phase angle and MIDI sync, the two output rows and a fixed diagram of the LFO vectors.
#pragma once

#include <cstdint>

#include "HighLevel/ConnectionDialog.h"
#include "HighLevel/ProgramPageParts.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CKnob1;
class CLabel;
class CLabelController;

class CProgramVortanLeftDialog : public CConnectionDialog, public UIParameterListener
{
public:
    static constexpr int16_t kWidth = 218;
    static constexpr int16_t kHeight = 177;
    static constexpr int32_t kVortanModule = 56;
    static constexpr int32_t kSyncParameter = 23;
    static constexpr int32_t kNavCount = 17;
    static constexpr int32_t kFieldCount = 7;
    static constexpr int32_t kKnobCount = 4;
    static constexpr int32_t kExitControl = 189;

    CProgramVortanLeftDialog(SubPageExitCallback inExitCallback, void* inExitContext);

    void Update() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void UnbindParameters() override;
    // The sync parameter changed: the three rate fields re-read and redraw their texts.
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;

    // In the order sync, shape A, rate A, shape B, rate B, shape Phi, rate Phi.
    CLabelController* GetField(int32_t inIndex) const { return mFields[inIndex]; }
    // In the order amount A, amount B, amount Phi, phi.
    CKnob1* GetKnob(int32_t inIndex) const { return mKnobs[inIndex]; }

private:
    void AddStaticGraphics();
    void AddRow(int32_t inRow);
    void AddControls();

    CLabelController* mFields[kFieldCount] = {};
    CKnob1* mKnobs[kKnobCount] = {};
    void* mExitContext;
    SubPageExitCallback mExitCallback;
};

}  // namespace UC
