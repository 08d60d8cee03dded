// The editor page of the wavetable oscillators: range, coarse and fine, and the table chosen from a
// scrolling list of the 96 wavetables that sets the table at every move.
#pragma once

#include <memory>

#include "HighLevel/CModulePage.h"
#include "LowLevel/CNaviguableMenu.h"

namespace UC {

class CSimpleMenu;

class CKalvexWaveTableOsc : public CModulePage, public CNaviguableMenuListener
{
public:
    enum : int8_t { kRange, kCoarse, kFine, kTable, kNavCount };
    static constexpr int32_t kTableParameter = 12;
    static constexpr int32_t kTableCount = 96;
    static constexpr int32_t kListRows = 9;
    static constexpr int32_t kListWidth = 110;
    // The built-in default of the LayerColor skin key, which the skin file does not change here.
    static constexpr Colour kListSelection = 0x7EE9;

    explicit CKalvexWaveTableOsc(CConnectionDialog* inConnectionDialog);
    ~CKalvexWaveTableOsc() override;

    void SetModule(int32_t inModuleId) override;
    void SelectGraphic(int8_t inIndex) override;
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;
    void PlaceTableMenu(uint8_t inPage);
    // Sets the table as a user change: stored, sent and shown by every control bound to it.
    void SetTable(int32_t inValue);

    // The table field's current parameter: the bound module's table number, or null.
    UIParameter* GetTableParameter() const;
    CSimpleMenu* GetTableMenu() const { return mTableMenu.get(); }
    uint8_t GetTablePage() const { return mTablePage; }

private:
    std::unique_ptr<CSimpleMenu> mTableMenu;
    uint8_t mTablePage = 0;
    uint8_t mLastTablePage = 0;
};

}  // namespace UC
