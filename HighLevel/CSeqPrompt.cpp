// The sequencer's confirmation box.
#include "HighLevel/CSeqPrompt.h"

#include "LowLevel/Font.h"

namespace UC {

namespace {

// Builds a box with three text lines and two buttons, and fills the lines from a table keyed by
// the prompt kind. The constructor creates the labels, hands the buttons to the base and then
// applies its kind through SetPromptKind, which can be called again later to reuse the same box
// for another question.
constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
constexpr uint32_t kButtonFlags = 0xC2;

// Every entry supplies all three lines, so a change of kind leaves no line of the previous text
// behind.
struct PromptLines
{
    int32_t kind;
    const char* lines[CSeqPrompt::kLineCount];
};
constexpr PromptLines kKinds[] = {
    {CSeqPrompt::kOverwriteUsedKind,
     {"Destination Pattern already exists", "AND is used by at least a program", "Overwrite it anyway?"}},
    {CSeqPrompt::kMappingUsedKind, {"Destination Mapping is used by", "at least one program.", "Overwrite it anyway?"}},
    {CSeqPrompt::kSwapUsedKind,
     {"At least one of the patterns", "is used by a program", "Swapping will break this assignment"}},
    {CSeqPrompt::kDeleteUsedKind, {"At least a program uses this pattern", "Delete anyway ?", ""}},
    {CSeqPrompt::kDeleteKind, {"Delete the pattern ?", "", ""}},
    {CSeqPrompt::kFactoryPatternKind, {"Current pattern can't be deleted", "It is a Factory pattern", ""}},
};

}  // namespace

CSeqPrompt::CSeqPrompt(int32_t inKind, PromptCallback inCallback, void* inContext, Colour inColour)
    : CPrompt(static_cast<uint32_t>(inKind), inCallback, inContext, true, -1)
{
    mBounds = Rect{0, 0, kWidth, kHeight};
    mBackground = new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, inColour);
    AddGraphicAt(0, 0, mBackground);
    for (int32_t i = 0; i < kLineCount; ++i) {
        mLines[i] = new CLabel("", kWidth, 13, kBlack, kWhite, 1, kAlignCentre, 3);
        // The lines sit at y 2, 17 and 32; the last one ends at 45, above the buttons at 52.
        AddGraphicAt(0, static_cast<int16_t>(2 + 15 * i), mLines[i]);
    }
    mOk = new CLabel("Ok", 35, 13, kBlack, kWhite, 1, kButtonFlags, 3);
    mCancel = new CLabel("Cancel", 35, 13, kBlack, kWhite, 1, kButtonFlags, 3);
    AddGraphicAt(34, 52, mOk);
    AddGraphicAt(102, 52, mCancel);
    SetButtons(mOk, mCancel);
    // Has to come last, as it writes to the line labels and to the Cancel label created above.
    SetPromptKind(inKind);
}

void CSeqPrompt::SetPromptKind(int32_t inKind)
{
    for (const PromptLines& entry : kKinds) {
        // A kind that is not in the table leaves the three texts as they were.
        if (entry.kind != inKind)
            continue;
        for (int32_t i = 0; i < kLineCount; ++i)
            mLines[i]->SetText(entry.lines[i]);
    }
    // The notice has nothing to cancel: its "Cancel" is hidden and out of reach.
    mWithCancel = inKind != kFactoryPatternKind;
    // Both branches set the full state, because a reused box may have had Cancel hidden by the
    // previous kind.
    if (mWithCancel) {
        mCancel->Show();
        mCancel->Enable();
    } else {
        mCancel->Hide();
        mCancel->Disable();
    }
}

}  // namespace UC
