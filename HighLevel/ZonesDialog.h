// The ZONES page: the four keyboard zones of the multi, one a row, their on switches, the five
// ready-made layouts of "CONFIG" and the zone editor.
#pragma once

#include <cstdint>

#include "HighLevel/PresetHeaderRecords.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CNaviguableMenu.h"

namespace UC {

// Shows the keyboard zones as rows of widgets on a dialog page that also listens to a popup menu.
// Row widgets and on flags sit in two arrays of kZoneCount entries, both indexed by the zone
// number that the public calls take. User actions come in through the menu bar overrides and
// OnMenuEvent.
class CLabel;
class CLabelController;
class CPopupMenu;
class Keyboard121Keys;
class ZoneConfigDialog;

class ZonesDialog : public CDialog, public CNaviguableMenuListener
{
public:
    static constexpr int32_t kConfigPlace = 3;
    static constexpr int32_t kFirstZonePlace = 4;

    ZonesDialog();
    ~ZonesDialog() override;

    void Activate() override;
    void Update() override;
    // Zone 0..3, or -1 for all.
    void RefreshZones(int32_t inZone);
    void SelectGraphic(int8_t inIndex) override;
    void ShowConfigMenu();
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;

    bool HasCustomMenuBarItem(int32_t inPlace) override;
    const char* GetMenuBarItemText(int32_t inPlace) override;
    bool IsMenuBarItemEnabled(int32_t inPlace) override;
    void OnMenuBarItemPressed(int32_t inPlace) override;
    void CustomizeMenuBarItem(int32_t inPlace, CLabel* ioLabel) override;

    // No range check here or in the getters by zone: inZone must be 0 to kZoneCount - 1, so the -1
    // that RefreshZones takes for all zones must not reach them.
    bool IsZoneActive(int32_t inZone) const { return mActive[inZone] != 0; }
    ZoneConfigDialog* GetZoneEditor() const { return mEditor; }
    CPopupMenu* GetLayoutMenu() const { return mLayoutMenu; }
    Keyboard121Keys* GetKeyRange(int32_t inZone) const { return mRows[inZone].keys; }
    CLabel* GetStatus(int32_t inZone) const { return mRows[inZone].status; }
    CLabelController* GetChannelField(int32_t inZone) const { return mRows[inZone].channel; }

private:
    // Plain pointers, null until set because mRows is value-initialised; the struct itself deletes
    // nothing.
    struct ZoneRow
    {
        CLabel* name;
        CLabel* status;
        Keyboard121Keys* keys;
        CLabel* caption;
        CLabelController* channel;
    };

    void ToggleZone(int32_t inZone);
    void RefreshZone(int32_t inZone);

    ZoneRow mRows[kZoneCount] = {};
    uint8_t mActive[kZoneCount] = {};
    CPopupMenu* mLayoutMenu;
    ZoneConfigDialog* mEditor;
};

}  // namespace UC
