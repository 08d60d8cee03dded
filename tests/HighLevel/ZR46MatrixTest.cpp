// The ZR46 modulation matrix page: its rows make, replace and remove connections of tag row + 2 in
// the current slot, sent to the DSPs, and bind their knobs to the amounts; full lists and the choices
// that make nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/Template/ZR46/ZR46MatrixMod.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "tests/HighLevel/ZR46PanelFixture.h"

namespace UC {
namespace FrameTest {
namespace {

using ZR46Programs::Link;

// Works the matrix page through its menus and checks the slot's connection list, the knob bindings
// and the DSP messages after each choice. The focus counts three places a row, 3 * row for the
// source, + 1 for the knob and + 2 for the destination, while GetCell counts two, 2 * row and 2 *
// row + 1. Choose makes one choice and Join both ends of a row; Tagged, AmountOf and SentWith read
// the outcome. The page object is shared by the tests, so TearDown must set every row to OFF
// again.
constexpr uint8_t kAddMessage = 15 | 0x80;
// SentWith compares these codes with the first byte of a message; the add code is 15 with the top
// bit set, 0x8F.
constexpr uint8_t kRemoveMessage = 16;

// Source and destination items of the lists ("OFF" is item 0 of both).
enum : int32_t { kItemOff = 0, kSourceSubOsc = 5, kSourceVelocity = 7 };
// These are positions in the menus and not module numbers: destination item 4, for example, makes
// a connection to module 10, input 1.
enum : int32_t { kNoiseLevel = 1, kHpfICutOff = 4, kLpfICutOff = 8, kVcaILevel = 12, kLfo1Speed = 14 };

class ZR46MatrixTest : public ZR46PanelFixture
{
protected:
    void SetUp() override
    {
        ZR46PanelFixture::SetUp();
        LoadZR46();
        ShowRack();
        OpenFromRack(0);
        ASSERT_TRUE(Matrix()->IsOpenPopup());
    }
    void TearDown() override
    {
        // The page outlives the test: its rows go back to none.
        for (int32_t row = 0; row < MATRIX_MAX_ENTRIES; ++row) {
            // The menu event carries no row, so the focus must be on the row's cell first. Event
            // source 0 is the source menu and 1 the destination menu; calling the handler directly
            // spares opening each menu.
            Matrix()->SetFocus(static_cast<int8_t>(3 * row), true);
            Matrix()->OnMenuEvent(0, kMenuChosen, kItemOff);
            Matrix()->SetFocus(static_cast<int8_t>(3 * row + 2), true);
            Matrix()->OnMenuEvent(1, kMenuChosen, kItemOff);
        }
        ZR46PanelFixture::TearDown();
    }

    static ZR46MatrixMod* Matrix() { return PageAt<ZR46MatrixMod>(kMatrix); }
    // The helpers built on this read slot 1 whichever slot is current; a test about slot 2
    // addresses that program itself.
    static GUIConnectionManager& Connections() { return Program(1).GetConnections(); }

    // Enter on the row's cell opens its menu; the item is chosen there with Enter.
    static void Choose(int32_t inRow, int32_t inColumn, int32_t inItem)
    {
        // The first Enter opens the menu of the focused cell and the second takes the selected
        // item. Column 0 means the source, and any other value is treated as the destination, so
        // pass 0 or 2.
        Matrix()->SetFocus(static_cast<int8_t>(3 * inRow + inColumn), false);
        Key(190);
        CPopupMenu& menu = inColumn == 0 ? Matrix()->GetSourceMenu() : Matrix()->GetDestinationMenu();
        ASSERT_TRUE(menu.IsOpenPopup());
        menu.SetSelectedIndex(inItem);
        Key(190);
        ASSERT_FALSE(menu.IsOpenPopup());
    }
    static void Join(int32_t inRow, int32_t inSource, int32_t inDestination)
    {
        // In an empty row the source alone makes nothing, so the connection appears once, at the
        // destination choice.
        Choose(inRow, 0, inSource);
        Choose(inRow, 2, inDestination);
    }
    // The connections of a tag, as links.
    static std::vector<Link> Tagged(int32_t inTag)
    {
        // All matches are collected, so comparing the result with a one-element vector also proves
        // that the row has no second connection.
        std::vector<Link> links;
        for (int32_t i = 0; i < Connections().GetConnectionsNumber(); ++i) {
            const ConnectionDescriptor& c = Connections().GetConnection(i);
            if (c.GetTag() == inTag)
                links.push_back({static_cast<int8_t>(c.GetOutputModuleId()), static_cast<int8_t>(c.GetOutputPort()),
                                 static_cast<int8_t>(c.GetInputModuleId()), static_cast<int8_t>(c.GetInputPort())});
        }
        return links;
    }
    // The count runs since mSent was last cleared; clear it before the step to be measured.
    int32_t SentWith(uint8_t inCode) const
    {
        int32_t count = 0;
        for (const auto& message : mLink.mSent)
            count += !message.bytes.empty() && message.bytes[0] == inCode ? 1 : 0;
        return count;
    }
    static uint16_t AmountOf(const Link& inLink, int32_t inTag)
    {
        // The tag is part of the key, because the same two ends may be joined more than once under
        // different tags. A connection that is not found gives 0xFFFF, a value none of the tests
        // uses as an amount.
        const int32_t index =
            Connections().GetConnectionIndex(inLink.source, inLink.output, inTag, inLink.destination, inLink.input);
        return index >= 0 ? Connections().GetConnection(index).GetAmount() : 0xFFFF;
    }
    // Fills the slot with connections of tag 8 and above until it holds inCount.
    static void FillTo(int32_t inCount)
    {
        // The divisors make 4 * 4 * 2 * 8 = 256 different combinations before one repeats. For n =
        // 37 that is source 15, tag 9, destination 11 and input 1. The loop ends on the number of
        // connections and not on n, and the tags stay clear of the rows' own, 2 to 7.
        for (int32_t n = 0; Connections().GetConnectionsNumber() < inCount; ++n)
            ASSERT_GE(Connections().CreateConnection(14 + n % 4, 0, 8 + n / 32 % 8, 10 + n / 4 % 4, 1 + n / 16 % 2, 0, 0, 1),
                      0);
    }
};

TEST_F(ZR46MatrixTest, AFreshPageShowsOffAndDisabledKnobsAndASourceAloneMakesNothing)
{
    // A page built here has never been opened on a program, so it shows what the constructor alone
    // sets.
    ZR46MatrixMod fresh;
    for (int32_t cell = 0; cell < 12; ++cell)
        EXPECT_STREQ(fresh.GetCell(cell)->GetText(), "OFF") << cell;
    for (int32_t row = 0; row < 6; ++row) {
        EXPECT_FALSE(fresh.GetKnob(row)->IsEnabled()) << row;
        EXPECT_EQ(fresh.GetKnob(row)->GetUIParameter(), nullptr);
    }
    // The loaded program brings connections of its own, so the count is compared with its earlier
    // value and not with zero.
    const int32_t before = Connections().GetConnectionsNumber();
    Choose(0, 0, kSourceVelocity);
    EXPECT_STREQ(Matrix()->GetCell(0)->GetText(), "Velocity");
    EXPECT_EQ(Connections().GetConnectionsNumber(), before);
    EXPECT_EQ(SentWith(kAddMessage), 0);
}

TEST_F(ZR46MatrixTest, ARowMakesItsTaggedConnectionAndItsKnobEditsTheAmount)
{
    Join(0, kSourceVelocity, kHpfICutOff);
    // Source item 7 resolves to module 0, output 5, and destination item 4 to module 10, input 1;
    // row 0 gives tag 2.
    const Link hpf{0, 5, 10, 1};
    ASSERT_EQ(Tagged(2), std::vector<Link>{hpf});
    EXPECT_EQ(AmountOf(hpf, 2), 16256);
    EXPECT_EQ(SentWith(kAddMessage), 1);
    CKnob1* knob = Matrix()->GetKnob(0);
    EXPECT_TRUE(knob->IsEnabled());
    ASSERT_EQ(knob->GetUIParameter(), AmountAt(1, hpf, 2));
    // Enter on the knob edits its amount with the encoder.
    Matrix()->SetFocus(1, false);
    Key(190);
    EXPECT_TRUE(Matrix()->IsEditing());
    // The parameter is the amount of the connection itself, so setting it must show in the
    // program's list.
    knob->GetUIParameter()->SetValue(0, 0, 0, false);
    EXPECT_NE(AmountOf(hpf, 2), 16256);
    Key(190);
    EXPECT_FALSE(Matrix()->IsEditing());

    // Only the replacement is counted from here. Changing one end is sent as one removal and one
    // addition, and the knob must then be bound to the new connection's amount.
    mLink.mSent.clear();
    Choose(0, 2, kLpfICutOff);
    EXPECT_EQ(Tagged(2), std::vector<Link>{(Link{0, 5, 11, 1})});
    EXPECT_EQ(SentWith(kRemoveMessage), 1);
    EXPECT_EQ(SentWith(kAddMessage), 1);
    EXPECT_EQ(Matrix()->GetKnob(0)->GetUIParameter(), AmountAt(1, {0, 5, 11, 1}, 2));
}

TEST_F(ZR46MatrixTest, OffNoiseLevelAndTheUnsettledLfoEntriesRemoveTheRowsConnectionAndMakeNone)
{
    // The casts give all the list's elements one type; an enumerator beside a plain int would
    // leave the loop's type undeducible.
    for (int32_t destination : {int32_t{kItemOff}, int32_t{kNoiseLevel}, int32_t{kLfo1Speed}, 15, 16, 17}) {
        SCOPED_TRACE(destination);
        // Each round makes the connection afresh, otherwise the second destination would have
        // nothing left to remove.
        Join(1, kSourceVelocity, kHpfICutOff);
        ASSERT_EQ(Tagged(3).size(), 1u);
        mLink.mSent.clear();
        Choose(1, 2, destination);
        EXPECT_TRUE(Tagged(3).empty());
        EXPECT_EQ(SentWith(kRemoveMessage), 1);
        EXPECT_EQ(SentWith(kAddMessage), 0);
        EXPECT_FALSE(Matrix()->GetKnob(1)->IsEnabled());
        EXPECT_EQ(Matrix()->GetKnob(1)->GetUIParameter(), nullptr);
        EXPECT_STREQ(Matrix()->GetCell(2)->GetText(), "Velocity") << "the source cell keeps its name";
        // The cell shows as much of the name as fits.
        EXPECT_EQ(std::string(ZR46MatrixMod::Destination(destination).mName).find(Matrix()->GetCell(3)->GetText()), 0u);
    }
}

TEST_F(ZR46MatrixTest, TheTemplatesOwnConnectionsAndOtherTagsAreNeverTouched)
{
    // The same two ends are joined twice, with the tags just below and just above the rows' range
    // of 2 to 7. The amounts 77 and 88 tell the two apart afterwards.
    const Link spare{14, 0, 11, 2};
    ASSERT_GE(Connections().CreateConnection(spare.source, spare.output, 1, spare.destination, spare.input, 77, 0, 1), 0);
    ASSERT_GE(Connections().CreateConnection(spare.source, spare.output, 8, spare.destination, spare.input, 88, 0, 1), 0);
    const std::vector<Link> own = Tagged(0);
    // The three choices make, replace and remove row 0's connection, the three operations that
    // could reach a wrong tag.
    Join(0, kSourceVelocity, kHpfICutOff);
    Choose(0, 2, kLpfICutOff);
    Choose(0, 2, kItemOff);
    EXPECT_EQ(Tagged(0), own);
    EXPECT_EQ(AmountOf(spare, 1), 77);
    EXPECT_EQ(AmountOf(spare, 8), 88);
    EXPECT_TRUE(Tagged(2).empty());
}

TEST_F(ZR46MatrixTest, AConnectionOfTagThreeMadeElsewhereIsRowOnesAtTheNextChoice)
{
    // Tag 3 belongs to row 1. The connection is written straight into the program, so the page is
    // not told of it.
    const Link elsewhere{15, 0, 12, 2};
    ASSERT_GE(Connections().CreateConnection(elsewhere.source, elsewhere.output, 3, elsewhere.destination,
                                             elsewhere.input, 100, 0, 1),
              0);
    EXPECT_EQ(Matrix()->GetKnob(1)->GetUIParameter(), nullptr) << "loading binds nothing";
    // Row 4 has no destination, so this choice makes no connection, yet it makes the page bind the
    // knobs of all rows again, and row 1 finds the connection by its tag.
    Choose(4, 0, kSourceVelocity);
    EXPECT_EQ(Matrix()->GetKnob(1)->GetUIParameter(), AmountAt(1, elsewhere, 3));
    EXPECT_TRUE(Matrix()->GetKnob(1)->IsEnabled());
    // The row removes what carries its tag, even though these ends were never chosen on the page.
    Join(1, kSourceVelocity, kHpfICutOff);
    EXPECT_EQ(Tagged(3), std::vector<Link>{(Link{0, 5, 10, 1})}) << "row 1 applied again removes it";
}

TEST_F(ZR46MatrixTest, TheSubOscillatorReachesVcaLevelBesideTheTemplatesOwnConnection)
{
    Join(2, kSourceSubOsc, kVcaILevel);
    // The template already joins module 53, output 0, to module 22, input 2, under tag 0. The row
    // adds the same ends under tag 4, so a search by ends alone would mistake one for the other.
    const Link depth{53, 0, 22, 2};
    EXPECT_EQ(Tagged(4), std::vector<Link>{depth});
    EXPECT_GE(Connections().GetConnectionIndex(53, 0, 0, 22, 2), 0) << "the template's tag-0 connection stays";
}

TEST_F(ZR46MatrixTest, WithEightyConnectionsTheRowsOwnIsReplacedAndEightyOthersRefuseTheRow)
{
    // The row's connection is made before the slot is filled and is therefore one of the 80.
    // Replacing it must remove the old one first: 80 goes to 79 and back to 80, whereas adding
    // first would find the list full.
    Join(0, kSourceVelocity, kHpfICutOff);
    FillTo(80);
    Choose(0, 2, kLpfICutOff);
    EXPECT_EQ(Tagged(2), std::vector<Link>{(Link{0, 5, 11, 1})});
    EXPECT_EQ(Connections().GetConnectionsNumber(), 80);
    EXPECT_NE(Matrix()->GetKnob(0)->GetUIParameter(), nullptr);

    // OFF frees the row's place and the filling takes it, so now all 80 belong to others and the
    // row has nothing to give up.
    Choose(0, 2, kItemOff);
    FillTo(80);
    ValueDisplayerDialog* popup = Pages()->GetValueDisplayer();
    Choose(0, 2, kHpfICutOff);
    EXPECT_TRUE(Tagged(2).empty());
    EXPECT_EQ(Connections().GetConnectionsNumber(), 80);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_STREQ(popup->GetCaptionText(), "Too Many Connections!");
    EXPECT_EQ(Matrix()->GetKnob(0)->GetUIParameter(), nullptr);
    EXPECT_EQ(std::string("HPF I cut-off").find(Matrix()->GetCell(1)->GetText()), 0u) << "the cell keeps the choice";
}

TEST_F(ZR46MatrixTest, TheMenusListEveryEntryAndTheOwnNodeClosesThePage)
{
    Choose(3, 0, kSourceSubOsc);
    EXPECT_EQ(Matrix()->GetSourceMenu().GetItemCount(), 11);
    // 17 is 3 * 5 + 2, the destination cell of the last row.
    Matrix()->SetFocus(17, false);
    Key(190);
    CPopupMenu& destinations = Matrix()->GetDestinationMenu();
    ASSERT_EQ(destinations.GetItemCount(), 30);
    EXPECT_STREQ(destinations.GetItemText(14), "MODULE_KIND_Lfo1 speed");
    EXPECT_STREQ(destinations.GetItemText(29), "EG VCA II - R");
    // This leaves the menu without a choice, so that the encoder turn below reaches the page and
    // not the menu.
    Key(189);

    Matrix()->SetFocus(17, false);
    Turn(1);
    // The six rows use the places 0 to 17; 18 is the page itself, and Enter there closes it.
    EXPECT_EQ(Matrix()->GetFocus(), 18) << "the page's own node is in the encoder cycle";
    Key(190);
    EXPECT_FALSE(Matrix()->IsOpenPopup());
}

// Six rows saved, another program loaded, the saved one loaded back: each row's connection keeps its
// tag, the reopened page binds all six knobs, and a row chosen again replaces its own connection.
TEST_F(ZR46MatrixTest, SixRowsSurviveASaveAndReloadAndARowChosenAgainReplacesItsOwn)
{
    // All six rows share one source, so the destinations must differ for a mixed-up row to be
    // noticed.
    const int32_t destinations[MATRIX_MAX_ENTRIES] = {kHpfICutOff, kLpfICutOff, kVcaILevel, 5, 9, 13};
    for (int32_t row = 0; row < MATRIX_MAX_ENTRIES; ++row)
        Join(row, kSourceVelocity, destinations[row]);
    std::vector<std::vector<Link>> rows;
    for (int32_t row = 0; row < MATRIX_MAX_ENTRIES; ++row)
        rows.push_back(Tagged(row + 2));
    // The buffer starts at the largest program size and is then cut to the length that was
    // written, which is also the length the parser gets later.
    std::vector<uint8_t> image(MAX_PROGRAM_SIZE);
    image.resize(static_cast<size_t>(Program(1).SerializeProgram(image.data(), MAX_PROGRAM_SIZE)));
    // Loading another program in between proves that the rows come back from the image and were
    // not simply left in place.
    LoadZR46();
    ASSERT_TRUE(Tagged(2).empty()) << "another program";
    // The parser expects the data behind the leading magic, so the pointer and the length must
    // both move by kProgramMagicSize.
    ASSERT_EQ(0, Program(1).ParseProgram(image.data() + kProgramMagicSize,
                                         static_cast<int32_t>(image.size()) - kProgramMagicSize, false, true));
    for (int32_t row = 0; row < MATRIX_MAX_ENTRIES; ++row) {
        EXPECT_EQ(rows[static_cast<size_t>(row)], Tagged(row + 2)) << "row " << row;
        // Two empty lists would also compare equal, so the size shows that there was a connection
        // to save.
        EXPECT_EQ(1u, rows[static_cast<size_t>(row)].size());
    }
    // The load redrew the rack it was shown on; the page opens again on the reloaded rows.
    ShowRack();
    OpenFromRack(0);
    for (int32_t row = 0; row < MATRIX_MAX_ENTRIES; ++row)
        EXPECT_TRUE(Matrix()->GetKnob(row)->IsEnabled()) << "row " << row << " is bound on opening";
    Join(0, kSourceVelocity, kHpfICutOff);
    EXPECT_EQ(Tagged(2), std::vector<Link>{(Link{0, 5, 10, 1})}) << "one connection of row 0's tag";
    for (int32_t row = 0; row < MATRIX_MAX_ENTRIES; ++row)
        EXPECT_TRUE(Matrix()->GetKnob(row)->IsEnabled()) << "row " << row << " is bound again";
}

// The cells follow the program: a reload drops the rows chosen on the page (its program has no such
// connection), a program with connections of tags 2 to 7 shows them with their knobs bound at once,
// and another slot shows its own.
TEST_F(ZR46MatrixTest, TheRowsAreBuiltFromTheLoadedProgramsConnectionsOfTheirTags)
{
    Join(0, kSourceVelocity, kHpfICutOff);
    // Row 1 has only a source, which exists on the page and in no connection; the reload must drop
    // this half-made row as well as the complete one.
    Choose(1, 0, kSourceSubOsc);
    LoadZR46(3);
    ShowRack();
    OpenFromRack(0);
    for (int32_t cell = 0; cell < 12; ++cell)
        EXPECT_STREQ(Matrix()->GetCell(cell)->GetText(), "OFF") << cell;
    for (int32_t row = 0; row < MATRIX_MAX_ENTRIES; ++row) {
        EXPECT_FALSE(Matrix()->GetKnob(row)->IsEnabled()) << row;
        // A module of -1 marks an end that is not set.
        EXPECT_EQ(Matrix()->GetRow(row).mSourceModule, -1) << row;
    }

    // Slot 1's stored rows: 0 and 3, and row 2 whose destination the list lacks; slot 2's row 5.
    const Link velocityToHpf{0, 5, 10, 1}, wheelToRelease{58, 2, 17, 3}, envToKeyboard{14, 0, 0, 0};
    const Link pedalToVco{58, 3, 1, 0};
    // The second value is the tag, which is the row plus 2: tags 2, 5 and 4 fill rows 0, 3 and 2.
    for (const auto& row : {std::make_pair(velocityToHpf, 2), std::make_pair(wheelToRelease, 5),
                            std::make_pair(envToKeyboard, 4)})
        ASSERT_GE(Connections().CreateConnection(row.first.source, row.first.output, row.second, row.first.destination,
                                                 row.first.input, 16256, 0, 1),
                  0);
    ASSERT_GE(Program(2).GetConnections().CreateConnection(pedalToVco.source, pedalToVco.output, 7,
                                                           pedalToVco.destination, pedalToVco.input, 16256, 0, 1),
              0);
    // The connections were added behind the page's back; it picks them up when it is opened again
    // after this load step.
    CPresetManager::PostLoad(false);
    ShowRack();
    OpenFromRack(0);
    const char* const expected[12] = {"Velocity", "HPF I cut-off", "OFF", "OFF", "Env Filter I", "OFF",
                                      "Mod. Wheel", "EG VCA II - R", "OFF", "OFF", "OFF", "OFF"};
    // Cells hold as much of a name as fits, so the shown text has to be a beginning of the
    // expected one: find must return 0.
    for (int32_t cell = 0; cell < 12; ++cell)
        EXPECT_EQ(std::string(expected[cell]).find(Matrix()->GetCell(cell)->GetText()), 0u) << cell;
    EXPECT_EQ(Matrix()->GetKnob(0)->GetUIParameter(), AmountAt(1, velocityToHpf, 2));
    EXPECT_EQ(Matrix()->GetKnob(3)->GetUIParameter(), AmountAt(1, wheelToRelease, 5));
    EXPECT_TRUE(Matrix()->GetKnob(3)->IsEnabled());
    // The source end was recognised, so one unknown end does not discard the other.
    EXPECT_EQ(Matrix()->GetRow(2).mSourceModule, 14);
    EXPECT_EQ(Matrix()->GetRow(2).mDestinationModule, -1) << "an end the list lacks reads as none";

    // Choosing a row's other end keeps the end the program gave it.
    Choose(3, 2, kVcaILevel);
    // The source, module 58 output 2, came from the program and was never chosen here; it must
    // survive when only the destination changes to module 22, input 2.
    EXPECT_EQ(Tagged(5), std::vector<Link>{(Link{58, 2, 22, 2})});

    MakeCurrent(2);
    ShowRack();
    OpenFromRack(0);
    // Tag 7 is row 5, whose cells are 10 and 11. Cell 0 reads OFF because row 0 is filled in slot
    // 1 only.
    EXPECT_EQ(std::string("Exp. Pedal").find(Matrix()->GetCell(10)->GetText()), 0u);
    EXPECT_EQ(std::string("VCO I FM").find(Matrix()->GetCell(11)->GetText()), 0u);
    EXPECT_STREQ(Matrix()->GetCell(0)->GetText(), "OFF");
    EXPECT_EQ(Matrix()->GetKnob(5)->GetUIParameter(), AmountAt(2, pedalToVco, 7));
    // Rows act on the current slot, so slot 1 is brought back before TearDown chooses OFF in each
    // row.
    MakeCurrent(1);
    ShowRack();
    OpenFromRack(0);
}

TEST_F(ZR46MatrixTest, AChoiceWithoutAFocusedCellIsIgnored)
{
    // Without a focus there is no row for a choice to go to. The later two events have a focused
    // cell but carry no choice: item -1 is no entry, and kMenuOpening only announces the menu.
    Matrix()->SetFocus(CDialog::kNoFocus, false);
    Matrix()->OnMenuEvent(0, kMenuChosen, kSourceVelocity);
    Matrix()->OnMenuEvent(1, kMenuChosen, kHpfICutOff);
    Matrix()->SetFocus(0, false);
    Matrix()->OnMenuEvent(0, kMenuChosen, -1);
    Matrix()->OnMenuEvent(0, kMenuOpening, kSourceVelocity);
    for (int32_t cell = 0; cell < 12; ++cell)
        EXPECT_STREQ(Matrix()->GetCell(cell)->GetText(), "OFF") << cell;
    EXPECT_EQ(SentWith(kAddMessage) + SentWith(kRemoveMessage), 0);
}

}  // namespace
}  // namespace FrameTest
}  // namespace UC
