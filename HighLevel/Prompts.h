// Prompts: a short modal question over the page with "Ok" and an optional "Cancel"; the answer goes
// to a callback. The small form has one message line, the big one two lines and "Continue ?".
#pragma once

#include <cstdint>
#include <string>

#include "LowLevel/CDialog.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"

namespace UC {

// Choice 1 is Ok, 0 is Cancel.
using PromptCallback = void (*)(uint32_t inUserValue, uint8_t inChoice, void* inContext);

class CPrompt : public CDialog
{
public:
    static constexpr int8_t kOkItem = 0;
    static constexpr int8_t kCancelItem = 1;

    // A highlight colour of -1 keeps the focus frame's own look.
    CPrompt(uint32_t inUserValue, PromptCallback inCallback, void* inContext, bool inWithCancel,
            int32_t inHighlightColour);

    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void Activate() override;

    void SetUserValue(uint32_t inValue) { mUserValue = inValue; }
    // Callback and context replace the stored ones when both are given; opened only with a callback.
    void OpenPrompt(PromptCallback inCallback, void* inContext);
    // Closes the popup before the callback runs, so that the callback may open another popup.
    void Answer(uint8_t inChoice);

    void* mContext;
    uint32_t mUserValue;
    PromptCallback mCallback;
    bool mWithCancel;
    bool mFocusOkFirst = false;

protected:
    // The Ok and, with Cancel, the Cancel label as the navigable items.
    void SetButtons(CGraphic* inOk, CGraphic* inCancel);
};

class CSmallPrompt : public CPrompt
{
public:
    CSmallPrompt(uint32_t inUserValue, Colour inBackgroundColour, Colour inTextColour, const char* inMessage,
                 PromptCallback inCallback, void* inContext, bool inWithCancel, int32_t inHighlightColour,
                 uint32_t inFont);

    CLabel* mMessageLabel;
    CLabel* mOkLabel;
    CLabel* mCancelLabel = nullptr;
};

class CBigPrompt : public CPrompt
{
public:
    // Messages of this many characters or more take two lines.
    static constexpr size_t kWrapLength = 52;

    CBigPrompt(uint32_t inUserValue, Colour inBackgroundColour, Colour inTextColour, const char* inMessage,
               PromptCallback inCallback, void* inContext, bool inWithCancel, int32_t inHighlightColour,
               uint32_t inFont);

    // Wraps the message at its last blank at or before index 51.
    void SetMessage(const char* inText);
    // The two lines a message takes.
    static void WrapMessage(const char* inText, std::string& outFirst, std::string& outSecond);

    CLabel* mMessageLabel;
    CLabel* mMessageLine2;
    CLabel* mContinueLabel;
    CLabel* mOkLabel;
    CLabel* mCancelLabel = nullptr;
};

}  // namespace UC
