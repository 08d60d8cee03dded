// The nine-octave strip that shows the note range of one keyboard zone of the multi.
#include "LowLevel/Keyboard121Keys.h"

#include <initializer_list>

#include "LowLevel/CDrawState.h"
#include "LowLevel/ScreenClip.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// By note mod 12: the cell's left offset within its octave and its width.
constexpr int32_t kCellOffset[12] = {0, 1, 3, 4, 6, 9, 10, 12, 13, 15, 16, 18};
// The last cell ends at 18 + 2 = 20, the octave's last column, where DrawContent puts a key line.
constexpr int32_t kCellWidth[12] = {2, 1, 2, 1, 2, 2, 1, 2, 1, 2, 1, 2};
constexpr int32_t kOctaveWidth = 21;
constexpr int32_t kOctaves = 9;
constexpr int32_t kZoneModule = 81;
constexpr int32_t kFirstZoneWord = 3;
constexpr int32_t kZoneWords = 12;

void FillBox(int32_t inX1, int32_t inY1, int32_t inX2, int32_t inY2, Colour inColour)
{
    for (int32_t y = inY1; y <= inY2; ++y) {
        ShapeRow(y, inX1, inX2, inColour);
    }
}

}  // namespace

Keyboard121Keys::Keyboard121Keys(Point inPosition)
{
    // The width is 9 octaves of 21 columns plus a frame column on either side: 189 + 2 = 191.
    mBounds = Rect{inPosition.x, inPosition.y, 191, 22};
}

void Keyboard121Keys::Update()
{
    if (IsVisible() && IsActive()) {
        Draw();
    }
}

void Keyboard121Keys::ZoneParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    if (inParameter->GetTarget() != 0 || inParameter->GetModuleId() != kZoneModule) {
        return;
    }
    // Ids repeat every 12 words from 3: id 4 gives 1, the on switch, and so does id 16 in the next
    // group. The group itself is not looked at.
    const int32_t k = (inParameter->GetParameterId() - kFirstZoneWord) % kZoneWords;
    if (k == 1) {
        mZoneOn = inValue;
    } else if (k == 2) {
        mLowKey = inValue;
    } else if (k == 3) {
        mHighKey = inValue;
    }
    Update();
}

int32_t Keyboard121Keys::CellEdge(int32_t inNote, bool inRight) const
{
    // A negative note would index the tables below their start.
    const int32_t note = inNote < 0 ? 0 : inNote;
    // The strip begins at note 12. Note 60 lies in octave 60 / 12 - 1 = 4, so its left edge is x +
    // 1 + 84 = x + 85 and its right edge x + 87.
    const int32_t left = mBounds.x + 1 + kOctaveWidth * (note / 12 - 1) + kCellOffset[note % 12];
    const int32_t edge = inRight ? left + kCellWidth[note % 12] : left;
    // Notes below 12 end up at x + 1 and those from 120 up at x + 190, the frame's right column.
    return edge < mBounds.x + 1 ? mBounds.x + 1 : (edge > mBounds.x + mBounds.w - 1 ? mBounds.x + mBounds.w - 1 : edge);
}

void Keyboard121Keys::DrawContent()
{
    CDrawState saved;
    const int32_t x = mBounds.x;
    const int32_t y = mBounds.y;
    const int32_t w = mBounds.w;
    const int32_t h = mBounds.h;
    const Colour zone = gMultiColorSoft;
    const Colour inZone = mZoneOn ? Palette::kWhite : zone;
    const Colour black = mZoneOn ? Palette::kBlack : Palette::kDarkGrey;
    CDisplay::SetForegroundColour(Palette::kLightGrey);
    CDisplay::DrawRectangle(mBounds, kDrawFrame);
    const int32_t low = CellEdge(mLowKey, false);
    const int32_t high = CellEdge(mHighKey, true);
    // The high note's edge is the last column of its cell.
    FillBox(x + 1, y + 1, low - 1, y + h - 2, zone);
    FillBox(high + 1, y + 1, x + w - 2, y + h - 2, zone);
    // With the high edge left of the low one, the two outer fills already overlap, and the zone
    // colour here keeps any column from showing as in range.
    FillBox(low, y + 1, high, y + h - 2, high < low ? zone : inZone);
    ShapeRow(y + 1, x + 1, x + w - 2, Palette::kLightGrey);
    // The keys go over the range fills, so this loop has to come last.
    for (int32_t octave = 0; octave < kOctaves; ++octave) {
        const int32_t o = x + 1 + kOctaveWidth * octave;
        for (int32_t key : {1, 4, 10, 13, 16}) {
            FillBox(o + key, y + 1, o + key + 1, y + 12, black);
        }
        // Lines between white keys that have a black key above them start below it, at y + 13.
        for (int32_t edge : {2, 5, 11, 14, 17}) {
            ShapeColumn(o + edge, y + 13, y + 20, Palette::kLightGrey);
        }
        // No black key lies at these two borders, so the line runs nearly the full height.
        for (int32_t edge : {8, 20}) {
            ShapeColumn(o + edge, y + 2, y + 20, Palette::kLightGrey);
        }
    }
}

}  // namespace UC
