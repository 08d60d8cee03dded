// The one-line popup over the preset bar that shows a changed value or a short message.
#pragma once

namespace UC {

class ValueDisplayerDialog
{
public:
    static ValueDisplayerDialog* GetInstance();

    // Nothing is shown before the first page is displayed.
    void ShowMessage(const char* inText);
};

}  // namespace UC
