// Module kinds, levels and the bounds of the generated module tables.
#pragma once

#include <cstdint>

namespace UC {

// The number of a DSP module type; indexes every per-kind table.
using ModuleKind = int32_t;

// One more than the last kind, 85; kinds run from 0 to 85.
constexpr int32_t MAX_MODULE_KIND = 86;
// Ids run from 0 to 93. The bound sizes the id table and the block pointers of a program; surplus
// table rows fail to compile, while missing ones would be filled with zeros.
constexpr int32_t MAX_MODULE_ID = 94;

// The values are written out because the generated tables use the bare numbers; renumbering a kind
// here would not change their rows.
enum : ModuleKind {
    // Zero is a real kind, so a zeroed row reads as this one and 0 cannot stand for "no kind".
    KIND_AUDIOIN = 0,
    KIND_KEYTRIGG = 1,
    KIND_KEYBOARD = 2,
    KIND_OSCILLATOR = 3,
    KIND_FILTER = 4,
    KIND_DUALFILTER = 5,
    KIND_ENVELOPE = 6,
    KIND_VCA = 7,
    // Exists at voice and at program level, with a connection row for each: input port 3 carries
    // modulation kind 3 at program level and none at voice level.
    KIND_LFO = 8,
    KIND_MINIMIXER = 9,
    KIND_ZONESCONFIG = 10,
    KIND_RINGMODFX = 11,
    KIND_FORMANT = 12,
    KIND_RINGMOD = 13,
    KIND_VARSHIFT = 14,
    KIND_SAMPLE = 15,
    KIND_JOYMIXER = 16,
    KIND_TRIGDELAYS = 17,
    KIND_ENVFOLLOWER = 18,
    KIND_ELECSWITCH = 19,
    KIND_TRIGGER = 20,
    KIND_VOLTPROC = 21,
    KIND_BYPASS = 22,
    KIND_BITCRUSHER = 23,
    KIND_CHORUS = 24,
    KIND_FLANGER = 25,
    KIND_PHASER = 26,
    KIND_DUALFX = 27,
    KIND_DELAY = 28,
    KIND_REVERB = 29,
    KIND_HQREVERB = 30,
    KIND_AUTOPAN = 31,
    KIND_DISTORTION = 32,
    KIND_MIXER20 = 33,
    KIND_PARAMEQ = 34,
    KIND_PINGPONGDELAY = 35,
    KIND_ANALOGCHORUS = 36,
    KIND_ANALOGFLANGER = 37,
    KIND_ANALOGPHASER = 38,
    KIND_ANALOGDELAY = 39,
    KIND_ANALOGDUALPHASER = 40,
    KIND_SEQUENCER = 41,
    KIND_VORTAN = 42,
    KIND_NOISE = 43,
    KIND_AMBIENTNOISE = 44,
    KIND_PROGRAMHEADER = 45,
    KIND_MULTI = 46,
    KIND_PROGINPUTS = 47,
    KIND_FXMIXER = 48,
    KIND_EFFECT = 49,
    KIND_CONNECTIONS = 50,
    KIND_SCREENENCODERS = 51,
    KIND_PROGRAMMACRO = 52,
    KIND_ADVJOYSTICK = 53,
    KIND_FIXEDFILTERBANK = 54,
    KIND_GLOBALKERNELLEVELS = 55,
    KIND_COORDS = 56,
    KIND_ADVANCEDPAN = 57,
    KIND_FAKESOURCE = 58,
    KIND_SAMPLESERVERSETTINGS = 59,
    KIND_SWITCHER = 60,
    KIND_ARPEGGIO = 61,
    // Present at all three levels, as ids 37, 70 and 92, and served by a single connection row for
    // levels 0, 1 and 2.
    KIND_FAKEDESTINATION = 62,
    KIND_COMPRESSOR = 63,
    KIND_GLOBALKERNELSETTINGS = 64,
    KIND_ADVDUALLFO = 65,
    KIND_ENV2D = 66,
    KIND_WAVETABLEOSC = 67,
    KIND_SEQUENCE = 68,
    KIND_FLOATINGCOORDS = 69,
    KIND_KALVEXFAKEENV2D = 70,
    KIND_DRAVIKSPEC = 71,
    KIND_TONEWHEELS = 72,
    KIND_CVMODULATOR = 73,
    KIND_SIMPLEFILTER = 74,
    KIND_SAMPLEOSCILLATOR = 75,
    KIND_WURVEL = 76,
    KIND_WEXASPEC = 77,
    KIND_NADRELQXSPEC = 78,
    KIND_NADREL4SPEC = 79,
    KIND_ZR46SPEC = 80,
    KIND_TOVRIN3SPEC = 81,
    KIND_KARPLUSSTRONG = 82,
    KIND_SPRINGMASS = 83,
    KIND_ADSPROGSPEC = 84,
    KIND_ADSTOPSPEC = 85,
};

// Module levels: per voice, per program, once for the instrument.
enum : int32_t {
    // The levels are also bit positions in the level masks of the connection lists: levels 0, 1
    // and 2 together make the mask 7.
    LEVEL_VOICE = 0,
    LEVEL_PROGRAM = 1,
    LEVEL_TOP = 2,
    // Serves as the exclusive upper bound in the connection list lookup, so no list can be found
    // for this level itself.
    LEVEL_FXMIX = 3,
};

// Signal types of the connection lists: output lists 0..5, input lists 0..6.
constexpr int32_t kModuleOutputType_NUMBER_OF_TYPES = 6;
constexpr int32_t kModuleInputType_NUMBER_OF_TYPES = 7;

// A kind is used directly as an array index, so negative values and 86 upwards are refused. True
// does not mean that a table has a row for it: kind 5 passes but has no connection lists.
constexpr bool IsModuleKind(int32_t inKind)
{
    return inKind >= 0 && inKind < MAX_MODULE_KIND;
}

}  // namespace UC
