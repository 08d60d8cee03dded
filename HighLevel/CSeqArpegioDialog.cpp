// Page 22, the arpeggiator page.
#include "HighLevel/CSeqArpegioDialog.h"

#include "HighLevel/SeqPageParts.h"
#include "LowLevel/CArpeggioBitmapSlider.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

constexpr int32_t kRunWord = 7;
constexpr int32_t kModeWord = 9;
constexpr int32_t kOctaveWord = 10;
constexpr int32_t kTempoDivWord = 12;

struct SwitchPlace
{
    int16_t length;
    int16_t x;
    int16_t y;
    int32_t word;
};
// The index ties each switch to its word: the constructor and Update both walk this table
// alongside mSwitches. Each y plus length comes to 145 (115 + 30, 70 + 75), so switches of
// different length share a bottom edge.
constexpr SwitchPlace kSwitches[CSeqArpegioDialog::kSwitchCount] = {
    {30, 55, 115, kRunWord}, {75, 118, 70, kModeWord}, {75, 161, 70, kOctaveWord}};

// The legends left of the switches, at the heights of the positions they name, end at the
// switch; the captions stand centred above theirs.
struct Legend
{
    const char* text;
    int16_t x;
    int16_t y;
    uint32_t align;
};
// Every label is 54 wide, so a right-aligned legend ends one pixel short of its switch: 0 + 54 =
// 54 against x 55, 63 + 54 = 117 against 118, 106 + 54 = 160 against 161. Moving a switch means
// moving its legends too. The spacing follows the number of positions: 20 for the four modes, 15
// for the five octaves.
constexpr Legend kLegends[] = {
    {"ON -", 0, 116, kAlignRight},     {"OFF -", 0, 131, kAlignRight},
    {"RANDOM -", 63, 71, kAlignRight}, {"UP/DOWN -", 63, 91, kAlignRight},
    {"DOWN -", 63, 111, kAlignRight},  {"UP -", 63, 131, kAlignRight},
    {"5 -", 106, 71, kAlignRight},     {"4 -", 106, 86, kAlignRight},
    {"3 -", 106, 101, kAlignRight},    {"2 -", 106, 116, kAlignRight},
    {"1 -", 106, 131, kAlignRight},    {"MODE", 95, 55, kAlignCentre},
    {"OCTAVE", 137, 55, kAlignCentre},
};

CLabel* NewLabel(const char* inText, int16_t inWidth, uint16_t inBackground, uint32_t inAlign)
{
    return new CLabel(inText, inWidth, 12, kSeqPageBlack, inBackground, 1, inAlign, 0);
}

// Right and down go to the next item, left and up to the previous one, with wrap.
NavigationRow Around(int8_t inItem, int8_t inCount)
{
    const int8_t next = static_cast<int8_t>((inItem + 1) % inCount);
    // Adding inCount first keeps the remainder from going negative: with 4 items, item 0 gives (0
    // + 4 - 1) % 4 = 3, whereas -1 % 4 would be -1 in C++.
    const int8_t previous = static_cast<int8_t>((inItem + inCount - 1) % inCount);
    return NavigationRow{previous, next, previous, next};
}

}  // namespace

CSeqArpegioDialog::CSeqArpegioDialog()
{
    constexpr int8_t kItemCount = kSwitchCount + 1;
    SetBounds(Rect{0, 0, kWidth, kHeight});
    InitNavigation(kItemCount, 1);
    AddGraphicAt(6, 20, new CRoundedRectangle(Rect{0, 0, 218, 156}, gSeqColorSoft));
    AddGraphicAt(228, 20, new CRoundedRectangle(Rect{0, 0, 87, 52}, gSeqColorSoft));
    AddGraphicAt(10, 25, new CLabel("ARPEGGIATOR", 150, 12, kSeqPageBlack, kSeqPageWhite, 2, kAlignLeft, 0));
    for (int32_t i = 0; i < kSwitchCount; ++i) {
        mSwitches[i] = new CArpeggioBitmapSlider(kSwitches[i].length, gSeqColorSoft);
        AddGraphicAt(kSwitches[i].x, kSwitches[i].y, mSwitches[i]);
    }
    for (const Legend& legend : kLegends)
        AddGraphicAt(legend.x, legend.y, NewLabel(legend.text, 54, kSeqPageWhite, legend.align));
    // The caption is 37 wide from x 230, so it ends at 267, exactly where the value field starts.
    AddGraphicAt(230, 26, NewLabel("RATE", 37, gSeqColorSoft, kAlignLeft));
    mRate = new CLabelController("", 40, 12, kSeqPageBlack, gSeqColorSoft, 1, 0, 0);
    AddGraphicAt(267, 26, mRate);
    // The rate comes after the switches as item 3, so going right or down from it wraps to the
    // first switch.
    CGraphic* const items[kItemCount] = {mSwitches[0], mSwitches[1], mSwitches[2], mRate};
    for (int8_t n = 0; n < kItemCount; ++n)
        SetNavigation(n, items[n], Around(n, kItemCount));
}

// The controls are bound to the slot that is current when this runs, so a slot change needs
// another call. The tempo division word belongs to the rate field and is therefore not in the
// switch table.
void CSeqArpegioDialog::Update()
{
    BindToCurrentSlot(mRate, kArpeggiatorModule, kTempoDivWord);
    for (int32_t i = 0; i < kSwitchCount; ++i)
        BindToCurrentSlot(mSwitches[i], kArpeggiatorModule, kSwitches[i].word);
}

void CSeqArpegioDialog::Deactivate()
{
    // The base class deactivates first, then each of the three sliders is told to forget its
    // position; the rate field needs no such step.
    CDialog::Deactivate();
    for (CArpeggioBitmapSlider* slider : mSwitches)
        slider->ForgetPosition();
}

}  // namespace UC
