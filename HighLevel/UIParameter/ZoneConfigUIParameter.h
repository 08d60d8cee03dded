// A word of the current multi's keyboard zones (module 81 of the top level): a refresh of a Local
// word hands the whole zone configuration to the I/O driver.
#pragma once

#include "HighLevel/UIParameter/KalvexUIParameter.h"

namespace UC {

class ZoneConfigUIParameter : public KalvexUIParameter
{
public:
    ZoneConfigUIParameter(int32_t inIndex, bool inCustomRange, int16_t inMin, int16_t inMax);
    void Refresh(bool inIndexed, int16_t inIndex) override;
};

}  // namespace UC
