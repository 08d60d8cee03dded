// The base of every page, popup and panel: owns its children, draws them and moves a focus among them.
#pragma once

#include <cstdint>
#include <memory>

#include "LowLevel/CHilitePopup.h"
#include "LowLevel/NaviguableGraphic.h"

namespace UC {

// Declares a graphic that holds other graphics and carries a focus among the navigable ones.
// Navigation data sits in parallel arrays, one of graphics and one for each of four directions, so
// a single index addresses a graphic and its neighbours. InitNavigation has to run before
// SetNavigation fills the entries. MoveLeft, MoveRight, MoveUp and MoveDown funnel into the
// virtual Navigate, so an override of it governs all four. The menu bar hooks with empty bodies do
// nothing until a derived class overrides them.
class CLabel;

// A dialog's navigation direction.
enum NavDirection : int32_t
{
    kNavLeft = 0,
    kNavRight = 1,
    kNavUp = 2,
    kNavDown = 3,
    // NavigationRow has fields for the first four directions only, so next and previous have no
    // stored neighbour there.
    kNavNext = 4,
    kNavPrevious = 5,
};

// The neighbours of one navigable graphic, -1 for none.
struct NavigationRow
{
    int8_t left;
    int8_t right;
    int8_t up;
    int8_t down;
};

class CDialog : public NaviguableGraphic
{
public:
    // A second none-value beside the -1 of NavigationRow. Both are negative, so IsIndex and
    // InCycle reject either without a separate test.
    static constexpr int8_t kNoFocus = -127;
    // Indexes are signed bytes and -127 means none: at most 126 navigable graphics.
    static constexpr uint8_t kMaxNavigable = 126;

    CDialog();
    ~CDialog() override;

    void AddGraphic(const Point& inOffset, CGraphic* inGraphic);
    void AddGraphicAt(int16_t inX, int16_t inY, CGraphic* inGraphic);
    void RemoveGraphic(CGraphic* inGraphic);
    void DetachAllGraphics();
    void DrawFocusedGraphic();

    void SetHilite(CHilitePopup* inHilitePopup) override;
    void ClearHilite() override;
    void SetActive(bool inActive) override;
    void Enable() override;
    void Disable() override;
    void Draw() override;
    void SetPosition(Point inPosition) override;
    void MoveBy(int16_t inDx, int16_t inDy) override;
    void PropagateState(uint8_t inA, int16_t inB, uint32_t inC) override;
    void Update() override;
    void DrawContent() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    bool HandleEditEvent(int32_t inControlId, int32_t inValue) override;
    int32_t CollectGraphicsInRect(Rect inRect, CGraphic** outTable, int32_t inTableSize) override;
    void Activate() override;
    void Deactivate() override;
    void UnbindParameters() override;
    void LeaveEditMode() override;
    UIParameter* GetEditedParameter() override;
    UIParameter* GetFocusedParameter() override;

    virtual void OnPageEvent(int32_t inCode, int32_t inA, int32_t inB);
    virtual bool HasCustomMenuBarItem(int32_t inPlace);
    virtual const char* GetMenuBarItemText(int32_t inPlace);
    virtual bool IsMenuBarItemEnabled(int32_t inPlace);
    virtual void OnMenuBarItemPressed(int32_t inPlace);
    virtual void CustomizeMenuBarItem(int32_t inPlace, CLabel* ioLabel);
    virtual bool IsMenuBarPlaceActive(int32_t inPlace);
    virtual void ReservedHook() {}
    virtual void Initialize() {}
    virtual void SetFocus(int8_t inIndex, bool inNoDraw);
    virtual CGraphic* GetFocusedGraphic();
    // Keeps the bare pointer and takes no ownership: the owner must stay alive for as long as it
    // is set here.
    virtual void SetOwner(CDialog* inOwner) { mOwner = inOwner; }
    virtual void MoveRight() { Navigate(kNavRight); }
    virtual void MoveLeft() { Navigate(kNavLeft); }
    virtual void MoveUp() { Navigate(kNavUp); }
    virtual void MoveDown() { Navigate(kNavDown); }
    virtual bool IsOpenOnFocus() { return mOpenOnFocus != 0; }
    virtual void SetOpenOnFocus(bool inOpenOnFocus) { mOpenOnFocus = inOpenOnFocus ? 1 : 0; }
    virtual void SetSelfInEncoderCycle(bool inSelf) { mSelfInEncoderCycle = inSelf ? 1 : 0; }
    virtual void EncoderTurn(int16_t inDelta);
    virtual void InitNavigation(uint8_t inCount, uint8_t inWrap);
    virtual void SelectGraphic(int8_t inIndex);
    virtual void ResetMenuBarItem(int32_t inPlace) { (void)inPlace; }
    virtual void ShowMenuBarItem(int32_t inPlace, bool inShow) { (void)inPlace; (void)inShow; }
    virtual void EnableMenuBarItem(int32_t inPlace, bool inEnable) { (void)inPlace; (void)inEnable; }
    virtual bool PassNavigationToOwner(NavDirection inDirection);
    virtual int8_t GetNeighbour(NavDirection inDirection, int8_t inIndex);
    virtual void Navigate(NavDirection inDirection);

    // Fills entry inIndex (0 to N - 1) of the navigation tables after InitNavigation.
    void SetNavigation(int8_t inIndex, CGraphic* inGraphic, const NavigationRow& inRow);

    int8_t GetFocus() const { return mFocus; }
    bool IsEditing() const { return mEditing != 0; }
    uint8_t GetNavigableCount() const { return mCount; }
    uint32_t GetChildCount() const { return mChildCount; }
    CGraphic* GetFirstChild() const { return mFirstChild; }
    CGraphic* GetLastChild() const { return mLastChild; }
    CDialog* GetOwner() const { return mOwner; }
    CHilitePopup& GetFocusFrame() { return mFocusFrame; }

protected:
    bool IsIndex(int32_t inIndex) const { return inIndex >= 0 && inIndex <= mCount; }
    // The upper bound is asked of LastCycleIndex at each call, not stored, so the answer follows
    // the current state.
    bool InCycle(int32_t inIndex) const { return inIndex >= 0 && inIndex <= LastCycleIndex(); }
    int32_t LastCycleIndex() const;
    void DropFocus();
    void FreeNavigation();

    uint8_t mNavigable = 0;
    uint8_t mCount = 0;
    // Frees only the array of pointers when it goes; the graphics they point to are not deleted
    // through it.
    std::unique_ptr<CGraphic*[]> mGraphics;
    std::unique_ptr<int8_t[]> mUp;
    std::unique_ptr<int8_t[]> mDown;
    std::unique_ptr<int8_t[]> mLeft;
    std::unique_ptr<int8_t[]> mRight;
    int8_t mFocus = kNoFocus;
    uint8_t mEditing = 0;
    // Starts at index 0, not at kNoFocus, so the initial value cannot be told from a remembered
    // first entry.
    int8_t mRememberedFocus = 0;
    // Held by value, so it lives as long as the dialog; a reference from GetFocusFrame must not
    // outlast it.
    CHilitePopup mFocusFrame;
    uint8_t mShowFocusFrame = 1;
    uint8_t mWrap = 1;
    CDialog* mOwner = nullptr;
    uint8_t mOpenOnFocus = 0;
    uint8_t mSelfInEncoderCycle = 1;
};

}  // namespace UC
