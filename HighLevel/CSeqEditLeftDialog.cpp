// The step editor of the SEQ pages.
#include "HighLevel/CSeqEditLeftDialog.h"

#include <cstdio>

#include "HighLevel/CKalvexConnectionDialog.h"
#include "HighLevel/CSeq16Steps.h"
#include "HighLevel/SeqPageParts.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Builds the step editor of one sequence once and afterwards only rebinds and rearranges it.
// Update attaches the knobs and the quantise label to the current slot's parameters by word
// number, refreshes both step views and takes the edited half from the sequencer. SetShownHalf
// then swaps the layouts and places of the two views and the visible legend set. The connection
// popup stands apart from the page's own graphics and is filled in anew each time it opens.
constexpr int32_t kWordsPerSequence = 45;
// The quantise words are one per sequence and follow each other: sequence 0 uses 18, sequence 1
// uses 19.
constexpr int32_t kFirstQuantizeWord = 18;
constexpr uint32_t kLegendFlags = 0x40;
constexpr int32_t kLegendMargin = 3;
constexpr uint32_t kFrameFlags = 0x81;
constexpr uint32_t kArrowDown = 1;
constexpr uint32_t kArrowUp = 3;
constexpr uint32_t kItemFlags = 0xC3;

// The outputs of module 55 that carry each sequence.
constexpr uint16_t kOutputMasks[SequencerMgr::kSequenceCount] = {0x049, 0x092, 0x124};

// A knob, its place and its word of sequence 0 of the pattern (45 words further per sequence).
struct KnobPlace
{
    int16_t x;
    int32_t word;
};
constexpr int16_t kKnobY = 133;
// From left to right these stand under the captions Attack, Decay, Level, Slide and Length. The
// word numbers do not follow that order, so an entry moved here needs its caption and navigation
// moved too.
constexpr KnobPlace kKnobs[CSeqEditLeftDialog::kKnobCount] = {
    {10, 11}, {50, 13}, {90, 12}, {135, 10}, {175, 20}};

struct Caption
{
    const char* text;
    int16_t x;
    int16_t y;
    uint32_t font;
    int32_t margin;
};
constexpr Caption kCaptions[] = {
    {"Accent:", 5, 112, 2, 3}, {"Steps:", 127, 112, 2, 3}, {"Slide", 131, 120, 1, 0},  {"Length", 171, 120, 1, 0},
    {"Attack", 6, 120, 1, 0},  {"Decay", 46, 120, 1, 0},   {"Level", 86, 120, 1, 0},
};

// Where each view stands and in which layout, for each shown half (relative to the editor).
struct HalfLayout
{
    int32_t firstLayout;
    Point firstPlace;
    int32_t secondLayout;
    Point secondPlace;
};
// Indexed by the edited half. Layout 2 is the large view and layout 1 the small one; steps 1-16
// stay above steps 17-32 in both arrangements.
constexpr HalfLayout kHalfLayouts[2] = {{2, {4, 3}, 1, {67, 71}}, {1, {67, 3}, 2, {4, 42}}};

// The legend sets: [0] the lower one (beside the small view of steps 17-32), [1] the upper one.
struct LegendSet
{
    const char* range;
    int16_t y;
    int16_t arrowY;
    uint32_t arrowDirection;
};
// Indexed by the edited half as well. The text names the steps being edited, not the small view
// beside it, and the arrow points towards the large view.
constexpr LegendSet kLegendSets[2] = {{"1 - 16", 79, 74, kArrowUp}, {"17 - 32", 12, 33, kArrowDown}};

// Left, right, up, down for each item. The first three knobs lead down to item 5, the other two to
// item 6; going up from there returns to knob 0 or knob 3.
constexpr NavigationRow kNavigation[] = {
    {-1, 1, -1, 5}, {0, 2, -1, 5}, {1, 3, -1, 5}, {2, 4, -1, 6}, {3, -1, -1, 6}, {-1, 6, 0, -1}, {5, -1, 3, -1},
};

CLabel* NewLegend(const char* inText)
{
    return new CLabel(inText, 50, 12, kSeqPageBlack, kSeqPageBlack, 1, kLegendFlags, kLegendMargin);
}

}  // namespace

CSeqEditLeftDialog::CSeqEditLeftDialog(int32_t inSequence)
    : mFirstSteps(new CSeq16Steps(inSequence, 1, 2)), mSecondSteps(new CSeq16Steps(inSequence, 0, 1)),
      mSequence(static_cast<uint8_t>(inSequence)), mPopup(new CKalvexConnectionDialog())
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    InitNavigation(7, 0);
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, gSeqColorSoft));
    // The views have to start in the arrangement for half 0: mShownHalf begins at 0, so a first
    // SetShownHalf(0) returns without placing anything.
    AddGraphicAt(kHalfLayouts[0].firstPlace.x, kHalfLayouts[0].firstPlace.y, mFirstSteps);
    AddGraphicAt(kHalfLayouts[0].secondPlace.x, kHalfLayouts[0].secondPlace.y, mSecondSteps);
    // Upper legend first, as the page adds them.
    for (int32_t half : {1, 0}) {
        const LegendSet& set = kLegendSets[half];
        mLegends[half][0] = NewLegend("Edit Steps");
        mLegends[half][1] = NewLegend(set.range);
        AddGraphicAt(7, set.y, mLegends[half][0]);
        AddGraphicAt(7, static_cast<int16_t>(set.y + 8), mLegends[half][1]);
    }
    for (int32_t half : {1, 0}) {
        const LegendSet& set = kLegendSets[half];
        mFrames[half] = new CRectangle(Rect{0, 0, 52, 21}, gSeqColor, gSeqColor, kFrameFlags);
        AddGraphicAt(6, set.y, mFrames[half]);
        mArrows[half] = new CTriangle(Rect{0, 0, 10, 5}, gSeqColor, set.arrowDirection);
        AddGraphicAt(26, set.arrowY, mArrows[half]);
    }
    // Both legend sets occupy their places from the start, and only the one for half 0 may be
    // visible, to agree with the initial mShownHalf.
    ShowLegend(1, false);
    ShowLegend(0, true);
    AddGraphicAt(5, 110, new CRectangle(Rect{0, 0, 110, 46}, gSeqColor, gSeqColor, kFrameFlags));
    AddGraphicAt(125, 110, new CRectangle(Rect{0, 0, 85, 46}, gSeqColor, gSeqColor, kFrameFlags));
    for (const Caption& caption : kCaptions)
        AddGraphicAt(caption.x, caption.y,
                     new CLabel(caption.text, 30, 15, kSeqPageBlack, kSeqPageBlack, caption.font, 0x20, caption.margin));
    for (int32_t k = 0; k < kKnobCount; ++k) {
        mKnobs[k] = new CKnob1(9, kSeqPageBlack, kSeqPageWhite, gSeqColorSoft);
        AddGraphicAt(kKnobs[k].x, kKnobY, mKnobs[k]);
    }
    mConnect = new CLabel("Connect", 70, 12, kSeqPageBlack, kSeqPageWhite, 1, kItemFlags, 3);
    AddGraphicAt(5, 160, mConnect);
    mQuantizeValue = new CLabelController("", 70, 12, kSeqPageBlack, kSeqPageWhite, 1, kItemFlags, 3);
    AddGraphicAt(142, 160, mQuantizeValue);
    // The order defines the item numbers that kNavigation, kConnectItem and kQuantizeItem rely on.
    CGraphic* const items[7] = {mKnobs[0], mKnobs[1], mKnobs[2], mKnobs[3], mKnobs[4], mConnect, mQuantizeValue};
    for (int8_t n = 0; n < 7; ++n)
        SetNavigation(n, items[n], kNavigation[n]);
    mPopup->SetModule(SequencerMgr::kSettingsModuleId);
    mPopup->SetModule(SequencerMgr::kSettingsModuleId);
    mPopup->Update();
}

CSeqEditLeftDialog::~CSeqEditLeftDialog()
{
    // The popup is never added to the dialog with AddGraphicAt, so it is deleted here explicitly.
    delete mPopup;
}

void CSeqEditLeftDialog::ShowLegend(int32_t inHalf, bool inShow)
{
    // A legend set is two text lines, a frame and an arrow, which appear and disappear together.
    CGraphic* const graphics[4] = {mLegends[inHalf][0], mLegends[inHalf][1], mFrames[inHalf], mArrows[inHalf]};
    for (CGraphic* graphic : graphics) {
        if (inShow)
            graphic->Show();
        else
            graphic->Hide();
    }
}

void CSeqEditLeftDialog::Update()
{
    // For sequence 1 the base is 45, so its first knob binds to word 45 + 11 = 56 of the pattern
    // module. The quantise label does not use this base; it counts in single words of the settings
    // module.
    const int32_t base = kWordsPerSequence * mSequence;
    for (int32_t k = 0; k < kKnobCount; ++k)
        BindToCurrentSlot(mKnobs[k], SequencerMgr::kPatternModuleId, base + kKnobs[k].word);
    BindToCurrentSlot(mQuantizeValue, SequencerMgr::kSettingsModuleId, kFirstQuantizeWord + mSequence);
    mFirstSteps->Update();
    mSecondSteps->Update();
    // Without a current sequencer the half shown last stays in place.
    if (SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance())
        SetShownHalf(sequencer->IsSecondHalf() ? 1 : 0);
}

void CSeqEditLeftDialog::Initialize()
{
    mFirstSteps->Initialize();
    mSecondSteps->Initialize();
}

void CSeqEditLeftDialog::SetShownHalf(int32_t inHalf)
{
    // The range test also protects the table lookup below, which has entries for 0 and 1 only.
    if (inHalf == mShownHalf || (inHalf != 0 && inHalf != 1))
        return;
    mShownHalf = static_cast<uint8_t>(inHalf);
    const HalfLayout& layout = kHalfLayouts[inHalf];
    mFirstSteps->SetLayout(layout.firstLayout);
    // The table holds places relative to the editor, so the editor's own origin is added. For half
    // 1 the second view ends up 4 to the right of that origin and 42 below it.
    mFirstSteps->SetPosition(Point{static_cast<int16_t>(mBounds.x + layout.firstPlace.x),
                                   static_cast<int16_t>(mBounds.y + layout.firstPlace.y)});
    mSecondSteps->SetLayout(layout.secondLayout);
    mSecondSteps->SetPosition(Point{static_cast<int16_t>(mBounds.x + layout.secondPlace.x),
                                    static_cast<int16_t>(mBounds.y + layout.secondPlace.y)});
    // The legend stands beside the small view: the upper one when steps 17-32 are edited.
    ShowLegend(1, inHalf == 1);
    ShowLegend(0, inHalf == 0);
}

void CSeqEditLeftDialog::SelectGraphic(int8_t inIndex)
{
    if (inIndex == kConnectItem) {
        ToggleConnectionPopup();
        return;
    }
    CDialog::SelectGraphic(inIndex);
}

void CSeqEditLeftDialog::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    (void)inMenuId;
    (void)inEvent;
    (void)inItemIndex;
}

void CSeqEditLeftDialog::ToggleConnectionPopup()
{
    // The same call serves for opening and closing, so a second press on the item closes the popup
    // again.
    if (mPopup->IsOpenPopup()) {
        mPopup->ClosePopup();
        return;
    }
    mPopup->SetOwnerDialog(nullptr);
    char title[24];
    // The title counts from one: sequence 0 reads "Subsequence 1".
    std::snprintf(title, sizeof title, "Subsequence %d", static_cast<int>(mSequence + 1));
    mPopup->SetTitleText(title);
    // The value passed is the sequence's output mask. Sequence 0 gives 0x049, which is bits 0, 3
    // and 6; each following sequence has the same pattern shifted up by one bit.
    mPopup->SetHighlightColour(kOutputMasks[mSequence]);
    mPopup->Rebuild();
    mPopup->SetPosition(Point{kPopupX, kPopupY});
    mPopup->OpenPopupWithMargin();
    mPopup->SetFocus(kPopupFocus, false);
}

}  // namespace UC
