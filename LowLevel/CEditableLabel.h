// The base of one-line text editors, and the interfaces through which editing reaches its page.
#pragma once

#include "LowLevel/CGraphic.h"

namespace UC {

// Receives the numeric keys 176 to 187 (176 to 185 the digits 0 to 9).
class NumericalPadListener
{
public:
    virtual ~NumericalPadListener() = default;
    virtual void OnKeypadKey(int32_t inControlId, int32_t inValue) = 0;
};

class CTextEditorListener
{
public:
    virtual ~CTextEditorListener() = default;
    // The keypad is the editor's own listener, to which the page routes the numeric keys.
    virtual void OnEditStarted(NumericalPadListener* inKeypad) = 0;
    virtual void OnEditFinished(NumericalPadListener* inKeypad, const char* inText) = 0;
};

enum EditDirection : int32_t
{
    kEditUp = 0,     // next character value
    kEditDown = 1,   // previous character value
    kEditLeft = 2,   // cursor left
    kEditRight = 3,  // cursor right
};

class CEditableLabel : public CGraphic
{
public:
    CEditableLabel(int16_t inWidth, int16_t inHeight, Colour inTextColour, Colour inBackgroundColour,
                   uint32_t inFontId, uint32_t inFlags);

    virtual void StartEditing() {}
    virtual void StopEditing() {}
    virtual bool IsEditing() { return mEditing != 0; }
    virtual void HandleDirection(EditDirection inDirection) { (void)inDirection; }
    virtual void CursorRight() {}
    virtual void CursorLeft() {}
    virtual void PreviousCharacter() {}
    virtual void NextCharacter() {}
    virtual const char* GetText() { return mText; }

    void DrawContent() override {}

    Point GetTextPosition() const { return mTextPosition; }

protected:
    char* mText = nullptr;
    Colour mTextColour;
    Colour mBackgroundColour;
    uint32_t mFontId;
    uint32_t mFlags;
    Point mTextPosition = {0, 0};
    uint8_t mEditing = 0;
};

}  // namespace UC
