// Two plain dialogs: a page that shows its name and a modal popup that only calls back when it
// closes. No page of the page table is built from them.
#pragma once

#include <cstdint>

#include "HighLevel/PopupCloseCallback.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CEditableLabel.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"

namespace UC {

// A page of 320 x 186 that shows its name in the middle.
class CNamedPage : public CDialog
{
public:
    explicit CNamedPage(const char* inName);
    const char* GetName() const { return mName; }

private:
    const char* mName;
};

// A modal popup that only reports its end: EXIT, 189 or 190 close it, and closing calls back with
// code 6 and the user value.
class CModalPopupStandIn : public CDialog
{
public:
    CModalPopupStandIn(const char* inName, PopupCloseCallback inCallback, void* inContext, int32_t inUserValue);
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void Deactivate() override;

protected:
    PopupCloseCallback mCallback;
    void* mContext;
    int32_t mUserValue;
};


}  // namespace UC
