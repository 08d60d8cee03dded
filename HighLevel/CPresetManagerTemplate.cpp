// The load of a starting program of the template chooser into a slot.
#include <string>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "LowLevel/ReportAssert.h"

namespace UC {

void CPresetManager::LoadTemplate(const char* inTemplateName, int32_t inSlot, uint32_t inTemplateId, bool inUseSlot)
{
    if (!inUseSlot) {
        if (IsMultiMode()) {
            // The program load starts now, not as a pending preset after this template.
            WaitForLoadEnd();
            LoadProgram(FindFirstFreeUserProgram());
        }
        inSlot = 0;
    }
    BeginSlotOperation();
    if (!UC_ASSERT_TEXT((inSlot >= 0) && (inSlot < TOTAL_SLICE_NUMBER), "(inSlotNumber >= 0) && (inSlotNumber<TOTAL_SLICE_NUMBER)"))
        return;
    if (SlotHoldsProgram(inSlot))
        PrepareSlotTemplate(inSlot);
    const std::string path = inTemplateName != nullptr ? std::string(kDataFilesRoot) + "Templates/" + inTemplateName
                                                       : std::string();
    const int32_t number = FindFirstFreeUserProgram();
    // A template that replaces the whole preset is the current preset from now on, at the number
    // it was given: a SAVE then proposes that free number, not the program loaded before.
    if (!inUseSlot)
        SetCurrentPresetNumber(number);
    LoadProgramOnSlot(inTemplateName != nullptr ? path.c_str() : nullptr, number, inSlot, 1);
    TemplateManager& templates = TemplateManager::GetInstance();
    const uint32_t layer = static_cast<uint32_t>(inSlot);
    if (templates.GetLayerTemplateId(layer) != inTemplateId) {
        templates.SetLayerTemplate(layer, inTemplateId);
        if (Template* slotTemplate = templates.GetSlotTemplate(inSlot + 1))
            slotTemplate->InitProgram(*GetProgram(inSlot + 1));
    }
    PostLoad(true);
    SetCurrentSlot(inUseSlot ? inSlot + 1 : 1, true);
}

}  // namespace UC
