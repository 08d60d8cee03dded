// The DEBUG2 page: 26 rows of name, switch and number, edited with the main encoder and the select keys.
#include <cstdio>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/DebugSwitches.h"
#include "HighLevel/StartUpUtils.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/ThreadOwnership.h"

namespace UC {
namespace {

// Lays out the page as two halves of 13 rows, each row with a name, a switch and a number, and
// turns encoder and key events into changes of the shared debug switches. Numbers have navigation
// indexes 0 to 25 and switches 26 to 51, so the focus alone tells which of the two is meant. The
// encoder moves the focus, or steps the number while one is being edited. A select key starts or
// ends editing on a number and triggers the row's action on a switch. The menu bar's LOAD item
// starts the audio FPGA once.
constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
constexpr Colour kOnColour = 0x7C00;
constexpr int kLoadPlace = 2;
constexpr int kColumnCount = 4;

constexpr int kMiscRow = 22;
constexpr int kMiscParam1Row = 23;
constexpr int kMiscParam3Row = 25;

// The order is the row number used throughout the page. Rows 0 to 12 also have to follow
// TraceCategory, because a row number is passed to Category as it stands.
const char* const kRowNames[CDebug2Dialog::kRowCount] = {
    "ConnDescr",    "GuiConnMgr", "DspConnMgr",    "UiMgrMsg",      "IoMgrMsg",      "PresetMgr",     "Startup",
    "LowLevIO",     "TimeStrobe", "AudioBuff",     "StackScreen",   "ModulePools",   "GenerateFiles", "IsKeyboard",
    "NOTE_STATS",   "CMD_HISTORY", "CLR_CPU_STATS", "GET_CPU_STATS", "GET_FXMEMMGR", "SHOW_DSP_INFO", "CLR_NOTE_HIST",
    "CLR_CMD_HIST", "MISC_CMD",   "MISC_PARAM1",   "MISC_PARAM2",   "MISC_PARAM3",
};

// Indexed by menu place 0 to 8; a null entry is a place without a text and is reported as
// disabled.
const char* const kMenuTexts[9] = {nullptr, nullptr, "LOAD", nullptr, "ON", "OFF", "STEP", "STOP", nullptr};

// Column-major place p = column * 13 + line: switches left, numbers left, switches right, numbers right.
int8_t NavigableAt(int inColumn, int inLine)
{
    const int row = (inColumn / 2) * CDebug2Dialog::kRowsPerColumn + inLine;
    return static_cast<int8_t>(inColumn % 2 == 0 ? CDebug2Dialog::kFirstSwitch + row : row);
}

void AllHeaders()
{
    CPresetManager::UpdateAndSaveAllProgramsHeaders(false);
    CPresetManager::UpdateAndSaveAllMultiHeaders(false);
}

// Row 12's maintenance operation inNumber.
void RunMaintenance(int32_t inNumber)
{
    // Most operations run between two header passes, so the header tables are saved once more
    // after the presets have changed. The initialising ones, 29 to 31, run without them, and a
    // number that is not listed does nothing. A mask left at its starting value of 0 only updates
    // the headers.
    switch (inNumber) {
    case 0: AllHeaders(); break;
    case 1: AllHeaders(); CPresetManager::ResaveAllPrograms(); AllHeaders(); break;
    case 4: AllHeaders(); CPresetManager::RegenerateUIDs(false, false); AllHeaders(); break;
    case 8: AllHeaders(); CPresetManager::RegenerateUIDs(true, true); AllHeaders(); break;
    case 17: AllHeaders(); CPresetManager::AutoFixSequences(); AllHeaders(); break;
    case 19: AllHeaders(); CPresetManager::FixDesigners(); AllHeaders(); break;
    case 20: AllHeaders(); CPresetManager::RenumberPresetsFromList(); AllHeaders(); break;
    case 21: AllHeaders(); CPresetManager::RenumberSequencesFromList(); AllHeaders(); break;
    case 29: CPresetManager::InitUserPresets(true); break;
    case 30: CPresetManager::InitUserPresets(false); break;
    case 31: CPresetManager::InitAllPresets(); break;
    default: break;
    }
}

// Builds the four-byte DSP request with a zero third byte and both arguments cut to their low
// byte. Row 14 with an argument of 7 sends 35 04 00 07.
void SendRequest(uint8_t inCode, int32_t inSecond, int32_t inFourth)
{
    const uint8_t message[4] = {inCode, static_cast<uint8_t>(inSecond & 0xFF), 0, static_cast<uint8_t>(inFourth & 0xFF)};
    CDebug2Dialog::SendDebugDspMessage(message, 4);
}

}  // namespace

CDebug2Dialog::CDebug2Dialog()
{
    mBounds = Rect{mBounds.x, mBounds.y, 320, 186};
    // The labels have to exist before the next two steps: BuildNavigation registers the switch and
    // number labels, and ShowMiscRows writes into them.
    for (int row = 0; row < kRowCount; ++row)
        BuildRow(row);
    BuildNavigation();
    ShowMiscRows();
}

void CDebug2Dialog::BuildRow(int inRow)
{
    // Division picks the half and the remainder picks the line: row 16 lands at x = 14 + 150 = 164
    // and y = 5 + 14 * 3 = 47.
    const int16_t x0 = static_cast<int16_t>(14 + 150 * (inRow / kRowsPerColumn));
    const int16_t y = static_cast<int16_t>(5 + 14 * (inRow % kRowsPerColumn));
    mNames[inRow] = new CLabel(kRowNames[inRow], 60, 10, kBlack, gHomeColor, 1, 0, 0);
    AddGraphicAt(x0, y, mNames[inRow]);
    mSwitches[inRow] = new CLabel("OFF", 25, 10, kBlack, gHomeColor, 1, 0, 0);
    AddGraphicAt(static_cast<int16_t>(x0 + 56), y, mSwitches[inRow]);
    mNumbers[inRow] = new CLabel("0", 40, 10, kBlack, kWhite, 1, 0, 0);
    AddGraphicAt(static_cast<int16_t>(x0 + 96), y, mNumbers[inRow]);
}

// Links all 52 switches and numbers. Left and right stay on the same line and stop at the outer
// columns, while up and down run through the columns as one long list.
void CDebug2Dialog::BuildNavigation()
{
    InitNavigation(2 * kRowCount, 0);
    for (int column = 0; column < kColumnCount; ++column)
        for (int line = 0; line < kRowsPerColumn; ++line) {
            const int place = column * kRowsPerColumn + line;
            const int last = kColumnCount * kRowsPerColumn - 1;
            const int up = place > 0 ? place - 1 : 0;
            const int down = place < last ? place + 1 : last;
            NavigationRow row;
            row.left = NavigableAt(column > 0 ? column - 1 : 0, line);
            row.right = NavigableAt(column < kColumnCount - 1 ? column + 1 : column, line);
            row.up = NavigableAt(up / kRowsPerColumn, up % kRowsPerColumn);
            row.down = NavigableAt(down / kRowsPerColumn, down % kRowsPerColumn);
            const int8_t index = NavigableAt(column, line);
            // Brings a switch index back to its row number, which both label arrays use.
            const int r = index >= kFirstSwitch ? index - kFirstSwitch : index;
            SetNavigation(index, index >= kFirstSwitch ? mSwitches[r] : mNumbers[r], row);
        }
}

bool CDebug2Dialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // Controls the page does not use go to the base dialog.
    if (inControlId != PanelControl::kMainEncoder && inControlId != PanelControl::kEnter && inControlId != PanelControl::kEncoderPush)
        return CDialog::HandleEvent(inControlId, inValue);
    // A value of 0 is consumed without any action, so only a non-zero value of a key triggers
    // HandleSelect.
    if (inValue == 0)
        return true;
    if (inControlId == PanelControl::kMainEncoder)
        return HandleEncoder(inValue);
    HandleSelect();
    return true;
}

bool CDebug2Dialog::HandleEncoder(int32_t inValue)
{
    // Outside editing only the direction counts: one event moves the focus by one place however
    // large its value is. While editing, the whole value is used as the step.
    if (!IsEditing()) {
        if (inValue > 0)
            MoveDown();
        else
            MoveUp();
        DrawFocusedGraphic();
        return true;
    }
    if (mFocus >= 0 && mFocus < kRowCount)
        StepValue(mFocus, inValue);
    return true;
}

// With a number in editing, any select ends it. Otherwise the focus index decides: below 26 it
// starts editing that number, and from 26 to 51 it presses the switch of row index - 26.
void CDebug2Dialog::HandleSelect()
{
    if (IsEditing())
        SelectGraphic(-1);
    else if (mFocus >= 0 && mFocus < kRowCount)
        SelectGraphic(mFocus);
    else if (mFocus >= kFirstSwitch && mFocus < 2 * kRowCount)
        PressSwitch(mFocus - kFirstSwitch);
}

// Rows 23 to 25 belong to whichever misc command is current, so the same three rows edit a
// separate parameter set for each command. Rows 13, 15 and 18 to 21 have no value; for them the
// result is false and outValue is left untouched.
bool CDebug2Dialog::GetRowValue(int inRow, int32_t* outValue)
{
    DebugSwitches& switches = DebugSwitches::Get();
    MiscCommandEntry& misc = switches.misc[switches.currentMisc];
    if (inRow >= 0 && inRow < kTraceCategoryCount)
        *outValue = switches.Category(inRow).mask;
    else if (inRow == 14)
        *outValue = switches.noteStatsArgument;
    else if (inRow == 16)
        *outValue = switches.clearCpuStatsArgument;
    else if (inRow == 17)
        *outValue = switches.getCpuStatsArgument;
    else if (inRow == kMiscRow)
        *outValue = switches.currentMisc;
    else if (inRow >= kMiscParam1Row && inRow <= kMiscParam3Row)
        *outValue = inRow == kMiscParam1Row ? misc.param1 : (inRow == 24 ? misc.param2 : misc.param3);
    else
        return false;
    return true;
}

// Stores without checking the range; StepValue has done that beforehand. The row numbers must
// match those in GetRowValue, or a step would read one value and write another.
void CDebug2Dialog::SetRowValue(int inRow, int32_t inValue)
{
    DebugSwitches& switches = DebugSwitches::Get();
    MiscCommandEntry& misc = switches.misc[switches.currentMisc];
    if (inRow >= 0 && inRow < kTraceCategoryCount)
        switches.Category(inRow).mask = inValue;
    else if (inRow == 14)
        switches.noteStatsArgument = inValue;
    else if (inRow == 16)
        switches.clearCpuStatsArgument = inValue;
    else if (inRow == 17)
        switches.getCpuStatsArgument = inValue;
    else if (inRow == kMiscRow)
        switches.currentMisc = inValue;
    else if (inRow == kMiscParam1Row)
        misc.param1 = inValue;
    else if (inRow == 24)
        misc.param2 = inValue;
    else if (inRow == kMiscParam3Row)
        misc.param3 = inValue;
}

void CDebug2Dialog::StepValue(int inRow, int32_t inDelta)
{
    int32_t value = 0;
    if (!GetRowValue(inRow, &value))
        return;
    // The sum is made in 64 bits so that a step past INT32_MAX can be detected instead of
    // overflowing. A step that leaves the range is refused as a whole, not shortened: a value of 3
    // with a step of -5 stays 3.
    const int64_t next = static_cast<int64_t>(value) + inDelta;
    // The misc command number stays on a command of the table.
    if (inRow == kMiscRow ? (next < kFirstMiscCommand || next > kLastMiscCommand) : (next < 0 || next > INT32_MAX))
        return;
    SetRowValue(inRow, static_cast<int32_t>(next));
    ShowNumber(inRow, static_cast<int32_t>(next));
    // A different command has its own on state, so the switch beside the number has to be redrawn
    // to match.
    if (inRow == kMiscRow) {
        const DebugSwitches& switches = DebugSwitches::Get();
        ShowSwitch(kMiscRow, switches.misc[switches.currentMisc].on != 0);
    }
}

// Rows behave in one of two ways. Toggles flip a stored state and show it; one-time actions run on
// every press and leave the default of on, so their switch reads "ON" afterwards.
void CDebug2Dialog::PressSwitch(int inRow)
{
    DebugSwitches& switches = DebugSwitches::Get();
    bool on = true;
    if (inRow <= 11) {
        TraceCategorySwitch& category = switches.Category(inRow);
        on = category.on == 0;
        category.on = on ? 1 : 0;
    } else if (inRow == 12) {
        // Row 12 has a category like the rows above it, but its mask selects the maintenance
        // operation and its on flag is not touched.
        RunMaintenance(switches.Category(12).mask);
    } else if (inRow == 13) {
        // The page keeps its own flag, which starts at 0, so the first press always passes true to
        // SetMachineType.
        on = mIsKeyboard == 0;
        mIsKeyboard = on ? 1 : 0;
        CGlobalSettings::SetMachineType(on);
    } else if (inRow == 14) {
        SendRequest(0x35, 4, switches.noteStatsArgument);
    } else if (inRow == 15) {
        SendRequest(0x35, 5, 0);
    } else if (inRow == 16) {
        SendRequest(0x3B, switches.clearCpuStatsArgument, 0);
    } else if (inRow == 17) {
        SendRequest(0x35, 3, switches.getCpuStatsArgument);
    } else if (inRow == 18) {
        SendRequest(0x35, 6, 0);
    } else if (inRow == 19) {
        on = switches.showDspInfo == 0;
        switches.showDspInfo = on ? 1 : 0;
    } else if (inRow == 20) {
        SendRequest(0x43, 0, 0);
    } else if (inRow == 21) {
        SendRequest(0x44, 0, 0);
    } else if (inRow == kMiscRow) {
        MiscCommandEntry& entry = switches.misc[switches.currentMisc];
        on = entry.on == 0;
        // The state is stored in the entry before the command runs, so StepValue can show it again
        // when this command is selected later.
        entry.on = on ? 1 : 0;
        RunMiscCommand(switches.currentMisc, on);
    } else {
        // Only the misc parameter rows get here; they have a number to edit but nothing to switch.
        on = false;
    }
    ShowSwitch(inRow, on);
}

void CDebug2Dialog::ShowSwitch(int inRow, bool inOn)
{
    CLabel* label = mSwitches[inRow];
    // The colour is set before Draw so that text and colour change on the screen together.
    label->mTextColour = inOn ? kOnColour : kBlack;
    label->SetText(inOn ? "ON " : "OFF");
    label->Draw();
}

void CDebug2Dialog::ShowNumber(int inRow, int32_t inValue)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", inValue);
    mNumbers[inRow]->SetText(text);
    mNumbers[inRow]->Draw();
}

// Copies the current misc number and its parameters into the labels without drawing, because the
// constructor calls it before the page is shown.
void CDebug2Dialog::ShowMiscRows()
{
    for (int row = kMiscRow; row <= kMiscParam3Row; ++row) {
        int32_t value = 0;
        GetRowValue(row, &value);
        char text[16];
        std::snprintf(text, sizeof(text), "%d", value);
        mNumbers[row]->SetText(text);
    }
}

bool CDebug2Dialog::HasCustomMenuBarItem(int32_t inPlace)
{
    return inPlace == kLoadPlace || (inPlace >= 4 && inPlace <= 7);
}

const char* CDebug2Dialog::GetMenuBarItemText(int32_t inPlace)
{
    if (!UC_ASSERT_TEXT(inPlace >= 0 && inPlace <= 8, "(inMenuPlaceNmr >=0) && (inMenuPlaceNmr<=8)"))
        return nullptr;
    return kMenuTexts[inPlace];
}

bool CDebug2Dialog::IsMenuBarItemEnabled(int32_t inPlace)
{
    if (!UC_ASSERT_TEXT(inPlace >= 0 && inPlace <= 8, "(inMenuPlaceNmr >=0) && (inMenuPlaceNmr<=8)"))
        return false;
    // LOAD is available until the FPGA has been started from this page. The other places follow
    // the text table, so 4 to 7 are enabled and the empty ones are not.
    return inPlace == kLoadPlace ? mFpgaStarted == 0 : kMenuTexts[inPlace] != nullptr;
}

void CDebug2Dialog::OnMenuBarItemPressed(int32_t inPlace)
{
    if (!UC_ASSERT_TEXT(inPlace >= 0 && inPlace <= 8, "(inMenuPlaceNmr >=0) && (inMenuPlaceNmr<=8)"))
        return;
    // The started flag is tested here as well as in IsMenuBarItemEnabled, so a second press cannot
    // load the FPGA again.
    if (inPlace != kLoadPlace || mFpgaStarted != 0)
        return;
    UC_ASSERT_TEXT(sStateVar == kSuUploadAndRunAudioFpga, "sStateVar == kSuUploadAndRunAudioFpga");
    if (gLowLevelIOMgr != nullptr)
        gLowLevelIOMgr->LoadAudioFpga();
    // The order matters for the start-up sequence: the FPGA is loaded first, then the state moves
    // on, and only then is the command posted to the start-up ring.
    sStateVar = kSuSendStartAudioGate;
    UC_ASSERT_UI_THREAD();
    StartUpCommand command{{1, 0, 0, 0, 0, 0, 0, 0}};
    if (gLowLevelIOMgr != nullptr)
        gLowLevelIOMgr->GetStartUpRing().Post(command);
    // Set last; from now on LOAD is disabled and IsFpgaStarted returns true.
    mFpgaStarted = 1;
}

}  // namespace UC
