// The program's PERF page: for now it shows its name.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class ProgramModDialog : public CNamedPage
{
public:
    ProgramModDialog() : CNamedPage("ProgramModDialog") {}
};

}  // namespace UC
