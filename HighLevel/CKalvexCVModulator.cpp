// The CV modulator page and its signal-flow picture.
#include "HighLevel/CKalvexCVModulator.h"

#include "LowLevel/CDisplay.h"
#include "LowLevel/CDrawState.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using C = CKalvexCVModulator;

// Sets up a page with three knobs and paints a signal-flow diagram beside them from constant
// tables. SetModule() binds the knobs to the given module through kBindings. DrawContent() first
// lets the dialog draw itself and then adds the diagram on top. The diagram's coordinates are
// offsets that get the page's corner added while drawing, and its layers depend on their order:
// lines and arrows, node discs, then the symbols inside the discs.
const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 55, 63, 45, 12, "AM offset", 0x40},
    {P::kKnob, C::kAmOffset, 69, 45, 9, 0, nullptr, 0},
    {P::kCaption, -1, 55, 106, 45, 12, "Gain", 0x40},
    {P::kKnob, C::kGain, 69, 88, 9, 0, nullptr, 0},
    {P::kCaption, -1, 55, 143, 45, 12, "DC offset", 0x40},
    {P::kKnob, C::kDcOffset, 69, 125, 9, 0, nullptr, 0},
    {P::kCaption, -1, 1, 24, 20, 12, "CV IN", 0x20},
    {P::kCaption, -1, 36, 24, 20, 12, "AM", 0x20},
    {P::kCaption, -1, 13, 155, 20, 12, "CV OUT", 0x20},
};

// up, down, left, right: a vertical chain.
const ModulePageNav kNavigation[C::kNavCount] = {{-1, 1, -1, -1}, {0, 2, -1, -1}, {1, -1, -1, -1}};

// The numbers do not follow the order of the controls: gain has 7, DC offset 8 and AM offset 9.
// The control index in each row makes the match, not the row's place.
const ModulePageBinding kBindings[] = {{C::kAmOffset, 9}, {C::kGain, 7}, {C::kDcOffset, 8}};

// The picture's pieces as offsets from the page's corner.
struct FlowLine
{
    // Selects how the other fields are read: {true, 13, 35, 74} is a line at x 13 from y 35 to y
    // 74, {false, 74, 14, 18} one at y 74 from x 14 to x 18.
    bool mVertical;
    int16_t mAt;  // x of a vertical line, y of a horizontal one
    int16_t mFrom;
    int16_t mTo;
};
struct FlowArrow
{
    int16_t mX, mY, mW, mH;
    // Handed to DrawTriangle() as it is, so the codes must stay those that function takes.
    int32_t mDirection;  // 0 right, 1 down, 2 left
};
struct FlowSegment
{
    int16_t mX1, mY1, mX2, mY2;
};

const FlowLine kLines[] = {
    {true, 13, 35, 74},    {false, 74, 14, 18},  // CV IN
    {true, 44, 36, 43},                          // AM
    {false, 54, 55, 65},                         // AM offset to the adder
    {true, 44, 62, 74},    {false, 74, 40, 43},  // adder to the first multiplier
    {true, 29, 82, 88},    {true, 29, 107, 123}, {true, 29, 142, 152},  // down the chain
    {false, 99, 40, 65},   {false, 134, 40, 65},                        // gain, DC offset
};
// The boxes are centred on the line they end: the first covers y 72 to 76 around the line at y 74.
// Sideways arrows are 3 by 5, downward ones 5 by 3.
const FlowArrow kArrows[] = {
    {19, 72, 3, 5, 0}, {42, 44, 5, 3, 1}, {52, 52, 3, 5, 2}, {37, 72, 3, 5, 2}, {27, 89, 5, 3, 1},
    {27, 124, 5, 3, 1}, {27, 153, 5, 3, 1}, {37, 97, 3, 5, 2}, {37, 132, 3, 5, 2},
};
// The plus and cross tables below repeat these centres as plain numbers, so a node that moves
// needs its symbol moved too.
const Point kNodes[] = {{44, 54}, {29, 74}, {29, 99}, {29, 134}};
// A plus at the first and the last node, a cross at the two middle ones.
const FlowLine kPlusLines[] = {{true, 44, 49, 59}, {false, 54, 39, 49}, {true, 29, 129, 139}, {false, 134, 24, 34}};
// The strokes reach 3 pixels from the centre both ways, for example 26 to 32 around x 29, which
// keeps them inside the disc of radius 5.
const FlowSegment kCrossLines[] = {{26, 71, 32, 77}, {32, 71, 26, 77}, {26, 96, 32, 102}, {32, 96, 26, 102}};

// Both display calls take the fixed coordinate first, so the horizontal case passes y before the
// two x values.
void DrawFlowLine(const FlowLine& inLine, int16_t inX, int16_t inY, Colour inColour)
{
    if (inLine.mVertical) {
        CDisplay::DrawVLine(static_cast<int16_t>(inX + inLine.mAt), static_cast<int16_t>(inY + inLine.mFrom),
                            static_cast<int16_t>(inY + inLine.mTo), inColour);
    } else {
        CDisplay::DrawHLine(static_cast<int16_t>(inY + inLine.mAt), static_cast<int16_t>(inX + inLine.mFrom),
                            static_cast<int16_t>(inX + inLine.mTo), inColour);
    }
}

Point At(int16_t inX, int16_t inY, int16_t inDx, int16_t inDy)
{
    return Point{static_cast<int16_t>(inX + inDx), static_cast<int16_t>(inY + inDy)};
}

}  // namespace

CKalvexCVModulator::CKalvexCVModulator(CConnectionDialog* inConnectionDialog)
    : CModulePage(inConnectionDialog, 105, kNavCount)
{
    SetTitle("CVMod", true);
    AddPieces(kPieces);
    SetNavigationTable(kNavigation);
}

void CKalvexCVModulator::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
}

void CKalvexCVModulator::DrawContent()
{
    SynthModuleDialog::DrawContent();
    DrawSignalFlow();
}

void CKalvexCVModulator::DrawSignalFlow()
{
    const CDrawState saved;
    const int16_t x = mBounds.x;
    const int16_t y = mBounds.y;
    // The lines get their colour as an argument, but the triangles take none and are filled with
    // the background colour set here.
    CDisplay::SetBackgroundColour(kFlowBlue);
    for (const FlowLine& line : kLines) {
        DrawFlowLine(line, x, y, kFlowBlue);
    }
    for (const FlowArrow& arrow : kArrows) {
        CDisplay::DrawTriangle(Rect{static_cast<int16_t>(x + arrow.mX), static_cast<int16_t>(y + arrow.mY), arrow.mW,
                                    arrow.mH},
                               arrow.mDirection);
    }
    // A black disc of radius 6 under an orange one of radius 5 leaves a black rim one pixel wide.
    CDisplay::SetBackgroundColour(Palette::kBlack);
    for (const Point& node : kNodes) {
        CDisplay::FillDisc(At(x, y, node.x, node.y), 6);
    }
    CDisplay::SetBackgroundColour(kNodeOrange);
    for (const Point& node : kNodes) {
        CDisplay::FillDisc(At(x, y, node.x, node.y), 5);
    }
    // DrawLine() has no colour argument, so the crosses depend on this foreground colour. The plus
    // lines are passed theirs.
    CDisplay::SetForegroundColour(Palette::kBlack);
    for (const FlowLine& line : kPlusLines) {
        DrawFlowLine(line, x, y, Palette::kBlack);
    }
    for (const FlowSegment& line : kCrossLines) {
        CDisplay::DrawLine(At(x, y, line.mX1, line.mY1), At(x, y, line.mX2, line.mY2));
    }
}

}  // namespace UC
