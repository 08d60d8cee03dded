// A value label whose parameter can be set by playing a key on the keyboard (key learn).
#include "LowLevel/KeyLabelController.h"

#include "HighLevel/PageManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"

namespace UC {

namespace {

// Lets a label take its value from a played key. StartKeyLearn shows a prompt and registers the
// label as a MIDI listener; from then on OnMidiEvent writes each note's key number to the
// parameter. A key does not end learning: that takes StopKeyLearn or the destructor.
RackZantrelMidiManager* GetMidiManager()
{
    return static_cast<RackZantrelMidiManager*>(MidiManager::GetInstance());
}

}  // namespace

KeyLabelController::KeyLabelController(int16_t inWidth, int16_t inHeight, Colour inTextColour,
                                       Colour inBackgroundColour, uint32_t inFontId, uint32_t inFlags,
                                       int32_t inMargin)
    : CLabelController("", inWidth, inHeight, inTextColour, inBackgroundColour, inFontId, inFlags, inMargin)
{
}

KeyLabelController::~KeyLabelController()
{
    // The listener list must not keep a pointer to a destroyed label.
    if (mLearning) {
        StopKeyLearn();
    }
}

void KeyLabelController::StartKeyLearn()
{
    mLearning = 1;
    PageManager::GetInstance()->GetValueDisplayer()->ShowMessage("Use the keyboard to set key value");
    if (GetMidiManager() != nullptr) {
        GetMidiManager()->AddMidiListener(this);
    }
}

void KeyLabelController::StopKeyLearn()
{
    mLearning = 0;
    if (GetMidiManager() != nullptr) {
        GetMidiManager()->RemoveMidiListener(this);
    }
}

void KeyLabelController::OnMidiEvent(uint32_t inMessage)
{
    if (!mLearning || mUIParameter == nullptr) {
        return;
    }
    const uint32_t status = inMessage >> 28;
    // Note-off (8) and note-on (9) both count, so releasing a key sets its value again.
    if (status != 8 && status != 9) {
        return;
    }
    // The status byte is at the top of the word: 0x903C6400 has status 9 and key 0x3C = 60.
    const int16_t key = static_cast<int16_t>((inMessage >> 16) & 0xFF);
    mUIParameter->SetValue(key, 0, 0, false);
    mUIParameter->Refresh(false, 0);
}

}  // namespace UC
