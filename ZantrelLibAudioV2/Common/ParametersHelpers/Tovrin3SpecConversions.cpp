// The switch panel of the Tovrin 3 template: integer copies of its type word, switches and VCO-1 waveform.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ControllerConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

using namespace ParameterFields;

constexpr int32_t kUnitSwitch = 8;

// The sliders (8, 9, 11), the LFO and VCO-2 waveforms (27, 29) and words 4..6 reach no word.
constexpr ParameterRow kPanelWords[] = {
    {3, 2, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},    // synth type
    {7, 3, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},    // vco_fm_switch
    {10, 4, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},   // vco_pwm_switch
    {12, 5, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},   // pedal_exp_switch
    {13, 6, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},   // vco_sync_switch
    {14, 7, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},   // vco2_lowrange_switch
    {15, 8, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},   // vcf_slope_switch
    {16, 9, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},   // vcf_envmod_switch
    {17, 10, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},  // vca_lfomod_switch
    {18, 11, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},  // env1_kbdfollow_switch
    {19, 12, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},  // env1_polarity_switch
    {20, 13, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},  // env2_kbdfollow_switch
    {21, 14, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},  // bend_vco1_switch
    {22, 15, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},  // bend_vco2_switch
    {23, 16, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},  // bend_vcf_switch
    {24, 17, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},  // auxlfomod_vco_switch
    {25, 18, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},  // auxlfomod_vcf_switch
    {26, 19, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},  // porta_switch
    {28, 20, &IntegerWord, &StoredNearestDisplay, kUnitSwitch},  // tv3_vco1_waveform
};

}  // namespace

// The kind has no block of its own in the size table; the program gives its module room for words 2..20, and
// the block view keeps any smaller block from being written past.
void Tovrin3SpecModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                            const ModuleToDspConversionTable&)
{
    WriteParameterRows(kPanelWords, inRecord, ioBlock);
}

void Tovrin3SpecParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                               ModuleDspBlock ioBlock)
{
    ConvertParameterRow(kPanelWords, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
