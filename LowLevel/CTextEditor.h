// The one-line name editor: multi-tap entry on the numeric keys, arrows to move and step characters.
#pragma once

#include <memory>

#include "LowLevel/CEditableLabel.h"
#include "LowLevel/UIHeartBeatManager.h"

namespace UC {

class CTextEditor : public CEditableLabel, public NumericalPadListener, public UIHeartBeatListener
{
public:
    // Heart beats after the last key press before its character is accepted.
    static constexpr int32_t kTapTimeout = 10;

    CTextEditor(const char* inText, int16_t inWidth, int16_t inHeight, Colour inTextColour, Colour inBackgroundColour,
                uint32_t inFontId, uint32_t inFlags, uint8_t inMaxLength, CTextEditorListener* inListener,
                int32_t inMargin);
    ~CTextEditor() override;

    // Keeps what fits in the width; no redraw.
    void SetText(const char* inText);
    void StartEditing() override;
    void StopEditing() override;
    void HandleDirection(EditDirection inDirection) override;
    void CursorRight() override;
    void CursorLeft() override;
    void PreviousCharacter() override;
    void NextCharacter() override;
    void OnKeypadKey(int32_t inControlId, int32_t inValue) override;
    void OnUIHeartBeat() override;
    void DrawContent() override;

    uint8_t GetCursor() const { return mCursor; }
    uint8_t GetLength() const { return mLength; }
    int32_t GetTapKey() const { return mTapKey; }

private:
    void CopyText(const char* inText);
    void Realign();
    int32_t AvailableWidth() const { return mBounds.w - 2 * mMargin; }
    void AcceptMove();
    void TapCharacter(int32_t inKey);
    void DeleteCharacter();
    void DrawCharacters(Colour inTextColour);

    std::unique_ptr<char[]> mBuffer;
    uint8_t mMaxLength;
    uint8_t mCursor = 255;
    uint8_t mLowestCharacter = ' ';
    uint8_t mHighestCharacter = '~';
    uint8_t mLength = 0;
    CTextEditorListener* mListener;
    int32_t mMargin;
    Colour mCursorColour = 0x7C00;
    int32_t mTapTicks = 0;
    int32_t mTapKey = -1;
    uint8_t mFreshCharacter = 1;
};

}  // namespace UC
