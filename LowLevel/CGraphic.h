// The base of everything drawn on the screen: bounds, id, state flags, focus frame and child links.
#pragma once

#include <cstdint>

#include "LowLevel/CDisplay.h"

namespace UC {

// Gives graphics a common interface with default behaviour, leaving DrawContent as the one method
// a concrete class must supply. Callers change bounds and flags through the setters, then call
// Draw, which checks mVisible and mActive before it reaches DrawContent. The parent, sibling and
// child links are plain pointers open to CDialog as a friend; this class neither fills nor frees
// them.
class CDialog;
class CHilitePopup;
class UIParameter;

class CGraphic
{
public:
    CGraphic() = default;
    // Copying is barred: a member-wise copy would carry the same parent and sibling pointers and
    // the same id as the original.
    CGraphic(const CGraphic&) = delete;
    CGraphic& operator=(const CGraphic&) = delete;
    virtual ~CGraphic() = default;

    virtual void SetBounds(const Rect& inRect) { mBounds = inRect; }
    virtual Rect GetBounds() { return mBounds; }
    // The bounds widened for the focus frame and its shadow, kept on the screen.
    virtual Rect GetInvalidRect();
    virtual void SetHilite(CHilitePopup* inHilitePopup);
    virtual void ClearHilite();
    virtual void SetActive(bool inActive) { mActive = inActive ? 1 : 0; }
    virtual void Show() { mVisible = 1; }
    virtual void Hide() { mVisible = 0; }
    virtual void Enable() { mEnabled = 1; }
    virtual void Disable() { mEnabled = 0; }
    // DrawContent when visible and active, under the focus frame when the graphic holds one.
    virtual void Draw();
    virtual void SetHeight(int16_t inHeight) { mBounds.h = inHeight; }
    virtual void SetWidth(int16_t inWidth) { mBounds.w = inWidth; }
    virtual void SetPosition(Point inPosition);
    virtual void MoveBy(int16_t inDx, int16_t inDy);
    virtual void PropagateState(uint8_t inA, int16_t inB, uint32_t inC) { (void)inA; (void)inB; (void)inC; }
    virtual void Update() {}
    virtual void SetId(int8_t inId);
    virtual int8_t GetId() { return mId; }
    virtual bool IsControl() { return false; }
    virtual UIParameter* GetUIParameter() { return nullptr; }
    virtual UIParameter* GetControlledParameter() { return nullptr; }
    virtual void UnbindParameter() {}
    virtual void SetUserData(uint32_t inUserData) { mUserData = inUserData; }
    virtual uint32_t GetUserData() { return mUserData; }
    virtual void SpareHook() {}
    virtual void DrawContent() = 0;

    Point GetPosition() const { return Point{mBounds.x, mBounds.y}; }
    bool IsVisible() const { return mVisible != 0; }
    bool IsActive() const { return mActive != 0; }
    bool IsEnabled() const { return mEnabled != 0; }
    bool IsHilited() const { return mHilite != 0; }
    CHilitePopup* GetHilitePopup() const { return mHilitePopup; }
    CDialog* GetParent() const { return mParent; }
    CGraphic* GetNext() const { return mNext; }

protected:
    friend class CDialog;

    CDialog* mParent = nullptr;
    uint32_t mChildCount = 0;
    CGraphic* mNext = nullptr;
    CGraphic* mFirstChild = nullptr;
    CGraphic* mLastChild = nullptr;
    int8_t mId = -1;
    uint8_t mVisible = 1;
    // Starts at 0, unlike mVisible, so a new graphic draws nothing until SetActive(true).
    uint8_t mActive = 0;
    // Draw does not look at this flag, so a disabled graphic is still drawn by the base.
    uint8_t mEnabled = 1;
    // Kept apart from the pointer: after SetHilite(nullptr) IsHilited is true while Draw finds no
    // frame to draw.
    uint8_t mHilite = 0;
    CHilitePopup* mHilitePopup = nullptr;
    uint32_t mUserData = 0;
    Rect mBounds = {0, 0, 0, 0};
};

}  // namespace UC
