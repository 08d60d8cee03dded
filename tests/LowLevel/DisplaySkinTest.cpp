// The built-in colours, the derived table and the skin file reader on a temporary root.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LowLevel/SkinColours.h"
#include "Platform/Paths.h"

using namespace UC;

namespace {

// Exercises the skin loader on the process-wide colour variables: a test writes a small skin file
// under a throwaway platform root, loads it and compares the globals. Those globals outlive a
// test, so the fixture copies them in SetUp and puts them back in TearDown; the table-driven test
// calls both by hand between its cases. Loads run with the console captured, so a test can also
// check that the loader prints nothing. The doubled slash in the path reaches the same directory
// that SetUp creates with a single one.
const char* const kSkinPath = "/mnt/DataFiles//Skins/LightColors.kcl";

class DisplaySkinTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char root[] = "/tmp/rz-skin-XXXXXX";
        ASSERT_NE(mkdtemp(root), nullptr);
        mRoot = root;
        Platform::SetRoot(mRoot);
        std::filesystem::create_directories(mRoot + "/mnt/DataFiles/Skins");
        // Saved in key order, because TearDown and AllBuiltIn pair mSaved[i] with key i. A second
        // SetUp on the same fixture appends another copy and leaves those first entries in place.
        for (const SkinColourKey& key : kSkinColourKeys)
            mSaved.push_back(*key.colour);
        mSavedDerived.assign(gDerivedColours, gDerivedColours + kDerivedColourCount);
        // The order here must match the pointer list in TearDown, which restores by index.
        mSavedSecond = {gKalvexModuleColor2, gDravikModuleColor2, gTovrinModuleColor2, gWexaModuleColor2,
                        gZR46ModuleColor2, gZR46ModuleTitle2};
    }
    void TearDown() override
    {
        for (size_t i = 0; i < kSkinColourKeyCount; ++i)
            *kSkinColourKeys[i].colour = mSaved[i];
        std::copy(mSavedDerived.begin(), mSavedDerived.end(), gDerivedColours);
        Colour* second[] = {&gKalvexModuleColor2, &gDravikModuleColor2, &gTovrinModuleColor2,
                            &gWexaModuleColor2,   &gZR46ModuleColor2,   &gZR46ModuleTitle2};
        for (size_t i = 0; i < mSavedSecond.size(); ++i)
            *second[i] = mSavedSecond[i];
        std::filesystem::remove_all(mRoot);
    }
    void WriteSkin(const std::string& inText)
    {
        // The temporary stream closes at the end of the statement, so the text is complete before
        // Load opens the file.
        std::ofstream(Platform::HostPath(kSkinPath), std::ios::binary) << inText;
    }
    // Loads the file and answers the console output.
    static std::string Load()
    {
        testing::internal::CaptureStdout();
        LoadSkinColours(kSkinPath);
        return testing::internal::GetCapturedStdout();
    }
    // Compares with the snapshot from SetUp, not with literals, so it holds whatever the built-in
    // values are.
    bool AllBuiltIn() const
    {
        for (size_t i = 0; i < kSkinColourKeyCount; ++i)
            if (*kSkinColourKeys[i].colour != mSaved[i])
                return false;
        return std::equal(mSavedDerived.begin(), mSavedDerived.end(), gDerivedColours);
    }

    std::string mRoot;
    std::vector<Colour> mSaved;
    std::vector<Colour> mSavedDerived;
    std::vector<Colour> mSavedSecond;
};

}  // namespace

TEST_F(DisplaySkinTest, BuiltInAndDerivedValues)
{
    EXPECT_EQ(gProgramColorSoft, 0x6B58);
    EXPECT_EQ(gMultiColorSoft, 0x635A);
    EXPECT_EQ(gLayerColor, 0x7EE9);
    EXPECT_EQ(gKalvexModuleColor, MakeColour(16, 22, 28));
    EXPECT_EQ(gTovrinModuleColor2, 0x739C);
    EXPECT_EQ(gDefaultTextColour, 0x0000);
    const Colour derived[kDerivedColourCount] = {
        0x7DEF, 0x529F, 0x3FEF, 0x7FAF, 0x7DEF, 0x529F, 0x3FEF, 0x7FAF, 0x7C00,
        MakeColour(15, 15, 18), MakeColour(23, 23, 26), MakeColour(26, 22, 19), 0x673F,
        0x7EE9, 0x0000, 0x0000, 0x7FFF, 0x7FFF, 0x7EE9, 0x7EE9, 0x7EE9, 0x7EE9, 0x7EE9, 0x0000,
        0x7F80, 0x7C00, 0x7C00, 0x7C00, 0x03E0, 0x7C00, 0x7FFF, MakeColour(14, 19, 24), 0x0000,
        MakeColour(27, 17, 12), 0x318C, 0x0000,
    };
    for (size_t i = 0; i < kDerivedColourCount; ++i)
        EXPECT_EQ(gDerivedColours[i], derived[i]) << "entry " << i;
    // Equal addresses mean these names are aliases of table entries, so setting one changes the
    // table.
    EXPECT_EQ(&gLiveColor, &gDerivedColours[31]);
    EXPECT_EQ(&gKalvexModuleTitle, &gDerivedColours[23]);
}

TEST_F(DisplaySkinTest, RecordsSetTheVariablesOfTheirKeys)
{
    // Mixes a tab, two records on one line, a wrong-case key and an unknown key; the last record
    // must still take effect after them.
    WriteSkin("HomeColor 31 0 0\n"
              "LiveColor 0 31 0\n"
              "KalvexModuleColor\t1 2 3\n"
              "SeqColor 0 40 0   homecolor 1 1 1\n"
              "NoSuchKey 5 5 5\n"
              "ZR46ModuleTitle 1 1 1\n");
    EXPECT_EQ(Load(), "");
    EXPECT_EQ(gHomeColor, 0x7C00);
    EXPECT_EQ(gDerivedColours[31], 0x03E0) << "LiveColor is derived entry 31";
    // 1, 2, 3 pack as 1 << 10 | 2 << 5 | 3 = 0x0443, and the one record sets both module colours.
    EXPECT_EQ(gKalvexModuleColor, 0x0443);
    EXPECT_EQ(gKalvexModuleColor2, 0x0443);
    EXPECT_EQ(gSeqColor, 0x0500) << "green 40 spills into red";
    EXPECT_EQ(gDerivedColours[33], MakeColour(27, 17, 12)) << "copied from the built-in SeqColor";
    EXPECT_EQ(gDerivedColours[17], 0x0421);
    EXPECT_EQ(gZR46ModuleTitle2, 0x0421);
    EXPECT_EQ(gHomeColorSoft, MakeColour(24, 26, 28));
}

TEST_F(DisplaySkinTest, HomeColorLeavesTheDerivedCopyOfItsBuiltInValue)
{
    WriteSkin("HomeColor 31 0 0\n");
    Load();
    EXPECT_EQ(gHomeColor, 0x7C00);
    EXPECT_EQ(gDerivedColours[31], MakeColour(14, 19, 24));
}

TEST_F(DisplaySkinTest, LowerCaseKeyChangesNothing)
{
    WriteSkin("homecolor 31 0 0\n");
    EXPECT_EQ(Load(), "");
    EXPECT_TRUE(AllBuiltIn());
}

TEST_F(DisplaySkinTest, MissingFileIsSilent)
{
    // No skin was written: SetUp makes the directory only, so there is no file to open.
    EXPECT_EQ(Load(), "");
    EXPECT_TRUE(AllBuiltIn());
}

TEST_F(DisplaySkinTest, MalformedRecordsTakeThePreviousNumbersAndEarlierRecordsStay)
{
    // Taken before any load, as the expected value for the cases without a HomeColor record.
    const Colour home = gHomeColor;
    std::string large;
    for (int i = 0; i < 600; ++i)
        large += "FxColor 1 2 3\n";  // about 8.4 KiB before the last record
    large += "LayerColor 0 0 9\n";
    // The zero byte sits inside the text, so the case passes sizeof - 1 as the length; read as a
    // plain C string it would end at the zero.
    const char withZero[] = "HomeColor 31 0 0\nLayerColor 1 2 3\0 4\n";
    // A malformed record still sets its key, from the last good numbers: after HomeColor 31 0 0, a
    // broken LayerColor gets 31 0 0 = 0x7C00. With no earlier record it gets 0.
    const struct
    {
        const char* what;
        std::string text;
        Colour layer;  // LayerColor afterwards
        Colour homeColor;
    } cases[] = {
        {"cut short at the end", "HomeColor 31 0 0\nLayerColor 1 2\n", 0x7C00, 0x7C00},
        {"a key alone at the end", "HomeColor 31 0 0 LayerColor", 0x7C00, 0x7C00},
        {"a malformed number", "HomeColor 31 0 0\nLayerColor 1 x 3\nSeqColor 0 0 1\n", 0x7C00, 0x7C00},
        {"trailing garbage", "HomeColor 31 0 0\nLayerColor 1 2 3junk\n", 0x7C00, 0x7C00},
        {"beyond 32 bits", "HomeColor 31 0 0\nLayerColor 1 2 99999999999\n", 0x7C00, 0x7C00},
        {"a number longer than the buffer", "HomeColor 31 0 0\nLayerColor 1 2 " + std::string(40, '0') + "7\n", 0x7C00,
         0x7C00},
        {"a zero byte in a number", std::string(withZero, sizeof(withZero) - 1), 0x7C00, 0x7C00},
        {"the first record malformed: the reader's numbers start at 0", "LayerColor 1 2 x\nHomeColor 31 0 0\n", 0,
         0x7C00},
        {"a file over 8 KiB", std::string(9000, ' ') + "LayerColor 31 0 0\n", 0x7C00, home},
        {"many records", large, 9, home},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to the built-in colours and a fresh root; otherwise a HomeColor from an earlier
        // case would show in the cases that expect the built-in one.
        TearDown();
        SetUp();
        WriteSkin(c.text);
        EXPECT_EQ(Load(), "");
        EXPECT_EQ(gLayerColor, c.layer);
        EXPECT_EQ(gHomeColor, c.homeColor);
    }
    WriteSkin("HomeColor 31 0 0\nLayerColor 1 x 3\nSeqColor 0 0 1\n");
    Load();
    EXPECT_EQ(gSeqColor, 0x0001) << "a record after a malformed one reads its own numbers";
}

TEST_F(DisplaySkinTest, OverlongWordIsSkippedWithItsNumbers)
{
    WriteSkin(std::string(300, 'K') + " 1 2 3\nHomeColor 31 0 0\n");
    EXPECT_EQ(Load(), "");
    EXPECT_EQ(gHomeColor, 0x7C00);
}
