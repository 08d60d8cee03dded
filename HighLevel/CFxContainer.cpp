// The effect container of an FX page.
#include "HighLevel/CFxContainer.h"

#include <mutex>

#include "HighLevel/CDelayDialog.h"
#include "HighLevel/CEQDialog.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/EncoderAssignableManager.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/FxKindPages.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/Plan/PlanManager.h"

namespace UC {

namespace {

// Shows the editor page that matches the effect in one slot and lets a menu replace that effect.
// One index, the position in kFxKindList, serves as tab, page and menu item, so the three must
// stay in step. Update derives it from the program's stored record, while a menu choice runs the
// other way: OnMenuEvent checks the template's lock and ChangeEffect rewrites the record, sends it
// and informs the rest of the interface. The slot number is set after construction, so pages ask
// the container for it when they need it.
constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
constexpr Colour kPanelColour = 0x4A93;
constexpr uint32_t kRoundedFill = 0x82;
constexpr int32_t kMenuCapacity = 11;
constexpr int32_t kMenuRows = 18;
constexpr int32_t kMenuWidth = 80;
constexpr int32_t kFirstFxLed = 28;

// The editor page of each menu index, in the order of the kind table.
CFxModuleDialog* CreatePage(int32_t inMenuIndex, CFxContainerInterface* inContainer)
{
    // Each kind in the table needs a case here; one without a case would leave a null page in its
    // tab.
    switch (kFxKindList[inMenuIndex]) {
    case KIND_BYPASS: return new CNOFXDialog(inContainer);
    case KIND_BITCRUSHER: return new CBitCrusherDialog(inContainer);
    case KIND_CHORUS: return new CChorusDialog(inContainer);
    case KIND_DELAY: return new CDelayDialog(inContainer);
    case KIND_DISTORTION: return new CDistortionDialog(inContainer);
    case KIND_ANALOGDUALPHASER: return new CDualPhaserDialog(inContainer);
    case KIND_WURVEL: return new CWurvelDialog(inContainer);
    case KIND_PARAMEQ: return new CEQDialog(inContainer);
    case KIND_REVERB: return new CReverbDialog(inContainer);
    case KIND_RINGMODFX: return new CRingModFxDialog(inContainer);
    default: return nullptr;
    }
}

CProgramPreset* CurrentProgram()
{
    return CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
}

// Program slots count from 1 and layers from 0, so slot 1 asks for layer 0. The template counts
// effect slots from 1, so effect slot 0 is asked as 1. Without a template every effect is allowed.
bool IsFxAllowed(int32_t inEffectSlot)
{
    TemplateManager& templates = TemplateManager::GetInstance();
    const uint32_t layer = static_cast<uint32_t>(CPresetManager::GetCurrentSlot() - 1);
    Template* slotTemplate = templates.GetTemplate(templates.GetLayerTemplateId(layer));
    return slotTemplate == nullptr || slotTemplate->IsFxAllowed(inEffectSlot + 1);
}

}  // namespace

CFxContainer::CFxContainer() : TabDialog(kFxKindCount, 0, kPlanActivate)
{
    mBounds.w = kWidth;
    mBounds.h = kHeight;
    mShowFocusFrame = 0;
    AddGraphicAt(0, 0, new CRectangle(Rect{0, 0, kWidth, kHeight}, kPanelColour, kPanelColour, kRoundedFill));
    for (int32_t i = 0; i < kFxKindCount; ++i) {
        mPages[i] = CreatePage(i, this);
        AddTab(i, Point{kPageOffset, kPageOffset}, mPages[i]);
    }
    mEffectMenu = new CPopupMenu(0, kMenuCapacity, kBlack, kWhite, kPanelColour, 1, kMenuRows, Point{0, 18},
                                 Point{320, 186}, kMenuWidth);
    mEffectMenu->SetListener(this);
    for (ModuleKind kind : kFxKindList)
        mEffectMenu->AddItem(PresetDisplayNames::GetModuleKindName(kind));
}

CFxContainer::~CFxContainer()
{
    // The menu was not added to the container as a graphic or tab, so it is deleted here.
    delete mEffectMenu;
}

CFxModuleDialog* CFxContainer::GetPage(int32_t inMenuIndex) const
{
    return (inMenuIndex >= 0 && inMenuIndex < kFxKindCount) ? mPages[inMenuIndex] : nullptr;
}

void CFxContainer::Update()
{
    // A kind that is none of the ten (a file's) shows the empty-slot page.
    const int32_t index = FindFxMenuIndex(ReadFxSlotState(CurrentProgram(), mEffectSlot).mKind);
    mCurrentTab = static_cast<int8_t>(index >= 0 ? index : 0);
    SelectTab(mCurrentTab);
}

void CFxContainer::OpenEffectMenu()
{
    // Items disabled at an earlier opening would otherwise stay disabled after their effect had
    // left the program.
    mEffectMenu->EnableAllItems();
    const CProgramPreset* program = CurrentProgram();
    // Looks at all slots, this one included, so a single-instance kind cannot be chosen again even
    // where it already sits. A zero in kSingleInstanceFx marks a kind that may be used more than
    // once.
    for (int32_t slot = 0; slot < CProgramPreset::kEffectSlotCount; ++slot) {
        const int32_t kind = ReadFxSlotState(program, slot).mKind;
        for (int32_t i = 0; i < kFxKindCount; ++i)
            if (kSingleInstanceFx[i] != 0 && kSingleInstanceFx[i] == kind)
                mEffectMenu->DisableItem(i);
    }
    const Rect bounds = GetBounds();
    mEffectMenu->SetPosition(
        Point{static_cast<int16_t>(bounds.x + kPageOffset), static_cast<int16_t>(bounds.y + kPageOffset)});
    mEffectMenu->OpenPopupWithMargin();
}

void CFxContainer::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    (void)inMenuId;
    if (inEvent != kMenuChosen || inItemIndex == -1)
        return;
    // Tested before anything is written, so a locked slot keeps its record and only the message
    // appears.
    if (!IsFxAllowed(mEffectSlot)) {
        ValueDisplayerDialog::GetInstance()->ShowMessage("This FX is locked in this template");
        return;
    }
    ChangeEffect(inItemIndex);
    PageManager::GetInstance()->ShowPage();
}

// The order matters: the record is rewritten first, then the parameters are rebuilt and the effect
// is sent, and only then do the tab, LED, controllers and summary follow.
void CFxContainer::ChangeEffect(int32_t inItem)
{
    const int32_t slot = CPresetManager::GetCurrentSlot();
    CProgramPreset* program = CPresetManager::GetProgram(slot);
    // The assert macro's result is used as a condition, so a bad index or a missing program leaves
    // without touching the record.
    if (!UC_ASSERT_TEXT(inItem >= 0 && inItem < kFxKindCount, "inItem < 10") || program == nullptr)
        return;
    int16_t* words = program->GetEffectRecord(mEffectSlot);
    if (!UC_ASSERT_TEXT(words != nullptr, "record != NULL"))
        return;
    mCurrentTab = static_cast<int8_t>(inItem);
    {
        // The bypass buttons look the slot's parameters up and write its bypass word on the IO thread.
        std::lock_guard<std::mutex> lock(HardControllerManager::EffectRecordLock());
        // The words are unpacked, changed and packed back under one lock, which also covers the
        // parameter rebuild and the send, so the IO thread cannot meet a new record with old
        // parameters.
        EffectSlotRecord record = EffectSlotRecord::FromWords(words);
        record.Rewrite(mEffectSlot, inItem);
        record.ToWords(words);
        UIParameterManager::GetInstance()->ReinitModule(slot, kFxFirstModuleId + mEffectSlot, true);
        program->SendEffectToDSP(mEffectSlot, false);
    }
    SelectTab(mCurrentTab);
    // The on state is read back from the rewritten record. Effect slots 0 to 2 use LEDs 28 to 30.
    LedMgr::GetInstance()->SetLed(kFirstFxLed + mEffectSlot, ReadFxSlotState(program, mEffectSlot).IsOn(), true,
                                  false);
    HardControllerManager::GetInstance()->EffectTypeChanged(mEffectSlot, inItem);
    EncoderAssignableManager::GetInstance()->RefreshAssignments();
    // Event 3 is CFxDialog's kEventRefreshSummary, which updates and redraws the summary beside
    // this container.
    PageManager::GetInstance()->SendEventToCurrentPage(3, 0, 0);
}

}  // namespace UC
