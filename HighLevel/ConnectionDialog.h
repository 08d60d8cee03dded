// The base of the pages that patch modulation connections of the current program slot: a sized page
// bound to one module, with the static lookups over the module port tables.
#pragma once

#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CNaviguableMenu.h"

namespace UC {

class CConnectionDialog : public CDialog, public CNaviguableMenuListener
{
public:
    // The command-history code of a page bound to a module.
    static constexpr uint32_t kSetModuleCommand = 13;

    CConnectionDialog(int16_t inWidth, int16_t inHeight);

    // Binds the page to a module: its id, kind, level and synth type in the current slot.
    virtual void SetModule(int32_t inModuleId);
    virtual void SetLabelColour(Colour inColour);
    // Refreshes the page for its module; subclasses lay their rows out first and then call the base.
    virtual void Rebuild();
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;

    int32_t GetModuleId() const { return mModuleId; }
    int8_t GetModuleKind() const { return mModuleKind; }
    int8_t GetModuleLevel() const { return mModuleLevel; }
    int8_t GetModuleType() const { return mModuleType; }
    Colour GetLabelColour() const { return mLabelColour; }

    // Entries of output list inConnectionType (0..5) whose flag byte is 0; 0 where there is no list.
    static uint8_t CountModuleOutputs(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                      int32_t inConnectionType);
    // The port of entry n of that list; -1 where there is no list or entry n is flagged.
    static int8_t GetModuleOutputPort(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                      int32_t inConnectionType, int32_t inEntry);

protected:
    int32_t mModuleId = -1;
    int8_t mModuleKind = -1;
    int8_t mModuleLevel = -1;
    int8_t mModuleType = -1;
    // 1: the next Rebuild re-reads every row; set by subclasses' SetModule.
    int32_t mRefreshPending = 0;
    Colour mLabelColour = 0;
};

}  // namespace UC
