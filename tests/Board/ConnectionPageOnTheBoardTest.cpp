// The product connection page on the simulated board, through the runner: Filter 1's page opened as
// a popup and driven by panel control ids adds one connection from Mono Lfo 1, refuses it the second
// time and refuses another on a full list, with pictures of each step and of other modules' pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ZantrelLibAudioV2/Common/Connections/ConnectionManager.h"
#include "tests/Board/RunnerSessionFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

// Builds timed runner scripts, runs them on the simulated board, then judges the run by golden
// pictures, by text lines the runner prints and by the log of messages the DSPs received. Boot
// puts the common start-up and three modules in front of a test's script; CountBetween and Adds
// then read the log by time and by content. Script times tie the two halves of a test together:
// moving a press means moving the window that judges it. Without RZ_RZBOARD none of these tests is
// compiled.
class ConnectionPageOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // Boots the instrument, leaves the owner-name dialog and adds Oscillator 1, Filter 1 and Envelope 1.
    std::string Boot(const std::string& inScript)
    {
        // The modules are added at 1500 ms, so a script has to go on from there: the page of
        // module 10 is opened at 1600, once that module has been added.
        return Run(BootScript() +
                   "at 1500 module add 1 0\nat 1500 module add 10 0\nat 1500 module add 14 0\n" + inScript);
    }
    // The window is half open, so adjoining windows never share a message: one at exactly 3300
    // belongs to 3300..4100 and not to 3000..3300. Messages of every kind count, not only
    // ADD_CONNECTION.
    static size_t CountBetween(const std::vector<DspMessage>& inMessages, double inFrom, double inTo)
    {
        size_t count = 0;
        for (const DspMessage& message : inMessages)
            count += message.ms >= inFrom && message.ms < inTo ? 1 : 0;
        return count;
    }
    // The ADD_CONNECTION messages as "source:port -> destination:port amount N".
    static std::vector<std::string> Adds(const std::vector<DspMessage>& inMessages)
    {
        std::vector<std::string> adds;
        for (const DspMessage& message : inMessages) {
            // Twenty bytes hold the four leading bytes and eight 16-bit words, which keeps the
            // reads below in range while kConnectionEntryWords is at most 8.
            if (message.bytes.size() < 20 || message.bytes[0] != 0x8F)
                continue;
            uint16_t words[UC::kConnectionEntryWords];
            // Words start at byte 4 with the low byte first: the bytes 0xE0 0x0F give 0x0FE0,
            // which is 4064.
            for (int32_t w = 0; w < UC::kConnectionEntryWords; ++w)
                words[w] = static_cast<uint16_t>(message.bytes[4 + 2 * w] | message.bytes[5 + 2 * w] << 8);
            UC::ConnectionDescriptor connection;
            if (!UC::ChunkWordsToConnectionDescriptor(connection, words, 0))
                continue;
            adds.push_back(std::to_string(connection.GetOutputModuleId()) + ":" +
                           std::to_string(connection.GetOutputPort()) + " -> " +
                           std::to_string(connection.GetInputModuleId()) + ":" +
                           std::to_string(connection.GetInputPort()) + " amount " +
                           std::to_string(connection.GetAmount()));
        }
        return adds;
    }
};

// Three attempts share one session because each needs the state left by the one before. The second
// and third start with Enter instead of Down, as FM still has the focus. The third goes down four
// times, not three, to a source that is not connected yet, so its refusal comes from the full list
// and not from a duplicate.
TEST_F(ConnectionPageOnTheBoardTest, FilterOnesFmTakesMonoLfoOneOnceAndAFullListRefusesMore)
{
    // Focus FM, Enter, "Add Connection", down to "Mono Lfo 1" and into it, "OUTPUT" chosen.
    std::string script = "at 1600 connpage 10\n" + Shot(1700, "ConnectionBoardStep0") + Press(1800, 205) +
                         Shot(1900, "ConnectionBoardStep1") + Press(2000, 190) + Shot(2100, "ConnectionBoardStep2") +
                         Press(2200, 190) + Shot(2300, "ConnectionBoardStep3") + Presses(2400, {205, 205, 205}) +
                         Shot(2700, "ConnectionBoardStep4") + Press(2800, 190) + Shot(2900, "ConnectionBoardStep5") +
                         Press(3000, 190) + Shot(3100, "ConnectionBoardStep6");
    // The same again.
    script += Presses(3300, {190, 190, 205, 205, 205, 190, 190}) + "at 4000 valuepopup\n";
    // Mono Lfo 2 once the slot holds 80 connections.
    script += "at 4100 connections fill 80\n" + Presses(4400, {190, 190, 205, 205, 205, 205, 190, 190}) +
              "at 5300 valuepopup\nat 5400 dsp log\nat 5500 end\n";
    const std::string out = Boot(script);

    const std::vector<std::string> pages = Lines(out, "connpage: ");
    ASSERT_EQ(1u, pages.size()) << out;
    EXPECT_NE(std::string::npos, pages[0].find("module 10, 4 input rows, 1 output rows")) << pages[0];
    const char* const steps[] = {"the page",     "FM focused",       "the main popup", "the module popup",
                                 "Mono Lfo 1",   "the port popup",   "the new connection shown"};
    // The picture number is also the index into steps, so another Shot needs a text at the same
    // place and a higher loop bound.
    for (int step = 0; step < 7; ++step) {
        const std::string name = "ConnectionBoardStep" + std::to_string(step);
        ExpectGolden(name, name, steps[step]);
    }

    const std::vector<DspMessage> received = DspReceived(out);
    // An empty log would let the zero counts below pass without proving anything.
    ASSERT_FALSE(received.empty()) << out;
    const std::vector<std::string> adds = Adds(received);
    // Counted over the whole run, so the repeated choice must not send it again. Other connections
    // in the log do not disturb the count.
    EXPECT_EQ(1, std::count(adds.begin(), adds.end(), "53:0 -> 10:1 amount 4064")) << out;
    EXPECT_EQ(1u, CountBetween(received, 3000, 3300)) << "one ADD_CONNECTION for the choice";
    const std::vector<std::string> popups = Lines(out, "value popup: ");
    // One line for each valuepopup command: index 0 is the state at 4000, after the duplicate, and
    // index 1 the state at 5300, on the full list.
    ASSERT_EQ(2u, popups.size()) << out;
    EXPECT_NE(std::string::npos, popups[0].find("shown \"Duplicate Connections!\"")) << popups[0];
    // The window closes at 4100, when the fill runs, and the last one opens at 4400, so messages
    // caused by filling the list fall in neither.
    EXPECT_EQ(0u, CountBetween(received, 3300, 4100)) << "nothing sent for the duplicate";
    const std::vector<std::string> filled = Lines(out, "connections: ");
    ASSERT_EQ(1u, filled.size()) << out;
    EXPECT_NE(std::string::npos, filled[0].find("connections: 80 in slot 1")) << filled[0];
    EXPECT_NE(std::string::npos, popups[1].find("shown \"Too Many Connections!\"")) << popups[1];
    EXPECT_EQ(0u, CountBetween(received, 4400, 5400)) << "nothing sent on a full list";
}

TEST_F(ConnectionPageOnTheBoardTest, PicturesOfOtherModulesPages)
{
    const std::string out =
        Boot("at 1500 module add 2 1\nat 1500 module add 36 0\n"
             "at 1600 connpage 10\n" + Shot(1700, "ConnectionBoardFilter1") + "at 1800 connpage 2\n" +
             Shot(1900, "ConnectionBoardOscillatorType1") + "at 2000 connpage 36\n" +
             Shot(2100, "ConnectionBoardJoystickMixer") + "at 2200 connpage 55 0x049\n" +
             Shot(2300, "ConnectionBoardSequencer") + "at 2400 end\n");
    const std::vector<std::string> pages = Lines(out, "connpage: ");
    // The lines come in script order, which makes index 3 the sequencer's page.
    ASSERT_EQ(4u, pages.size()) << out;
    // The mask 0x049 has three bits set, 0, 3 and 6, and three output rows are expected.
    EXPECT_NE(std::string::npos, pages[3].find("module 55, 0 input rows, 3 output rows")) << pages[3];
    ExpectGolden("ConnectionBoardFilter1", "ConnectionBoardFilter1", "Filter 1");
    ExpectGolden("ConnectionBoardOscillatorType1", "ConnectionBoardOscillatorType1", "a type-1 oscillator");
    ExpectGolden("ConnectionBoardJoystickMixer", "ConnectionBoardJoystickMixer", "the joystick mixer");
    ExpectGolden("ConnectionBoardSequencer", "ConnectionBoardSequencer", "the sequencer with mask 0x049");
}

#endif

}  // namespace
