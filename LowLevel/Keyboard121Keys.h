// The nine-octave strip that shows the note range of one keyboard zone of the multi.
#pragma once

#include "LowLevel/CGraphic.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class Keyboard121Keys : public CGraphic, public UIParameterListener
{
public:
    explicit Keyboard121Keys(Point inPosition = Point{0, 0});
    void DrawContent() override;
    // Zone parameters of the top level's module 81: the zone's on switch, low and high note.
    virtual void ZoneParameterChanged(UIParameter* inParameter, int16_t inValue);
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override { ZoneParameterChanged(inParameter, inValue); }
    // Redraws when visible and active.
    void Update() override;

    int32_t mLowKey = 0;
    int32_t mHighKey = 127;
    int32_t mZoneOn = 1;

private:
    // The left edge of a note's cell and its right edge (left + width), kept inside the strip.
    int32_t CellEdge(int32_t inNote, bool inRight) const;
};

}  // namespace UC
