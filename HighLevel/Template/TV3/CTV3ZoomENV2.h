// The TV3 zoom page of ENV-2: attack, decay, sustain and release and key follow.
#pragma once

#include "HighLevel/Template/TV3/CTV3ZoomPage.h"

namespace UC {

class CTV3ZoomENV2 : public CTV3ZoomPage
{
public:
    explicit CTV3ZoomENV2(CConnectionDialog* inUnused = nullptr, CConnectionDialog* inUnused2 = nullptr);
};

}  // namespace UC
