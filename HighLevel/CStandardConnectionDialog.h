// The base of the connection pages paired with a module editor: a connection page that reports EXIT
// to its owner.
#pragma once

#include "HighLevel/ConnectionDialog.h"

namespace UC {

class SynthModuleDialogInterface;

class CStandardConnectionDialog : public CConnectionDialog
{
public:
    using CConnectionDialog::CConnectionDialog;

    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    // Every concrete page supplies these; it may simply run the connection page's own.
    void SelectGraphic(int8_t inIndex) override = 0;
    void SetModule(int32_t inModuleId) override = 0;
    void SetLabelColour(Colour inColour) override = 0;
    void Rebuild() override = 0;

    virtual void SetOwnerDialog(SynthModuleDialogInterface* inOwner) { mOwnerDialog = inOwner; }
    virtual void SetInputsText(const char* inText) = 0;
    virtual void SetTitleText(const char* inText) = 0;
    virtual void SetOutputsText(const char* inText) = 0;
    virtual void Close() = 0;
    virtual SynthModuleDialogInterface* GetOwnerDialog() { return mOwnerDialog; }

protected:
    SynthModuleDialogInterface* mOwnerDialog = nullptr;
};

}  // namespace UC
