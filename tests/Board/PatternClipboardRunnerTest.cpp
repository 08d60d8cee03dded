// The host's pattern copy, paste, swap and erase on the booted instrument: the records they rewrite
// in the bank files and the replies, one result byte each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

#ifdef RZ_RZBOARD

using Bytes = std::vector<uint8_t>;
// One pattern's bytes in a bank file: 48 bytes of head, with the empty word at offset 42, then 270
// bytes of sequences. Sixteen records make a bank of 5088 bytes, and J5, the fifth record of its
// file, starts at 4 * 318 = 1272.
constexpr size_t kRecord = 318;

// A file that can't be opened gives an empty vector, so callers must check the size before they
// take iterators at record offsets.
Bytes ReadFile(const std::string& inPath)
{
    std::ifstream file(inPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(PatternClipboardRunnerTest, CopyPasteSwapAndEraseRewriteTheirRecordsAndAnswerTheHost)
{
    char pattern[] = "/tmp/rzpattern-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string root = pattern;
    const std::string seq = root + "/mnt/DataFiles/Seq/";
    std::filesystem::create_directories(seq);
    // Bank A's first record carries its own bytes everywhere and content (empty word 0).
    Bytes bank(16 * kRecord);
    // Neighbouring bytes differ, so no record gets a zero empty word from the fill: J5's reads 47,
    // 52. Only the first record, cleared below, counts as having content.
    for (size_t i = 0; i < bank.size(); ++i)
        bank[i] = static_cast<uint8_t>((i * 5 + 3) % 251);
    bank[42] = 0;
    bank[43] = 0;
    for (char letter = 'A'; letter <= 'P'; ++letter)
        std::ofstream(seq + "Seq" + letter + ".kvx", std::ios::binary)
            .write(reinterpret_cast<const char*>(bank.data()), std::streamsize(bank.size()));
    // Banks and records count from 0, so w:9 w:4 is J5 and l:10 l:1 is K2. In order: copy A1,
    // paste to J5, paste again to J6, copy from bank 16 (one past P), copy with its record word
    // missing, swap J5 with K2, erase J5, erase C5, whose empty word is already non-zero.
    const char* script =
        "at 0    library\n"
        "at 0    insmod MainIODriver\n"
        "at 0    insmod Eeprom\n"
        "at 0    insmod UsbLinkWatch\n"
        "at 0    insmod PanelLight\n"
        "at 0    start rackzantrel\n"
        "at 3600 presets 8 0 w:0 w:0\n"
        "at 3800 presets 9 0 w:9 w:4\n"
        "at 4000 presets 9 0 w:9 w:5\n"
        "at 4200 presets 8 0 w:16 w:0\n"
        "at 4400 presets 8 0 w:0\n"
        "at 4600 presets 2 0 3 w:0 l:9 l:4 w:0 l:10 l:1\n"
        "at 4800 presets 0 0 3 w:0 l:9 l:4\n"
        "at 5000 presets 0 0 3 w:0 l:2 l:4\n"
        "at 5400 end\n";
    std::ofstream(root + "/session.rzb") << script;
    const std::string command = std::string(RZ_RZBOARD) + " --quiet-kernel --root " + root + " " + root +
                                "/session.rzb > " + root + "/out.txt 2>&1";
    // EXPECT rather than ASSERT, so a failed run still reaches the removal of the directory below.
    EXPECT_EQ(0, std::system(command.c_str()));
    std::ifstream in(root + "/out.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Bytes pasted = ReadFile(seq + "SeqJ.kvx");
    const Bytes swapped = ReadFile(seq + "SeqK.kvx");
    const Bytes untouched = ReadFile(seq + "SeqL.kvx");
    // Everything needed is in memory by now; removing the directory before the first ASSERT on the
    // results keeps a failure from leaving it behind.
    std::filesystem::remove_all(root);

    size_t at = 0;
    for (const char* reply : {"MANAGE_PRESETS: 01", "MANAGE_PRESETS: 01", "MANAGE_PRESETS: 00", "MANAGE_PRESETS: 00",
                              "MANAGE_PRESETS: 00", "MANAGE_PRESETS: 01", "MANAGE_PRESETS: 01", "MANAGE_PRESETS: 00"}) {
        // Each search starts one character past the previous match, so equal replies in a row must
        // be separate lines.
        const size_t found = text.find(std::string("host receives ") + reply, at);
        ASSERT_NE(std::string::npos, found) << reply << "\n" << text;
        at = found + 1;
    }
    ASSERT_EQ(pasted.size(), bank.size());
    ASSERT_EQ(swapped.size(), bank.size());
    // The pasted pattern went to K2 by the swap; the erase left J5 with the default pattern.
    EXPECT_EQ(Bytes(swapped.begin() + kRecord + 48, swapped.begin() + 2 * kRecord),
              Bytes(bank.begin() + 48, bank.begin() + kRecord));
    EXPECT_EQ(Bytes(pasted.begin() + 4 * kRecord + 42, pasted.begin() + 4 * kRecord + 44), Bytes({1, 0}));
    EXPECT_EQ(Bytes(pasted.begin() + 4 * kRecord + 48 + 26, pasted.begin() + 4 * kRecord + 48 + 28), Bytes({0, 0x20}));
    // Only the first 42 bytes are compared, as the erase sets the empty word that follows them.
    // They differ from A1's own head, which starts 3, 8, 13.
    const Bytes settings = {1, 5, 0, 41, 159, 0, 0xFF, 0xFF, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 120, 0,
                            9, 0, 0, 0, 16, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The paste's settings bytes stay; the erase rewrote only the empty word and the sequences.
    EXPECT_EQ(Bytes(pasted.begin() + 4 * kRecord, pasted.begin() + 4 * kRecord + 42), Bytes(settings.begin(), settings.begin() + 42));
    EXPECT_EQ(Bytes(pasted.begin() + 4 * kRecord + 44, pasted.begin() + 4 * kRecord + 48), Bytes(4, 0));
    EXPECT_EQ(Bytes(pasted.begin(), pasted.begin() + 4 * kRecord), Bytes(bank.begin(), bank.begin() + 4 * kRecord));
    EXPECT_EQ(untouched, bank);
}

#endif

}  // namespace
