// The small three-line panel of the live page that names what one assignable encoder controls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"
#include "LowLevel/CDialog.h"

namespace UC {

class CLabel;
class UIParameter;

// What an encoder entry drives: the resolved target, the module, the parameter index and the
// parameter (null when the entry is unassigned, has a negative field or names nothing).
struct EncoderTarget
{
    int32_t target = -1;
    int32_t moduleId = -1;
    int32_t parameterIndex = -1;
    UIParameter* parameter = nullptr;
};

class CEncoderParamDialog : public CDialog
{
public:
    static constexpr int32_t kLineChars = 10;
    static constexpr size_t kLineSize = kLineChars + 1;

    explicit CEncoderParamDialog(uint8_t inEncoder);

    void Update() override;

    // A parameter name over two lines of at most 10 characters, split at a blank near the 11th.
    // The parameter an entry of the encoder record drives; a target of 1 to 4 is the current slot.
    static EncoderTarget FindTarget(const int16_t* inEntry);
    static void SplitName(const char* inName, char (&outLine2)[kLineSize], char (&outLine3)[kLineSize]);

    const CLabel* GetLine(int32_t inIndex) const { return mLines[inIndex]; }

private:
    void ShowConnection(int32_t inTarget, int32_t inWord);
    using PortNamer = const char* (*)(ModuleKind, int32_t);
    // A connection end, "<prefix><module>-<port>" cut to one line.
    void SetEndLine(int32_t inLine, const char* inPrefix, int32_t inTarget, int32_t inModuleId, int32_t inPort,
                    PortNamer inPortName);
    void ShowParameter(int32_t inTarget, int32_t inModuleId, int32_t inParameter);
    void ShowUnassigned();
    void SetLine(int32_t inIndex, const char* inText);

    uint8_t mEncoder;
    CLabel* mLines[3];
};

}  // namespace UC
