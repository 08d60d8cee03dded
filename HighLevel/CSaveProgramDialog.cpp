// The program save popup.
#include "HighLevel/CSaveProgramDialog.h"

#include <cstdio>
#include <cstring>

#include "HighLevel/CMidiMappingSaveDialog.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/CSequenceSaveDialog.h"
#include "HighLevel/MidiMapping.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/PresetHeaderText.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CTextEditor.h"
#include "LowLevel/CTextEditorChoice.h"
#include "LowLevel/Font.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {

namespace {

// Saves one program: the current one when the popup stands alone, or the one in a slot of the
// current multi. PrepareToOpen shows a row for a changed sequence and one for a changed MIDI
// mapping and fits the popup's height to them. The inherited chain runs the sub-dialogs of the
// checked rows before SavePreset writes the program. As part of a multi, SavePreset also records a
// new number and UID in the multi's slot, and its closing callback lets the multi's own chain go
// on.
constexpr uint32_t kEditorFlags = 0x22;
constexpr int32_t kTypeMenuId = 2;
constexpr int16_t kScreenW = 320;
constexpr int16_t kScreenH = 234;
constexpr int16_t kRowBoxX = 17;
constexpr int16_t kRowLabelX = 34;

// Neighbours of items 0 to 6: left, right, up, down.
constexpr NavigationRow kNavigation[] = {
    {0, 1, 0, 2}, {0, 2, 1, 3}, {1, 3, 0, 4}, {2, 3, 1, 5}, {4, 5, 2, 6}, {4, 5, 3, 6}, {6, 6, 5, 6},
};

// One pair of buffers serves all program popups, so a returned name or project lasts until the
// next call that fills the same buffer.
char gNameText[kProgramNameSize + 1];
char gProjectText[kProgramProjectSize + 1];

const ProgramInfo* HeaderOf(int32_t inNumber)
{
    return reinterpret_cast<const ProgramInfo*>(CPresetManager::GetProgramInfo(inNumber));
}

}  // namespace

// Keeps the index within the type list: 0 to kOtherType stay as they are, and anything else, such
// as -1, shows as kOtherType.
int32_t CSaveProgramDialog::ShownType(int32_t inRecordedType)
{
    return inRecordedType >= 0 && inRecordedType <= kOtherType ? inRecordedType : kOtherType;
}

CSaveProgramDialog::CSaveProgramDialog(SaveDialogCallback inCallback, void* inContext, int32_t inSubDialogNmr)
    : CSaveDialogAbstract(inCallback, inContext, inSubDialogNmr)
{
    mPresetKind = 0;
    mBounds = Rect{0, 0, kWidth, 175};
    mBackground = new CRoundedRectangle(Rect{0, 0, kWidth, 175}, gHomeColorSoft);
    AddGraphicAt(0, 0, mBackground);
    char title[32];
    // Sub-dialog numbers start at 0 and the title at 1, so number 2 reads "Save Program 3 as?".
    // UpdateTitle replaces this text when the popup is prepared.
    if (IsStandAlone())
        std::snprintf(title, sizeof title, "Save Program as?");
    else
        std::snprintf(title, sizeof title, "Save Program %d as?", static_cast<int>(inSubDialogNmr + 1));
    mTitle = new CLabel(title, kWidth, 15, kTextColour, kBackColour, 2, kAlignCentre, 0);
    AddGraphicAt(0, 5, mTitle);
    AddGraphicAt(15, 30, mSaveBox);
    AddGraphicAt(30, 30, mSaveLabel);
    AddGraphicAt(130, 30, mSaveAsBox);
    AddGraphicAt(145, 30, mSaveAsLabel);
    AddGraphicAt(15, 55, mChooser);
    AddGraphicAt(70, 55, mNameEditor);
    mTypeLabel = new CLabel("Type:", 80, 15, kTextColour, kBackColour, 1, kAlignLeft, 0);
    AddGraphicAt(15, 75, mTypeLabel);
    AddGraphicAt(125, 75, mProjectLabel);
    mTypeField = new CTextEditorChoice(kTypeMenuId, "", 100, 15, Point{0, 18}, Point{320, 186}, kTextColour,
                                       kBackColour, 2, kEditorFlags, 11, this);
    mTypeField->mNewEntry = 0;
    mTypeField->SetChoices(const_cast<const char**>(PresetManagerDef::kProgramTypeNames), MAX_PROGRAM_TYPE_NUMBER);
    AddGraphicAt(15, 90, mTypeField);
    AddGraphicAt(125, 90, mProjectField);
    mSequenceBox = new CCheckBox(kBackColour);
    mMappingBox = new CCheckBox(kBackColour);
    mSequenceLabel = new CLabel("Sequence: none", 140, 15, kTextColour, kBackColour, 2, kAlignLeft, 0);
    mMappingLabel = new CLabel("Save A01", 140, 15, kTextColour, kBackColour, 2, kAlignLeft, 0);
    AddGraphicAt(kRowBoxX, 115, mSequenceBox);
    AddGraphicAt(kRowBoxX, 135, mMappingBox);
    AddGraphicAt(kRowLabelX, 115, mSequenceLabel);
    AddGraphicAt(kRowLabelX, 135, mMappingLabel);
    AddGraphicAt(15, 155, mHintLabel);
    InitNavigation(7, 0);
    // The array index is the item number that kNavigation and the focus checks use: 2 is the
    // chooser, 3 the name, 4 the type, 5 the project and 6 the mapping box. The sequence box is
    // not among the items.
    CGraphic* const items[] = {mSaveBox, mSaveAsBox, mChooser, mNameEditor, mTypeField, mProjectField, mMappingBox};
    for (int8_t i = 0; i < 7; ++i)
        SetNavigation(i, items[i], kNavigation[i]);
    const int32_t slot = IsStandAlone() ? 0 : inSubDialogNmr;
    mSubDialogs[kSequenceSubDialog] = new CSequenceSaveDialog(&OnSubDialogClosed, this, slot, kSequenceSubDialog);
    mSubDialogs[kMappingSubDialog] = new CMidiMappingSaveDialog(&OnSubDialogClosed, this, slot, kMappingSubDialog);
    // The loop reaches entries 0 and 1, so the two sub-dialog constants have to be those indices.
    // Entries 2 and 3 stay null and the save chain passes over them.
    for (int32_t i = 0; i < 2; ++i) {
        const Rect bounds = mSubDialogs[i]->GetBounds();
        mSubDialogs[i]->SetPosition(
            Point{static_cast<int16_t>((kScreenW - bounds.w) / 2), static_cast<int16_t>((kScreenH - bounds.h) / 2)});
    }
}

// Gives a slot counted from 0. GetCurrentSlot counts from 1, so current slot 1 becomes 0; as part
// of a multi the sub-dialog number already is the slot.
int32_t CSaveProgramDialog::RowSlot() const
{
    return IsStandAlone() ? CPresetManager::GetCurrentSlot() - 1 : mSubDialogNmr;
}

// Programs count from 1: sub-dialog 2 takes program 3, while the stand-alone popup takes program
// 1.
CProgramPreset* CSaveProgramDialog::SourceProgram() const
{
    return CPresetManager::GetProgram(IsStandAlone() ? 1 : mSubDialogNmr + 1);
}

int32_t CSaveProgramDialog::GetSourceNumber()
{
    if (IsStandAlone())
        return CPresetManager::sCurrentPresetNumber.load(std::memory_order_relaxed);
    UC_ASSERT_TEXT(mSubDialogNmr >= 0 && mSubDialogNmr < 4, "(mSubDialogNmr >= 0) && (mSubDialogNmr < 4)");
    return CPresetManager::GetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, mSubDialogNmr);
}

// A number below the user range turns into the first free user program, and one past its end into
// the last user number.
int32_t CSaveProgramDialog::NextValidNumber(int32_t inNumber)
{
    const int32_t end = PresetManagerDef::GetUserProgramEnd();
    if (inNumber < PresetManagerDef::GetUserProgramStart()) {
        const int32_t free = CPresetManager::FindFirstFreeUserProgram();
        return free > end ? end : free;
    }
    return inNumber > end ? end : inNumber;
}

// Serves the display of the source: factory numbers pass unchanged, and anything below them
// becomes the factory start, not the user start as in the multi popup.
int32_t CSaveProgramDialog::ClampNumber(int32_t inNumber)
{
    if (inNumber < PresetManagerDef::GetFactoryProgramStart())
        return PresetManagerDef::GetFactoryProgramStart();
    const int32_t end = PresetManagerDef::GetUserProgramEnd();
    return inNumber > end ? end : inNumber;
}

bool CSaveProgramDialog::IsCurrentFactoryPreset()
{
    const int32_t number = GetSourceNumber();
    return number >= PresetManagerDef::GetFactoryProgramStart() && number <= PresetManagerDef::GetFactoryProgramEnd();
}

bool CSaveProgramDialog::IsCurrentEmpty()
{
    CProgramPreset* program = SourceProgram();
    // A null program counts as not empty, the opposite of a null record in IsNumberEmpty.
    return program != nullptr && IsEmptyUID(program->GetProgramInfo().mBytes + ProgramInfo::kUid);
}

int32_t CSaveProgramDialog::GetFirstFreeNumber()
{
    return CPresetManager::FindFirstFreeUserProgram();
}

bool CSaveProgramDialog::IsNumberEmpty(int32_t inNumber)
{
    const ProgramInfo* header = HeaderOf(inNumber);
    return header == nullptr || IsEmptyUID(header->mBytes + ProgramInfo::kUid);
}

const char* CSaveProgramDialog::GetPresetName(int32_t inNumber, bool inShowSource)
{
    if (IsNumberEmpty(inNumber))
        return inShowSource ? kEmptySourceName : kEmptyName;
    CopyHeaderText(gNameText, sizeof gNameText, HeaderOf(inNumber)->mBytes + ProgramInfo::kName, kProgramNameSize - 1);
    return gNameText;
}

const char* CSaveProgramDialog::GetPresetProject(int32_t inNumber)
{
    const ProgramInfo* header = HeaderOf(inNumber);
    if (header == nullptr)
        return "";
    CopyHeaderText(gProjectText, sizeof gProjectText, header->mBytes + ProgramInfo::kProject, kProgramProjectSize);
    return gProjectText;
}

void CSaveProgramDialog::ShowDestination(int32_t inNumber, bool inRedraw, bool inShowSource, bool inClamp)
{
    // The number is settled here first, because the type below has to come from the same record as
    // the name and project that the base shows.
    const int32_t number = inClamp ? ClampNumber(inNumber) : NextValidNumber(inNumber);
    CSaveDialogAbstract::ShowDestination(number, inRedraw, inShowSource, inClamp);
    const ProgramInfo* header = HeaderOf(number);
    // The type byte is read as signed, so a stored 255 becomes -1 and shows as kOtherType, as does
    // a null record.
    mTypeField->SelectChoice(ShownType(header != nullptr ? static_cast<int8_t>(header->GetType()) : kOtherType));
    if (inRedraw)
        mTypeField->Draw();
}

bool CSaveProgramDialog::IsPartModified(int32_t inSubDialogNumber)
{
    if (inSubDialogNumber == kSequenceSubDialog)
        return mSequenceBox->mChecked == 1;
    if (inSubDialogNumber == kMappingSubDialog)
        return mMappingBox->mChecked == 1;
    return false;
}

void CSaveProgramDialog::UpdateTitle()
{
    const int32_t number = IsSaveAsChosen() ? GetFirstFreeNumber() : GetSourceNumber();
    char title[24];
    std::snprintf(title, sizeof title, "Program %04d:", static_cast<int>(number));
    SetTitle(title);
    ShowDestination(number, false, false, false);
    // The same rule as for the common fields in the base's Update, which does not know the type
    // field.
    const bool editable = IsSaveAsChosen() || IsCurrentEmpty();
    EnableGraphic(mTypeLabel, editable);
    EnableGraphic(mTypeField, editable);
}

void CSaveProgramDialog::Update()
{
    CSaveDialogAbstract::Update();
    UpdateTitle();
}

// Hiding a row also unchecks it, so the save chain passes over its sub-dialog. A shown row starts
// checked, and PlaceRows later counts the visible boxes.
void CSaveProgramDialog::ShowRow(CCheckBox* inBox, CLabel* inLabel, bool inShown)
{
    inBox->mChecked = inShown ? 1 : 0;
    EnableGraphic(inBox, inShown);
    if (inShown) {
        inBox->Show();
        inLabel->Show();
    } else {
        inBox->Hide();
        inLabel->Hide();
    }
}

void CSaveProgramDialog::SetSequenceRow()
{
    SequencerMgr* sequencer = SequencerMgr::GetSlotInstance(RowSlot());
    const bool shown = sequencer != nullptr && sequencer->IsSequencerOn() && sequencer->IsPatternModified();
    ShowRow(mSequenceBox, mSequenceLabel, shown);
    if (!shown)
        return;
    char text[32];
    // Bank and pattern count from 0: bank 1 with pattern 11 reads "B12".
    std::snprintf(text, sizeof text, "Save Sequence (%c%02d) ?", 'A' + sequencer->GetCurrentBank(),
                  sequencer->GetCurrentPattern() + 1);
    mSequenceLabel->SetText(text);
}

void CSaveProgramDialog::SetMappingRow()
{
    CProgramPreset* program = CPresetManager::GetProgram(RowSlot() + 1);
    const bool shown = program != nullptr && MidiMappingDiffersFromFile(program->GetMidiMapping(), false);
    ShowRow(mMappingBox, mMappingLabel, shown);
    if (!shown)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "Save Midi Mapping (%d) ?", static_cast<int>(program->GetMidiMapping().mNumber));
    mMappingLabel->SetText(text);
}

// The offset is relative to the popup, so the popup's own origin is added to get the position.
void CSaveProgramDialog::MoveChild(CGraphic* inGraphic, int16_t inX, int16_t inY)
{
    inGraphic->SetPosition(Point{static_cast<int16_t>(mBounds.x + inX), static_cast<int16_t>(mBounds.y + inY)});
}

// Needs both rows set first, as it counts their visible boxes. The sequence row stays put, while
// the mapping row and the hint keep 40 and 20 from the bottom edge: at height 175 they sit at 135
// and 155, and with one row fewer they move up by kRowHeight.
void CSaveProgramDialog::PlaceRows()
{
    const int16_t rows = static_cast<int16_t>((mSequenceBox->IsVisible() ? 1 : 0) + (mMappingBox->IsVisible() ? 1 : 0));
    const int16_t height = static_cast<int16_t>(kBaseHeight + kRowHeight * rows);
    mBounds.h = height;
    mBackground->SetHeight(height);
    MoveChild(mHintLabel, 15, static_cast<int16_t>(height - 20));
    MoveChild(mMappingBox, kRowBoxX, static_cast<int16_t>(height - 40));
    MoveChild(mMappingLabel, kRowLabelX, static_cast<int16_t>(height - 40));
}

void CSaveProgramDialog::PrepareToOpen(const char* inProjectText)
{
    CSaveDialogAbstract::PrepareToOpen(inProjectText);
    UpdateTitle();
    SetSequenceRow();
    SetMappingRow();
    PlaceRows();
}

bool CSaveProgramDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    const bool enter = inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush;
    if (inValue != 0 && enter && !mEditing && mFocus == kMappingItem) {
        mMappingBox->mChecked = mMappingBox->mChecked == 1 ? 0 : 1;
        DrawFocusedGraphic();
        return true;
    }
    return CSaveDialogAbstract::HandleEvent(inControlId, inValue);
}

void CSaveProgramDialog::SelectGraphic(int8_t inIndex)
{
    CSaveDialogAbstract::SelectGraphic(inIndex);
    if (inIndex == kTypeItem) {
        mTypeField->OpenChoiceList();
    } else if (inIndex == kProjectItem) {
        CPresetManager::FillProjectList(*mProjectField);
        mProjectField->OpenChoiceList();
    }
}

void CSaveProgramDialog::SavePreset()
{
    const char* name = NameToWrite();
    const uint8_t type = static_cast<uint8_t>(mTypeField->GetCurrentChoice());
    const char* project = mProjectField->GetEditor()->GetText();
    // An empty source is written as new even with Save chosen. Saving in place passes no name,
    // type or project, so those fields matter just for a new number.
    const bool asNew = IsSaveAsChosen() || IsCurrentEmpty();
    const int32_t slot = IsStandAlone() ? CPresetManager::GetCurrentSlot() - 1 : mSubDialogNmr;
    const int32_t number = asNew ? mDestination : GetSourceNumber();
    const int32_t result = asNew ? CPresetManager::SaveProgramAs(slot, mDestination, name, type, project)
                                 : CPresetManager::SaveProgram(slot);
    char what[24];
    std::snprintf(what, sizeof what, "Program %04d", static_cast<int>(number));
    // After a failed save neither a preset is loaded nor the multi's slot changed.
    if (CloseOnFailedSave(result, what))
        return;
    if (asNew && IsStandAlone()) {
        // The stand-alone popup loads the new program, so that work continues on the saved preset.
        CPresetManager::LoadPreset(mDestination);
    } else if (asNew) {
        // The multi in memory is pointed at the new program by number and by UID. The UID comes
        // from the record at the new number, so this has to follow the save; the UID of slot 2
        // lies two UID lengths after kMultiInfoSlotUIDs.
        uint8_t* multi = CPresetManager::GetCurrentMulti().mMultiInfo;
        CPresetManager::SetMultiSlotProgram(multi, mSubDialogNmr, mDestination);
        if (const ProgramInfo* header = HeaderOf(mDestination))
            std::memcpy(multi + kMultiInfoSlotUIDs + kPresetUIDBytes * mSubDialogNmr, header->mBytes + ProgramInfo::kUid,
                        kPresetUIDBytes);
    }
    // Comes after the slot update: for a sub-dialog the callback continues the multi's chain,
    // which may write the multi at once.
    CloseAndCallBack(kSaved);
}

}  // namespace UC
