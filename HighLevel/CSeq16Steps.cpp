// Sixteen step bars of one sequence half.
#include "HighLevel/CSeq16Steps.h"

#include <algorithm>
#include <iterator>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/SequencerMgr.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CBarGraphLayer.h"
#include "LowLevel/CRectangleBar.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

namespace {

// Words n of a sequence are 45 x sequence + n of the pattern module 72.
constexpr int32_t kSequenceWords = 45;
constexpr int32_t kFirstStepWord = 21;
constexpr int32_t kFirstRowWords[] = {14, 16, 18};  // Accent, Slide, Trig of the first half
constexpr int32_t kGateLengthWord = 20;
constexpr int32_t kPatternLengthWord = 13;

struct Layout
{
    int16_t width;
    int16_t height;
    int16_t layerX;
    int16_t layerY;
    int16_t x0;
    int16_t step;
    int16_t barY;
};
constexpr Layout kLayouts[] = {
    {102, 33, 0, 5, 2, 6, 0},
    {148, 36, 0, 8, 1, 9, 1},
    {210, 64, -1, 12, 0, 13, 1},
};
constexpr int32_t kLayoutCount = sizeof kLayouts / sizeof kLayouts[0];

}  // namespace

CSeq16Steps::CSeq16Steps(int32_t inSequence, int32_t inFirstHalf, int32_t inLayout)
    : mSequence(inSequence), mFirstHalf(inFirstHalf != 0 ? 1 : 0),
      mLayout(inLayout >= 0 && inLayout < kLayoutCount ? inLayout : 0)
{
    mLayer = new CBarGraphLayer(mLayout);
    for (int32_t i = 0; i < kBarCount; ++i)
        mBars[i] = new CRectangleBar(inSequence, (mFirstHalf != 0 ? 0 : kBarCount) + i, mLayout);
    PlaceChildren();
}

void CSeq16Steps::PlaceChildren()
{
    const Layout& layout = kLayouts[mLayout];
    SetBounds(Rect{mBounds.x, mBounds.y, layout.width, layout.height});
    AddGraphicAt(layout.layerX, layout.layerY, mLayer);
    for (int32_t i = 0; i < kBarCount; ++i)
        AddGraphicAt(static_cast<int16_t>(layout.x0 + layout.step * i + i / 4), layout.barY, mBars[i]);
}

void CSeq16Steps::FindParameters(int32_t inTarget, ViewParameters& outParameters) const
{
    // One pass over the pattern module finds the sequence's words from the first row word up to the
    // view's last step: the rows, the gate length and the steps.
    constexpr int32_t kFirstWord = kFirstRowWords[0];
    const int32_t firstStep = kFirstStepWord + (mFirstHalf != 0 ? 0 : kBarCount) - kFirstWord;
    UIParameter* run[kFirstStepWord + 2 * kBarCount - kFirstWord];
    UIParameterManager* manager = UIParameterManager::GetInstance();
    manager->GetUIParameterRun(inTarget, SequencerMgr::kPatternModuleId, kFirstWord + kSequenceWords * mSequence,
                               firstStep + kBarCount, run);
    for (int32_t i = 0; i < kBarCount; ++i)
        outParameters.steps[i] = run[firstStep + i];
    const int32_t half = mFirstHalf != 0 ? 0 : 1;
    int32_t count = 0;
    for (int32_t row : kFirstRowWords)
        outParameters.shared[count++] = run[row + half - kFirstWord];
    outParameters.shared[count++] = run[kGateLengthWord - kFirstWord];
    outParameters.shared[count++] = manager->GetUIParameter(inTarget, SequencerMgr::kSettingsModuleId, kPatternLengthWord);
}

void CSeq16Steps::Update()
{
    // The words of another slot bound before are let go first, so the bars never hear two slots.
    const int32_t target = CPresetManager::GetCurrentSlot();
    if (target != mBoundTarget)
        ReleaseBoundSlot();
    ViewParameters parameters;
    FindParameters(target, parameters);
    mBoundTarget = target;
    for (int32_t i = 0; i < kBarCount; ++i) {
        if (UIParameter* step = parameters.steps[i]) {
            step->AddListener(mBars[i]);
            step->NotifyListener(mBars[i]);
        }
    }
    UIParameterListener* bars[kBarCount];
    std::copy(std::begin(mBars), std::end(mBars), bars);
    for (UIParameter* shared : parameters.shared)
        if (shared != nullptr)
            shared->AddListenerList(bars, kBarCount);
    // Only the bars hear the values: the other listeners of these words take no action from a page.
    for (UIParameter* shared : parameters.shared)
        if (shared != nullptr)
            shared->NotifyListenerList(bars, kBarCount);
}

void CSeq16Steps::UnbindParameters()
{
    ReleaseBoundSlot();
    CDialog::UnbindParameters();
}

void CSeq16Steps::ReleaseBoundSlot()
{
    if (mBoundTarget == kNoTarget)
        return;
    // Found again by address: a load may have rebuilt the slot's words, which then hold no bar.
    ViewParameters parameters;
    FindParameters(mBoundTarget, parameters);
    mBoundTarget = kNoTarget;
    for (int32_t i = 0; i < kBarCount; ++i) {
        if (UIParameter* step = parameters.steps[i])
            step->RemoveListener(mBars[i]);
        for (UIParameter* shared : parameters.shared)
            if (shared != nullptr)
                shared->RemoveListener(mBars[i]);
    }
}

void CSeq16Steps::SetLayout(int32_t inLayout)
{
    if (mLayout == 0 || inLayout == mLayout || (inLayout != 1 && inLayout != 2))
        return;
    const Point place{mBounds.x, mBounds.y};
    RemoveGraphic(mLayer);
    for (CRectangleBar* bar : mBars)
        RemoveGraphic(bar);
    mLayout = inLayout;
    mLayer->SetLayout(inLayout);
    for (CRectangleBar* bar : mBars)
        bar->SetStyle(inLayout);
    mBounds.x = 0;
    mBounds.y = 0;
    PlaceChildren();
    SetPosition(place);
}

}  // namespace UC
