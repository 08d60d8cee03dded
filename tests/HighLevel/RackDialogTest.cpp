// The rack page and its faceplates: the tile of each family and module (controls, bindings, labels,
// frame), the module list in id order without 37, the focus and its red frame, navigation, the soft
// places and their popups, and removals.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "HighLevel/CModuleAdder.h"
#include "HighLevel/CRackDialog.h"
#include "HighLevel/CRackModule.h"
#include "HighLevel/ModuleDialogs.h"
#include "HighLevel/SynthModuleDialog.h"
#include "HighLevel/Template/Kalvex/KalvexTemplate.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CProgramBitmapSliderSmall.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CWexaBitmapSliderSmall.h"
#include "LowLevel/CZR46BitmapSliderSmall.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/TemplateKnobs.h"
#include "tests/HighLevel/DiagramFixture.h"
#include "tests/HighLevel/RackPrograms.h"

namespace UC {
namespace {

using DiagramPrograms::Voice;
using FrameTest::DiagramFixture;

// A visible mini control: its kind, tile offset and bound (target, module, parameter).
struct Shown
{
    std::string mKind;
    int16_t mX;
    int16_t mY;
    int32_t mTarget;
    int32_t mModule;
    int32_t mParameter;
    // Compares all six fields, so EXPECT_EQ on two vectors of Shown fails on a wrong kind, offset
    // or binding, and also on a control missing, added or out of order.
    bool operator==(const Shown& o) const
    {
        return std::tie(mKind, mX, mY, mTarget, mModule, mParameter) ==
               std::tie(o.mKind, o.mX, o.mY, o.mTarget, o.mModule, o.mParameter);
    }
};

// GoogleTest finds this operator through the namespace of Shown and uses it to print a failing
// list, as in "knob@12,15(1,1,10)". Moved out of that namespace it would no longer be found, and
// failures would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << s.mKind << "@" << s.mX << "," << s.mY << "(" << s.mTarget << "," << s.mModule << "," << s.mParameter << ")";
}

class RackDialogTest : public DiagramFixture
{
protected:
    // The tile stands away from the origin, with x and y unequal, so a control placed without the
    // tile's position, or with its axes swapped, gives an offset that differs from the expected
    // one.
    static constexpr int16_t kTileX = 40;
    static constexpr int16_t kTileY = 50;

    void SetUp() override
    {
        DiagramFixture::SetUp();
        mTile = new CRackModule();
        mTile->SetPosition(Point{kTileX, kTileY});
    }
    void TearDown() override
    {
        delete mTile;
        // Both popups belong to the SynthDiagram singleton and not to the fixture, so one that a
        // test leaves open could still be open in the next test. They are closed before the base
        // fixture is torn down.
        SynthDiagram::GetInstance().GetModuleAdder().ClosePopup();
        SynthDiagram::GetInstance().GetTypePopup().ClosePopup();
        DiagramFixture::TearDown();
    }

    // Asks template 0 for the dialog on each call and keeps no pointer. The cast is unchecked, so
    // it holds as long as that template's rack dialog is a CRackDialog.
    static CRackDialog* Rack()
    {
        return static_cast<CRackDialog*>(TemplateManager::GetInstance().GetTemplate(0)->GetRackDialog());
    }
    void ShowRack()
    {
        Pages()->SetPage(14);
        // The dialog remembers its focus between calls, so the first tile is focused explicitly.
        // Tests that count moves from tile 0 rely on this.
        Rack()->SetFocus(0, false);
    }
    static CModuleAdder& Adder() { return SynthDiagram::GetInstance().GetModuleAdder(); }
    static CPopupMenu& TypeMenu() { return SynthDiagram::GetInstance().GetTypePopup(); }

    // Hidden controls are skipped, which lets the expected lists name just what is seen. Offsets
    // are relative to the tile: a knob at screen position (52, 65) is noted as (12, 15). A control
    // without a parameter gets -1 for target, module and parameter.
    void Add(std::vector<Shown>& ioShown, const std::string& inKind, SimpleGraphicControl* inControl)
    {
        CGraphic* graphic = inControl;
        if (!graphic->IsVisible())
            return;
        UIParameter* p = inControl->GetUIParameter();
        const Rect at = graphic->GetBounds();
        ioShown.push_back({inKind, static_cast<int16_t>(at.x - kTileX), static_cast<int16_t>(at.y - kTileY),
                           p ? p->GetTarget() : -1, p ? p->GetModuleId() : -1, p ? p->GetParameterId() : -1});
    }
    std::vector<Shown> ShownControls()
    {
        // The order is fixed: knobs, program slider, then the pelk, tovrin, wexa and zr46
        // controls, with rising indices within a kind. The expected lists must follow it, so
        // module 22 has its knob before its slider.
        std::vector<Shown> shown;
        for (int32_t i = 0; i < CRackModule::kKnobCount; ++i)
            Add(shown, "knob", mTile->GetKnob(i));
        Add(shown, "slider", mTile->GetProgramSlider());
        for (int32_t i = 0; i < CRackModule::kPelkKnobCount; ++i)
            Add(shown, "pelk", mTile->GetPelkKnob(i));
        for (int32_t i = 0; i < CRackModule::kTovrinKnobCount; ++i)
            Add(shown, "tovrin", mTile->GetTovrinKnob(i));
        for (int32_t i = 0; i < CRackModule::kWexaSliderCount; ++i)
            Add(shown, "wexa", mTile->GetWexaSlider(i));
        for (int32_t i = 0; i < CRackModule::kZR46SliderCount; ++i)
            Add(shown, "zr46", mTile->GetZR46Slider(i));
        return shown;
    }
    // The voice with a stored cell for each module, in slot 1.
    void Load(const Voice& inVoice)
    {
        // The order matters: the program is filled first, the parameters of slot 1 are then set up
        // from it, and the diagram is built last. Clearing the sent messages at the end keeps the
        // traffic of loading out of what a test later examines.
        RackPrograms::Build(Program(1), inVoice);
        UIParameterManager::GetInstance()->InitSlotParameters(1);
        SynthDiagram::GetInstance().BuildFromProgram();
        mLink.mSent.clear();
    }
    std::vector<int32_t> ListedIds()
    {
        // Gives one id for each tile, with -1 for an empty one, so the result is kTileCount long
        // whatever the voice holds, and an expected list has to be padded to that length.
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < CRackDialog::kTileCount; ++i)
            ids.push_back(Rack()->GetEntry(i).mModuleId);
        return ids;
    }

    CRackModule* mTile = nullptr;
};

struct TileCase
{
    // The module and family handed to SetModule. The family need not be the one the module was
    // loaded with: module 10 is loaded as type 0 and also drawn as type 7. A pair of -1 stands for
    // a tile without a module.
    int8_t mModule;
    int8_t mType;
    const char* mFamily;       // "" for the empty drawing
    uint32_t mStyle;
    std::vector<Shown> mControls;
};

TEST_F(RackDialogTest, EachFamilyAndModuleDrawsItsControlsLabelsAndFrame)
{
    // Every module the tiles bind to, of the families they are drawn in.
    Load(Voice{{{22, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 7}, {10, 0}, {11, 1}, {12, 2}, {13, 3}, {14, 0},
                {15, 2}, {26, 0}, {30, 0}, {34, 1}, {35, 4}, {42, 0}, {44, 0}, {38, 0}, {0, 0}, {59, 0}, {6, 5},
                {23, 0}, {16, 1}}, {}});
    // Module 59 has no case of its own but must be loaded, because the sliders of 22 and 23 bind
    // to its parameters 7 and 11. Families without controls for a module, such as {26, 2}, still
    // draw frame and labels, while {1, 6} falls back to the empty drawing although module 1 is
    // present.
    const std::vector<TileCase> cases = {
        {1, 0, "Kalvex", 3, {{"knob", 12, 15, 1, 1, 10}, {"knob", 12, 40, 1, 1, 9}}},
        {38, 0, "Kalvex", 3, {{"knob", 12, 15, 1, 38, 10}, {"knob", 12, 40, 1, 38, 9}}},
        {10, 0, "Kalvex", 3, {{"knob", 12, 15, 1, 10, 7}, {"knob", 12, 40, 1, 10, 8}}},
        {44, 0, "Kalvex", 3, {{"knob", 12, 15, 1, 44, 7}, {"knob", 12, 40, 1, 44, 8}}},
        {14, 0, "Kalvex", 3, {{"knob", 12, 15, 1, 14, 8}, {"knob", 12, 29, 1, 14, 9}, {"knob", 12, 43, 1, 14, 11}}},
        {22, 0, "Kalvex", 3, {{"knob", 12, 15, 1, 22, 7}, {"slider", 14, 30, 1, 59, 7}}},
        {23, 0, "Kalvex", 3, {{"knob", 12, 15, 1, 23, 7}, {"slider", 14, 30, 1, 59, 11}}},
        {26, 0, "Kalvex", 3, {{"knob", 12, 15, 1, 26, 8}}},
        {30, 0, "Kalvex", 3,
         {{"knob", 3, 10, 1, 30, 7}, {"knob", 18, 18, 1, 30, 8}, {"knob", 3, 26, 1, 30, 9},
          {"knob", 18, 34, 1, 30, 10}, {"knob", 3, 42, 1, 30, 11}}},
        {42, 0, "Kalvex", 3, {}},
        {0, 0, "Kalvex", 3, {}},
        {2, 1, "WEXA", 3, {{"wexa", 6, 16, 1, 2, 10}, {"wexa", 6, 24, 1, 2, 9}, {"wexa", 6, 32, 1, 2, 8}}},
        {11, 1, "WEXA", 3, {{"wexa", 6, 16, 1, 11, 7}, {"wexa", 6, 24, 1, 11, 9}, {"wexa", 6, 32, 1, 11, 8}}},
        {34, 1, "WEXA", 3, {{"wexa", 9, 12, 1, 34, 7}, {"wexa", 21, 12, 1, 34, 8}}},
        {16, 1, "WEXA", 3, {}},
        {3, 2, "ZR-46", 3, {{"zr46", 7, 18, 1, 3, 7}, {"zr46", 15, 18, 1, 3, 9}, {"zr46", 23, 18, 1, 3, 8}}},
        {12, 2, "ZR-46", 3, {{"zr46", 8, 18, 1, 12, 7}, {"zr46", 22, 18, 1, 12, 8}}},
        {15, 2, "ZR-46", 3,
         {{"zr46", 2, 18, 1, 15, 14}, {"zr46", 10, 18, 1, 15, 13}, {"zr46", 18, 18, 1, 15, 8}, {"zr46", 26, 18, 1, 15, 9}}},
        {26, 2, "ZR-46", 3, {}},
        {4, 3, "Dravik", 3, {{"pelk", 12, 20, 1, 4, 9}, {"pelk", 12, 40, 1, 4, 10}}},
        {13, 3, "Dravik", 3, {{"pelk", 12, 20, 1, 13, 7}, {"pelk", 12, 40, 1, 13, 8}}},
        {35, 4, "KQW", 3, {{"pelk", 12, 20, 1, 35, 10}, {"pelk", 12, 40, 1, 35, 11}}},
        {34, 4, "KQW", 3, {}},
        {6, 5, "Nadrel", 3, {}},
        {5, 7, "Tovrin", 3, {{"tovrin", 12, 15, 1, 5, 7}, {"tovrin", 12, 30, 1, 5, 9}, {"tovrin", 12, 45, 1, 5, 10}}},
        {10, 7, "Tovrin", 3, {{"tovrin", 12, 20, 1, 10, 7}, {"tovrin", 12, 40, 1, 10, 8}}},
        {-1, -1, "", 1, {}},
        {1, 6, "", 1, {}},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE("module " + std::to_string(c.mModule) + " type " + std::to_string(c.mType));
        // A busy drawing first, so that what the case hides is seen hidden.
        mTile->SetModule(30, 0);
        mTile->SetModule(c.mModule, c.mType);
        EXPECT_EQ(c.mControls, ShownControls());
        EXPECT_EQ(c.mStyle, mTile->GetFrame()->mStyle);
        // An empty family name turns the expectations round: the frame has its mark and both
        // labels are hidden. Their text is then not compared, since a hidden label may hold
        // anything.
        const bool empty = c.mFamily[0] == '\0';
        EXPECT_EQ(empty ? 1u : 0u, mTile->GetFrame()->mMarks);
        EXPECT_EQ(!empty, mTile->GetNameLabel()->IsVisible());
        EXPECT_EQ(!empty, mTile->GetFamilyLabel()->IsVisible());
        if (!empty) {
            EXPECT_STREQ(c.mFamily, mTile->GetFamilyLabel()->GetText());
            EXPECT_STRNE("", mTile->GetNameLabel()->GetText());
        }
    }
}

TEST_F(RackDialogTest, FamilyLabelsAndColoursFollowTheFamily)
{
    Load(Voice{{{22, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {35, 4}, {6, 5}, {5, 7}}, {}});
    // What changes with the family: flags and offset of the family label, the frame's fill, and
    // the title colour shared by both labels. Families 1 and 2 have flags 0 and a label low on the
    // tile at y 47, the others flags 0x10 and x 28.
    struct Look
    {
        int8_t mModule;
        int8_t mType;
        uint32_t mFlags;
        int16_t mX;
        int16_t mY;
        Colour mFill;
        Colour mTitle;
    } const looks[] = {
        {1, 0, 0x10, 28, 28, gKalvexModuleColor, gKalvexModuleTitle},
        {2, 1, 0, 20, 47, gWexaModuleColor, gWexaModuleTitle},
        {3, 2, 0, 12, 47, gZR46ModuleColor, gZR46ModuleTitle},
        {4, 3, 0x10, 28, 18, gDravikModuleColor, gDravikModuleTitle},
        {35, 4, 0x10, 28, 36, 0x4631, 0x7FFF},
        {6, 5, 0x10, 28, 21, 0x45A9, 0x6318},
        {5, 7, 0x10, 28, 18, gTovrinModuleColor, gTovrinModuleTitle},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(std::to_string(look.mType));
        mTile->SetModule(look.mModule, look.mType);
        CLabel* family = mTile->GetFamilyLabel();
        EXPECT_EQ(look.mFlags, family->mFlags);
        EXPECT_EQ(kTileX + look.mX, family->GetBounds().x);
        EXPECT_EQ(kTileY + look.mY, family->GetBounds().y);
        EXPECT_EQ(look.mFill, mTile->GetFrame()->mFillColour);
        EXPECT_EQ(look.mTitle, family->mTextColour);
        EXPECT_EQ(look.mTitle, mTile->GetNameLabel()->mTextColour);
        // Unlike the family label, the name label keeps the same flags and the same height, 2
        // below the tile's top, for all the families in the table.
        EXPECT_EQ(0x40u, mTile->GetNameLabel()->mFlags);
        EXPECT_EQ(kTileY + 2, mTile->GetNameLabel()->GetBounds().y);
    }
    // Families 4 and 3 use the same pelk knob objects, so SetModule has to recolour them when the
    // family changes. A background left from the previous drawing would fail the second check.
    mTile->SetModule(35, 4);
    EXPECT_EQ(0x4631, mTile->GetPelkKnob(0)->mBackgroundColour) << "KQW knobs";
    mTile->SetModule(4, 3);
    EXPECT_EQ(gDravikModuleColor, mTile->GetPelkKnob(1)->mBackgroundColour) << "Dravik knobs";
}

TEST_F(RackDialogTest, AMiniControlFollowsItsParameterChangedElsewhere)
{
    Load(Voice{{{22, 0}, {1, 0}}, {}});
    mTile->SetModule(1, 0);
    // Target 1, module 1, parameter 9 is the binding of the tile's second knob, index 1, when
    // module 1 is drawn as family 0.
    UIParameter* fine = UIParameterManager::GetInstance()->GetUIParameter(1, 1, 9);
    ASSERT_NE(nullptr, fine);
    // The parameter goes from one end of its range to the other, so the knob must move whatever
    // its scaling. SetModule is not called in between: the new position can reach the knob only by
    // way of the parameter and its refresh.
    fine->SetValue(fine->GetMin(), 0, 0, 0);
    fine->Refresh(false, 0);
    const int32_t before = mTile->GetKnob(1)->GetValuePosition();
    fine->SetValue(fine->GetMax(), 0, 0, 0);
    fine->Refresh(false, 0);
    EXPECT_NE(before, mTile->GetKnob(1)->GetValuePosition());
}

TEST_F(RackDialogTest, TheListHoldsThePresentModulesInIdOrderWithout37)
{
    Voice voice = RackPrograms::FamiliesVoice(19);
    // Module 37 is really in the program, so its absence from the list shows that the rack leaves
    // it out, and not that it was never loaded.
    voice.mModules.push_back({37, 0});
    Load(voice);
    ShowRack();
    std::vector<int32_t> expected;
    // The expectation is read from the program by rising id, and the order of adding plays no
    // part: 7 comes before 22 although 22 was added first. A type of -1 means that the module is
    // absent.
    for (int32_t id = 0; id <= 51; ++id) {
        if (id != 37 && Program(1).GetModuleType(id) != -1)
            expected.push_back(id);
    }
    // Pads the list with -1 up to the 24 tiles, as ListedIds reports empty tiles too.
    expected.resize(24, -1);
    EXPECT_EQ(expected, ListedIds());
    for (int32_t i = 0; i < CRackDialog::kTileCount; ++i) {
        EXPECT_EQ(Rack()->GetEntry(i).mModuleId, Rack()->GetTile(i)->GetModuleId()) << i;
        const int16_t type = expected[static_cast<size_t>(i)] == -1 ? -1 : Program(1).GetModuleType(expected[static_cast<size_t>(i)]);
        // The entry keeps the low byte of the type word, which is the family. For an empty tile,
        // -1 & 0xFF is 0xFF, and as int8_t that is -1 again, so the same check covers both cases.
        EXPECT_EQ(static_cast<int8_t>(type & 0xFF), Rack()->GetEntry(i).mSynthType) << i;
    }
    // Tile positions and separators.
    EXPECT_EQ(Rack()->GetBounds().x + 8 + 38 * 3, Rack()->GetTile(11)->GetBounds().x);
    EXPECT_EQ(Rack()->GetBounds().y + 3 + 61, Rack()->GetTile(11)->GetBounds().y);
    // Tile 7 ends its row and has no right edge, whereas tile 8 begins the next row and has one.
    EXPECT_EQ(0, Rack()->GetTile(7)->GetFrame()->mRightEdge);
    EXPECT_EQ(1, Rack()->GetTile(8)->GetFrame()->mRightEdge);
}

TEST_F(RackDialogTest, TheFocusedTileAloneHasARedFrameAndArrowsStopAtTheEdges)
{
    Load(RackPrograms::FamiliesVoice(19));
    ShowRack();
    const auto frameOf = [](int32_t i) { return Rack()->GetTile(i)->GetFrame()->mLineColour; };
    EXPECT_EQ(0, Rack()->GetFocus());
    EXPECT_EQ(0x7C00, frameOf(0));
    // Each move starts where the one before ended, so the rows cannot be reordered. 204 and 205 go
    // up and down by 8, 206 and 207 left and right by 1, and 64 steps by its value. From 17 a step
    // down would be 25, beyond the last tile, so the focus stays. Left from 8 gives 7, crossing
    // into the row above.
    struct Move
    {
        int32_t mControl;
        int32_t mValue;
        int8_t mFocus;
    } const moves[] = {
        {207, 1, 1}, {205, 1, 9}, {205, 1, 17}, {205, 1, 17}, {204, 1, 9}, {206, 1, 8},  {206, 1, 7},
        {207, 1, 8}, {204, 1, 0}, {204, 1, 0},  {206, 1, 0},  {64, 1, 1},  {64, -1, 0}, {64, -1, 0},
    };
    for (const Move& move : moves) {
        Rack()->HandleEvent(move.mControl, move.mValue);
        EXPECT_EQ(move.mFocus, Rack()->GetFocus()) << move.mControl;
    }
    // At the last tile both the right arrow and a positive step of 64 must stop. SetFocus by
    // itself would wrap 24 round to 0, as shown below, so the stop has to come from the event
    // handling.
    Rack()->SetFocus(23, false);
    Rack()->HandleEvent(207, 1);
    EXPECT_EQ(23, Rack()->GetFocus());
    Rack()->HandleEvent(64, 1);
    EXPECT_EQ(23, Rack()->GetFocus());
    // The focus has passed over several of these tiles, so this also shows that the frame is set
    // back when the focus leaves.
    for (int32_t i = 0; i < 23; ++i)
        EXPECT_EQ(0x0000, frameOf(i)) << i;
    EXPECT_EQ(0x7C00, frameOf(23));
    // Out-of-range requests wrap; -127 drops the frame.
    Rack()->SetFocus(-1, false);
    EXPECT_EQ(23, Rack()->GetFocus());
    Rack()->SetFocus(24, false);
    EXPECT_EQ(0, Rack()->GetFocus());
    Rack()->SetFocus(CDialog::kNoFocus, false);
    EXPECT_EQ(CDialog::kNoFocus, Rack()->GetFocus());
    EXPECT_EQ(0x0000, frameOf(0));
}

TEST_F(RackDialogTest, DisabledTilesAreSkippedAndWithAllDisabledTheFocusStays)
{
    Load(RackPrograms::FamiliesVoice(19));
    ShowRack();
    Rack()->GetTile(1)->Disable();
    // A disabled target is passed over in the direction of travel: from 0 a request for 1 goes on
    // to 2, and from 2 the same request goes on to 0.
    Rack()->SetFocus(1, false);
    EXPECT_EQ(2, Rack()->GetFocus());
    Rack()->SetFocus(1, false);
    EXPECT_EQ(0, Rack()->GetFocus());
    for (int32_t i = 0; i < CRackDialog::kTileCount; ++i)
        Rack()->GetTile(i)->Disable();
    // With no enabled tile to land on, the search has to end and leave the focus where it was, at
    // 0.
    Rack()->SetFocus(5, false);
    EXPECT_EQ(0, Rack()->GetFocus());
    // The tiles belong to the shared dialog and outlive this test, so they are enabled again for
    // the tests that follow.
    for (int32_t i = 0; i < CRackDialog::kTileCount; ++i)
        Rack()->GetTile(i)->Enable();
}

TEST_F(RackDialogTest, TheSoftPlacesFollowTheFocusAndTheModuleCount)
{
    Load(RackPrograms::FamiliesVoice(19));
    ShowRack();
    EXPECT_TRUE(Rack()->HasCustomMenuBarItem(3));
    EXPECT_FALSE(Rack()->HasCustomMenuBarItem(2));
    EXPECT_STREQ("ADD", Rack()->GetMenuBarItemText(3));
    EXPECT_STREQ("REMOVE", Rack()->GetMenuBarItemText(4));
    EXPECT_STREQ("CHANGE", Rack()->GetMenuBarItemText(5));
    EXPECT_STREQ("", Rack()->GetMenuBarItemText(0));
    EXPECT_TRUE(Rack()->IsMenuBarItemEnabled(3)) << "19 voice modules";
    const auto focusOn = [](int32_t inModule) { Rack()->SelectModule(static_cast<int8_t>(inModule)); };
    // An LFO can be removed but has no other model to choose, so REMOVE is enabled and CHANGE is
    // not. The envelope below has both.
    focusOn(26);  // an LFO
    EXPECT_EQ(26, Rack()->GetSelectedModule());
    EXPECT_TRUE(Rack()->IsMenuBarItemEnabled(4));
    EXPECT_FALSE(Rack()->IsMenuBarItemEnabled(5));
    focusOn(14);  // an envelope
    EXPECT_TRUE(Rack()->IsMenuBarItemEnabled(5));
    Rack()->SetFocus(23, false);  // empty
    EXPECT_FALSE(Rack()->IsMenuBarItemEnabled(4));
    EXPECT_FALSE(Rack()->IsMenuBarItemEnabled(5));
    // Out of range: reported, refused.
    EXPECT_FALSE(Rack()->HasCustomMenuBarItem(8));
    EXPECT_FALSE(Rack()->IsMenuBarItemEnabled(-1));

    // One module more than before reaches the limit of 20 at which ADD is refused.
    Load(RackPrograms::FamiliesVoice(20));
    ShowRack();
    EXPECT_FALSE(Rack()->IsMenuBarItemEnabled(3)) << "20 voice modules";
}

TEST_F(RackDialogTest, EnterAndAddOpenTheAdderAndChangeSwapsItForTheModelList)
{
    Load(RackPrograms::FamiliesVoice(19));
    ShowRack();
    Rack()->SetFocus(23, false);
    Rack()->HandleEvent(190, 1);
    EXPECT_TRUE(Adder().IsOpenPopup()) << "Enter on an empty tile";
    // ADD works as a toggle: the adder opened by Enter is closed by the first press and opened
    // again by the second. It is then left open on purpose, so that CHANGE has something to
    // replace.
    Rack()->OnMenuBarItemPressed(3);
    EXPECT_FALSE(Adder().IsOpenPopup()) << "ADD closes it";
    Rack()->OnMenuBarItemPressed(3);
    EXPECT_TRUE(Adder().IsOpenPopup()) << "ADD opens it";
    // Oscillator ids start at 1, so oscillator 7 is module 1 + 6 = 7.
    Rack()->SelectModule(1 + 6);  // oscillator 7
    Rack()->OnMenuBarItemPressed(5);
    EXPECT_FALSE(Adder().IsOpenPopup());
    EXPECT_TRUE(TypeMenu().IsOpenPopup()) << "CHANGE shows the model list";
    Rack()->OnMenuBarItemPressed(5);
    EXPECT_FALSE(TypeMenu().IsOpenPopup()) << "CHANGE again closes it";
}

TEST_F(RackDialogTest, EnterOnAModuleOpensItsEditorBesideTheConnectionPage)
{
    Load(RackPrograms::FamiliesVoice(19));
    ShowRack();
    Rack()->SelectModule(7);
    Rack()->HandleEvent(190, 1);
    ASSERT_TRUE(Rack()->GetContainer().IsOpenPopup());
    int32_t instance = 0;
    SynthModuleDialog* page = GetModuleDialog(7, 0, &instance);
    ASSERT_NE(nullptr, page);
    EXPECT_STREQ("Oscillator 7", page->GetTitleLabel()->GetText());
    EXPECT_EQ(7, page->GetModuleId());
    // TearDown closes the adder and the type menu but not this container, so the test closes it
    // itself.
    Rack()->GetContainer().Close();
}

TEST_F(RackDialogTest, OutputOneIsNotRemovedAndAMiddleRemovalClosesTheTiles)
{
    Load(RackPrograms::FamiliesVoice(19));
    ShowRack();
    const std::vector<int32_t> before = ListedIds();
    Rack()->SelectModule(22);
    // The result is -1 when the removal is refused and the module's id when it is done, as with
    // filter 1 below.
    EXPECT_EQ(-1, Rack()->RemoveSelectedModule());
    EXPECT_STREQ("Output1 cannot be removed.", ValueDisplayerDialog::GetInstance()->GetCaptionText());
    EXPECT_EQ(before, ListedIds());
    // The low seven bits of the first byte tell the kind of message, and 34 is a removal. The
    // refusal must come before anything is sent, not just leave the list unchanged.
    for (const std::vector<uint8_t>& message : Sent())
        EXPECT_NE(34, message[0] & 0x7F) << "no module is removed";

    Rack()->SelectModule(10);
    // The tile index and the id that follows are noted before the removal, because the list is
    // rebuilt by it. The same index must then hold the next module.
    const int32_t at = Rack()->GetFocus();
    const int32_t next = before[static_cast<size_t>(at + 1)];
    EXPECT_EQ(10, Rack()->RemoveSelectedModule());
    EXPECT_EQ(-1, Program(1).GetModuleType(10));
    EXPECT_EQ(next, Rack()->GetEntry(at).mModuleId) << "the following module moved one tile left";
    std::vector<int32_t> expected = before;
    // Taking out one id and adding -1 at the end keeps the length at 24, so the comparison covers
    // the shifted tiles as well as the newly empty one.
    expected.erase(expected.begin() + at);
    expected.push_back(-1);
    EXPECT_EQ(expected, ListedIds());
    bool removed = false;
    // Other messages may go out as well, so one match among them is enough. The size is tested
    // before bytes 3 and 4 are read, since shorter messages may be in the list.
    for (const std::vector<uint8_t>& message : Sent())
        removed = removed || ((message[0] & 0x7F) == 34 && message.size() > 4 && message[3] == 4 && message[4] == 0);
    EXPECT_TRUE(removed) << "the DSPs hear of the removal of filter 1 (kind 4, index 0)";
}

}  // namespace
}  // namespace UC
