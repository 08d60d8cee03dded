// The popup that asks for the owner name, which presets the user saves carry as their designer.
#pragma once

#include "HighLevel/PopupCloseCallback.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CTextEditor.h"

namespace UC {

// A two-item popup, name editor and OK, that is also the listener of its own editor, so the start
// and end of an edit come back to it as OnEditStarted and OnEditFinished.
class OwnerNameDialog : public CDialog, public CTextEditorListener
{
public:
    static constexpr int8_t kEditorItem = 0;
    static constexpr int8_t kOkItem = 1;

    OwnerNameDialog(PopupCloseCallback inCallback, void* inContext);

    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void Activate() override;
    void Deactivate() override;
    void SelectGraphic(int8_t inIndex) override;
    void OnEditStarted(NumericalPadListener* inKeypad) override;
    void OnEditFinished(NumericalPadListener* inKeypad, const char* inText) override;

    CTextEditor* GetNameEditor() const { return mNameEditor; }
    bool IsEditingName() const { return mEditingEditor != nullptr; }

private:
    bool HandleEditingKey(int32_t inControlId, int32_t inValue);

    void* mContext;
    PopupCloseCallback mCallback;
    CTextEditor* mNameEditor;
    CLabel* mOkLabel;
    // Not null exactly while an edit runs; it points to mNameEditor then, and HandleEvent chooses
    // its key handling by it.
    CTextEditor* mEditingEditor = nullptr;
};

}  // namespace UC
