// The rack panel of the ZR46 template: the thirteen mini panels of the instrument's front panel, a
// keyboard picture, section frames and the title; selecting a mini panel opens its zoom page.
#pragma once

#include "LowLevel/CDialog.h"

namespace UC {

class RackMiniModuleDialog;
class SynthModuleDialog;

class CZR46Dialog : public CDialog
{
public:
    static constexpr int32_t kPageCount = 13;
    static constexpr Colour kPanelGrey = 0x2528;
    static constexpr Colour kFrameGrey = 0x35AD;
    static constexpr Colour kOrange = 0x7EE9;

    CZR46Dialog();

    // Moves the orange highlight; always redraws. Negative indices go to 12, 13 and above to 0.
    void SetFocus(int8_t inIndex, bool inNoDraw) override;
    // Opens the zoom page of the section at a navigation index as a popup at its position.
    void SelectGraphic(int8_t inIndex) override;
    // At the end of a load shown on the panel: the panel binds the new program's parameters and
    // draws again.
    void OnPageEvent(int32_t inCode, int32_t inA, int32_t inB) override;

    // The zoom pages and mini panels in member order: Mod, Vco, Vcf, Vca, Touch, Presets, RingMod,
    // SubOsc, Feet, Mix, Touch2, KBDCtrl, Porta.
    SynthModuleDialog* GetPage(int32_t inMember) const;
    RackMiniModuleDialog* GetMiniPanel(int32_t inMember) const;
    // The same by navigation index.
    SynthModuleDialog* GetPageAt(int32_t inIndex) const;
    RackMiniModuleDialog* GetMiniPanelAt(int32_t inIndex) const;

private:
    SynthModuleDialog* mPages[kPageCount] = {};
    RackMiniModuleDialog* mMiniPanels[kPageCount] = {};
};

}  // namespace UC
