// The one-line popup over the preset bar that shows a changed value or a short message.
#pragma once

namespace UC {

class UIParameter;

class ValueDisplayerDialog
{
public:
    static ValueDisplayerDialog* GetInstance();

    // Nothing is shown before the first page is displayed.
    void ShowMessage(const char* inText);
    void ShowParameter(UIParameter* inParameter);
    const char* GetCaptionText() const { return mCaption; }
    UIParameter* GetShownParameter() const { return mParameter; }

private:
    const char* mCaption = "";
    UIParameter* mParameter = nullptr;
};

}  // namespace UC
