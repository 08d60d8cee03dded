// The diagnostic dumps of a connection list.
#include <cstdio>

#include "Generated/KALVEX/ModulesConf.h"
#include "ZantrelLibAudioV2/Common/Connections/ConnectionManager.h"

namespace UC {
namespace {

// Prints a connection list as text on standard output, without changing it. DumpConnections writes
// the module counts and then one line per descriptor through DumpConnection, while DumpTokensStuff
// writes the token numbering and, given a map, how old tokens became new ones. Both stay silent
// unless forced or their mask bit is on for this manager's side. DumpConnectionDescriptor prints a
// lone descriptor under its own trace switch.
const char* LevelName(int32_t inLevel)
{
    static const char* const kNames[] = {"VOICE", "PROG", "TOP"};
    return (inLevel >= 0 && inLevel < 3) ? kNames[inLevel] : "?";
}

const char* LevelPrefix(int32_t inLevel)
{
    // Each prefix is five characters wide, the fallback included, so the kind names printed after
    // it line up.
    static const char* const kPrefixes[] = {"VOICE", "PROG_", "TOP__"};
    return (inLevel >= 0 && inLevel < 3) ? kPrefixes[inLevel] : "?????";
}

const char* KindShortName(int32_t inModuleId)
{
    // The name is tested for null because it goes straight to a %s of printf.
    const char* name = ModulesConf::GetModuleKindShortName(ModulesConf::GetModuleKind(inModuleId));
    return name != nullptr ? name : "?";
}

char PolarityLetter(int32_t inPolarity)
{
    // Any value other than 0 and 1 prints as I, not just 2.
    return inPolarity == 0 ? 'U' : inPolarity == 1 ? 'B' : 'I';
}

}  // namespace

void ConnectionManager::DumpConnection(int32_t inIndex) const
{
    // This is the only test here: no trace switch is asked, so a direct call with a valid index
    // prints at once.
    if (!IsIndex(inIndex))
        return;
    const ConnectionDescriptor& c = mConnections[inIndex];
    const int32_t source = c.GetOutputModuleId();
    const int32_t destination = c.GetInputModuleId();
    std::printf(" - [%2d] src [id %2d token %2d] %s %s-%d  out %2d (kind %d) -> dst [id %2d token %2d] %s %s-%d / "
                "inp %2d, pol %c, am %d%c\n",
                inIndex, source, GetTokenOfModule(source), LevelName(ModulesConf::GetModuleLevel(source)),
                KindShortName(source), ModulesConf::GetModuleInstance(source), c.GetOutputPort(), c.GetOutputType(),
                destination, GetTokenOfModule(destination), LevelName(ModulesConf::GetModuleLevel(destination)),
                KindShortName(destination), ModulesConf::GetModuleInstance(destination), c.GetInputPort(),
                PolarityLetter(c.GetPolarity()), c.GetAmount(), ' ');
}

void ConnectionManager::DumpConnections(bool inForce) const
{
    if (!inForce && !IsConnectionSideMaskOn(mConnectionSide, 0))
        return;
    std::printf("------- %s ConnectionManager::DumpConnections\n", SideName());
    std::printf(" - V-mod %d, P-mod %d, T-mod %d\n", mNumVoiceModules, mNumProgModules, mNumTopModules);
    for (int32_t i = 0; i < mConnectionsNumber; ++i)
        DumpConnection(i);
}

void ConnectionManager::DumpTokensStuff(const uint8_t* inTokenMap, bool inForce) const
{
    if (!inForce && !IsConnectionSideMaskOn(mConnectionSide, 1))
        return;
    std::printf("------- %s ConnectionManager::DumpTokensStuff\n", SideName());
    std::printf(" - module ids indexed by tokens\n");
    for (int32_t token = 0; token < mNumTokens; ++token) {
        const int32_t id = mModuleOfToken[token];
        std::printf("   - [token %d] id %02d, pool %d, kind %s\n", token, id,
                    GetModulePool(ModulesConf::GetModuleKind(id)), KindShortName(id));
    }
    // Without a map there is no renumbering to show, and the dump ends after the current tokens.
    if (inTokenMap == nullptr)
        return;
    std::printf(" - old to new tokens\n");
    for (int32_t token = 0; token < kMaxTokens; ++token) {
        // The map is indexed by old token and holds the new one. Names come from mModuleOfToken,
        // so it must already hold the new numbering, and entries other than kNoToken must be below
        // kMaxTokens.
        if (inTokenMap[token] != kNoToken)
            std::printf("   - [old token %02d] new token %02d / %s\n", token, inTokenMap[token],
                        KindShortName(mModuleOfToken[inTokenMap[token]]));
        else
            std::printf("   - [old token %02d] wasn't assigned\n", token);
    }
}

void ConnectionManager::DumpConnectionDescriptor(const ConnectionDescriptor& inDescriptor)
{
    if (!IsConnectionDescriptorTraceOn())
        return;
    const int32_t source = inDescriptor.GetOutputModuleId();
    const int32_t destination = inDescriptor.GetInputModuleId();
    // Instances print from 1 here but from 0 in DumpConnection: instance 0 ends in _1 here and in
    // -0 there.
    std::printf("  src %s%s_%d out %02d (kind %d) dst %s%s_%d inp %02d tag %d\n",
                LevelPrefix(ModulesConf::GetModuleLevel(source)), KindShortName(source),
                ModulesConf::GetModuleInstance(source) + 1, inDescriptor.GetOutputPort(), inDescriptor.GetOutputType(),
                LevelPrefix(ModulesConf::GetModuleLevel(destination)), KindShortName(destination),
                ModulesConf::GetModuleInstance(destination) + 1, inDescriptor.GetInputPort(), inDescriptor.GetTag());
}

}  // namespace UC
