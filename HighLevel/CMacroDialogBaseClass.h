// The common part of the four macro pages: the list of the program's modules the page's macro can
// drive, each with a tick box, and the "Absolute"/"Relative" control-type field.
#pragma once

#include <cstdint>

#include "HighLevel/Template/Template.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CNaviguableMenu.h"

namespace UC {

class CKnob1;
class CLabel;
class CLabelController;
class CMacroPopup;
class CProgramPreset;
class CRectangle;

class CMacroDialogBaseClass : public CDialog, public CNaviguableMenuListener
{
public:
    // The third attribute of a list line that carries no candidate index.
    static constexpr uint8_t kNoCandidate = 0xFF;

    explicit CMacroDialogBaseClass(TemplateGroup inGroup);

    // Whether the group's page offers the module for the program: the program has it and the
    // template lets it be chosen.
    static bool IsCandidateShown(Template& inTemplate, const CProgramPreset& inProgram, int32_t inModuleId);
    // The line the group's page shows when it offers none of the program's modules.
    static const char* GetEmptyLine(TemplateGroup inGroup);

    void Update() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void SelectGraphic(int8_t inIndex) override;
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;

    // "Absolute" or "Relative" from the current program's macro record, then the field drawn.
    void RefreshControlType();

    TemplateGroup GetGroup() const { return mGroup; }
    CMacroPopup* GetTargetList() const { return mTargetList; }
    CLabelController* GetControlTypeField() const { return mControlType; }

protected:
    // The page's title and its column of macro knobs with their captions, in a rounded panel.
    void BuildMacroPanel(const char* inTitle, int16_t inPanelHeight, const char* const* inCaptions, int32_t inCount,
                         CRectangle*& outPanel, CLabel** outCaptions, CKnob1** outKnobs);
    // Knob k shows fake parameter k of the page's macro in the current program slot.
    void BindMacroKnobs(CKnob1* const* inKnobs, int32_t inCount);

    CLabel* mTitle = nullptr;

private:
    void FillTargetList();

    CLabel* mCaption;
    CLabelController* mControlType;
    CMacroPopup* mTargetList;
    TemplateGroup mGroup;
};

// A macro page with N knobs in its panel: the page's own part. Its Update binds the knobs to the
// current slot's macro, then runs the base's.
template <int32_t N>
class CMacroKnobPage : public CMacroDialogBaseClass
{
public:
    static constexpr int32_t kKnobCount = N;

    void Update() override
    {
        BindMacroKnobs(mKnobs, N);
        CMacroDialogBaseClass::Update();
    }
    CKnob1* GetKnob(int32_t inIndex) const { return mKnobs[inIndex]; }

protected:
    CMacroKnobPage(TemplateGroup inGroup, const char* inTitle, int16_t inPanelHeight, const char* const (&inCaptions)[N])
        : CMacroDialogBaseClass(inGroup)
    {
        BuildMacroPanel(inTitle, inPanelHeight, inCaptions, N, mPanel, mCaptions, mKnobs);
    }

private:
    CRectangle* mPanel = nullptr;
    CLabel* mCaptions[N] = {};
    CKnob1* mKnobs[N] = {};
};

}  // namespace UC
