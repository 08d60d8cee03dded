// One sequence's block on the ALL page.
#include "HighLevel/CSeqAll32Steps.h"

#include <cstdio>

#include "HighLevel/CSeq16Steps.h"
#include "HighLevel/ConnectionDialogElement.h"
#include "HighLevel/SeqPageParts.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Module 55 as the sequencer's connection pages see it.
constexpr ModuleKind kSequencerKind = static_cast<ModuleKind>(41);
constexpr int8_t kSequencerLevel = 1;
constexpr int8_t kSequencerType = 0;
constexpr int32_t kSequenceOutputSignal = 3;
// Sequences 0 to 2 use words 18 to 20 of the settings module, one quantise word each.
constexpr int32_t kFirstQuantizeWord = 18;

// The output row's three graphics and the value label, from left to right.
constexpr NavigationRow kNavigation[] = {{-1, 1, -1, -1}, {0, 2, -1, -1}, {1, 3, -1, -1}, {2, -1, -1, -1}};

}  // namespace

// inSequence is zero-based and picks everything that differs between blocks: the bars of both
// halves, the label, the output port and the quantise word. The callback and its owner are only
// stored here; HandleEvent calls them when EXIT leaves the block.
CSeqAll32Steps::CSeqAll32Steps(int32_t inSequence, SubPageExitCallback inOnClose, CDialog* inOwner)
    : CConnectionDialog(kWidth, kHeight), mSequence(inSequence), mOnClose(inOnClose), mCloseOwner(inOwner)
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    InitNavigation(4, 0);
    // These four fields describe the module whose connections the block edits. The output row
    // below is given the same module id and type, so the two must be changed together.
    mModuleId = SequencerMgr::kSettingsModuleId;
    mModuleKind = static_cast<int8_t>(kSequencerKind);
    mModuleLevel = kSequencerLevel;
    mModuleType = kSequencerType;
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, gSeqColorSoft));
    // The second argument selects the half: 1 gives steps 1-16, 0 gives steps 17-32. Layout 0 is
    // 102 wide, so the halves span x 5 to 107 and 110 to 212, inside the block's 218.
    mFirstSteps = new CSeq16Steps(inSequence, 1, 0);
    AddGraphicAt(5, 3, mFirstSteps);
    mSecondSteps = new CSeq16Steps(inSequence, 0, 0);
    AddGraphicAt(110, 3, mSecondSteps);
    char name[16];
    std::snprintf(name, sizeof name, "S%d", static_cast<int>(inSequence + 1));
    mLabel = new CLabel(name, 20, 12, kSeqPageBlack, kSeqPageWhite, 1, 0, 0);
    AddGraphicAt(0, 40, mLabel);
    mOutputRow = new CConnectionDialogElement(false, true);
    mOutputRow->SetLabelColour(gSeqColorSoft);
    // All sequences share one output signal number, and inSequence tells their ports apart.
    const int32_t port = GetModuleOutputPort(kSequencerKind, kSequencerLevel, kSequencerType, kSequenceOutputSignal,
                                             inSequence);
    mOutputRow->SetPortInfo(mModuleId, kSequencerType, port, kSequenceOutputSignal);
    mOutputRow->mDirection = CConnectionDialogElement::kOutputRow;
    AddElement(mOutputRow);
    AddGraphicAt(20, 41, mOutputRow);
    mQuantizeValue = new CLabelController("", 66, 12, kSeqPageBlack, kSeqPageWhite, 1, 0, 0);
    AddGraphicAt(146, 41, mQuantizeValue);
    // The order here must match kNavigation and kValueItem: the row's three graphics are items 0
    // to 2 and the quantise value is item 3.
    CGraphic* const items[4] = {mOutputRow->GetConnectionLabel(), mOutputRow->GetAmountKnob(),
                                mOutputRow->GetPolarityControl(), mQuantizeValue};
    for (int8_t n = 0; n < 4; ++n)
        SetNavigation(n, items[n], kNavigation[n]);
    // The first Rebuild shows the row's first connection.
    mRefreshPending = 1;
}

// Everything is bound afresh to the slot current at the time of the call, so this has to run again
// after a slot change. The two step views are updated directly, and Rebuild comes last for the
// connections.
void CSeqAll32Steps::Update()
{
    BindToCurrentSlot(mQuantizeValue, SequencerMgr::kSettingsModuleId, kFirstQuantizeWord + mSequence);
    mFirstSteps->Update();
    mSecondSteps->Update();
    Rebuild();
}

void CSeqAll32Steps::Initialize()
{
    mFirstSteps->Initialize();
    mSecondSteps->Initialize();
}

bool CSeqAll32Steps::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // The plain dialog handling gets the event first, and whatever it consumes never reaches the
    // block's own keys below.
    if (CDialog::HandleEvent(inControlId, inValue))
        return true;
    // An event with value 0 triggers no action and is reported as not handled, so the caller can
    // still use it.
    if (inValue == 0)
        return false;
    switch (inControlId) {
    case PanelControl::kUp: MoveUp(); return true;
    case PanelControl::kDown: MoveDown(); DrawElements(); return true;
    case PanelControl::kLeft: MoveLeft(); return true;
    case PanelControl::kRight: MoveRight(); DrawElements(); return true;
    case PanelControl::kEnter:
    case PanelControl::kEncoderPush:
        // The same key enters and leaves editing: with nothing being edited it selects the focused
        // item, otherwise -1 ends the edit.
        SelectGraphic(mEditing ? -1 : mFocus);
        return true;
    case PanelControl::kExit:
        // EXIT works in two stages: the first press ends a running edit, and only a press outside
        // editing runs the close callback. The event counts as handled even if there is no
        // callback.
        if (mEditing)
            SelectGraphic(-1);
        else if (mOnClose != nullptr)
            mOnClose(0, 0, mCloseOwner);
        return true;
    case PanelControl::kMainEncoder:
        // During an edit the turn does not move the focus, yet it is still reported as handled.
        if (!mEditing)
            EncoderTurn(static_cast<int16_t>(inValue));
        return true;
    default:
        return false;
    }
}

}  // namespace UC
