// The TV3 zoom page of ENV-1: attack, decay, sustain and release, key follow and the polarity switch.
#pragma once

#include "HighLevel/Template/TV3/CTV3ZoomPage.h"

namespace UC {

class CTV3ZoomENV1 : public CTV3ZoomPage
{
public:
    explicit CTV3ZoomENV1(CConnectionDialog* inUnused = nullptr, CConnectionDialog* inUnused2 = nullptr);
};

}  // namespace UC
