// The left part of an FX page: the editor page of the kind the effect slot holds, one tab per kind,
// and the menu of the ten kinds that rewrites the slot.
#pragma once

#include <cstdint>

#include "HighLevel/CFxContainerInterface.h"
#include "HighLevel/EffectSlotRecord.h"
#include "LowLevel/CNaviguableMenu.h"
#include "LowLevel/TabDialog.h"

namespace UC {

class CFxModuleDialog;
class CPopupMenu;

class CFxContainer : public TabDialog, public CNaviguableMenuListener, public CFxContainerInterface
{
public:
    static constexpr int16_t kWidth = 222;
    static constexpr int16_t kHeight = 175;
    static constexpr int16_t kPageOffset = 10;

    CFxContainer();
    ~CFxContainer() override;

    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;
    void OpenEffectMenu() override;
    int32_t GetEffectSlot() override { return mEffectSlot; }
    void Update() override;

    // The slot's record rewritten with the kind of menu index inItem, sent, and shown.
    void ChangeEffect(int32_t inItem);

    void SetEffectSlot(int32_t inSlot) { mEffectSlot = inSlot; }
    int8_t GetCurrentTabIndex() const { return mCurrentTab; }
    CFxModuleDialog* GetPage(int32_t inMenuIndex) const;
    CPopupMenu* GetEffectMenu() const { return mEffectMenu; }

private:
    int8_t mCurrentTab = 0;
    int32_t mEffectSlot = 0;
    CFxModuleDialog* mPages[kFxKindCount] = {};
    CPopupMenu* mEffectMenu = nullptr;
};

}  // namespace UC
