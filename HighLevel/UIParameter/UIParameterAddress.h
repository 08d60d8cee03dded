// Parameter addresses: the target, the module id and the parameter index, and the connection key.
#pragma once

#include <cstdint>

namespace UC {

// The first part of every address.
using SysexTarget = int8_t;

enum : SysexTarget {
    SYSEX_TARGET_TOP_LEVEL = 0,
    SYSEX_TARGET_PROGRAM1 = 1,
    SYSEX_TARGET_PROGRAM2 = 2,
    SYSEX_TARGET_PROGRAM3 = 3,
    SYSEX_TARGET_PROGRAM4 = 4,
    SYSEX_TARGET_SYSTEM = 17,
    SYSEX_TARGET_SEQUENCER = 18,      // only in the preset manager's address look-up
    SYSEX_TARGET_FIRST_PROGRAM = 19,  // only in the preset manager's address look-up: the program of slot 1
    SYSEX_TARGET_NUMBER = 20,
};

constexpr int32_t TOTAL_SLICE_NUMBER = 4;

constexpr bool IsProgramTarget(int32_t inTarget)
{
    return inTarget >= SYSEX_TARGET_PROGRAM1 && inTarget <= SYSEX_TARGET_PROGRAM4;
}

// The number of a module inside its target: real modules 0..93, fake modules 94..99.
using ModuleId = int8_t;

enum : ModuleId {
    MODULE_ID_FIRST_PROGRAM = 52,
    MODULE_ID_FIRST_EFFECT = 60,
    MODULE_ID_CONNECTIONS = 63,
    MODULE_ID_SCREEN_ENCODERS = 64,
    MODULE_ID_PROGRAM_MACRO = 65,
    MODULE_ID_FIRST_TOP = 80,
    MODULE_ID_ZONES = 81,
    MODULE_ID_MULTI = 82,
    MODULE_ID_GLOBAL_LEVELS = 91,
    MODULE_ID_KERNEL_SETTINGS = 93,
    MODULE_ID_OSC_MACRO = 94,
    MODULE_ID_FILTER_MACRO = 95,
    MODULE_ID_LFO_MACRO = 96,
    MODULE_ID_ENV_MACRO = 97,
    MODULE_ID_DRAVIK_FAKE = 98,
    MODULE_ID_SEQUENCE_SELECTION = 99,
};

constexpr int32_t DRAVIK_FAKE_NB_PARAMETERS = 6;

// The key under which a parameter object is found.
struct UIParameterAddress
{
    SysexTarget mTarget;
    ModuleId mModuleId;
    int32_t mParameterIndex;
};

constexpr bool operator==(const UIParameterAddress& inA, const UIParameterAddress& inB)
{
    return inA.mTarget == inB.mTarget && inA.mModuleId == inB.mModuleId && inA.mParameterIndex == inB.mParameterIndex;
}
constexpr bool operator!=(const UIParameterAddress& inA, const UIParameterAddress& inB)
{
    return !(inA == inB);
}
constexpr bool operator<(const UIParameterAddress& inA, const UIParameterAddress& inB)
{
    if (inA.mTarget != inB.mTarget) {
        return inA.mTarget < inB.mTarget;
    }
    if (inA.mModuleId != inB.mModuleId) {
        return inA.mModuleId < inB.mModuleId;
    }
    return inA.mParameterIndex < inB.mParameterIndex;
}

// The parameter index of a connection of module 63: which connection, and amount (kind 0) or polarity (kind 1).
enum : int32_t {
    CONNECTION_KEY_AMOUNT = 0,
    CONNECTION_KEY_POLARITY = 1,
};

// Each field must fit its bit range: module ids below 128, ports and tag below 16.
constexpr int32_t MakeConnectionKey(int32_t inSource, int32_t inOutput, int32_t inTag, int32_t inDestination,
                                    int32_t inInput, int32_t inKind)
{
    return inSource * (1 << 20) + inOutput * (1 << 16) + inTag * (1 << 12) + inDestination * (1 << 4) + inInput +
           inKind * (1 << 28);
}
constexpr int32_t ConnectionKeySource(int32_t inKey)
{
    return (inKey >> 20) & 0xFF;
}
constexpr int32_t ConnectionKeyOutput(int32_t inKey)
{
    return (inKey >> 16) & 0xF;
}
constexpr int32_t ConnectionKeyTag(int32_t inKey)
{
    return (inKey >> 12) & 0xF;
}
constexpr int32_t ConnectionKeyDestination(int32_t inKey)
{
    return (inKey >> 4) & 0xFF;
}
constexpr int32_t ConnectionKeyInput(int32_t inKey)
{
    return inKey & 0xF;
}
constexpr int32_t ConnectionKeyKind(int32_t inKey)
{
    return (inKey >> 28) & 0xF;
}

}  // namespace UC
