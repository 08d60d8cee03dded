// One row of a connection page: its cached part of the slot's connection list and its edits.
#include "HighLevel/ConnectionDialogElement.h"

#include <cstdio>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"

namespace UC {
namespace {

// Shows the connections of one module port as a line of text, with an optional amount knob and
// polarity control, and passes edits to the connection manager of the current slot. SetPortInfo
// names the port, RefreshConnections copies the matching connections into parallel arrays, and
// ShowSelectedConnection writes the text and binds the controls to the selected one. The other
// methods work on that copy by position, so it has to be refreshed after the manager's list
// changes. mSelectedConnection is a position in the copy and can point at nothing listed, hence
// the IsListed checks.
constexpr const char* kNotConnected = "NOT CONNECTED";
// The polarity control's text while it shows no connection's polarity.
constexpr const char* kNoPolarity = "-";
constexpr int32_t kAllConnections = MAX_CONNECTIONS_PER_VOICE;

// Signal types that carry no amount: output types 2, 4 (trigger) and 5 (sync); input types 1
// (trigger), 2 (audio) and 6 (sync).
bool CarriesNoAmount(uint8_t inDirection, uint8_t inSignalType)
{
    if (inDirection == CConnectionDialogElement::kOutputRow)
        return inSignalType == 2 || inSignalType == 4 || inSignalType == 5;
    return inSignalType == 1 || inSignalType == 2 || inSignalType == 6;
}

// A null pointer for %s is undefined behaviour in snprintf, so a name that may be null is passed
// through here first.
const char* OrEmpty(const char* inText)
{
    return inText != nullptr ? inText : "";
}

}  // namespace

// Lays the parts out from left to right, each offset counted from x. With a port label x is 38:
// the connection text starts at 38, the knob at 126, the polarity control at 141, and the row is
// 156 wide. Without the label the same parts start at 0, 88 and 103, and the width is 118.
CConnectionDialogElement::CConnectionDialogElement(bool inWithPortLabel, bool inWithAmount) : mWithAmount(inWithAmount)
{
    int16_t x = 0;
    if (inWithPortLabel) {
        mPortLabel = new CLabel("AUDIO", 38, 10, Palette::kWhite, Palette::kWhite, 1, 0x20, 3);
        AddGraphicAt(0, 0, mPortLabel);
        x = 38;
    }
    mConnectionLabel = new CLabel("No Connection ", 85, 10, Palette::kBlack, Palette::kWhite, 1, 0xA3, 3);
    AddGraphicAt(x, 0, mConnectionLabel);
    int16_t width = static_cast<int16_t>(x + 85);
    // Without an amount both control pointers stay null, so code that uses them must first check
    // mWithAmount or the pointer.
    if (inWithAmount) {
        mAmountKnob = new CKnob1(6, Palette::kBlack, Palette::kWhite, gHomeColorSoft);
        AddGraphicAt(static_cast<int16_t>(x + 88), -2, mAmountKnob);
        mPolarityControl = new CLabelController(kNoPolarity, 15, 10, Palette::kBlack, Palette::kWhite, 1, 0xC2, 3);
        AddGraphicAt(static_cast<int16_t>(x + 103), 0, mPolarityControl);
        width = static_cast<int16_t>(x + 118);
    }
    mBounds.w = width;
    mBounds.h = 10;
    // The entry arrays have no initialisers of their own; this gives them defined values before
    // anything reads them.
    FreeEntries();
}

// Looked up again on each call because the current slot can change between calls; a reference kept
// across a slot change would edit the wrong program. The current slot must have a program, as the
// result is dereferenced unchecked.
GUIConnectionManager& CConnectionDialogElement::Connections()
{
    return CPresetManager::GetProgram(CPresetManager::GetCurrentSlot())->GetConnections();
}

// Empties the list but leaves mSelectedConnection as it is, so a caller that wants to keep the
// selection must copy its entry first.
void CConnectionDialogElement::FreeEntries()
{
    for (int32_t i = 0; i < MAX_CONNECTIONS_NBR_IO; ++i) {
        mOtherModule[i] = -1;
        mOtherPort[i] = 0xFF;
        mConnectionIndex[i] = 0xFF;
        mTag[i] = -1;
    }
    mCount = 0;
}

// The values are narrowed to 8 bits, so module and type must fit -128 to 127 and port and signal
// type 0 to 255. Module -1 marks the row as unused. The list still describes the former port until
// RefreshConnections runs.
void CConnectionDialogElement::SetPortInfo(int32_t inModule, int32_t inModuleType, int32_t inPort,
                                           int32_t inSignalType)
{
    mModule = static_cast<int8_t>(inModule);
    mModuleType = static_cast<int8_t>(inModuleType);
    mPort = static_cast<uint8_t>(inPort);
    mSignalType = static_cast<uint8_t>(inSignalType);
}

void CConnectionDialogElement::UpdateLabels()
{
    if (mPortLabel == nullptr || mModule == -1)
        return;
    const ModuleKind kind = ModulesConf::GetModuleKind(mModule);
    const char* name = mDirection == kOutputRow ? PresetDisplayNames::GetOutputName(kind, mPort)
                                                : PresetDisplayNames::GetInputName(kind, mPort);
    mPortLabel->SetText(OrEmpty(name));
}

// Puts the row's own port on the side its direction demands. For module 5, port 2 and another end
// at module 9, port 1, an output row gives {5, 2, 9, 1} and an input row {9, 1, 5, 2}.
RowConnectionEnds CConnectionDialogElement::EndsWith(int32_t inOtherModule, int32_t inOtherPort) const
{
    if (mDirection == kOutputRow)
        return {mModule, mPort, inOtherModule, inOtherPort};
    return {inOtherModule, inOtherPort, mModule, mPort};
}

void CConnectionDialogElement::EndTypes(int32_t inOtherType, int32_t* outSourceType,
                                        int32_t* outDestinationType) const
{
    *outSourceType = mDirection == kOutputRow ? mModuleType : inOtherType;
    *outDestinationType = mDirection == kOutputRow ? inOtherType : mModuleType;
}

void CConnectionDialogElement::List(int32_t inOtherModule, int32_t inOtherPort, int32_t inIndex, int32_t inTag)
{
    // A port may hold more connections than a row lists: the row keeps the first 16.
    if (mCount >= MAX_CONNECTIONS_NBR_IO)
        return;
    // The four arrays share one position per connection, so they are written together and mCount
    // is raised last.
    mOtherModule[mCount] = inOtherModule;
    mOtherPort[mCount] = static_cast<uint8_t>(inOtherPort);
    mConnectionIndex[mCount] = static_cast<uint8_t>(inIndex);
    mTag[mCount] = inTag;
    ++mCount;
}

// Rebuilds the list from the manager and tries to keep the same connection selected. Positions can
// shift when connections come or go, so the selection is carried over by other module, other port
// and tag instead of by index.
void CConnectionDialogElement::RefreshConnections()
{
    bool remembered = false;
    int32_t module = -1;
    int32_t port = 0xFF;
    int32_t tag = -1;
    if (mSelectedConnection != -1 &&
        UC_ASSERT_TEXT(mSelectedConnection >= 0 && mSelectedConnection < MAX_CONNECTIONS_NBR_IO,
                       "mSelectedConnection < MAX_CONNECTIONS_NBR_IO")) {
        module = mOtherModule[mSelectedConnection];
        port = mOtherPort[mSelectedConnection];
        tag = mTag[mSelectedConnection];
        remembered = true;
    }
    // Must follow the copy above: it overwrites the very entry that identifies the selection.
    FreeEntries();
    if (mPortLabel != nullptr)
        mPortLabel->Enable();
    mConnectionLabel->Enable();
    if (mModule != -1) {
        const GUIConnectionManager& connections = Connections();
        int32_t indices[kAllConnections];
        // Goes in as the room in indices and is used afterwards as the number of connections
        // found.
        int32_t found = kAllConnections;
        if (mDirection == kOutputRow)
            connections.GetConnectionsFromModule(mModule, false, indices, found);
        else
            connections.GetConnectionsToModule(mModule, false, indices, found);
        for (int32_t i = 0; i < found; ++i) {
            const ConnectionDescriptor& c = connections.GetConnection(indices[i]);
            if (mDirection == kOutputRow) {
                // The manager is asked about the whole module, so connections of its other ports
                // are dropped here. An output row also leaves out fake destinations, which
                // therefore don't count in the "n/m" text either.
                if (c.GetOutputPort() == mPort && !GUIConnectionManager::IntoFakeDestination(c))
                    List(c.GetInputModuleId(), c.GetInputPort(), indices[i], c.GetTag());
            } else if (c.GetInputPort() == mPort) {
                List(c.GetOutputModuleId(), c.GetOutputPort(), indices[i], c.GetTag());
            }
        }
    }
    // A remembered connection that is no longer in the list gives -1, the same as no selection.
    mSelectedConnection = static_cast<int8_t>(remembered ? FindConnection(module, port, tag) : -1);
    if (mWithAmount)
        UpdateControlsState();
}

// Not a pure query: with a filled list and an index outside it, the selection moves to the first
// connection and that one is described. An empty list gives the fixed text and leaves the
// selection alone.
void CConnectionDialogElement::GetConnectionText(int32_t inIndex, char* outText)
{
    if (mCount == 0) {
        std::snprintf(outText, kTextSize, "%s", kNotConnected);
        return;
    }
    if (!IsListed(inIndex)) {
        mSelectedConnection = 0;
        inIndex = 0;
    }
    const int32_t other = mOtherModule[inIndex];
    const ModuleKind kind = ModulesConf::GetModuleKind(other);
    const char* portName = mDirection == kOutputRow ? PresetDisplayNames::GetInputName(kind, mOtherPort[inIndex])
                                                    : PresetDisplayNames::GetOutputName(kind, mOtherPort[inIndex]);
    // Positions are shown from 1: index 1 of 3 connections starts with "2/3", followed by the
    // other module's short name and its port name.
    const int written = std::snprintf(outText, kTextSize, "%d/%d  %s %s", static_cast<int>(inIndex + 1),
                                      static_cast<int>(mCount), OrEmpty(ModulesConf::GetModuleShortName(other)),
                                      OrEmpty(portName));
    // snprintf returns the length the full text would have had, while the buffer receives at most
    // 39 characters and the terminator. The check reports lengths from 39 up.
    UC_ASSERT_TEXT(written + 1 < kTextSize, "nmr_written+1 < 40");
}

void CConnectionDialogElement::ShowText(const char* inText)
{
    mConnectionLabel->SetText(inText);
}

void CConnectionDialogElement::SelectConnection(int32_t inIndex)
{
    // Stored before GetConnectionText runs, because that call may correct the selection to 0 and a
    // later store would undo it.
    mSelectedConnection = static_cast<int8_t>(inIndex);
    char text[kTextSize];
    if (inIndex >= MAX_CONNECTIONS_NBR_IO)
        std::snprintf(text, sizeof text, "%s", kNotConnected);
    else
        GetConnectionText(inIndex, text);
    ShowText(text);
    DrawFocusedGraphic();
}

// Usable only on a row built with an amount, since both pointers are dereferenced without a check.
// inKind is kAmount or kPolarity and indexes the array directly.
void CConnectionDialogElement::ReleaseControl(int32_t inKind)
{
    SimpleGraphicControl* const controls[2] = {mAmountKnob, mPolarityControl};
    controls[inKind]->UnbindParameter();
    controls[inKind]->Disable();
    // Unbound, the control draws as on a row that was never bound, not at the last value it heard.
    controls[inKind]->ClearValue();
    // The polarity control keeps a value and a text of its own, which have to be reset as well or
    // the last connection's polarity would stay visible.
    if (controls[inKind] == mPolarityControl) {
        mPolarityControl->mValue = CLabelController::kNoValue;
        mPolarityControl->SetText(kNoPolarity);
    }
}

void CConnectionDialogElement::UnbindControls()
{
    if (!mWithAmount)
        return;
    ReleaseControl(kAmount);
    mAmountKnob->Update();
    ReleaseControl(kPolarity);
    mPolarityControl->Update();
}

// Brings label and controls in line with the selection. The text comes first because
// GetConnectionText replaces an unlisted selection by 0 when there is something to list; the check
// after it therefore fails only for an empty list.
void CConnectionDialogElement::ShowSelectedConnection()
{
    char text[kTextSize];
    GetConnectionText(mSelectedConnection, text);
    ShowText(text);
    if (!IsListed(mSelectedConnection)) {
        mSelectedConnection = -1;
        UnbindControls();
        return;
    }
    if (!mWithAmount)
        return;
    const RowConnectionEnds ends = EndsOf(mSelectedConnection);
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    const int32_t slot = CPresetManager::GetCurrentSlot();
    SimpleGraphicControl* const controls[2] = {mAmountKnob, mPolarityControl};
    // kind serves both as the index into controls and as the parameter number asked for, so the
    // array order must match kAmount and kPolarity.
    for (int32_t kind = 0; kind < 2; ++kind) {
        UIParameter* parameter =
            parameters->GetConnectionUIParameter(slot, ends.mSource, ends.mSourcePort, mTag[mSelectedConnection],
                                                 ends.mDestination, ends.mDestinationPort, kind);
        if (parameter != nullptr) {
            controls[kind]->SetUIParameter(parameter);
            controls[kind]->Enable();
        } else {
            ReleaseControl(kind);
        }
    }
    // Has to come after the loop: the loop enables each control that got a parameter, and this
    // call then hides or disables those the signal type rules out.
    UpdateControlsState();
    mAmountKnob->Update();
    mPolarityControl->Update();
}

// Sets both controls outright, so a later call overrides an earlier one. The row must have its
// amount controls.
void CConnectionDialogElement::ShowAmountControls(bool inShow, bool inKnobEnabled, bool inPolarityEnabled)
{
    CGraphic* const controls[2] = {mAmountKnob, mPolarityControl};
    const bool enabled[2] = {inKnobEnabled, inPolarityEnabled};
    for (int32_t i = 0; i < 2; ++i) {
        if (inShow)
            controls[i]->Show();
        else
            controls[i]->Hide();
        if (enabled[i])
            controls[i]->Enable();
        else
            controls[i]->Disable();
    }
}

// Decides from signal type and selection which controls are visible and usable. It starts with the
// general case and then narrows it for audio outputs and for polarity. Callers check mWithAmount
// first.
void CConnectionDialogElement::UpdateControlsState()
{
    const bool selected = IsListed(mSelectedConnection);
    if (CarriesNoAmount(mDirection, mSignalType)) {
        ShowAmountControls(false, false, false);
        return;
    }
    const bool audioOutput = mDirection == kOutputRow && mSignalType == 1;
    // With nothing selected the controls remain visible but disabled. For an audio output with a
    // selection this is provisional, as the destination decides below.
    ShowAmountControls(true, selected, selected && !audioOutput);
    if (!selected)
        return;
    const RowConnectionEnds ends = EndsOf(mSelectedConnection);
    // An audio connection has an amount and a polarity only into an oscillator's FM input.
    if (audioOutput) {
        const bool intoFm = Connections().GetInputType(ends.mDestination, ends.mDestinationPort) == 3;
        ShowAmountControls(intoFm, intoFm, intoFm);
    }
    // Polarity gets one more test, made only if it survived the earlier ones: the manager must
    // accept this output for the destination module. The type of the other module is read from the
    // current slot, and EndTypes sorts out which of the two is the source.
    if (mPolarityControl->IsEnabled()) {
        int32_t sourceType = 0;
        int32_t destinationType = 0;
        EndTypes(CPresetManager::GetVoiceModuleType(CPresetManager::GetCurrentSlot(), mOtherModule[mSelectedConnection]),
                 &sourceType, &destinationType);
        if (!Connections().CanConnectOutputTo(ends.mSource, ends.mSourcePort, sourceType, ends.mDestination))
            mPolarityControl->Disable();
    }
}

// Leaves the connection text as it is; the caller updates it if needed.
void CConnectionDialogElement::ClearSelection()
{
    mSelectedConnection = -1;
    UnbindControls();
}

// Compares all three values, since two connections can share both ends and differ only in tag. If
// several entries match, the last one is returned; without a match the result is -1.
int32_t CConnectionDialogElement::FindConnection(int32_t inModule, int32_t inPort, int32_t inTag) const
{
    int32_t found = -1;
    for (int32_t i = 0; i < mCount; ++i)
        if (mOtherModule[i] == inModule && mOtherPort[i] == inPort && mTag[i] == inTag)
            found = i;
    return found;
}

// A slot without a template puts no limit on edits; otherwise the template decides by the pair of
// ends. An unlisted index is reported and counts as not editable.
bool CConnectionDialogElement::IsConnectionEditable(int32_t inIndex)
{
    if (!UC_ASSERT_TEXT(IsListed(inIndex), "mSelectedConnection != -1"))
        return false;
    const RowConnectionEnds ends = EndsOf(inIndex);
    Template* rules = TemplateManager::GetInstance().GetSlotTemplate(CPresetManager::GetCurrentSlot());
    return rules == nullptr ||
           rules->IsConnectionAllowed(ends.mSource, ends.mSourcePort, ends.mDestination, ends.mDestinationPort);
}

bool CConnectionDialogElement::PrepareNewEnd(int32_t inModule, int32_t inPort, int32_t inModuleType,
                                             RowConnectionEnds* outEnds, uint16_t* outAmount, int32_t* outPolarity)
{
    // The new end is written into the entry behind the list, where the list has room.
    if (mCount < MAX_CONNECTIONS_NBR_IO) {
        // Only the selection moves here. mCount stays, so the entry isn't listed until the caller
        // has created the connection.
        mSelectedConnection = static_cast<int8_t>(mCount);
        mOtherModule[mCount] = inModule;
        mOtherPort[mCount] = static_cast<uint8_t>(inPort);
    }
    *outEnds = EndsWith(inModule, inPort);
    int32_t sourceType = 0;
    int32_t destinationType = 0;
    EndTypes(inModuleType, &sourceType, &destinationType);
    GUIConnectionManager& connections = Connections();
    // Both callers create their connection with tag 0, so any other answer means that this pair of
    // ends is already taken.
    if (connections.GetFreeTag(outEnds->mSource, outEnds->mSourcePort, outEnds->mDestination,
                               outEnds->mDestinationPort) != 0) {
        ValueDisplayerDialog::GetInstance()->ShowMessage("Duplicate Connections!");
        return false;
    }
    *outAmount = GUIConnectionManager::GetDefaultAmount(outEnds->mSource, outEnds->mSourcePort, outEnds->mDestination,
                                                        outEnds->mDestinationPort);
    *outPolarity = connections.CanConnect(outEnds->mSource, outEnds->mSourcePort, sourceType, outEnds->mDestination,
                                          outEnds->mDestinationPort, destinationType)
                       ? 1
                       : 0;
    return true;
}

void CConnectionDialogElement::AddConnection(int32_t inModule, int32_t inPort, int32_t inModuleType)
{
    // A full row has no entry for the new connection: refused before anything is written or sent.
    if (mCount >= MAX_CONNECTIONS_NBR_IO) {
        ValueDisplayerDialog::GetInstance()->ShowMessage("Too Many Connections!");
        return;
    }
    RowConnectionEnds ends{};
    uint16_t amount = 0;
    int32_t polarity = 0;
    if (!PrepareNewEnd(inModule, inPort, inModuleType, &ends, &amount, &polarity))
        return;
    mTag[mCount] = 0;
    // A result of -1 means nothing was created. mCount hasn't been raised yet, so the prepared
    // entry stays outside the list.
    if (Connections().CreateConnection(ends.mSource, ends.mSourcePort, 0, ends.mDestination, ends.mDestinationPort,
                                       amount, 0, polarity) == -1) {
        ValueDisplayerDialog::GetInstance()->ShowMessage("Too Many Connections!");
        return;
    }
    ++mCount;
    // The selection already points at the new entry, so the refresh finds the new connection by
    // its ends and tag 0 and keeps it selected. With 3 connections before, entry 3 was filled and
    // the lookup yields its position in the rebuilt list.
    RefreshConnections();
}

// Works on a full row too, as the number of connections doesn't grow. The row's list isn't rebuilt
// here, so it shows the old connection until the next RefreshConnections.
void CConnectionDialogElement::ReplaceConnection(int32_t inModule, int32_t inPort, int32_t inIndex,
                                                 int32_t inModuleType)
{
    if (!UC_ASSERT_TEXT(IsListed(inIndex), "mSelectedConnection != -1"))
        return;
    const RowConnectionEnds old = EndsOf(inIndex);
    const int32_t oldTag = mTag[inIndex];
    RowConnectionEnds ends{};
    uint16_t amount = 0;
    int32_t polarity = 0;
    if (!PrepareNewEnd(inModule, inPort, inModuleType, &ends, &amount, &polarity))
        return;
    // The old ends with oldTag pick the connection to replace; the new one gets tag 0, which
    // PrepareNewEnd found free.
    Connections().ReplaceConnection(old.mSource, old.mSourcePort, ends.mSource, ends.mSourcePort, oldTag, 0,
                                    old.mDestination, old.mDestinationPort, ends.mDestination, ends.mDestinationPort,
                                    amount, 0, polarity);
}

// The entry's tag is passed along with both ends, because the ends alone may fit more than one
// connection.
void CConnectionDialogElement::RemoveConnection(int32_t inIndex)
{
    if (!UC_ASSERT_TEXT(IsListed(inIndex), "mSelectedConnection != -1"))
        return;
    const RowConnectionEnds ends = EndsOf(inIndex);
    Connections().RemoveConnection(ends.mSource, ends.mSourcePort, mTag[inIndex], ends.mDestination,
                                   ends.mDestinationPort);
    --mCount;
    // Closes the gap in the list. If the removed connection was the selected one, its lookup fails
    // and the selection becomes -1.
    RefreshConnections();
}

void CConnectionDialogElement::SetPanelColour(Colour inColour)
{
    if (mPortLabel != nullptr)
        mPortLabel->mBackgroundColour = inColour;
    if (mAmountKnob != nullptr)
        mAmountKnob->mBackgroundColour = inColour;
}

void CConnectionDialogElement::SetLabelColour(Colour inColour)
{
    if (mPortLabel != nullptr)
        mPortLabel->mTextColour = inColour;
}

// The amount controls are switched on only for a listed selection; otherwise they keep the state
// they had.
void CConnectionDialogElement::Enable()
{
    NaviguableGraphic::Enable();
    mConnectionLabel->Enable();
    if (mWithAmount && IsListed(mSelectedConnection)) {
        mAmountKnob->Enable();
        mPolarityControl->Enable();
    }
}

// Module -1 also takes the row out of use: IsInUse turns false, UpdateLabels does nothing and the
// next refresh lists no connections.
void CConnectionDialogElement::UnbindParameter()
{
    if (mWithAmount) {
        mAmountKnob->UnbindParameter();
        mPolarityControl->UnbindParameter();
    }
    mModule = -1;
}

}  // namespace UC
