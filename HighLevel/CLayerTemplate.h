// The base of the pages that show and edit the modules of the current slot (the patch page and the
// rack page): the container in which a module's editor opens, the module adder, the question before a
// removal and the menu of module models, over the synth diagram's shared popups.
#pragma once

#include <cstdint>

#include "HighLevel/SynthModuleContainerDialog.h"
#include "HighLevel/SynthModuleDialogInterface.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CNaviguableMenu.h"

namespace UC {

class CModuleAdder;
class CPopupMenu;
class CSmallPrompt;
class SynthModuleDialog;

class CLayerTemplate : public CDialog, public CNaviguableMenuListener, public SynthModuleDialogInterface
{
public:
    // Menu ids of the adder, its models submenu and the model popup.
    static constexpr int32_t kAdderMenu = 0;
    static constexpr int32_t kAdderTypeMenu = 1;
    static constexpr int32_t kTypeMenu = 2;
    static constexpr int32_t kMaxVoiceModulesForAdd = 20;

    CLayerTemplate();

    void Update() override;

    virtual int8_t RemoveSelectedModule() = 0;
    virtual void RebuildModuleList() = 0;
    virtual void UpdateView() = 0;
    virtual int8_t GetSelectedModule() = 0;
    virtual bool CanRemoveModule(int8_t inModule);
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;
    void CloseModuleDialog() override;
    virtual void SelectModule(int8_t inModule) { (void)inModule; }

    void OpenModuleAdder(CNaviguableMenuListener* inListener);
    void AskRemoveModule();
    // Opens the module's editor in the container; the module whose editor is open only closes it.
    void OpenModuleDialog(int32_t inModuleId, int16_t inSynthType, int32_t inFlag = 0);
    void OpenModuleTypeMenu();
    static void OnRemoveAnswer(uint32_t inUserValue, uint8_t inChoice, void* inContext);

    SynthModuleContainerDialog& GetContainer() { return mContainer; }

protected:
    // The editor of a module from the module-dialog registry.
    virtual SynthModuleDialog* FindModuleDialog(int32_t inModuleId, int32_t inSynthType, int32_t* outInstance,
                                                int32_t inFlag);
    // The shared popups of the synth diagram, for the pages that close them.
    void TakeSharedPopups();

    CSmallPrompt* mRemovePrompt = nullptr;
    CModuleAdder* mModuleAdder = nullptr;
    CPopupMenu* mTypePopup = nullptr;
    SynthModuleContainerDialog mContainer;

private:
    void AddChosenModule(int32_t inMenuId, int32_t inItemIndex);
    void ChangeChosenType(int32_t inItemIndex);
};

}  // namespace UC
