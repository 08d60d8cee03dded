// The one-line popup over the preset bar that shows a changed value or a short message.
#include "HighLevel/ValueDisplayerDialog.h"

namespace UC {

ValueDisplayerDialog* ValueDisplayerDialog::GetInstance()
{
    static ValueDisplayerDialog* sInstance = new ValueDisplayerDialog();
    return sInstance;
}

void ValueDisplayerDialog::ShowMessage(const char* inText)
{
    (void)inText;
}

void ValueDisplayerDialog::ShowParameter(UIParameter* inParameter)
{
    (void)inParameter;
}

}  // namespace UC
