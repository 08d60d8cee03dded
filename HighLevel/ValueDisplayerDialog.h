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
    // The parameter's name and value; nothing is shown before the first page is displayed.
    void ShowParameter(UIParameter* inParameter);
};

}  // namespace UC
