// The module ids 0..93: kind, level, instance within the kind at that level, long and short names.
#pragma once

#include "Generated/KALVEX/ModulesConfTables.h"

namespace UC {

// Maps a module id to its kind, level and instance, with the row position being the id. Rows are
// grouped by level: 0..51 voice, 52..79 program, 80..93 top. Instances restart at 0 for each kind
// and level, so Lfo is 0..3 at ids 26..29 and 0..1 at ids 53 and 54. Names repeat, as "Lfo 1" at
// 26 and 53, and cannot serve as keys. ModuleDspLayout picks block sizes through the kind here and
// adds them up in id order, so moving or inserting a row shifts the data of later ids and the id
// ranges of its size exceptions.
inline constexpr ModuleIdRow kModuleIdTable[MAX_MODULE_ID] = {
    {2, 0, 0, "Keyboard", "KBD1"},                  // 0
    {3, 0, 0, "Oscillator 1", "OSC1"},              // 1
    {3, 0, 1, "Oscillator 2", "OSC2"},              // 2
    {3, 0, 2, "Oscillator 3", "OSC3"},              // 3
    {3, 0, 3, "Oscillator 4", "OSC4"},              // 4
    {3, 0, 4, "Oscillator 5", "OSC5"},              // 5
    {3, 0, 5, "Oscillator 6", "OSC6"},              // 6
    {3, 0, 6, "Oscillator 7", "OSC7"},              // 7
    {3, 0, 7, "Oscillator 8", "OSC8"},              // 8
    {3, 0, 8, "Oscillator 9", "OSC9"},              // 9
    {4, 0, 0, "Filter 1", "FLT1"},                  // 10
    {4, 0, 1, "Filter 2", "FLT2"},                  // 11
    {4, 0, 2, "Filter 3", "FLT3"},                  // 12
    {4, 0, 3, "Filter 4", "FLT4"},                  // 13
    {6, 0, 0, "Envelope 1", "ENV1"},                // 14
    {6, 0, 1, "Envelope 2", "ENV2"},                // 15
    {6, 0, 2, "Envelope 3", "ENV3"},                // 16
    {6, 0, 3, "Envelope 4", "ENV4"},                // 17
    {6, 0, 4, "Envelope 5", "ENV5"},                // 18
    {6, 0, 5, "Envelope 6", "ENV6"},                // 19
    {6, 0, 6, "Envelope 7", "ENV7"},                // 20
    {6, 0, 7, "Envelope 8", "ENV8"},                // 21
    {7, 0, 0, "Vca 1", "OUT1"},                     // 22
    {7, 0, 1, "Vca 2", "OUT2"},                     // 23
    {7, 0, 2, "Vca 3", "OUT3"},                     // 24
    {7, 0, 3, "Vca 4", "OUT4"},                     // 25
    {8, 0, 0, "Lfo 1", "LFO1"},                     // 26
    {8, 0, 1, "Lfo 2", "LFO2"},                     // 27
    {8, 0, 2, "Lfo 3", "LFO3"},                     // 28
    {8, 0, 3, "Lfo 4", "LFO4"},                     // 29
    {9, 0, 0, "MiniMixer 1", "Mix1"},               // 30
    {9, 0, 1, "MiniMixer 2", "Mix2"},               // 31
    {9, 0, 2, "MiniMixer 3", "Mix3"},               // 32
    {9, 0, 3, "MiniMixer 4", "Mix4"},               // 33
    {13, 0, 0, "RingMod", "RMod1"},                 // 34
    {14, 0, 0, "VarShift", "VS1"},                  // 35
    {16, 0, 0, "JoyMixer", "JOYMIX1"},              // 36
    {62, 0, 0, "FakeDestination", "none1"},         // 37
    {67, 0, 0, "WaveTableOsc 1", "WTOSC1"},         // 38
    {67, 0, 1, "WaveTableOsc 2", "WTOSC2"},         // 39
    {67, 0, 2, "WaveTableOsc 3", "WTOSC3"},         // 40
    {67, 0, 3, "WaveTableOsc 4", "WTOSC4"},         // 41
    {72, 0, 0, "ToneWheels 1", "WHEEL1"},           // 42
    {72, 0, 1, "ToneWheels 2", "WHEEL2"},           // 43
    {73, 0, 0, "CVModulator 1", "CVMod1"},          // 44
    {73, 0, 1, "CVModulator 2", "CVMod2"},          // 45
    {73, 0, 2, "CVModulator 3", "CVMod3"},          // 46
    {73, 0, 3, "CVModulator 4", "CVMod4"},          // 47
    {73, 0, 4, "CVModulator 5", "CVMod5"},          // 48
    {73, 0, 5, "CVModulator 6", "CVMod6"},          // 49
    {73, 0, 6, "CVModulator 7", "CVMod7"},          // 50
    {73, 0, 7, "CVModulator 8", "CVMod8"},          // 51
    {1, 1, 0, "KeyTrigg", "KTRG1"},                 // 52
    {8, 1, 0, "Lfo 1", "LFO1"},                     // 53
    {8, 1, 1, "Lfo 2", "LFO2"},                     // 54
    {41, 1, 0, "Sequencer", "Seq1"},                // 55
    {42, 1, 0, "Vortan", "Vrtn1"},                  // 56
    {45, 1, 0, "ProgramHeader", "none1"},           // 57
    {47, 1, 0, "ProgInputs", "PgIn1"},              // 58
    {48, 1, 0, "FXMixer", "FXMix1"},                // 59
    {49, 1, 0, "Effect 1", "none1"},                // 60
    {49, 1, 1, "Effect 2", "none2"},                // 61
    {49, 1, 2, "Effect 3", "none3"},                // 62
    {50, 1, 0, "Connections", "none1"},             // 63
    {51, 1, 0, "ScreenEncoders", "none1"},          // 64
    {52, 1, 0, "ProgramMacro", "none1"},            // 65
    {53, 1, 0, "AdvJoystick", "AdvJoy1"},           // 66
    {56, 1, 0, "Coords", "Coords1"},                // 67
    {57, 1, 0, "AdvancedPan", "AdvPan1"},           // 68
    {61, 1, 0, "Arpeggio", "Arpeggio1"},            // 69
    {62, 1, 0, "FakeDestination", "none1"},         // 70
    {66, 1, 0, "Env2D", "Env2D1"},                  // 71
    {68, 1, 0, "Sequence 1", "Seq1"},               // 72
    {68, 1, 1, "Sequence 2", "Seq2"},               // 73
    {71, 1, 0, "DravikSpec", "Dravik1"},            // 74
    {77, 1, 0, "WexaSpec", "WEXA1"},                // 75
    {78, 1, 0, "NadrelQXSpec", "NadrelQX1"},        // 76
    {79, 1, 0, "Nadrel4Spec", "Nadrel41"},          // 77
    {80, 1, 0, "ZR46Spec", "ZR461"},                // 78
    {81, 1, 0, "Tovrin3Spec", "Tovrin31"},          // 79
    {0, 2, 0, "Inputs", "AudioIN1"},                // 80
    {10, 2, 0, "ZonesConfig", "ZoneConf1"},         // 81
    {46, 2, 0, "Multi", "Multi1"},                  // 82
    {51, 2, 0, "ScreenEncoders 1", "none1"},        // 83
    {51, 2, 1, "ScreenEncoders 2", "none2"},        // 84
    {51, 2, 2, "ScreenEncoders 3", "none3"},        // 85
    {51, 2, 3, "ScreenEncoders 4", "none4"},        // 86
    {52, 2, 0, "ProgramMacro 1", "none1"},          // 87
    {52, 2, 1, "ProgramMacro 2", "none2"},          // 88
    {52, 2, 2, "ProgramMacro 3", "none3"},          // 89
    {52, 2, 3, "ProgramMacro 4", "none4"},          // 90
    {55, 2, 0, "GlobalKernelLevels", "GlbLev1"},    // 91
    {62, 2, 0, "FakeDestination", "none1"},         // 92
    {64, 2, 0, "GlobalKernelSettings", "KSTING1"},  // 93
};

}  // namespace UC
