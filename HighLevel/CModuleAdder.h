// The popup menu from which a kind of voice module is chosen for the current program: one entry per
// kind, plain or with a submenu of the models the kind exists in; a kind with no free instance is greyed.
#pragma once

#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"
#include "LowLevel/CPopupMenu.h"

namespace UC {

class CModuleAdder : public CPopupMenu
{
public:
    static constexpr int32_t kSynthTypeCount = 8;
    static constexpr int32_t kOfferCount = 52;

    explicit CModuleAdder(int32_t inMenuId);
    ~CModuleAdder() override;

    void Open(CNaviguableMenuListener* inListener);
    // Rebuilds the main menu for the current program slot.
    void Fill();
    // Rebuilds the models submenu for the main menu's selected entry.
    void FillTypeSubmenu();
    uint8_t GetChosenType(bool inFromMainMenu, int32_t inIndex);
    // The module id that stands for entry inIndex of the main menu; -1 for none.
    int8_t GetEntryModule(int32_t inIndex) const;
    static int32_t CountAllowedTypes(int32_t inModuleId);

    CPopupMenu* GetTypeSubmenu() const { return mTypeSubmenu; }

private:
    CPopupMenu* mTypeSubmenu;
    int8_t mEntryModule[MAX_MODULE_ID];
    uint8_t mEntryType[MAX_MODULE_KIND];
    int8_t mSubmenuType[kSynthTypeCount];
};

}  // namespace UC
