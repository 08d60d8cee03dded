// The connection lists, one row per kind, levels and synth types, parsed into entries at compile time.
#include "Generated/KALVEX/ModuleConnectionLists.h"

#include <array>
#include <cstddef>

namespace UC {
namespace {

// Lists are written "list: entries; list: entries". An entry is a port p, p/m for modulation kind m,
// p* for a flagged port, or a range a..b (a*..b*) of ports with the same flag.
struct ConnectionListRow
{
    // A kind may have several rows when its lists differ by level or synth type, as kinds 3 and 8
    // do.
    ModuleKind mKind;
    // Comma-separated numbers, at least one; NumberMask turns them into a bit mask.
    const char* mLevels;
    const char* mSynthTypes;
    const char* mOutputLists;
    const char* mInputLists;
};

// FindRow takes the first row that matches, so rows of one kind must not overlap in both level and
// synth type. Port order inside a list is kept as written: kind 14 offers its outputs as 2, 0, 1.
constexpr ConnectionListRow kConnectionListRows[] = {
    {0, "2", "0", "1: 0, 1", ""},
    {1, "1", "0", "4: 0", ""},
    {2, "0", "0", "3: 1..5; 4: 0, 6..9", ""},
    {3, "0", "0, 7", "1: 0; 5: 1", "3: 0/2; 5: 1/1, 2/3; 6: 3"},
    {3, "0", "1, 2, 3", "1: 0", "3: 0/2; 5: 1/1, 2/3"},
    {4, "0", "0, 1, 2, 3, 7", "1: 0", "2: 0; 4: 1/2; 5: 2/4, 3/1"},
    {6, "0", "0, 2", "0: 0", "1: 0; 5: 1/7, 2/7, 3/7, 5/1"},
    {7, "0", "0", "", "0: 1; 2: 0; 5: 2/1, 3/5"},
    {8, "0", "0", "3: 0", "1: 0; 5: 1/1, 2/2, 3"},
    {8, "1", "0", "3: 0", "1: 0; 5: 1/1, 2/2, 3/3"},
    {9, "0", "0", "1: 0", "2: 0..4; 5: 5/1"},
    {13, "0", "1", "1: 0", "2: 1, 2"},
    {14, "0", "4", "1: 2, 0, 1", "2: 0; 5: 1/2"},
    {16, "0", "0", "1: 0", "1: 6; 2: 0..3; 5: 4, 5"},
    {41, "1", "0", "0: 1, 4, 7; 3: 0, 3, 6; 4: 2, 5, 8", "1: 0*"},
    {42, "1", "0", "3: 2, 3", "1: 0"},
    {46, "2", "0", "1: 0*, 1*", "2: 0*..7*"},
    {47, "1", "0", "3: 0..3", ""},
    {48, "1", "0", "1: 0*, 1*", "2: 0*..7*"},
    {49, "1", "0", "1: 0*, 1*", "2: 0*, 1*; 5: 2*..9*"},
    {53, "1", "0", "3: 0..5", ""},
    {57, "1", "0", "3: 0*..3*", ""},
    {62, "0, 1, 2", "0", "", "2: 0*"},
    {66, "1", "0", "3: 0..3", "1: 0"},
    {67, "0", "0", "1: 0", "5: 0/2, 1/1"},
    {72, "0", "0", "1: 0", "5: 1/2, 2/1"},
    {73, "0", "0", "3: 0", "5: 0, 1/1"},
};

constexpr size_t kRowCount = sizeof(kConnectionListRows) / sizeof(kConnectionListRows[0]);
// 6 + 7 = 13 slots per row: slots 0..5 are the output lists, slots 6..12 the input lists.
constexpr int32_t kListsPerRow = kModuleOutputType_NUMBER_OF_TYPES + kModuleInputType_NUMBER_OF_TYPES;

// A small parser over the row texts, run by the compiler; a malformed text fails the build.
class ListText
{
public:
    constexpr explicit ListText(const char* inText) : mText(inText) {}
    constexpr bool AtEnd()
    {
        SkipBlanks();
        return *mText == '\0';
    }
    // Moves on only when the character matches. On a mismatch just the blanks are consumed, so the
    // caller can try another character at the same place.
    constexpr bool Take(char inChar)
    {
        SkipBlanks();
        if (*mText != inChar) {
            return false;
        }
        ++mText;
        return true;
    }
    constexpr bool TakeRange()
    {
        SkipBlanks();
        // The second character is read only if the first is a dot, which keeps the test inside the
        // text at its end.
        if (mText[0] != '.' || mText[1] != '.') {
            return false;
        }
        mText += 2;
        return true;
    }
    constexpr int32_t Number()
    {
        SkipBlanks();
        if (*mText < '0' || *mText > '9') {
            // A throw reached during constant evaluation is not a constant expression, so this
            // stops the build; nothing is thrown at run time.
            throw "a number was expected in a connection list";
        }
        int32_t value = 0;
        while (*mText >= '0' && *mText <= '9') {
            // Builds the number digit by digit: "62" gives 6, then 6 * 10 + 2 = 62. Blanks inside
            // a number end it.
            value = value * 10 + (*mText++ - '0');
        }
        return value;
    }

private:
    constexpr void SkipBlanks()
    {
        while (*mText == ' ') {
            ++mText;
        }
    }
    const char* mText;
};

// Sets one bit per listed number: "0, 7" gives 1 + 128 = 0x81 and "1, 2, 3" gives 14. Numbers must
// be below 32; a larger shift is not a constant expression and fails the build.
constexpr uint32_t NumberMask(const char* inText)
{
    ListText text(inText);
    uint32_t mask = 0;
    do {
        mask |= 1u << text.Number();
    } while (text.Take(','));
    return mask;
}

// Calls inSink(list, entry) for every entry of a list text, in order.
template <typename Sink>
constexpr void ForEachEntry(const char* inLists, Sink& inSink)
{
    ListText text(inLists);
    // An empty text is at its end at once and yields no entries, which is how a row states that it
    // has no outputs or no inputs.
    while (!text.AtEnd()) {
        const int32_t list = text.Number();
        if (!text.Take(':')) {
            throw "a list number is followed by a colon";
        }
        do {
            const int32_t first = text.Number();
            // The flag follows the first number directly, so it has to be read before the range
            // dots: "0*..7*" is 0, flag, range, 7, flag.
            const bool flagged = text.Take('*');
            int32_t last = first;
            uint8_t modulation = 0;
            if (text.TakeRange()) {
                last = text.Number();
                if (text.Take('*') != flagged) {
                    throw "both ends of a port range carry the same flag";
                }
            } else if (text.Take('/')) {
                modulation = static_cast<uint8_t>(text.Number());
            }
            // A range becomes one entry per port, both ends included: "6..9" makes four entries,
            // so the tables hold no ranges.
            for (int32_t port = first; port <= last; ++port) {
                inSink(list, ModulePortEntry{static_cast<int8_t>(port), static_cast<uint8_t>(flagged ? 1 : 0),
                                             modulation, 0});
            }
        } while (text.Take(','));
        // The last list needs no semicolon; anything else left over is an error.
        if (!text.Take(';') && !text.AtEnd()) {
            throw "lists are separated by semicolons";
        }
    }
}

struct EntryCounter
{
    size_t mCount = 0;
    constexpr void operator()(int32_t, const ModulePortEntry&) { ++mCount; }
};

// First pass over the texts, needed because the entry array must have a fixed size before it is
// filled. It uses the same walker as the writing pass, so both see the same number of entries.
constexpr size_t CountEntries()
{
    EntryCounter counter;
    for (const ConnectionListRow& row : kConnectionListRows) {
        ForEachEntry(row.mOutputLists, counter);
        ForEachEntry(row.mInputLists, counter);
    }
    return counter.mCount;
}

constexpr size_t kEntryCount = CountEntries();

struct ParsedRow
{
    ModuleKind mKind = 0;
    uint32_t mLevelMask = 0;
    uint32_t mSynthTypeMask = 0;
    // Index of the list's first entry in ParsedLists::mEntries; meaningful only while the count of
    // the same slot is not zero.
    uint16_t mListStart[kListsPerRow] = {};
    uint8_t mListCount[kListsPerRow] = {};
};

struct ParsedLists
{
    std::array<ParsedRow, kRowCount> mRows = {};
    std::array<ModulePortEntry, kEntryCount> mEntries = {};
};

// Entries of one row go in list order, so each list is a contiguous run.
struct EntryWriter
{
    ParsedLists& mLists;
    ParsedRow& mRow;
    // Added to the list number to get the slot: 0 for outputs, 6 for inputs.
    int32_t mListBase;
    // A reference to the one write position that all rows and both writers share.
    size_t& mNext;
    constexpr void operator()(int32_t inList, const ModulePortEntry& inEntry)
    {
        const int32_t slot = mListBase + inList;
        if (mRow.mListCount[slot] == 0) {
            mRow.mListStart[slot] = static_cast<uint16_t>(mNext);
        } else if (mRow.mListStart[slot] + mRow.mListCount[slot] != mNext) {
            throw "a list is written in one piece";
        }
        mLists.mEntries[mNext++] = inEntry;
        ++mRow.mListCount[slot];
    }
};

// Second pass, filling rows and entries together. Row 0 with "1: 0, 1" puts two entries at 0 and 1
// in slot 1; row 1 with "4: 0" puts one at 2; row 2 then starts its list 3 at 3 with five entries
// and its list 4 at 8.
constexpr ParsedLists ParseAll()
{
    ParsedLists lists;
    size_t next = 0;
    for (size_t i = 0; i < kRowCount; ++i) {
        const ConnectionListRow& source = kConnectionListRows[i];
        ParsedRow& row = lists.mRows[i];
        row.mKind = source.mKind;
        row.mLevelMask = NumberMask(source.mLevels);
        row.mSynthTypeMask = NumberMask(source.mSynthTypes);
        EntryWriter outputs{lists, row, 0, next};
        ForEachEntry(source.mOutputLists, outputs);
        EntryWriter inputs{lists, row, kModuleOutputType_NUMBER_OF_TYPES, next};
        ForEachEntry(source.mInputLists, inputs);
    }
    return lists;
}

// Evaluated by the compiler, so no parsing happens at start-up, and the entry pointers handed out
// stay valid for the whole run.
constexpr ParsedLists kParsedLists = ParseAll();

const ParsedRow* FindRow(ModuleKind inKind, int32_t inLevel, int32_t inSynthType)
{
    // Both numbers are used as shift counts on 32-bit masks below, so they are limited first.
    // Levels 0..2 pass; LEVEL_FXMIX and above find no row.
    if (!IsModuleKind(inKind) || inLevel < 0 || inLevel >= LEVEL_FXMIX || inSynthType < 0 || inSynthType >= 32) {
        return nullptr;
    }
    for (const ParsedRow& row : kParsedLists.mRows) {
        // The shift binds tighter than the AND. For kind 3, level 0, synth type 2, the first row
        // fails as 0x81 >> 2 is even, and the second matches as 14 >> 2 = 3 is odd.
        if (row.mKind == inKind && (row.mLevelMask >> inLevel & 1u) != 0 &&
            (row.mSynthTypeMask >> inSynthType & 1u) != 0) {
            return &row;
        }
    }
    return nullptr;
}

ModulePortList ListOf(const ParsedRow* inRow, int32_t inSlot)
{
    // An unmatched row and an empty list give the same answer, so callers need only look at the
    // count.
    if (inRow == nullptr || inRow->mListCount[inSlot] == 0) {
        return {0, nullptr};
    }
    return {inRow->mListCount[inSlot], &kParsedLists.mEntries[inRow->mListStart[inSlot]]};
}

}  // namespace

ModulePortList GetModuleOutputList(ModuleKind inKind, int32_t inLevel, int32_t inSynthType, int32_t inList)
{
    // Checked before the slot is formed: output list 6 would otherwise read input list 0 of the
    // same row.
    if (inList < 0 || inList >= kModuleOutputType_NUMBER_OF_TYPES) {
        return {0, nullptr};
    }
    return ListOf(FindRow(inKind, inLevel, inSynthType), inList);
}

ModulePortList GetModuleInputList(ModuleKind inKind, int32_t inLevel, int32_t inSynthType, int32_t inList)
{
    if (inList < 0 || inList >= kModuleInputType_NUMBER_OF_TYPES) {
        return {0, nullptr};
    }
    // Input lists lie behind the output lists, so input list 5 is slot 6 + 5 = 11.
    return ListOf(FindRow(inKind, inLevel, inSynthType), kModuleOutputType_NUMBER_OF_TYPES + inList);
}

// Ignores level and synth type and returns the first list that holds the port, so a port must keep
// its input list in all rows of its kind. Port 1 of kind 3 gives 5, its port 3 gives 6 through the
// first row alone. A kind without rows gives -1.
int32_t GetModuleInputType(ModuleKind inKind, int32_t inPort)
{
    for (const ParsedRow& row : kParsedLists.mRows) {
        if (row.mKind != inKind) {
            continue;
        }
        for (int32_t list = 0; list < kModuleInputType_NUMBER_OF_TYPES; ++list) {
            const ModulePortList ports = ListOf(&row, kModuleOutputType_NUMBER_OF_TYPES + list);
            for (int32_t i = 0; i < ports.mCount; ++i) {
                if (ports.mEntries[i].mPort == inPort) {
                    return list;
                }
            }
        }
    }
    return -1;
}

}  // namespace UC
