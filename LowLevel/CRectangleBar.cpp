// One step of the sequencer's bar view.
#include "LowLevel/CRectangleBar.h"

#include <initializer_list>

#include "HighLevel/SequencerMgr.h"
#include "LowLevel/ScreenClip.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

namespace {

// Parameter n of a sequence is index sequence x 45 + n of the sequencer module 72.
constexpr int32_t kSequenceWords = 45;
// Offsets inside one sequence's block: sequence 2 has its on switch at 2 x 45 + 9 = 99.
constexpr int32_t kSequenceOnWord = 9;
constexpr int32_t kFlagAWord = 14;
constexpr int32_t kFlagBWord = 16;
constexpr int32_t kGateWord = 18;
constexpr int32_t kFirstStepWord = 21;
constexpr int32_t kStepCount = 32;
constexpr int32_t kSettingsModule = 55;
constexpr int32_t kStepCountWord = 13;

constexpr Colour kInLoopCell = 0x72F5;
constexpr Colour kOutOfLoopCell = 0x7337;
constexpr Colour kMarkOutline = 0x7F9C;
constexpr Colour kOrange = 0x7CE0;
constexpr Colour kPaleOrange = 0x7E92;
constexpr Colour kPaleGrey = 0x62D6;

// Layout of one style, in pixels from the bar's top left corner. The zero line is the cell's
// middle row: style 2 has cell rows 12 to 60 and zero at 36, which leaves 24 rows each way, one
// per semitone. The halved styles have 12 rows each way, one per two semitones.
struct StyleRow
{
    int16_t width;
    int16_t height;
    int32_t cellTop;
    int32_t firstDotRow;  // 0: none
    int32_t secondDotRow;
    int32_t zero;
    bool halved;
    int32_t dotX;
    bool bigDot;
};

constexpr StyleRow kStyles[] = {
    {5, 31, 6, 0, 0, 18, true, 2, false},
    {8, 33, 8, 14, 26, 20, true, 3, true},
    {12, 61, 12, 24, 48, 36, false, 5, true},
};
constexpr int32_t kStyleCount = sizeof kStyles / sizeof kStyles[0];

// A box of one colour straight into the draw buffer: a bar draws with colours of its own and leaves
// the draw context alone.
void FillBox(int32_t inX, int32_t inY, int32_t inW, int32_t inH, Colour inColour)
{
    // FillArea takes inclusive corners, so an empty size would put the right or bottom edge before
    // the left or top one.
    if (inW > 0 && inH > 0) {
        CDisplay::FillArea(inX, inY, inX + inW - 1, inY + inH - 1, inColour);
    }
}

}  // namespace

// A style outside the table falls back to 0, so mStyle can index kStyles unchecked. Both colours
// are copied here and do not follow later changes of the globals.
CRectangleBar::CRectangleBar(int32_t inSequence, int32_t inStep, int32_t inStyle)
    : mMarkColour(gSeqColorSoft), mGridColour(gDerivedColours[33]), mSequence(inSequence), mStep(inStep),
      mStyle(inStyle >= 0 && inStyle < kStyleCount ? inStyle : 0)
{
    mPosition = CENTER_PARAMETER_VALUE;
    SetStyleSize();
}

void CRectangleBar::SetStyleSize()
{
    mBounds.w = kStyles[mStyle].width;
    mBounds.h = kStyles[mStyle].height;
}

// Only resizes the bar; repainting is left to the caller.
void CRectangleBar::SetStyle(int32_t inStyle)
{
    if (mStyle == 0 || inStyle == mStyle || (inStyle != 1 && inStyle != 2)) {
        return;
    }
    mStyle = inStyle;
    SetStyleSize();
}

// Compares truth values and stores 0 or 1; the answer tells ParameterChanged whether to redraw.
bool CRectangleBar::TakeFlag(uint8_t& ioFlag, bool inValue)
{
    if ((ioFlag != 0) == inValue) {
        return false;
    }
    ioFlag = inValue ? 1 : 0;
    return true;
}

void CRectangleBar::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    const int32_t id = inParameter->GetParameterId();
    const int32_t base = mSequence * kSequenceWords;
    // Sixteen steps share a flag word: step 20 reads bit 4, mask 0x10. Steps 15 and 31 test the
    // sign bit, which survives the widening to int.
    const bool bit = (inValue & (1 << (mStep % 16))) != 0;
    bool changed = false;
    if (inParameter->GetModuleId() == kSettingsModule) {
        // Steps count from 0: with a step count of 16, step 15 is in the loop and step 16 is out.
        changed = id == kStepCountWord && TakeFlag(mOutOfLoop, inValue <= mStep);
    } else if (id >= base + kFirstStepWord && id < base + kFirstStepWord + kStepCount) {
        changed = inValue != mPosition;
        mPosition = inValue;
    } else if (id == base + kFlagAWord || id == base + kFlagAWord + 1) {
        changed = TakeFlag(mFlagA, bit);
    } else if (id == base + kFlagBWord || id == base + kFlagBWord + 1) {
        changed = TakeFlag(mFlagB, bit);
    } else if (id == base + kGateWord || id == base + kGateWord + 1) {
        changed = TakeFlag(mGateOn, bit);
    } else if (id == base + kSequenceOnWord) {
        changed = TakeFlag(mSequenceOn, inValue != 0);
    }
    if (changed) {
        Redraw();
    }
}

int32_t CRectangleBar::SemitoneOffset() const
{
    const SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
    if (sequencer == nullptr) {
        return 0;
    }
    const float bipolar = 2.0f * static_cast<float>(mPosition) / static_cast<float>(MAX_PARAMETER_VALUE) - 1.0f;
    // The cast cuts towards zero: a quantised 0.25 gives 12, and anything less than a semitone
    // from zero gives 0.
    return static_cast<int32_t>(sequencer->QuantizeStepValue(mSequence, bipolar) * 48.0f);
}

// Puts a pixel on the bar's left and right edge in both rows, except at the outer edges of a group
// of four steps: step 4 gets only the right one, step 7 only the left one, steps 5 and 6 both.
void CRectangleBar::DrawBeatDots(int32_t inFirstRow, int32_t inSecondRow)
{
    const int32_t x = mBounds.x;
    const int32_t right = x + mBounds.w - 1;
    for (int32_t row : {inFirstRow, inSecondRow}) {
        if (mStep % 4 != 0) {
            ShapeRow(mBounds.y + row, x, x, mGridColour);
        }
        if (mStep % 4 != 3) {
            ShapeRow(mBounds.y + row, right, right, mGridColour);
        }
    }
}

void CRectangleBar::DrawStepBar(int32_t inZero, bool inInLoop)
{
    const StyleRow& style = kStyles[mStyle];
    const int32_t d = SemitoneOffset();
    const int32_t px = d + 24;
    int32_t top = 0;
    int32_t bottom = 0;
    if (d > 0) {
        // Halving rounds away from zero, so a single semitone still shows: offsets 1 and 2 give
        // one row, 3 gives two, 24 gives 12. The negative side mirrors this with 25 in place of
        // 23.
        top = style.halved ? (px - 23) / 2 : d;
    } else if (d < 0) {
        bottom = style.halved ? (px - 25) / 2 : d;
    }
    const Colour bar = mGateOn ? (inInLoop ? kOrange : kPaleOrange) : (inInLoop ? Palette::kDarkGrey : kPaleGrey);
    // The zero row is part of the bar: offset 5 in a halved style gives top 3 and a height of 4.
    // At offset 0 one row remains, and the dot marks it.
    FillBox(mBounds.x, inZero - top, mBounds.w, top - bottom + 1, bar);
    if (d == 0) {
        CDisplay::DrawMarkerDot(static_cast<int16_t>(mBounds.x + style.dotX), static_cast<int16_t>(inZero), style.bigDot,
                                bar, mStepColour);
    }
}

void CRectangleBar::DrawMarks()
{
    const int32_t x = mBounds.x;
    const int32_t y = mBounds.y;
    const bool large = mStyle == 2;
    if (mFlagB) {
        const WidgetImageId id = large ? (mOutOfLoop ? kImageStepMarkLargeOutOfLoop : kImageStepMarkLarge)
                                       : (mOutOfLoop ? kImageStepMarkOutOfLoop : kImageStepMark);
        const WidgetImage& mark = GetWidgetImage(id);
        const int32_t markX = large ? x + 8 : x + 6;
        const int32_t markY = large ? y + 5 : y + 1;
        FillBox(markX, markY, mark.width, mark.height, mMarkColour);
        DrawWidgetImage(mark, static_cast<int16_t>(markX), static_cast<int16_t>(markY));
    } else if (large) {
        // A cleared flag paints its area in the mark colour. DrawControl fills the cell only from
        // cellTop down, so without this an earlier mark would stay visible.
        FillBox(x + 7, y + 4, 11, 6, mMarkColour);
    } else {
        FillBox(x + 5, y, 8, 6, mMarkColour);
    }
    const int32_t squareX = large ? x + 3 : x + 1;
    const int32_t squareY = large ? y : y - 1;
    const Colour outline = mFlagA ? kMarkOutline : mMarkColour;
    const Colour fill = mFlagA ? (mOutOfLoop ? kPaleOrange : kOrange) : mMarkColour;
    CDisplay::DrawMarkerSquare(static_cast<int16_t>(squareX), static_cast<int16_t>(squareY), large, outline, fill);
}

// Paints from back to front: cell, beat dots, bar, marks. mStepColour has to be set before
// DrawStepBar, which hands it to the marker dot. A switched-off sequence colours cell and bar as
// out of the loop, while the marks go by mOutOfLoop alone.
void CRectangleBar::DrawControl()
{
    const StyleRow& style = kStyles[mStyle];
    const bool inLoop = mSequenceOn && !mOutOfLoop;
    mStepColour = inLoop ? kInLoopCell : kOutOfLoopCell;
    FillBox(mBounds.x, mBounds.y + style.cellTop, mBounds.w, mBounds.h - style.cellTop, mStepColour);
    if (style.firstDotRow != 0) {
        DrawBeatDots(style.firstDotRow, style.secondDotRow);
    }
    DrawStepBar(mBounds.y + style.zero, inLoop);
    if (mStyle != 0) {
        DrawMarks();
    }
}

}  // namespace UC
