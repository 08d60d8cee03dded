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
            LoadProgram(FindFirstFreeUserProgram());
            WaitForSlotsReady();
        }
        inSlot = 0;
    }
    if (!UC_ASSERT_TEXT((inSlot >= 0) && (inSlot < TOTAL_SLICE_NUMBER), "(inSlotNumber >= 0) && (inSlotNumber<TOTAL_SLICE_NUMBER)"))
        return;
    if (SlotHoldsProgram(inSlot))
        PrepareSlotTemplate(inSlot);
    const std::string path = inTemplateName != nullptr ? std::string(kDataFilesRoot) + "Templates/" + inTemplateName
                                                       : std::string();
    LoadProgramOnSlot(inTemplateName != nullptr ? path.c_str() : nullptr, FindFirstFreeUserProgram(), inSlot, 1);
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
