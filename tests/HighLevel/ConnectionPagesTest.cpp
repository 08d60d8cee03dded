// The connection page base and its rows on the default program with Oscillator 1, Filter 1 and
// Envelope 1: which modules and ports the popups offer, what adding, removing and replacing send,
// the amount controls' state, the row's limits, and the refresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "HighLevel/PresetDisplayNames.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "tests/HighLevel/ConnectionPageFixture.h"

namespace UC {
namespace ConnectionPageTest {
namespace {

using Items = std::vector<std::string>;
using WidgetTest::AssertCapture;

// The connection page is driven through its popups as a user would drive it, and the outcome is
// read from the menu items, the row's controls, slot 1's connection list and the DSP messages
// sent. Pressing a row opens the main popup, "Add Connection" leads to the module popup and that
// to the port popup, whose choice changes the list. SentCodes empties the record as it reads it,
// so a bare call just before a step leaves only that step's messages. Pages and popups stay open
// until PopAllPlans closes them, which has to happen before a test opens another page.
class ConnectionPagesTest : public ConnectionPageFixture
{
protected:
    // The module popup as the row's Add Connection opens it.
    Items ModulePopupOf(CConnectionDialog* inPage, int32_t inRow)
    {
        // The popup is left open for the caller to close. Disabled items come back with a leading
        // "~".
        Choose(PressRow(inPage, inRow), "Add Connection");
        return ItemsOf(inPage->GetPopup(CConnectionDialog::kModuleMenu));
    }
    // The ports are those of the other end: from an output row they are inServer-side inputs of
    // the chosen module, so Oscillator 1's audio output offers "FM" on Filter 1.
    Items PortPopupOf(CConnectionDialog* inPage, int32_t inRow, const std::string& inModule)
    {
        Choose(PressRow(inPage, inRow), "Add Connection");
        Choose(inPage->GetPopup(CConnectionDialog::kModuleMenu), inModule);
        return ItemsOf(inPage->GetPopup(CConnectionDialog::kPortMenu));
    }
    // Gives the place, the total and the other end, as in "2/2  LFO1 OUTPUT", or "NOT CONNECTED".
    // The place counts from one, whereas GetSelectedConnection counts from zero.
    static std::string RowText(CConnectionDialog* inPage, int32_t inRow)
    {
        return inPage->GetElement(inRow)->GetConnectionLabel()->GetText();
    }
};

struct ModulePopupCase
{
    const char* what;
    int32_t module;
    // Rows list the module's inputs first and then its outputs: Envelope 1 has five inputs in rows
    // 0 to 4, so its output is row 5.
    int32_t row;
    Items expected;
};

TEST_F(ConnectionPagesTest, TheModulePopupOffersWhatEachKindOfRowCanReach)
{
    const ModulePopupCase cases[] = {
        {"a voice input: every level under its disabled header, absent voice modules missing",
         kFilter1,
         1,
         {"~-- Poly --", "KB Follow", "Oscillator 1", "Filter 1", "Envelope 1", "~-- Mono --", "Mono Lfo 1", "Mono Lfo 2",
          "Sequencer", "Vortan", "Keyboard", "Joystick", "Env2D", "~-- Globals --", "Inputs"}},
        {"a program output: voice and program modules only, no globals",
         kMonoLfo1,
         4,
         {"~-- Poly --", "Oscillator 1", "Filter 1", "Envelope 1", "Output 1", "~-- Mono --", "Mono Lfo 1",
          "Mono Lfo 2"}},
    };
    for (const ModulePopupCase& c : cases) {
        CKalvexConnectionDialog* page = OpenPage(c.module);
        EXPECT_EQ(c.expected, ModulePopupOf(page, c.row)) << c.what;
        // The page and its module popup are still open here and would lie under the next case's
        // page.
        PlanManager::GetInstance()->PopAllPlans(true);
    }
}

TEST_F(ConnectionPagesTest, TheMultiTheEffectMixerAndTheEffectsAreNeverOffered)
{
    Items never;
    // The names are fetched from the display table instead of being spelled out, so the check
    // follows a change of name there.
    for (int32_t module : {59, 60, 61, 62, 82})
        never.push_back(PresetDisplayNames::GetModuleName(1, module));
    // Covers an audio input, modulation inputs and outputs, since each kind of row puts together
    // its own offer.
    const struct
    {
        int32_t module;
        int32_t row;
    } rows[] = {{kFilter1, 0}, {kFilter1, 1}, {kFilter1, 4}, {kOsc1, 4}, {kMonoLfo1, 4}, {kVca1, 1}};
    for (const auto& r : rows) {
        const Items offered = ModulePopupOf(OpenPage(r.module), r.row);
        for (const std::string& name : never)
            EXPECT_EQ(offered.end(), std::find(offered.begin(), offered.end(), name)) << name << " on " << r.module;
        PlanManager::GetInstance()->PopAllPlans(true);
    }
}

TEST_F(ConnectionPagesTest, AnAudioInputTakesOneConnectionAndATakenOneIsNotOfferedElsewhere)
{
    // Made directly in the slot's list, so the page first meets the connection when it opens.
    ASSERT_GE(Connect(kOsc1, 0, kFilter1, 0), 0);
    CKalvexConnectionDialog* filter = OpenPage(kFilter1);
    PressRow(filter, 0);
    // Add is disabled because an audio input holds one connection. The connections themselves
    // follow the three commands.
    EXPECT_EQ((Items{"~Add Connection", "Remove Connection", "Replace Connection", "1/1  OSC1 AUDIO"}),
              ItemsOf(filter->GetPopup(CConnectionDialog::kMainMenu)));
    PlanManager::GetInstance()->PopAllPlans(true);
    // From the oscillator's audio output, Filter 1 still has its free FM input; its AUDIO is taken.
    EXPECT_EQ((Items{"FM"}), PortPopupOf(OpenPage(kOsc1), 4, "Filter 1"));
}

TEST_F(ConnectionPagesTest, TheMainPopupHasThreeItemsWithoutConnectionsAndOneMorePerConnection)
{
    CKalvexConnectionDialog* page = OpenPage(kFilter1);
    PressRow(page, 1);
    EXPECT_EQ((Items{"Add Connection", "~Remove Connection", "~Replace Connection"}),
              ItemsOf(page->GetPopup(CConnectionDialog::kMainMenu)));
    PlanManager::GetInstance()->PopAllPlans(true);
    // The order of creation does not decide the place: KBD1 is made second here and first in the
    // removal test, and it is listed last in both.
    ASSERT_GE(Connect(kMonoLfo1, 0, kFilter1, 1), 0);
    ASSERT_GE(Connect(0, 1, kFilter1, 1), 0);
    page = OpenPage(kFilter1);
    PressRow(page, 1);
    // An input row lists its connections from the last of the slot's list to the first.
    EXPECT_EQ((Items{"Add Connection", "Remove Connection", "Replace Connection", "1/2  LFO1 OUTPUT", "2/2  KBD1 KF 1"}),
              ItemsOf(page->GetPopup(CConnectionDialog::kMainMenu)));
}

struct AddCase
{
    int32_t page;
    int32_t row;
    const char* module;
    const char* port;
    // Written as source and destination whichever end the page shows: in the last case the page's
    // module is the source, in the others the destination.
    Ends ends;
    // Depends on the destination port and not on the source: Filter 1's FM gets 4064 from the LFO
    // and from the oscillator alike.
    int32_t amount;
};

TEST_F(ConnectionPagesTest, AddingSendsOneAddAtTheDestinationsDefaultAmountAndSelectsTheNewConnection)
{
    const AddCase cases[] = {
        {kFilter1, 1, "Mono Lfo 1", "OUTPUT", {kMonoLfo1, 0, kFilter1, 1}, 4064},
        {kVca1, 3, "Mono Lfo 1", "OUTPUT", {kMonoLfo1, 0, kVca1, 3}, 5418},
        {kVca1, 2, "Mono Lfo 1", "OUTPUT", {kMonoLfo1, 0, kVca1, 2}, 8128},
        {kOsc1, 4, "Filter 1", "FM", {kOsc1, 0, kFilter1, 1}, 4064},
    };
    for (const AddCase& c : cases) {
        CKalvexConnectionDialog* page = OpenPage(c.page);
        // The default program already has connections, so the size is compared with the one before
        // the step.
        const size_t before = AllConnections().size();
        AddThroughPopups(page, c.row, c.module, c.port);
        EXPECT_EQ((std::vector<uint8_t>{0x8F}), SentCodes()) << c.module << " -> " << c.row;
        EXPECT_EQ(before + 1, AllConnections().size());
        EXPECT_EQ(c.amount, AmountOf(c.ends)) << c.module << " -> " << c.row;
        CConnectionDialogElement* row = page->GetElement(c.row);
        EXPECT_EQ(0, row->GetSelectedConnection());
        // The manager finds the parameter by slot, both ends and tag. The final 0 selects the
        // amount, and 1 would select the polarity.
        EXPECT_EQ(Manager()->GetConnectionUIParameter(1, c.ends.source, c.ends.sourcePort, 0, c.ends.destination,
                                                      c.ends.destinationPort, 0),
                  row->GetAmountKnob()->GetUIParameter())
            << "the knob shows the new connection's amount";
        // Two null pointers would also pass the comparison above.
        EXPECT_NE(nullptr, row->GetAmountKnob()->GetUIParameter());
        // Two cases use Filter 1's FM input, so each one has to leave it empty. The removal sends
        // a message of its own, which the next line discards.
        Connections().RemoveConnection(c.ends.source, c.ends.sourcePort, 0, c.ends.destination, c.ends.destinationPort);
        SentCodes();
        PlanManager::GetInstance()->PopAllPlans(true);
    }
}

TEST_F(ConnectionPagesTest, ADuplicateOrAFullListIsRefusedWithItsMessageAndNothingSent)
{
    EnableMessages();
    CKalvexConnectionDialog* page = OpenPage(kFilter1);
    AddThroughPopups(page, 1, "Mono Lfo 1", "OUTPUT");
    SentCodes();
    AddThroughPopups(page, 1, "Mono Lfo 1", "OUTPUT");
    EXPECT_EQ("Duplicate Connections!", Message());
    EXPECT_TRUE(SentCodes().empty());
    EXPECT_EQ("1/1  LFO1 OUTPUT", RowText(page, 1)) << "after the refresh the row shows its first connection";

    // The slot's list takes 80: fill it with connections into Filter 1's RM input.
    for (int32_t tag = 0; Connections().GetConnectionsNumber() < MAX_CONNECTIONS_PER_VOICE && tag < 6; ++tag)
        for (int32_t source : {0, 53, 54})
            for (int32_t port = 0; port < 10 && Connections().GetConnectionsNumber() < MAX_CONNECTIONS_PER_VOICE; ++port)
                Connections().CreateConnection(source, port, tag, kFilter1, 3, 100, 0, 1);
    // Six tags, three sources and ten ports give up to 180 attempts for the 80 places. If the list
    // were not full, the refusal below would not test its limit.
    ASSERT_EQ(MAX_CONNECTIONS_PER_VOICE, Connections().GetConnectionsNumber());
    SentCodes();
    // Row 0 is the free audio input, so neither a duplicate nor a full row can be the cause of the
    // refusal.
    AddThroughPopups(page, 0, "Oscillator 1", "AUDIO");
    EXPECT_EQ("Too Many Connections!", Message());
    EXPECT_TRUE(SentCodes().empty());
    EXPECT_EQ(MAX_CONNECTIONS_PER_VOICE, Connections().GetConnectionsNumber());
}

struct ControlsCase
{
    const char* what;
    Ends connection;  // source -1: none
    int32_t page;
    int32_t row;
    // Shown and enabled are separate: the empty filter FM row shows both controls but disables
    // them, while an audio, trigger or sync connection hides them.
    bool knobShown, knobEnabled, polarityShown, polarityEnabled;
};

TEST_F(ConnectionPagesTest, TheAmountControlsFollowDirectionSignalTypeAndDestination)
{
    // On an output row the destination matters too: Oscillator 1's audio output hides the controls
    // when it leads into an audio input and shows them when it leads into an FM input.
    const ControlsCase cases[] = {
        {"filter FM input", {kMonoLfo1, 0, kFilter1, 1}, kFilter1, 1, true, true, true, true},
        {"filter FM input, no connection", {-1, 0, 0, 0}, kFilter1, 1, true, false, true, false},
        {"audio input", {kOsc1, 0, kFilter1, 0}, kFilter1, 0, false, false, false, false},
        {"trigger input", {0, 0, kEnv1, 0}, kEnv1, 0, false, false, false, false},
        {"audio output into an audio input", {kOsc1, 0, kFilter1, 0}, kOsc1, 4, false, false, false, false},
        {"audio output into an oscillator FM", {kOsc1, 0, kOsc1, 0}, kOsc1, 4, true, true, true, true},
        {"sync output", {kOsc1, 1, kOsc1, 3}, kOsc1, 5, false, false, false, false},
        {"envelope output into a filter", {kEnv1, 0, kFilter1, 1}, kEnv1, 5, true, true, true, true},
    };
    for (const ControlsCase& c : cases) {
        if (c.connection.source >= 0) {
            // Connected before the page opens, because the page takes in its connections when it
            // is rebuilt.
            ASSERT_GE(Connect(c.connection.source, c.connection.sourcePort, c.connection.destination,
                              c.connection.destinationPort),
                      0)
                << c.what;
        }
        CKalvexConnectionDialog* page = OpenPage(c.page);
        const CConnectionDialogElement* row = page->GetElement(c.row);
        EXPECT_EQ(c.knobShown, row->GetAmountKnob()->IsVisible()) << c.what;
        EXPECT_EQ(c.knobEnabled, row->GetAmountKnob()->IsEnabled()) << c.what;
        EXPECT_EQ(c.polarityShown, row->GetPolarityControl()->IsVisible()) << c.what;
        EXPECT_EQ(c.polarityEnabled, row->GetPolarityControl()->IsEnabled()) << c.what;
        PlanManager::GetInstance()->PopAllPlans(true);
        // Row 4 of Oscillator 1 appears in two cases, and a connection left over from the first
        // would change what the second sees.
        if (c.connection.source >= 0)
            Connections().RemoveConnection(c.connection.source, c.connection.sourcePort, 0, c.connection.destination,
                                           c.connection.destinationPort);
    }
}

TEST_F(ConnectionPagesTest, RemovingKeepsTheRowsSelectionByItsOtherEndAndTag)
{
    // The keyboard's port 0 is its trigger, so port 1, "KF 1", is used for it. The other two
    // sources have their output at port 0.
    for (int32_t source : {0, kMonoLfo1, 54})
        ASSERT_GE(Connect(source, source == 0 ? 1 : 0, kFilter1, 1), 0);
    CKalvexConnectionDialog* page = OpenPage(kFilter1);
    Choose(PressRow(page, 1), "3/3  KBD1 KF 1");
    EXPECT_EQ("3/3  KBD1 KF 1", RowText(page, 1));
    Choose(PressRow(page, 1), "Remove Connection");
    SentCodes();
    // The choice in the main popup only opens this second list, and the message goes out when a
    // connection is picked from it.
    Choose(page->GetPopup(CConnectionDialog::kRemoveMenu), "1/3  LFO2 OUTPUT");
    EXPECT_EQ((std::vector<uint8_t>{0x10}), SentCodes());
    // The shown connection moves from place 3 to place 2, so a selection kept by index alone would
    // now point past the end.
    EXPECT_EQ("2/2  KBD1 KF 1", RowText(page, 1)) << "the same connection stays shown";
    // The shown one removed: the row shows its first remaining connection.
    Choose(PressRow(page, 1), "Remove Connection");
    Choose(page->GetPopup(CConnectionDialog::kRemoveMenu), "2/2  KBD1 KF 1");
    EXPECT_EQ("1/1  LFO1 OUTPUT", RowText(page, 1));
}

TEST_F(ConnectionPagesTest, ReplacingMovesTheOtherEndInTheOrderOfTheRowsDirection)
{
    // An output row keeps its source: the new connection goes first.
    ASSERT_GE(Connect(kOsc1, 0, kFilter1, 0, 1000), 0);
    CKalvexConnectionDialog* page = OpenPage(kOsc1);
    SentCodes();
    Choose(PressRow(page, 4), "Replace Connection");
    Choose(page->GetPopup(CConnectionDialog::kReplaceMenu), "1/1  FLT1 AUDIO");
    Choose(page->GetPopup(CConnectionDialog::kModuleMenu), "Filter 1");
    Choose(page->GetPopup(CConnectionDialog::kPortMenu), "FM");
    // The order matters on the link: here the add is sent before the remove, and on the input row
    // below it is the other way round.
    EXPECT_EQ((std::vector<uint8_t>{0x8F, 0x10}), SentCodes());
    EXPECT_EQ(-1, AmountOf({kOsc1, 0, kFilter1, 0}));
    // The replaced connection had 1000, and that amount is not carried over.
    EXPECT_EQ(4064, AmountOf({kOsc1, 0, kFilter1, 1})) << "the new pair's default amount";
    PlanManager::GetInstance()->PopAllPlans(true);

    // An input row keeps its destination: the old connection goes first.
    page = OpenPage(kFilter1);
    // Works on the connection that the first half left behind, from Oscillator 1 into Filter 1's
    // FM.
    Choose(PressRow(page, 1), "Replace Connection");
    Choose(page->GetPopup(CConnectionDialog::kReplaceMenu), "1/1  OSC1 AUDIO");
    Choose(page->GetPopup(CConnectionDialog::kModuleMenu), "Mono Lfo 2");
    Choose(page->GetPopup(CConnectionDialog::kPortMenu), "OUTPUT");
    EXPECT_EQ((std::vector<uint8_t>{0x10, 0x8F}), SentCodes());
    EXPECT_EQ(-1, AmountOf({kOsc1, 0, kFilter1, 1}));
    EXPECT_EQ(4064, AmountOf({54, 0, kFilter1, 1}));
    EXPECT_EQ("1/1  LFO2 OUTPUT", RowText(page, 1));
}

// Closing the popups updates the page under them, and a page's Update may rebuild the menus: the
// choice, which reaches the page after that, still acts on what the port popup offered.
TEST_F(ConnectionPagesTest, AChoiceMadeBeforeTheMenusAreRebuiltStillActs)
{
    // Reads the index from the popup as it stands, so it has to be called before the rebuild. A
    // port that is not on offer would give the number of items.
    const auto portIndex = [](CConnectionDialog* inPage, const std::string& inPort) {
        const Items ports = ItemsOf(inPage->GetPopup(CConnectionDialog::kPortMenu));
        return static_cast<int32_t>(std::find(ports.begin(), ports.end(), inPort) - ports.begin());
    };
    ASSERT_GE(Connect(kOsc1, 0, kFilter1, 0, 1000), 0);
    CKalvexConnectionDialog* page = OpenPage(kOsc1);
    SentCodes();
    Choose(PressRow(page, 4), "Replace Connection");
    Choose(page->GetPopup(CConnectionDialog::kReplaceMenu), "1/1  FLT1 AUDIO");
    Choose(page->GetPopup(CConnectionDialog::kModuleMenu), "Filter 1");
    const int32_t fm = portIndex(page, "FM");
    // Takes the place of the page's update that happens when the popups close, between the offer
    // and the arrival of the choice.
    page->Rebuild();
    // Handed straight to the page with the index from the old menu. The page must still know the
    // connection to replace and the port that was offered.
    page->OnMenuEvent(CConnectionDialog::kPortMenu, kMenuChosen, fm);
    EXPECT_EQ((std::vector<uint8_t>{0x8F, 0x10}), SentCodes()) << "replaced";
    EXPECT_EQ(-1, AmountOf({kOsc1, 0, kFilter1, 0}));
    EXPECT_EQ(4064, AmountOf({kOsc1, 0, kFilter1, 1}));
    PlanManager::GetInstance()->PopAllPlans(true);

    page = OpenPage(kFilter1);
    Choose(PressRow(page, 1), "Add Connection");
    Choose(page->GetPopup(CConnectionDialog::kModuleMenu), "Mono Lfo 2");
    const int32_t output = portIndex(page, "OUTPUT");
    page->Rebuild();
    page->OnMenuEvent(CConnectionDialog::kPortMenu, kMenuChosen, output);
    // A single add: the OSC1 connection already on this input stays, since no replacement was
    // asked for.
    EXPECT_EQ((std::vector<uint8_t>{0x8F}), SentCodes()) << "added";
    EXPECT_EQ(4064, AmountOf({54, 0, kFilter1, 1}));
    PlanManager::GetInstance()->PopAllPlans(true);
}

TEST_F(ConnectionPagesTest, ConnectionsToTheFakeDestinationAreNotListed)
{
    // The default program joins Mono Lfo 1 to the fake destination (module 70).
    ASSERT_GE(Connections().GetConnectionIndex(kMonoLfo1, 0, 0, 70, 0), 0);
    CKalvexConnectionDialog* page = OpenPage(kMonoLfo1);
    EXPECT_EQ(0, page->GetElement(4)->GetConnectionCount());
    EXPECT_EQ("NOT CONNECTED", RowText(page, 4));
}

TEST_F(ConnectionPagesTest, RebuildMovesTheFocusOffADisabledGraphic)
{
    ASSERT_GE(Connect(kMonoLfo1, 0, kFilter1, 1), 0);
    CKalvexConnectionDialog* page = OpenPage(kFilter1);
    // Each row has three graphics in the focus order, starting with its text at 3 times the row,
    // so 4 is the knob of row 1.
    page->SetFocus(4, false);
    ASSERT_EQ(4, page->GetFocus()) << "row 1's knob";
    // Taken out of the slot's list directly, and the rebuild then finds the row empty and disables
    // the knob that has the focus.
    Connections().RemoveConnection(kMonoLfo1, 0, 0, kFilter1, 1);
    page->Rebuild();
    EXPECT_FALSE(page->GetElement(1)->GetAmountKnob()->IsEnabled());
    EXPECT_EQ(3, page->GetFocus()) << "back on row 1's connection text";
}

TEST_F(ConnectionPagesTest, ChoosingAConnectionItemShowsItAndAnItemBelowThreeSelectsNothing)
{
    ASSERT_GE(Connect(kMonoLfo1, 0, kFilter1, 1), 0);
    ASSERT_GE(Connect(54, 0, kFilter1, 1), 0);
    CKalvexConnectionDialog* page = OpenPage(kFilter1);
    Choose(PressRow(page, 1), "2/2  LFO1 OUTPUT");
    CConnectionDialogElement* row = page->GetElement(1);
    // The item reads "2/2", which is index 1 counted from zero.
    EXPECT_EQ(1, row->GetSelectedConnection());
    EXPECT_EQ(Manager()->GetConnectionUIParameter(1, kMonoLfo1, 0, 0, kFilter1, 1, 0),
              row->GetAmountKnob()->GetUIParameter());
    EXPECT_EQ(Manager()->GetConnectionUIParameter(1, kMonoLfo1, 0, 0, kFilter1, 1, 1),
              row->GetPolarityControl()->GetUIParameter());
    AssertCapture capture;
    // Entry 1 is a command. Connections start at entry 3, so the item chosen above was entry 4.
    // The event goes to the page directly, and the selection must outlast it.
    page->OnMenuEvent(CConnectionDialog::kMainMenu, kMenuChosen, 1);
    EXPECT_TRUE(capture.Reported("inHilitedEntry >= 3"));
    EXPECT_EQ(1, row->GetSelectedConnection());
}

// A row on Filter 1's RM input, whose port holds 20 connections (five sources, four tags each).
class ConnectionRowLimitsTest : public ConnectionPagesTest
{
protected:
    // The base set-up must come first, because it loads the program and adds Filter 1. The tag is
    // what allows the same two ports to be connected four times.
    void SetUp() override
    {
        ConnectionPagesTest::SetUp();
        for (int32_t tag = 0; tag < 4; ++tag)
            for (int32_t port = 1; port <= 5; ++port)
                ASSERT_GE(Connections().CreateConnection(0, port, tag, kFilter1, 2, 100, 0, 1), 0);
        // Discards the messages of the 20 connections, so the tests begin with an empty record.
        SentCodes();
    }
};

TEST_F(ConnectionRowLimitsTest, ARowListsSixteenAndAFullRowRefusesToAddBeforeAnythingIsSent)
{
    EnableMessages();
    CKalvexConnectionDialog* page = OpenPage(kFilter1);
    CConnectionDialogElement* row = page->GetElement(2);
    // The slot holds 20 connections on this port, but the row takes in 16, and its text counts
    // "1/16" accordingly.
    EXPECT_EQ(CConnectionDialogElement::MAX_CONNECTIONS_NBR_IO, row->GetConnectionCount());
    EXPECT_EQ(0, RowText(page, 2).find("1/16  KBD1 ")) << RowText(page, 2);
    const size_t before = AllConnections().size();
    // Called on the row itself, so the refusal has to come from the row and not from a disabled
    // menu item.
    row->AddConnection(kMonoLfo1, 0, 0);
    EXPECT_EQ("Too Many Connections!", Message());
    EXPECT_TRUE(SentCodes().empty());
    EXPECT_EQ(before, AllConnections().size());
    // A replace on a full row still replaces; it writes nothing behind the list.
    row->ReplaceConnection(kMonoLfo1, 0, 15, 0);
    EXPECT_EQ((std::vector<uint8_t>{0x10, 0x8F}), SentCodes());
    // The connections made in the set-up have 100, so 16256 can only be the default amount of this
    // input.
    EXPECT_EQ(16256, AmountOf({kMonoLfo1, 0, kFilter1, 2}));
}

TEST_F(ConnectionRowLimitsTest, ASelectionBeyondTheListIsReportedAndDropped)
{
    CKalvexConnectionDialog* page = OpenPage(kFilter1);
    CConnectionDialogElement* row = page->GetElement(2);
    // One past the last valid index. The row accepts it and shows no connection, and the report
    // comes with the next refresh.
    row->SelectConnection(16);
    EXPECT_EQ("NOT CONNECTED", RowText(page, 2));
    AssertCapture capture;
    row->RefreshConnections();
    EXPECT_TRUE(capture.Reported("mSelectedConnection < MAX_CONNECTIONS_NBR_IO"));
    // The selection is dropped altogether, although the row still has connections to show.
    EXPECT_EQ(-1, row->GetSelectedConnection());
}

TEST_F(ConnectionRowLimitsTest, RandomPopupChoicesKeepEveryRowWithinItsList)
{
    CKalvexConnectionDialog* page = OpenPage(kFilter1);
    // The fixed seed gives the same sequence in each run, so a failing step can be reached again.
    std::mt19937 random(24);
    // As in Choose, 205 moves down and 190 selects. Both are entered twice, so each is drawn two
    // times in six.
    const int32_t keys[] = {204, 205, 205, 190, 190, 189};
    for (int32_t step = 0; step < 400; ++step) {
        // With no popup open the step is spent on pressing one of Filter 1's five rows, so that
        // later keys have a menu to act on.
        if (PlanManager::GetInstance()->IsCurrentPlan(page)) {
            const int32_t row = static_cast<int32_t>(random() % 5);
            PressRow(page, row);
            continue;
        }
        NaviguableGraphic* top = nullptr;
        for (CConnectionDialog::MenuId menu : {CConnectionDialog::kMainMenu, CConnectionDialog::kModuleMenu,
                                               CConnectionDialog::kRemoveMenu, CConnectionDialog::kReplaceMenu,
                                               CConnectionDialog::kPortMenu})
            if (PlanManager::GetInstance()->IsCurrentPlan(page->GetPopup(menu)))
                top = page->GetPopup(menu);
        // Either the page or one of its popups must be current. Anything else means that a key has
        // closed the page or left a foreign plan on top.
        ASSERT_NE(nullptr, top) << "a popup of the page is on top at step " << step;
        top->HandleEvent(keys[random() % 6], 1);
        // All rows are checked after each key, because connecting Filter 1 to itself changes an
        // input row and the output row at once.
        for (int32_t i = 0; i < page->GetNumberOfElements(); ++i)
            ASSERT_LE(page->GetElement(i)->GetConnectionCount(), CConnectionDialogElement::MAX_CONNECTIONS_NBR_IO);
    }
}

TEST_F(ConnectionPagesTest, TheConnectionTextIsBoundedAndANamelessPortFormatsEmpty)
{
    // This row belongs to no page, so it needs SetPortInfo to learn its port and
    // RefreshConnections to read the list.
    CConnectionDialogElement row(true, true);
    row.SetPortInfo(kMonoLfo1, 0, 0, 3);
    ASSERT_GE(Connect(kMonoLfo1, 0, kFilter1, 9), 0) << "a port beyond Filter 1's names";
    row.RefreshConnections();
    char text[CConnectionDialogElement::kTextSize];
    row.GetConnectionText(0, text);
    // The total is 1 although the default program also joins this LFO to the fake destination. The
    // blank before the port name stays when the name is empty.
    EXPECT_STREQ("1/1  FLT1 ", text);
}

}  // namespace
}  // namespace ConnectionPageTest
}  // namespace UC
