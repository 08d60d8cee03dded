// The interface through which a module editor, its connection page and their container report that
// the user has left the editor.
#pragma once

namespace UC {

class SynthModuleDialogInterface
{
public:
    virtual ~SynthModuleDialogInterface() = default;
    // The user has left the module editor; the implementer closes it.
    virtual void CloseModuleDialog() = 0;
};

}  // namespace UC
