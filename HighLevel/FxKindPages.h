// The editor pages of the effect kinds that only bind their controls: the empty slot, bit crusher,
// rotary speaker, reverb, chorus, distortion, dual phaser and ring modulator.
#pragma once

#include "HighLevel/CFxModuleDialog.h"

namespace UC {

#define UC_FX_LAYOUT_PAGE(Class)                              \
    class Class : public CFxLayoutPage                        \
    {                                                         \
    public:                                                   \
        explicit Class(CFxContainerInterface* inContainer);   \
    }

UC_FX_LAYOUT_PAGE(CNOFXDialog);
UC_FX_LAYOUT_PAGE(CBitCrusherDialog);
UC_FX_LAYOUT_PAGE(CWurvelDialog);
UC_FX_LAYOUT_PAGE(CReverbDialog);
UC_FX_LAYOUT_PAGE(CChorusDialog);
UC_FX_LAYOUT_PAGE(CDistortionDialog);
UC_FX_LAYOUT_PAGE(CDualPhaserDialog);
UC_FX_LAYOUT_PAGE(CRingModFxDialog);

#undef UC_FX_LAYOUT_PAGE

}  // namespace UC
