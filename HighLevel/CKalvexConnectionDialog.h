// The connection page of a product module: "Inputs:" and "Outputs:" sections with one row per shown
// port, coloured by the module's synth type, reporting EXIT to its owner.
#pragma once

#include "HighLevel/CStandardConnectionDialog.h"

namespace UC {

class CKalvexConnectionDialog : public CStandardConnectionDialog
{
public:
    static constexpr int16_t kWidth = 165;
    static constexpr int16_t kHeight = 175;
    static constexpr int16_t kSequencerHeight = 110;
    static constexpr uint8_t kNavigableCount = 3 * MAX_IO_NUMBER;

    CKalvexConnectionDialog();

    void SelectGraphic(int8_t inIndex) override { CConnectionDialog::SelectGraphic(inIndex); }
    void SetModule(int32_t inModuleId) override;
    void SetLabelColour(Colour inColour) override;
    void Rebuild() override;
    void SetInputsText(const char* inText) override;
    void SetTitleText(const char* inText) override;
    void SetOutputsText(const char* inText) override;
    void Close() override;

    uint8_t GetInputRowCount() const { return mInputRowCount; }
    uint8_t GetOutputRowCount() const { return mOutputRowCount; }
    CLabel* GetInputsTitle() const { return mInputsTitle; }
    CLabel* GetPageTitle() const { return mPageTitle; }
    CLabel* GetOutputsTitle() const { return mOutputsTitle; }
    CRoundedRectangle* GetPanel() const { return mPanel; }

private:
    void ApplyTypeColours();
    void SetPageHeight(int16_t inHeight);
    // Lays the rows of one direction out from row inFirstRow; answers the number laid out.
    uint8_t LayOutRows(bool inInputs, int32_t inFirstRow, int16_t inX, int16_t inY);
};

}  // namespace UC
