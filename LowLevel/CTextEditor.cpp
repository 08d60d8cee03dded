// The one-line name editor: multi-tap entry on the numeric keys, arrows to move and step characters.
#include "LowLevel/CTextEditor.h"

#include <cstring>

#include "LowLevel/CDrawState.h"
#include "LowLevel/CNaviguableMenu.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Edits a short text in a fixed buffer, one character at a time under a cursor. Repeated presses
// of a digit key step through that key's characters; another key, or a pause timed by the heart
// beat, accepts the character by moving the cursor right. Keys act only between StartEditing and
// StopEditing, which also tell the listener. mTapKey, mTapTicks and mFreshCharacter carry the
// multi-tap state from call to call: the key being tapped, the beats since its last press, and
// whether the next tap starts its list afresh.
constexpr int32_t kDeleteKey = 186;
constexpr int32_t kNextCharacterKey = 187;
constexpr Colour kRed = 0x7C00;

// The characters of a key, stepped left to right and wrapping; a letter key starts a word with its capital.
struct MultiTapKey
{
    int32_t key;
    const char* characters;
    bool letters;
};

// In the letter rows the small letters must come first, since TapCharacter skips them to reach the
// first capital.
constexpr MultiTapKey kMultiTapKeys[] = {
    {176, "0", false},
    {177, " 1.!?_*%", false},
    {178, "abcABC2", true},
    {179, "defDEF3", true},
    {180, "ghiGHI4", true},
    {181, "jklJKL5", true},
    {182, "mnoMNO6", true},
    {183, "pqrsPQRS7", true},
    {184, "tuvTUV8", true},
    {185, "wxyzWXYZ9", true},
};

// Returns null for a key outside 176 to 185. TapCharacter uses the result unchecked, so
// OnKeypadKey must keep the delete and next-character keys away from it.
const MultiTapKey* FindKey(int32_t inKey)
{
    for (const MultiTapKey& key : kMultiTapKeys) {
        if (key.key == inKey) {
            return &key;
        }
    }
    return nullptr;
}

}  // namespace

// mText points into mBuffer, which has one byte beyond the maximum length for the final null. A
// maximum of 0 is raised to 1, so the cursor has a place to stand.
CTextEditor::CTextEditor(const char* inText, int16_t inWidth, int16_t inHeight, Colour inTextColour,
                         Colour inBackgroundColour, uint32_t inFontId, uint32_t inFlags, uint8_t inMaxLength,
                         CTextEditorListener* inListener, int32_t inMargin)
    : CEditableLabel(inWidth, inHeight, inTextColour, inBackgroundColour, inFontId, inFlags),
      mBuffer(new char[static_cast<size_t>(inMaxLength < 1 ? 1 : inMaxLength) + 1]()),
      mMaxLength(inMaxLength < 1 ? 1 : inMaxLength), mListener(inListener),
      mMargin(inMargin)
{
    mText = mBuffer.get();
    CopyText(inText);
    Realign();
}

CTextEditor::~CTextEditor()
{
    // An editor destroyed in the middle of a tap would otherwise stay registered for heart beats.
    UIHeartBeatManager::GetInstance()->RemoveListener(this);
}

// The buffer is cleared before the copy, so inText must not point into mText.
void CTextEditor::CopyText(const char* inText)
{
    const size_t length = inText != nullptr ? strnlen(inText, mMaxLength) : 0;
    memset(mText, 0, static_cast<size_t>(mMaxLength) + 1);
    if (length > 0) {
        memcpy(mText, inText, length);
    }
    mLength = static_cast<uint8_t>(length);
}

void CTextEditor::Realign()
{
    Font::AlignText(mText, mFontId, mBounds, mTextPosition, mFlags, static_cast<int16_t>(mMargin));
}

void CTextEditor::SetText(const char* inText)
{
    CopyText(inText);
    while (mLength > 0 && Font::GetTextWidth(mFontId, mText) > AvailableWidth()) {
        mText[--mLength] = '\0';
    }
    Realign();
}

void CTextEditor::StartEditing()
{
    mCursor = 0;
    mEditing = 1;
    // An empty text gets length 1 with the null as its character, so DrawCharacters has a place to
    // underline.
    if (mLength == 0) {
        mLength = 1;
    }
    if (mListener != nullptr) {
        mListener->OnEditStarted(this);
    }
    mFreshCharacter = 1;
    Draw();
}

void CTextEditor::StopEditing()
{
    mEditing = 0;
    if (mListener != nullptr) {
        // The listener receives the editor's own buffer, so it must copy the text to keep it past
        // the next change.
        mListener->OnEditFinished(this, mText);
    }
    UIHeartBeatManager::GetInstance()->RemoveListener(this);
    // Forgetting the key lets the same key start a new character in the next edit.
    mTapKey = -1;
    Draw();
}

void CTextEditor::HandleDirection(EditDirection inDirection)
{
    switch (inDirection) {
    case kEditUp: NextCharacter(); break;
    case kEditDown: PreviousCharacter(); break;
    case kEditLeft: CursorLeft(); break;
    case kEditRight: CursorRight(); break;
    }
}

// Ends the tap in progress once the cursor has moved: the next key starts a new character, even if
// it is the same key, and the timeout stops.
void CTextEditor::AcceptMove()
{
    mFreshCharacter = 1;
    mTapTicks = 0;
    mCursorColour = kRed;
    mTapKey = -1;
    UIHeartBeatManager::GetInstance()->RemoveListener(this);
}

// Past the end of the text it appends a space to move onto, if length and width allow. A refused
// move returns before AcceptMove, so at the last place the tap stays open and a different digit
// key replaces the same character.
void CTextEditor::CursorRight()
{
    if (!mEditing || mCursor + 1 >= mMaxLength) {
        return;
    }
    if (mCursor + 1 >= mLength) {
        const int32_t width = Font::GetTextWidth(mFontId, mText) + Font::GetCharWidth(mFontId);
        if (width > AvailableWidth()) {
            return;
        }
        mText[mLength++] = ' ';
        mText[mLength] = '\0';
    }
    // The empty character of an empty text is accepted as a space, so the text does not end before the cursor.
    if (mText[mCursor] == '\0') {
        mText[mCursor] = ' ';
    }
    ++mCursor;
    AcceptMove();
}

void CTextEditor::CursorLeft()
{
    if (!mEditing || mCursor == 0) {
        return;
    }
    --mCursor;
    AcceptMove();
}

// Steps from space to '~' and wraps. A code outside that range, such as the null of an empty text,
// becomes a space.
void CTextEditor::NextCharacter()
{
    if (!mEditing) {
        return;
    }
    char& c = mText[mCursor];
    const uint8_t code = static_cast<uint8_t>(c);
    c = static_cast<char>(code >= mHighestCharacter || code < mLowestCharacter ? mLowestCharacter : code + 1);
}

// The null of an empty text counts as below the range and becomes '~'.
void CTextEditor::PreviousCharacter()
{
    if (!mEditing) {
        return;
    }
    char& c = mText[mCursor];
    const uint8_t code = static_cast<uint8_t>(c);
    c = static_cast<char>(code <= mLowestCharacter || code > mHighestCharacter ? mHighestCharacter : code - 1);
}

void CTextEditor::TapCharacter(int32_t inKey)
{
    const MultiTapKey* key = FindKey(inKey);
    const char* list = key->characters;
    const size_t count = strlen(list);
    size_t first = 0;
    // At the start of a word key 178 gives 'A', then 'B', 'C', '2', and wraps to 'a'.
    if (key->letters && (mCursor == 0 || mText[mCursor - 1] == ' ')) {
        while (list[first] >= 'a' && list[first] <= 'z') {
            ++first;
        }
    }
    char& c = mText[mCursor];
    // The null is tested apart because strchr would find the list's own final null, and the step
    // after it would miss the first character.
    const char* found = (mFreshCharacter || c == '\0') ? nullptr : strchr(list, c);
    c = found != nullptr ? list[(static_cast<size_t>(found - list) + 1) % count] : list[first];
}

void CTextEditor::DeleteCharacter()
{
    // The last character is kept, because the cursor must stand on one.
    if (mLength < 2) {
        return;
    }
    // With length 5 and the cursor at 1, the 5 - 1 - 1 = 3 characters after it move down one
    // place.
    memmove(mText + mCursor, mText + mCursor + 1, static_cast<size_t>(mLength - mCursor - 1));
    mText[--mLength] = '\0';
    // Deleting the last character of the text pulls the cursor back onto the new last one.
    if (mCursor > mLength - 1) {
        mCursor = static_cast<uint8_t>(mLength - 1);
    }
}

void CTextEditor::OnKeypadKey(int32_t inControlId, int32_t inValue)
{
    (void)inValue;
    // Outside editing the cursor stands nowhere: there is no character to act on.
    if (!mEditing || inControlId < 176 || inControlId > 187) {
        return;
    }
    if (inControlId != kDeleteKey) {
        if (mTapKey != inControlId) {
            if (mTapKey != -1) {
                // Must come before mTapKey is set, since an accepted move resets mTapKey to -1 and
                // removes the heart beat listener.
                CursorRight();
            }
            mTapKey = inControlId;
            UIHeartBeatManager::GetInstance()->AddListener(this);
        }
        mTapTicks = 0;
    }
    if (inControlId == kDeleteKey) {
        DeleteCharacter();
    } else if (inControlId == kNextCharacterKey) {
        NextCharacter();
    } else {
        TapCharacter(inControlId);
    }
    // After a delete another character stands under the cursor, so the next tap must not step on
    // from it.
    mFreshCharacter = inControlId == kDeleteKey ? 1 : 0;
    Draw();
}

void CTextEditor::OnUIHeartBeat()
{
    // Ten beats raise the count from 0 to 10 and the next one accepts the character; each key
    // press other than delete sets it back to 0.
    if (mTapTicks == kTapTimeout) {
        CursorRight();
        Draw();
    } else {
        ++mTapTicks;
    }
}

void CTextEditor::DrawCharacters(Colour inTextColour)
{
    const int16_t height = Font::GetHeight(mFontId);
    int32_t x = mBounds.x + mTextPosition.x;
    int32_t y = mBounds.y + mTextPosition.y + 1;
    for (int32_t i = 0; i < mLength; ++i) {
        // The empty character of an empty text shows only as its underline.
        const bool empty = mText[i] == '\0';
        const uint8_t* bits = nullptr;
        int16_t width = Font::GetCharWidth(mFontId);
        if (!empty) {
            Font::GetGlyph(mText[i], bits, width);
        }
        const Glyph glyph = {width, height, bits};
        bool underline = mEditing != 0;
        // With flag bit 2 a character that would cross the right edge of the screen starts a new
        // row at x 0.
        if ((mFlags & 4) && x + width > kScreenWidth) {
            x = 0;
            y += height;
            underline = false;
        }
        const bool cursor = mEditing && i == mCursor;
        CDisplay::SetForegroundColour(cursor ? mCursorColour : inTextColour);
        if (!empty) {
            CDisplay::DrawGlyph(Point{static_cast<int16_t>(x), static_cast<int16_t>(y)}, glyph, (mFlags & 2) == 0);
        }
        if (underline) {
            const Colour colour = cursor ? kRed : gDefaultTextColour;
            for (int32_t row = height; row <= height + 1; ++row) {
                CDisplay::DrawHLine(static_cast<int16_t>(y + row), static_cast<int16_t>(x),
                                    static_cast<int16_t>(x + width - 1), colour);
            }
        }
        x += width;
    }
}

void CTextEditor::DrawContent()
{
    CDrawState saved;
    DrawContext context = CDisplay::GetDrawContext();
    context.fontId = mFontId;
    context.area = mBounds;
    CDisplay::SetDrawContext(context);
    // While editing the box is drawn whatever the flags say.
    const bool boxed = (mFlags & 0x80) || mEditing;
    CDisplay::SetForegroundColour(boxed ? mBackgroundColour : mTextColour);
    CDisplay::SetBackgroundColour(mBackgroundColour);
    if (boxed || (mFlags & 3)) {
        CDisplay::DrawRectangle(mBounds, mFlags);
    }
    DrawCharacters(IsEnabled() ? mTextColour : kDisabledColour);
}

}  // namespace UC
