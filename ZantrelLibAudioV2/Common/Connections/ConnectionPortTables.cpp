// Port tables of the connection list, derived from the generated port names and connection lists.
#include "ZantrelLibAudioV2/Common/Connections/ConnectionPortTables.h"

#include <array>

#include "Generated/KALVEX/ModuleConnectionLists.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "Generated/KALVEX/ModulesConfTables.h"
#include "HighLevel/Template/Template.h"

namespace UC {
namespace {

bool ListHoldsPort(const ModulePortList& inList, int32_t inPort)
{
    for (int32_t i = 0; i < inList.mCount; ++i)
        if (inList.mEntries[i].mPort == inPort)
            return true;
    return false;
}

std::array<int32_t, MAX_MODULE_ID> BuildInputBases()
{
    std::array<int32_t, MAX_MODULE_ID> bases{};
    int32_t next = 0;
    for (int32_t id = 0; id < MAX_MODULE_ID; ++id) {
        bases[id] = next;
        next += GetModuleInputCount(ModulesConf::GetModuleKind(id));
    }
    return bases;
}

// The walk over every list of the kind; a load asks it for each connection, so the ports below
// kTabledOutputPorts are answered from a table of its results built once.
int32_t FindOutputSignalType(ModuleKind inKind, int32_t inPort)
{
    for (int32_t level = LEVEL_VOICE; level < LEVEL_FXMIX; ++level)
        for (int32_t synthType = 0; synthType < MAX_SYNTH_TYPES; ++synthType)
            for (int32_t list = 0; list < kModuleOutputType_NUMBER_OF_TYPES; ++list)
                if (ListHoldsPort(GetModuleOutputList(inKind, level, synthType, list), inPort))
                    return list;
    return 0;
}

constexpr int32_t kTabledOutputPorts = 32;
using OutputTypeTable = std::array<std::array<int8_t, kTabledOutputPorts>, MAX_MODULE_KIND>;

OutputTypeTable BuildOutputTypes()
{
    OutputTypeTable types{};
    for (int32_t kind = 0; kind < MAX_MODULE_KIND; ++kind)
        for (int32_t port = 0; port < kTabledOutputPorts; ++port)
            types[kind][port] = static_cast<int8_t>(FindOutputSignalType(static_cast<ModuleKind>(kind), port));
    return types;
}

}  // namespace

int32_t GetOutputSignalType(ModuleKind inKind, int32_t inPort)
{
    if (!IsModuleKind(inKind))
        return 0;
    static const OutputTypeTable sTypes = BuildOutputTypes();
    if (inPort >= 0 && inPort < kTabledOutputPorts)
        return sTypes[inKind][inPort];
    return FindOutputSignalType(inKind, inPort);
}

int32_t GetModuleInputCount(ModuleKind inKind)
{
    return IsModuleKind(inKind) ? kModulePortNames[inKind].mInputCount : 0;
}

int32_t GetModuleOutputCount(ModuleKind inKind)
{
    return IsModuleKind(inKind) ? kModulePortNames[inKind].mOutputCount : 0;
}

int32_t GetModuleInputBase(int32_t inModuleId)
{
    static const std::array<int32_t, MAX_MODULE_ID> sBases = BuildInputBases();
    return (inModuleId >= 0 && inModuleId < MAX_MODULE_ID) ? sBases[inModuleId] : -1;
}

int32_t GetModulePool(ModuleKind)
{
    // The pool of each kind is not known here; every kind counts in pool 0.
    return 0;
}

}  // namespace UC
