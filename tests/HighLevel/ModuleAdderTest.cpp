// The module adder: one entry per voice module kind in the offer order, plain or with a models
// submenu, greyed when no instance is free, and the synth type a chosen item stands for.
#include <gtest/gtest.h>

#include <string>

#include "HighLevel/CModuleAdder.h"
#include "tests/HighLevel/DiagramFixture.h"

namespace UC {
namespace {

using FrameTest::DiagramFixture;

class ModuleAdderTest : public DiagramFixture
{
protected:
    CModuleAdder& Adder() { return Diagram().GetModuleAdder(); }
};

struct Entry
{
    const char* name;
    int8_t module;
    bool submenu;
    uint8_t type;  // of a plain entry
};

TEST_F(ModuleAdderTest, FillGivesOneEntryPerVoiceKindInTheOfferOrder)
{
    const Entry entries[] = {
        {"Output", 22, false, 0},    {"KB Follow", 0, false, 0},   {"Oscillator", 1, true, 0},
        {"WaveTableOsc", 38, false, 0}, {"ToneWheels", 42, false, 0}, {"Filter", 10, true, 0},
        {"Envelope", 14, true, 0},   {"CVModulator", 44, false, 0}, {"Lfo", 26, false, 0},
        {"MiniMixer", 30, false, 0}, {"RingMod", 34, false, 1},    {"VarShift", 35, false, 4},
        {"JoyMixer", 36, false, 0},
    };
    Adder().Fill();
    ASSERT_EQ(13, Adder().GetItemCount());
    for (int32_t i = 0; i < 13; ++i) {
        SCOPED_TRACE(entries[i].name);
        EXPECT_STREQ(entries[i].name, Adder().GetItemText(i));
        EXPECT_EQ(entries[i].module, Adder().GetEntryModule(i));
        EXPECT_EQ(entries[i].submenu ? kPopupSubMenuItem : kPopupPlainItem, Adder().GetItemKind(i));
        EXPECT_TRUE(Adder().GetItem(i)->enabled);
        // A plain item stands for one type by itself. A submenu entry gets its type from the
        // models list instead, so the 0 in those rows is a filler and is not compared.
        if (!entries[i].submenu) {
            EXPECT_EQ(entries[i].type, Adder().GetChosenType(true, i));
        }
    }
    // Index 13 is one past the last of the thirteen entries, and the answer there is -1 instead of
    // a module.
    EXPECT_EQ(-1, Adder().GetEntryModule(13));
}

TEST_F(ModuleAdderTest, AKindWithEveryInstancePresentIsGreyedUntilOneGoes)
{
    // Entry 0 is offered as module 22, and its instances run from 22 to 25. With all four in the
    // program none is left to add, while KB Follow at entry 1 still has one.
    DiagramPrograms::Build(Program(1), DiagramPrograms::Voice{{{22, 0}, {23, 0}, {24, 0}, {25, 0}}, {}});
    Adder().Fill();
    EXPECT_FALSE(Adder().GetItem(0)->enabled) << "Output";
    EXPECT_TRUE(Adder().GetItem(1)->enabled);
    // Type -1 takes module 25 out of the program. The adder is then filled again, because the
    // enabled state is checked as Fill leaves it.
    Program(1).SetModuleType(25, -1);
    Adder().Fill();
    EXPECT_TRUE(Adder().GetItem(0)->enabled);
}

struct SubmenuCase
{
    int32_t entry;
    std::vector<std::string> items;
    // An index into the items, which is not the type itself: index 4, Tovrin 3, gives type 7, and
    // index 1 of the envelope list gives type 2.
    int32_t chosen;
    uint8_t type;
};

TEST_F(ModuleAdderTest, TheModelsSubmenuListsTheModelsOfTheSelectedKind)
{
    const SubmenuCase cases[] = {
        {2, {"Kalvex", "Wexa1700", "ZR-46", "Dravik", "Tovrin 3"}, 1, 1},
        {2, {"Kalvex", "Wexa1700", "ZR-46", "Dravik", "Tovrin 3"}, 4, 7},
        {5, {"Kalvex", "Wexa1700", "ZR-46", "Dravik", "Tovrin 3"}, 2, 2},
        {6, {"Kalvex ADSR", "ZR-46 ILAL"}, 1, 2},
    };
    for (const SubmenuCase& c : cases) {
        SCOPED_TRACE(c.entry);
        Adder().Fill();
        // The submenu follows the selected entry, so the selection has to be set before
        // FillTypeSubmenu.
        Adder().SetSelectedIndex(c.entry);
        Adder().FillTypeSubmenu();
        CPopupMenu* submenu = Adder().GetTypeSubmenu();
        ASSERT_EQ(static_cast<int32_t>(c.items.size()), submenu->GetItemCount());
        for (size_t i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(c.items[i], submenu->GetItemText(static_cast<int32_t>(i)));
        EXPECT_EQ(c.type, Adder().GetChosenType(false, c.chosen));
    }
}

TEST_F(ModuleAdderTest, AllowedTypesPerModule)
{
    const struct
    {
        int32_t module;
        int32_t count;
    } cases[] = {{1, 5}, {13, 5}, {14, 2}, {21, 2}, {34, 1}, {35, 1}, {22, 1}, {37, 1}, {52, 0}, {-1, 0}};
    // Modules 13 and 14 sit on either side of a change of kind: the last filter allows 5 types,
    // the first envelope 2.
    for (const auto& c : cases)
        EXPECT_EQ(c.count, CModuleAdder::CountAllowedTypes(c.module)) << c.module;
}

}  // namespace
}  // namespace UC
