// The design the GROOVE page's bank and pattern overviews share: 16 boxes with a cursor frame, red for
// the item that plays, white for items with content, light grey for empty ones, and the waiting item
// of a pattern change that waits for the running sequence blinking red and white.
#pragma once

#include <cstddef>
#include <cstdint>

#include "LowLevel/CDialog.h"
#include "LowLevel/HeartBeatListener.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CBox;
class CBoxCadre;
class CLabel;
class CRectangle;
class SequencerMgr;

// What sets the two overviews apart.
struct SeqPreviewDesign
{
    const char* title;
    // The text of box i, into a buffer of 3 bytes.
    void (*boxText)(int32_t inBox, char* outText, size_t inSize);
    Point (*boxPlace)(int32_t inBox);
    // The cursor frame's place when it frames box i.
    Point (*cursorPlace)(int32_t inBox);
    NavigationRow (*navigation)(int8_t inBox);
    // The (99, n) parameter the overview chooses.
    int32_t selectedParameter;
    int32_t (*shownItem)(const SequencerMgr& inSequencer);
    int32_t (*pendingItem)(const SequencerMgr& inSequencer);
    // The (99, n) parameters it listens to.
    int32_t listened[3];
    int32_t listenedCount;
};

class CSeqPreview : public CDialog, public UIParameterListener, public UIHeartBeatListener
{
public:
    static constexpr int16_t kWidth = 219;
    static constexpr int16_t kHeight = 37;
    static constexpr int32_t kBoxCount = 16;
    static constexpr uint8_t kNoCursor = 255;
    static constexpr int32_t kBlinkRed = 0;
    static constexpr int32_t kBlinkWhite = 4;
    static constexpr Colour kRed = 0x7C00;
    static constexpr Colour kWhite = 0x7FFF;
    static constexpr Colour kEmptyFill = 0x631A;
    static constexpr Colour kEmptyFrame = 0x318C;
    static constexpr Colour kFrame = 0x0000;

    explicit CSeqPreview(const SeqPreviewDesign& inDesign);
    ~CSeqPreview() override;

    void Update() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void UnbindParameters() override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    // The module-99 parameters go with a slot's program: their handles go with them.
    void ParameterDestroyed(UIParameter* inParameter) override;
    void OnParameterChanged(UIParameter* inParameter, int16_t inValue);
    void OnUIHeartBeat() override;
    void PlaceCursor(int32_t inBox);

    CBox* GetBox(int32_t inBox) const { return mBoxes[inBox]; }
    CBoxCadre* GetCursorFrame() const { return mCursorFrame; }
    uint8_t GetCursor() const { return mCursor; }
    uint8_t GetRemembered() const { return mRemembered; }
    bool IsSteady() const { return mSteady != 0; }
    int32_t GetBlinkCounter() const { return mBlinkCounter; }
    // Null, or a parameter the overview holds for unbinding.
    UIParameter* GetHandle(int32_t inIndex) const { return mHandles[inIndex]; }

protected:
    // Whether box i stands for a bank or a pattern with content.
    virtual bool HasContent(int32_t inBox) = 0;
    // Step 2 of the refresh: the cursor, the remembered item and the steady flag.
    virtual void ReadState(SequencerMgr& inSequencer) = 0;
    // A parameter that is neither the selected item nor the signal; true when it was handled.
    virtual bool OnOwnParameter(UIParameter* inParameter, int16_t inValue)
    {
        (void)inParameter;
        (void)inValue;
        return false;
    }
    // Before the selected item changes.
    virtual void BeforeSelection() {}

    void SetContentColours(int32_t inBox);
    void RestoreFill(int32_t inBox);
    void MarkRed(int32_t inBox);
    void StartWaiting();
    void RedrawIfShown();

    const SeqPreviewDesign& mDesign;
    CRectangle* mBackground;
    CLabel* mTitle;
    char mBoxTexts[kBoxCount][3] = {};
    CBox* mBoxes[kBoxCount] = {};
    CBoxCadre* mCursorFrame;
    uint8_t mCursor = 0;
    uint8_t mRemembered = 0;
    UIParameter* mHandles[3] = {};
    int32_t mBlinkCounter = 0;
    uint8_t mSteady = 1;
};

}  // namespace UC
