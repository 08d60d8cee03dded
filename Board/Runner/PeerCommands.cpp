// The runner's commands for the devices on the SoC's pins.
#include "Board/Runner/PeerCommands.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Board/Runner/ScriptRunner.h"
#include "Board/Sim/SimBoard.h"
#include "Drivers/AudioGate/AudioGateRecord.h"
#include "Platform/Device.h"

namespace UC {
namespace Board {

namespace {

using Args = CScriptRunner::Arguments;

// The bytes of inArgs from inFirst on; false (and a line) when one is no byte.
bool ParseBytes(CScriptRunner& ioRunner, const Args& inArgs, size_t inFirst, std::vector<uint8_t>* outBytes)
{
    // Stops at the first argument that is no byte. The bytes before it are already in outBytes by
    // then, so a caller drops the vector on false, as Dsp and Gate do.
    for (size_t i = inFirst; i < inArgs.size(); ++i) {
        long long value = 0;
        // The range is checked on the wide value, before the cast below could cut it: 256 would
        // otherwise pass as 0.
        if (!ParseNumber(inArgs[i], &value) || value < 0 || value > 0xFF) {
            ioRunner.Print("not a byte: '" + inArgs[i] + "'");
            return false;
        }
        outBytes->push_back(static_cast<uint8_t>(value));
    }
    return true;
}

// Two lower-case digits a byte with a space between: {0x0a, 0xff} gives "0a ff", and an empty
// vector gives an empty string.
std::string Hex(const std::vector<uint8_t>& inBytes)
{
    std::string text;
    // Room for the longest piece: a space, two digits and the terminating zero.
    char byte[4];
    for (size_t i = 0; i < inBytes.size(); ++i) {
        std::snprintf(byte, sizeof(byte), i ? " %02x" : "%02x", inBytes[i]);
        text += byte;
    }
    return text;
}

void Usb(CScriptRunner& ioRunner, CSimBoard& ioBoard, const Args& inArgs)
{
    // The words are checked first because the code below only compares with "plug"; a mistyped
    // word would otherwise count as unplugging.
    if (inArgs[0] != "plug" && inArgs[0] != "unplug") {
        ioRunner.Print("usb: plug or unplug, not '" + inArgs[0] + "'");
        return;
    }
    ioBoard.UsbConnect().SetPlugged(inArgs[0] == "plug");
    ioRunner.Print(std::string("usb cable ") + (inArgs[0] == "plug" ? "plugged" : "unplugged"));
}

// "dsp tick [COUNT]": clock ticks now; "dsp clock BPM|off": 24 ticks a quarter note.
void DspClock(CScriptRunner& ioRunner, CSimBoard& ioBoard, const Args& inArgs)
{
    long long value = 1;
    // "off" is taken out before the number parse, and only with "clock"; "tick off" goes on to the
    // parse as a count.
    if (inArgs[0] == "clock" && inArgs.size() == 2 && inArgs[1] == "off") {
        ioBoard.Dsp().StopClock();
        ioRunner.Print("dsp clock off");
        return;
    }
    const bool clock = inArgs[0] == "clock";
    // A lone "tick" keeps the preset value 1, while a lone "clock" is refused because a tempo has
    // no default. With two words the second must be a number; with three the line is refused.
    const bool parsed = inArgs.size() <= 2 && (inArgs.size() == 1 ? !clock : ParseNumber(inArgs[1], &value));
    // One range check serves both forms: up to 1000 for a tempo, up to 100000 for a tick count.
    // The lower bound of 1 also makes the casts to uint32_t below lossless.
    if (!parsed || value < 1 || value > (clock ? 1000 : 100000)) {
        ioRunner.Print(clock ? "dsp clock: BPM 1..1000 or off" : "dsp tick: COUNT 1..100000");
        return;
    }
    if (clock) {
        ioBoard.Dsp().StartClock(static_cast<uint32_t>(value));
        ioRunner.Print("dsp clock at " + std::to_string(value) + " bpm");
    } else {
        ioBoard.Dsp().SendClockTicks(static_cast<uint32_t>(value));
        ioRunner.Print("dsp ticks " + std::to_string(value));
    }
}

// The words log, tick and clock are tried first; anything else is read as a list of bytes from the
// DSP side.
void Dsp(CScriptRunner& ioRunner, CSimBoard& ioBoard, const Args& inArgs)
{
    if (inArgs[0] == "log") {
        for (const CDspPeer::LogEntry& entry : ioBoard.Dsp().Log())
            ioRunner.Print("dsp " + CDspPeer::FormatLogEntry(entry));
        return;
    }
    if (inArgs[0] == "tick" || inArgs[0] == "clock") {
        DspClock(ioRunner, ioBoard, inArgs);
        return;
    }
    std::vector<uint8_t> bytes;
    if (!ParseBytes(ioRunner, inArgs, 0, &bytes))
        return;
    // The bytes enter through the audio FPGA's model, not the DSP peer's, since the DSPs sit
    // behind the FPGA. Nothing is sent unless the whole list parsed.
    ioBoard.AudioFpga().SendFromDsp(bytes.data(), bytes.size());
    ioRunner.Print("dsp sends " + Hex(bytes));
}

// The DSPs' sequencer step clock of a slot: started with a step period and a length, or stopped.
void SeqClock(CScriptRunner& ioRunner, CSimBoard& ioBoard, const Args& inArgs)
{
    // atoi gives 0 for text that is no number, which the slot check below refuses for a start.
    const int slot = std::atoi(inArgs[1].c_str());
    if (inArgs[0] == "stop") {
        ioBoard.Dsp().StopStepClock(slot);
        return;
    }
    // A missing period or length becomes 0, so a short start line ends in the usage text like a
    // wrong value does.
    const long periodMs = inArgs.size() > 2 ? std::atol(inArgs[2].c_str()) : 0;
    const int length = inArgs.size() > 3 ? std::atoi(inArgs[3].c_str()) : 0;
    if (inArgs[0] != "start" || slot < 1 || slot > 4 || periodMs <= 0 || length < 1 || length > 32) {
        ioRunner.Print("seqclock: start SLOT(1-4) PERIOD_MS LENGTH(1-32) | stop SLOT");
        return;
    }
    // Milliseconds to nanoseconds: 125 becomes 125000000. The cast comes before the multiplication
    // so that it runs in 64 bits; from 4295 ms on the product no longer fits in 32.
    ioBoard.Dsp().StartStepClock(slot, static_cast<uint64_t>(periodMs) * 1000000u, length);
}

// One AUDIOGATE_OUTPUT record with the bytes in the DSP channel, as the update program writes.
void Gate(CScriptRunner& ioRunner, const Args& inArgs)
{
    std::vector<uint8_t> bytes;
    if (!ParseBytes(ioRunner, inArgs, 0, &bytes))
        return;
    // Must stay ahead of the copy into the record, which has no bound of its own.
    if (bytes.size() > AUDIOGATE_CHANNEL_BYTES) {
        ioRunner.Print("gate: more than 256 bytes");
        return;
    }
    AUDIOGATE_OUTPUT record;
    // Clears the lengths of the other channels too, so that only the DSP channel carries data.
    std::memset(&record, 0, sizeof(record));
    record.length[AUDIOGATE_CHANNEL_DSP] = static_cast<uint32_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), record.buffer[AUDIOGATE_CHANNEL_DSP]);
    const int fd = Platform::DevOpen("/proc/AudioGate", O_RDWR);
    // The whole record is written whatever the byte count; length tells how much of the buffer
    // counts. A failed open takes the same -1 path as a failed write, so one line reports both.
    const long result = fd < 0 ? -1 : Platform::DevWrite(fd, &record, sizeof(record));
    // Saved before the close, which may change errno.
    const int error = errno;
    if (fd >= 0)
        Platform::DevClose(fd);
    ioRunner.Print("gate " + Hex(bytes) + ": " + (result < 0 ? std::string(std::strerror(error)) : std::to_string(result)));
}

void Fpga(CScriptRunner& ioRunner, CSimBoard& ioBoard, const Args& inArgs)
{
    if (inArgs[0] != "configure") {
        ioRunner.Print("fpga: configure, not '" + inArgs[0] + "'");
        return;
    }
    ioBoard.AudioFpga().SetConfigured(true);
    ioRunner.Print("audio fpga configured");
}

void Backlight(CScriptRunner& ioRunner, CSimBoard& ioBoard)
{
    const unsigned permille = ioBoard.Pwm().Brightness();
    char text[80];
    // Tenths of a percent without floating point: 755 permille prints as 75.5 %.
    std::snprintf(text, sizeof(text), "backlight %u.%u %% at %u Hz", permille / 10, permille % 10,
                  ioBoard.Pwm().FrequencyHz());
    ioRunner.Print(text);
}

// "eeprom log": one line a write cycle since the last look, its address and length, then the count.
void EepromLog(CScriptRunner& ioRunner, CSimBoard& ioBoard)
{
    std::vector<CSerialEeprom::WriteCycle> writes;
    {
        CSocBus::Guard guard(ioBoard.Soc().Bus());  // the program's pin changes write under it
        writes = ioBoard.Eeprom().TakeWrites();
    }
    // The bus guard has ended here, so the printing does not hold up the program's pin changes.
    for (const CSerialEeprom::WriteCycle& write : writes) {
        char text[48];
        std::snprintf(text, sizeof(text), "eeprom write 0x%04x %u bytes", write.address, write.bytes);
        ioRunner.Print(text);
    }
    ioRunner.Print("eeprom log: " + std::to_string(writes.size()) + " writes since the last look");
}

void Eeprom(CScriptRunner& ioRunner, CSimBoard& ioBoard, const Args& inArgs)
{
    // "log" followed by a second word is not taken here and goes on to the address parse.
    if (inArgs[0] == "log" && inArgs.size() == 1)
        return EepromLog(ioRunner, ioBoard);
    long long address = 0;
    // Used when no COUNT is given. A COUNT of 0 is allowed and prints the address with no bytes
    // after it.
    long long count = 16;
    if (!ParseNumber(inArgs[0], &address) || address < 0 || address > 0xFFFF ||
        (inArgs.size() > 1 && (!ParseNumber(inArgs[1], &count) || count < 0 || count > 256))) {
        ioRunner.Print("eeprom: ADDRESS 0..0xFFFF [COUNT 0..256] or log");
        return;
    }
    std::vector<uint8_t> bytes;
    for (long long i = 0; i < count; ++i)
        bytes.push_back(ioBoard.Eeprom().Byte(static_cast<uint32_t>(address + i)));
    char at[16];
    std::snprintf(at, sizeof(at), "0x%04llx", address);
    ioRunner.Print(std::string("eeprom ") + at + ": " + Hex(bytes));
}

// The USB controller's answer to the shortcut-state request: a byte, an empty payload, or none.
void Shortcuts(CScriptRunner& ioRunner, CSimBoard& ioBoard, const Args& inArgs)
{
    long long value = 0;
    if (inArgs[0] == "silent") {
        ioBoard.UsbController().SetShortcutsSilent();
    } else if (inArgs[0] == "empty") {
        // An empty payload is still an answer, unlike "silent" above.
        ioBoard.UsbController().SetShortcutsAnswer({});
    } else if (ParseNumber(inArgs[0], &value) && value >= 0 && value <= 255) {
        ioBoard.UsbController().SetShortcutsAnswer({static_cast<uint8_t>(value)});
    } else {
        ioRunner.Print("shortcuts: BYTE 0..255, empty or silent");
        return;
    }
    ioRunner.Print("usb controller shortcuts answer " + inArgs[0]);
}

// A serial device of the board present or missing (the update program's /dev/ttyAM0 and /dev/ttyAM1).
void Tty(CScriptRunner& ioRunner, CSimBoard& ioBoard, const Args& inArgs)
{
    // Any other name leaves a null pointer, which the next check catches before it is used.
    CSerialTty* tty = inArgs[0] == "ttyAM0" ? &ioBoard.UsbTty() : inArgs[0] == "ttyAM1" ? &ioBoard.PanelTty() : nullptr;
    if (!tty || (inArgs[1] != "present" && inArgs[1] != "absent")) {
        ioRunner.Print("tty: ttyAM0|ttyAM1 present|absent");
        return;
    }
    tty->SetPresent(inArgs[1] == "present");
    ioRunner.Print("/dev/" + inArgs[0] + " " + inArgs[1]);
}

}  // namespace

void AddPeerCommands(CScriptRunner& ioRunner, CSimBoard& ioBoard)
{
    // The commands keep these pointers, so the runner and the board must outlive every later call
    // of a command.
    CScriptRunner* runner = &ioRunner;
    CSimBoard* board = &ioBoard;
    // The two numbers are the least and the most arguments. The handlers read inArgs[0], and some
    // inArgs[1], without a size check, so lowering the least count here needs a check there.
    ioRunner.AddCommand({"usb", "plug|unplug", 1, 1, [runner, board](const Args& inArgs) { Usb(*runner, *board, inArgs); }});
    ioRunner.AddCommand({"fpga", "configure", 1, 1, [runner, board](const Args& inArgs) { Fpga(*runner, *board, inArgs); }});
    // The wide limit is for byte lists; DspClock checks the count for tick and clock itself.
    ioRunner.AddCommand({"dsp", "BYTE...|log|tick [COUNT]|clock BPM|off", 1, 4096, [runner, board](const Args& inArgs) { Dsp(*runner, *board, inArgs); }});
    ioRunner.AddCommand({"seqclock", "start SLOT PERIOD_MS LENGTH|stop SLOT", 2, 4,
                         [runner, board](const Args& inArgs) { SeqClock(*runner, *board, inArgs); }});
    // With no bytes at all, Gate still writes a record, with length 0 in the DSP channel.
    ioRunner.AddCommand({"gate", "BYTE...", 0, 256, [runner](const Args& inArgs) { Gate(*runner, inArgs); }});
    ioRunner.AddCommand({"backlight", "", 0, 0, [runner, board](const Args&) { Backlight(*runner, *board); }});
    ioRunner.AddCommand({"shortcuts", "BYTE|empty|silent", 1, 1,
                         [runner, board](const Args& inArgs) { Shortcuts(*runner, *board, inArgs); }});
    ioRunner.AddCommand({"tty", "ttyAM0|ttyAM1 present|absent", 2, 2,
                         [runner, board](const Args& inArgs) { Tty(*runner, *board, inArgs); }});
    ioRunner.AddCommand({"eeprom", "ADDRESS [COUNT]|log", 1, 2, [runner, board](const Args& inArgs) { Eeprom(*runner, *board, inArgs); }});
}

}  // namespace Board
}  // namespace UC
