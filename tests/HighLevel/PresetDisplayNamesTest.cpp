// Display names of modules, parameters and ports.
#include <gtest/gtest.h>

#include <string>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "SharedSources/PresetManagerDef.h"
#include "ProgramModelFixture.h"

using namespace UC;

namespace {

using PresetDisplayNamesTest = ProgramModelFixture;

// Two number ranges appear side by side here. The kind calls take a module kind alone, the module
// calls a target and a module number: kind 3 is "Oscillator", while module 3 is "Oscillator 3".
// Passing one for the other still gives a plausible name, so the pairs are pinned exactly.
TEST_F(PresetDisplayNamesTest, KindAndModuleNames)
{
    EXPECT_STREQ(PresetDisplayNames::GetModuleKindName(2), "KB Follow");
    EXPECT_STREQ(PresetDisplayNames::GetModuleKindName(3), "Oscillator");
    EXPECT_STREQ(PresetDisplayNames::GetModuleKindShortName(22), "No Fx");
    EXPECT_STREQ(PresetDisplayNames::GetModuleKindShortName(4), "FLT");
    EXPECT_STREQ(PresetDisplayNames::GetModuleName(1, 25), "Output 4");
    EXPECT_STREQ(PresetDisplayNames::GetModuleName(0, 82), "Multi");
    EXPECT_STREQ(PresetDisplayNames::GetModuleName(1, 3), "Oscillator 3");
    EXPECT_STREQ(PresetDisplayNames::GetModuleShortName(1, 59), "Prog");
    EXPECT_STREQ(PresetDisplayNames::GetModuleShortName(1, 0), "KBF");
    EXPECT_STREQ(PresetDisplayNames::GetModuleShortName(1, 10), "FLT1");
}

// A slot on the Dravik template answers its template's names first; other slots and the top level
// keep the common ones.
TEST_F(PresetDisplayNamesTest, ASlotsTemplateNamesComeFirst)
{
    // The layer index runs one behind the target: layer 1 is what target 2 answers for, and target
    // 1 belongs to layer 0.
    TemplateManager& templates = TemplateManager::GetInstance();
    templates.SetLayerTemplate(1, SYNTH_TYPE_DRAVIK);
    EXPECT_STREQ(PresetDisplayNames::GetModuleName(2, 14), "Output Env.");
    EXPECT_STREQ(PresetDisplayNames::GetModuleShortName(2, 31), "MdMix");
    EXPECT_STREQ(PresetDisplayNames::GetParameterName(2, 30, 10), "Noise");
    EXPECT_STREQ(PresetDisplayNames::GetModuleName(2, 25), "Output 4") << "a module the template does not name";
    EXPECT_STREQ(PresetDisplayNames::GetModuleName(1, 14), "Envelope 1");
    // The manager is one shared instance, so the layer leaves the Dravik template before the test
    // ends.
    templates.SetLayerTemplate(1, SYNTH_TYPE_KALVEX);
}

TEST_F(PresetDisplayNamesTest, EffectSlotsAnswerTheLoadedEffect)
{
    // The second argument picks the effect position, which is module 60 plus that index: position
    // 1 is read back as module 61, position 0 as module 60 further down. The name follows the kind
    // placed last, so kind 22 turns module 61 from "Delay" into "No Fx".
    PlaceEffect(1, 1, 28);
    EXPECT_STREQ(PresetDisplayNames::GetModuleShortName(1, 61), "Delay");
    PlaceEffect(1, 1, 22);
    EXPECT_STREQ(PresetDisplayNames::GetModuleShortName(1, 61), "No Fx");
    PlaceEffect(2, 0, 29);
    EXPECT_STREQ(PresetDisplayNames::GetParameterName(2, 60, 7), "Active");
    EXPECT_STREQ(PresetDisplayNames::GetParameterName(2, 60, 19), "Size");
}

// A program slot asks its template first: the Dravik template names its mod mixer; a template
// without names of its own, and target 0, keep the instrument's.
TEST_F(PresetDisplayNamesTest, ASlotAsksItsTemplateFirst)
{
    // Module 31 appears under two templates to show both outcomes: SYNTH_TYPE_DRAVIK answers "Mod.
    // Mix", while SYNTH_TYPE_WEXA falls through to the common "MiniMixer 2". The parameter name
    // follows the same rule, "Mix" against "gain ch2".
    const struct
    {
        uint32_t mTemplate;
        int32_t mModule, mParameter;
        const char *mName, *mShortName, *mParameterName;
    } cases[] = {
        {SYNTH_TYPE_DRAVIK, 31, 8, "Mod. Mix", "MdMix", "Mix"},
        {SYNTH_TYPE_DRAVIK, 44, 7, "Env->Filter", "Ev->Flt", "Amount"},
        {SYNTH_TYPE_WEXA, 31, 8, "MiniMixer 2", "Mix2", "gain ch2"},
        {SYNTH_TYPE_ZR46, 53, 8, "Mono Lfo 1", "MonoLfo1", "rate"},
        {SYNTH_TYPE_TV3, 10, 7, "Filter 1", "FLT1", "frequency"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        TemplateManager::GetInstance().SetLayerTemplate(1, c.mTemplate);
        EXPECT_STREQ(c.mName, PresetDisplayNames::GetModuleName(2, c.mModule));
        EXPECT_STREQ(c.mShortName, PresetDisplayNames::GetModuleShortName(2, c.mModule));
        EXPECT_STREQ(c.mParameterName, PresetDisplayNames::GetParameterName(2, c.mModule, c.mParameter));
    }
    // Layer 0 belongs to target 1. Setting it to Dravik would change the answer for target 0 to
    // "Mod. Mix" if the target were used directly as a layer index.
    TemplateManager::GetInstance().SetLayerTemplate(0, SYNTH_TYPE_DRAVIK);
    EXPECT_STREQ("MiniMixer 2", PresetDisplayNames::GetModuleName(0, 31)) << "target 0 asks no template";
    EXPECT_STREQ("Mix2", PresetDisplayNames::GetModuleShortName(3, 31)) << "slot 3 follows its own";
}

// The fake modules: the macros name the parameter their slot's template drives.
TEST_F(PresetDisplayNamesTest, TheFakeModulesHaveTheirNames)
{
    const struct
    {
        int32_t mModule, mParameter;
        const char *mName, *mShortName, *mParameterName;
    } cases[] = {
        {94, 0, "Osc Macro", "Osc Macro", "coarse tune"},
        {94, 1, "Osc Macro", "Osc Macro", "fine tune"},
        {95, 1, "Filter Macro", "Flt Macro", "resonance"},
        {96, 0, "Lfo Macro", "Lfo Macro", "rate"},
        {97, 0, "Env Macro", "Env Macro", "attack time"},
        {98, 0, "Dravik", "Dravik", "Mod. Amount"},
        {99, 0, "Sequence", "Sequence", "Pattern"},
        {99, 1, "Sequence", "Sequence", "Bank"},
    };
    for (const auto& c : cases) {
        // Two rows can share a module name, so the trace carries both numbers, such as "94:1".
        SCOPED_TRACE(std::to_string(c.mModule) + ":" + std::to_string(c.mParameter));
        EXPECT_STREQ(c.mName, PresetDisplayNames::GetModuleName(1, c.mModule));
        EXPECT_STREQ(c.mShortName, PresetDisplayNames::GetModuleShortName(1, c.mModule));
        EXPECT_STREQ(c.mParameterName, PresetDisplayNames::GetParameterName(1, c.mModule, c.mParameter));
    }
}

// These names depend on more than a fixed table: some are built from the parameter number, others
// from what the program holds at the moment of the call. That is why the program is changed right
// before the name is asked for.
TEST_F(PresetDisplayNamesTest, FormattedAndRewrittenNames)
{
    EXPECT_STREQ(PresetDisplayNames::GetKindParameterName(10, 52), "Prgm 2 Zone");
    EXPECT_STREQ(PresetDisplayNames::GetKindParameterName(10, 3), "ZoneA MidiChannel");
    EXPECT_STREQ(PresetDisplayNames::GetKindParameterName(45, 18), "Polyphony");
    EXPECT_STREQ(PresetDisplayNames::GetKindParameterName(48, 13), "OUT2=>FX2 Amount");
    EXPECT_STREQ(PresetDisplayNames::GetParameterName(1, 0, 15), "KF2 Min note");
    // Word 21 of module 0 decides the name of parameter 18: with 1 it is "KF2 Slope2", with 0
    // plain "KF2 Slope".
    Program(1).SetModuleWord(0, 21, 1);
    EXPECT_STREQ(PresetDisplayNames::GetParameterName(1, 0, 18), "KF2 Slope2");
    Program(1).SetModuleWord(0, 21, 0);
    EXPECT_STREQ(PresetDisplayNames::GetParameterName(1, 0, 18), "KF2 Slope");
    EXPECT_STREQ(PresetDisplayNames::GetParameterName(1, 0, 20), "KF2 Slope1 (for mode II)");
    Program(1).SetModuleType(15, 2);
    EXPECT_STREQ(PresetDisplayNames::GetParameterName(1, 15, 14), "Initial level");
    Program(1).GetModule(59)[23] = 1;
    EXPECT_STREQ(PresetDisplayNames::GetParameterName(1, 59, 26), "FX2 RETURN");
    // For module 63 the parameter number packs a connection: source module from bit 20,
    // destination module from bit 4, destination input in the lowest bits. 26 << 20 | 10 << 4 | 1
    // is 27263137, which reads as module 26 into input 1 of module 10, whose short name is "FLT1".
    Program(1).GetConnections().CreateConnection(26, 0, 0, 10, 1, 100, 0, 1);
    EXPECT_STREQ(PresetDisplayNames::GetParameterName(1, 63, 26 << 20 | 10 << 4 | 1), "PolyLfo1-OUTPUT => FLT1-FM");
}

TEST_F(PresetDisplayNamesTest, PortNames)
{
    EXPECT_STREQ(PresetDisplayNames::GetInputName(16, 3), "Audio A");
    EXPECT_STREQ(PresetDisplayNames::GetInputName(16, 4), "Mod X");
    EXPECT_STREQ(PresetDisplayNames::GetInputName(73, 0), "CV IN");
    EXPECT_STREQ(PresetDisplayNames::GetOutputName(47, 3), "Expr. Pedal");
    EXPECT_STREQ(PresetDisplayNames::GetOutputName(73, 0), "CV OUT");
    // A port without a name gives a null pointer and not an empty string, so callers have to test
    // the result before using it as text.
    EXPECT_EQ(PresetDisplayNames::GetInputName(3, 4), nullptr);
}

}  // namespace
