// The TV3 zoom page of the high-pass filter: its cut-off frequency.
#pragma once

#include "HighLevel/Template/TV3/CTV3ZoomPage.h"

namespace UC {

class CTV3ZoomHPF : public CTV3ZoomPage
{
public:
    explicit CTV3ZoomHPF(CConnectionDialog* inUnused = nullptr, CConnectionDialog* inUnused2 = nullptr);
};

}  // namespace UC
