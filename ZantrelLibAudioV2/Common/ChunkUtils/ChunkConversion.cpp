// The chunk version conversions.
#include "ZantrelLibAudioV2/Common/ChunkUtils/ChunkConversion.h"

#include <algorithm>
#include <cstring>

#include "LowLevel/ReportAssert.h"
#include "SharedSources/ByteOrder.h"

namespace UC {
namespace {

// Moves the words of older chunk layouts to their places in the current layout and gives fixed
// values to words the old layout lacks. For module records, a dispatcher picks the rewrite by kind
// and version, and the rewrite works through one bounded view of the old words and the record. The
// connections chunk is filtered and patched step by step through its versions, while the multi
// chunk is split into a multi part and a zones part. In the module and connections paths, a
// differing version without a rewrite is reported and answered with false.
constexpr int32_t kEntryWords = 8;
constexpr int32_t kOutHeaderWords = 5;  // two leading words and the chunk header

// The old chunk as read: words beyond it read as 0. The record: writes beyond its room are dropped.
class Conversion
{
public:
    Conversion(const int16_t* inOld, int32_t inOldWords, int16_t* ioRecord, int32_t inRoom, int32_t inNewVersion)
        : mOld(inOld), mOldWords(std::max(inOldWords, 0)), mRecord(ioRecord), mRoom(inRoom), mNewVersion(inNewVersion)
    {}

    int16_t Old(int32_t inWord) const { return inWord >= 0 && inWord < mOldWords ? mOld[inWord] : 0; }
    // Read as unsigned, so a size word of 0x8000 or more does not turn negative. This is the size
    // the chunk claims; it may exceed the words given.
    int32_t OldSize() const { return static_cast<uint16_t>(Old(2)); }
    void Set(int32_t inWord, int16_t inValue)
    {
        // mSize starts at 0, so no write lands until Header() or CopyWhole() has set it. After
        // that, writes past the new size are dropped as well as those past the room.
        if (inWord >= 0 && inWord < mRoom && inWord < mSize)
            mRecord[inWord] = inValue;
    }
    int16_t Record(int32_t inWord) const { return inWord >= 0 && inWord < mRoom ? mRecord[inWord] : 0; }
    // The header of the new layout: the old level byte, the new version, the old word 1, the new size.
    void Header(int32_t inSize)
    {
        // Only the write limit is cut to the room; word 2 still gets the full inSize. After a
        // CopyWhole(), which brings the old header words along, this has to run to put the new
        // version and size in their place.
        mSize = std::min(inSize, mRoom);
        Set(0, static_cast<int16_t>((Old(0) & 0xFF) | mNewVersion << 8));
        Set(1, Old(1));
        Set(2, static_cast<int16_t>(inSize));
    }
    // Old words inFirst..inLast to the same word numbers.
    void Copy(int32_t inFirst, int32_t inLast)
    {
        for (int32_t word = inFirst; word <= inLast; ++word)
            Set(word, Old(word));
    }
    // Old words 3 .. old size - 1, at most up to the new size.
    void CopyOld() { Copy(3, std::min(OldSize(), mSize) - 1); }
    // The old chunk whole, at most inWords words.
    void CopyWhole(int32_t inWords)
    {
        mSize = std::min(inWords, mRoom);
        Copy(0, std::min(OldSize(), inWords) - 1);
    }
    void Fill(int32_t inFirst, int32_t inLast, int16_t inValue)
    {
        for (int32_t word = inFirst; word <= inLast; ++word)
            Set(word, inValue);
    }
    int32_t NewVersion() const { return mNewVersion; }

private:
    const int16_t* mOld;
    int32_t mOldWords;
    int16_t* mRecord;
    int32_t mRoom;
    int32_t mNewVersion;
    int32_t mSize = 0;
};

bool Unknown(int32_t inOldVersion, int32_t inNewVersion)
{
    // Equal versions are no error: there is nothing to convert, so false comes back without a
    // report.
    if (inOldVersion != inNewVersion)
        UC_ASSERT_TEXT(inOldVersion == inNewVersion, "inOldVersion == inNewVersion");
    return false;
}

void JoyMixerLayout(Conversion& ioC, int32_t inSize)
{
    ioC.Header(inSize);
    ioC.Copy(3, 9);
    // Five old triples start at word 11. Their first two words become pairs from word 10 and their
    // third words are gathered from word 20: for k = 2, old words 17, 18 and 19 go to 14, 15 and
    // 22. Old word 10 is not carried over.
    for (int32_t k = 0; k < 5; ++k) {
        ioC.Set(10 + 2 * k, ioC.Old(11 + 3 * k));
        ioC.Set(11 + 2 * k, ioC.Old(12 + 3 * k));
        ioC.Set(20 + k, ioC.Old(13 + 3 * k));
    }
}

bool ConvertKeyboard(Conversion& ioC, int32_t inOldVersion)
{
    ioC.Header(36);
    ioC.Copy(3, 7);
    if (inOldVersion > 4)
        return Unknown(inOldVersion, ioC.NewVersion());
    // Four groups grow from four words to seven. For g = 1, old words 12 to 15 go to 15 to 18,
    // word 20 becomes 60 and word 21 becomes 0; word 19 is not set here.
    for (int32_t g = 0; g < 4; ++g) {
        for (int32_t i = 0; i < 4; ++i)
            ioC.Set(8 + 7 * g + i, ioC.Old(8 + 4 * g + i));
        ioC.Set(13 + 7 * g, 60);
        ioC.Set(14 + 7 * g, 0);
    }
    return true;
}

bool ConvertEnvelope(Conversion& ioC, int32_t inOldVersion)
{
    ioC.Header(20);
    ioC.CopyOld();
    // The steps run from the newest change to the oldest, and an old chunk passes through each one
    // that applies. Version 1 takes all three: word 19 first gets old word 16, then old word 12,
    // so the last block has to stay last.
    if (inOldVersion < 4)
        ioC.Set(19, ioC.Old(16));
    if (inOldVersion < 3)
        ioC.Set(18, 0);
    if (inOldVersion < 2) {
        ioC.Set(16, ioC.Old(12));
        ioC.Set(17, 0);
        ioC.Set(19, ioC.Old(12));
    }
    return true;
}

bool ConvertFxMixer(Conversion& ioC)
{
    ioC.Header(29);
    // No old setting survives here, and even the level and the kind word are written afresh: level
    // 1, instance 0, kind 48. The rest is a fixed default record, with four groups of four words
    // at 7 to 22.
    ioC.Set(0, static_cast<int16_t>(1 | ioC.NewVersion() << 8));
    ioC.Set(1, static_cast<int16_t>(48 << 8));
    ioC.Set(3, 1);
    ioC.Fill(4, 6, 0);
    for (int32_t g = 0; g < 4; ++g) {
        ioC.Set(7 + 4 * g, 12192);
        ioC.Fill(8 + 4 * g, 10 + 4 * g, 16256);
    }
    ioC.Fill(23, 24, 1);
    ioC.Fill(25, 27, 8192);
    ioC.Set(28, 12192);
    return true;
}

bool ConvertMacro(Conversion& ioC)
{
    ioC.Header(45);
    ioC.Fill(3, 44, 0);
    ioC.Set(3, -1);
    // The default macro record, words 3..44.
    const int16_t defaults[][3] = {{4, 4, 1},   {5, 5, 256},  {6, 6, -1},   {16, 16, 1},  {17, 17, 256}, {18, 18, -1},
                                   {19, 22, 10}, {23, 23, 1}, {24, 24, 256}, {25, 25, -1}, {26, 33, 10}, {34, 34, 1},
                                   {35, 35, 256}, {36, 36, -1}, {37, 44, 10}};
    // Each row is a first word, a last word and a value, both ends included.
    for (const auto& fill : defaults)
        ioC.Fill(fill[0], fill[1], fill[2]);
    // The old values go over the defaults. Old words from 30 on move up by four, so old word 30
    // lands at 34 and the new words 30 to 33 keep their default of 10. If the old chunk ends
    // early, the defaults behind its moved tail stay too.
    ioC.Copy(3, 29);
    for (int32_t word = 30; word <= ioC.OldSize() - 1; ++word)
        ioC.Set(word + 4, ioC.Old(word));
    return true;
}

bool ConvertEnv2D(Conversion& ioC)
{
    JoyMixerLayout(ioC, 25);
    // The stored pairs give way to the spread defaults only if all five stand at 8128, 8128. One
    // pair with another value is enough to keep all five as they were.
    bool allCentred = true;
    for (int32_t k = 0; k < 5; ++k)
        allCentred = allCentred && ioC.Old(11 + 3 * k) == 8128 && ioC.Old(12 + 3 * k) == 8128;
    if (allCentred) {
        const int16_t pairs[5][2] = {{4064, 4064}, {4064, 12192}, {12192, 12192}, {12192, 4064}, {8128, 8128}};
        for (int32_t k = 0; k < 5; ++k) {
            ioC.Set(10 + 2 * k, pairs[k][0]);
            ioC.Set(11 + 2 * k, pairs[k][1]);
        }
    }
    return true;
}

bool ConvertToneWheels(Conversion& ioC, int32_t inOldVersion)
{
    // The caller sends this kind here whatever its version. The current version gets false without
    // a report, while any other unknown one is reported.
    if (inOldVersion != 1 && inOldVersion != 2) {
        UC_ASSERT_TEXT(inOldVersion == ioC.NewVersion(), "cur_version == inNewVersion");
        return false;
    }
    if (inOldVersion == 1) {
        ioC.CopyWhole(26);
        ioC.Header(26);
        ioC.Set(24, 0);
    }
    ioC.CopyWhole(26);
    ioC.Header(26);
    ioC.Set(25, 12000);
    return true;
}

}  // namespace

bool ConvertModuleChunk(int32_t inKind, int32_t, int32_t, int32_t inOldVersion, int32_t inNewVersion,
                        const int16_t* inOldChunk, int16_t* ioRecord, int32_t inOldWords, int32_t inRecordRoom)
{
    if (inOldChunk == nullptr || ioRecord == nullptr)
        return false;
    Conversion c(inOldChunk, inOldWords, ioRecord, inRecordRoom, inNewVersion);
    // The "any version" cases take older versions only: a newer layout is not known here.
    const bool older = inOldVersion < inNewVersion;
    // A break means that no rewrite fits this pair of versions, and ends in Unknown(). The exact
    // version tests tie a rewrite to the one old layout whose word numbers it uses.
    switch (inKind) {
    case 2:
        if (inOldVersion == inNewVersion)
            break;
        return ConvertKeyboard(c, inOldVersion);
    case 3:
        if (inOldVersion != 2 || inNewVersion != 3)
            break;
        c.Header(23);
        c.CopyOld();
        // These follow the copy so that the fixed values win over whatever the old chunk held in
        // the same words.
        c.Fill(13, 15, 11);
        c.Set(20, 0);
        c.Fill(21, 22, 8128);
        return true;
    case 6:
        if (!older)
            break;
        return ConvertEnvelope(c, inOldVersion);
    case 13:
        if (inOldVersion != 1)
            break;
        c.Header(9);
        c.Set(3, c.Old(3));
        c.Fill(4, 6, 0);
        c.Set(7, c.Old(7));
        // Old word 13 closes up to word 8; old words 9 to 12 have no place in the nine-word
        // record.
        c.Set(8, c.Old(13));
        return true;
    case 16:
        if (!older)
            break;
        JoyMixerLayout(c, 27);
        // The old layout was one word longer, as its word 10 is dropped, so its last two words
        // move down by one.
        c.Set(25, c.Old(26));
        c.Set(26, c.Old(27));
        return true;
    case 41:
        if (inOldVersion != 6)
            break;
        c.CopyWhole(22);
        c.Header(22);
        c.Copy(3, std::min(c.OldSize(), 22) - 1);
        return true;
    case 45:
        if (inOldVersion != 1)
            break;
        c.Header(24);
        c.Copy(3, 18);
        // Old word 19 is dropped and the five words after it each move down by one.
        for (int32_t word = 19; word <= 23; ++word)
            c.Set(word, c.Old(word + 1));
        return true;
    case 47:
        if (inOldVersion != 1)
            break;
        c.CopyWhole(12);
        c.Header(12);
        c.Copy(3, std::min(c.OldSize(), 12) - 1);
        // Words 5 to 11 are all set from here on, so only words 3 and 4 keep their old values.
        c.Set(5, 0);
        c.Set(6, 64);
        c.Set(7, 60);
        c.Set(8, 24);
        c.Fill(9, 11, 0);
        return true;
    case 48:
        if (inOldVersion != 1)
            break;
        return ConvertFxMixer(c);
    case 51:
        if (inOldVersion != 1)
            break;
        c.Header(100);
        c.Set(3, c.Old(3));
        // Eight groups grow from 11 words to 12, the added last word being 0. For g = 1, old words
        // 15 to 25 go to 16 to 26 and word 27 is cleared; the last group ends at word 99.
        for (int32_t g = 0; g < 8; ++g) {
            for (int32_t i = 0; i <= 10; ++i)
                c.Set(4 + 12 * g + i, c.Old(4 + 11 * g + i));
            c.Set(15 + 12 * g, 0);
        }
        return true;
    case 52:
        if (inOldVersion != 1)
            break;
        return ConvertMacro(c);
    case 66:
        if (!older)
            break;
        return ConvertEnv2D(c);
    case 72:
        return ConvertToneWheels(c, inOldVersion);
    case 73:
        if (inOldVersion != 1)
            break;
        c.Header(10);
        c.CopyOld();
        c.Set(9, 8128);
        return true;
    default:
        break;
    }
    return Unknown(inOldVersion, inNewVersion);
}

bool ConvertConnectionsChunk(int32_t inSizeInWords, int32_t inOldVersion, int32_t inNewVersion,
                             const uint16_t* inOldChunk, uint16_t* outChunk, int32_t& outCount, int32_t inMaxEntries)
{
    outCount = 0;
    outChunk[0] = 0;
    outChunk[1] = 1;
    // The header is copied before the size is looked at, so the old chunk must have at least three
    // readable words.
    std::memcpy(outChunk + 2, inOldChunk, 3 * sizeof(uint16_t));
    // A trailing part of an entry is ignored: a size of 26 words leaves 23 after the header, which
    // makes two entries.
    const int32_t entries = std::min(std::max(inSizeInWords - 3, 0) / kEntryWords, inMaxEntries);
    int32_t version = inOldVersion;
    // outCount is still 0 on this way out, though the leading words and the old header are already
    // in outChunk.
    if (version == 0 || version > inNewVersion)
        return Unknown(inOldVersion, inNewVersion);
    uint16_t* out = outChunk + kOutHeaderWords;
    int32_t count = 0;
    for (int32_t i = 0; i < entries; ++i) {
        const uint16_t* entry = inOldChunk + 3 + kEntryWords * i;
        const int32_t sourceKind = entry[1] & 0xFF;
        const int32_t destinationKind = entry[4] & 0xFF;
        // Version 1 still connected the FX mixer and the effect slots here.
        if (version == 1 && (sourceKind == 58 || sourceKind == 48 || sourceKind == 49 || destinationKind == 48 ||
                             destinationKind == 49))
            continue;
        // count moves on only for kept entries, so they close up without gaps and stay in their
        // old order.
        std::memcpy(out + kEntryWords * count++, entry, kEntryWords * sizeof(uint16_t));
    }
    if (version == 1) {
        // Word 4 is the size word of the chunk header behind the two leading words. Two kept
        // entries give 2 * 8 + 3 = 19.
        outChunk[4] = static_cast<uint16_t>(count * kEntryWords + 3);
        version = 2;
    }
    if (version == 2 && inNewVersion >= 3) {
        for (int32_t i = 0; i < count; ++i) {
            uint16_t* entry = out + kEntryWords * i;
            // Entries into input 0 of kind 73 get polarity 1 and a fixed amount. The high byte of
            // word 3 holds the destination's level and has to be kept.
            if ((entry[4] & 0xFF) == 73 && (entry[5] & 0xFF) == 0) {
                entry[3] = static_cast<uint16_t>((entry[3] & 0xFF00) | 1);
                entry[6] = 16256;
            }
        }
        version = 3;
    }
    outChunk[2] = static_cast<uint16_t>((outChunk[2] & 0xFF) | version << 8);
    outCount = count;
    // outCount is already set here, so the return value and not the count tells whether the
    // entries are in the wanted version.
    if (version != inNewVersion)
        return Unknown(inOldVersion, inNewVersion);
    return true;
}

bool ConvertMultiChunk(const uint8_t* inMultiInfo, int32_t inOldVersion, int32_t inNewVersion,
                       const int16_t* inOldChunk, int32_t inOldWords, int16_t* outMultiChunk, int16_t* outZonesChunk)
{
    // Other version pairs give true with both output chunks untouched.
    if (inOldVersion != 2 || inNewVersion != 3)
        return true;
    const auto old = [&](int32_t inWord) -> int16_t {
        return inWord >= 0 && inWord < inOldWords ? inOldChunk[inWord] : 0;
    };
    outMultiChunk[0] = static_cast<int16_t>((old(0) & 0xFF) | 3 << 8);
    outMultiChunk[1] = old(1);
    outMultiChunk[2] = 40;
    outMultiChunk[3] = 0;
    static constexpr int32_t kKeptFields[8] = {0, 1, 3, 4, 5, 6, 7, 8};  // all but the channel and the notes
    // Each slot shrinks from 11 words to 9: eight kept fields and its own number counted from 1.
    // For s = 1, old words from 15 on fill 13 to 20, and word 21 becomes 2.
    for (int32_t s = 0; s < 4; ++s) {
        for (int32_t f = 0; f < 8; ++f)
            outMultiChunk[4 + 9 * s + f] = old(4 + 11 * s + kKeptFields[f]);
        outMultiChunk[12 + 9 * s] = static_cast<int16_t>(s + 1);
    }
    // Level 2, version 1, instance 0 and kind 10. The 67 words are three of header, four zones of
    // 12 words and 16 slot words.
    outZonesChunk[0] = static_cast<int16_t>(2 | 1 << 8);
    outZonesChunk[1] = static_cast<int16_t>(10 << 8);
    outZonesChunk[2] = 67;
    for (int32_t z = 0; z < 4; ++z) {
        int16_t* zone = outZonesChunk + 3 + 12 * z;
        const int16_t defaults[12] = {1, 0, 0, 127, 0, 1, 1, 1, 1, 1, 1, 1};
        std::memcpy(zone, defaults, sizeof defaults);
    }
    std::fill(outZonesChunk + 51, outZonesChunk + 67, int16_t{0});
    int16_t zoneKeys[4][3];
    int32_t zones = 0;
    for (int32_t s = 0; s < 4; ++s) {
        // A slot with program number 0xFFFF gets no zone, and its slot word keeps the 0 from the
        // fill above.
        if (GetLE16(inMultiInfo + 4 + 2 * s) == 0xFFFF)
            continue;
        const int16_t key[3] = {old(4 + 11 * s + 2), old(4 + 11 * s + 9), old(4 + 11 * s + 10)};
        int32_t zone = 0;
        // Slots with the same channel and notes share a zone. If slots 0 and 2 hold (1, 0, 63) and
        // slot 1 holds (1, 64, 127), their slot words become 1, 2 and 1. A slot adds at most one
        // zone, so four keys are enough.
        while (zone < zones && std::memcmp(zoneKeys[zone], key, sizeof key) != 0)
            ++zone;
        if (zone == zones) {
            std::memcpy(zoneKeys[zones++], key, sizeof key);
            int16_t* fields = outZonesChunk + 3 + 12 * zone;
            // Channel 0 is written as 1, but the search compares the stored values, so slots with
            // channel 0 and channel 1 still get separate zones.
            fields[0] = key[0] == 0 ? 1 : key[0];
            fields[1] = 1;
            fields[2] = key[1];
            fields[3] = key[2];
            fields[11] = 1;
        }
        outZonesChunk[51 + s] = static_cast<int16_t>(zone + 1);
    }
    return true;
}

}  // namespace UC
