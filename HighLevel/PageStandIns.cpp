// The pages and popups that show only their name until their own work fills them in.
#include "HighLevel/PageStandIns.h"

#include "HighLevel/PageManager.h"
#include "LowLevel/Font.h"
#include "LowLevel/UIHeartBeatManager.h"

namespace UC {

namespace {

// Builds two plain dialogs from shapes and centred labels: a page filling the page area and a
// small popup. The popup closes itself on a non-zero value from one of three controls and hands
// other events to CDialog. It reports its end from Deactivate, not from the key handling, so the
// owner's callback also runs when something else deactivates it.
constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
constexpr Colour kDarkGrey = 0x318C;
constexpr int16_t kPageWidth = 320;
constexpr int16_t kPageHeight = 186;
constexpr int16_t kPopupWidth = 200;
constexpr int16_t kPopupHeight = 40;

}  // namespace

CNamedPage::CNamedPage(const char* inName) : mName(inName)
{
    mBounds = Rect{0, 0, kPageWidth, kPageHeight};
    // A 15-pixel label in a page of 186 leaves 171, so y = 85 puts it in the middle.
    AddGraphicAt(0, 85, new CLabel(inName, kPageWidth, 15, kBlack, kWhite, 2, kAlignCentre, 3));
}

CModalPopupStandIn::CModalPopupStandIn(const char* inName, PopupCloseCallback inCallback, void* inContext,
                                       int32_t inUserValue)
    : mCallback(inCallback), mContext(inContext), mUserValue(inUserValue)
{
    mBounds = Rect{0, 0, kPopupWidth, kPopupHeight};
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kPopupWidth, kPopupHeight}, kDarkGrey));
    AddGraphicAt(0, 13, new CLabel(inName, kPopupWidth, 15, kWhite, kDarkGrey, 2, kAlignCentre, 3));
}

bool CModalPopupStandIn::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue != 0 && (inControlId == 167 || inControlId == 189 || inControlId == 190)) {
        ClosePopup();
        return true;
    }
    return CDialog::HandleEvent(inControlId, inValue);
}

void CModalPopupStandIn::Deactivate()
{
    // The base class goes first, so the callback finds the popup already deactivated. The context
    // must still be valid at this point.
    CDialog::Deactivate();
    if (mCallback != nullptr)
        mCallback(kPopupLeft, mUserValue, mContext);
}

}  // namespace UC
