// The question of the template chooser before a new program replaces the current one.
#pragma once

#include "HighLevel/Prompts.h"

namespace UC {

class CTemplatePrompt : public CPrompt
{
public:
    CTemplatePrompt(PromptCallback inCallback, void* inContext);

    // The second line names the Dravik template or the product's own.
    void SetTemplateKind(bool inDravik);
    const char* GetLine(int32_t inIndex) const;

private:
    CLabel* mLines[4];
    CLabel* mOkLabel;
    CLabel* mCancelLabel;
};

}  // namespace UC
