// The thirteen mini panels of the ZR46 rack panel, one class per front-panel section.
#pragma once

#include "HighLevel/Template/ZR46/CZR46MiniPanel.h"

namespace UC {

// Generates one class per use of the macro, each adding nothing to CZR46MiniPanel but a
// constructor that takes a normal and a highlight colour. The macro body stops before the
// semicolon, which each use supplies. The constructors are only declared here, so a new panel
// needs a matching definition as well as its line.
#define UC_ZR46_MINI_PANEL(Name)                                       \
    class Name : public CZR46MiniPanel                                 \
    {                                                                  \
    public:                                                            \
        Name(Colour inNormalColour, Colour inHighlightColour);         \
    }

UC_ZR46_MINI_PANEL(CZR46DialogMod);
UC_ZR46_MINI_PANEL(CZR46DialogVco);
UC_ZR46_MINI_PANEL(CZR46DialogVcf);
UC_ZR46_MINI_PANEL(CZR46DialogVca);
UC_ZR46_MINI_PANEL(CZR46DialogTouch);
UC_ZR46_MINI_PANEL(CZR46DialogRingMod);
UC_ZR46_MINI_PANEL(CZR46DialogSubOsc);
UC_ZR46_MINI_PANEL(CZR46DialogFeet);
UC_ZR46_MINI_PANEL(CZR46DialogPresets);
UC_ZR46_MINI_PANEL(CZR46DialogMix);
UC_ZR46_MINI_PANEL(CZR46DialogTouch2);
UC_ZR46_MINI_PANEL(CZR46DialogKBDCtrl);
UC_ZR46_MINI_PANEL(CZR46DialogPorta);

#undef UC_ZR46_MINI_PANEL

}  // namespace UC
