// The input half of the main program's IO cycle: the four links through their parsers.
#include <cstdio>
#include <cstring>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/KeyboardCardInterface.h"
#include "HighLevel/MidiManager.h"
#include "HighLevel/SeqPattern.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/TimeTrace.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"
#include "SharedSources/CommandCode.h"

namespace UC {

namespace {

constexpr int kMidiSourceUsb = 0;
constexpr int kMidiSourceKeyboard = 1;

// Handler of one link: its input routine and the time-trace code around it.
struct InputHandler
{
    int link;
    void (RackZantrelIOManager::*process)(const uint8_t*, int);
    uint8_t traceCode;
};

constexpr InputHandler kInputHandlers[] = {
    {IODRIVER_USB_LINK, &RackZantrelIOManager::ProcessUsbInput, kTimeTraceUsbEvent},
    {IODRIVER_UIHW_LINK, &RackZantrelIOManager::ProcessUIHWInput, kTimeTraceUiEvent},
    {IODRIVER_DSP_LINK, &RackZantrelIOManager::ProcessDspInput, kTimeTraceDspEvent},
    {IODRIVER_KBD_LINK, &RackZantrelIOManager::ProcessKeyboardInput, kTimeTraceMidiSend},
};

void TraceEightBytes(const char* inFormat, const uint8_t* inData, int inCount)
{
    uint8_t bytes[8] = {};
    std::memcpy(bytes, inData, static_cast<size_t>(inCount < 8 ? inCount : 8));
    std::printf(inFormat, gIOCycle.load(), bytes[3], bytes[2], bytes[1], bytes[0], bytes[7], bytes[6], bytes[5], bytes[4],
                inCount);
}

}  // namespace

void RackZantrelIOManager::ReadInputs()
{
    const uint8_t* data[kIODriverLinkCount];
    int counts[kIODriverLinkCount];
    mCycleActive = false;
    for (int link = 0; link < kIODriverLinkCount; ++link) {
        mLowLevelIOMgr->GetInputLink(link, &data[link], &counts[link]);
        mCycleActive = mCycleActive || counts[link] != 0;
    }
    if (mCycleActive)
        TimeTrace::AddRecordIfEnabled(kTimeTraceInpEvent, 1, TimeTrace::GetElapsedTotal());
    for (const InputHandler& handler : kInputHandlers) {
        const int count = counts[handler.link];
        if (count == 0)
            continue;
        TimeTrace::AddRecordIfEnabled(handler.traceCode, 1, static_cast<uint32_t>(count));
        (this->*handler.process)(data[handler.link], count);
        TimeTrace::AddRecordIfEnabled(handler.traceCode, 2, 0);
        gIODriverInputBuffer.SetSize(handler.link, 0);
    }
}

// A MIDI word's record, its data otherwise zero. Inline for the loops below, its only callers.
inline void RackZantrelIOManager::PostMidiWord(uint32_t inWord)
{
    mLowLevelIOMgr->GetMailbox().PostWord(kUiEventMidi, 4, inWord);
}

inline void RackZantrelIOManager::AddMidiWord(MidiWordBatch& ioBatch, uint32_t inWord, int inSource)
{
    ioBatch.words[ioBatch.count++] = inWord;
    if (ioBatch.count == MidiWordBatch::kCapacity)
        FlushMidiWords(ioBatch, inSource);
}

// Routed, then posted in their order; the routing hands back what it has done whenever an event may
// have effects of its own, so that every post keeps its place among them.
void RackZantrelIOManager::FlushMidiWords(MidiWordBatch& ioBatch, int inSource)
{
    bool post[MidiWordBatch::kCapacity];
    for (int done = 0; done < ioBatch.count;) {
        const int routed = mMidiManager->IOThreadProcessMIDIEvents(ioBatch.words + done, post + done,
                                                                   ioBatch.count - done, inSource);
        for (const int end = done + routed; done < end; ++done)
            if (post[done])
                PostMidiWord(ioBatch.words[done]);
    }
    ioBatch.count = 0;
}

void RackZantrelIOManager::ProcessUsbInput(const uint8_t* inData, int inCount)
{
    IOToUIEvent event{};
    MidiManager* const midi = mMidiManager;
    MidiWordBatch batch;
    uint32_t word = 0;  // written by the parser for each short message
    for (int i = 0; i < inCount;) {
        // Whole channel messages, most of the link, are taken at once; the rest byte by byte.
        int result = CMIDIParser::kShortMessage;
        if (const int used = mMIDIParser.TakeChannelMessage(inData + i, inCount - i, &word))
            i += used;
        else
            result = mMIDIParser.Parse(inData[i++], &word, &event.length, event.data);
        if (!midi)
            continue;
        if (result == CMIDIParser::kShortMessage) {
            AddMidiWord(batch, word, kMidiSourceUsb);
        } else if (result == CMIDIParser::kSysexMessage) {
            FlushMidiWords(batch, kMidiSourceUsb);
            if (midi->ProcessHostSysex(event)) {
                event.type = kUiEventSysex;
                PostUIEvent(event);
            }
        }
    }
    if (midi)
        FlushMidiWords(batch, kMidiSourceUsb);
}

void RackZantrelIOManager::ProcessUIHWInput(const uint8_t* inData, int inCount)
{
    if (CPresetManager::IsExternalControl())
        return;
    for (int i = 0; i < inCount;) {
        uint32_t word = 0;
        // Whole framed words, most of the link, are taken at once; the rest byte by byte.
        if (const int used = mUIHWParser.TakeControlWord(inData + i, inCount - i, &word))
            i += used;
        else if (mUIHWParser.Parse(inData[i++], &word) != UIHWParser::kControlWord)
            continue;
        word = AccelerateEncoder(word);
        TimeTrace::AddRecordIfEnabled(kTimeTraceUiEvent, 3, word);
        const bool post = DispatchPanelWord(word);
        TimeTrace::AddRecordIfEnabled(kTimeTraceUiEvent, 4, word);
        if (post)
            mLowLevelIOMgr->GetMailbox().PostWord(kUiEventControl, 0, word);
        TimeTrace::AddRecordIfEnabled(kTimeTraceUiEvent, 5, word);
    }
}

int RackZantrelIOManager::GetStepPositionSlot(const IOToUIEvent& inMessage) const
{
    const uint8_t* data = inMessage.data;
    // Traced feedback is shown message by message.
    if ((data[0] & 0x7F) != CommandCode_MODULE_FEEDBACK || data[1] != kPlayPositionFeedback ||
        inMessage.length != kDspMessageHeaderSize || gTraceModuleFeedback)
        return 0;
    const int position = static_cast<int8_t>(data[2]);
    const int slot = static_cast<int8_t>(data[3]);
    return position >= 0 && position < SeqPattern::kStepCount && slot >= 1 && slot <= HeldPlayPositions::kSlots ? slot : 0;
}

void RackZantrelIOManager::ShowHeldPlayPositions(HeldPlayPositions& ioHeld)
{
    static_assert(HeldPlayPositions::kBytes == kDspMessageHeaderSize, "a play position is a short message");
    for (int slot = 0; slot < HeldPlayPositions::kSlots; ++slot) {
        if (!ioHeld.held[slot])
            continue;
        ioHeld.held[slot] = false;
        IOToUIEvent message{};
        message.length = kDspMessageHeaderSize;
        std::memcpy(message.data, ioHeld.data[slot], kDspMessageHeaderSize);
        ProcessDspMessage(message);
    }
}

void RackZantrelIOManager::ProcessDspInput(const uint8_t* inData, int inCount)
{
    if (gTraceIO)
        TraceEightBytes("++UC [%04d] IO_THREAD: -> DSP_MESSAGE 0x%02x%02x%02x%02x 0x%02x%02x%02x%02x S %d\n", inData, inCount);
    // One zeroed record for the whole area: the parser writes only a complete message's bytes, and
    // they are zeroed again after it.
    IOToUIEvent message{};
    // Post-only feedback, gathered until a message of another kind or the area's end.
    uint32_t feedback[IOEventMailbox::kSlots];
    int feedbackCount = 0;
    IOEventMailbox& mailbox = mLowLevelIOMgr->GetMailbox();
    auto postFeedback = [&] {
        mailbox.PostWords(kUiEventModuleFeedback, kDspMessageHeaderSize, feedback, feedbackCount);
        feedbackCount = 0;
    };
    // A slot's step LEDs follow only its last step position of the area.
    HeldPlayPositions positions;
    for (int i = 0; i < inCount;) {
        // Whole short messages, most of the link, are taken at once; the rest byte by byte.
        int length = mDSPParser.TakeShortMessage(inData + i, inCount - i, message.data);
        if (length != 0)
            i += length;
        else if (mDSPParser.Parse(inData[i++], &length, message.data) != CDSPParser::kMessage)
            continue;
        message.length = static_cast<uint32_t>(length);
        int positionSlot = 0;
        if (IsPostOnlyFeedback(message)) {
            feedback[feedbackCount++] = GetEventWord(message);
            if (feedbackCount == static_cast<int>(IOEventMailbox::kSlots))
                postFeedback();
        } else if ((positionSlot = GetStepPositionSlot(message)) != 0) {
            positions.held[positionSlot - 1] = true;
            std::memcpy(positions.data[positionSlot - 1], message.data, kDspMessageHeaderSize);
        } else {
            postFeedback();
            ShowHeldPlayPositions(positions);
            ProcessDspMessage(message);
        }
        message.type = 0;
        message.length = 0;
        if (length == kDspMessageHeaderSize)
            std::memset(message.data, 0, 2 * kDspMessageHeaderSize);  // a short message, or a long one of 4
        else
            std::memset(message.data, 0, static_cast<size_t>(kDspMessageHeaderSize + length));
    }
    postFeedback();
    ShowHeldPlayPositions(positions);
}

void RackZantrelIOManager::ProcessKeyboardInput(const uint8_t* inData, int inCount)
{
    if (gTraceIO)
        TraceEightBytes("++UC [%04d] IO_THREAD: -> KBD_MESSAGE 0x%02x%02x%02x%02x 0x%02x%02x%02x%02x S %d\n", inData, inCount);
    // One zeroed record for the whole area: the parser writes a card message's body only when it is
    // complete, and the record is zeroed again after a card message.
    IOToUIEvent event{};
    MidiManager* const midi = mMidiManager;
    // Written by the parser for each message.
    int length = 0;
    uint32_t word = 0;
    bool isKey = false;
    MidiWordBatch batch;
    for (int i = 0; i < inCount;) {
        // Whole key messages, most of the link, are taken at once; the rest byte by byte.
        if (const int used = mKbdCardParser.TakeKeyMessage(inData + i, inCount - i, &word)) {
            i += used;
            isKey = true;
        } else if (mKbdCardParser.Parse(inData[i++], &length, &word, event.data, &isKey) != KbdCardParser::kMessage) {
            continue;
        }
        if (isKey) {
            if (midi)
                AddMidiWord(batch, word, kMidiSourceKeyboard);
            continue;
        }
        if (midi)
            FlushMidiWords(batch, kMidiSourceKeyboard);
        event.type = kUiEventKbdCard;
        event.length = static_cast<uint32_t>(length);
        if (KeyboardCardInterface::ProcessKeyboardMessage(event))
            PostUIEvent(event);
        event = IOToUIEvent{};
    }
    if (midi)
        FlushMidiWords(batch, kMidiSourceKeyboard);
}

}  // namespace UC
