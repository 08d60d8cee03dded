// The help text's panel ids, from the firmware's own table of them.
#include "Board/Runner/PanelHelp.h"

#include <cstdint>

#include "LowLevel/PanelControls.h"

namespace UC {
namespace Board {

namespace {

using namespace PanelControl;

// A run of consecutive ids that share one description; a count of 1 is a single control.
struct PanelIdRow
{
    int32_t first;
    int32_t count;  // ids first, first + 1, ...
    const char* what;
};

// The help lists the rows in this order. Ids and counts come from the named constants, so a
// renumbered panel needs no change here, but the descriptions are plain text and must be kept in
// step by hand.
constexpr PanelIdRow kPanelIds[] = {
    {kFirstPot, kLastPot - kFirstPot + 1, "pots"},
    {kExpressionPedal, 1, "expression pedal"},
    {kMainEncoder, 1, "main encoder: it moves the focus or the value being edited"},
    {kFirstSectionSelector, kSectionSelectors, "section selectors OSC, FILTER, LFO, ENV"},
    {kFirstAssignableEncoder, kAssignableEncoders, "assignable encoders 1 to 8"},
    {kFirstStepEncoder, kStepEncoders, "sequencer step encoders 1 to 16"},
    {kFirstSectionEncoder, kSectionEncoders, "section encoders OSC, FILTER, LFO"},
    {kFirstSoftKey, kSoftKeys, "soft keys under the menu bar's places 0 to 6"},
    {kMenuExit, 1, "EXIT, the menu bar's place 7 (it closes the owner-name popup of the first boot)"},
    {kFirstGroupButton, kGroupButtons,
     "page-group buttons, each back to its group's page last shown: MAIN, PGRM, MIXER, RACK, SLOTS, ALL, FX 1, LIVE"},
    {kFirstNumericKey, kNumericKeys, "numeric keys 0 to 9, then previous and next preset"},
    {kSave, 1, "SAVE"},
    {kExit, 1, "Exit (Cancel) of the dialogs"},
    {kEnter, 1, "Enter"},
    {kEncoderPush, 1, "Enter, the main encoder's push"},
    {kUp, 1, "up"},
    {kDown, 1, "down"},
    {kLeft, 1, "left"},
    {kRight, 1, "right"},
};

std::string Ids(const PanelIdRow& inRow)
{
    std::string ids = std::to_string(inRow.first);
    // The last id is first + count - 1: first 20 with count 8 gives "20-27".
    if (inRow.count > 1)
        ids += "-" + std::to_string(inRow.first + inRow.count - 1);
    // Pads to nine columns so that the descriptions line up: "20-27" gets four spaces. Longer text
    // still gets one, which keeps it apart from the description.
    return ids + std::string(ids.size() < 9 ? 9 - ids.size() : 1, ' ');
}

}  // namespace

std::string PanelIdsHelp()
{
    // Backward steps are 16 - B2, so 15 is one back and 8 is eight. The highest pot value, 4095,
    // is B2 15 with B3 255.
    std::string help = "  Panel ids (panel ID B2 B3): a switch with B2 1 is pressed, with B2 0 released; an encoder\n"
                       "  turns by B2 steps, 1 to 7 clockwise, 15 to 8 one to eight back; a pot takes the value\n"
                       "  B2 * 256 + B3, 0 to 4095.\n";
    for (const PanelIdRow& row : kPanelIds)
        help += "    " + Ids(row) + row.what + "\n";
    return help;
}

}  // namespace Board
}  // namespace UC
