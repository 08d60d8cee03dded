// Port names of the module kinds: inputs and outputs, numbered from 0 in this order.
#include "Generated/KALVEX/ModulesConfTables.h"

namespace UC {
namespace {

// Gives each module kind the display names of its input and output ports, as constant data with no
// code run at start-up. A name's place in its array is its port number, and the small templates
// pair each array with its length to form one row of kModulePortNames, which is indexed by kind.
// GetInputName and GetOutputName pick the row, then check the port against the stored count before
// reading a name. The names play no part in whether a port can be connected; CanConnectInput and
// CanConnectOutput search the connection lists for that.
constexpr const char* kOutputsAudioIN[] = {"Audio L", "Audio R"};
constexpr const char* kOutputsKeyTrigg[] = {"TRIG"};
// KF n sits at port n and Trig n at port n + 5, so Trig 1 is port 6 and Trig 4 is port 9. A name
// inserted before VELOCITY would break both rules and shift the later ports.
constexpr const char* kOutputsKeyboard[] = {"TRIG",     "KF 1",   "KF 2",   "KF 3",   "KF 4",
                                            "VELOCITY", "Trig 1", "Trig 2", "Trig 3", "Trig 4"};
// FM is port 0 and AM port 1 here, while the Lfo inputs have AM at 1 and FM at 2. The same name
// does not mean the same port number in another kind.
constexpr const char* kInputsOscillator[] = {"FM", "AM", "PWM", "SYNC"};
constexpr const char* kOutputsOscillator[] = {"AUDIO", "SYNC"};
constexpr const char* kInputsFilter[] = {"AUDIO", "FM", "RM", "AM"};
constexpr const char* kOutputsFilter[] = {"AUDIO"};
// REL is port 3 and SUS port 4, not the usual attack, decay, sustain, release order. Swapping them
// to look conventional would label both ports wrongly.
constexpr const char* kInputsEnvelope[] = {"TRIG", "ATT", "DEC", "REL", "SUS", "AM"};
constexpr const char* kOutputsEnvelope[] = {"OUTPUT", "END"};
constexpr const char* kInputsVca[] = {"AUDIO", "ENV", "AM", "PAN"};
constexpr const char* kOutputsVca[] = {"Audio L", "Audio R"};
constexpr const char* kInputsLfo[] = {"TRIG", "AM", "FM", "PWM"};
constexpr const char* kOutputsLfo[] = {"OUTPUT"};
// Audio n is port n - 1, which leaves AM at port 5, the last of the six.
constexpr const char* kInputsMiniMixer[] = {"Audio 1", "Audio 2", "Audio 3", "Audio 4", "Audio 5", "AM"};
constexpr const char* kOutputsMiniMixer[] = {"AUDIO"};
constexpr const char* kInputsRingModFx[] = {"Audio L", "Audio R", "MULT", "TRIG"};
constexpr const char* kOutputsRingModFx[] = {"Audio L", "Audio R"};
// Not interchangeable with the RingModFx inputs above: TRIG is port 0 here but port 3 there, and
// MULT happens to be port 2 in both.
constexpr const char* kInputsRingMod[] = {"TRIG", "AUDIO", "MULT", "HFO_FREQ", "HFO_AMOUNT", "DC_OFFSET", "AM"};
constexpr const char* kOutputsRingMod[] = {"AUDIO"};
constexpr const char* kInputsVarShift[] = {"AUDIO", "FM", "AM"};
constexpr const char* kOutputsVarShift[] = {"Audio A", "Audio B", "MIX"};
// The four audio inputs take ports 0 to 3, so Mod X is 4, Mod Y is 5 and TRIG is 6.
constexpr const char* kInputsJoyMixer[] = {"Audio A", "Audio B", "Audio C", "Audio D", "Mod X", "Mod Y", "TRIG"};
constexpr const char* kOutputsJoyMixer[] = {"AUDIO"};
constexpr const char* kInputsBypass[] = {"Audio L", "Audio R"};
constexpr const char* kOutputsBypass[] = {"Audio L", "Audio R"};
constexpr const char* kInputsBitCrusher[] = {"Audio 1", "Audio 2", "BITDEPTH", "DOWNSAMPLE"};
constexpr const char* kOutputsBitCrusher[] = {"Audio 1", "Audio 2"};
constexpr const char* kInputsChorus[] = {"Audio 1", "Audio 2", "DELAY", "RATE", "DEPTH", "FEEDBACK"};
constexpr const char* kOutputsChorus[] = {"Audio 1", "Audio 2"};
// Shared by four rows of the table: kinds 28, 34, 40 and 76. A port added or renamed here changes
// all of them, so a kind that needs different names must get an array of its own.
constexpr const char* kInputsDelay[] = {"Audio 1", "Audio 2"};
// Shared by the same four kinds as kInputsDelay.
constexpr const char* kOutputsDelay[] = {"Audio 1", "Audio 2"};
// The parameters are grouped by name and then by channel: both FEEDBACK ports (2 and 3) come
// before both DAMPING ports (4 and 5).
constexpr const char* kInputsReverb[] = {"Audio 1",      "Audio 2",     "FEEDBACK_CH1",
                                         "FEEDBACK_CH2", "DAMPING_CH1", "DAMPING_CH2"};
constexpr const char* kOutputsReverb[] = {"Audio 1", "Audio 2"};
constexpr const char* kInputsDistortion[] = {"Audio 1", "Audio 2", "DRIVE", "FEEDBACK"};
constexpr const char* kOutputsDistortion[] = {"Audio 1", "Audio 2"};
constexpr const char* kInputsSequencer[] = {"TRIG", "RATE"};
// Runs in groups of three, so group n starts at port 3 * (n - 1). For group 3 that gives Out 3 at
// port 6, ACCENT 3 at 7 and Trig 3 at 8.
constexpr const char* kOutputsSequencer[] = {"Out 1",  "ACCENT 1", "Trig 1",   "Out 2", "ACCENT 2",
                                             "Trig 2", "Out 3",    "ACCENT 3", "Trig 3"};
// The inputs cover X, Y and Z, but the outputs below have only X and Y, so input and output
// numbers do not line up by axis.
constexpr const char* kInputsVortan[] = {"TRIG", "FM_X", "FM_Y", "FM_Z"};
constexpr const char* kOutputsVortan[] = {"LFO_X", "LFO_Y", "Out X", "Out Y"};
// Pairs in the order L, R: n_L is port 2 * (n - 1) and n_R the one after it, so 3_L is port 4 and
// 3_R is port 5.
constexpr const char* kInputsMulti[] = {"1_L", "1_R", "2_L", "2_R", "3_L", "3_R", "4_L", "4_R"};
constexpr const char* kOutputsMulti[] = {"Audio L", "Audio R"};
constexpr const char* kOutputsProgInputs[] = {"Pitch Bend", "Pressure", "Mod Wheel", "Expression", "Ribbon"};
// Has the same names as kInputsMulti but is a separate array, so a change to one kind leaves the
// other as it is.
constexpr const char* kInputsFXMixer[] = {"1_L", "1_R", "2_L", "2_R", "3_L", "3_R", "4_L", "4_R"};
constexpr const char* kOutputsFXMixer[] = {"Audio L", "Audio R"};
// The two audio ports come first, so Mod n is port n + 1: Mod 1 is port 2 and Mod 8 is port 9.
constexpr const char* kInputsEffect[] = {"Audio L", "Audio R", "Mod 1", "Mod 2", "Mod 3",
                                         "Mod 4",   "Mod 5",   "Mod 6", "Mod 7", "Mod 8"};
constexpr const char* kOutputsEffect[] = {"Audio L", "Audio R"};
// X and Y alternate, so pair n starts at port 2 * (n - 1); Out X3 is port 4 and Out Y3 is port 5.
constexpr const char* kOutputsAdvJoystick[] = {"Out X1", "Out Y1", "Out X2", "Out Y2", "Out X3", "Out Y3"};
constexpr const char* kOutputsAdvancedPan[] = {"Out 1", "Out 2", "Out 3", "Out 4"};
constexpr const char* kInputsFakeDestination[] = {"AUDIO"};
constexpr const char* kInputsEnv2D[] = {"TRIG"};
constexpr const char* kOutputsEnv2D[] = {"Out A", "Out B", "Out C", "Out D"};
constexpr const char* kInputsWaveTableOsc[] = {"FM", "AM"};
constexpr const char* kOutputsWaveTableOsc[] = {"AUDIO"};
// TRIG comes first, which puts FM at port 1 and AM at port 2, one higher than in the WaveTableOsc
// inputs.
constexpr const char* kInputsToneWheels[] = {"TRIG", "FM", "AM"};
constexpr const char* kOutputsToneWheels[] = {"AUDIO"};
constexpr const char* kInputsCVModulator[] = {"CV", "AM"};
constexpr const char* kOutputsCVModulator[] = {"CV CV"};

template <int32_t I, int32_t O>
constexpr ModulePortNames Ports(const char* const (&inInputs)[I], const char* const (&inOutputs)[O])
{
    // Filled by position, so this must match the field order of ModulePortNames: inputs, input
    // count, outputs, output count.
    return {inInputs, I, inOutputs, O};
}

// For a kind with no outputs. C++ has no zero-length arrays to pass to Ports, so the missing side
// is a null pointer with count 0, and the count check rejects any port before the pointer is used.
template <int32_t I>
constexpr ModulePortNames InputsOnly(const char* const (&inInputs)[I])
{
    return {inInputs, I, nullptr, 0};
}

// The mirror case, for kinds that have outputs but no inputs.
template <int32_t O>
constexpr ModulePortNames OutputsOnly(const char* const (&inOutputs)[O])
{
    return {nullptr, 0, inOutputs, O};
}

}  // namespace

// Rows are matched to kinds by position alone; the numbers in the row comments are not checked. A
// row left out in the middle would move every later kind to its neighbour's names and still
// compile, with the last row filled with nulls and zeros. A kind without port names keeps its
// place with an empty row. GetOutputName also returns null for kinds above KIND_WURVEL, so output
// names added to a later row stay hidden until that limit is raised.
const ModulePortNames kModulePortNames[MAX_MODULE_KIND] = {
    OutputsOnly(kOutputsAudioIN),                      // 0 AudioIN
    OutputsOnly(kOutputsKeyTrigg),                     // 1 KeyTrigg
    OutputsOnly(kOutputsKeyboard),                     // 2 Keyboard
    Ports(kInputsOscillator, kOutputsOscillator),      // 3 Oscillator
    Ports(kInputsFilter, kOutputsFilter),              // 4 Filter
    {nullptr, 0, nullptr, 0},                          // 5 DualFilter
    Ports(kInputsEnvelope, kOutputsEnvelope),          // 6 Envelope
    Ports(kInputsVca, kOutputsVca),                    // 7 Vca
    Ports(kInputsLfo, kOutputsLfo),                    // 8 Lfo
    Ports(kInputsMiniMixer, kOutputsMiniMixer),        // 9 MiniMixer
    {nullptr, 0, nullptr, 0},                          // 10 ZonesConfig
    Ports(kInputsRingModFx, kOutputsRingModFx),        // 11 RingModFx
    {nullptr, 0, nullptr, 0},                          // 12 Formant
    Ports(kInputsRingMod, kOutputsRingMod),            // 13 RingMod
    Ports(kInputsVarShift, kOutputsVarShift),          // 14 VarShift
    {nullptr, 0, nullptr, 0},                          // 15 Sample
    Ports(kInputsJoyMixer, kOutputsJoyMixer),          // 16 JoyMixer
    {nullptr, 0, nullptr, 0},                          // 17 TrigDelays
    {nullptr, 0, nullptr, 0},                          // 18 EnvFollower
    {nullptr, 0, nullptr, 0},                          // 19 ElecSwitch
    {nullptr, 0, nullptr, 0},                          // 20 Trigger
    {nullptr, 0, nullptr, 0},                          // 21 VoltProc
    Ports(kInputsBypass, kOutputsBypass),              // 22 Bypass
    Ports(kInputsBitCrusher, kOutputsBitCrusher),      // 23 BitCrusher
    Ports(kInputsChorus, kOutputsChorus),              // 24 Chorus
    {nullptr, 0, nullptr, 0},                          // 25 Flanger
    {nullptr, 0, nullptr, 0},                          // 26 Phaser
    {nullptr, 0, nullptr, 0},                          // 27 DualFx
    Ports(kInputsDelay, kOutputsDelay),                // 28 Delay
    Ports(kInputsReverb, kOutputsReverb),              // 29 Reverb
    {nullptr, 0, nullptr, 0},                          // 30 HQReverb
    {nullptr, 0, nullptr, 0},                          // 31 AutoPan
    Ports(kInputsDistortion, kOutputsDistortion),      // 32 Distortion
    {nullptr, 0, nullptr, 0},                          // 33 Mixer20
    Ports(kInputsDelay, kOutputsDelay),                // 34 ParamEQ
    {nullptr, 0, nullptr, 0},                          // 35 PingPongDelay
    {nullptr, 0, nullptr, 0},                          // 36 AnalogChorus
    {nullptr, 0, nullptr, 0},                          // 37 AnalogFlanger
    {nullptr, 0, nullptr, 0},                          // 38 AnalogPhaser
    {nullptr, 0, nullptr, 0},                          // 39 AnalogDelay
    Ports(kInputsDelay, kOutputsDelay),                // 40 AnalogDualPhaser
    Ports(kInputsSequencer, kOutputsSequencer),        // 41 Sequencer
    Ports(kInputsVortan, kOutputsVortan),              // 42 Vortan
    {nullptr, 0, nullptr, 0},                          // 43 Noise
    {nullptr, 0, nullptr, 0},                          // 44 AmbientNoise
    {nullptr, 0, nullptr, 0},                          // 45 ProgramHeader
    Ports(kInputsMulti, kOutputsMulti),                // 46 Multi
    OutputsOnly(kOutputsProgInputs),                   // 47 ProgInputs
    Ports(kInputsFXMixer, kOutputsFXMixer),            // 48 FXMixer
    Ports(kInputsEffect, kOutputsEffect),              // 49 Effect
    {nullptr, 0, nullptr, 0},                          // 50 Connections
    {nullptr, 0, nullptr, 0},                          // 51 ScreenEncoders
    {nullptr, 0, nullptr, 0},                          // 52 ProgramMacro
    OutputsOnly(kOutputsAdvJoystick),                  // 53 AdvJoystick
    {nullptr, 0, nullptr, 0},                          // 54 FixedFilterBank
    {nullptr, 0, nullptr, 0},                          // 55 GlobalKernelLevels
    {nullptr, 0, nullptr, 0},                          // 56 Coords
    OutputsOnly(kOutputsAdvancedPan),                  // 57 AdvancedPan
    {nullptr, 0, nullptr, 0},                          // 58 FakeSource
    {nullptr, 0, nullptr, 0},                          // 59 SampleServerSettings
    {nullptr, 0, nullptr, 0},                          // 60 Switcher
    {nullptr, 0, nullptr, 0},                          // 61 Arpeggio
    InputsOnly(kInputsFakeDestination),                // 62 FakeDestination
    {nullptr, 0, nullptr, 0},                          // 63 Compressor
    {nullptr, 0, nullptr, 0},                          // 64 GlobalKernelSettings
    {nullptr, 0, nullptr, 0},                          // 65 AdvDualLfo
    Ports(kInputsEnv2D, kOutputsEnv2D),                // 66 Env2D
    Ports(kInputsWaveTableOsc, kOutputsWaveTableOsc),  // 67 WaveTableOsc
    {nullptr, 0, nullptr, 0},                          // 68 Sequence
    {nullptr, 0, nullptr, 0},                          // 69 FloatingCoords
    {nullptr, 0, nullptr, 0},                          // 70 KalvexFakeEnv2D
    {nullptr, 0, nullptr, 0},                          // 71 DravikSpec
    Ports(kInputsToneWheels, kOutputsToneWheels),      // 72 ToneWheels
    Ports(kInputsCVModulator, kOutputsCVModulator),    // 73 CVModulator
    {nullptr, 0, nullptr, 0},                          // 74 SimpleFilter
    {nullptr, 0, nullptr, 0},                          // 75 SampleOscillator
    Ports(kInputsDelay, kOutputsDelay),                // 76 Wurvel
    {nullptr, 0, nullptr, 0},                          // 77 WexaSpec
    {nullptr, 0, nullptr, 0},                          // 78 NadrelQXSpec
    {nullptr, 0, nullptr, 0},                          // 79 Nadrel4Spec
    {nullptr, 0, nullptr, 0},                          // 80 ZR46Spec
    {nullptr, 0, nullptr, 0},                          // 81 Tovrin3Spec
    {nullptr, 0, nullptr, 0},                          // 82 KarplusStrong
    {nullptr, 0, nullptr, 0},                          // 83 SpringMass
    {nullptr, 0, nullptr, 0},                          // 84 ADSProgSpec
    {nullptr, 0, nullptr, 0},                          // 85 ADSTopSpec
};

}  // namespace UC
