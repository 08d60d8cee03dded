// The four link parsers run over input areas two ways: byte by byte through Parse, and as the IO
// cycle runs them, whole messages taken at once where an area holds one and Parse for the rest. Each
// gives the messages it completed, one record of bytes each, so that the two ways can be compared;
// the bytes may be cut into two areas at inSplit (the parser's state carried across).
#pragma once

#include <cstdint>
#include <vector>

#include "LowLevel/CDSPParser.h"
#include "LowLevel/CMIDIParser.h"
#include "LowLevel/KbdCardParser.h"
#include "LowLevel/UIHWParser.h"

namespace UC {
namespace TestSupport {

using ParsedMessages = std::vector<std::vector<uint8_t>>;

inline void AddWord(ParsedMessages& ioMessages, uint8_t inTag, uint32_t inWord)
{
    ioMessages.push_back({inTag, static_cast<uint8_t>(inWord >> 24), static_cast<uint8_t>(inWord >> 16),
                          static_cast<uint8_t>(inWord >> 8), static_cast<uint8_t>(inWord)});
}

// A step that takes a whole message as a word, as the parser's inTake does, kept with inTag.
template <typename Parser>
auto TakeWordStep(uint8_t inTag, int (Parser::*inTake)(const uint8_t*, int, uint32_t*))
{
    return [inTag, inTake](Parser& ioParser, const uint8_t* inData, int inCount, ParsedMessages& ioMessages) {
        uint32_t word = 0;
        const int used = (ioParser.*inTake)(inData, inCount, &word);
        if (used > 0)
            AddWord(ioMessages, inTag, word);
        return used;
    };
}

// inTakeOne(parser, bytes, count, messages): the bytes a whole message at the start used (0: none);
// inParseOne(parser, byte, messages): one byte through Parse.
template <typename Parser, typename TakeOne, typename ParseOne>
ParsedMessages ParseAreas(const std::vector<uint8_t>& inBytes, size_t inSplit, bool inTakeWhole, TakeOne inTakeOne,
                          ParseOne inParseOne)
{
    Parser parser;
    ParsedMessages messages;
    const size_t split = inSplit < inBytes.size() ? inSplit : inBytes.size();
    const size_t ends[2] = {split, inBytes.size()};
    size_t i = 0;
    for (size_t end : ends) {
        while (i < end) {
            const int used = inTakeWhole ? inTakeOne(parser, &inBytes[i], static_cast<int>(end - i), messages) : 0;
            if (used > 0)
                i += static_cast<size_t>(used);
            else
                inParseOne(parser, inBytes[i++], messages);
        }
    }
    return messages;
}

// Short messages as 'w' and their word; system-exclusive messages as 's' and their bytes.
inline ParsedMessages ParseMidiAreas(const std::vector<uint8_t>& inBytes, size_t inSplit, bool inTakeWhole)
{
    return ParseAreas<CMIDIParser>(
        inBytes, inSplit, inTakeWhole,
        TakeWordStep<CMIDIParser>('w', &CMIDIParser::TakeChannelMessage),
        [](CMIDIParser& ioParser, uint8_t inByte, ParsedMessages& ioMessages) {
            uint32_t word = 0;
            uint32_t length = 0;
            uint8_t sysex[CMIDIParser::kBufferSize];
            const int result = ioParser.Parse(inByte, &word, &length, sysex);
            if (result == CMIDIParser::kShortMessage)
                AddWord(ioMessages, 'w', word);
            if (result == CMIDIParser::kSysexMessage) {
                ioMessages.push_back({'s'});
                ioMessages.back().insert(ioMessages.back().end(), sysex, sysex + length);
            }
        });
}

// A message as 'd', its length and the record's header and payload; a framing error as 'x'.
inline ParsedMessages ParseDspAreas(const std::vector<uint8_t>& inBytes, size_t inSplit, bool inTakeWhole)
{
    auto add = [](ParsedMessages& ioMessages, int inLength, const uint8_t* inRecord) {
        const bool isLong = (inRecord[0] & kDspLongMessageFlag) != 0;
        const int bytes = kDspMessageHeaderSize + (isLong ? inLength : 0);
        ioMessages.push_back({'d', static_cast<uint8_t>(inLength)});
        ioMessages.back().insert(ioMessages.back().end(), inRecord, inRecord + bytes);
    };
    return ParseAreas<CDSPParser>(
        inBytes, inSplit, inTakeWhole,
        [add](CDSPParser& ioParser, const uint8_t* inData, int inCount, ParsedMessages& ioMessages) {
            uint8_t record[kDspMessageRecordSize] = {};
            const int used = ioParser.TakeShortMessage(inData, inCount, record);
            if (used > 0)
                add(ioMessages, used, record);
            return used;
        },
        [add](CDSPParser& ioParser, uint8_t inByte, ParsedMessages& ioMessages) {
            uint8_t record[kDspMessageRecordSize] = {};
            int length = 0;
            const int result = ioParser.Parse(inByte, &length, record);
            if (result == CDSPParser::kMessage)
                add(ioMessages, length, record);
            if (result == CDSPParser::kFramingError)
                ioMessages.push_back({'x'});
        });
}

// Key messages as 'k' and their word; other card messages as 'c' and their body.
inline ParsedMessages ParseKbdCardAreas(const std::vector<uint8_t>& inBytes, size_t inSplit, bool inTakeWhole)
{
    return ParseAreas<KbdCardParser>(
        inBytes, inSplit, inTakeWhole,
        TakeWordStep<KbdCardParser>('k', &KbdCardParser::TakeKeyMessage),
        [](KbdCardParser& ioParser, uint8_t inByte, ParsedMessages& ioMessages) {
            uint32_t word = 0;
            int length = 0;
            bool isKey = false;
            uint8_t body[kKbdCardMaxBody] = {};
            if (ioParser.Parse(inByte, &length, &word, body, &isKey) != KbdCardParser::kMessage)
                return;
            if (isKey) {
                AddWord(ioMessages, 'k', word);
                return;
            }
            ioMessages.push_back({'c'});
            ioMessages.back().insert(ioMessages.back().end(), body, body + length);
        });
}

// Control words as 'p' and the word.
inline ParsedMessages ParsePanelAreas(const std::vector<uint8_t>& inBytes, size_t inSplit, bool inTakeWhole)
{
    return ParseAreas<UIHWParser>(
        inBytes, inSplit, inTakeWhole,
        TakeWordStep<UIHWParser>('p', &UIHWParser::TakeControlWord),
        [](UIHWParser& ioParser, uint8_t inByte, ParsedMessages& ioMessages) {
            uint32_t word = 0;
            if (ioParser.Parse(inByte, &word) == UIHWParser::kControlWord)
                AddWord(ioMessages, 'p', word);
        });
}

}  // namespace TestSupport
}  // namespace UC
