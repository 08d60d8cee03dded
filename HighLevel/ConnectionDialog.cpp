// The connection page base: binding to a module, the refresh, and the output-list lookups.
#include "HighLevel/ConnectionDialog.h"

#include "Generated/KALVEX/ModuleConnectionLists.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/UCCommandHistory.h"
#include "LowLevel/ReportAssert.h"

namespace UC {
namespace {

// Reports every argument out of range; the list is empty unless all are in range.
ModulePortList OutputList(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType, int32_t inConnectionType)
{
    const bool argumentsOk = ModulesConf::CheckConnectionArguments(inModuleKind, inModuleLevel, inSynthType);
    const bool typeOk = UC_ASSERT_TEXT((inConnectionType >= 0) && (inConnectionType < kModuleOutputType_NUMBER_OF_TYPES),
                                      "(inConnectionType>=0)&&(inConnectionType<kModuleOutputType_NUMBER_OF_TYPES)");
    if (!(argumentsOk && typeOk))
        return {0, nullptr};
    return GetModuleOutputList(inModuleKind, inModuleLevel, inSynthType, inConnectionType);
}

}  // namespace

CConnectionDialog::CConnectionDialog(int16_t inWidth, int16_t inHeight)
{
    SetWidth(inWidth);
    SetHeight(inHeight);
}

void CConnectionDialog::SetModule(int32_t inModuleId)
{
    mModuleId = inModuleId;
    mModuleKind = static_cast<int8_t>(ModulesConf::GetModuleKind(inModuleId));
    mModuleLevel = static_cast<int8_t>(ModulesConf::GetModuleLevel(inModuleId));
    mModuleType = static_cast<int8_t>(CPresetManager::GetVoiceModuleType(CPresetManager::GetCurrentSlot(), inModuleId));
    UCCommandHistory::AddCommand2(UCCommandHistory::GetForCurrentThread(), kSetModuleCommand,
                                  static_cast<uint32_t>(inModuleId), static_cast<uint32_t>(mModuleType));
}

void CConnectionDialog::SetLabelColour(Colour inColour)
{
    mLabelColour = inColour;
}

void CConnectionDialog::Rebuild()
{
    mRefreshPending = 0;
    SelectGraphic(-1);
    // A focus on a disabled graphic steps back to the nearest enabled one before it.
    while (mFocus >= 0) {
        CGraphic* focused = GetFocusedGraphic();
        if (focused == nullptr || focused->IsEnabled())
            break;
        SetFocus(static_cast<int8_t>(mFocus - 1), false);
    }
}

void CConnectionDialog::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    (void)inMenuId;
    (void)inEvent;
    (void)inItemIndex;
}

uint8_t CConnectionDialog::CountModuleOutputs(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                              int32_t inConnectionType)
{
    const ModulePortList list = OutputList(inModuleKind, inModuleLevel, inSynthType, inConnectionType);
    uint8_t count = 0;
    for (int32_t i = 0; i < list.mCount; ++i)
        count += list.mEntries[i].mFlag == 0 ? 1 : 0;
    return count;
}

int8_t CConnectionDialog::GetModuleOutputPort(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                              int32_t inConnectionType, int32_t inEntry)
{
    const ModulePortList list = OutputList(inModuleKind, inModuleLevel, inSynthType, inConnectionType);
    if (inEntry < 0 || inEntry >= list.mCount || list.mEntries[inEntry].mFlag != 0)
        return -1;
    return list.mEntries[inEntry].mPort;
}

}  // namespace UC
