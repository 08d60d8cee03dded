// Conversions of the controllers and program level: 2 Keyboard, 47 ProgInputs, 53 AdvJoystick, 45 ProgramHeader, 61
// Arpeggio, 81 Tovrin3Spec.
#pragma once

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// Declares a pair of converters for each of six module kinds: one turns a whole record into the
// words of a DSP block, the other converts a single stored value and also fills a result.
// kControllerConversions at the end joins each kind constant to its pair, which is why all the
// functions of one sort share a signature. Two curve helpers, for slide and portamento times, are
// declared beside them.
void KeyboardModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                         const ModuleToDspConversionTable& inTable);
void KeyboardParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                            ModuleDspBlock ioBlock);
void ProgInputsModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                           const ModuleToDspConversionTable& inTable);
void ProgInputsParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                              ModuleDspBlock ioBlock);
// The definition leaves inTable unused and takes it only to fit the shared signature. The six
// coordinates are stored as u - 0.5, so the middle value 8128 gives about -0.00000003 and not an
// exact 0.
void AdvJoystickModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                            const ModuleToDspConversionTable& inTable);
void AdvJoystickParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                               ModuleDspBlock ioBlock);
void ProgramHeaderModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                              const ModuleToDspConversionTable& inTable);
void ProgramHeaderParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                                 ModuleDspBlock ioBlock);
// The tempo division is a table index held inside its 18 entries: a stored 20 reads the last
// entry, 64, and a negative value reads the first, 0.125.
void ArpeggioModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                         const ModuleToDspConversionTable& inTable);
// Uses the same rows as the whole-record conversion, so a parameter added to one path is added to
// both.
void ArpeggioParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                            ModuleDspBlock ioBlock);
void Tovrin3SpecModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                            const ModuleToDspConversionTable& inTable);
void Tovrin3SpecParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                               ModuleDspBlock ioBlock);

// The keyboard's slide coefficient from the slide time in ms (1.0 for a time of 0).
SoftSingle KeyboardGlide(SoftSingle inSlideMs);
// The program header's portamento time in ms from the parameter's unit value.
SoftSingle PortamentoTime(SoftSingle inUnitValue);

// This family's rows of the conversion tables.
inline constexpr ConversionRow kControllerConversions[] = {
    {KIND_KEYBOARD, &KeyboardModuleToDsp, &KeyboardParameterToDsp},
    {KIND_PROGINPUTS, &ProgInputsModuleToDsp, &ProgInputsParameterToDsp},
    {KIND_ADVJOYSTICK, &AdvJoystickModuleToDsp, &AdvJoystickParameterToDsp},
    {KIND_PROGRAMHEADER, &ProgramHeaderModuleToDsp, &ProgramHeaderParameterToDsp},
    {KIND_ARPEGGIO, &ArpeggioModuleToDsp, &ArpeggioParameterToDsp},
    {KIND_TOVRIN3SPEC, &Tovrin3SpecModuleToDsp, &Tovrin3SpecParameterToDsp},
};

}  // namespace ParametersHelpers
}  // namespace UC
