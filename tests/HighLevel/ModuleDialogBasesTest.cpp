// The module editor bases: the container's layout around an editor and its connection page, the
// numbered title, the way out of an editor, and the mini panels' own focus colours.
#include <gtest/gtest.h>

#include <string>

#include "HighLevel/CStandardConnectionDialog.h"
#include "HighLevel/RackMiniModuleDialog.h"
#include "HighLevel/SynthModuleContainerDialog.h"
#include "HighLevel/SynthModuleDialog.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Plan/PlanManager.h"
#include "tests/HighLevel/ScreenFrameFixture.h"

namespace UC {
namespace {

using FrameTest::ScreenFrameFixture;
using WidgetTest::AssertCapture;

// A paired connection page that records its binding and refreshes.
class TestConnectionPage : public CStandardConnectionDialog
{
public:
    TestConnectionPage(int16_t inWidth, int16_t inHeight) : CStandardConnectionDialog(inWidth, inHeight) {}
    // This override and the next two go straight to CConnectionDialog, so nothing that
    // CStandardConnectionDialog does in its own versions runs in these tests.
    void SelectGraphic(int8_t inIndex) override { CConnectionDialog::SelectGraphic(inIndex); }
    void SetModule(int32_t inModuleId) override { CConnectionDialog::SetModule(inModuleId); }
    void SetLabelColour(Colour inColour) override { CConnectionDialog::SetLabelColour(inColour); }
    void Rebuild() override
    {
        // Counted before the base rebuilds, so a test can tell how often a binding refreshed the
        // page.
        ++mRebuilds;
        CConnectionDialog::Rebuild();
    }
    void SetInputsText(const char*) override {}
    void SetTitleText(const char*) override {}
    void SetOutputsText(const char*) override {}
    void Close() override {}

    int mRebuilds = 0;
};

// An editor with one navigable label that edit mode can enter.
class TestEditor : public SynthModuleDialog
{
public:
    TestEditor(int16_t inWidth, int16_t inHeight, CConnectionDialog* inPage, const char* inTitle = "Osc")
        : SynthModuleDialog(inPage)
    {
        SetWidth(inWidth);
        SetHeight(inHeight);
        InitNavigationNoWrap(1);
        auto* item = new CLabel("knob", 30, 12, 0, 0x7FFF, 1, 0, 0);
        AddGraphicAt(10, 30, item);
        // The label is the only stop, and a row of -1 gives it no neighbour in any direction.
        SetNavigation(0, item, NavigationRow{-1, -1, -1, -1});
        // The second argument asks for the instance number after the title, so "Osc" bound to
        // module 3 is shown as "Osc 3".
        SetTitle(inTitle, true);
    }
};

class ClosingOwner : public SynthModuleDialogInterface
{
public:
    void CloseModuleDialog() override { ++mCloses; }
    int mCloses = 0;
};

class ModuleDialogBasesTest : public ScreenFrameFixture
{
};

struct ContainerCase
{
    int16_t editorWidth, editorHeight, pageWidth, pageHeight;  // page width 0: no page
    Rect container;
    Point pageOffset;
};

TEST_F(ModuleDialogBasesTest, TheContainerCentresTheEditorAndItsPageInThePageArea)
{
    // The width is 5 + 200 + 3 + 100 + 5 = 313 and the height 5 + 150 + 5 = 160, from the taller
    // of the two. The page starts at 5 + 200 + 3 = 208. Without a page the editor only gets its
    // margins: 150 + 10 = 160 by 100 + 10 = 110. Both containers are centred on x 160 and y 111,
    // the first with its half pixel rounded down to x 3.
    const ContainerCase cases[] = {
        {200, 100, 100, 150, Rect{3, 31, 313, 160}, Point{208, 5}},
        {150, 100, 0, 0, Rect{80, 56, 160, 110}, Point{0, 0}},
    };
    for (const ContainerCase& c : cases) {
        SCOPED_TRACE(c.editorWidth);
        TestConnectionPage page(c.pageWidth, c.pageHeight);
        TestEditor editor(c.editorWidth, c.editorHeight, c.pageWidth != 0 ? &page : nullptr);
        SynthModuleContainerDialog container;
        container.SetModuleDialog(&editor, c.pageWidth != 0 ? &page : nullptr);

        const Rect bounds = container.GetBounds();
        EXPECT_EQ(c.container.x, bounds.x);
        EXPECT_EQ(c.container.y, bounds.y);
        EXPECT_EQ(c.container.w, bounds.w);
        EXPECT_EQ(c.container.h, bounds.h);
        const Rect frame = container.GetFrame()->GetBounds();
        EXPECT_EQ(bounds.x, frame.x);
        EXPECT_EQ(bounds.w, frame.w);
        EXPECT_EQ(bounds.x + 5, editor.GetBounds().x);
        EXPECT_EQ(bounds.y + 5, editor.GetBounds().y);
        EXPECT_EQ(&container, editor.GetOwner());
        EXPECT_EQ(&container, editor.GetOwnerDialog());
        EXPECT_TRUE(editor.IsOpenOnFocus());
        if (c.pageWidth != 0) {
            EXPECT_EQ(bounds.x + c.pageOffset.x, page.GetBounds().x);
            EXPECT_EQ(bounds.y + c.pageOffset.y, page.GetBounds().y);
            EXPECT_EQ(&container, page.GetOwnerDialog());
            // Navigation index 0 is the editor and 1 the page. They are neighbours only sideways,
            // and without a page the editor has no neighbour at all. The page also accounts for
            // the difference between three and two children.
            EXPECT_EQ(1, container.GetNeighbour(kNavRight, 0));
            EXPECT_EQ(0, container.GetNeighbour(kNavLeft, 1));
            EXPECT_EQ(3u, container.GetChildCount());
        } else {
            EXPECT_EQ(-1, container.GetNeighbour(kNavRight, 0));
            EXPECT_EQ(2u, container.GetChildCount());
        }
        EXPECT_EQ(-1, container.GetNeighbour(kNavUp, 0));
        EXPECT_EQ(-1, container.GetNeighbour(kNavDown, 0));
    }
}

TEST_F(ModuleDialogBasesTest, ATintedEditorFrameTintsThePageFrameWithTheContainerTint)
{
    TestConnectionPage page(100, 150);
    TestEditor editor(200, 100, &page);
    SynthModuleContainerDialog container;
    // The two tints differ so that the test can tell whose colour the page takes. The editor's
    // tint only decides whether the page is tinted; the colour comes from the container.
    container.GetFocusFrame().SetTint(0x001F);
    editor.GetFocusFrame().SetTint(0x7C00);
    container.SetModuleDialog(&editor, &page);
    EXPECT_TRUE(page.GetFocusFrame().IsTinted());
    EXPECT_EQ(0x001F, page.GetFocusFrame().GetTintColour());

    // The same page is used again and still carries the tint of the first round, so an untinted
    // editor has to clear it and not merely leave it alone.
    TestEditor plain(200, 100, &page);
    container.SetModuleDialog(&plain, &page);
    EXPECT_FALSE(page.GetFocusFrame().IsTinted());
}

TEST_F(ModuleDialogBasesTest, BindingNumbersTheTitleAndPlacesThePageRightOfTheEditor)
{
    TestConnectionPage page(100, 150);
    TestEditor editor(200, 100, &page);
    // The position is set before the binding because SetModule places the page from where the
    // editor stands at that moment: 20 + 200 + 3 = 223, at the same height.
    editor.SetPosition(Point{20, 40});
    editor.SetModule(3);  // the third oscillator
    EXPECT_STREQ("Osc 3", editor.GetTitleLabel()->GetText());
    EXPECT_EQ(3, editor.GetModuleId());
    EXPECT_EQ(3, page.GetModuleId());
    EXPECT_EQ(KIND_OSCILLATOR, page.GetModuleKind());
    EXPECT_EQ(0, page.GetModuleLevel());
    // One binding refreshes the page exactly once, although it sets the module and the position as
    // well.
    EXPECT_EQ(1, page.mRebuilds);
    EXPECT_EQ(20 + 200 + 3, page.GetBounds().x);
    EXPECT_EQ(40, page.GetBounds().y);

    // The label spans the full width of the editor and starts 5 below its top, 40 + 5 = 45.
    const Rect label = editor.GetTitleLabel()->GetBounds();
    EXPECT_EQ(20, label.x);
    EXPECT_EQ(45, label.y);
    EXPECT_EQ(200, label.w);
    EXPECT_EQ(12, label.h);
}

TEST_F(ModuleDialogBasesTest, ALongTitleIsReportedAndCutToThirty)
{
    const std::string longTitle(34, 'T');
    // The capture has to exist before the editor, since the title is set, and the long one
    // reported, inside the constructor.
    AssertCapture asserts;
    TestEditor editor(200, 100, nullptr, longTitle.c_str());
    EXPECT_TRUE(asserts.Reported("strlen(inTitle) <= MAX_TITLE_LENGTH-2"));
    EXPECT_EQ(std::string(30, 'T'), editor.GetTitle());

    // Module 13 is the fourth of the filters 10 to 13. The number is added after the cut, so the
    // label holds 30 letters and " 4", longer than the title alone may be.
    editor.SetModule(13);
    EXPECT_EQ(std::string(30, 'T') + " 4", editor.GetTitleLabel()->GetText());

    TestEditor unnumbered(200, 100, nullptr, "Keyboard");
    // The constructor asked for a number, and this second call takes that back. Module 0 then
    // leaves the title as it is.
    unnumbered.SetTitle("Keyboard", false);
    unnumbered.SetModule(0);
    EXPECT_STREQ("Keyboard", unnumbered.GetTitleLabel()->GetText());
}

TEST_F(ModuleDialogBasesTest, ExitLeavesAnEditFirstAndThenTellsTheOwner)
{
    ClosingOwner owner;
    TestEditor editor(150, 100, nullptr);
    editor.SetOwnerDialog(&owner);
    editor.SetFocus(0, true);
    // Edit mode is entered on the focused label. Without it the first exit below would go straight
    // to the owner and the order would not be tested.
    editor.SelectGraphic(0);
    ASSERT_TRUE(editor.IsEditing());

    EXPECT_TRUE(editor.HandleEvent(189, 1));
    EXPECT_FALSE(editor.IsEditing());
    EXPECT_EQ(0, owner.mCloses);
    EXPECT_TRUE(editor.HandleEvent(189, 1));
    EXPECT_EQ(1, owner.mCloses);
    // With the value 0 the same event is not handled: it returns false and the owner's count stays
    // at one.
    EXPECT_FALSE(editor.HandleEvent(189, 0));
    EXPECT_EQ(1, owner.mCloses);
}

TEST_F(ModuleDialogBasesTest, ExitOnEditorOrPageReachesTheLayerThroughTheOpenContainer)
{
    ClosingOwner layer;
    TestConnectionPage page(100, 150);
    TestEditor editor(200, 100, &page);
    SynthModuleContainerDialog container;
    // The way out runs from the editor or page to the container, which is their owner dialog, and
    // from there to this interface. It must be set before an exit, or CloseModuleDialog reports an
    // assertion.
    container.mSynthModuleDialogInterface = &layer;
    container.SetModuleDialog(&editor, &page);
    container.Open();
    ASSERT_TRUE(container.IsOpenPopup());
    EXPECT_TRUE(PlanManager::GetInstance()->IsCurrentPlan(&editor));

    EXPECT_TRUE(editor.HandleEvent(189, 1));
    EXPECT_EQ(1, layer.mCloses);

    // The layer here only counts and closes nothing, so the container is still in place and the
    // page's exit adds a second call.
    EXPECT_TRUE(page.HandleEvent(189, 1));
    EXPECT_EQ(2, layer.mCloses);
    // The editor was never bound to a module, and the container reads 0. A container that holds no
    // editor gives -1, as the next test shows.
    EXPECT_EQ(0, container.GetModuleId());
}

TEST_F(ModuleDialogBasesTest, AContainerWithoutOwnerReportsIt)
{
    SynthModuleContainerDialog container;
    AssertCapture asserts;
    container.CloseModuleDialog();
    EXPECT_TRUE(asserts.Reported("mSynthModuleDialogInterface"));
    EXPECT_EQ(-1, container.GetModuleId());
}

class TestMiniPanel : public RackMiniModuleDialog
{
public:
    // The first colour is the frame at rest, the second the frame in focus.
    TestMiniPanel() : RackMiniModuleDialog(0x1111, 0x2222)
    {
        SetWidth(40);
        SetHeight(30);
        mBox = new CRoundedRectangle(Rect{0, 0, 40, 30}, 0x1111);
        AddGraphicAt(0, 0, mBox);
        // The panel gets the address of the box's own colour, so a change of focus rewrites
        // mColour directly. The box must therefore exist before this call.
        SetFrame(mBox, &mBox->mColour);
    }
    CRoundedRectangle* mBox;
};

TEST_F(ModuleDialogBasesTest, AMiniPanelShowsItsFocusInItsOwnFrameColour)
{
    CDialog parent;
    parent.SetWidth(100);
    parent.SetHeight(100);
    parent.InitNavigation(1, 0);
    auto* panel = new TestMiniPanel();
    parent.AddGraphicAt(10, 10, panel);
    parent.SetNavigation(0, panel, NavigationRow{-1, -1, -1, -1});

    // The colour is the only sign of focus here: the panel opens no hilite popup and does not
    // count as hilited, and losing the focus puts the first colour back.
    parent.SetFocus(0, false);
    EXPECT_EQ(0x2222, panel->mBox->mColour);
    EXPECT_EQ(nullptr, panel->GetHilitePopup());
    EXPECT_FALSE(panel->IsHilited());
    parent.SetFocus(CDialog::kNoFocus, false);
    EXPECT_EQ(0x1111, panel->mBox->mColour);
}

}  // namespace
}  // namespace UC
