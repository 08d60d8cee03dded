// Every parameter of a loaded program turned one coarse encoder detent at a time, from its minimum
// to its maximum and back: it reaches both ends, never moves back, each change of value changes the
// bytes that reach the DSPs, and no parameter message goes without words. The programs: the default
// one, the default one with effects in its three slots (every effect kind over the sets), and one of
// each template.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/EncoderController.h"
#include "HighLevel/EffectSlotRecord.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/PresetManagerDef.h"
#include "TemplateFixture.h"
#include "tests/HighLevel/DiagramPrograms.h"
#include "tests/HighLevel/TV3Programs.h"
#include "tests/HighLevel/ZR46Programs.h"

using namespace UC;

namespace {

constexpr int16_t kDetent = EncoderController::kCoarseMultiplier;
// The slot's own modules: the voice and program modules and the connections. The pattern's step
// values (module 72) are the sequencer's, not sent as parameters.
constexpr int32_t kLastProgramModule = 80;
constexpr int32_t kPatternModule = 72;
constexpr int32_t kConnectionsModule = 63;
// More detents than any range needs at one step a detent.
constexpr int32_t kMaxDetents = 17000;

using Bytes = std::vector<uint8_t>;

// A parameter whose conversion is quantised, so that neighbouring detents may send the same word
// (or that reaches no word of its block).
struct Quantised
{
    int32_t mFirstModule;
    int32_t mLastModule;
    int32_t mIndex;
    const char* mReason;
};
constexpr Quantised kQuantised[] = {
    {1, 9, 10, "the templates' oscillators tune by whole semitones: the detents either side of the centre send 1.0"},
    {14, 21, 12, "the attack slope's curve stays at 1.0 over the lowest detents of the templates' envelopes"},
    {14, 21, 16, "the release slope, the same curve"},
    {14, 21, 19, "the decay slope, the same curve"},
    {60, 62, 19, "the ring modulator's attack curve reaches its ceiling before the top detent"},
    {60, 62, 20, "the ring modulator's release, the same curve"},
    {79, 79, 9, "a word of the TV3 module that its conversion places in no word of the block: nothing is sent"},
    {79, 79, 11, "the same"},
};

class ParameterDetentSweepTest : public TemplateFixture
{
protected:
    void SetUp() override
    {
        TemplateFixture::SetUp();
        mDebugLoadDone = CGlobalSettings::mDebugLoadDone;
        CGlobalSettings::mDebugLoadDone = 1;  // the debug settings read, as after start-up
    }
    void TearDown() override
    {
        CGlobalSettings::mDebugLoadDone = mDebugLoadDone;
        TemplateFixture::TearDown();
    }

    // The program of slot 1 written to its file image, and read back from it with the preset
    // manager's load steps; nothing is reported on the way.
    void LoadThroughImage()
    {
        Bytes image(MAX_PROGRAM_SIZE);
        const int32_t size = Program(1).SerializeProgram(image.data(), static_cast<int32_t>(image.size()));
        ASSERT_GT(size, kProgramMagicSize);
        const std::string console = Console([&] {
            CPresetManager::PrepareSlotTemplate(0);
            Program(1).ResetProgram(false);
            Program(1).ParseProgram(image.data() + kProgramMagicSize, size - kProgramMagicSize, true, false);
            CPresetManager::SetSlotTemplateFromProgram(0);
            CPresetManager::PostLoad(false);
        });
        EXPECT_EQ(std::string::npos, console.find("ASSERT")) << console;
        mDsp.Take();
    }

    // The bytes one detent sends, its listeners told as after a control's change.
    Bytes Detent(int32_t inModule, int32_t inIndex, int16_t inDirection)
    {
        Parameter(1, inModule, inIndex)->SetValue(inDirection, 1, kDetent, false);
        if (UIParameter* parameter = Parameter(1, inModule, inIndex))
            parameter->NotifyListeners();
        Bytes sent;
        for (const ParameterDspLog::Sent& message : mDsp.Take()) {
            if ((message.bytes[0] & 0x7F) == CommandCode_SET_NATIVE_PARAM) {
                EXPECT_NE(0, message.bytes[3]) << "a parameter message without words, module " << int(message.bytes[2]);
            }
            sent.insert(sent.end(), message.bytes.begin(), message.bytes.end());
        }
        return sent;
    }

    // Detents in one direction until the value stays: each moves it on, and each change of value
    // sends other bytes than the detent before (unless the parameter is listed as quantised).
    void Sweep(int32_t inModule, int32_t inIndex, int16_t inDirection, bool inQuantised)
    {
        UIParameter* parameter = Parameter(1, inModule, inIndex);
        int16_t value = parameter->GetValue();
        Bytes previous;
        for (int32_t detent = 0; detent < kMaxDetents; ++detent) {
            const Bytes sent = Detent(inModule, inIndex, inDirection);
            parameter = Parameter(1, inModule, inIndex);
            ASSERT_NE(nullptr, parameter) << "the parameter lives on";
            const int16_t next = parameter->GetValue();
            if (next == value)
                break;
            ASSERT_EQ(inDirection > 0, next > value) << "from " << value << " to " << next;
            if (!inQuantised) {
                ASSERT_FALSE(sent.empty()) << "value " << next;
                ASSERT_NE(previous, sent) << "value " << next << " sends what " << value << " sent";
            }
            previous = sent;
            value = next;
        }
        EXPECT_EQ(inDirection > 0 ? parameter->GetMax() : parameter->GetMin(), value) << "the end of the range";
    }

    // Every parameter of every module of slot 1, down to its minimum, up to its maximum, down again,
    // and back up to where it was; no detent reports an assertion.
    void SweepAll()
    {
        const std::string console = Console([this] { SweepEveryParameter(); });
        EXPECT_EQ(std::string::npos, console.find("ASSERT")) << console;
    }
    void SweepEveryParameter()
    {
        std::vector<std::pair<int32_t, int32_t>> keys;
        for (int32_t module = 0; module < kLastProgramModule; ++module)
            if (module != kPatternModule && (module == kConnectionsModule || Program(1).GetModuleType(module) != -1))
                for (int32_t index : Indexes(1, module))
                    keys.push_back({module, index});
        ASSERT_FALSE(keys.empty());
        for (const auto& key : keys) {
            UIParameter* parameter = Parameter(1, key.first, key.second);
            if (parameter == nullptr)
                continue;  // a type change rebuilt the module without it
            SCOPED_TRACE(std::to_string(key.first) + ":" + std::to_string(key.second));
            bool quantised = false;
            for (const Quantised& q : kQuantised)
                quantised = quantised || (key.first >= q.mFirstModule && key.first <= q.mLastModule &&
                                          q.mIndex == key.second);
            const int16_t start = parameter->GetValue();
            Sweep(key.first, key.second, -1, true);
            Sweep(key.first, key.second, +1, quantised);
            Sweep(key.first, key.second, -1, quantised);
            for (int32_t detent = 0; detent < kMaxDetents && Parameter(1, key.first, key.second) != nullptr &&
                                     Parameter(1, key.first, key.second)->GetValue() < start;
                 ++detent)
                Detent(key.first, key.second, +1);
        }
    }

    uint8_t mDebugLoadDone = 0;
};

TEST_F(ParameterDetentSweepTest, TheDefaultProgram)
{
    Program(1).LoadProgramFile(nullptr, -1, false, false);
    LoadThroughImage();
    SweepAll();
}

}  // namespace

namespace {

// The effect kinds of the menu but "none" (the default program's), three slots at a time.
TEST_F(ParameterDetentSweepTest, TheDefaultProgramWithAnEffectInEachSlot)
{
    const int32_t sets[][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    for (const auto& set : sets) {
        SCOPED_TRACE("effects " + std::to_string(set[0]) + " " + std::to_string(set[1]) + " " +
                     std::to_string(set[2]));
        Program(1).LoadProgramFile(nullptr, -1, false, false);
        for (int32_t slot = 0; slot < 3; ++slot) {
            int16_t* words = Program(1).GetEffectRecord(slot);
            EffectSlotRecord record = EffectSlotRecord::FromWords(words);
            record.Rewrite(slot, set[slot]);
            record.ToWords(words);
        }
        LoadThroughImage();
        SweepAll();
    }
}

TEST_F(ParameterDetentSweepTest, AProgramOfEachTemplate)
{
    const DiagramPrograms::Voice dravik{
        {{22, 0}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {10, 3}, {14, 0}, {15, 0}, {30, 0}, {31, 0}, {44, 0}, {53, 0}},
        {{1, 0, 10, 0}, {10, 0, 22, 0}, {14, 0, 22, 1}},
        SYNTH_TYPE_DRAVIK};
    const DiagramPrograms::Voice wexa{{{22, 0}, {1, 0}, {2, 0}, {10, 0}, {14, 0}, {15, 0}},
                                      {{1, 0, 10, 0}, {2, 0, 10, 0}, {10, 0, 22, 0}, {14, 0, 22, 1}},
                                      SYNTH_TYPE_WEXA};
    struct Case
    {
        const char* mName;
        std::function<void()> mBuild;
    };
    const Case cases[] = {
        {"Dravik", [&] { DiagramPrograms::Build(Program(1), dravik); }},
        {"Wexa", [&] { DiagramPrograms::Build(Program(1), wexa); }},
        {"ZR46", [] { ZR46Programs::Build(1); }},
        {"TV3", [] { TV3Programs::Build(Program(1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Program(1).LoadProgramFile(nullptr, -1, false, false);
        c.mBuild();
        LoadThroughImage();
        SweepAll();
    }
}

}  // namespace
