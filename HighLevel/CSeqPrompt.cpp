// The sequencer's three-line prompt.
#include "HighLevel/CSeqPrompt.h"

#include "LowLevel/Font.h"

namespace UC {

namespace {

constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
constexpr int16_t kWidth = 180;
constexpr int16_t kHeight = 70;

// The lines of each kind; kinds without lines are left empty.
struct PromptLines
{
    int32_t kind;
    const char* lines[CSeqPrompt::kLineCount];
};
constexpr PromptLines kKinds[] = {
    {CSeqPrompt::kMappingUsedKind, {"Destination Mapping is used by", "at least one program.", "Overwrite it anyway?"}},
};

}  // namespace

CSeqPrompt::CSeqPrompt(uint32_t inUserValue, PromptCallback inCallback, void* inContext)
    : CPrompt(inUserValue, inCallback, inContext, true, -1)
{
    mBounds = Rect{0, 0, kWidth, kHeight};
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, kWhite));
    for (int32_t i = 0; i < kLineCount; ++i) {
        mLines[i] = new CLabel("", kWidth, 13, kBlack, kWhite, 1, kAlignCentre, 3);
        AddGraphicAt(0, static_cast<int16_t>(4 + 13 * i), mLines[i]);
    }
    CLabel* ok = new CLabel("Ok", 35, 13, kBlack, kWhite, 1, 194, 3);
    CLabel* cancel = new CLabel("Cancel", 35, 13, kBlack, kWhite, 1, 194, 3);
    AddGraphicAt(45, 50, ok);
    AddGraphicAt(100, 50, cancel);
    SetButtons(ok, cancel);
}

void CSeqPrompt::SetPromptKind(int32_t inKind)
{
    for (const PromptLines& entry : kKinds) {
        if (entry.kind != inKind)
            continue;
        for (int32_t i = 0; i < kLineCount; ++i)
            mLines[i]->SetText(entry.lines[i]);
    }
}

}  // namespace UC
