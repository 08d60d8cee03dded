// The Dravik modulation matrix: rows chosen from the menus become tagged connections of the slot,
// one knob sets the amount of every connection of its row (also after a rebind, and with the list
// changed between turns), "OFF" clears a row, a full list is reported, and a program's tagged
// connections show as rows.
#include <gtest/gtest.h>

#include "HighLevel/Template/Dravik/CDravMod.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CPopupMenu.h"
#include "tests/HighLevel/DravikFixture.h"

namespace UC {
namespace {

using FrameTest::DravikFixture;

constexpr int32_t kLfo = 8;
constexpr int32_t kVco12Fm = 21;
constexpr int32_t kVcfCutOff = 11;
constexpr int32_t kVco123Pwm = 24;

class DravikMatrixPageTest : public DravikFixture
{
protected:
    void SetUp() override
    {
        DravikFixture::SetUp();
        mPage = dynamic_cast<CDravMod*>(sModuleDialogs[0]);
        ASSERT_NE(nullptr, mPage);
        mPage->Update();
    }
    // A choice in the source (column 0) or destination (column 2) menu of a row.
    void Choose(int32_t inRow, int32_t inColumn, int32_t inEntry)
    {
        mPage->SetFocus(static_cast<int8_t>(3 * inRow + inColumn), true);
        mPage->OnMenuEvent(inColumn == 0 ? 0 : 1, kMenuChosen, inEntry);
    }
    std::string Label(int32_t inRow, int32_t inColumn) const
    {
        return mPage->GetLabel(2 * inRow + (inColumn == 0 ? 0 : 1))->GetText();
    }
    void Turn(int32_t inRow, int16_t inAmount)
    {
        UIParameter* amount = mPage->GetKnob(inRow)->GetUIParameter();
        ASSERT_NE(nullptr, amount);
        amount->SetValue(inAmount, 0, 0, false);
    }

    CDravMod* mPage = nullptr;
};

TEST_F(DravikMatrixPageTest, ARowBecomesTaggedConnectionsThatOneKnobSets)
{
    Choose(2, 0, kLfo);
    EXPECT_TRUE(List().empty()) << "a source alone holds no connection";
    Choose(2, 2, kVco12Fm);
    EXPECT_EQ((std::vector<std::string>{"53:0 -> 1:0 tag 8 amount 16256 polarity 1",
                                        "53:0 -> 2:0 tag 8 amount 16256 polarity 1"}),
              List());
    EXPECT_EQ("Lfo", Label(2, 0));
    EXPECT_EQ("VCO12 FM", Label(2, 2));
    EXPECT_TRUE(mPage->GetKnob(2)->IsEnabled());
    EXPECT_FALSE(mPage->GetKnob(1)->IsEnabled());

    mLink.mSent.clear();
    Turn(2, 12000);
    EXPECT_EQ(2, SentOf(kDspSetConnectionAmount)) << "both connections of the row";
    mPage->Update();
    mLink.mSent.clear();
    Turn(2, 9000);
    EXPECT_EQ(2, SentOf(kDspSetConnectionAmount)) << "still two after a rebind";
    EXPECT_EQ(Connections().GetConnection(Connections().GetConnectionIndex(53, 0, 8, 1, 0)).GetAmount(),
              Connections().GetConnection(Connections().GetConnectionIndex(53, 0, 8, 2, 0)).GetAmount());

    Choose(2, 2, kVcfCutOff);
    EXPECT_EQ((std::vector<std::string>{"53:0 -> 10:1 tag 8 amount 16256 polarity 1"}), List());

    Choose(2, 0, 0);
    EXPECT_TRUE(List().empty());
    mPage->Update();
    EXPECT_EQ("OFF", Label(2, 0));
    EXPECT_EQ("OFF", Label(2, 2));
    EXPECT_FALSE(mPage->GetKnob(2)->IsEnabled());
}

TEST_F(DravikMatrixPageTest, AFullListKeepsWhatItTookAndSaysSo)
{
    Pages()->SetPage(0);
    Fill(79);
    Choose(4, 0, kLfo);
    Choose(4, 2, kVco123Pwm);
    EXPECT_EQ(80, Connections().GetConnectionsNumber());
    EXPECT_TRUE(Has(53, 0, 10, 1, 2));
    EXPECT_EQ("OFF", Label(4, 2));
    EXPECT_TRUE(ValueDisplayerDialog::GetInstance()->IsShown());
    EXPECT_STREQ("Too Many Connections!", ValueDisplayerDialog::GetInstance()->GetCaptionText());
    mPage->Update();
    EXPECT_EQ("Lfo", Label(4, 0));
    EXPECT_EQ("VCO1 PWM", Label(4, 2));
}

TEST_F(DravikMatrixPageTest, AProgramsTaggedConnectionsShowAsRows)
{
    // Row 0: velocity to oscillators 1 to 3's FM; row 5: the filter envelope to the cutoff; tag 3
    // belongs to no row.
    for (int32_t oscillator = 1; oscillator <= 3; ++oscillator)
        Connections().CreateConnection(0, 5, 6, oscillator, 0, 8000, 0, 0);
    Connections().CreateConnection(15, 0, 11, 10, 1, 8000, 0, 0);
    Connections().CreateConnection(53, 0, 3, 14, 5, 8000, 0, 1);
    mPage->Update();
    EXPECT_EQ("Veloc.", Label(0, 0));
    EXPECT_EQ("VCO123 FM", Label(0, 2));
    EXPECT_EQ("EG VCF", Label(5, 0));
    EXPECT_EQ("VCF Cut OFF", Label(5, 2));
    for (int32_t row = 1; row <= 4; ++row) {
        EXPECT_EQ("OFF", Label(row, 0)) << row;
        EXPECT_EQ("OFF", Label(row, 2)) << row;
    }
    EXPECT_EQ(3, mPage->GetRow(0).destinations[2]);
    EXPECT_EQ(-1, mPage->GetRow(5).destinations[1]);
}

// The further destinations' actions find their connections by key: a connection added between two
// turns moves the list's indexes, and the turn still reaches exactly the row's connections; once one
// of them is gone, its action touches nothing.
TEST_F(DravikMatrixPageTest, AConnectionAddedBetweenTurnsLeavesTheRowsActionsOnTheirConnections)
{
    Choose(1, 0, kLfo);
    Choose(1, 2, kVco12Fm);
    Turn(1, 10000);
    // Sorted by destination, these land before the row's connections and move their indexes.
    Connections().CreateConnection(0, 1, 0, 1, 0, 4000, 0, 1);
    Connections().CreateConnection(0, 1, 0, 2, 0, 4000, 0, 1);
    if (mPage->GetKnob(1)->GetUIParameter() == nullptr)
        mPage->Update();
    mLink.mSent.clear();
    Turn(1, 6000);
    EXPECT_EQ(2, SentOf(kDspSetConnectionAmount));
    const auto amount = [](int32_t inSource, int32_t inTag, int32_t inDestination) {
        const int32_t index = Connections().GetConnectionIndex(inSource, inSource == 0 ? 1 : 0, inTag, inDestination, 0);
        return index < 0 ? -1 : static_cast<int32_t>(Connections().GetConnection(index).GetAmount());
    };
    EXPECT_EQ(4000, amount(0, 0, 1));
    EXPECT_EQ(4000, amount(0, 0, 2));
    EXPECT_EQ(amount(53, 7, 1), amount(53, 7, 2));

    Connections().RemoveConnection(53, 0, 7, 2, 0);
    if (mPage->GetKnob(1)->GetUIParameter() == nullptr)
        mPage->Update();
    mLink.mSent.clear();
    Turn(1, 3000);
    EXPECT_EQ(1, SentOf(kDspSetConnectionAmount)) << "no action on the removed connection";
    EXPECT_EQ(4000, amount(0, 0, 2));
}

// Through the page's own menus: Enter on a label opens its menu over it, Enter in the menu chooses.
TEST_F(DravikMatrixPageTest, TheLabelsOpenTheirMenusAndAChoiceEditsTheRow)
{
    mPage->SetPosition(Point{20, 15});
    mPage->OpenPopupWithMargin();
    mPage->SetFocus(0, false);
    mPage->HandleEvent(190, 1);
    ASSERT_EQ(static_cast<NaviguableGraphic*>(mPage->GetSourceMenu()), Top());
    mPage->GetSourceMenu()->SetSelectedIndex(kLfo);
    Top()->HandleEvent(190, 1);
    EXPECT_EQ(static_cast<NaviguableGraphic*>(mPage), Top());
    EXPECT_EQ("Lfo", Label(0, 0));
    mPage->SetFocus(2, false);
    mPage->HandleEvent(190, 1);
    ASSERT_EQ(static_cast<NaviguableGraphic*>(mPage->GetDestinationMenu()), Top());
    mPage->GetDestinationMenu()->SetSelectedIndex(kVcfCutOff);
    Top()->HandleEvent(190, 1);
    EXPECT_EQ((std::vector<std::string>{"53:0 -> 10:1 tag 6 amount 16256 polarity 1"}), List());
    mPage->SetFocus(1, false);
    mPage->HandleEvent(190, 1);
    EXPECT_TRUE(mPage->IsEditing()) << "the knob goes into edit mode";
    EXPECT_EQ(static_cast<NaviguableGraphic*>(mPage), Top());
}

TEST_F(DravikMatrixPageTest, TheArrowsStayInsideTheGrid)
{
    const struct
    {
        int8_t from;
        int32_t key;
        int8_t to;
    } cases[] = {{0, 204, 0}, {15, 205, 15}, {2, 207, 2}, {3, 206, 3}, {3, 205, 6}, {5, 204, 2}};
    mPage->SetPosition(Point{20, 15});
    mPage->OpenPopupWithMargin();
    for (const auto& c : cases) {
        mPage->SetFocus(c.from, false);
        mPage->HandleEvent(c.key, 1);
        EXPECT_EQ(c.to, mPage->GetFocus()) << int(c.from) << " " << c.key;
    }
}

}  // namespace
}  // namespace UC
