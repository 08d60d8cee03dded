// The per-slot sequencer controllers.
#include "HighLevel/SequencerMgr.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/LinkSend.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "SharedSources/CommandCode.h"
#include "LowLevel/UIParameter/UIParameter.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SequencerConversions.h"

namespace UC {

namespace {

// Runs the sequencer of one program slot: panel controls become edits of the slot's working
// pattern and settings, LED changes and messages to the DSP. Each slot has its own controller,
// which AttachProgramData binds to the pattern and settings words inside the slot's program.
// LoadPattern copies from the library into the working pattern, and StorePattern copies back. A
// change made during playback can stay pending until CommitPatternChange, and meanwhile the shown
// pattern differs from the selected one. SetPlayPosition works on the IO thread, so the play step,
// shown pattern and commit flag it uses are atomics.
constexpr int kStepsPerHalf = 16;
constexpr int kPatternChangeSyncSetting = 12;
constexpr int kWaitForDsp = 2;
// The value of the pattern-change setting with which LoadPattern leaves a change pending while the
// sequence plays.
constexpr int kBankParameter = 1;
constexpr int kPatternParameter = 0;
constexpr int kSignalParameter = 2;
constexpr int kMaxLoopDivision = 4;
// The step value ClearSteps writes, and the middle of what RandomizeSteps draws.
constexpr uint16_t kCentreValue = 8128;
// One bit for each of the 16 steps in a half.
constexpr uint16_t kAllSteps = 0xFFFF;
constexpr int kAutoStartSetting = 10;
constexpr int kStartKeySetting = 11;

// The sequencer's controls.
enum Control : uint8_t
{
    // The step encoders take the 16 ids 77 to 92; UIThreadProcessControl relies on no switch id
    // lying among them.
    kFirstStepEncoder = 77,
    kLoopSwitch = 129,
    kPlaySwitch = 131,
    kCurrentPageSwitch = 136,
    kNextPageSwitch = 137,
    kTrack3Switch = 138,
    kTrack2Switch = 139,
    // The track switches count downwards, so kTrack1Switch minus the id gives the sequence: 140 is
    // 0, 139 is 1, 138 is 2.
    kTrack1Switch = 140,
    kLockSwitch = 141,
    kDivideDownSwitch = 142,
    kDivideUpSwitch = 143,
    kFirstStepSwitch = 144,
    kLastStepSwitch = 159,
};

// The offsets in semitones that RAND draws for a quantised sequence.
constexpr int kRandomOffsets[17] = {0, 0, 12, 12, -12, -12, 24, -24, 7, 7, -5, -5, -2, 14, -9, 3, -17};
// Row j of the first half: Trig, Accent, Slide.
constexpr int kRowWords[3] = {SeqPattern::kGateRow, SeqPattern::kAccentRow, SeqPattern::kGlideRow};

void SeedFromClock()
{
    std::srand(static_cast<unsigned>(std::clock()));
}

int DrawFromLibrary()
{
    return std::rand();
}

// Both sources can be replaced through SetRandomSource, which makes the draws of RandomizeSteps
// repeatable.
SequencerMgr::SeedFunction sSeed = SeedFromClock;
SequencerMgr::DrawFunction sDraw = DrawFromLibrary;

LedMgr* Leds()
{
    return LedMgr::GetInstance();
}

void ShowValueMessage(const char* inText)
{
    ValueDisplayerDialog::GetInstance()->ShowMessage(inText);
}

}  // namespace

// Takes a slot from 0 to 3 and creates its controller on first use; the controller then stays in
// the static table. A slot outside the range is reported and gives null.
SequencerMgr* SequencerMgr::GetSlotInstance(int inSlot)
{
    static SequencerMgr* sInstances[kSlotCount] = {};
    if (!UC_ASSERT((inSlot >= 0) && (inSlot < 4)))
        return nullptr;
    if (!sInstances[inSlot])
        sInstances[inSlot] = new SequencerMgr(inSlot);
    return sInstances[inSlot];
}

// CPresetManager counts slots from 1, the controllers from 0.
SequencerMgr* SequencerMgr::GetCurrentInstance()
{
    return GetSlotInstance(CPresetManager::GetCurrentSlot() - 1);
}

// Passing null for either function brings back the standard library one.
void SequencerMgr::SetRandomSource(SeedFunction inSeed, DrawFunction inDraw)
{
    sSeed = inSeed != nullptr ? inSeed : SeedFromClock;
    sDraw = inDraw != nullptr ? inDraw : DrawFromLibrary;
}

SequencerMgr::SequencerMgr(int inSlot) : mSlot(static_cast<uint32_t>(inSlot))
{
    AttachProgramData();
}

void SequencerMgr::IOThreadProcessControl(uint8_t, int16_t) {}

// Dispatches by id range, with the step switches first, then the encoders, then the single
// switches. A value of 0 does nothing, and several switches change meaning between pattern mode
// and sequence mode.
void SequencerMgr::UIThreadProcessControl(uint8_t inControlId, int16_t inValue)
{
    if (inValue == 0 || inControlId < kFirstStepEncoder || inControlId > kLastStepSwitch)
        return;
    if (inControlId >= kFirstStepSwitch) {
        ToggleStep(inControlId - kFirstStepSwitch);
        return;
    }
    // Encoder values are not applied here. This branch just explains why a turn has no effect
    // while the steps cannot be edited.
    if (inControlId < kFirstStepEncoder + kStepsPerHalf) {
        // The lock is tested first because locking also forces pattern mode, which would otherwise
        // hide this message.
        if (IsLocked())
            ShowValueMessage("Press \"Lock\" button to unlock!");
        else if (IsPatternMode())
            ShowValueMessage("Select sequence to edit.");
        return;
    }
    const bool pattern = IsPatternMode();
    switch (inControlId) {
    // In sequence mode this switch picks the Trig row, in pattern mode it toggles the loop; both
    // use the same LED.
    case kLoopSwitch:
        if (!pattern)
            SelectTrigRow();
        else if (IsLoopOn())
            SetLoopOff(true);
        else
            SetLoopOn();
        break;
    case kPlaySwitch:
        // The switch does not change the on/off word here. The word must already hold the new
        // state when this runs.
        if (GetSettingsWord(kOnOffWord) != 0)
            StartSequence(true);
        else
            StopSequence(true);
        PageManager::GetInstance()->SendEventToCurrentPage(kPageEventSeqState, 0, 0);
        break;
    case kCurrentPageSwitch:
        ShowCurrentSequencePage();
        break;
    case kNextPageSwitch:
        ShowNextSequencePage();
        break;
    case kTrack3Switch:
    case kTrack2Switch:
    case kTrack1Switch:
        ToggleTrack(kTrack1Switch - inControlId);
        break;
    case kLockSwitch:
        ToggleLock();
        break;
    case kDivideDownSwitch:
        if (pattern)
            DecreaseLoopDivision();
        else
            SelectAccentRow();
        break;
    case kDivideUpSwitch:
        if (pattern)
            IncreaseLoopDivision();
        else
            SelectSlideRow();
        break;
    default:
        break;
    }
}

void SequencerMgr::ToggleLock()
{
    const bool locked = !IsLocked();
    // The flag has to change before SelectSequence is called, since that method turns every
    // request into pattern mode while the lock is set.
    SetLocked(locked);
    Leds()->SetLed(kLockLed, locked, true, false);
    PageManager* pages = PageManager::GetInstance();
    if (locked) {
        pages->SetPage(kGroovePage);
        SelectSequence(kPatternMode);
        return;
    }
    const int page = pages->GetCurrentPageId();
    // Unlocking on a SEQ page opens the sequence of that page; from another page it goes to the
    // first sequence.
    if (page >= kFirstSeqPage && page < kFirstSeqPage + kSequenceCount) {
        SelectSequence(page - kFirstSeqPage);
        pages->ShowPage();
    } else {
        pages->SetPage(kFirstSeqPage);
        SelectSequence(0);
    }
}

// Steps through a cycle: pattern mode, sequences 0, 1 and 2, then the groove page and pattern mode
// again. When locked, it unlocks and starts at sequence 0.
void SequencerMgr::ShowNextSequencePage()
{
    PageManager* pages = PageManager::GetInstance();
    if (IsLocked()) {
        SetLocked(false);
        Leds()->SetLed(kLockLed, false, true, false);
        pages->SetPage(kFirstSeqPage);
        SelectSequence(0);
    } else if (IsPatternMode()) {
        pages->SetPage(kFirstSeqPage);
        SelectSequence(0);
    } else if (GetCurrentSequence() < kSequenceCount - 1) {
        // Taken before the page change: showing a SEQ page selects its sequence.
        const int next = GetCurrentSequence() + 1;
        pages->SetPage(kFirstSeqPage + next);
        SelectSequence(next);
    } else {
        pages->SetPage(kGroovePage);
        SelectSequence(kPatternMode);
    }
    // SelectSequence returns early if showing the page has already selected the sequence, so the
    // step LEDs are redrawn here in any case.
    RefreshStepLeds(false);
}

void SequencerMgr::ShowCurrentSequencePage()
{
    // Pattern mode has no sequence page of its own, so a sequence is selected first and its page
    // is used below.
    if (IsPatternMode())
        ShowNextSequencePage();
    const int sequence = GetCurrentSequence();
    if (!UC_ASSERT_TEXT((sequence >= 0) && (sequence < 3), "(mCurrentSeqNumber >= 0) && (mCurrentSeqNumber < 3)"))
        return;
    PageManager* pages = PageManager::GetInstance();
    // Showing the page already shown would close its connection popup first, and the page event
    // could then only open it again: the page event alone toggles the popup there.
    if (pages->GetPageId() != kFirstSeqPage + sequence)
        pages->SetPage(kFirstSeqPage + sequence);
    pages->SendEventToCurrentPage(kPageEventSeqShowCurrent, 0, 0);
}

// ---- Transport

void SequencerMgr::SendStartNote(bool inStart, uint8_t inKey, bool inFromIOThread)
{
    // The low half of the status byte carries the slot as a bit and not as a number: a start for
    // slot 2 sends 0x94, a stop 0x84.
    const uint8_t slotBit = static_cast<uint8_t>(1u << mSlot);
    const uint8_t note[4] = {CommandCode_MIDI_EVENT, static_cast<uint8_t>((inStart ? 0x90 : 0x80) + slotBit), inKey,
                             static_cast<uint8_t>(inStart ? 127 : 0)};
    // The flag must match the calling thread, because SendOnLink receives it too.
    if (inFromIOThread) {
        UC_ASSERT_IO_THREAD();
    } else {
        UC_ASSERT_UI_THREAD();
    }
    SendOnLink(IODRIVER_DSP_LINK, note, sizeof(note), inFromIOThread);
}

void SequencerMgr::StartSequence(bool inFromPanel)
{
    if (inFromPanel)
        Leds()->SetLed(kPlayLed, true, true, false);
    SendSequenceStart(false);
}

// Sends nothing unless the sequencer is on and automatic start is set. The key comes from the
// global settings.
void SequencerMgr::SendSequenceStart(bool inFromIOThread)
{
    if (GetSettingsWord(kOnOffWord) == 0 || CGlobalSettings::GetSystemParameter(0, kAutoStartSetting) == 0)
        return;
    const uint8_t key = static_cast<uint8_t>(CGlobalSettings::GetSystemParameter(0, kStartKeySetting));
    int16_t none = kNoStartedKey;
    // The key is stored only if none is held, so a second start before a stop sends no second
    // note.
    if (mStartedKey.compare_exchange_strong(none, key, std::memory_order_relaxed))
        SendStartNote(true, key, inFromIOThread);
}

void SequencerMgr::StopSequence(bool inFromPanel)
{
    SetLoopOff(true);
    if (inFromPanel)
        Leds()->SetLed(kPlayLed, false, true, false);
    // Takes and clears the held key in one step. The stop note therefore goes to the key that was
    // started, even if the setting has changed since, and goes out once.
    const int16_t key = mStartedKey.exchange(kNoStartedKey, std::memory_order_relaxed);
    if (key != kNoStartedKey)
        SendStartNote(false, static_cast<uint8_t>(key), false);
}

// Moves the running light and returns true when a pending pattern change waits for the UI thread
// to commit it. Position -1 means playback has stopped.
bool SequencerMgr::SetPlayPosition(int, int16_t inPosition)
{
    if (inPosition == -1) {
        const bool commitWaits = SetPlaying(false, true);
        RefreshStepLeds(true);
        return commitWaits;
    }
    SetPlaying(true, true);
    // The previous step gets its own LED state back before the next one is inverted.
    const int shown = mShownPlayStep.load(std::memory_order_relaxed);
    if (shown != -1)
        RefreshStepLed(shown, true, true);
    // In sequence mode the light shows only if the position lies in the visible half: position 20
    // needs the second half. Pattern mode shows both halves on the same 16 LEDs, so 20 lights LED
    // 4.
    const bool inShownHalf = (inPosition >= kStepsPerHalf) == IsSecondHalf();
    if (!IsPatternMode() && !inShownHalf) {
        mShownPlayStep.store(-1, std::memory_order_relaxed);
        return false;
    }
    const int step = inPosition % kStepsPerHalf;
    mShownPlayStep.store(step, std::memory_order_relaxed);
    // Inverting keeps the running light visible on lit and dark steps alike; mShownPlayStep
    // remembers which LED to restore.
    Leds()->SetLed(kFirstStepLed + step, !Leds()->GetLed(kFirstStepLed + step), true, true);
    return false;
}

void SequencerMgr::ResetAfterLoad()
{
    SelectSequence(kPatternMode);
    SetLocked(true);
    // SetPlaying can commit a pending change, which stores a shown bank and pattern, so the two
    // resets to -1 have to come after it.
    SetPlaying(false, false);
    mShownBank.store(-1, std::memory_order_relaxed);
    mShownPattern.store(-1, std::memory_order_relaxed);
}

// ---- Binding and state

void SequencerMgr::AttachProgramData()
{
    // Without a program or module the pointers become null. The other methods then treat the
    // pattern as absent and read settings as 0.
    CProgramPreset* program = CPresetManager::GetProgram(static_cast<int32_t>(mSlot) + 1);
    int32_t patternSize = 0;
    int32_t settingsSize = 0;
    int16_t* pattern = program != nullptr ? program->GetModule(kPatternModuleId, &patternSize) : nullptr;
    int16_t* settings = program != nullptr ? program->GetModule(kSettingsModuleId, &settingsSize) : nullptr;
    (void)patternSize;
    (void)settingsSize;
    // The module records are 16-bit words at fixed places of the slot's program.
    mWorkingPattern = reinterpret_cast<SeqPattern*>(pattern);
    mSettings = settings;
    // The cached settings are read through mSettings, so that pointer must be set first.
    mLoopDivision = static_cast<uint16_t>(GetSettingsWord(kLoopDivisionWord));
    mLoopLength = 16;
    mPatternLength = static_cast<uint16_t>(GetSettingsWord(kPatternLengthWord));
    mShownPlayStep.store(-1, std::memory_order_relaxed);
}

// The size is given even when there is no pattern, so callers must test the pointer.
uint8_t* SequencerMgr::GetWorkingPattern(int32_t* outSize)
{
    if (outSize != nullptr)
        *outSize = SeqPattern::kBytes;
    return mWorkingPattern != nullptr ? mWorkingPattern->Bytes() : nullptr;
}

// The index counts pattern words, 0 to 142, and not steps; StepWord turns a step into such an
// index.
int16_t* SequencerMgr::GetStepValue(int32_t inWord)
{
    if (mWorkingPattern == nullptr || inWord < 0 || inWord >= SeqPattern::kWords)
        return nullptr;
    return reinterpret_cast<int16_t*>(mWorkingPattern->Bytes() + 2 * inWord);
}

// Any non-zero word counts as empty here, while SeqPattern::IsEmpty asks for exactly 1.
bool SequencerMgr::IsWorkingPatternEmpty() const
{
    return mWorkingPattern != nullptr && mWorkingPattern->GetWord(SeqPattern::kEmptyWord) != 0;
}

void SequencerMgr::MarkPatternNotEmpty()
{
    if (mWorkingPattern != nullptr)
        mWorkingPattern->SetWord(SeqPattern::kEmptyWord, 0);
}

// Overwrites the bytes in place, since the pattern lives inside the slot's program and its address
// must not change.
void SequencerMgr::ResetWorkingPattern()
{
    if (mWorkingPattern != nullptr)
        std::memcpy(mWorkingPattern->Bytes(), SeqPattern::Default().Bytes(), SeqPattern::kBytes);
}

// A row is two neighbouring words, one for each half. Sequence 1, row 1, second half: 8 + 45 + 6 +
// 1 = word 60.
int SequencerMgr::RowWord(int inSequence, int inRow, int inHalf)
{
    return SeqPattern::SequenceWordIndex(inSequence, kRowWords[inRow] + inHalf);
}

// Step 31 of sequence 2 is 8 + 90 + 13 + 31 = 142, the last word of the pattern.
int SequencerMgr::StepWord(int inSequence, int inStep)
{
    return SeqPattern::SequenceWordIndex(inSequence, SeqPattern::kFirstStep + inStep);
}

bool SequencerMgr::IsRowStep(int inSequence, int inRow, int inStep) const
{
    if (mWorkingPattern == nullptr || inSequence < 0 || inSequence >= kSequenceCount || inStep < 0 ||
        inStep >= SeqPattern::kStepCount)
        return false;
    // Step 20 is bit 4 of the row's second word.
    const uint16_t word = mWorkingPattern->GetWordRelaxed(RowWord(inSequence, inRow, inStep / kStepsPerHalf));
    return ((word >> (inStep % kStepsPerHalf)) & 1) != 0;
}

int32_t SequencerMgr::GetSequenceRange(int inSequence) const
{
    if (mWorkingPattern == nullptr || inSequence < 0 || inSequence >= kSequenceCount)
        return 0;
    // The cast through int16_t keeps the sign, so a stored 0xFFFF reads as -1.
    return static_cast<int16_t>(mWorkingPattern->GetWord(SeqPattern::SequenceWordIndex(inSequence, SeqPattern::kQRange)));
}

void SequencerMgr::SetSequenceRange(int inSequence, int32_t inRange)
{
    if (mWorkingPattern != nullptr && inSequence >= 0 && inSequence < kSequenceCount)
        mWorkingPattern->SetWord(SeqPattern::SequenceWordIndex(inSequence, SeqPattern::kQRange),
                                 static_cast<uint16_t>(inRange));
}

bool SequencerMgr::IsCurrentSequenceQuantized() const
{
    return GetSettingsWord(kFirstQuantizeWord + GetCurrentSequence()) != 0;
}

// Snaps a value to whole semitones within the sequence's range and returns it in units of 48
// semitones. With range 12, 0.3 gives 3.6, rounds to 4 and returns about 0.083.
float SequencerMgr::QuantizeStepValue(int inSequence, float inBipolar) const
{
    const float semitones = std::round(inBipolar * static_cast<float>(GetSequenceRange(inSequence)));
    return semitones / 48.0f;
}

// Also refreshes the cached mPatternLength; IsStepOutOfLength reads the settings word directly and
// does not depend on the cache.
int SequencerMgr::GetSequenceLength()
{
    mPatternLength = static_cast<uint16_t>(GetSettingsWord(kPatternLengthWord));
    return mPatternLength;
}

bool SequencerMgr::IsStepOutOfLength(int inStep) const
{
    // Steps count from 0, so with a length of 16 step 15 is inside and step 16 is outside.
    return inStep >= GetSettingsWord(kPatternLengthWord);
}

void SequencerMgr::SetLoopLength(int inSteps)
{
    mLoopLength = static_cast<uint16_t>(inSteps);
    // A loop of one step cannot be split further; IncreaseLoopDivision checks this flag.
    mDivisionAllowed = inSteps > 1 ? 1 : 0;
    if (UIParameter* division = CurrentSlotParameter(kSettingsModuleId, kLoopDivisionWord))
        division->Refresh(false, 0);
}

int SequencerMgr::GetPatternChangeMode()
{
    mPatternChangeMode = CGlobalSettings::GetSystemParameter(0, kPatternChangeSyncSetting);
    return mPatternChangeMode;
}

// The bank and pattern parameters hold the bytes of the slot's program header; the IO thread's
// LED refresh reads them there, without the UI thread's parameter tables.
int SequencerMgr::GetCurrentBank() const
{
    return GetSelectionByte(ProgramInfo::kPatternBank);
}

int SequencerMgr::GetCurrentPattern() const
{
    return GetSelectionByte(ProgramInfo::kPatternId);
}

// Reads one signed byte of the program header atomically, because both threads use it. Without a
// program the answer is 0.
int SequencerMgr::GetSelectionByte(int inOffset) const
{
    CProgramPreset* program = CPresetManager::GetProgram(static_cast<int32_t>(mSlot) + 1);
    if (program == nullptr)
        return 0;
    const int8_t* byte = reinterpret_cast<const int8_t*>(&program->GetProgramInfo().mBytes[inOffset]);
    return __atomic_load_n(byte, __ATOMIC_RELAXED);
}

void SequencerMgr::SetSelectionParameter(int32_t inParameter, int inValue)
{
    UIParameter* ui_param = SlotParameter(kSelectionModuleId, inParameter);
    if (!UC_ASSERT(ui_param != NULL))
        return;
    ui_param->SetValue(static_cast<int16_t>(inValue), 0, 1, false);
    ui_param->Refresh(false, 0);
}

void SequencerMgr::SetCurrentBankAndPattern(int inBank, int inPattern)
{
    SetSelectionParameter(kBankParameter, inBank);
    SetSelectionParameter(kPatternParameter, inPattern);
}

// -1 stands for nothing shown yet, and the selected bank is then the answer.
int SequencerMgr::GetShownBank() const
{
    const int bank = mShownBank.load(std::memory_order_relaxed);
    return bank == -1 ? GetCurrentBank() : bank;
}

int SequencerMgr::GetShownPattern() const
{
    const int pattern = mShownPattern.load(std::memory_order_relaxed);
    return pattern == -1 ? GetCurrentPattern() : pattern;
}

// While a change is pending the selection already names the new pattern and the shown values the
// old one. With nothing pending this gives -1.
int SequencerMgr::GetPendingBank() const
{
    return IsChangeCommitted() ? -1 : GetCurrentBank();
}

int SequencerMgr::GetPendingPattern() const
{
    return IsChangeCommitted() ? -1 : GetCurrentPattern();
}

// Compares all 286 bytes, so a different empty word or header counts as a modification too.
bool SequencerMgr::IsPatternModified() const
{
    const SeqPattern* stored = SequenceManager::GetInstance()->GetPattern(GetCurrentBank(), GetCurrentPattern());
    return mWorkingPattern != nullptr && stored != nullptr &&
           std::memcmp(mWorkingPattern->Bytes(), stored->Bytes(), SeqPattern::kBytes) != 0;
}

// Settings that are not bound read as 0. The word index is not checked, so callers must pass one
// that lies inside the module.
int16_t SequencerMgr::GetSettingsWord(int32_t inWord) const
{
    return mSettings != nullptr ? __atomic_load_n(mSettings + inWord, __ATOMIC_RELAXED) : 0;
}

void SequencerMgr::SetSettingsWord(int32_t inWord, int16_t inValue)
{
    if (mSettings != nullptr)
        __atomic_store_n(mSettings + inWord, inValue, __ATOMIC_RELAXED);
}

UIParameter* SequencerMgr::SlotParameter(int32_t inModuleId, int32_t inParameter) const
{
    return UIParameterManager::GetInstance()->GetUIParameter(static_cast<int32_t>(mSlot) + 1, inModuleId, inParameter);
}

// Addresses the slot selected on the panel, which can differ from this controller's slot;
// SlotParameter addresses the latter.
UIParameter* SequencerMgr::CurrentSlotParameter(int32_t inModuleId, int32_t inParameter) const
{
    return UIParameterManager::GetInstance()->GetUIParameter(CPresetManager::GetCurrentSlot(), inModuleId, inParameter);
}

bool SequencerMgr::IsCurrentSlot() const
{
    return static_cast<int>(mSlot) + 1 == CPresetManager::GetCurrentSlot();
}

// ---- Modes

void SequencerMgr::SelectSequence(int inSequence)
{
    // While locked, every request becomes pattern mode.
    const int sequence = IsLocked() ? kPatternMode : inSequence;
    if (IsPatternMode()) {
        if (sequence == kPatternMode)
            return;
        mCurrentSeqNumber.store(static_cast<uint8_t>(sequence), std::memory_order_relaxed);
        mPatternMode.store(0, std::memory_order_relaxed);
    } else if (sequence == kPatternMode) {
        // Pattern mode keeps the sequence number at 0, so methods that index by it stay in range.
        mCurrentSeqNumber.store(0, std::memory_order_relaxed);
        mPatternMode.store(1, std::memory_order_relaxed);
    } else {
        if (sequence == GetCurrentSequence())
            return;
        mCurrentSeqNumber.store(static_cast<uint8_t>(sequence), std::memory_order_relaxed);
    }
    AfterModeChange();
}

// The step controllers are bound again because they now act on another sequence or on none, and
// then the three LED groups are redrawn.
void SequencerMgr::AfterModeChange()
{
    HardControllerManager::GetInstance()->BindSequencerControllers(CPresetManager::GetCurrentSlot());
    RefreshSequenceLeds(true, false);
    RefreshRowLeds(true, false);
    RefreshStepLeds(false);
}

void SequencerMgr::SelectRow(int inRow)
{
    mSelectedRow.store(static_cast<uint8_t>(inRow), std::memory_order_relaxed);
    RefreshRowLeds(true, false);
    RefreshStepLeds(false);
}

bool SequencerMgr::ToggleHalf()
{
    const uint8_t half = IsSecondHalf() ? 0 : 1;
    mSecondHalf.store(half, std::memory_order_relaxed);
    // In pattern mode the step LEDs show patterns and not steps, so just the flag changes. The
    // page is told in both modes.
    if (!IsPatternMode()) {
        RefreshStepLeds(false);
        HardControllerManager::GetInstance()->BindSequencerControllers(CPresetManager::GetCurrentSlot());
    }
    PageManager::GetInstance()->SendEventToCurrentPage(kPageEventSeqHalf, half, 0);
    return half != 0;
}

// ---- Editing

void SequencerMgr::ToggleStep(int inStep)
{
    if (inStep < 0 || inStep >= kStepsPerHalf)
        return;
    // In pattern mode the 16 switches select a pattern of the current bank instead of editing
    // steps.
    if (IsPatternMode()) {
        // With nothing shown yet the selected pattern counts as shown, so pressing its own switch
        // does not select it again.
        if (mShownPattern.load(std::memory_order_relaxed) == -1)
            mShownPattern.store(GetCurrentPattern(), std::memory_order_relaxed);
        if (inStep == mShownPattern.load(std::memory_order_relaxed))
            return;
        SetSelectionParameter(kPatternParameter, inStep);
        return;
    }
    if (mWorkingPattern == nullptr)
        return;
    const int word = RowWord(GetCurrentSequence(), GetSelectedRow(), IsSecondHalf() ? 1 : 0);
    // Flips one bit: with 0x0005 in the row, step 2 gives 0x0001. The new word then goes to the
    // LED, the listeners and the DSP, so that all agree with the pattern.
    const uint16_t value = static_cast<uint16_t>(mWorkingPattern->GetWordRelaxed(word) ^ (1u << inStep));
    mWorkingPattern->SetWordRelaxed(word, value);
    Leds()->SetLed(kFirstStepLed + inStep, ((value >> inStep) & 1) != 0, true, false);
    if (UIParameter* parameter = SlotParameter(kPatternModuleId, word))
        parameter->NotifyListeners();
    SendPatternParam(word, static_cast<int16_t>(value));
}

void SequencerMgr::ToggleTrack(int inSequence)
{
    if (mWorkingPattern == nullptr || inSequence < 0 || inSequence >= kSequenceCount)
        return;
    const int word = SeqPattern::SequenceWordIndex(inSequence, SeqPattern::kSeqActive);
    // Any value other than 1 counts as inactive and becomes 1.
    const uint16_t active = mWorkingPattern->GetWord(word) == 1 ? 0 : 1;
    mWorkingPattern->SetWord(word, active);
    Leds()->SetLed(kFirstTrackLed + inSequence, active != 0, true, false);
    SendPatternParam(word, static_cast<int16_t>(active));
    // The sequence's bit is flipped and not copied from the new state, so the two words stay in
    // step only if they agreed before.
    const int16_t used = static_cast<int16_t>(GetSettingsWord(kUsedPatternWord) ^ (1 << inSequence));
    SetSettingsWord(kUsedPatternWord, used);
    SendSettingsParam(kUsedPatternWord, used);
    PageManager::GetInstance()->SendEventToCurrentPage(kPageEventSeqState, inSequence, active);
}

void SequencerMgr::RandomizeSteps()
{
    if (mWorkingPattern == nullptr)
        return;
    sSeed();
    const int sequence = GetCurrentSequence();
    const int half = IsSecondHalf() ? 1 : 0;
    const bool quantized = IsCurrentSequenceQuantized();
    uint16_t rows[3] = {};
    // The rows are collected in local words and written once after the loop, so the IO thread
    // never reads a half-drawn row.
    for (int row = 0; row < 3; ++row)
        rows[row] = mWorkingPattern->GetWordRelaxed(RowWord(sequence, row, half));
    // Compared with a draw from 0 to 127, these give about 66 % Trig and 27 % each for Accent and
    // Slide.
    constexpr int kThresholds[3] = {85, 35, 35};
    for (int n = 0; n < kStepsPerHalf; ++n) {
        int value;
        if (quantized) {
            // Multiplying before dividing keeps the precision: offset 12 gives 4064 + 8128 =
            // 12192, 24 gives 16256 and -24 gives 0. The division drops fractions, so offset 7
            // gives 2370 + 8128 = 10498.
            value = kRandomOffsets[sDraw() % 17] * kCentreValue / 24 + kCentreValue;
        } else {
            // The sum of two draws from 0 to 8127 reaches at most 16254 and falls near the centre
            // more often than at the ends.
            value = sDraw() % kCentreValue;
            value += sDraw() % kCentreValue;
        }
        mWorkingPattern->SetWordRelaxed(StepWord(sequence, half * kStepsPerHalf + n), static_cast<uint16_t>(value));
        for (int row = 0; row < 3; ++row) {
            const uint16_t bit = static_cast<uint16_t>(1u << n);
            // The bit is set or cleared on every draw, so nothing of the old row survives.
            rows[row] = (sDraw() & 127) < kThresholds[row] ? (rows[row] | bit) : (rows[row] & ~bit);
        }
    }
    for (int row = 0; row < 3; ++row)
        mWorkingPattern->SetWordRelaxed(RowWord(sequence, row, half), rows[row]);
    AfterStepsChanged();
}

// Resets the visible half of the sequence and leaves the other half alone. Cleared steps still
// trigger, at the centre value and without accent or slide.
void SequencerMgr::ClearSteps()
{
    if (mWorkingPattern == nullptr)
        return;
    const int sequence = GetCurrentSequence();
    const int half = IsSecondHalf() ? 1 : 0;
    for (int n = 0; n < kStepsPerHalf; ++n)
        mWorkingPattern->SetWordRelaxed(StepWord(sequence, half * kStepsPerHalf + n), kCentreValue);
    mWorkingPattern->SetWordRelaxed(RowWord(sequence, kTrigRow, half), kAllSteps);
    mWorkingPattern->SetWordRelaxed(RowWord(sequence, kAccentRow, half), 0);
    mWorkingPattern->SetWordRelaxed(RowWord(sequence, kSlideRow, half), 0);
    AfterStepsChanged();
}

void SequencerMgr::AfterStepsChanged()
{
    // Many words have changed, so the whole pattern is sent at once instead of word by word.
    // Callers have already checked that mWorkingPattern is not null.
    ApplyPattern(mWorkingPattern->Bytes(), false, false);
    RefreshPatternParameters();
    RefreshStepLeds(false);
}

void SequencerMgr::LoadPattern(int inBank, int inPattern, bool inAsAddModule)
{
    const SeqPattern* stored = SequenceManager::GetInstance()->GetPattern(inBank, inPattern);
    if (mWorkingPattern == nullptr || stored == nullptr)
        return;
    // With a pending change the shown bank and pattern keep their old values until
    // CommitPatternChange. Otherwise they follow at once, taken from the selection and not from
    // the arguments, so the selection must be up to date before this call.
    if (IsPlaying() && GetPatternChangeMode() == kWaitForDsp) {
        mChangeCommitted.store(0, std::memory_order_release);
    } else {
        mShownPattern.store(GetCurrentPattern(), std::memory_order_relaxed);
        mShownBank.store(GetCurrentBank(), std::memory_order_relaxed);
    }
    std::memcpy(mWorkingPattern->Bytes(), stored->Bytes(), SeqPattern::kBytes);
    ApplyPattern(mWorkingPattern->Bytes(), false, inAsAddModule);
    HardControllerManager::GetInstance()->BindSequencerControllers(CPresetManager::GetCurrentSlot());
    if (IsPatternMode())
        RefreshStepLeds(false);
    else
        RefreshRowLeds(true, false);
    RefreshPatternParameters();
}

// Converts the pattern into the DSP block of the slot's program and sends that block. The pattern
// passed in is not changed; without a program or block nothing is sent.
void SequencerMgr::ApplyPattern(const uint8_t* inPattern, bool inScheduled, bool inAsAddModule)
{
    const int32_t target = static_cast<int32_t>(mSlot) + 1;
    CProgramPreset* program = CPresetManager::GetProgram(target);
    if (program == nullptr || inPattern == nullptr)
        return;
    uint8_t* block = program->GetModuleDspBlocks().GetBlock(kPatternModuleId);
    if (!UC_ASSERT_TEXT(block != NULL, "params != NULL"))
        return;
    // The descriptor goes into the block before the converted words, so that the block is complete
    // when it is sent.
    CPresetManager::FillModuleDescriptor(kPatternModuleId, target, block);
    block[4] &= 1;
    ParametersHelpers::SqceModuleToDsp(ConversionRecord(reinterpret_cast<const int16_t*>(inPattern), SeqPattern::kWords),
                                       ModuleDspBlock(block, ModuleDspBlocks::GetBlockSize(kPatternModuleId)));
    UI_SendNativeChunkToDsp(target, kPatternModuleId, inScheduled, inAsAddModule);
}

bool SequencerMgr::StorePattern(int inBank, int inPattern, bool inKeepEmptyFlag)
{
    if (mWorkingPattern == nullptr)
        return false;
    // The empty word is cleared before the library copies the bytes, so the stored pattern counts
    // as used. This copy puts the word back if the save fails.
    const uint16_t emptyWord = mWorkingPattern->GetWord(SeqPattern::kEmptyWord);
    if (!inKeepEmptyFlag)
        MarkPatternNotEmpty();
    if (!SequenceManager::GetInstance()->StorePattern(mWorkingPattern->Bytes(), inBank, inPattern)) {
        mWorkingPattern->SetWord(SeqPattern::kEmptyWord, emptyWord);
        return false;
    }
    RefreshStepLeds(false);
    // The selection moves only after the save has succeeded.
    SetCurrentBankAndPattern(inBank, inPattern);
    return true;
}

void SequencerMgr::StoreCurrentPattern(bool inKeepEmptyFlag)
{
    StorePattern(GetCurrentBank(), GetCurrentPattern(), inKeepEmptyFlag);
}

bool SequencerMgr::SwapPatterns(int inBankA, int inPatternA, int inBankB, int inPatternB)
{
    if (inBankA == inBankB && inPatternA == inPatternB)
        return true;
    SequenceManager* library = SequenceManager::GetInstance();
    const SeqPattern* a = library->GetPattern(inBankA, inPatternA);
    const SeqPattern* b = library->GetPattern(inBankB, inPatternB);
    if (a == nullptr || b == nullptr)
        return false;
    // Both patterns are copied because a and b point into the library, where the first store
    // overwrites *a before it is written to place B.
    const SeqPattern first = *a;
    const SeqPattern second = *b;
    if (!library->StorePattern(second.Bytes(), inBankA, inPatternA))
        return false;
    if (library->StorePattern(first.Bytes(), inBankB, inPatternB))
        return true;
    // The second store failed, so place A gets its own pattern back and the swap leaves both
    // places as they were.
    library->StorePattern(first.Bytes(), inBankA, inPatternA);
    return false;
}

// Saves the working pattern at its present place and then swaps that place with the target. From
// bank 0 pattern 1 to bank 8 pattern 5, the target ends up with the working pattern and bank 0
// pattern 1 with what the target held.
bool SequencerMgr::SaveBySwap(int inBank, int inPattern)
{
    if (mWorkingPattern == nullptr)
        return false;
    const int bank = GetCurrentBank();
    const int pattern = GetCurrentPattern();
    const SeqPattern* stored = SequenceManager::GetInstance()->GetPattern(bank, pattern);
    if (stored == nullptr)
        return false;
    // Needed to undo the first store if the swap fails; stored points into the library and would
    // show the new content by then.
    const SeqPattern kept = *stored;
    const uint16_t emptyWord = mWorkingPattern->GetWord(SeqPattern::kEmptyWord);
    MarkPatternNotEmpty();
    SequenceManager* library = SequenceManager::GetInstance();
    if (!library->StorePattern(mWorkingPattern->Bytes(), bank, pattern)) {
        mWorkingPattern->SetWord(SeqPattern::kEmptyWord, emptyWord);
        return false;
    }
    if (!SwapPatterns(bank, pattern, inBank, inPattern)) {
        library->StorePattern(kept.Bytes(), bank, pattern);
        mWorkingPattern->SetWord(SeqPattern::kEmptyWord, emptyWord);
        return false;
    }
    SetCurrentBankAndPattern(inBank, inPattern);
    return true;
}

// Ends a pending change: the loop goes off, listeners are told, and the LEDs move from the old
// pattern to the new one.
void SequencerMgr::CommitPatternChange(int inFromIOThread)
{
    const bool fromIO = inFromIOThread != 0;
    SetLoopOff(false);
    UIParameter* ui_param = SlotParameter(kSelectionModuleId, kSignalParameter);
    if (UC_ASSERT(ui_param != NULL))
        ui_param->NotifyListeners();
    mChangeCommitted.store(1, std::memory_order_release);
    const int current = GetCurrentPattern();
    const int shown = mShownPattern.load(std::memory_order_relaxed);
    // The step LEDs belong to the slot selected on the panel, so another slot's change must not
    // touch them.
    if (IsCurrentSlot() && shown != -1 && shown >= 0 && shown < kStepsPerHalf) {
        // LEDs are sent in groups of eight. For patterns 3 and 5 the send in StopBlink covers
        // both; for 3 and 12 the old LED lies in the other group and needs its own send.
        Leds()->SetLed(kFirstStepLed + shown, false, shown / 8 != current / 8, fromIO);
        Leds()->StopBlink(kFirstStepLed + current, true, fromIO);
    }
    // Stored last, because the LED code above still needs the old shown pattern.
    mShownPattern.store(current, std::memory_order_relaxed);
    mShownBank.store(GetCurrentBank(), std::memory_order_relaxed);
}

// Returns true only when playback stops on the IO thread with a change pending; on the UI thread
// the commit happens here.
bool SequencerMgr::SetPlaying(bool inPlaying, bool inFromIOThread)
{
    mPlaying.store(inPlaying ? 1 : 0, std::memory_order_relaxed);
    if (inPlaying || IsChangeCommitted())
        return false;
    // The IO thread leaves the commit to the UI thread: its caller posts it.
    if (inFromIOThread)
        return true;
    CommitPatternChange(0);
    return false;
}

void SequencerMgr::SetLoopOn()
{
    // A loop that is already on is left alone, so its parameter is not set twice.
    if (mLoopOn != 0)
        return;
    mLoopOn = 1;
    UIParameter* loop = CurrentSlotParameter(kSettingsModuleId, kLoopOnOffWord);
    if (loop != nullptr) {
        loop->SetValue(1, 0, 1, false);
        loop->Refresh(false, 0);
    }
    Leds()->SetLed(kTrigLed, true, true, false);
    ValueDisplayerDialog::GetInstance()->ShowParameter(loop);
}

void SequencerMgr::SetLoopOff(bool inShowValue)
{
    if (mLoopOn == 0)
        return;
    mLoopOn = 0;
    // Uses this controller's own slot, since stopping or committing can concern a slot that is not
    // the selected one. The LED is therefore guarded by IsCurrentSlot.
    UIParameter* loop = SlotParameter(kSettingsModuleId, kLoopOnOffWord);
    if (loop != nullptr) {
        loop->SetValue(0, 0, 1, false);
        loop->Refresh(false, 0);
    }
    if (IsCurrentSlot())
        Leds()->SetLed(kTrigLed, false, true, false);
    if (inShowValue)
        ValueDisplayerDialog::GetInstance()->ShowParameter(loop);
}

// The loop panel and the division's value label redraw from the notification.
void SequencerMgr::SetAndNotify(UIParameter* ioParameter, int16_t inValue)
{
    ioParameter->SetValue(inValue, 0, 1, false);
    ioParameter->NotifyListeners();
}

void SequencerMgr::IncreaseLoopDivision()
{
    UIParameter* division = CurrentSlotParameter(kSettingsModuleId, kLoopDivisionWord);
    // Set by SetLoopLength for loops of one step; the message comes before the upper limit is
    // looked at.
    if (mDivisionAllowed == 0) {
        ShowValueMessage("The loop can't be divided anymore!");
        return;
    }
    if (mLoopDivision >= kMaxLoopDivision || division == nullptr)
        return;
    // The new value builds on the parameter and not on the cached copy, which then takes it over.
    mLoopDivision = static_cast<uint16_t>(division->GetValue() + 1);
    SetAndNotify(division, static_cast<int16_t>(mLoopDivision));
    ValueDisplayerDialog::GetInstance()->ShowParameter(division);
}

void SequencerMgr::DecreaseLoopDivision()
{
    UIParameter* division = CurrentSlotParameter(kSettingsModuleId, kLoopDivisionWord);
    // Division 0 is the lowest value, so the subtraction below is not reached from there.
    if (mLoopDivision == 0) {
        ShowValueMessage("1/2 is the minimal division!");
        return;
    }
    if (division == nullptr)
        return;
    mLoopDivision = static_cast<uint16_t>(division->GetValue() - 1);
    SetAndNotify(division, static_cast<int16_t>(mLoopDivision));
    ValueDisplayerDialog::GetInstance()->ShowParameter(division);
}

void SequencerMgr::SendSettingsParam(int32_t inWord, int16_t inValue)
{
    UI_SendParameterToDsp(static_cast<int32_t>(mSlot) + 1, kSettingsModuleId, inWord, inValue, false);
}

void SequencerMgr::SendPatternParam(int32_t inWord, int16_t inValue)
{
    UI_SendParameterToDsp(static_cast<int32_t>(mSlot) + 1, kPatternModuleId, inWord, inValue, false);
}

// Notifies the listeners of the selected slot's pattern parameters, whose numbers are pattern word
// indexes. The range and active words of a sequence, 8 and 9 in the first one, are left out.
void SequencerMgr::RefreshPatternParameters()
{
    const int32_t target = CPresetManager::GetCurrentSlot();
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    auto notify = [&](int32_t inWord) {
        if (UIParameter* parameter = parameters->GetUIParameter(target, kPatternModuleId, inWord))
            parameter->NotifyListeners();
    };
    for (int k = 0; k < kSequenceCount; ++k) {
        const int base = SeqPattern::kSequenceWords * k;
        for (int half = 0; half < 2; ++half) {
            // The constants already include the 8 words before the first sequence: 14 is the
            // accent row, 16 the glide row, 18 the gate row and 21 the first step.
            notify(base + 14 + half);
            notify(base + 16 + half);
            notify(base + 18 + half);
            for (int n = 0; n < kStepsPerHalf; ++n)
                notify(base + 21 + half * kStepsPerHalf + n);
        }
        for (int word : {11, 13, 12, 10, 20})
            notify(base + word);
    }
}

// ---- LEDs

void SequencerMgr::RefreshStepLed(int inStep, bool inSend, bool inFromIOThread)
{
    const int led = kFirstStepLed + inStep;
    // In pattern mode the selected pattern is lit and blinks while its change is pending, the
    // shown one stays lit until the commit, and the others are dark.
    if (IsPatternMode()) {
        if (inStep == GetCurrentPattern()) {
            Leds()->SetLed(led, true, inSend, inFromIOThread);
            if (!IsChangeCommitted())
                Leds()->SetBlink(led, kBlinkPeriod);
        } else if (inStep == mShownPattern.load(std::memory_order_relaxed)) {
            Leds()->StopBlink(led, false, inFromIOThread);
            Leds()->SetLed(led, true, inSend, inFromIOThread);
        } else {
            Leds()->StopBlink(led, false, inFromIOThread);
            Leds()->SetLed(led, false, inSend, inFromIOThread);
        }
        return;
    }
    const int step = inStep + (IsSecondHalf() ? kStepsPerHalf : 0);
    Leds()->SetLed(led, IsRowStep(GetCurrentSequence(), GetSelectedRow(), step), inSend, inFromIOThread);
}

void SequencerMgr::RefreshStepLeds(bool inFromIOThread)
{
    // Sending waits for the last LED of each group of eight, so 16 changes need two sends.
    for (int n = 0; n < kStepsPerHalf; ++n)
        RefreshStepLed(n, n == 7 || n == 15, inFromIOThread);
    // Every LED now has its own state again, so no inverted step is left to restore.
    mShownPlayStep.store(-1, std::memory_order_relaxed);
}

void SequencerMgr::RefreshRowLeds(bool inSend, bool inFromIOThread)
{
    const bool pattern = IsPatternMode();
    const int row = GetSelectedRow();
    // The first two changes are not sent by themselves; inSend applies to the last one, after all
    // three are set.
    Leds()->SetLed(kTrigLed, !pattern && row == kTrigRow, false, inFromIOThread);
    Leds()->SetLed(kAccentLed, !pattern && row == kAccentRow, false, inFromIOThread);
    Leds()->SetLed(kSlideLed, !pattern && row == kSlideRow, inSend, inFromIOThread);
}

void SequencerMgr::RefreshSequenceLeds(bool inSend, bool inFromIOThread)
{
    // The loop runs from the pattern-mode LED through the last sequence LED, so those ids must
    // stay next to each other. One of them is then lit.
    for (int led = kPatternModeLed; led < kFirstSequenceLed + kSequenceCount; ++led)
        Leds()->SetLed(led, false, false, inFromIOThread);
    const int led = IsPatternMode() ? kPatternModeLed : kFirstSequenceLed + GetCurrentSequence();
    Leds()->SetLed(led, true, inSend, inFromIOThread);
}

void SequencerMgr::RefreshLeds()
{
    RefreshStepLeds(false);
    RefreshRowLeds(false, false);
    Leds()->SetLed(kLockLed, IsLocked(), false, false);
    Leds()->SetLed(kPlayLed, GetSettingsWord(kOnOffWord) != 0, true, false);
    for (int k = 0; k < kSequenceCount; ++k) {
        // Active means exactly 1, the same test ToggleTrack makes; without a working pattern the
        // track LEDs are dark.
        const bool active =
            mWorkingPattern != nullptr &&
            mWorkingPattern->GetWord(SeqPattern::SequenceWordIndex(k, SeqPattern::kSeqActive)) == 1;
        Leds()->SetLed(kFirstTrackLed + k, active, false, false);
    }
    RefreshSequenceLeds(true, false);
}

}  // namespace UC
