// The DSP-load estimate of a slot: module costs, oscillator costs and the pitch costs.
#include <gtest/gtest.h>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/DspLoadEstimate.h"
#include "ProgramModelFixture.h"

using namespace UC;

namespace {

class DspLoadEstimateTest : public ProgramModelFixture
{
protected:
    void SetUp() override
    {
        ProgramModelFixture::SetUp();
        CGlobalSettings::SetSystemParameter(0, 8, 0);  // connections only where a test makes them
    }
    CProgramPreset& P() { return Program(1); }
    // An oscillator of a synth type and waveform, coarse tune 8128, range 0.
    void Oscillator(int32_t inId, int16_t inType, int16_t inWave)
    {
        ASSERT_EQ(P().AddModule(inId, inType, -1, -1), 0);
        P().SetModuleWord(inId, 12, inWave);
        P().SetModuleWord(inId, 10, 8128);
        P().SetModuleWord(inId, 7, 0);
    }
    void Compute() { ComputeDspLoad(0); }
    int32_t F96() const { return GetDspLoadForNote96(0); }
    int32_t F127() const { return GetDspLoadForNote127(0); }
};

TEST_F(DspLoadEstimateTest, NoModulesNoLoadAndUncomputedFiguresAreMinusOne)
{
    EXPECT_EQ(F96(), -1);
    Compute();
    EXPECT_EQ(F96(), 0);
    EXPECT_EQ(F127(), 0);
}

TEST_F(DspLoadEstimateTest, OscillatorCostsByTypeAndWaveform)
{
    Oscillator(1, 0, 0);  // own oscillator, saw, nothing connected: 250 + 3450
    Compute();
    EXPECT_EQ(F96(), 3700);
    EXPECT_EQ(F127(), 3700);

    P().ResetProgram(false);
    P().RecountVoiceModules();
    Oscillator(1, 1, 0);  // synth type 1, saw: 250 + 875 and the saw pitch cost
    Compute();
    EXPECT_EQ(F96(), 250 + 875 + 4225);
    EXPECT_EQ(F127(), 250 + 875 + 9175);

    P().SetModuleWord(1, 12, 4);  // white noise: no pitch cost, and a used sync output adds nothing
    P().GetConnections().CreateConnection(1, 1, 0, 2, 3, 16256, 0, 0);
    EXPECT_EQ(F96(), 250 + 875 + 2125);
    EXPECT_EQ(F127(), 250 + 875 + 2125);

    P().GetModule(57)[4] = 3;  // a mono play mode: both figures for note 100
    P().SetModuleWord(1, 12, 0);
    Compute();
    EXPECT_EQ(F96(), F127());
}

TEST_F(DspLoadEstimateTest, FiltersAndOtherModules)
{
    ASSERT_EQ(P().AddModule(10, 0, -1, -1), 0);
    Compute();
    EXPECT_EQ(F96(), 4638);
    ASSERT_EQ(P().AddModule(11, 2, -1, -1), 0);
    ASSERT_EQ(P().AddModule(42, 0, -1, -1), 0);
    Compute();
    EXPECT_EQ(F96(), 4638 + 6138 + 17920 + 250);
}

TEST_F(DspLoadEstimateTest, AudioAndOtherConnectionsIntoTheFrequencyInput)
{
    Oscillator(1, 0, 2);  // sine, full cost 5200
    for (int32_t id : {2, 3, 4})
        Oscillator(id, 0, 11);  // waveform "NONE": no cost of their own
    Compute();
    const int32_t base = 4 * 250 + 5200;
    EXPECT_EQ(F96(), base);
    GUIConnectionManager& connections = P().GetConnections();
    for (int32_t id : {2, 3, 4})
        connections.CreateConnection(id, 0, 0, 1, 0, 0, 0, 1);
    EXPECT_EQ(F96(), base + 2449) << "three audio connections cost 2449, not 2450";
    ASSERT_EQ(P().AddModule(14, 0, -1, -1), 0);
    connections.CreateConnection(14, 0, 0, 1, 2, 8128, 0, 1);  // into the PWM input: 90 more
    EXPECT_EQ(F96(), base + 2449 + 1280 + 250 + 90);
}

TEST_F(DspLoadEstimateTest, FrequencyModulationRaisesThePitchAndSyncTakesTheMastersNote)
{
    Oscillator(1, 1, 1);  // rectangle, reduced cost: the rectangle pitch cost only
    ASSERT_EQ(P().AddModule(14, 0, -1, -1), 0);
    Compute();
    const int32_t base = 250 + 875 + 1280 + 250;
    EXPECT_EQ(F96(), base + 5350);
    GUIConnectionManager& connections = P().GetConnections();
    connections.CreateConnection(14, 0, 0, 1, 0, static_cast<uint16_t>(-100), 0, 0);  // skipped
    EXPECT_EQ(F96(), base + 90 + 5350);
    connections.SetConnectionValues(14, 0, 0, 1, 0, 8128, 0, 0);  // unipolar 8128: note 96 + 24
    EXPECT_EQ(F96(), base + 90 + 8650);
    EXPECT_EQ(F127(), base + 90 + 15925);

    // A saw slave synced to the rectangle master is costed at the master's note 120; the master's
    // used sync output adds 900 with the reduced cost.
    Oscillator(2, 1, 0);
    connections.CreateConnection(1, 1, 0, 2, 3, 16256, 0, 0);
    EXPECT_EQ(F96(), base + 90 + 8650 + 900 + 250 + 875 + 1600 + 6375);
}

TEST_F(DspLoadEstimateTest, WhichParametersAffectTheLoad)
{
    EXPECT_TRUE(AffectsDspLoad(3, 12));
    EXPECT_TRUE(AffectsDspLoad(61, 0));
    EXPECT_TRUE(AffectsDspLoad(4, 11));
    EXPECT_FALSE(AffectsDspLoad(3, 16));
    EXPECT_FALSE(AffectsDspLoad(4, 12));
    EXPECT_FALSE(AffectsDspLoad(8, 3));
    EXPECT_EQ(LoadUnits(SoftSingle::FromBits(0x3FE66666)), 900);  // 1.8
}

}  // namespace
