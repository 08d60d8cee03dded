// The fixed keyboard picture: the body, the black keys, then the key separations.
#include "HighLevel/CKeyboardDialog.h"

#include "LowLevel/CDisplay.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"

namespace UC {
namespace {

using Palette::kBlack;
using Palette::kWhite;

// How far left of the boundary before each white key of the octave F G A B C D E its black key
// starts; 0 where no black key sits on the boundary (before F and before C).
constexpr int16_t kBlackKeyLead[7] = {0, 4, 3, 2, 0, 4, 2};

int16_t BlackKeyLead(int32_t inWhiteKey)
{
    return kBlackKeyLead[inWhiteKey % 7];
}

}  // namespace

CKeyboardDialog::CKeyboardDialog()
{
    SetWidth(kWidth);
    SetHeight(kHeight);
    mBody = new CRectangle(Rect{0, 0, kWidth, kHeight}, kBlack, kWhite, kDrawFrame | kDrawFill);
    AddGraphicAt(0, 0, mBody);
    AddBlackKeys();
    AddSeparations();
}

void CKeyboardDialog::AddBlackKeys()
{
    int32_t count = 0;
    for (int32_t key = 1; key < kWhiteKeyCount && count < kBlackKeyCount; ++key) {
        if (BlackKeyLead(key) == 0)
            continue;
        mBlackKeys[count] = new CRectangle(Rect{0, 0, kBlackKeyWidth, kBlackKeyHeight}, kBlack, kBlack,
                                           kDrawFrame | kDrawFill);
        AddGraphicAt(static_cast<int16_t>(key * kWhiteKeyWidth - BlackKeyLead(key)), 0, mBlackKeys[count]);
        ++count;
    }
}

void CKeyboardDialog::AddSeparations()
{
    for (int32_t key = 1; key <= kWhiteKeyCount; ++key) {
        // Under a black key the separation starts below it; elsewhere, and at the right end, it runs the full height.
        const bool underBlackKey = key < kWhiteKeyCount && BlackKeyLead(key) != 0;
        const int16_t top = underBlackKey ? kBlackKeyHeight : 0;
        mSeparations[key - 1] = new CLine(Point{0, 0}, Point{0, static_cast<int16_t>(kHeight - 1 - top)}, kBlack);
        AddGraphicAt(static_cast<int16_t>(key * kWhiteKeyWidth), top, mSeparations[key - 1]);
    }
}

}  // namespace UC
