// The live page: knobs and panels of the assignable encoders, the four section boxes and the joystick box.
#include "HighLevel/CLivePage.h"

#include <cstdio>

#include "HighLevel/CEncoderParamDialog.h"
#include "HighLevel/CMacroDialogBaseClass.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/EncoderAssignableManager.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"
#include "SharedSources/MacroStructDefs.h"

namespace UC {

namespace {

// Shows what the current slot's encoders, panel sections and joystick are assigned to. The
// constructor creates every widget once; later refreshes only change texts, positions, visibility
// and knob bindings. Update reads the slot, then refreshes encoders, sections and joystick from
// the program, its macro record and its template. The closing of a macro page runs Update and then
// Draw, so changed assignments appear at once. A refresh is not purely a read: an encoder whose
// parameter is gone loses its assignment in the record.
constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kWhite = Palette::kWhite;
constexpr int16_t kKnobRadius = 9;
// Knob rows are 44 pixels apart and each panel row starts 8 pixels above its knob row, so the two
// tables must be changed together.
constexpr int16_t kRowY[4] = {19, 63, 107, 151};
constexpr int16_t kPanelRowY[4] = {11, 55, 99, 143};
constexpr int32_t kMacroClosedEvent = 5;
constexpr int32_t kJoystickModule = 66;
constexpr int32_t kJoystickModeWord = 7;
constexpr int32_t kModeCount = 3;
constexpr int32_t kMaxConnections = 80;
constexpr int32_t kVortanModule = 56;
constexpr int32_t kVortanX = 10;
constexpr int32_t kVortanY = 11;
// A stored module index of 255 means that the section has no target module.
constexpr uint8_t kNoModuleIndex = 255;
constexpr int32_t kLfoSection = 2;
constexpr int32_t kEnvelopeSection = 3;

// One small section box: frame, title, caption and value positions, and the values' created texts.
struct SectionBox
{
    Point frame;
    const char* title;
    Point caption;
    Point value1;
    const char* text1;
    Point value2;
    const char* text2;
};
// Indexed by section 0 to 2; the envelope box has another shape and is built separately. The value
// texts stay visible until a refresh finds both a macro record and a template.
constexpr SectionBox kBoxes[3] = {
    {{80, 11}, "osc", {82, 39}, {83, 55}, "Prog 2", {83, 65}, "Osc 2"},
    {{134, 11}, "filter", {136, 41}, {137, 55}, "Prog 2", {137, 65}, "Filter 2"},
    {{188, 11}, "lfo", {190, 41}, {191, 55}, "Macro", {191, 65}, "Filter 2"},
};
constexpr const char* kAxisCaptions[CLivePage::kAxisCount] = {"Axis X:", "Axis Y:", "Axis 3:", "Axis 4:"};
constexpr const char* kAxisTexts[CLivePage::kAxisCount] = {"VCF1 FM ", "VCF1 AUDIO", "VCF1 AUDIO", "VCF1 AUDIO"};
constexpr const char* kModeTitles[kModeCount] = {"Joystick: mode 1", "Joystick: mode 2", "Joystick: mode 3"};
constexpr Point kMovedCaptions[2] = {{85, 160}, {85, 170}};
constexpr Point kMovedValues[2] = {{120, 161}, {120, 171}};

CLabel* Label(const char* inText, int16_t inWidth, int16_t inHeight, uint32_t inFont)
{
    return new CLabel(inText, inWidth, inHeight, kBlack, kWhite, inFont, 0, 0);
}

// Names go to string formatting and to labels, and formatting a null pointer with %s is undefined,
// so a missing name becomes an empty text.
const char* OrEmpty(const char* inText)
{
    return inText != nullptr ? inText : "";
}

// The first connection leaving the joystick's output port that reaches a module; null when none does
// (a connection into the fake destination stands for "not connected").
const ConnectionDescriptor* FirstShownConnection(CProgramPreset& inProgram, int32_t inPort)
{
    int32_t indices[kMaxConnections];
    // Goes in as the capacity of the array and is read afterwards as the number of indices to
    // scan.
    int32_t count = kMaxConnections;
    const GUIConnectionManager& connections = inProgram.GetConnections();
    connections.GetConnectionsFromOutput(kJoystickModule, inPort, indices, count);
    // The first match in the manager's order wins. The returned pointer refers into the program's
    // connections, so it must be used before they change.
    for (int32_t i = 0; i < count; ++i)
        if (!GUIConnectionManager::IntoFakeDestination(connections.GetConnection(indices[i])))
            return &connections.GetConnection(indices[i]);
    return nullptr;
}

}  // namespace

CLivePage::CLivePage()
{
    mBounds = Rect{0, 0, kScreenWidth, kScreenHeight};
    for (int32_t section = 0; section < kSectionCount; ++section)
        AddSectionBox(section);
    AddJoystickBox();
    // Encoders 0 to 3 stand on the left and 4 to 7 on the right, four rows each. Encoder 6 takes
    // row 6 % 4 = 2, so its knob is at (296, 107) and its panel at (243, 99).
    for (int32_t encoder = 0; encoder < kEncoderCount; ++encoder) {
        mKnobs[encoder] = new CKnob1(kKnobRadius, gLiveColor, gLiveColorSoft, kWhite);
        AddGraphicAt(encoder < 4 ? 5 : 296, kRowY[encoder % 4], mKnobs[encoder]);
    }
    for (int32_t encoder = 0; encoder < kEncoderCount; ++encoder) {
        mPanels[encoder] = new CEncoderParamDialog(static_cast<uint8_t>(encoder));
        AddGraphicAt(encoder < 4 ? 27 : 243, kPanelRowY[encoder % 4], mPanels[encoder]);
    }
}

void CLivePage::AddSectionBox(int32_t inSection)
{
    if (inSection == kEnvelopeSection) {
        mFrames[inSection] = new CRectangle(Rect{0, 0, 159, 31}, kBlack, kWhite, kDrawFrame);
        AddGraphicAt(80, 92, mFrames[inSection]);
        AddGraphicAt(80, 94, Label("envelope", 159, 12, kLargeFontId));
        AddGraphicAt(85, 106, Label("CONTROL:", 50, 12, kSmallFontId));
        mSectionValues[inSection][0] = Label("Macro", 100, 12, kSmallFontId);
        AddGraphicAt(122, 106, mSectionValues[inSection][0]);
        return;
    }
    const SectionBox& box = kBoxes[inSection];
    mFrames[inSection] = new CRectangle(Rect{0, 0, 51, 78}, kBlack, kWhite, kDrawFrame);
    AddGraphicAt(box.frame.x, box.frame.y, mFrames[inSection]);
    AddGraphicAt(box.frame.x, static_cast<int16_t>(box.frame.y + 2), Label(box.title, 50, 12, kLargeFontId));
    AddGraphicAt(box.caption.x, box.caption.y, Label("CONTROL:", 50, 12, kSmallFontId));
    mSectionValues[inSection][0] = Label(box.text1, 45, 12, kSmallFontId);
    AddGraphicAt(box.value1.x, box.value1.y, mSectionValues[inSection][0]);
    mSectionValues[inSection][1] = Label(box.text2, 45, 12, kSmallFontId);
    AddGraphicAt(box.value2.x, box.value2.y, mSectionValues[inSection][1]);
}

void CLivePage::AddJoystickBox()
{
    // The frame array has one element more than there are sections; the last one holds the
    // joystick frame.
    mFrames[kSectionCount] = new CRectangle(Rect{0, 0, 159, 51}, kBlack, kWhite, kDrawFrame);
    AddGraphicAt(80, 126, mFrames[kSectionCount]);
    mJoystickTitle = Label("joystick:", 159, 12, kLargeFontId);
    AddGraphicAt(80, 127, mJoystickTitle);
    // All four axis rows are created 9 pixels apart, axis 2 for example with its caption at y 158
    // and its value at 159. RefreshJoystick later hides the last two and moves the first two.
    for (int32_t axis = 0; axis < kAxisCount; ++axis) {
        mAxisCaptions[axis] = Label(kAxisCaptions[axis], 77, 11, kSmallFontId);
        AddGraphicAt(85, static_cast<int16_t>(140 + 9 * axis), mAxisCaptions[axis]);
        mAxisValues[axis] = Label(kAxisTexts[axis], 77, 9, kSmallFontId);
        AddGraphicAt(120, static_cast<int16_t>(141 + 9 * axis), mAxisValues[axis]);
    }
}

void CLivePage::Update()
{
    // Read once so that the sections and the joystick all describe the same slot.
    const int32_t slot = CPresetManager::GetCurrentSlot();
    RefreshEncoders();
    for (int32_t section = 0; section < kSectionCount; ++section)
        RefreshSection(section, slot);
    RefreshJoystick(slot);
}

void CLivePage::OnPageEvent(int32_t inCode, int32_t inA, int32_t inB)
{
    (void)inA;
    (void)inB;
    if (inCode != kMacroClosedEvent)
        return;
    // The texts must be refreshed before drawing, or the old assignments would be painted again.
    Update();
    Draw();
}

void CLivePage::RefreshEncoders()
{
    int16_t* record = EncoderAssignableManager::Record();
    for (int32_t encoder = 0; encoder < kEncoderCount; ++encoder) {
        // Without a record each encoder gets a null entry and ends up unbound, rather than keeping
        // a knob tied to an earlier program.
        int16_t* entry = record != nullptr ? EncoderAssignableManager::Entry(record, encoder) : nullptr;
        const EncoderTarget found = entry != nullptr ? CEncoderParamDialog::FindTarget(entry) : EncoderTarget{};
        if (found.parameter != nullptr) {
            mKnobs[encoder]->SetUIParameter(found.parameter);
        } else {
            // A parameter that is gone takes its assignment with it.
            if (found.moduleId >= 0)
                entry[EncoderAssignableManager::kAssigned] = 0;
            mKnobs[encoder]->UnbindParameter();
        }
        // The panel is updated after the assignment may have been cleared, so it does not work
        // from the stale flag.
        mPanels[encoder]->Update();
    }
}

void CLivePage::RefreshSection(int32_t inSection, int32_t inSlot)
{
    const int16_t* macros = CPresetManager::GetCurrentMacroRecord();
    Template* slotTemplate = TemplateManager::GetInstance().GetSlotTemplate(inSlot);
    // Without both sources the labels keep their previous texts.
    if (macros == nullptr || slotTemplate == nullptr)
        return;
    // The record is held as 16-bit words, while the MacroStructDefs readers take a byte pointer.
    const uint8_t* chunk = reinterpret_cast<const uint8_t*>(macros);
    const bool macro = MacroStructDefs::GetMacroAssigned(chunk, inSection) != 0;
    const uint8_t index = MacroStructDefs::GetModuleIndex(chunk, inSection);
    // A macro assignment or the index 255 gives -1, so neither is used to look up a template
    // target.
    const int32_t moduleId =
        macro || index == kNoModuleIndex ? -1 : slotTemplate->GetMacroTargetModuleId(inSection, index);
    // A section whose module the program lacks drives nothing: it reads as its macro page does.
    const CProgramPreset* program = CPresetManager::GetProgram(inSlot);
    // The section number is used directly as the template group, so both must keep the order osc,
    // filter, lfo, envelope.
    const TemplateGroup group = static_cast<TemplateGroup>(inSection);
    const char* name = moduleId >= 0 && program != nullptr &&
                               CMacroDialogBaseClass::IsCandidateShown(*slotTemplate, *program, moduleId)
                           ? OrEmpty(PresetDisplayNames::GetModuleShortName(inSlot, moduleId))
                           : CMacroDialogBaseClass::GetEmptyLine(group);
    char text[48];
    // The envelope puts program and target on its single line, for slot 3 "PROG 3 - MACRO"; the
    // other sections use one label for each. The buffer holds 48 bytes and snprintf cuts a longer
    // name.
    if (inSection == kEnvelopeSection) {
        if (macro)
            std::snprintf(text, sizeof text, "PROG %i - MACRO", static_cast<int>(inSlot));
        else
            std::snprintf(text, sizeof text, "PROG %i - %s", static_cast<int>(inSlot), name);
        mSectionValues[inSection][0]->SetText(text);
        return;
    }
    std::snprintf(text, sizeof text, "PROG %i", static_cast<int>(inSlot));
    mSectionValues[inSection][0]->SetText(text);
    if (macro) {
        name = "MACRO";
    } else if (inSection == kLfoSection && moduleId == kVortanModule) {
        // Both axes belong to one module, so its name cannot tell them apart. The first macro
        // parameter decides: 10 gives X, 11 gives Y, and another id keeps the name found above.
        const int32_t axis = slotTemplate->GetMacroParamId(kLfoSection, index, 0);
        name = axis == kVortanX ? "Vortan X" : axis == kVortanY ? "Vortan Y" : name;
    }
    mSectionValues[inSection][1]->SetText(name);
}

void CLivePage::RefreshJoystick(int32_t inSlot)
{
    CProgramPreset* program = CPresetManager::GetProgram(inSlot);
    const int16_t* joystick = program != nullptr ? program->GetModule(kJoystickModule) : nullptr;
    // Stays -1 when the program or its joystick record is missing. The title then keeps its text
    // and both shown axes read "Not Connected".
    const int32_t mode = joystick != nullptr ? joystick[kJoystickModeWord] : -1;
    if (mode >= 0 && mode < kModeCount)
        mJoystickTitle->SetText(kModeTitles[mode]);
    // SetPosition is given the page origin plus a fixed offset, not a step from the present place,
    // so repeated refreshes do not make the labels drift.
    const Point origin = GetPosition();
    for (int32_t axis = 0; axis < kAxisCount; ++axis) {
        // The joystick outputs are shown as two axes per mode, so rows 2 and 3 are hidden at each
        // refresh.
        if (axis >= 2) {
            mAxisCaptions[axis]->Hide();
            mAxisValues[axis]->Hide();
            continue;
        }
        mAxisCaptions[axis]->SetText(axis == 0 ? "Axis X" : "Axis Y");
        mAxisCaptions[axis]->SetPosition(Point{static_cast<int16_t>(origin.x + kMovedCaptions[axis].x),
                                               static_cast<int16_t>(origin.y + kMovedCaptions[axis].y)});
        mAxisValues[axis]->SetPosition(Point{static_cast<int16_t>(origin.x + kMovedValues[axis].x),
                                             static_cast<int16_t>(origin.y + kMovedValues[axis].y)});
        // Each mode owns two consecutive output ports: mode 0 uses 0 and 1, and mode 2 with axis Y
        // gives 1 + 2 * 2 = 5. The mode is checked first so that no port is computed from an
        // invalid one.
        const ConnectionDescriptor* connection =
            program != nullptr && mode >= 0 && mode < kModeCount ? FirstShownConnection(*program, axis + 2 * mode) : nullptr;
        if (connection == nullptr) {
            mAxisValues[axis]->SetText("Not Connected");
            continue;
        }
        const int32_t destination = connection->GetInputModuleId();
        // The module name is limited to 32 characters; with the space and the terminator that
        // leaves 46 for the input name, and a longer one is cut.
        char text[80];
        std::snprintf(text, sizeof text, "%.32s %s", OrEmpty(PresetDisplayNames::GetModuleShortName(inSlot, destination)),
                      OrEmpty(PresetDisplayNames::GetInputName(CPresetManager::GetModuleKind(inSlot, destination, false),
                                                               connection->GetInputPort())));
        mAxisValues[axis]->SetText(text);
    }
}

}  // namespace UC
