// The sequencer's confirmation box: three lines of text chosen by a kind, "Ok" and "Cancel".
#pragma once

#include "HighLevel/Prompts.h"

namespace UC {

class CSeqPrompt : public CPrompt
{
public:
    static constexpr int32_t kLineCount = 3;
    static constexpr int16_t kWidth = 170;
    static constexpr int16_t kHeight = 70;
    // The kinds: what is about to happen.
    static constexpr int32_t kOverwriteUsedKind = 1;
    static constexpr int32_t kMappingUsedKind = 2;
    static constexpr int32_t kSwapUsedKind = 3;
    static constexpr int32_t kDeleteUsedKind = 4;
    static constexpr int32_t kDeleteKind = 5;
    static constexpr int32_t kFactoryPatternKind = 6;

    // The base keeps the kind as its user value; then the kind's texts are set.
    CSeqPrompt(int32_t inKind, PromptCallback inCallback, void* inContext, Colour inColour);
    // Sets the three lines; "Cancel" shows for every kind but the factory pattern's notice.
    void SetPromptKind(int32_t inKind);
    const char* GetLine(int32_t inIndex) const { return mLines[inIndex]->GetText(); }
    CLabel* GetOkLabel() const { return mOk; }
    CLabel* GetCancelLabel() const { return mCancel; }

private:
    CRoundedRectangle* mBackground;
    CLabel* mLines[kLineCount];
    CLabel* mOk;
    CLabel* mCancel;
};

}  // namespace UC
