// The template chooser's confirmation prompt.
#include "HighLevel/CTemplatePrompt.h"

namespace UC {
namespace {

constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
// The owners' prompt look: a dark grey box, white text, a red focus frame.
constexpr Colour kBoxColour = 0x318C;
constexpr Colour kHighlightColour = 0x7C00;
constexpr int16_t kWidth = 170;
constexpr int16_t kHeight = 70;
constexpr uint32_t kTextFlags = 64;
constexpr uint32_t kButtonFlags = 194;
// One position for each text line; the last, at 32, leaves room for the buttons at 52.
constexpr int16_t kLineY[4] = {2, 12, 22, 32};

const char* const kKalvexLine = "a new Kalvex template?";
const char* const kDravikLine = "a new Dravik template?";

}  // namespace

// The second line starts with the Kalvex text, and SetTemplateKind replaces it before the owner
// opens the prompt. SetButtons comes last because it needs both labels to exist.
CTemplatePrompt::CTemplatePrompt(PromptCallback inCallback, void* inContext)
    : CPrompt(0, inCallback, inContext, true, kHighlightColour)
{
    mBounds = Rect{0, 0, kWidth, kHeight};
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, kBoxColour));
    // The question runs over the first two lines, so both texts for the second one must complete
    // the words "to create".
    const char* const texts[4] = {"Are you sure you want to create ", kKalvexLine, "All unsaved changes for",
                                  "the current preset will be lost."};
    for (int32_t i = 0; i < 4; ++i) {
        mLines[i] = new CLabel(texts[i], kWidth, 13, kWhite, kBoxColour, 1, kTextFlags, 3);
        AddGraphicAt(0, kLineY[i], mLines[i]);
    }
    mOkLabel = new CLabel("Ok", 35, 13, kBlack, kWhite, 1, kButtonFlags, 3);
    AddGraphicAt(50, 52, mOkLabel);
    mCancelLabel = new CLabel("Cancel", 35, 13, kBlack, kWhite, 1, kButtonFlags, 3);
    AddGraphicAt(95, 52, mCancelLabel);
    SetButtons(mOkLabel, mCancelLabel);
}

// Changes only the second line. Nothing is drawn here, so call it before OpenPrompt, as
// CTemplateDialog does.
void CTemplatePrompt::SetTemplateKind(bool inDravik)
{
    mLines[1]->SetText(inDravik ? kDravikLine : kKalvexLine);
}

// An index outside 0 to 3, such as -1 or 4, gives an empty text and not null, so the result can be
// used without a test.
const char* CTemplatePrompt::GetLine(int32_t inIndex) const
{
    return (inIndex >= 0 && inIndex < 4) ? mLines[inIndex]->GetText() : "";
}

}  // namespace UC
