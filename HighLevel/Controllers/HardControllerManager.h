// The owner of the panel's hardware controllers: here the bindings of the main encoder and value keys.
#pragma once

#include "HighLevel/Controllers/HardController.h"

namespace UC {

class UIParameter;

class HardControllerManager
{
public:
    static HardControllerManager* GetInstance();

    // 64, 167, 189, 190, 204 to 207 and 220: the controls that drive the dialogs.
    static bool IsNavigationControl(ControlId inControlId);
    // Non-null: the main encoder edits the parameter; null: it drives the dialogs again.
    void BindMainEncoder(UIParameter* inParameter);
    // The same for the value keys 190 and 220.
    void BindValueButtons(UIParameter* inParameter);

    UIParameter* GetMainEncoderParameter() const { return mMainEncoderParameter; }
    UIParameter* GetValueButtonsParameter() const { return mValueButtonsParameter; }

private:
    UIParameter* mMainEncoderParameter = nullptr;
    UIParameter* mValueButtonsParameter = nullptr;
};

}  // namespace UC
