// The base of every module editor page: a titled panel bound to one module id, optionally paired
// with a connection page shown at its right.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CConnectionDialog;
class CLabel;
class SynthModuleDialogInterface;

class SynthModuleDialog : public CDialog
{
public:
    static constexpr int32_t MAX_TITLE_LENGTH = 32;
    // The title with its instance number: "%s %i" in at most this many characters.
    static constexpr int32_t kNumberedTitleLength = 36;
    // The gap between the editor and its connection page.
    static constexpr int16_t kConnectionPageGap = 3;

    explicit SynthModuleDialog(CConnectionDialog* inConnectionDialog);

    void Show() override;
    void DrawContent() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void Initialize() override {}

    virtual void ModuleHook() {}
    // Run by the opener after binding: the controls show the bound module's values.
    virtual void EnterDialog();
    virtual void ModuleHook2() {}
    virtual void SetOwnerDialog(SynthModuleDialogInterface* inOwner) { mOwnerDialog = inOwner; }
    virtual void SetInstanceNumber(uint8_t inNumber) { mInstanceNumber = inNumber; }
    virtual uint8_t GetInstanceNumber() { return mInstanceNumber; }
    virtual void SetModule(int32_t inModuleId);
    virtual int32_t GetModuleId() { return mModuleId; }
    virtual void InitNavigationNoWrap(uint8_t inCount) { CDialog::InitNavigation(inCount, 0); }

    // Derived editors build their graphics first: the label spans the editor's width.
    void SetTitle(const char* inTitle, bool inShowNumber);

    CConnectionDialog* GetConnectionDialog() const { return mConnectionDialog; }
    SynthModuleDialogInterface* GetOwnerDialog() const { return mOwnerDialog; }
    CLabel* GetTitleLabel() const { return mTitleLabel; }
    const char* GetTitle() const { return mTitle; }

protected:
    uint8_t mInstanceNumber = 1;
    CConnectionDialog* mConnectionDialog;
    int32_t mModuleId = 0;
    SynthModuleDialogInterface* mOwnerDialog = nullptr;
    CLabel* mTitleLabel = nullptr;
    char mTitle[MAX_TITLE_LENGTH] = {};
    bool mShowNumber = true;
};

}  // namespace UC
