// The text entry: multi-tap typing on the numeric keys, the time-out, cursor moves, and the editor with choices.
#include <gtest/gtest.h>

#include <string>

#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CTextEditor.h"
#include "LowLevel/CTextEditorChoice.h"
#include "LowLevel/Font.h"
#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

// Drives a text editor, and an editor with a list of choices, through key events, arrows and
// heartbeats, and checks the text, the cursor and what the listener hears. Type turns a script
// into those calls, and a table of cases runs many scripts through one test body. Heartbeats
// decide when a pending character is accepted, and the tests dispatch them by hand, so the
// time-out needs no real waiting. Editing must be started before keys count, and stopping it hands
// the text to the listener. The recorder here copies that text and turns a null one into "<null>",
// so both can be compared as strings.
class RecordingEditorListener : public CTextEditorListener
{
public:
    void OnEditStarted(NumericalPadListener* inKeypad) override { mStarted.push_back(inKeypad); }
    void OnEditFinished(NumericalPadListener* inKeypad, const char* inText) override
    {
        mFinishedBy.push_back(inKeypad);
        mFinished.push_back(inText != nullptr ? inText : "<null>");
    }
    std::vector<NumericalPadListener*> mStarted;
    std::vector<NumericalPadListener*> mFinishedBy;
    std::vector<std::string> mFinished;
};

// Plays a typing script: digits are the numeric keys 0 to 9, 'D' the delete key, 'N' the next-character key,
// '.' a pause long enough to accept the character, '<' '>' '^' 'v' the arrows; blanks are ignored.
void Type(CTextEditor& ioEditor, const char* inScript)
{
    for (const char* c = inScript; *c != '\0'; ++c) {
        switch (*c) {
        case 'D': ioEditor.OnKeypadKey(186, 1); break;
        case 'N': ioEditor.OnKeypadKey(187, 1); break;
        case '.':
            // The bound is inclusive, so a pause sends kTapTimeout + 1 beats: after kTapTimeout of
            // them the character is still pending, and the one after accepts it. With < the cursor
            // would not move on.
            for (int beat = 0; beat <= CTextEditor::kTapTimeout; ++beat) {
                UIHeartBeatManager::GetInstance()->DispatchHeartBeat();
            }
            break;
        case '<': ioEditor.HandleDirection(kEditLeft); break;
        case '>': ioEditor.HandleDirection(kEditRight); break;
        case '^': ioEditor.HandleDirection(kEditUp); break;
        case 'v': ioEditor.HandleDirection(kEditDown); break;
        case ' ': break;
        // The digit keys are numbered from 176, so '2' is sent as 178. A character not listed
        // above also lands here, so a stray letter in a script would send a key number beyond the
        // digits.
        default: ioEditor.OnKeypadKey(176 + (*c - '0'), 1); break;
        }
    }
}

struct TypingCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    const char* start;
    uint8_t maxLength;
    const char* script;
    const char* text;
    // Expected index, counted from 0. A character still pending keeps the cursor on itself, so "2
    // 3" ends at 1 and not at 2.
    int cursor;
};

class WidgetMultiTap : public WidgetFixture, public testing::WithParamInterface<TypingCase>
{
};

TEST_P(WidgetMultiTap, ScriptGivesTheText)
{
    const TypingCase& c = GetParam();
    CTextEditor editor(c.start, 200, 14, 0, 0x7FFF, 1, 0, c.maxLength, nullptr, 3);
    editor.StartEditing();
    Type(editor, c.script);
    EXPECT_STREQ(editor.GetText(), c.text);
    EXPECT_EQ(editor.GetCursor(), c.cursor);
    EXPECT_EQ(editor.GetLength(), strlen(c.text));
    editor.StopEditing();
}

// Letters start as capitals at the beginning of the text or after a space, and small after a
// letter. In "2 3" the 2 gives 'A'; the 3 accepts it, moves to index 1 and gives 'd'. Repeated
// presses run through the key's characters and wrap: the eighth 2 is back at 'A'. In "> 2 D 2" on
// "Abc" the first 2 turns 'b' into 'a', D removes it and leaves "Ac", and the second 2 overwrites
// 'c' with a fresh 'a' instead of stepping to 'b'.
const TypingCase kTypingCases[] = {
    {"SameKeyTwiceThenPause", "", 16, "2 2 .", "B ", 1},
    {"AnotherKeyAcceptsAndStartsSmall", "", 16, "2 3", "Ad", 1},
    {"WordStartsWithACapital", "", 16, "1 . 5", " J", 1},
    {"AfterALetterTheLettersAreSmall", "Abc", 16, "> > > 5 5 5", "Abcl", 3},
    {"CapitalsRunOnThroughTheList", "", 16, "2 2 2 2 2 2 2 2", "A", 0},
    {"FourLetterKeyWraps", "", 16, "7 7 7 7 7 7 7 7 7", "s", 0},
    {"NineLetterKey", "Ok ", 16, "> > > 9 9 9 9 9", "Ok 9", 3},
    {"ZeroStaysZero", "", 16, "0 0 0", "0", 0},
    {"ZeroThenAnotherKey", "", 16, "0 2", "0a", 1},
    {"DifferentKeyAtTheLastPlaceReplaces", "", 3, "2 . 2 . 2 3", "Aad", 2},
    {"SameKeyAtTheLastPlaceSteps", "", 3, "2 . 2 . 2 2", "Aab", 2},
    {"DeleteKeepsTheLastCharacter", "A", 16, "D", "A", 0},
    {"DeleteOnTheLastCharacterMovesBack", "Abc", 16, "> > D", "Ab", 1},
    {"DeleteInTheMiddle", "Abc", 16, "> D", "Ac", 1},
    {"DeleteMakesTheNextPressFresh", "Abc", 16, "> 2 D 2", "Aa", 1},
    {"UpFromTildeGivesSpace", "~", 16, "^", " ", 0},
    {"DownFromSpaceGivesTilde", " ", 16, "v", "~", 0},
    {"UpAndDownStep", "B", 16, "^ ^ v", "C", 0},
    {"NextCharacterKeySteps", "a", 16, "N N", "c", 0},
    {"LeftAcceptsThePendingKey", "Ab", 16, "> 3 < 3", "Dd", 0},
    {"RightOnAnEmptyTextLeavesASpace", "", 16, "> 2", " A", 1},
    {"CursorStopsAtTheLeftEnd", "Ab", 16, "< < 4", "Gb", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, WidgetMultiTap, testing::ValuesIn(kTypingCases),
                         [](const testing::TestParamInfo<TypingCase>& inInfo) { return std::string(inInfo.param.name); });

class WidgetTextEditor : public WidgetFixture
{
};

TEST_F(WidgetTextEditor, KeyOneStepsThroughItsCharacters)
{
    CTextEditor editor("", 200, 14, 0, 0x7FFF, 1, 0, 16, nullptr, 3);
    editor.StartEditing();
    // Eight characters and then the first one again, so the ninth press shows the wrap. No
    // heartbeat comes between the presses, so the character stays pending at index 0 and each
    // press steps it.
    const char expected[] = {' ', '1', '.', '!', '?', '_', '*', '%', ' '};
    for (char c : expected) {
        editor.OnKeypadKey(177, 1);
        EXPECT_EQ(editor.GetText()[0], c);
    }
}

TEST_F(WidgetTextEditor, CharacterIsAcceptedOnTheEleventhHeartBeat)
{
    CTextEditor editor("", 200, 14, 0, 0x7FFF, 1, 0, 16, nullptr, 3);
    UIHeartBeatManager* beats = UIHeartBeatManager::GetInstance();
    editor.StartEditing();
    editor.OnKeypadKey(178, 1);
    EXPECT_TRUE(beats->IsRegistered(&editor));
    for (int beat = 0; beat < CTextEditor::kTapTimeout; ++beat) {
        beats->DispatchHeartBeat();
    }
    EXPECT_EQ(editor.GetCursor(), 0);
    beats->DispatchHeartBeat();
    EXPECT_EQ(editor.GetCursor(), 1);
    // With nothing pending the editor no longer needs the beats and is off the list; a tap key of
    // -1 means that no key is waiting to be repeated.
    EXPECT_FALSE(beats->IsRegistered(&editor));
    EXPECT_EQ(editor.GetTapKey(), -1);
}

TEST_F(WidgetTextEditor, KeysOutsideEditingAreIgnored)
{
    CTextEditor editor("Abc", 200, 14, 0, 0x7FFF, 1, 0, 16, nullptr, 3);
    editor.OnKeypadKey(178, 1);
    editor.HandleDirection(kEditUp);
    editor.HandleDirection(kEditRight);
    EXPECT_STREQ(editor.GetText(), "Abc");
    // 255 is what the cursor reads as long as editing has not started.
    EXPECT_EQ(editor.GetCursor(), 255);
    editor.StartEditing();
    // 150 is none of the digit, delete or next-character keys, so it changes nothing even while
    // editing.
    editor.OnKeypadKey(150, 1);
    EXPECT_STREQ(editor.GetText(), "Abc");
}

TEST_F(WidgetTextEditor, NoSpaceIsAppendedPastTheWidth)
{
    // Room for 29 pixels: "AAAAA" is 25 wide and a further character 5.
    CTextEditor editor("AAAAA", 35, 14, 0, 0x7FFF, 1, 0, 16, nullptr, 3);
    editor.StartEditing();
    // Four steps reach the last 'A' at index 4. The other three would need an appended space, and
    // 25 + 5 = 30 pixels is more than 29, so the cursor and the text stay.
    Type(editor, "> > > > > > >");
    EXPECT_EQ(editor.GetCursor(), 4);
    EXPECT_STREQ(editor.GetText(), "AAAAA");
}

TEST_F(WidgetTextEditor, TextIsCutToTheBufferAndSetTextToTheWidth)
{
    CTextEditor editor("Much too long a name", 200, 14, 0, 0x7FFF, 1, 0, 8, nullptr, 3);
    EXPECT_STREQ(editor.GetText(), "Much too");
    EXPECT_EQ(editor.GetLength(), 8);
    // The limit of 30 characters is above the 20 of the string set below, so only the width can
    // cut it.
    CTextEditor narrow("", 40, 14, 0, 0x7FFF, 1, 0, 30, nullptr, 3);
    narrow.SetText("Wide enough to spill");
    const std::string kept = narrow.GetText();
    EXPECT_EQ(narrow.GetLength(), kept.size());
    // Checks the limit from both sides: the kept text fits into 40 - 6 = 34 pixels and one
    // character more does not, so SetText keeps the longest beginning that fits.
    EXPECT_LE(Font::GetTextWidth(1, kept.c_str()), 40 - 6);
    EXPECT_GT(Font::GetTextWidth(1, std::string("Wide enough to spill").substr(0, kept.size() + 1).c_str()), 40 - 6);
    narrow.SetText(nullptr);
    EXPECT_STREQ(narrow.GetText(), "");
}

TEST_F(WidgetTextEditor, StartAndStopTellTheListener)
{
    RecordingEditorListener listener;
    CTextEditor editor("Name", 200, 14, 0, 0x7FFF, 1, 0, 16, &listener, 3);
    editor.StartEditing();
    ASSERT_EQ(listener.mStarted.size(), 1u);
    EXPECT_EQ(listener.mStarted[0], static_cast<NumericalPadListener*>(&editor));
    // Puts a pending 'A' over the 'N'. StopEditing follows before any beat, so "Aame" shows that a
    // pending character is kept when editing ends.
    editor.OnKeypadKey(178, 1);
    editor.StopEditing();
    EXPECT_EQ(listener.mFinished, std::vector<std::string>{"Aame"});
    EXPECT_FALSE(UIHeartBeatManager::GetInstance()->IsRegistered(&editor));
    EXPECT_FALSE(editor.IsEditing());
}

// The choices come from Make, so TearDown deletes them while mPage, the listener they were given,
// still exists; the members of this class are destroyed only after that.
class WidgetEditorChoice : public WidgetFixture
{
protected:
    CTextEditorChoice* MakeChoice(const char* inText)
    {
        CTextEditorChoice* choice = Make<CTextEditorChoice>(11, inText, 100, 14, Point{0, 18}, Point{320, 186}, 0,
                                                            0x7FFF, 1, 0x22, 16, &mPage);
        choice->SetPosition(Point{30, 50});
        return choice;
    }

    RecordingEditorListener mPage;
    const char* mNames[3] = {"Bass", "Lead", "Pad"};
};

TEST_F(WidgetEditorChoice, ChoicesStartWithNew)
{
    CTextEditorChoice* choice = MakeChoice("Bass");
    choice->SetChoices(mNames, 3);
    EXPECT_EQ(choice->GetChoiceList()->GetItemCount(), 4);
    EXPECT_STREQ(choice->GetChoiceList()->GetItemText(0), "<New>");
    // A null array gives a list without even the "<New>" row, whatever the count says, while
    // ClearChoices leaves that one row.
    choice->SetChoices(nullptr, 3);
    EXPECT_EQ(choice->GetChoiceList()->GetItemCount(), 0);
    choice->ClearChoices();
    EXPECT_EQ(choice->GetChoiceList()->GetItemCount(), 1);
    // Without the "<New>" row the names start at row 0, so row 1 is "Lead". Row 2 is past the end
    // of two names, and the current choice stays at 1.
    choice->mNewEntry = 0;
    choice->SetChoices(mNames, 2);
    EXPECT_EQ(choice->GetChoiceList()->GetItemCount(), 2);
    choice->SelectChoice(1);
    EXPECT_STREQ(choice->GetEditor()->GetText(), "Lead");
    choice->SelectChoice(2);
    EXPECT_EQ(choice->GetCurrentChoice(), 1);
}

TEST_F(WidgetEditorChoice, ExitWhileTypingOffersTheNamesInUse)
{
    CTextEditorChoice* choice = MakeChoice("Bass");
    choice->SetChoices(mNames, 3);
    choice->OpenPage(kPlanActivate);
    choice->GetEditor()->StartEditing();
    EXPECT_TRUE(choice->IsEditingText());
    EXPECT_TRUE(choice->HandleEditEvent(180, 1));
    EXPECT_STREQ(choice->GetEditor()->GetText(), "Gass");
    // 189 stops the typing and puts the list on top; 190 then takes the list's current row. That
    // row is "<New>" at 0, which sets the text to "?" and starts the typing again.
    EXPECT_TRUE(choice->HandleEvent(189, 1));
    EXPECT_FALSE(choice->IsEditingText());
    CPopupMenu* list = choice->GetChoiceList();
    EXPECT_TRUE(list->IsOnTop());
    EXPECT_EQ(list->GetBounds().x, 30);
    // The list opens just below the control: 50 for its position, 14 for its height and 1 more
    // give 65.
    EXPECT_EQ(list->GetBounds().y, 65);
    list->HandleEvent(190, 1);
    EXPECT_STREQ(choice->GetEditor()->GetText(), "?");
    EXPECT_TRUE(choice->IsEditingText());
    EXPECT_EQ(choice->GetCurrentChoice(), 0);
}

TEST_F(WidgetEditorChoice, ChoosingANameFinishesWithIt)
{
    CTextEditorChoice* choice = MakeChoice("");
    choice->SetChoices(mNames, 3);
    choice->OpenPage(kPlanActivate);
    choice->OpenChoiceList();
    // The two 205 events bring the list to "Lead", which is row 2 because "<New>" takes row 0.
    choice->GetChoiceList()->HandleEvent(205, 1);
    choice->GetChoiceList()->HandleEvent(205, 1);
    choice->GetChoiceList()->HandleEvent(190, 1);
    EXPECT_STREQ(choice->GetEditor()->GetText(), "Lead");
    EXPECT_EQ(mPage.mFinished, std::vector<std::string>{"Lead"});
    // A chosen row of -1 names no entry, so the listener hears a finish with a null text.
    choice->OnMenuEvent(11, kMenuChosen, -1);
    EXPECT_EQ(mPage.mFinished.back(), "<null>");
}

TEST_F(WidgetEditorChoice, SelectFinishesWithTheTypedText)
{
    CTextEditorChoice* choice = MakeChoice("Pad");
    choice->OpenPage(kPlanActivate);
    choice->GetEditor()->StartEditing();
    // 207 moves the cursor to index 1, and 64 steps the character there by its value, so 2 takes
    // 'a' to 'c'.
    choice->HandleEvent(207, 1);
    choice->HandleEvent(64, 2);
    EXPECT_STREQ(choice->GetEditor()->GetText(), "Pcd");
    choice->HandleEvent(190, 1);
    EXPECT_FALSE(choice->GetEditor()->IsEditing());
    // One report only: the stop of the inner editor must not reach the page as a second finish.
    ASSERT_EQ(mPage.mFinished.size(), 1u);
    EXPECT_EQ(mPage.mFinished[0], "Pcd");
    // The page is handed the whole control, not the text editor inside it.
    EXPECT_EQ(mPage.mFinishedBy[0], static_cast<NumericalPadListener*>(choice));
    EXPECT_FALSE(choice->HandleEditEvent(180, 1));
}

TEST_F(WidgetEditorChoice, ClosingStopsTheTyping)
{
    CTextEditorChoice* choice = MakeChoice("Pad");
    choice->OpenPage(kPlanActivate);
    choice->GetEditor()->StartEditing();
    // Neither 189 nor 190 was sent, so ClosePage itself has to end the editing.
    choice->ClosePage();
    EXPECT_FALSE(choice->GetEditor()->IsEditing());
    EXPECT_FALSE(choice->IsEditingText());
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC
