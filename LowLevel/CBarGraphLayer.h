// The grid drawn behind a row of sequencer step bars.
#pragma once

#include "LowLevel/CGraphic.h"

namespace UC {

class CBarGraphLayer : public CGraphic
{
public:
    explicit CBarGraphLayer(int32_t inLayout);
    // Ignored when built with layout 0 or already at the layout.
    void SetLayout(int32_t inLayout);
    void DrawContent() override;

    int32_t mLayout;
    Colour mLineColour = 0x7F9C;
    Colour mDotColour;

private:
    void SetLayoutSize();
};

}  // namespace UC
