// Output-list lookups of the connection page.
#include "HighLevel/ConnectionDialog.h"

#include "Generated/KALVEX/ModuleConnectionLists.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "LowLevel/ReportAssert.h"

namespace UC {
namespace {

// Reports every argument out of range; the list is empty unless all are in range.
ModulePortList OutputList(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType, int32_t inConnectionType)
{
    const bool argumentsOk = ModulesConf::CheckConnectionArguments(inModuleKind, inModuleLevel, inSynthType);
    const bool typeOk = UC_ASSERT_TEXT((inConnectionType >= 0) && (inConnectionType < kModuleOutputType_NUMBER_OF_TYPES),
                                      "(inConnectionType>=0)&&(inConnectionType<kModuleOutputType_NUMBER_OF_TYPES)");
    if (!(argumentsOk && typeOk))
        return {0, nullptr};
    return GetModuleOutputList(inModuleKind, inModuleLevel, inSynthType, inConnectionType);
}

}  // namespace

uint8_t CConnectionDialog::CountModuleOutputs(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                              int32_t inConnectionType)
{
    const ModulePortList list = OutputList(inModuleKind, inModuleLevel, inSynthType, inConnectionType);
    uint8_t count = 0;
    for (int32_t i = 0; i < list.mCount; ++i)
        count += list.mEntries[i].mFlag == 0 ? 1 : 0;
    return count;
}

int8_t CConnectionDialog::GetModuleOutputPort(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                              int32_t inConnectionType, int32_t inEntry)
{
    const ModulePortList list = OutputList(inModuleKind, inModuleLevel, inSynthType, inConnectionType);
    if (inEntry < 0 || inEntry >= list.mCount || list.mEntries[inEntry].mFlag != 0)
        return -1;
    return list.mEntries[inEntry].mPort;
}

}  // namespace UC
