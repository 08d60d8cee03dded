// A graphic that can take the input and open itself on the plane stack as a page or a popup.
#pragma once

#include "LowLevel/CGraphic.h"

namespace UC {

class NaviguableGraphic : public CGraphic
{
public:
    virtual bool HandleEvent(int32_t inControlId, int32_t inValue) { (void)inControlId; (void)inValue; return false; }
    virtual bool HandleEditEvent(int32_t inControlId, int32_t inValue) { (void)inControlId; (void)inValue; return false; }
    // Writes the covered graphics into the table; returns how many.
    virtual int32_t CollectGraphicsInRect(Rect inRect, CGraphic** outTable, int32_t inTableSize)
    {
        (void)inRect; (void)outTable; (void)inTableSize;
        return 0;
    }
    virtual void OpenPopup();
    virtual void OpenPopupWithMargin();
    virtual void ClosePopup();
    virtual bool IsOpenPopup() { return mIsActive && mIsPopup; }
    virtual void OpenPage(uint32_t inPlanFlags);
    virtual void ClosePage();
    virtual bool IsOnTop();
    virtual void CloseAbove();
    virtual bool IsOpen();
    virtual void Activate() { mIsActive = 1; }
    virtual void Deactivate() { mIsActive = 0; }
    virtual void UnbindParameters() {}
    virtual void LeaveEditMode() {}
    virtual UIParameter* GetEditedParameter() { return nullptr; }
    virtual UIParameter* GetFocusedParameter() { return nullptr; }
    virtual void OpenPopupKeepMenuBar();

    bool IsPopupOpened() const { return mIsPopup != 0; }

protected:
    void OpenAsPopup(uint32_t inPlanFlags, bool inExitMode);

    uint8_t mIsActive = 0;
    uint8_t mIsPopup = 0;
};

}  // namespace UC
