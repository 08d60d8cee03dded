// The frame in which a layer page shows one module editor and its connection page, centred in the
// page area, as a popup.
#pragma once

#include <cstdint>

#include "HighLevel/SynthModuleDialogInterface.h"
#include "LowLevel/CDialog.h"

namespace UC {

class CConnectionDialog;
class CRoundedRectangle;
class SynthModuleDialog;

class SynthModuleContainerDialog : public CDialog, public SynthModuleDialogInterface
{
public:
    static constexpr int16_t kPageAreaWidth = 320;
    static constexpr int16_t kPageAreaHeight = 186;
    static constexpr int16_t kMenuBarHeight = 18;
    static constexpr int16_t kMargin = 5;

    SynthModuleContainerDialog();
    // The editor and its page are not the container's: it lets go of them before it goes.
    ~SynthModuleContainerDialog() override;

    // Sizes and centres the container around the editor and its page and makes them its items.
    void SetModuleDialog(SynthModuleDialog* inEditor, CConnectionDialog* inConnectionDialog);
    void Open() { OpenPopupWithMargin(); }
    void Close() { ClosePopup(); }

    void OpenPopupWithMargin() override;
    void ClosePopup() override;
    virtual int32_t GetModuleId();
    virtual void NotifyOwner();
    void CloseModuleDialog() override { NotifyOwner(); }

    SynthModuleDialog* GetEditor() const { return mEditor; }
    CConnectionDialog* GetConnectionDialog() const { return mConnectionDialog; }
    CRoundedRectangle* GetFrame() const { return mFrame; }

    SynthModuleDialogInterface* mSynthModuleDialogInterface = nullptr;

private:
    SynthModuleDialog* mEditor = nullptr;
    CConnectionDialog* mConnectionDialog = nullptr;
    CRoundedRectangle* mFrame;
};

}  // namespace UC
