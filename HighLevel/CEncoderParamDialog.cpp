// The encoder panel: the module and the parameter an assignable encoder drives, or "NOT ASSIGNED".
#include "HighLevel/CEncoderParamDialog.h"

#include <cstdio>
#include <cstring>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/EncoderAssignableManager.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Names on three lines of ten characters what one assignable encoder drives. Update reads the
// encoder's entry from the manager's record, FindTarget resolves it to target, module and
// parameter, and that result picks one of three displays: unassigned, connection or plain
// parameter. A connection is unpacked from the parameter index itself, while a plain parameter has
// its name split over the second and third lines. All three displays write through SetLine into
// the labels the constructor made.
constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kWhite = Palette::kWhite;
constexpr int32_t kConnectionsModule = 63;
constexpr size_t kNameSize = 121;
constexpr const char* kCreatedLines[3] = {"Program 1", "Filter1", "Frequency"};

// The connection that a module-63 parameter word names.
struct ConnectionWord
{
    int32_t source;
    int32_t output;
    int32_t destination;
    int32_t input;
    bool polarity;
};

// Bits 20-27 hold the source, 16-19 its output, 4-11 the destination and 0-3 its input; a nonzero
// value in bits 28-31 means polarity, and bits 12-15 are ignored. For example 0x01230456 gives
// source 18, output 3, destination 69, input 6 and no polarity.
ConnectionWord DecodeConnection(uint32_t inWord)
{
    return ConnectionWord{static_cast<int32_t>(inWord >> 20 & 0xFF), static_cast<int32_t>(inWord >> 16 & 0xF),
                          static_cast<int32_t>(inWord >> 4 & 0xFF), static_cast<int32_t>(inWord & 0xF),
                          (inWord >> 28) != 0};
}

// A module's short name, empty for an id that names no module.
const char* ShortName(int32_t inTarget, int32_t inModuleId)
{
    if (inModuleId < 0 || inModuleId >= MAX_MODULE_ID)
        return "";
    const char* name = PresetDisplayNames::GetModuleShortName(inTarget, inModuleId);
    return name != nullptr ? name : "";
}

const char* OrEmpty(const char* inText)
{
    return inText != nullptr ? inText : "";
}

}  // namespace

CEncoderParamDialog::CEncoderParamDialog(uint8_t inEncoder) : mEncoder(inEncoder)
{
    mBounds = Rect{0, 0, 50, 34};
    AddGraphicAt(0, 0, new CRectangle(Rect{0, 0, 50, 34}, kBlack, kWhite, kDrawFrame));
    for (int32_t line = 0; line < 3; ++line) {
        mLines[line] = new CLabel(kCreatedLines[line], 40, 10, kBlack, kWhite, kSmallFontId, 0, 0);
        AddGraphicAt(0, static_cast<int16_t>(10 * line), mLines[line]);
    }
}

void CEncoderParamDialog::SplitName(const char* inName, char (&outLine2)[kLineSize], char (&outLine3)[kLineSize])
{
    const int32_t length = static_cast<int32_t>(std::strlen(inName));
    outLine3[0] = '\0';
    if (length <= kLineChars) {
        std::snprintf(outLine2, kLineSize, "%s", inName);
        return;
    }
    const int32_t window = length <= 17 ? 20 - length : 3;
    for (int32_t k = 0; k < window; ++k) {
        // Tries index 10 first, then moves outwards with the left side before the right. "Filter
        // Cutoff" has 13 characters and a window of 7; its blank at index 6 is met at k = 4,
        // giving "Filter" and "Cutoff".
        for (const int32_t at : {kLineChars - k, kLineChars + k}) {
            // Only positions inside the name: a short window edge can pass its end.
            if (at < 0 || at >= length || inName[at] != ' ')
                continue;
            std::snprintf(outLine2, kLineSize, "%.*s", static_cast<int>(at < kLineChars ? at : kLineChars), inName);
            std::snprintf(outLine3, kLineSize, "%.*s", kLineChars, inName + at + 1);
            return;
        }
    }
    std::snprintf(outLine2, kLineSize, "%.*s", kLineChars, inName);
    std::snprintf(outLine3, kLineSize, "%.*s", kLineChars, inName + kLineChars - 1);
    // A name of 18 characters or more goes on past line 3.
    if (length >= 18) {
        outLine3[kLineChars - 1] = '-';
        outLine3[kLineChars] = '\0';
    }
}

EncoderTarget CEncoderParamDialog::FindTarget(const int16_t* inEntry)
{
    using Words = EncoderAssignableManager;
    EncoderTarget found;
    // These checks come before the entry is turned into a parameter index and module id; a failure
    // returns the default result, whose null parameter Update shows as unassigned.
    if (inEntry[Words::kAssigned] == 0 || inEntry[Words::kTarget] < 0 || inEntry[Words::kLevel] < 0 ||
        inEntry[Words::kKind] < 0 || inEntry[Words::kInstance] < 0)
        return found;
    const int32_t parameter = EncoderAssignableManager::EntryParameterIndex(inEntry);
    if (parameter < 0)
        return found;
    const int32_t target = inEntry[Words::kTarget];
    found.target = target >= 1 && target <= 4 ? CPresetManager::GetCurrentSlot() : target;
    found.moduleId = EncoderAssignableManager::EntryModuleId(inEntry);
    found.parameterIndex = parameter;
    if (found.moduleId >= 0)
        found.parameter = UIParameterManager::GetInstance()->GetUIParameter(found.target, found.moduleId, parameter);
    return found;
}

void CEncoderParamDialog::Update()
{
    int16_t* record = EncoderAssignableManager::Record();
    const EncoderTarget found =
        record != nullptr ? FindTarget(EncoderAssignableManager::Entry(record, mEncoder)) : EncoderTarget{};
    // The null test comes first, so a connection is decoded only when the parameter manager knows
    // its word.
    if (found.parameter == nullptr)
        ShowUnassigned();
    else if (found.moduleId == kConnectionsModule)
        ShowConnection(found.target, found.parameterIndex);
    else
        ShowParameter(found.target, found.moduleId, found.parameterIndex);
}

void CEncoderParamDialog::ShowConnection(int32_t inTarget, int32_t inWord)
{
    const ConnectionWord connection = DecodeConnection(static_cast<uint32_t>(inWord));
    SetLine(0, connection.polarity ? "Conn. Plrt" : "Conn. Amt");
    SetEndLine(1, "", inTarget, connection.source, connection.output, PresetDisplayNames::GetOutputName);
    SetEndLine(2, "=> ", inTarget, connection.destination, connection.input, PresetDisplayNames::GetInputName);
}

// The ids come from an 8-bit field and cannot be negative, so the upper bound is the only one
// tested here. An id past it leaves both names empty and the line reads "-" after the prefix.
void CEncoderParamDialog::SetEndLine(int32_t inLine, const char* inPrefix, int32_t inTarget, int32_t inModuleId,
                                     int32_t inPort, PortNamer inPortName)
{
    // An id outside the modules names nothing.
    const char* port = inModuleId < MAX_MODULE_ID
                           ? OrEmpty(inPortName(CPresetManager::GetModuleKind(inTarget, inModuleId, true), inPort))
                           : "";
    char text[64];
    std::snprintf(text, sizeof text, "%s%s-%s", inPrefix, ShortName(inTarget, inModuleId), port);
    // Cuts the text to the ten characters of a line; a shorter text already ends earlier and is
    // unaffected. With the prefix "=> " seven characters are left for module, dash and port.
    text[kLineChars] = '\0';
    SetLine(inLine, text);
}

void CEncoderParamDialog::ShowParameter(int32_t inTarget, int32_t inModuleId, int32_t inParameter)
{
    char line[kLineSize];
    std::snprintf(line, sizeof line, "%s", ShortName(inTarget, inModuleId));
    SetLine(0, line);
    char name[kNameSize];
    std::snprintf(name, sizeof name, "%s", OrEmpty(PresetDisplayNames::GetParameterName(inTarget, inModuleId, inParameter)));
    char line2[kLineSize];
    char line3[kLineSize];
    SplitName(name, line2, line3);
    SetLine(1, line2);
    SetLine(2, line3);
    // Undoes the Disable of ShowUnassigned when the encoder gets a parameter again.
    for (CLabel* label : mLines)
        label->Enable();
}

void CEncoderParamDialog::ShowUnassigned()
{
    SetLine(0, "");
    SetLine(1, "NOT");
    SetLine(2, "ASSIGNED");
    for (CLabel* label : mLines)
        label->Disable();
}

// The index is not checked: callers must pass 0 to 2.
void CEncoderParamDialog::SetLine(int32_t inIndex, const char* inText)
{
    mLines[inIndex]->SetText(inText);
}

}  // namespace UC
