// The hardware-surface popup.
#include "HighLevel/CMacroSelectDialog.h"

#include "HighLevel/PageManager.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/UIHeartBeatManager.h"

namespace UC {
namespace {

// Builds a fixed popup of a filled box, a frame and three labels, and takes it off the screen by
// itself. Each SetText restarts the countdown and joins the UI heart beat, each beat lowers the
// count, and the beat that reaches zero calls Close, which leaves the beat and notifies the page
// below. Open and SetText are separate calls: SetText changes only the label, and RedrawText draws
// it.
constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
constexpr uint32_t kAlignCentre = 0x40;
constexpr int32_t kMargin = 3;
constexpr int32_t kClosedEvent = 5;

}  // namespace

CMacroSelectDialog::CMacroSelectDialog()
{
    const Rect whole{0, 0, kWidth, kHeight};
    mBox = new CRectangle(whole, kBlack, kBlack, 0x83);
    AddGraphicAt(0, 0, mBox);
    mFrame = new CRectangle(whole, kWhite, kWhite, 0x81);
    AddGraphicAt(0, 0, mFrame);
    mCaption = new CLabel("Hardware surface controls:", kWidth, 12, kWhite, kWhite, 1, kAlignCentre, kMargin);
    AddGraphicAt(0, 5, mCaption);
    // Drawn in a filled box, so a name wider than the popup is cut to fit.
    mTargetLabel = new CLabel("Prog 1 - oscillator 1", kWidth, 12, kWhite, kBlack, 2, kAlignCentre | 0x02, kMargin);
    AddGraphicAt(0, 20, mTargetLabel);
    mHint = new CLabel("Press to open", kWidth, 12, kWhite, kWhite, 1, kAlignCentre, kMargin);
    AddGraphicAt(0, 40, mHint);
    mBounds = Rect{mBounds.x, mBounds.y, kWidth, kHeight};
}

void CMacroSelectDialog::Open()
{
    OpenPopupKeepMenuBar();
}

void CMacroSelectDialog::SetText(const char* inText)
{
    // Set before joining the heart beat, so the first beat counts down from 20 and not from a
    // spent 0.
    mCountdown = kDisplayTicks;
    UIHeartBeatManager::GetInstance()->AddListener(this);
    mTargetLabel->SetText(inText);
}

void CMacroSelectDialog::RedrawText()
{
    mTargetLabel->Draw();
}

void CMacroSelectDialog::Close()
{
    UIHeartBeatManager::GetInstance()->RemoveListener(this);
    ClosePopup();
    PageManager::GetInstance()->SendEventToCurrentPage(kClosedEvent, 0, 0);
}

void CMacroSelectDialog::OnUIHeartBeat()
{
    // With no new text the 20th beat closes the popup.
    if (--mCountdown == 0)
        Close();
}

const char* CMacroSelectDialog::GetText() const
{
    return mTargetLabel->GetText();
}

}  // namespace UC
