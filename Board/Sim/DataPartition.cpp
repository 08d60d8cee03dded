// The pattern bank files and the header tables of a fresh data partition.
#include "Board/Sim/DataPartition.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/ProgramInfo.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SettingsFileWriter.h"
#include "Platform/Paths.h"

namespace UC {
namespace Board {
namespace DataPartition {

namespace {

// A header table: each record read from its preset file behind the file's magic, inFree where
// there is no such file.
std::string HeaderTable(const std::string& inRoot, int32_t inCount, const std::string& inFree, const char* inMagic,
                        int32_t inMagicSize, std::string (*inPath)(int32_t))
{
    // The free record sets the width of a slot, so record i starts at i * recordSize whether it
    // came from a file or not.
    const size_t recordSize = inFree.size();
    std::string table;
    table.reserve(static_cast<size_t>(inCount) * recordSize);
    for (int32_t i = 0; i < inCount; ++i) {
        std::ifstream file(inRoot + inPath(i), std::ios::binary);
        // Room for the magic and one record. The read must fill it completely: a missing file, or
        // one shorter than this, counts as not stored, and whatever follows the record in a longer
        // file is ignored.
        std::string head(static_cast<size_t>(inMagicSize) + recordSize, '\0');
        const bool stored = file.read(&head[0], static_cast<std::streamsize>(head.size())) &&
                            std::memcmp(head.data(), inMagic, static_cast<size_t>(inMagicSize)) == 0;
        // The magic is cut off, so the table holds bare records and both branches add the same
        // number of bytes.
        table += stored ? head.substr(static_cast<size_t>(inMagicSize)) : inFree;
    }
    return table;
}

}  // namespace

int WriteMissingBankFiles()
{
    std::filesystem::create_directories(Platform::HostPath("/mnt/DataFiles/Seq"));
    // The default pattern is built once and its bytes repeated, since the records of a bank, and
    // the banks themselves, are identical.
    const SeqPatternRecord record = SeqPatternRecord::Build(SeqPattern::Default());
    std::vector<uint8_t> bank;
    for (int p = 0; p < SequenceManager::kPatternsPerBank; ++p)
        bank.insert(bank.end(), record.mBytes, record.mBytes + sizeof(record.mBytes));
    int written = 0;
    for (int b = 0; b < SequenceManager::kBankCount; ++b) {
        const std::string path = SequenceManager::GetBankFilePath(b);
        // Only absence leads to a write, so a second call leaves patterns the user has stored
        // untouched.
        if (std::filesystem::exists(Platform::HostPath(path)))
            continue;
        // A bank that cannot be written is left out of the count and the loop goes on with the
        // next.
        written += WriteWholeFile(path.c_str(), bank.data(), bank.size()) ? 1 : 0;
    }
    return written;
}

std::string ProgramHeaderTable(const std::string& inRoot)
{
    ProgramInfo free;
    // Made once with 0 and used for each free slot, so free records do not carry their own slot
    // number.
    free.MakeDefault(0);
    return HeaderTable(inRoot, CPresetManager::kProgramHeaderFileRecords,
                       std::string(reinterpret_cast<const char*>(free.mBytes), sizeof(free.mBytes)), kProgramMagic,
                       kProgramMagicSize, &ProgramFilePath);
}

std::string MultiHeaderTable(const std::string& inRoot)
{
    std::vector<uint8_t> image(static_cast<size_t>(CPresetManager::kMultiFileSize) + 1);
    uint8_t free[kMultiInfoSize];
    // The image is scratch space for this call; what the table needs is the header record that the
    // call puts into free.
    CPresetManager::MakeDefaultMultiImage(image.data(), static_cast<int32_t>(image.size()), free);
    return HeaderTable(inRoot, CPresetManager::kMultiHeaderRecords,
                       std::string(reinterpret_cast<const char*>(free), sizeof(free)), kMultiMagic,
                       CPresetManager::kMultiMagicSize, &MultiFilePath);
}

}  // namespace DataPartition
}  // namespace Board
}  // namespace UC
