// The runner's commands for the serial peers and the keyboard card.
#include "Board/Runner/SerialPeerCommands.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Board/Peers/HostProtocol.h"
#include "Board/Runner/ScriptRunner.h"
#include "Board/Sim/SimBoard.h"

namespace UC {
namespace Board {

namespace {

using Args = CScriptRunner::Arguments;

// inArgs[inFirst..] as numbers within [0, inMax]; false (and a line naming inWhat) otherwise.
bool Numbers(CScriptRunner& ioRunner, const char* inWhat, const Args& inArgs, size_t inFirst, long long inMax,
             std::vector<long long>* outValues)
{
    // The values are appended as they are read, so after a false outValues may hold those before
    // the bad word; the callers use it only after a true. The range test is also what lets them
    // cast to 8 or 16 bits without loss. When no word stands at inFirst or later, the answer is
    // true.
    for (size_t i = inFirst; i < inArgs.size(); ++i) {
        long long value = 0;
        if (!ParseNumber(inArgs[i], &value) || value < 0 || value > inMax) {
            ioRunner.Print(std::string(inWhat) + ": '" + inArgs[i] + "' is not 0.." + std::to_string(inMax));
            return false;
        }
        outValues->push_back(value);
    }
    return true;
}

std::string Bytes(const std::vector<uint8_t>& inBytes)
{
    std::string text;
    for (uint8_t byte : inBytes) {
        char hex[4];
        std::snprintf(hex, sizeof(hex), "%02x", byte);
        text += (text.empty() ? "" : " ") + std::string(hex);
    }
    return text;
}

void Panel(CScriptRunner& ioRunner, CSimBoard& ioBoard, const Args& inArgs)
{
    if (inArgs.size() == 1 && inArgs[0] == "log") {
        for (const CIOCycleRecorder::PanelWord& read : ioBoard.IOCycles().PanelWords())
            ioRunner.Print(CIOCycleRecorder::FormatPanelWord(read));
        return;
    }
    // The table lets one to three words through, so two words, or a single one other than log, are
    // caught here.
    if (inArgs.size() != 3)
        return ioRunner.Print("panel: ID B2 B3 or log");
    std::vector<long long> word;
    if (!Numbers(ioRunner, "panel", inArgs, 0, 0xFF, &word))
        return;
    ioBoard.Panel().SendControlWord(uint8_t(word[0]), uint8_t(word[1]), uint8_t(word[2]));
    // The a5 is only part of the printed line; SendControlWord is given just the three bytes after
    // it.
    char text[64];
    std::snprintf(text, sizeof(text), "panel sends a5 %02llx %02llx %02llx", word[0], word[1], word[2]);
    ioRunner.Print(text);
}

void Midi(CScriptRunner& ioRunner, CSimBoard& ioBoard, const Args& inArgs)
{
    std::vector<long long> values;
    if (!Numbers(ioRunner, "midi", inArgs, 0, 0xFF, &values))
        return;
    // Numbers has held each value to 0..255, so the narrowing loses nothing. The table asks for at
    // least one word, so the message is not empty.
    const std::vector<uint8_t> bytes(values.begin(), values.end());
    ioBoard.UsbController().Send(bytes);
    ioRunner.Print("host sends " + Bytes(bytes));
}

// key on|off KEY [VELOCITY [OCTAVE]]; the octave shift -8..+7 is given as 0..15 with 8 for none.
void Key(CScriptRunner& ioRunner, CSimBoard& ioBoard, const Args& inArgs)
{
    std::vector<long long> values;
    // A wrong first word gives the usage line alone, as Numbers is then not called. A bad number
    // gives two lines: the one from Numbers that names it, then the usage.
    if ((inArgs[0] != "on" && inArgs[0] != "off") || !Numbers(ioRunner, "key", inArgs, 1, 127, &values))
        return ioRunner.Print("key: on|off KEY [VELOCITY [OCTAVE 0..15, 8 none]]");
    // Without a velocity a key goes down with 100 and comes up with 0, so "key on 60" becomes
    // NoteOn(60, 100, 0).
    const uint8_t velocity = uint8_t(values.size() > 1 ? values[1] : (inArgs[0] == "on" ? 100 : 0));
    // The low four bits less 8 are the shift: 8 gives 0, 10 gives +2 and 0 gives -8.
    const int octave = values.size() > 2 ? int(values[2] & 0x0F) - 8 : 0;
    if (inArgs[0] == "on")
        ioBoard.KeyboardCard().NoteOn(uint8_t(values[0]), velocity, octave);
    else
        ioBoard.KeyboardCard().NoteOff(uint8_t(values[0]), velocity, octave);
    ioRunner.Print("key " + inArgs[0] + " " + inArgs[1] + " velocity " + std::to_string(velocity));
}

void Aftertouch(CScriptRunner& ioRunner, CSimBoard& ioBoard, const Args& inArgs)
{
    std::vector<long long> values;
    if (!Numbers(ioRunner, "aftertouch", inArgs, 0, 127, &values))
        return;
    // The table allows one or two words. With two, the key comes first and the pressure second; a
    // single word is the pressure for the whole channel.
    if (values.size() == 2)
        ioBoard.KeyboardCard().PolyAftertouch(uint8_t(values[0]), uint8_t(values[1]));
    else
        ioBoard.KeyboardCard().ChannelAftertouch(uint8_t(values[0]));
    ioRunner.Print("aftertouch " + inArgs[0] + (values.size() == 2 ? " " + inArgs[1] : ""));
}

// card raw PITCH MOD RIBBON: the values of the card's answer to the next raw controller request;
// card midi BYTE...: a MIDI message as the card sends it (a ribbon control change, say).
void Card(CScriptRunner& ioRunner, CSimBoard& ioBoard, const Args& inArgs)
{
    std::vector<long long> values;
    // Form, word count and numbers are tested in one condition, so whatever fails ends at the
    // usage line at the bottom; a bad number has had its own line by then. This form needs exactly
    // three values, each up to 65535.
    if (inArgs[0] == "raw" && inArgs.size() == 4 && Numbers(ioRunner, "card raw", inArgs, 1, 0xFFFF, &values)) {
        ioBoard.KeyboardCard().QueueRawValues(
            {uint16_t(values[0]), uint16_t(values[1]), uint16_t(values[2])});
        return ioRunner.Print("card answers the next raw request with " + inArgs[1] + " " + inArgs[2] + " " + inArgs[3]);
    }
    // The limit of four words leaves at most three bytes after midi, and the table's minimum of
    // two ensures at least one.
    if (inArgs[0] == "midi" && inArgs.size() <= 4 && Numbers(ioRunner, "card midi", inArgs, 1, 0xFF, &values)) {
        const std::vector<uint8_t> bytes(values.begin(), values.end());
        ioBoard.KeyboardCard().SendMidi(bytes);
        return ioRunner.Print("card sends " + Bytes(bytes));
    }
    ioRunner.Print("card: raw PITCH MOD RIBBON | midi BYTE...");
}

const char* ConfigName(uint8_t inSubtype)
{
    switch (inSubtype) {
    case CKeyboardCardPeer::kVelocitySubtype:
        return "velocity curve";
    case CKeyboardCardPeer::kAftertouchSubtype:
        return "aftertouch curve";
    case CKeyboardCardPeer::kRawRequestSubtype:
        return "raw controller request";
    // Any subtype without a case of its own is reported as calibration.
    default:
        return "calibration";
    }
}

// "leds": the banks and the messages since the last look; "leds log" first one line a message.
void Leds(CScriptRunner& ioRunner, CSimBoard& ioBoard, const Args& inArgs)
{
    if (!inArgs.empty() && inArgs[0] != "log")
        return ioRunner.Print("leds: [log]");
    // The messages are taken for a plain "leds" too, so the count starts anew with each look,
    // whether or not they were listed.
    const std::vector<CPanelPeer::LedBankMessage> messages = ioBoard.Panel().TakeLedMessages();
    for (size_t i = 0; !inArgs.empty() && i < messages.size(); ++i) {
        char text[64];
        // The time is in nanoseconds and is cut, not rounded, to microseconds: 12345678 gives
        // 12.345.
        std::snprintf(text, sizeof(text), "led message bank %d: %02x at %llu.%03llu ms", messages[i].bank,
                      messages[i].value, static_cast<unsigned long long>(messages[i].at / 1000000),
                      static_cast<unsigned long long>(messages[i].at / 1000 % 1000));
        ioRunner.Print(text);
    }
    std::string banks;
    for (int bank = 0; bank < CPanelPeer::kBankCount; ++bank) {
        char text[8];
        std::snprintf(text, sizeof(text), " %02x", ioBoard.Panel().BankValue(bank));
        banks += text;
    }
    ioRunner.Print("led banks 0..7:" + banks + " (" + std::to_string(messages.size()) + " messages since the last look)");
}

}  // namespace

// The commands, handlers and finishers keep the addresses of the runner and the board, so neither
// may move or end before Run is over. The two handlers print when a peer calls them, not as a step
// of the script, and rely on Print being usable from any thread.
void AddSerialPeerCommands(CScriptRunner& ioRunner, CSimBoard& ioBoard)
{
    CScriptRunner* runner = &ioRunner;
    CSimBoard* board = &ioBoard;
    ioRunner.AddCommand({"panel", "ID B2 B3|log", 1, 3, [runner, board](const Args& inArgs) { Panel(*runner, *board, inArgs); }});
    ioRunner.AddCommand({"midi", "BYTE...", 1, 4096, [runner, board](const Args& inArgs) { Midi(*runner, *board, inArgs); }});
    ioRunner.AddCommand({"key", "on|off KEY [VELOCITY [OCTAVE]]", 2, 4,
                         [runner, board](const Args& inArgs) { Key(*runner, *board, inArgs); }});
    ioRunner.AddCommand({"aftertouch", "[KEY] PRESSURE", 1, 2,
                         [runner, board](const Args& inArgs) { Aftertouch(*runner, *board, inArgs); }});
    ioRunner.AddCommand({"leds", "[log]", 0, 1, [runner, board](const Args& inArgs) { Leds(*runner, *board, inArgs); }});
    ioBoard.UsbController().SetMessageHandler([runner](const CUsbControllerPeer::Message& inMessage) {
        // System-exclusive replies of the instrument are shown decoded.
        const std::string decoded = HostProtocol::Describe(inMessage.bytes);
        // An empty text from Describe means that it has no decoded form for the message, and the
        // bytes are shown in hexadecimal instead.
        runner->Print("host receives " + (decoded.empty() ? Bytes(inMessage.bytes) : decoded));
    });
    // The handler holds the runner, which main destroys before the board, so it is taken away
    // while both still exist.
    ioRunner.AddFinisher([board] { board->UsbController().SetMessageHandler(nullptr); });
    ioRunner.AddCommand({"card", "raw PITCH MOD RIBBON | midi BYTE...", 2, 4,
                         [runner, board](const Args& inArgs) { Card(*runner, *board, inArgs); }});
    ioBoard.KeyboardCard().SetConfigHandler([runner](uint8_t inSubtype, const std::vector<uint8_t>& inPayload) {
        runner->Print(std::string("card receives ") + ConfigName(inSubtype) + " (" + std::to_string(inPayload.size()) +
                      " bytes): " + Bytes(inPayload));
    });
    // Taken away for the same reason as the USB controller's handler: it too prints through the
    // runner.
    ioRunner.AddFinisher([board] { board->KeyboardCard().SetConfigHandler(nullptr); });
}

}  // namespace Board
}  // namespace UC
