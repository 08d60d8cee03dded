// The module-dialog registry: the lookup by synth type and module id over every row and its edges,
// the construction order with the pages that get the shared connection page, and the copies that the
// template panels take, also when the templates are built before the pages.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "HighLevel/CKalvexConnectionDialog.h"
#include "HighLevel/ModuleDialogs.h"
#include "HighLevel/SynthModuleDialog.h"
#include "HighLevel/Template/Dravik/CDravikDialog.h"
#include "HighLevel/Template/TV3/CTovrinDialog.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/Template/Wexa/CWexaDialog.h"
#include "HighLevel/Template/ZR46/CZR46Dialog.h"

namespace UC {
namespace {

// The registry is built once for the process.
SynthModuleDialog* Entry(int32_t inIndex)
{
    // Creating again builds nothing new, so each lookup can ask for it and the tests do not depend
    // on the order in which they run.
    CreateModuleDialogs();
    return sModuleDialogs[inIndex];
}

std::string ClassOf(const SynthModuleDialog* inPage)
{
    // The check comes first because typeid on a dereferenced null pointer throws. On a real page
    // it gives the class of the object, not the SynthModuleDialog of the pointer.
    if (inPage == nullptr)
        return "null";
    std::string name = typeid(*inPage).name();
    // The mangled name ends with the class name after its length.
    const size_t at = name.find("UC");
    // For example "N2UC9CKalvexKFE" becomes "9CKalvexKFE" here. The loop then skips the length and
    // the last step drops the closing E, which leaves "CKalvexKF". This works for classes that sit
    // directly in UC.
    name = name.substr(at + 2);
    size_t digits = 0;
    // The length can have more than one digit, as the 17 before CKalvexOscillator.
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9')
        ++digits;
    return name.substr(digits, name.size() - digits - 1);
}

struct Route
{
    int32_t mSynthType;
    int32_t mFirstId;
    int32_t mLastId;
    const char* mClass;  // "null" for no page
    // Filters have the offset 9, so id 10 is instance 1 and id 13 is instance 4. In the "null"
    // rows it is not used, as the instance expected there is 1.
    int32_t mOffset;     // instance = id - offset
};

// Every row of the mapping table, and the neighbours that fall outside it.
const Route kRoutes[] = {
    {0, 0, 0, "CKalvexKF", -1},
    {0, 1, 9, "CKalvexOscillator", 0},
    {0, 10, 13, "CKalvexFilter", 9},
    {0, 14, 21, "CKalvexEnv", 13},
    {0, 22, 25, "CKalvexVCA", 21},
    {0, 26, 29, "CKalvexLFO", 25},
    {0, 30, 33, "CKalvexMinimixer", 29},
    {0, 34, 35, "null", 33},
    {0, 36, 36, "CKalvexJoyMixer", 35},
    {0, 37, 37, "null", 36},
    {0, 38, 41, "CKalvexWaveTableOsc", 37},
    {0, 42, 43, "CKalvexToneWheels", 41},
    {0, 44, 51, "CKalvexCVModulator", 43},
    {0, 52, 60, "null", 51},
    {1, 1, 9, "CWexaVco", 0},
    {1, 10, 13, "CWexaVcf", 9},
    {1, 34, 34, "CWexaRingMod_SINGLE", 33},
    {1, 0, 0, "null", -1},
    {1, 14, 14, "null", 13},
    {1, 35, 35, "null", 34},
    {2, 1, 9, "CZR46Vco_SINGLE", 0},
    {2, 10, 13, "CZR46Vcf_SINGLE", 9},
    {2, 14, 21, "CZR46Env_SINGLE", 13},
    {2, 0, 0, "null", -1},
    {2, 22, 25, "null", 21},
    {3, 1, 9, "CDravOscSingle", 0},
    {3, 10, 13, "CDravFilterSingle", 9},
    {3, 26, 26, "null", 25},
    {3, 0, 0, "null", -1},
    {4, 35, 35, "CKQWDiruriShifter", 34},
    {4, 34, 34, "null", 33},
    {4, 1, 1, "null", 0},
    {7, 1, 9, "CTovrinOscSingle", 0},
    {7, 10, 13, "CTovrinFilterSingle", 9},
    {7, 0, 0, "null", -1},
    {7, 14, 14, "null", 13},
};

TEST(ModuleDialogsTest, EveryRowGivesItsPageAndInstance)
{
    Entry(0);
    for (const Route& route : kRoutes) {
        for (int32_t id = route.mFirstId; id <= route.mLastId; ++id) {
            // No row expects -5, so a lookup that leaves the instance unwritten shows up as a
            // failure.
            int32_t instance = -5;
            const SynthModuleDialog* page = GetModuleDialog(id, route.mSynthType, &instance);
            const bool isNull = std::strcmp(route.mClass, "null") == 0;
            SCOPED_TRACE("type " + std::to_string(route.mSynthType) + " id " + std::to_string(id));
            EXPECT_EQ(route.mClass, ClassOf(page));
            EXPECT_EQ(isNull ? 1 : id - route.mOffset, instance);
        }
    }
}

TEST(ModuleDialogsTest, DravikEnvelopesAndAmplifiersGiveNullWithTheirInstance)
{
    Entry(0);
    // These ids are not in kRoutes because they break its rule for null: the instance is still
    // worked out from the id. Id 14 gives 1 and 21 gives 8, then the count starts again with 22 as
    // 1 and 25 as 4.
    for (int32_t id = 14; id <= 25; ++id) {
        int32_t instance = 0;
        EXPECT_EQ(nullptr, GetModuleDialog(id, 3, &instance)) << id;
        EXPECT_EQ(id <= 21 ? id - 13 : id - 21, instance) << id;
    }
}

TEST(ModuleDialogsTest, UnknownFamiliesAndIdsGiveNullWithInstanceOne)
{
    Entry(0);
    struct Case
    {
        int32_t mId;
        int32_t mSynthType;
    } const cases[] = {
        {1, 5}, {10, 5}, {1, 6}, {35, 6}, {1, 255}, {1, -1}, {1, 8},
        {-1, 0}, {-1, 1}, {-1, 3}, {-1, 7}, {0xFF, 0}, {0x101, 0},
    };
    // The id is compared whole: 0x101 gives null although its low byte is 1, a valid oscillator.
    // The instance starts at 0, so the expected 1 must have been written by the lookup.
    for (const Case& c : cases) {
        int32_t instance = 0;
        EXPECT_EQ(nullptr, GetModuleDialog(c.mId, c.mSynthType, &instance)) << c.mId << " " << c.mSynthType;
        EXPECT_EQ(1, instance) << c.mId << " " << c.mSynthType;
    }
    // Only the low byte of the synth type counts: 0x100 is the product's own family.
    int32_t instance = 0;
    // The low byte of 0x100 is 0, so this is the same lookup as module 1 of type 0, which is the
    // oscillator page at slot 58.
    EXPECT_EQ(Entry(58), GetModuleDialog(1, 0x100, &instance));
}

TEST(ModuleDialogsTest, OnePageServesEveryInstanceOfItsKind)
{
    Entry(0);
    int32_t first = 0;
    int32_t last = 0;
    SynthModuleDialog* one = GetModuleDialog(1, 0, &first);
    SynthModuleDialog* nine = GetModuleDialog(9, 0, &last);
    ASSERT_NE(nullptr, one);
    // Both ids give the same object, and only the instance tells them apart. Whoever opens the
    // page has to bind it to the wanted module first, as it may still show another one.
    EXPECT_EQ(one, nine);
    EXPECT_EQ(Entry(58), one);
    EXPECT_EQ(1, first);
    EXPECT_EQ(9, last);
}

TEST(ModuleDialogsTest, TheFullScreenPagesAreNeverHandedOut)
{
    std::vector<const SynthModuleDialog*> full;
    // These are the slots 0 to 7, 33 to 45 and 69 to 81, the same ranges that the construction
    // test below treats as full screen. A slot that changes group has to change in both places.
    for (int32_t i : {0, 1, 2, 3, 4, 5, 6, 7, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 69, 70, 71, 72, 73, 74, 75, 76,
                      77, 78, 79, 80, 81})
        full.push_back(Entry(i));
    // Types and ids run past the last ones that have a page, so the fallback answers are covered
    // too.
    for (int32_t type = -1; type <= 8; ++type) {
        for (int32_t id = 0; id <= 60; ++id) {
            int32_t instance = 0;
            const SynthModuleDialog* page = GetModuleDialog(id, type, &instance);
            for (const SynthModuleDialog* f : full)
                EXPECT_TRUE(page == nullptr || page != f) << type << " " << id;
        }
    }
}

struct Made
{
    int32_t mIndex;
    CConnectionDialog* mConnection;
};
// The maker is passed as a plain function and has nowhere to keep state, so it records its calls
// in this global, which the test clears before it builds.
std::vector<Made> gMade;

SynthModuleDialog* RecordingMaker(int32_t inIndex, CConnectionDialog* inConnection)
{
    gMade.push_back({inIndex, inConnection});
    // The result is only a mark made from the index and must not be dereferenced. The added 0x1000
    // keeps slot 0 apart from null, which the check of the empty slots relies on.
    return reinterpret_cast<SynthModuleDialog*>(static_cast<uintptr_t>(0x1000 + inIndex));
}

TEST(ModuleDialogsTest, PagesAreBuiltInTheRegistryOrderAndOnlyThePairedOnesGetTheConnectionPage)
{
    gMade.clear();
    SynthModuleDialog* table[kModuleDialogCount] = {};
    // Also a mark, compared by address and never used as a page.
    auto* connection = reinterpret_cast<CConnectionDialog*>(static_cast<uintptr_t>(0x10));
    BuildModuleDialogs(table, connection, &RecordingMaker);

    // The order is not that of the slots: 13 comes right after 9, 46 and 50 come before 35, and
    // 19, 21 and 16 follow 45. A new page needs its place in this list as well as its slot.
    const std::vector<int32_t> order = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  13, 33, 34, 46, 50, 35, 47, 36, 37, 38,
                                        39, 40, 41, 42, 43, 44, 45, 19, 21, 16, 55, 56, 57, 58, 59, 60, 61, 62, 63, 65,
                                        66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81};
    // The sizes must agree before the loop, which indexes gMade by the positions of the expected
    // order.
    ASSERT_EQ(order.size(), gMade.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const int32_t index = order[i];
        EXPECT_EQ(index, gMade[i].mIndex) << i;
        // The remaining slots, such as 8, 13 or 58, are the paired ones and must get the
        // connection page that was handed in.
        const bool fullScreen = index <= 7 || (index >= 33 && index <= 45) || index >= 69;
        EXPECT_EQ(fullScreen ? nullptr : connection, gMade[i].mConnection) << index;
    }
    // The whole table is walked, so a slot outside the order, such as 10 or 64, has to stay null.
    for (int32_t i = 0; i < kModuleDialogCount; ++i) {
        bool listed = false;
        for (int32_t index : order)
            listed = listed || index == i;
        EXPECT_EQ(listed, table[i] != nullptr) << i;
    }
}

TEST(ModuleDialogsTest, TheRealPagesKeepTheSharedConnectionPageAndTheirTitles)
{
    CreateModuleDialogs();
    // Checked first, because with no shared page the comparisons below could match null with null.
    ASSERT_NE(nullptr, sKalvexConnectionDialog);
    EXPECT_EQ(sKalvexConnectionDialog, Entry(58)->GetConnectionDialog());
    EXPECT_EQ(sKalvexConnectionDialog, Entry(13)->GetConnectionDialog());
    EXPECT_EQ(sKalvexConnectionDialog, Entry(67)->GetConnectionDialog());
    EXPECT_EQ(nullptr, Entry(0)->GetConnectionDialog());
    EXPECT_EQ(nullptr, Entry(33)->GetConnectionDialog());
    EXPECT_EQ(nullptr, Entry(81)->GetConnectionDialog());
    EXPECT_STREQ("Oscillator", Entry(58)->GetTitle());
    EXPECT_STREQ("Diruri Shifter", Entry(13)->GetTitle());
    EXPECT_STREQ("Keybd. Follow", Entry(55)->GetTitle());
    EXPECT_STREQ("OUT", Entry(62)->GetTitle());
    // A second call builds nothing new.
    SynthModuleDialog* before = Entry(58);
    CreateModuleDialogs();
    EXPECT_EQ(before, sModuleDialogs[58]);
}

TEST(ModuleDialogsTest, TheTemplatePanelsCopyTheirRanges)
{
    CreateModuleDialogs();
    const char* const dravik[] = {"CDravMod",    "CDravLfo",       "CDravControllers", "CDravOsc",
                                  "CDravMixer", "CDravModifiers", "CDravOutput",      "CDravKeyb"};
    // The panel is built after the registry, so its pages can be compared with the slots: page i
    // of this panel is slot i of the registry.
    CDravikDialog dravikPanel;
    for (int32_t i = 0; i < CDravikDialog::kPageCount; ++i) {
        EXPECT_EQ(sModuleDialogs[i], dravikPanel.GetPage(i));
        EXPECT_EQ(dravik[i], ClassOf(dravikPanel.GetPage(i)));
    }
    CZR46Dialog zr46Panel;
    EXPECT_EQ("ZR46MatrixMod", ClassOf(zr46Panel.GetPage(0)));
    EXPECT_EQ("CZR46Preset", ClassOf(zr46Panel.GetPage(5)));
    EXPECT_EQ("CZR46Porta", ClassOf(zr46Panel.GetPage(12)));
    CTovrinDialog tovrinPanel;
    EXPECT_EQ("CTV3ZoomCTRL", ClassOf(tovrinPanel.GetPage(0)));
    EXPECT_EQ("CTV3ZoomPERFCTRL", ClassOf(tovrinPanel.GetPage(12)));
    CWexaDialog wexaPanel;
    EXPECT_EQ("CWexaRingMod_SINGLE", ClassOf(wexaPanel.GetRingModPage()));
}

// The racks that the template table builds, counted by the pages they lack.
int RackPagesMissing()
{
    // The template manager is asked first, and CreateModuleDialogs is deliberately not called
    // here. A call would build the registry ahead of the templates and hide the case under test.
    TemplateManager& templates = TemplateManager::GetInstance();
    int missing = 0;
    const auto check = [&missing](const char* inRack, int32_t inPage, const SynthModuleDialog* inDialog) {
        if (inDialog == nullptr) {
            std::fprintf(stderr, "%s page %d missing\n", inRack, static_cast<int>(inPage));
            ++missing;
        }
    };
    // The cast is not checked at run time, so each synth type here must be paired with the rack
    // class that its template really makes. The same holds for the three racks below.
    auto* dravik = static_cast<CDravikDialog*>(templates.GetTemplate(SYNTH_TYPE_DRAVIK)->GetRackDialog());
    for (int32_t i = 0; i < CDravikDialog::kPageCount; ++i)
        check("Dravik", i, dravik->GetPage(i));
    auto* zr46 = static_cast<CZR46Dialog*>(templates.GetTemplate(SYNTH_TYPE_ZR46)->GetRackDialog());
    for (int32_t i = 0; i < CZR46Dialog::kPageCount; ++i)
        check("ZR46", i, zr46->GetPage(i));
    auto* tovrin = static_cast<CTovrinDialog*>(templates.GetTemplate(SYNTH_TYPE_TV3)->GetRackDialog());
    for (int32_t i = 0; i < CTovrinDialog::kPageCount; ++i)
        check("TV3", i, tovrin->GetPage(i));
    auto* wexa = static_cast<CWexaDialog*>(templates.GetTemplate(SYNTH_TYPE_WEXA)->GetRackDialog());
    check("Wexa ring mod", 0, wexa->GetRingModPage());
    return missing;
}

// A template looked up before the page manager exists (a load or a parameter built first) builds
// the racks: they still find every page. The child builds the templates first; the death tests run
// before the others, so the registry is not built yet unless another death test built it.
TEST(ModuleDialogsDeathTest, TemplatesBuiltBeforeThePageManagerGiveTheirRacksEveryPage)
{
    // The connection page is made together with the registry, so it serves as the sign that the
    // registry already exists in this process.
    if (sKalvexConnectionDialog != nullptr)
        GTEST_SKIP() << "the registry is built already: the templates cannot come first";
    // The statement runs in a child process whose exit code is the number of missing pages, so 0
    // means that every rack is complete. The names of missing pages go to stderr. What the child
    // builds does not reach the parent, whose registry stays as it was for the tests that follow.
    EXPECT_EXIT(std::exit(RackPagesMissing()), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace UC
