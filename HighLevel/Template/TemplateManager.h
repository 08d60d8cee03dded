// The one place where the templates live and where a program slot's template is looked up.
#pragma once

#include <cstdint>

#include "HighLevel/Template/Template.h"

namespace UC {

class TemplateManager
{
public:
    // The first call builds the module-page registry if it is not yet built, then every template.
    static TemplateManager& GetInstance();

    // Asserts "mTemplates[inTemplateId] != NULL" and yields null for an id without a template.
    Template* GetTemplate(uint32_t inTemplateId);
    // Whether a program of that synth type has a template to follow.
    bool HasTemplate(uint32_t inTemplateId) const;
    void SetLayerTemplate(uint32_t inLayer, uint32_t inTemplateId);
    uint32_t GetLayerTemplateId(uint32_t inLayer) const;
    // The template of program slot 1..4; the product's own for a slot outside.
    Template* GetSlotTemplate(int32_t inTarget);
    void UpdatePatchPageAccess(uint8_t inLayer);

private:
    TemplateManager();

    Template* mTemplates[NUM_SYNTH_TYPE];
    uint32_t mLayerTemplateId[4];
};

}  // namespace UC
