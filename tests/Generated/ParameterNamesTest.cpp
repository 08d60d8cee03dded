// The generated parameter names that pages, templates and display names quote, and the words without one.
#include <gtest/gtest.h>

#include "Generated/KALVEX/ModulesConf.h"

using namespace UC;

namespace {

// Looks up parameter names by module kind and word number, first where a name is expected and then
// where none is. The word number has a meaning only together with its kind: word 8 is "out gain"
// for kind 40 but "SLICE1 FX1" for kind 48.
TEST(ParameterNamesTest, QuotedNamesByKindAndWord)
{
    // Numbered names can follow the word number: for kind 10, "SLOT_ZONE 1" is word 51, so
    // "SLOT_ZONE 16" is word 51 + 15 = 66.
    const struct {
        ModuleKind kind;
        int32_t word;
        const char* name;
    } cases[] = {
        {3, 3, "synth type"},
        {3, 10, "coarse tune"},
        {3, 12, "wave out 1"},
        {3, 22, "internal pwm amt"},
        {2, 18, "output2 slope hislope"},
        {2, 27, "output3 loslope"},
        {4, 11, "type"},
        {6, 14, "pre decay time"},
        {8, 18, "wave out 3"},
        {9, 11, "gain ch5"},
        {10, 3, "ZONE1 MidiChannel"},
        {10, 5, "ZONE1 LoNote"},
        {10, 51, "SLOT_ZONE 1"},
        {10, 66, "SLOT_ZONE 16"},
        {11, 10, "env release time"},
        {28, 19, "Midi_Sync"},
        {40, 8, "out gain"},
        {42, 24, "free run"},
        {45, 6, "mEnableBend"},
        {46, 3, "Valid"},
        {46, 12, "SLICE1 CtrlMidiChan"},
        {46, 36, "SLICE4 Transpose"},
        {48, 19, "SLICE4 LEVEL"},
        {48, 27, "FX3 DRY WET"},
        {48, 8, "SLICE1 FX1"},
        {48, 22, "SLICE4 FX3"},
        {61, 12, "tempo div"},
        {64, 9, "seq pattern change mode"},
        {66, 19, "point5 Y"},
        {68, 7, "empty"},
        {68, 8, "SLICE1 q range"},
        {68, 142, "SLICE3 step 32"},
        {71, 7, "decay on"},
        {73, 9, "am_offset"},
        {80, 15, "footswitch assign"},
        {81, 26, "porta_switch"},
        {81, 29, "tv3_vco2_waveform"},
    };
    // Compares the text, not the address, and a null result fails the check without a crash.
    for (const auto& c : cases)
        EXPECT_STREQ(ModulesConf::GetParameterName(c.kind, c.word), c.name) << c.kind << ":" << c.word;
}

// Unnamed words can lie between named ones, as word 18 of kind 3 does between 12 and 22, or just
// past them: kind 68 has a name at 142 and none at 143.
TEST(ParameterNamesTest, WordsWithoutANameAnswerNone)
{
    const struct {
        ModuleKind kind;
        int32_t word;
    } cases[] = {{3, 2}, {3, 18}, {49, 7}, {68, 143}, {86, 3}, {-1, 3}, {0, 3},
                 // words whose names were only guessed from their neighbours
                 {2, 8}, {2, 35}, {10, 6}, {10, 15}, {10, 50}};
    // The answer must be a null pointer; an empty string would fail here.
    for (const auto& c : cases)
        EXPECT_EQ(ModulesConf::GetParameterName(c.kind, c.word), nullptr) << c.kind << ":" << c.word;
}

}  // namespace
