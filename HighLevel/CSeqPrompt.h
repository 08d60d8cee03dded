// The sequencer's Ok/Cancel prompt of three lines; its kind chooses the lines.
#pragma once

#include "HighLevel/Prompts.h"

namespace UC {

class CSeqPrompt : public CPrompt
{
public:
    static constexpr int32_t kLineCount = 3;
    // Kind 2: a MIDI mapping that other programs use is about to be overwritten.
    static constexpr int32_t kMappingUsedKind = 2;

    CSeqPrompt(uint32_t inUserValue, PromptCallback inCallback, void* inContext);
    void SetPromptKind(int32_t inKind);
    const char* GetLine(int32_t inIndex) const { return mLines[inIndex]->GetText(); }

private:
    CLabel* mLines[kLineCount];
};

}  // namespace UC
