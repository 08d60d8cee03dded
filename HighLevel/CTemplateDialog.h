// Page 7, "NEW": the starting points of a new program in three groups, a description of the selected
// one, a confirmation, and the load of the chosen starting program.
#pragma once

#include <cstdint>
#include <memory>

#include "LowLevel/CDialog.h"
#include "LowLevel/CNaviguableMenu.h"

namespace UC {

class CLabel;
class CRectangle;
class CSimpleMenu;
class CTemplatePrompt;

class CTemplateDialog : public CDialog, public CNaviguableMenuListener
{
public:
    static constexpr int32_t kDescriptionLines = 10;
    static constexpr int32_t kAdviceLines = 5;

    CTemplateDialog();
    ~CTemplateDialog() override;

    void Initialize() override;
    void Activate() override;
    void SelectGraphic(int8_t inIndex) override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;
    static void OnPromptAnswered(uint32_t inUserValue, uint8_t inChoice, void* inContext);

    CSimpleMenu* GetList() const { return mList; }
    CTemplatePrompt* GetPrompt() const { return mPrompt.get(); }
    CLabel* GetDescriptionLine(int32_t inIndex) const { return mDescription[inIndex]; }
    CLabel* GetAdviceLine(int32_t inIndex) const { return mAdvice[inIndex]; }

private:
    void UpdateDescription();
    void DrawPanel();
    void AskConfirmation();
    void CreateProgram();

    CLabel* mTitle;
    CSimpleMenu* mList;
    CRectangle* mPanel;
    CLabel* mDescription[kDescriptionLines];
    CLabel* mAdvice[kAdviceLines];
    std::unique_ptr<CTemplatePrompt> mPrompt;
};

}  // namespace UC
