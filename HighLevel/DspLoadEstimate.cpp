// The DSP-load estimate: a cost per present voice module, a cost per oscillator by waveform, synth
// type and connections, and a pitch cost of saw and rectangle oscillators by the highest note.
#include "HighLevel/DspLoadEstimate.h"

#include <mutex>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/ConnectionDialog.h"
#include "HighLevel/SequencerMgr.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"

namespace UC {
namespace {

// Estimates the DSP load of a program for two base notes, 96 and 127, and keeps both figures for
// lock-free reading. ComputeDspLoad clears the program's work state, walks its voice modules and
// adds their fixed costs to mBase, while AnalyseOscillator also records what makes an oscillator's
// cost depend on pitch. EstimateOscillatorLoad then runs once per base note on that finished
// state, and SetDspLoadFigures publishes the results. The work state is shared static memory, so
// both phases run under the program's mutex.
constexpr int32_t kProgramCount = 4;
constexpr int32_t kOscillatorCount = 9;
constexpr int32_t kListSize = 64;
constexpr int32_t kMaxOscillatorConnections = 80;
constexpr int32_t kKeyboardId = 0;
constexpr int32_t kSequencerId = 55;
constexpr int32_t kProgramHeaderId = 57;
constexpr int32_t kArpeggioId = 69;
constexpr int32_t kWhiteNoise = 4;

// Both figures are -1 until a first result is stored. Each is atomic on its own, so a reader
// between the two stores can see one new and one old figure.
struct LoadFigures
{
    std::atomic<int32_t> mFigure96{-1};
    std::atomic<int32_t> mFigure127{-1};
};

struct PitchRow
{
    int32_t mUpToNote;
    int32_t mSaw;
    int32_t mRect;
};

// Rows must ascend by note, because PitchCost takes the first one whose limit is not below the
// note. Note 96 costs a saw 4225 and note 97 already 4875. The last limit is the largest int32, so
// there is a row for any note.
constexpr PitchRow kPitchLoad[] = {
    {72, 3775, 3925},  {84, 3775, 4675},  {96, 4225, 5350},       {108, 4875, 6150},
    {120, 6375, 8650}, {132, 9175, 13800}, {0x7FFFFFFF, 10025, 15925},
};

// Bytes of the kinds that voice modules hold; the oscillator and the filter are costed apart.
struct KindCost
{
    ModuleKind mKind;
    uint8_t mCost;
};

constexpr KindCost kModuleLoadCost[] = {
    {2, 1}, {3, 25}, {4, 23}, {6, 5}, {7, 5}, {8, 3}, {9, 4}, {13, 21}, {14, 20}, {16, 6}, {62, 1}, {67, 26},
    {72, 70}, {73, 3},
};

// The work state of one program index; the references point into the program's connection list.
struct WorkState
{
    // Sum of the costs that do not depend on the note, in the units of LoadUnits.
    int32_t mBase;
    const ConnectionDescriptor* mFrequency[kOscillatorCount][kListSize];
    int32_t mFrequencyCount[kOscillatorCount];
    // Kept apart from the other pitch sources because these connections count only while the
    // sequencer is on, which is decided later in EstimateOscillatorLoad.
    const ConnectionDescriptor* mSequencer[kOscillatorCount][kListSize];
    int32_t mSequencerCount[kOscillatorCount];
    // Zero-based index of the oscillator that syncs this one, or -1 for none.
    int32_t mSyncPartner[kOscillatorCount];
    // Marks an oscillator whose wave cost comes from the pitch table. At most one of the saw and
    // rectangle marks is set; with neither, mBase already holds the whole cost.
    uint8_t mSaw[kOscillatorCount];
    uint8_t mRect[kOscillatorCount];
};

LoadFigures sFigures[kProgramCount];
WorkState sWork[kProgramCount];
std::mutex sWorkMutex[kProgramCount];

bool IsProgramIndex(int32_t inProgramIndex)
{
    return inProgramIndex >= 0 && inProgramIndex < kProgramCount;
}

// A kind missing from the table costs 0 here, yet the module still adds its share of the flat
// charge per present module.
int32_t KindLoadCost(ModuleKind inKind)
{
    for (const KindCost& row : kModuleLoadCost)
        if (row.mKind == inKind)
            return row.mCost;
    return 0;
}

// Takes the bit pattern of an IEEE single: 0x3FE00000 is 1.75 and gives 875 units.
int32_t Units(uint32_t inBits)
{
    return LoadUnits(SoftSingle::FromBits(inBits));
}

void Append(const ConnectionDescriptor* (&ioList)[kListSize], int32_t& ioCount, const ConnectionDescriptor* inEntry)
{
    // A stored program may bring more than the list holds; the rest is not counted.
    if (ioCount < kListSize)
        ioList[ioCount++] = inEntry;
}

// Requires an oscillator id from 1 to 9, since id - 1 indexes the work arrays, and a work state
// already cleared by ComputeDspLoad.
void AnalyseOscillator(int32_t inProgramIndex, const CProgramPreset& inProgram, int32_t inId, const int16_t* inRecord,
                       int32_t inSynthType)
{
    WorkState& work = sWork[inProgramIndex];
    const int32_t o = inId - 1;
    const GUIConnectionManager& connections = inProgram.GetConnections();
    int32_t indices[kMaxOscillatorConnections];
    // Goes in as the capacity of the index array and is afterwards used as the number of
    // connections found.
    int32_t count = kMaxOscillatorConnections;
    connections.GetConnectionsOfModule(inId, false, indices, count);
    int32_t audio = 0;
    int32_t other = 0;
    bool audioSeen = false;
    bool syncIn = false;
    bool syncOut = false;
    for (int32_t n = 0; n < count; ++n) {
        const ConnectionDescriptor& c = connections.GetConnection(indices[n]);
        // Here the oscillator is the source of the connection. That costs nothing by itself, but
        // use of output port 1 is noted for the sync charge at the end.
        if (c.GetInputModuleId() != inId) {
            syncOut = syncOut || c.GetOutputPort() == 1;
            continue;
        }
        const int32_t source = c.GetOutputModuleId();
        if (c.GetInputPort() == 0) {
            // Keyboard pitch is already represented by the base note, so it adds neither cost nor
            // note rise.
            if (source == kKeyboardId)
                continue;
            if (source == kSequencerId) {
                Append(work.mSequencer[o], work.mSequencerCount[o], &c);
                continue;
            }
            // A pitch source counts twice: its connection cost goes into mBase below, and its
            // amount later raises the note in EstimateOscillatorLoad.
            Append(work.mFrequency[o], work.mFrequencyCount[o], &c);
            if (IsAudioSourcePort(inProgram.GetSlot(), source, c.GetOutputPort())) {
                ++audio;
                audioSeen = true;
            } else {
                ++other;
            }
        } else if (c.GetInputPort() == 3) {
            syncIn = true;
            // Only an oscillator's sync output can feed it; anything else leaves no partner.
            if (source >= 1 && source <= kOscillatorCount)
                work.mSyncPartner[o] = source - 1;
        } else {
            ++other;
        }
    }
    // The 2.2 is charged once, as soon as there is any audio-rate pitch source, plus 0.9 for each:
    // two sources make 4.0, or 2000 units. Without the test, oscillators with no such source would
    // pay the 2.2 as well.
    if (audio > 0) {
        const SoftSingle s = SoftSingle::Float32AddNearest(
            SoftSingle::Float32MulNearest(SoftSingle::FromIntNearest(audio), SoftSingle::FromBits(0x3F666666)),
            SoftSingle::FromBits(0x400CCCCD));
        work.mBase += LoadUnits(s);
    }
    // 0.18 for each remaining connection, so five make 0.9, about 450 units. Sync, keyboard and
    // sequencer pitch connections are not in this count.
    work.mBase += LoadUnits(
        SoftSingle::Float32MulNearest(SoftSingle::FromIntNearest(other), SoftSingle::FromBits(0x3E3851EC)));
    if (inSynthType != 0)
        work.mBase += Units(0x3FE00000);  // 1.75
    const int16_t wave = inRecord[12];
    if (wave == kWhiteNoise) {
        work.mBase += Units(0x40880000);  // 4.25
        // Noise has no pitch-dependent part, and leaving here also skips the charge for the sync
        // output.
        return;
    }
    // Selects the flat costs. For waves 3 and 7, whose own cost is fixed, it matters only for the
    // sync output charge below.
    const bool full = wave == 3 || wave == 7 || inSynthType == 0 || audioSeen;
    switch (wave) {
    case 0:
    case 1:
    case 8:
    case 9:
        // Incoming sync forces the pitch-dependent path even when full is set, because the cost
        // then follows the higher note of the oscillator and its sync partner.
        if (full && !syncIn) {
            work.mBase += wave == 0 ? Units(0x40DCCCCD) : Units(0x4101999A);  // 6.9, 8.1
        } else {
            if (syncIn)
                work.mBase += Units(0x404CCCCD);  // 3.2
            (wave == 0 ? work.mSaw : work.mRect)[o] = 1;
        }
        break;
    case 2:
        work.mBase += full ? Units(0x41266666) : Units(0x40C00000);  // 10.4, 6.0
        break;
    case 3:
    case 7:
        work.mBase += Units(0x4101999A) + Units(0x40733333);  // 8.1 + 3.8
        break;
    default:
        break;
    }
    if (syncOut)
        work.mBase += full ? Units(0x40600000) : Units(0x3FE66666);  // 3.5, 1.8
}

int32_t PitchCost(int32_t inNote, bool inSaw)
{
    for (const PitchRow& row : kPitchLoad)
        if (inNote <= row.mUpToNote)
            return inSaw ? row.mSaw : row.mRect;
    return 0;
}

// Converts a connection amount into notes. The factor is 1/16256, so an amount of 16256 raises the
// note by about 24 at polarity 1 and about 48 otherwise. The final + 1 applies to small amounts
// too: an amount of 0 gives 1.
int32_t NoteRise(const ConnectionDescriptor& inConnection, bool inTestSign)
{
    const SoftSingle x = SoftSingle::FromInt(static_cast<int16_t>(inConnection.GetAmount())) *
                         SoftSingle::FromBits(0x38810204);
    SoftSingle scale = SoftSingle::FromBits(0x41C00000);  // 24.0
    if (inConnection.GetPolarity() != 1) {
        // With inTestSign a negative amount is ignored at the wider range; sequencer connections
        // pass false, and theirs may lower the note.
        if (inTestSign && (x.SignedBits() < 0))
            return 0;
        scale = SoftSingle::FromBits(0x42400000);  // 48.0
    }
    return SoftSingle::ToInt(x * scale) + 1;
}

// Only reads the work state, so it can run for several base notes after one analysis. The caller
// must hold the program's mutex and have analysed the oscillators first.
int32_t EstimateOscillatorLoad(int32_t inProgramIndex, const CProgramPreset& inProgram, int32_t inBaseNote)
{
    const WorkState& work = sWork[inProgramIndex];
    const int16_t playMode = inProgram.GetModule(kProgramHeaderId)[4];
    // These play modes replace the caller's base note, which makes the figures for 96 and 127
    // equal.
    if (playMode >= 2 && playMode <= 4)
        inBaseNote = 100;
    const int16_t* arpeggio = inProgram.GetModule(kArpeggioId);
    SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
    // Looks at the program in the sequencer's own slot, which need not be the one being estimated.
    // A missing sequencer or program counts as off.
    const CProgramPreset* sequencerProgram =
        sequencer != nullptr ? CPresetManager::GetProgram(sequencer->GetSlot() + 1) : nullptr;
    const bool sequencerOn = sequencerProgram != nullptr && sequencerProgram->GetModule(kSequencerId)[7] != 0;
    int32_t notes[kOscillatorCount];
    for (int32_t o = 0; o < kOscillatorCount; ++o) {
        const int16_t* record = inProgram.GetModule(o + 1);
        // The fine term spans 49 notes around -24. Base note 96 with record[10] = 8128 and
        // record[7] = 1 gives 96 + 24 - 24 + 12 = 108, as 24.5 is truncated; an unmodulated saw
        // then costs 4875.
        notes[o] = inBaseNote + (49 * record[10]) / 16256 - 24 + 12 * record[7];
        if (arpeggio[7] != 0)
            notes[o] += 12 * arpeggio[10];
        for (int32_t n = 0; n < work.mFrequencyCount[o]; ++n)
            notes[o] += NoteRise(*work.mFrequency[o][n], true);
        if (sequencerOn)
            for (int32_t n = 0; n < work.mSequencerCount[o]; ++n)
                notes[o] += NoteRise(*work.mSequencer[o][n], false);
    }
    // Needs a second pass, because a sync partner may have a higher index and its note must be
    // complete before it is compared.
    int32_t sum = 0;
    for (int32_t o = 0; o < kOscillatorCount; ++o) {
        const int32_t partner = work.mSyncPartner[o];
        const int32_t note = partner >= 0 && notes[partner] > notes[o] ? notes[partner] : notes[o];
        if (work.mSaw[o] != 0)
            sum += PitchCost(note, true);
        else if (work.mRect[o] != 0)
            sum += PitchCost(note, false);
    }
    return work.mBase + sum;
}

}  // namespace

std::atomic<uint8_t> DspLoadReportEnabled{1};

// An index outside 0..3 gives 0, whereas a valid program without a result gives -1.
int32_t GetDspLoadForNote96(int32_t inProgramIndex)
{
    return IsProgramIndex(inProgramIndex) ? sFigures[inProgramIndex].mFigure96.load(std::memory_order_relaxed) : 0;
}

int32_t GetDspLoadForNote127(int32_t inProgramIndex)
{
    return IsProgramIndex(inProgramIndex) ? sFigures[inProgramIndex].mFigure127.load(std::memory_order_relaxed) : 0;
}

void SetDspLoadFigures(int32_t inProgramIndex, int32_t inFigure96, int32_t inFigure127)
{
    if (!IsProgramIndex(inProgramIndex))
        return;
    sFigures[inProgramIndex].mFigure96.store(inFigure96, std::memory_order_relaxed);
    sFigures[inProgramIndex].mFigure127.store(inFigure127, std::memory_order_relaxed);
}

// One unit is 1/500 of a cost point: 0x43FA0000 is 500.0, so 0.5 becomes 250.
int32_t LoadUnits(SoftSingle inCost)
{
    return SoftSingle::ToInt(SoftSingle::Float32MulNearest(inCost, SoftSingle::FromBits(0x43FA0000)));
}

// Searches output lists 1 and 2 of the source module for the port. An invalid kind, level or synth
// type answers false before any list is queried.
bool IsAudioSourcePort(int32_t inSlot, int32_t inSourceModuleId, int32_t inSourcePort)
{
    const ModuleKind kind = CPresetManager::GetModuleKind(inSlot, inSourceModuleId, true);
    const int32_t level = ModulesConf::GetModuleLevel(inSourceModuleId);
    const int32_t synthType = CPresetManager::GetVoiceModuleType(inSlot, inSourceModuleId);
    if (synthType < 0 || synthType >= MAX_SYNTH_TYPES || !IsModuleKind(kind) || level < 0)
        return false;
    for (int32_t list = 1; list <= 2; ++list) {
        const int32_t count = CConnectionDialog::CountModuleOutputs(kind, level, synthType, list);
        // Both ports are reduced to 8 bits, so a difference in sign or width between the two types
        // cannot hide a match.
        for (int32_t n = 0; n < count; ++n)
            if (static_cast<uint8_t>(CConnectionDialog::GetModuleOutputPort(kind, level, synthType, list, n)) ==
                static_cast<uint8_t>(inSourcePort))
                return true;
    }
    return false;
}

bool AffectsDspLoad(ModuleKind inKind, int32_t inParameterIndex)
{
    switch (inKind) {
    case KIND_OSCILLATOR:
        return inParameterIndex == 3 || inParameterIndex == 5 || (inParameterIndex >= 12 && inParameterIndex <= 15);
    case KIND_FILTER:
        return inParameterIndex == 3 || inParameterIndex == 5 || inParameterIndex == 11;
    // Any arpeggio parameter counts, since the arpeggio can shift the notes of all oscillators at
    // once.
    case KIND_ARPEGGIO:
        return true;
    default:
        return false;
    }
}

void ComputeDspLoad(int32_t inProgramIndex)
{
    const CProgramPreset* program = CPresetManager::GetProgram(inProgramIndex + 1);
    // Returns without touching the figures, so an earlier result stays in place.
    if (!IsProgramIndex(inProgramIndex) || program == nullptr)
        return;
    // The UI and IO threads both compute; one computation per program index at a time.
    std::lock_guard<std::mutex> lock(sWorkMutex[inProgramIndex]);
    WorkState& work = sWork[inProgramIndex];
    work = WorkState{};
    // Clearing leaves 0 here, which would name the first oscillator as everyone's partner.
    for (int32_t o = 0; o < kOscillatorCount; ++o)
        work.mSyncPartner[o] = -1;
    // Program indices start at 0 and preset slots at 1.
    const int32_t slot = inProgramIndex + 1;
    int32_t present = 0;
    for (int32_t id = 0; id < MODULE_ID_FIRST_PROGRAM; ++id) {
        if (!program->IsModulePresent(id))
            continue;
        ++present;
        const ModuleKind kind = CPresetManager::GetModuleKind(slot, id, true);
        if (kind == KIND_OSCILLATOR) {
            // A stored type of -1 is treated as synth type 0, which avoids the extra 1.75 and
            // selects the flat wave costs.
            const int16_t type = program->GetModuleType(id);
            AnalyseOscillator(inProgramIndex, *program, id, program->GetModule(id), type == -1 ? 0 : type);
        } else if (kind == KIND_FILTER) {
            // Table costs are scaled by 256 and not by the 500 of LoadUnits; both scales end up in
            // the same sum. A filter of type 0 then gets 1500 units back.
            work.mBase += KindLoadCost(KIND_FILTER) * 256;
            if (CPresetManager::GetVoiceModuleType(slot, id) == 0)
                work.mBase += Units(0xC0400000);  // -3.0
        } else {
            work.mBase += KindLoadCost(kind) * 256;
        }
    }
    work.mBase += present * Units(0x3F000000);  // 0.5 a module
    // Must follow the loop, since the estimate starts from the complete mBase and needs the
    // connection lists of the analysed oscillators.
    const int32_t figure96 = EstimateOscillatorLoad(inProgramIndex, *program, 96);
    const int32_t figure127 = EstimateOscillatorLoad(inProgramIndex, *program, 127);
    SetDspLoadFigures(inProgramIndex, figure96, figure127);
}

}  // namespace UC
