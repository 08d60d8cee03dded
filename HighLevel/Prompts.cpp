// Prompts: question logic, navigation between Ok and Cancel, message wrapping.
#include "HighLevel/Prompts.h"
#include "LowLevel/PanelControls.h"

#include <cstring>

namespace UC {

namespace {

// Asks a question in a popup and hands the answer to a callback. OpenPrompt shows the dialog,
// Activate picks the button that starts with the focus, and HandleEvent turns Enter, the encoder
// push or Exit into a call of Answer, which closes the popup and reports the choice with the
// stored user value and context. The two derived prompts only build their labels and register the
// buttons as navigation items; the big one also splits its message over two lines.
constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
constexpr uint32_t kMessageFlags = 64;
constexpr uint32_t kButtonFlags = 194;

CLabel* MakeButton(const char* inText)
{
    return new CLabel(inText, 35, 13, kBlack, kWhite, 1, kButtonFlags, 3);
}

}  // namespace

CPrompt::CPrompt(uint32_t inUserValue, PromptCallback inCallback, void* inContext, bool inWithCancel,
                 int32_t inHighlightColour)
    : mContext(inContext), mUserValue(inUserValue), mCallback(inCallback), mWithCancel(inWithCancel)
{
    // The item count has to match the rows SetButtons fills in later: two with Cancel, one
    // without.
    InitNavigation(inWithCancel ? 2 : 1, 0);
    // The comparison with -1 is made on the int, before the cast to Colour could turn it into an
    // ordinary colour value.
    if (inHighlightColour != -1)
        mFocusFrame.SetTint(static_cast<Colour>(inHighlightColour));
    Hide();
}

void CPrompt::SetButtons(CGraphic* inOk, CGraphic* inCancel)
{
    // With a single button every direction leads back to Ok, so the focus has nowhere else to go.
    if (inCancel == nullptr) {
        SetNavigation(kOkItem, inOk, NavigationRow{kOkItem, kOkItem, kOkItem, kOkItem});
        return;
    }
    // The two rows do not wrap: right from Ok reaches Cancel, left from Cancel reaches Ok, and the
    // other directions stay put.
    SetNavigation(kOkItem, inOk, NavigationRow{kOkItem, kCancelItem, kOkItem, kOkItem});
    SetNavigation(kCancelItem, inCancel, NavigationRow{kOkItem, kCancelItem, kCancelItem, kCancelItem});
}

void CPrompt::Activate()
{
    CDialog::Activate();
    // Cancel starts with the focus unless mFocusOkFirst is set, so an immediate Enter answers 0.
    // Without a Cancel button there is no item 1, and Ok takes the focus.
    if (mIsActive)
        SetFocus((mWithCancel && !mFocusOkFirst) ? kCancelItem : kOkItem, false);
}

bool CPrompt::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // Only a non-zero value can answer the prompt; a zero value goes to the dialog even for Enter
    // and Exit.
    if (inValue == 0)
        return CDialog::HandleEvent(inControlId, inValue);
    if (inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush) {
        // Any focus other than Ok counts as Cancel.
        Answer(GetFocus() == kOkItem ? 1 : 0);
        return true;
    }
    if (inControlId == PanelControl::kExit) {
        Answer(0);
        return true;
    }
    return CDialog::HandleEvent(inControlId, inValue);
}

void CPrompt::OpenPrompt(PromptCallback inCallback, void* inContext)
{
    // Callback and context are replaced as a pair, so a callback passed with a null context is
    // ignored and both stored ones stay.
    if (inCallback != nullptr && inContext != nullptr) {
        mCallback = inCallback;
        mContext = inContext;
    }
    if (mCallback == nullptr)
        return;
    Show();
    OpenPopupWithMargin();
}

void CPrompt::Answer(uint8_t inChoice)
{
    ClosePopup();
    Hide();
    // The callback comes last, and no member is touched once it has returned.
    if (mCallback != nullptr)
        mCallback(mUserValue, inChoice, mContext);
}

CSmallPrompt::CSmallPrompt(uint32_t inUserValue, Colour inBackgroundColour, Colour inTextColour,
                           const char* inMessage, PromptCallback inCallback, void* inContext, bool inWithCancel,
                           int32_t inHighlightColour, uint32_t inFont)
    : CPrompt(inUserValue, inCallback, inContext, inWithCancel, inHighlightColour)
{
    mBounds = Rect{0, 0, 140, 40};
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, 140, 40}, inBackgroundColour));
    mMessageLabel = new CLabel(inMessage, 140, 13, inTextColour, inBackgroundColour, inFont, kMessageFlags, 3);
    AddGraphicAt(0, 5, mMessageLabel);
    mOkLabel = MakeButton("Ok");
    AddGraphicAt(30, 20, mOkLabel);
    if (inWithCancel) {
        mCancelLabel = MakeButton("Cancel");
        AddGraphicAt(75, 20, mCancelLabel);
    }
    // Without Cancel, mCancelLabel is still null here, which selects the single-button navigation.
    SetButtons(mOkLabel, mCancelLabel);
}

CBigPrompt::CBigPrompt(uint32_t inUserValue, Colour inBackgroundColour, Colour inTextColour, const char* inMessage,
                       PromptCallback inCallback, void* inContext, bool inWithCancel, int32_t inHighlightColour,
                       uint32_t inFont)
    : CPrompt(inUserValue, inCallback, inContext, inWithCancel, inHighlightColour)
{
    mBounds = Rect{0, 0, 230, 80};
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, 230, 80}, inBackgroundColour));
    mMessageLabel = new CLabel("", 230, 13, inTextColour, inBackgroundColour, inFont, kMessageFlags, 3);
    AddGraphicAt(3, 10, mMessageLabel);
    mMessageLine2 = new CLabel("", 230, 13, inTextColour, inBackgroundColour, inFont, kMessageFlags, 3);
    AddGraphicAt(3, 20, mMessageLine2);
    mContinueLabel = new CLabel("Continue ?", 230, 13, inTextColour, inBackgroundColour, 2, kMessageFlags, 3);
    AddGraphicAt(0, 35, mContinueLabel);
    mOkLabel = MakeButton("Ok");
    AddGraphicAt(75, 55, mOkLabel);
    if (inWithCancel) {
        mCancelLabel = MakeButton("Cancel");
        AddGraphicAt(120, 55, mCancelLabel);
    }
    SetButtons(mOkLabel, mCancelLabel);
    // Both message labels must exist by now, since SetMessage writes to each of them, even when
    // the second line is empty.
    SetMessage(inMessage);
}

void CBigPrompt::WrapMessage(const char* inText, std::string& outFirst, std::string& outSecond)
{
    const std::string text = inText != nullptr ? inText : "";
    outSecond.clear();
    // 51 characters still fit on one line; 52 are split.
    if (text.size() < kWrapLength) {
        outFirst = text;
        return;
    }
    const size_t blank = text.find_last_of(' ', kWrapLength - 1);
    if (blank == std::string::npos) {
        // No blank to cut at: the first line takes characters 0 to 50.
        outFirst = text.substr(0, kWrapLength - 1);
        // Nothing is dropped here: an unbroken text of 60 characters gives lines of 51 and 9.
        outSecond = text.substr(kWrapLength - 1);
        return;
    }
    // The blank itself is dropped. With blanks at 45 and 52, the cut is at 45: the first line
    // takes characters 0 to 44, the second starts at 46. The second line is not split again,
    // however long it is.
    outFirst = text.substr(0, blank);
    outSecond = text.substr(blank + 1);
}

void CBigPrompt::SetMessage(const char* inText)
{
    std::string first;
    std::string second;
    WrapMessage(inText, first, second);
    mMessageLabel->SetText(first.c_str());
    mMessageLine2->SetText(second.c_str());
}

}  // namespace UC
