// Page 3 INFO: the header of the current program (program mode) or multi (multi mode). Read-only
// unless full access is on; then name, designer, type and project (a multi: name, designer and
// project) are edited into the preset in memory, never into a file or the header tables.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"
#include "LowLevel/CEditableLabel.h"

namespace UC {

class CLabel;
class CTextEditorChoice;

// The editors of one header kind: the dialog is their listener and moves the focus among them.
class CPresetInfoEditors : public CDialog, public CTextEditorListener
{
public:
    void SetFocus(int8_t inIndex, bool inNoDraw) override;
    void SelectGraphic(int8_t inIndex) override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void OnEditStarted(NumericalPadListener* inKeypad) override;
    void OnEditFinished(NumericalPadListener* inKeypad, const char* inText) override;

    CTextEditorChoice* GetEditor(int32_t inIndex) const { return mEditors[inIndex]; }
    const CLabel* GetValueLabel(int32_t inRow) const { return mValues[inRow - 1]; }
    int32_t GetEditorCount() const { return mEditorCount; }
    // Whether the editors take the focus: shown once full access is on.
    bool AreEditorsShown() const;

    struct RowLayout
    {
        const char* caption;
        int16_t valueWidth;
        int8_t editorId;  // -1: no editor
        int16_t editorWidth;
        uint8_t maxLength;
    };

protected:
    static constexpr int32_t kMaxRows = 9;
    static constexpr int32_t kMaxEditors = 4;

    // Title, captions, value labels and the editors over their rows.
    void Build(const char* inTitle, const RowLayout* inRows, int32_t inRowCount);
    // With full access the editors are enabled and shown the first time.
    void ShowEditorsOnce();
    // The text of a row's field: into its editor with full access, else into its value label.
    void SetFieldText(int32_t inRow, const uint8_t* inField, size_t inFieldSize);
    void SetValue(int32_t inRow, const char* inText);
    // Writes the edited fields into the header in memory.
    virtual void StoreFields() = 0;
    // The editor that shows the designers and the one that shows the projects.
    virtual int32_t DesignerEditor() const = 0;
    virtual int32_t ProjectEditor() const = 0;
    const char* EditorText(int32_t inIndex) const;

    CLabel* mValues[kMaxRows] = {};
    CTextEditorChoice* mEditors[kMaxEditors] = {};
    int32_t mEditorRows[kMaxEditors] = {};
    int32_t mEditorCount = 0;
};

class CProgramPresetInfoDialog : public CPresetInfoEditors
{
public:
    enum Editor : int32_t { kNameEditor, kDesignerEditor, kTypeEditor, kProjectEditor };

    CProgramPresetInfoDialog();
    void Update() override;

protected:
    void StoreFields() override;
    int32_t DesignerEditor() const override { return kDesignerEditor; }
    int32_t ProjectEditor() const override { return kProjectEditor; }
};

class CMultiPresetInfoDialog : public CPresetInfoEditors
{
public:
    enum Editor : int32_t { kNameEditor, kDesignerEditor, kProjectEditor };

    CMultiPresetInfoDialog();
    void Update() override;

protected:
    void StoreFields() override;
    int32_t DesignerEditor() const override { return kDesignerEditor; }
    int32_t ProjectEditor() const override { return kProjectEditor; }
};

class CPresetInfoDialog : public CDialog
{
public:
    CPresetInfoDialog();

    void Update() override;
    void Activate() override;
    void Deactivate() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;

    CProgramPresetInfoDialog* GetProgramEditor() const { return mProgramEditor; }
    CMultiPresetInfoDialog* GetMultiEditor() const { return mMultiEditor; }
    CPresetInfoEditors* GetCurrentEditor() const { return mCurrentEditor; }
    uint8_t GetMode() const { return mMode; }

private:
    CProgramPresetInfoDialog* mProgramEditor;
    CMultiPresetInfoDialog* mMultiEditor;
    CPresetInfoEditors* mCurrentEditor;
    uint8_t mMode = 0;
};

}  // namespace UC
