// The preset info page and its program and multi editors.
#include "HighLevel/CPresetInfoDialog.h"

#include <cstdio>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/PresetHeaderText.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/Font.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CTextEditor.h"
#include "LowLevel/CTextEditorChoice.h"
#include "LowLevel/SkinColours.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {

namespace {

// Builds the two pages that show a preset's header, one for programs and one for multis, and lets
// some fields be edited in place. Build turns a table of rows into captions, value labels and
// hidden editors; Update then reads the preset in memory and sends each editable field to its
// editor with full access, or else to its label. When an edit ends, OnEditFinished releases the
// keypad and has StoreFields write the editors' texts into the same header. CPresetInfoDialog
// holds both pages and passes calls and events to the one that fits the mode.
constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kWhite = Palette::kWhite;
constexpr uint32_t kEditorFlags = 0x22;  // filled, left-aligned
constexpr int16_t kCaptionX = 15;
constexpr int16_t kValueX = 100;
constexpr int16_t kFirstRowY = 30;
constexpr int16_t kRowPitch = 16;
constexpr int16_t kEditorHeight = 15;
constexpr Point kPageAreaPosition = {0, 18};
constexpr Point kPageAreaSize = {320, 186};
constexpr int8_t kNoEditor = -1;

// Read anew at each call, so a change of access takes effect at the next Update or finished edit.
// Relaxed order is enough, as the flag is used here on its own.
bool FullAccess()
{
    return gFullAccess.load(std::memory_order_relaxed) != 0;
}

// The rows: caption, value label width, editor id, width and most characters.
constexpr CPresetInfoEditors::RowLayout kProgramRows[] = {
    {"Id:", 100, kNoEditor, 0, 0},  {"Name:", 130, 0, 140, 13},    {"Designer:", 130, 1, 140, 11},
    {"Type:", 130, 2, 100, 11},     {"Project:", 130, 3, 120, 11}, {"Synth:", 130, kNoEditor, 0, 0},
    {"CPU:", 100, kNoEditor, 0, 0}, {"Bank:", 100, kNoEditor, 0, 0}, {"Sequence:", 100, kNoEditor, 0, 0},
};
constexpr CPresetInfoEditors::RowLayout kMultiRows[] = {
    {"Id:", 20, kNoEditor, 0, 0},
    {"Name:", 100, 0, 140, 13},
    {"Designer:", 100, 1, 140, 11},
    {"Project:", 80, 3, 120, 11},
};

}  // namespace

// Takes at most 9 rows and 4 editors, the sizes of the arrays; the program table fills both
// exactly. The derived constructors must call it before they touch mEditors, whose entries are
// null until then.
void CPresetInfoEditors::Build(const char* inTitle, const RowLayout* inRows, int32_t inRowCount)
{
    mBounds = Rect{0, 0, kScreenWidth, 186};
    AddGraphicAt(5, 5, new CLabel(inTitle, 200, 17, kBlack, kWhite, kLargeFontId, 0, 0));
    for (int32_t row = 0; row < inRowCount; ++row) {
        // Row 0 lies at y 30 and row 8, the last of the program page, at 30 + 16 * 8 = 158.
        const int16_t y = static_cast<int16_t>(kFirstRowY + kRowPitch * row);
        AddGraphicAt(kCaptionX, y, new CLabel(inRows[row].caption, 80, 17, kBlack, kWhite, kLargeFontId, 0, 0));
        mValues[row] = new CLabel("", inRows[row].valueWidth, 17, kBlack, kWhite, kLargeFontId, 0, 0);
        AddGraphicAt(kValueX, y, mValues[row]);
    }
    // A second pass, so that the editors are added after all the labels and lie over the values
    // they replace.
    for (int32_t row = 0; row < inRowCount; ++row) {
        const RowLayout& layout = inRows[row];
        if (layout.editorId == kNoEditor)
            continue;
        CTextEditorChoice* editor =
            new CTextEditorChoice(layout.editorId, "", layout.editorWidth, kEditorHeight, kPageAreaPosition, kPageAreaSize,
                                  kBlack, kWhite, kLargeFontId, kEditorFlags, layout.maxLength, this);
        AddGraphicAt(kValueX, static_cast<int16_t>(kFirstRowY + kRowPitch * row), editor);
        // Out of use until ShowEditorsOnce finds full access; up to then the labels beneath show
        // the fields.
        editor->Hide();
        editor->Disable();
        // Rows are kept counted from 1, as SetValue and SetFieldText take them. The place in
        // mEditors follows the order of the rows, not editorId: the multi page's project has id 3
        // but lands at index 2, which is that page's kProjectEditor.
        mEditorRows[mEditorCount] = row + 1;
        mEditors[mEditorCount++] = editor;
    }
}

bool CPresetInfoEditors::AreEditorsShown() const
{
    // The first editor speaks for all, because ShowEditorsOnce enables and shows them together.
    return mEditorCount > 0 && mEditors[0]->IsVisible() && mEditors[0]->IsEnabled();
}

void CPresetInfoEditors::ShowEditorsOnce()
{
    if (!FullAccess() || AreEditorsShown())
        return;
    for (int32_t i = 0; i < mEditorCount; ++i) {
        mEditors[i]->Enable();
        mEditors[i]->Show();
    }
}

void CPresetInfoEditors::SetValue(int32_t inRow, const char* inText)
{
    // Rows count from 1; one outside 1 to 9, or one that Build made no label for, is ignored.
    if (inRow >= 1 && inRow <= kMaxRows && mValues[inRow - 1] != nullptr)
        mValues[inRow - 1]->SetText(inText);
}

void CPresetInfoEditors::SetFieldText(int32_t inRow, const uint8_t* inField, size_t inFieldSize)
{
    char text[kHeaderTextSize];
    CopyHeaderText(text, sizeof text, inField, inFieldSize);
    // Without full access the loop does not run, and a row that has no editor falls through it;
    // both cases end in the value label.
    for (int32_t i = 0; FullAccess() && i < mEditorCount; ++i) {
        if (mEditorRows[i] == inRow) {
            mEditors[i]->GetEditor()->SetText(text);
            return;
        }
    }
    SetValue(inRow, text);
}

const char* CPresetInfoEditors::EditorText(int32_t inIndex) const
{
    // An index with no editor gives an empty text, not null, so StoreFields can pass the result
    // straight on.
    return (inIndex >= 0 && inIndex < mEditorCount) ? mEditors[inIndex]->GetEditor()->GetText() : "";
}

void CPresetInfoEditors::SetFocus(int8_t inIndex, bool inNoDraw)
{
    // Without full access no field takes the focus.
    if (!AreEditorsShown())
        return;
    CDialog::SetFocus(inIndex, inNoDraw);
}

void CPresetInfoEditors::SelectGraphic(int8_t inIndex)
{
    // The base class moves the focus first, and a list opens only if GetFocus then names this
    // field. The focus index can serve as an editor index because the constructors register
    // mEditors[i] at navigation place i. An index of -1 just leaves the field.
    CDialog::SelectGraphic(inIndex);
    if (inIndex < 0 || inIndex >= mEditorCount || GetFocus() != inIndex)
        return;
    CTextEditorChoice* editor = mEditors[inIndex];
    // These two lists are filled again at each opening, while the type list is set once in the
    // constructor.
    if (inIndex == DesignerEditor())
        CPresetManager::FillDesignerList(*editor);
    else if (inIndex == ProjectEditor())
        CPresetManager::FillProjectList(*editor);
    editor->OpenChoiceList();
}

bool CPresetInfoEditors::HandleEvent(int32_t inControlId, int32_t inValue)
{
    const int8_t focus = GetFocus();
    // During a text edit nonzero values go to that editor alone, so they cannot move the focus to
    // another field. Zero values still take the base class's path.
    if (inValue != 0 && focus >= 0 && focus < mEditorCount && mEditors[focus]->IsEditingText())
        return mEditors[focus]->HandleEvent(inControlId, inValue);
    return CDialog::HandleEvent(inControlId, inValue);
}

void CPresetInfoEditors::OnEditStarted(NumericalPadListener* inKeypad)
{
    if (inKeypad != nullptr)
        HardControllerManager::GetInstance()->SetNumericalPadListener(inKeypad);
    else
        HardControllerManager::GetInstance()->ResetNumericalPadListener();
}

void CPresetInfoEditors::OnEditFinished(NumericalPadListener* inKeypad, const char* inText)
{
    (void)inKeypad;
    (void)inText;
    HardControllerManager::GetInstance()->ResetNumericalPadListener();
    // Leaving the field first loses nothing: StoreFields reads the editors' texts and needs
    // neither the focus nor inText.
    SelectGraphic(-1);
    // Every field is written at every finished edit, whichever was edited.
    if (FullAccess())
        StoreFields();
}

CProgramPresetInfoDialog::CProgramPresetInfoDialog()
{
    Build("PROGRAM INFO", kProgramRows, 9);
    mEditors[kNameEditor]->ClearChoices();
    mEditors[kTypeEditor]->mNewEntry = 0;
    // The place in this list is the type number itself, so Update selects by type and StoreFields
    // reads the type back from the choice.
    mEditors[kTypeEditor]->SetChoices(const_cast<const char**>(PresetManagerDef::kProgramTypeNames),
                                      MAX_PROGRAM_TYPE_NUMBER);
    InitNavigation(4, 1);
    for (int8_t i = 0; i < 4; ++i) {
        // The four fields form a ring. Adding 3 instead of subtracting 1 keeps the remainder from
        // going negative: field 0 gets previous 3 and next 1, field 3 gets previous 2 and next 0.
        const int8_t previous = static_cast<int8_t>((i + 3) % 4);
        const int8_t next = static_cast<int8_t>((i + 1) % 4);
        SetNavigation(i, mEditors[i], NavigationRow{previous, next, previous, next});
    }
}

void CProgramPresetInfoDialog::Update()
{
    // Comes before the test for a program, so the editors appear even when the slot has none.
    ShowEditorsOnce();
    const CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
    if (program == nullptr)
        return;
    const ProgramInfo& info = program->GetProgramInfo();
    const int32_t number = program->GetProgramNumber();
    char text[16];
    std::snprintf(text, sizeof text, "%04d", static_cast<int>(number));
    SetValue(1, text);
    SetFieldText(2, info.mBytes + kProgramInfoName, kProgramInfoNameSize);
    SetFieldText(3, info.mBytes + kProgramInfoDesigner, kProgramInfoDesignerSize);
    SetFieldText(5, info.mBytes + kProgramInfoProject, kProgramInfoProjectSize);
    // Read as signed, so a byte of 0xFF becomes -1, which is out of range and makes the editor
    // select kEmptyProgramType.
    const int32_t type = static_cast<int8_t>(info.mBytes[kProgramInfoType]);
    if (FullAccess())
        mEditors[kTypeEditor]->SelectChoice((type >= 0 && type < MAX_PROGRAM_TYPE_NUMBER) ? type : kEmptyProgramType);
    else
        SetValue(4, PresetManagerDef::GetProgramTypeName(type));
    SetValue(6, PresetManagerDef::GetSynthTypeName(info.GetSynthType()));
    std::snprintf(text, sizeof text, "%d", static_cast<int>(info.GetCost()));
    SetValue(7, text);
    const bool factory =
        number >= PresetManagerDef::GetFactoryProgramStart() && number <= PresetManagerDef::GetFactoryProgramEnd();
    SetValue(8, factory ? "FACTORY" : "USER");
    const SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
    if (sequencer == nullptr || sequencer->IsWorkingPatternEmpty()) {
        SetValue(9, "none");
    } else {
        // Bank and pattern count from 0 inside: bank 2 with pattern 4 is shown as C05.
        std::snprintf(text, sizeof text, "%c%02i", 'A' + sequencer->GetCurrentBank(), sequencer->GetCurrentPattern() + 1);
        SetValue(9, text);
    }
}

void CProgramPresetInfoDialog::StoreFields()
{
    // The same slot that Update shows. The texts come from the editors, so an Update with full
    // access must have filled them before.
    CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
    if (program == nullptr)
        return;
    ProgramInfo& info = program->GetProgramInfo();
    info.SetName(EditorText(kNameEditor));
    info.SetDesigner(EditorText(kDesignerEditor));
    info.SetProject(EditorText(kProjectEditor));
    const int32_t type = mEditors[kTypeEditor]->GetCurrentChoice();
    // No choice, or one out of range, becomes kEmptyProgramType; a plain cast would turn -1 into
    // 255.
    info.SetType(static_cast<uint8_t>((type >= 0 && type < MAX_PROGRAM_TYPE_NUMBER) ? type : kEmptyProgramType));
}

CMultiPresetInfoDialog::CMultiPresetInfoDialog()
{
    Build("MULTI INFO", kMultiRows, 4);
    mEditors[kNameEditor]->ClearChoices();
    InitNavigation(3, 0);
    for (int8_t i = 0; i < 3; ++i) {
        // This column stops at its ends instead of wrapping, and the first pair stays on the field
        // itself: field 0 gets {0, 0, 0, 1} and field 2 gets {2, 2, 1, 2}.
        const int8_t up = static_cast<int8_t>(i > 0 ? i - 1 : 0);
        const int8_t down = static_cast<int8_t>(i < 2 ? i + 1 : 2);
        SetNavigation(i, mEditors[i], NavigationRow{i, i, up, down});
    }
}

void CMultiPresetInfoDialog::Update()
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(CPresetManager::sCurrentPresetNumber.load()));
    SetValue(1, text);
    ShowEditorsOnce();
    const uint8_t* info = CPresetManager::GetCurrentMulti().mMultiInfo;
    SetFieldText(2, info + kMultiInfoName, kMultiInfoNameSize);
    SetFieldText(3, info + kMultiInfoDesigner, kMultiInfoDesignerSize);
    SetFieldText(4, info + kMultiInfoProject, kMultiInfoProjectSize);
}

void CMultiPresetInfoDialog::StoreFields()
{
    uint8_t* info = CPresetManager::GetCurrentMulti().mMultiInfo;
    WriteHeaderText(info + kMultiInfoName, kMultiInfoNameSize, EditorText(kNameEditor));
    WriteHeaderText(info + kMultiInfoDesigner, kMultiInfoDesignerSize, EditorText(kDesignerEditor));
    WriteHeaderText(info + kMultiInfoProject, kMultiInfoProjectSize, EditorText(kProjectEditor));
}

CPresetInfoDialog::CPresetInfoDialog()
{
    mBounds = Rect{0, 0, kScreenWidth, 186};
    AddGraphicAt(5, 20, new CRectangle(Rect{0, 0, 310, 160}, gHomeColor, gHomeColor,
                                       kDrawFrame | kDrawFill | kDrawRounded));
    // Both pages are made once and laid at the same place; Update shows one and hides the other.
    mProgramEditor = new CProgramPresetInfoDialog();
    AddGraphicAt(0, 0, mProgramEditor);
    mMultiEditor = new CMultiPresetInfoDialog();
    AddGraphicAt(0, 0, mMultiEditor);
    // Set here so that Activate, Deactivate and HandleEvent have a target even before the first
    // Update.
    mCurrentEditor = mProgramEditor;
}

void CPresetInfoDialog::Update()
{
    // The page and mMode change together here and nowhere else, so the other methods keep using
    // the page that the latest Update chose.
    if (!CPresetManager::IsMultiMode()) {
        mCurrentEditor = mProgramEditor;
        mProgramEditor->Update();
        mProgramEditor->Show();
        mMultiEditor->Hide();
        mMode = 0;
    } else {
        mProgramEditor->Hide();
        mCurrentEditor = mMultiEditor;
        mMultiEditor->Update();
        mMultiEditor->Show();
        mMode = 1;
    }
    mCurrentEditor->Update();
}

void CPresetInfoDialog::Activate()
{
    mCurrentEditor->Activate();
}

void CPresetInfoDialog::Deactivate()
{
    mCurrentEditor->Deactivate();
}

bool CPresetInfoDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    mCurrentEditor->HandleEvent(inControlId, inValue);
    // The page's own answer is dropped: an event counts as handled whatever the page did with it.
    return true;
}

}  // namespace UC
