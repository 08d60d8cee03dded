// The bases of the pages and popups that the page manager builds but that later work fills in (a
// page that shows its name, a modal popup that only calls back), the pages still without a file of
// their own, the hardware-surface popup (its text for its countdown) and the module editor pages.
#pragma once

#include <cstdint>

#include "HighLevel/PopupCloseCallback.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CEditableLabel.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/HeartBeatListener.h"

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

#define UC_NAMED_PAGE(Class)                                              \
    class Class : public CNamedPage                                       \
    {                                                                     \
    public:                                                               \
        Class() : CNamedPage(#Class) {}                                   \
        explicit Class(int32_t inIndex) : CNamedPage(#Class), mIndex(inIndex) {} \
        int32_t mIndex = 0;                                               \
    }

UC_NAMED_PAGE(CTemplateDialog);
UC_NAMED_PAGE(CDiagramDialog);
UC_NAMED_PAGE(CFxDialog);
UC_NAMED_PAGE(CMacroOscDialog);
UC_NAMED_PAGE(CMacroFilterDialog);
UC_NAMED_PAGE(CMacroLFODialog);
UC_NAMED_PAGE(CMacroEnvDialog);

#undef UC_NAMED_PAGE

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

// The hardware-surface popup: which module a panel section edits, shown for 20 heart beats.
class CMacroSelectDialog : public CDialog, public UIHeartBeatListener
{
public:
    static constexpr int32_t kDisplayTicks = 20;

    CMacroSelectDialog();
    void Open();
    void SetText(const char* inText);
    void RedrawText();
    void Close();
    void OnUIHeartBeat() override;
    const char* GetText() const { return mTextLabel->GetText(); }

private:
    CLabel* mTextLabel;
    int32_t mCountdown = 0;
};

// Builds every module editor page once; none exist yet.
void CreateModuleDialogs();

}  // namespace UC
