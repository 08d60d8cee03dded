// The connection page's lookups over the module port tables: which outputs of a kind a page offers.
#pragma once

#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"

namespace UC {

class CConnectionDialog
{
public:
    // Entries of output list inConnectionType (0..5) whose flag byte is 0; 0 where there is no list.
    static uint8_t CountModuleOutputs(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                      int32_t inConnectionType);
    // The port of entry n of that list; -1 where there is no list or entry n is flagged.
    static int8_t GetModuleOutputPort(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                      int32_t inConnectionType, int32_t inEntry);
};

}  // namespace UC
