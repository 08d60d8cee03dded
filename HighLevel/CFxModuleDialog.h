// The base of the effect editor pages: a 204 x 157 panel whose navigable graphic 0 is its title, and
// whose labels, knobs, value boxes and switches come from a declarative layout of the page; the
// Dry/Wet rule that binds a page's Dry/Wet knob to the FX mixer or disables it.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "LowLevel/CDialog.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"

namespace UC {

class CFxContainerInterface;
class CProgramPreset;
class SimpleGraphicControl;
class UIParameter;
class UIParameterListener;

// A control bound to the Dry/Wet of the slot (the FX mixer's word) instead of a word of the slot.
constexpr int8_t kFxDryWet = -1;

enum FxControlKind : uint8_t
{
    kFxKnob,        // mSize: the radius
    kFxValueBox,    // mSize x mHeight, rounded, centred and filled
    kFxFramedBox,   // the same with a frame
    kFxSpeedSwitch, // the rotary speed switch, mHeight high
};

struct FxLabelRow
{
    const char* mText;
    int16_t mX;
    int16_t mY;
    int16_t mWidth;
    int16_t mHeight;
    Colour mBackground;  // the text is black
    uint8_t mFont;
    uint8_t mFlags;
};

struct FxControlRow
{
    FxControlKind mKind;
    int16_t mX;
    int16_t mY;
    int16_t mSize;
    int16_t mHeight;
    uint8_t mFont;
    int8_t mWord;  // the slot's word, or kFxDryWet
};

// The neighbours of navigable graphic i (0 = the title) in each direction, as lists indexed by i.
struct FxPageLayout
{
    const char* mTitle;
    uint8_t mCount;
    const FxLabelRow* mLabels;
    uint8_t mLabelCount;
    const FxControlRow* mControls;  // navigable graphics 1 to count - 1
    const int8_t* mDown;
    const int8_t* mUp;
    const int8_t* mRight;
    const int8_t* mLeft;
    int8_t mDryWetLabel;  // index into mLabels, -1 for a page without Dry/Wet
};

// The knob of the effect pages; the Dry/Wet knob shows full scale while it has no parameter.
class CFxKnob : public CKnob1
{
public:
    explicit CFxKnob(int16_t inRadius);
    void ShowFullScale() { mPosition = kScale; }
};

class CFxModuleDialog : public CDialog
{
public:
    static constexpr int32_t kMaxControls = 14;
    static constexpr int32_t kMaxLabels = 12;
    static constexpr int16_t kWidth = 204;
    static constexpr int16_t kHeight = 157;

    CFxModuleDialog(CFxContainerInterface* inContainer, const char* inTitle, uint8_t inNavigableCount);
    ~CFxModuleDialog() override;

    // Every navigable graphic but the title is notified again by its parameter.
    void Update() override;
    // The title opens the effect menu; a control toggles its editing.
    void SelectGraphic(int8_t inIndex) override;

    CLabel& GetTitle() { return mTitle; }
    // Control i is navigable graphic i + 1.
    SimpleGraphicControl* GetControl(int32_t inIndex) const;
    CGraphic* GetControlGraphic(int32_t inIndex) const;
    CLabel* GetLabel(int32_t inIndex) const;
    int32_t GetControlCount() const { return mControlCount; }
    // The parameter a control shows, null when unbound.
    UIParameter* GetBoundParameter(int32_t inIndex) const;

protected:
    // The labels, controls and navigation of the layout.
    void Build(const FxPageLayout& inLayout);
    int32_t GetEffectSlot() const;
    static CProgramPreset* CurrentProgram();
    // The parameter of word inWord of the slot shown, in the current program slot.
    UIParameter* SlotParameter(int32_t inWord) const;
    void BindControl(int32_t inIndex, int32_t inWord);
    // Every control of the layout but the Dry/Wet knob, to its word.
    void BindLayoutWords();
    // Fx mode 0: the knob follows the FX mixer's dry/wet of the slot; any other mode: unbound and
    // disabled with its label.
    void ApplyDryWetRule();
    // After the base Update: the Dry/Wet knob at full scale in fx mode 1.
    void ShowDryWetFullScale();
    // The graphic is drawn when the page is on the screen.
    void DrawIfShown(CGraphic* inGraphic);
    // The listener hears the words of the slot shown; the slot is remembered for IsListenedParameter.
    void ListenToWords(UIParameterListener* inListener, std::initializer_list<int32_t> inWords);
    void StopListeningToWords(UIParameterListener* inListener, std::initializer_list<int32_t> inWords);
    // A parameter of the slot last listened to; the others are old registrations (a page stays a
    // listener when it is left) and change nothing.
    bool IsListenedParameter(const UIParameter* inParameter) const;

    CLabel mTitle;
    CFxContainerInterface* mContainer;
    const FxPageLayout* mLayout = nullptr;
    CGraphic* mControls[kMaxControls] = {};
    SimpleGraphicControl* mBindings[kMaxControls] = {};
    CLabel* mLabels[kMaxLabels] = {};
    int32_t mControlCount = 0;
    int32_t mLabelCount = 0;
    int32_t mDryWetControl = -1;
    CFxKnob* mDryWetKnob = nullptr;
    int32_t mListenedTarget = -1;
    int32_t mListenedModule = -1;
};

// A page of one effect kind that only binds its controls.
class CFxLayoutPage : public CFxModuleDialog
{
public:
    CFxLayoutPage(CFxContainerInterface* inContainer, const FxPageLayout& inLayout);
    void Update() override;
};

}  // namespace UC
