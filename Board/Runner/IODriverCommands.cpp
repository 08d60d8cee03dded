// The runner's commands for /proc/IODriver.
#include "Board/Runner/IODriverCommands.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "Board/Runner/ScriptRunner.h"
#include "Drivers/IODriver/IODriverRecords.h"
#include "Platform/Device.h"

namespace UC {
namespace Board {

namespace {

using Args = CScriptRunner::Arguments;

// inArgs as numbers within [inMin, inMax]; false (and a line) when one is not.
bool Values(CScriptRunner& ioRunner, const Args& inArgs, long long inMin, long long inMax, std::vector<long long>* outValues)
{
    for (const std::string& arg : inArgs) {
        long long value = 0;
        // Values before the bad one are already in outValues, so callers use the list only after
        // true.
        if (!ParseNumber(arg, &value) || value < inMin || value > inMax) {
            ioRunner.Print("'" + arg + "' is not " + std::to_string(inMin) + ".." + std::to_string(inMax));
            return false;
        }
        outValues->push_back(value);
    }
    return true;
}

// One call on /proc/IODriver, opened for it: the call's result, or the failure's text.
template <typename Call>
std::string OnDriver(Call inCall)
{
    const int fd = Platform::DevOpen("/proc/IODriver", O_RDWR);
    if (fd < 0)
        return std::strerror(errno);
    const long result = inCall(fd);
    // Taken before DevClose(), which may set errno itself and hide the reason of the failed call.
    const int error = errno;
    Platform::DevClose(fd);
    // Only -1 counts as failure; any other result, 0 included, is printed as a number.
    return result == -1 ? std::string(std::strerror(error)) : std::to_string(result);
}

void Write(CScriptRunner& ioRunner, const Args& inArgs)
{
    std::vector<long long> values;
    // values[0] is read only once every argument has parsed. It is the link, so the byte count is
    // one less than the list; a link alone writes zero bytes.
    if (!Values(ioRunner, inArgs, 0, 0xFF, &values) || values[0] >= IODRIVER_LINK_COUNT ||
        values.size() - 1 > IODRIVER_AREA_SIZE)
        return ioRunner.Print("iowrite: LINK 0..3 and at most 512 bytes");
    IODriverOutputBuffer record;
    // Clears the whole record, so the other links carry size 0 and written starts at 0.
    std::memset(&record, 0, sizeof(record));
    const int link = int(values[0]);
    record.size[link] = int16_t(values.size() - 1);
    // The bytes start at values[1] but at data index 0: "iowrite 1 5 6" sets size[1] to 2 and
    // data[1] to 5, 6.
    for (size_t i = 1; i < values.size(); ++i)
        record.data[link][i - 1] = uint8_t(values[i]);
    // The lambda holds the record by reference, so written below is read from the very record
    // given to the call.
    const std::string result = OnDriver([&record](int inFd) { return long(Platform::DevWrite(inFd, &record, sizeof(record))); });
    ioRunner.Print("iowrite link " + std::to_string(link) + ": " + result + ", written " + std::to_string(record.written[link]));
}

void Midi(CScriptRunner& ioRunner, const Args& inArgs)
{
    std::vector<long long> values;
    // One range serves both arguments, the mode as well as the channel.
    if (!Values(ioRunner, inArgs, 0, 16, &values))
        return;
    int16_t settings[IODRIVER_MIDI_SETTINGS_WORDS] = {0};
    settings[IODRIVER_MIDI_KEYBOARD_MODE] = int16_t(values[0]);
    settings[IODRIVER_MIDI_GLOBAL_CHANNEL] = int16_t(values[1]);
    ioRunner.Print("iomidi: " + OnDriver([&settings](int inFd) {
                       return long(Platform::DevIoctl(inFd, IODRIVER_IOCTL_MIDI_CHANNELS, reinterpret_cast<unsigned long>(settings)));
                   }));
}

// The zones as the runner last set them; every filter passes.
void Zone(CScriptRunner& ioRunner, int16_t* ioZones, const Args& inArgs)
{
    std::vector<long long> values;
    // The shared range admits negative numbers for the transposition, so the zone index needs its
    // own lower bound before it is used as an offset.
    if (!Values(ioRunner, inArgs, -127, 127, &values) || values[0] < 0 || values[0] >= IODRIVER_ZONE_COUNT)
        return ioRunner.Print("iozone: ZONE 0..3 CHANNEL LOW HIGH TRANSPOSE");
    int16_t* words = ioZones + IODRIVER_ZONE_FIRST_WORD + IODRIVER_ZONE_WORDS * values[0];
    // The second word is 1 for a channel other than 0. "iozone 2 5 36 96 -12" gives 5, 1, 36, 96,
    // -12, then six ones and a 0.
    const long long zone[IODRIVER_ZONE_WORDS] = {values[1], values[1] != 0, values[2], values[3], values[4], 1, 1, 1, 1, 1, 1, 0};
    for (int i = 0; i < IODRIVER_ZONE_WORDS; ++i)
        words[i] = int16_t(zone[i]);
    // The call gets the whole record, with the zones set by earlier commands. The new words are
    // stored before it, so they stay even if the call fails.
    ioRunner.Print("iozone " + inArgs[0] + ": " + OnDriver([ioZones](int inFd) {
                       return long(Platform::DevIoctl(inFd, IODRIVER_IOCTL_ZONES_CONFIG, reinterpret_cast<unsigned long>(ioZones)));
                   }));
}

}  // namespace

void AddIODriverCommands(CScriptRunner& ioRunner)
{
    CScriptRunner* runner = &ioRunner;
    // Shared with the handler so that the zones persist between commands; those not set yet are
    // all zeros. The record size is in bytes, hence half as many 16-bit words.
    auto zones = std::make_shared<std::vector<int16_t>>(IODRIVER_ZONES_RECORD_SIZE / 2, 0);
    ioRunner.AddCommand({"iowrite", "LINK BYTE...", 1, 1 + IODRIVER_AREA_SIZE, [runner](const Args& inArgs) { Write(*runner, inArgs); }});
    ioRunner.AddCommand({"iomidi", "MODE CHANNEL", 2, 2, [runner](const Args& inArgs) { Midi(*runner, inArgs); }});
    ioRunner.AddCommand({"iozone", "ZONE CHANNEL LOW HIGH TRANSPOSE", 5, 5,
                         [runner, zones](const Args& inArgs) { Zone(*runner, zones->data(), inArgs); }});
}

}  // namespace Board
}  // namespace UC
