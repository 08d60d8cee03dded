// The assignable encoders.
#include "HighLevel/Controllers/EncoderAssignableManager.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/NaviguableGraphic.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

namespace {

// Lets each assignable encoder drive a parameter of the user's choice and keeps the choice in a
// record of the current program. A button press reaches UIThreadProcessControl, which takes the
// focused parameter and hands it to Assign; that updates both the record and the live controller
// binding. RefreshAssignments goes the other way and rebuilds the bindings from the record. The
// two must agree, so code that changes one has to change the other.
constexpr int kEncoderModule = 64;
// Parameters of modules at this level are looked up under target 0 instead of the current slot.
constexpr int kTopLevel = 2;


// Words 0 to 11 of an entry as an assignment writes them (-1: written from the parameter) and as
// clearing writes them.
constexpr int16_t kAssignedWords[EncoderAssignableManager::kEntryWords] = {1, 1, 12, -1, -1, -1, -1, 1, 0, 0, 10, -1};
constexpr int16_t kClearedWords[EncoderAssignableManager::kEntryWords] = {0, -1, -1, -1, -1, -1, -1, 1, 0, 0, 10, -1};

// Encoders are numbered from 0 here and offset to their control id. Callers handle a null result.
HardController* Encoder(int inEncoder)
{
    return HardControllerManager::GetInstance()->GetHardController(EncoderAssignableManager::kFirstEncoder + inEncoder);
}

}  // namespace

EncoderAssignableManager* EncoderAssignableManager::GetInstance()
{
    static EncoderAssignableManager* sInstance = new EncoderAssignableManager();
    return sInstance;
}

// An index outside the encoders gives the "no encoder" colour instead of reading past the table.
Colour EncoderAssignableManager::GetEncoderColour(int inEncoder)
{
    return (inEncoder >= 0 && inEncoder < kEncoderCount) ? gDerivedColours[inEncoder] : kNoEncoderColour;
}

int16_t* EncoderAssignableManager::Record()
{
    CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
    int32_t size = 0;
    int16_t* record = program ? program->GetModule(kEncoderModule, &size) : nullptr;
    // A record that is too short counts as absent, so Entry can compute positions without checking
    // bounds.
    return (record && size >= kRecordWords) ? record : nullptr;
}

void EncoderAssignableManager::ClearEntry(int16_t* ioEntry)
{
    for (int word = 0; word < kEntryWords; ++word)
        ioEntry[word] = kClearedWords[word];
}

void EncoderAssignableManager::FillEntry(int16_t* ioEntry, UIParameter* inParameter)
{
    for (int word = 0; word < kEntryWords; ++word)
        ioEntry[word] = kAssignedWords[word];
    // The module is stored as level, kind and instance, from which EntryModuleId gets the id back.
    const int moduleId = inParameter->GetModuleId();
    const uint32_t index = static_cast<uint32_t>(inParameter->GetParameterId());
    ioEntry[kLevel] = static_cast<int16_t>(CPresetManager::GetModuleLevel(moduleId));
    ioEntry[kKind] = static_cast<int16_t>(CPresetManager::GetModuleKind(1, moduleId, false));
    ioEntry[kInstance] = static_cast<int16_t>(CPresetManager::GetModuleInstance(moduleId));
    // The 32-bit index is split over two words: 0x00012345 becomes low 0x2345 and high 1.
    ioEntry[kIndexLow] = static_cast<int16_t>(index & 0xFFFF);
    ioEntry[kIndexHigh] = static_cast<int16_t>(index >> 16);
}

int16_t* EncoderAssignableManager::Entry(int16_t* inRecord, int inEncoder)
{
    return inRecord + kHeaderWords + kEntryWords * inEncoder;
}

// Answers -1 for an unassigned entry or one with any part of the module missing, before those
// parts reach the lookup.
int EncoderAssignableManager::EntryModuleId(const int16_t* inEntry)
{
    if (inEntry[kAssigned] == 0 || inEntry[kLevel] == -1 || inEntry[kKind] == -1 || inEntry[kInstance] == -1)
        return -1;
    return CPresetManager::GetModuleId(inEntry[kLevel], inEntry[kKind], inEntry[kInstance]);
}

int32_t EncoderAssignableManager::EntryParameterIndex(const int16_t* inEntry)
{
    // The casts to uint16_t prevent sign extension. Index 40000 is stored in the low word as
    // -25536; without the cast its upper bits would spill into the high half.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(inEntry[kIndexHigh])) << 16 |
                                static_cast<uint16_t>(inEntry[kIndexLow]));
}

void EncoderAssignableManager::IOThreadProcessControl(uint8_t, int16_t) {}

void EncoderAssignableManager::UIThreadProcessControl(uint8_t inControlId, int16_t inValue)
{
    const int encoder = inControlId - kFirstAssignButton;
    // Value 0 does nothing. Checking Record here is what allows Assign to use it without a test of
    // its own.
    if (inValue == 0 || encoder < 0 || encoder >= kEncoderCount || !Record())
        return;
    NaviguableGraphic* dialog = PlanManager::GetInstance()->GetCurrentDialog();
    UIParameter* parameter = dialog ? dialog->GetFocusedParameter() : nullptr;
    if (!parameter) {
        ValueDisplayerDialog::GetInstance()->ShowMessage("Select a parameter first!");
        return;
    }
    if (!parameter->IsAssignable()) {
        ValueDisplayerDialog::GetInstance()->ShowMessage("Parameter Not assignable");
        return;
    }
    Assign(encoder, parameter);
}

// Acts as a toggle: assigning the parameter an encoder already drives removes it. Needs an encoder
// in range, an existing record and a non-null parameter.
void EncoderAssignableManager::Assign(int inEncoder, UIParameter* inParameter)
{
    int16_t* record = Record();
    // Cleared first, so the entry is already right if the toggle ends in no assignment.
    ClearEntry(Entry(record, inEncoder));
    HardController* controller = Encoder(inEncoder);
    UIParameter* previous = controller ? controller->GetParameter() : nullptr;
    if (previous) {
        HardControllerManager::GetInstance()->SetControllerParameter(controller, nullptr);
        // Told only after entry and binding are gone, so listeners see the parameter as released.
        previous->NotifyListeners();
    }
    if (previous != inParameter) {
        FillEntry(Entry(record, inEncoder), inParameter);
        if (controller)
            HardControllerManager::GetInstance()->SetControllerParameter(controller, inParameter);
    }
    // A parameter belongs to one encoder at a time: any other encoder driving it is unbound and
    // its entry cleared.
    for (int other = 0; other < kEncoderCount; ++other) {
        HardController* otherController = Encoder(other);
        if (other == inEncoder || !otherController || otherController->GetParameter() != inParameter)
            continue;
        HardControllerManager::GetInstance()->SetControllerParameter(otherController, nullptr);
        ClearEntry(Entry(record, other));
    }
    inParameter->NotifyListeners();
}

// Without a record every encoder is unbound. Otherwise an entry that leads to no parameter passes
// null on, which removes whatever binding the encoder had before.
void EncoderAssignableManager::RefreshAssignments()
{
    int16_t* record = Record();
    if (!record) {
        for (int encoder = 0; encoder < kEncoderCount; ++encoder)
            if (HardController* controller = Encoder(encoder))
                HardControllerManager::GetInstance()->SetControllerParameter(controller, nullptr);
        return;
    }
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    const int slot = CPresetManager::GetCurrentSlot();
    for (int encoder = 0; encoder < kEncoderCount; ++encoder) {
        HardController* controller = Encoder(encoder);
        const int16_t* entry = Entry(record, encoder);
        const int moduleId = EntryModuleId(entry);
        UIParameter* parameter = nullptr;
        // Until the parameter manager is initialised nothing is looked up, so this has to run
        // again afterwards to bind the encoders.
        if (moduleId != -1 && parameters->IsInitialised()) {
            const int target = entry[kLevel] == kTopLevel ? 0 : slot;
            parameter = parameters->GetUIParameter(target, moduleId, EntryParameterIndex(entry));
        }
        if (parameter)
            parameter->NotifyListeners();
        if (controller)
            HardControllerManager::GetInstance()->SetControllerParameter(controller, parameter);
    }
}

// Searches the record, not the live bindings, and returns the colour of the first encoder whose
// entry names the same module and parameter index. A parameter whose target isn't the current slot
// gets no colour.
Colour EncoderAssignableManager::FindAssignedEncoder(UIParameter* inParameter)
{
    int16_t* record = Record();
    if (!record || !inParameter || inParameter->GetTarget() != CPresetManager::GetCurrentSlot())
        return kNoEncoderColour;
    for (int encoder = 0; encoder < kEncoderCount; ++encoder) {
        const int16_t* entry = Entry(record, encoder);
        if (entry[kAssigned] != 0 && EntryModuleId(entry) == inParameter->GetModuleId() &&
            EntryParameterIndex(entry) == inParameter->GetParameterId())
            return GetEncoderColour(encoder);
    }
    return kNoEncoderColour;
}

}  // namespace UC
