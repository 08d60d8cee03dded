// The template table, built once, and the template id each program slot follows.
#include "HighLevel/Template/TemplateManager.h"

#include "HighLevel/ModuleDialogs.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/Template/Dravik/DravikTemplate.h"
#include "HighLevel/Template/Kalvex/KalvexTemplate.h"
#include "HighLevel/Template/TV3/TV3Template.h"
#include "HighLevel/Template/Wexa/WexaTemplate.h"
#include "HighLevel/Template/ZR46/ZR46Template.h"
#include "LowLevel/ReportAssert.h"

namespace UC {

// Builds one object per supported synth type and remembers which type each of the four program
// layers follows. Lookups by slot or layer go through the stored id to the table, so changing a
// layer's template replaces a number, never an object. Layers count from 0, while slot targets
// count from 1.
constexpr uint32_t kLayerCount = 4;

TemplateManager& TemplateManager::GetInstance()
{
    // Created at the first call and never deleted, so no destructor runs at exit.
    static TemplateManager* sInstance = new TemplateManager();
    return *sInstance;
}

TemplateManager::TemplateManager() : mTemplates{}, mLayerTemplateId{}
{
    // The rack panels take their zoom pages from the registry as they are built: whichever of the
    // page manager and the templates comes first, the registry is there before them.
    CreateModuleDialogs();
    // Ids without an object, such as SYNTH_TYPE_KQW and SYNTH_TYPE_NADREL, stay null, and
    // HasTemplate answers false for them.
    mTemplates[SYNTH_TYPE_KALVEX] = new KalvexTemplate();
    mTemplates[SYNTH_TYPE_DRAVIK] = new DravikTemplate();
    mTemplates[SYNTH_TYPE_WEXA] = new WexaTemplate();
    mTemplates[SYNTH_TYPE_ZR46] = new ZR46Template();
    mTemplates[SYNTH_TYPE_TV3] = new TV3Template();
    for (uint32_t layer = 0; layer < kLayerCount; ++layer) {
        SetLayerTemplate(layer, SYNTH_TYPE_KALVEX);
    }
}

Template* TemplateManager::GetTemplate(uint32_t inTemplateId)
{
    if (!UC_ASSERT_TEXT(HasTemplate(inTemplateId), "mTemplates[inTemplateId] != NULL")) {
        return nullptr;
    }
    return mTemplates[inTemplateId];
}

bool TemplateManager::HasTemplate(uint32_t inTemplateId) const
{
    // The bound is tested first, since the id is used as an index right after it.
    return inTemplateId < static_cast<uint32_t>(NUM_SYNTH_TYPE) && mTemplates[inTemplateId] != nullptr;
}

void TemplateManager::SetLayerTemplate(uint32_t inLayer, uint32_t inTemplateId)
{
    if (UC_ASSERT(inLayer < kLayerCount)) {
        // The id is stored unchecked; an unknown one is reported only when GetTemplate looks it
        // up.
        mLayerTemplateId[inLayer] = inTemplateId;
    }
}

uint32_t TemplateManager::GetLayerTemplateId(uint32_t inLayer) const
{
    return inLayer < kLayerCount ? mLayerTemplateId[inLayer] : SYNTH_TYPE_KALVEX;
}

Template* TemplateManager::GetSlotTemplate(int32_t inTarget)
{
    // Target 0 wraps to 4294967295, so the single comparison below sends it to the default
    // template, just like target 5.
    const uint32_t layer = static_cast<uint32_t>(inTarget - 1);
    return GetTemplate(layer < kLayerCount ? mLayerTemplateId[layer] : SYNTH_TYPE_KALVEX);
}

void TemplateManager::UpdatePatchPageAccess(uint8_t inLayer)
{
    if (Template* layerTemplate = GetTemplate(GetLayerTemplateId(inLayer))) {
        PageManager::GetInstance()->EnablePatchPage(layerTemplate->HasPatchPage());
    }
}

}  // namespace UC
