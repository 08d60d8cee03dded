// The base of the pages that patch modulation connections of the current program slot: rows of
// ports, the cascade of popups that adds, removes and replaces connections, and the static lookups
// over the module port tables.
#pragma once

#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CNaviguableMenu.h"

namespace UC {

class CConnectionDialogElement;
class CLabel;
class CPopupMenu;
class CRoundedRectangle;

class CConnectionDialog : public CDialog, public CNaviguableMenuListener
{
public:
    // The command-history code of a page bound to a module.
    static constexpr uint32_t kSetModuleCommand = 13;
    static constexpr int32_t MAX_IO_NUMBER = 11;
    static constexpr int32_t kModuleItemCount = 52;
    static constexpr int32_t kPortItemCount = 18;
    // Row n's connection text, amount knob and polarity control carry the ids 100 + 3n to 102 + 3n.
    static constexpr int32_t kFirstRowId = 100;
    static constexpr int32_t kLastRowId = kFirstRowId + 3 * MAX_IO_NUMBER - 1;
    static constexpr uint16_t kDefaultInputMask = 0x00FF;
    static constexpr uint16_t kDefaultOutputMask = 0x03FF;

    enum MenuId : int32_t
    {
        kMainMenu = 1,
        kModuleMenu = 2,
        kRemoveMenu = 3,
        kPortMenu = 4,
        kReplaceMenu = 6,
    };
    // Items of the main popup before the row's connections.
    enum MainItem : int32_t
    {
        kAddItem = 0,
        kRemoveItem = 1,
        kReplaceItem = 2,
        kFirstConnectionItem = 3,
    };

    explicit CConnectionDialog(int16_t inWidth = 0, int16_t inHeight = 0);
    ~CConnectionDialog() override;

    // Appends a row (at most 11) and gives its graphics their ids; its index, -1 when refused.
    virtual int32_t AddElement(CConnectionDialogElement* inRow);
    virtual CConnectionDialogElement* GetElement(int32_t inIndex);
    virtual int32_t GetNumberOfElements() { return mNumberOfElements; }
    // Binds the page to a module: its id, kind, level and synth type in the current slot.
    virtual void SetModule(int32_t inModuleId);
    virtual bool IsFixed() { return false; }
    virtual void SetPanelColour(Colour inColour);
    virtual void SetLabelColour(Colour inColour);
    // Refills the popups and refreshes every row; subclasses lay their rows out first and then call the base.
    virtual void Rebuild();
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;
    // A row's connection text opens the main popup under it; anything else is selected as a dialog does.
    void SelectGraphic(int8_t inIndex) override;

    void UpdateElements();
    void DrawElements();
    void InitElementNavigation();
    // The mask of the module's outputs that the page lists (bit n: output n).
    void SetHighlightColour(uint16_t inMask) { mOutputMask = inMask; }

    int32_t GetModuleId() const { return mModuleId; }
    int8_t GetModuleKind() const { return mModuleKind; }
    int8_t GetModuleLevel() const { return mModuleLevel; }
    int8_t GetModuleType() const { return mModuleType; }
    Colour GetLabelColour() const { return mLabelColour; }
    uint16_t GetInputMask() const { return mInputMask; }
    uint16_t GetOutputMask() const { return mOutputMask; }
    CConnectionDialogElement* GetSelectedRow() const { return mSelectedRow; }
    CPopupMenu* GetPopup(MenuId inMenu) const;
    // The module or port an item of the module or port popup stands for; -1 outside the filled items.
    int32_t GetModuleItem(int32_t inItem) const;
    int32_t GetPortItem(int32_t inItem) const;

    // Entries of output list inConnectionType (0..5) whose flag byte is 0; 0 where there is no list.
    static uint8_t CountModuleOutputs(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                      int32_t inConnectionType);
    // The port of entry n of that list; -1 where there is no list or entry n is flagged.
    static int8_t GetModuleOutputPort(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                      int32_t inConnectionType, int32_t inEntry);
    // The same over input list inConnectionType (0..6).
    static uint8_t CountModuleInputs(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                     int32_t inConnectionType);
    static int8_t GetModuleInputPort(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                     int32_t inConnectionType, int32_t inEntry);

protected:
    void PrepareMainPopup();
    void FillModulePopup();
    void FillPortPopup();
    void FillConnectionPopup(CPopupMenu* ioPopup, bool inAsSubMenus);
    void ShowEveryRowsConnection();
    // Whether module inModule offers a port to the selected row; with a popup, every such port is
    // added to it.
    bool ListPortsFor(int32_t inModule, CPopupMenu* ioPopup);
    bool AddPortItem(CPopupMenu* ioPopup, const char* inName, int32_t inPort);
    void ChooseConnection(int32_t inItem);
    void ChoosePort(int32_t inItem);

    // The page's module; subclasses and pages that route fixed sources may set these directly.
    int32_t mModuleId = -1;
    int8_t mModuleKind = -1;
    int8_t mModuleLevel = -1;
    int8_t mModuleType = -1;
    int32_t mModuleItems[kModuleItemCount];
    int32_t mModuleItemCount = 0;
    uint8_t mInputRowCount = 0;
    uint16_t mInputMask = kDefaultInputMask;
    uint8_t mOutputRowCount = 0;
    uint16_t mOutputMask = kDefaultOutputMask;
    // 1: the next Rebuild re-reads every row and resets every row's shown connection; set by subclasses' SetModule.
    int32_t mRefreshPending = 0;
    CRoundedRectangle* mPanel = nullptr;
    CConnectionDialogElement* mSelectedRow = nullptr;
    CLabel* mInputsTitle = nullptr;
    CLabel* mPageTitle = nullptr;
    CLabel* mOutputsTitle = nullptr;
    CPopupMenu* mMainPopup;
    CPopupMenu* mModulePopup;
    CPopupMenu* mRemovePopup;
    CPopupMenu* mReplacePopup;
    CPopupMenu* mPortPopup;
    int32_t mPortItems[kPortItemCount];
    int32_t mPortItemCount = 0;
    // What the port popup offered when it opened. A choice reaches this page only after the popups
    // have closed, and closing them updates the page, whose Update may rebuild the menus.
    struct PortOffer
    {
        int32_t action = -1;    // the main popup's item: add or replace
        int32_t replaced = -1;  // the connection being replaced
        int32_t module = -1;
        int32_t ports[kPortItemCount] = {};
        int32_t count = 0;
    };
    PortOffer mOffer;
    CConnectionDialogElement* mRows[MAX_IO_NUMBER] = {};
    int32_t mNumberOfElements = 0;
    Colour mLabelColour = 0;
};

}  // namespace UC
