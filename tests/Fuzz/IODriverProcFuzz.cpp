// /proc/IODriver as the main program reaches it, driven by any input: output records with any
// sizes and bytes, ioctls of any request and argument, and reads at the tick. A record with a size
// out of range is refused whole; a taken record never reports more bytes written than it carried.
#include <errno.h>
#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Board/Sim/BackgroundRead.h"
#include "Board/Sim/SimBoard.h"
#include "Drivers/IODriver/IODriverRecords.h"
#include "Platform/Device.h"
#include "Platform/Host/VirtualClock.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzInput.h"

using namespace UC;

namespace {

constexpr unsigned long kRequests[] = {IODRIVER_IOCTL_TIMER_PERIOD, IODRIVER_IOCTL_TRACE_FLAGS,
                                       IODRIVER_IOCTL_MIDI_CHANNELS, IODRIVER_IOCTL_ZONES_CONFIG,
                                       IODRIVER_IOCTL_DEBUG_FLAGS};
constexpr size_t kRequestCount = sizeof(kRequests) / sizeof(kRequests[0]);

void WriteRecord(int inFd, Fuzz::FuzzInput& ioInput)
{
    std::vector<uint8_t> record(sizeof(IODriverOutputBuffer), 0);
    bool sizesValid = true;
    int16_t sizes[IODRIVER_LINK_COUNT];
    for (int link = 0; link < IODRIVER_LINK_COUNT; ++link) {
        // Mostly sizes in range, sometimes any 16-bit value.
        const uint16_t raw = ioInput.Le16();
        sizes[link] = static_cast<int16_t>((raw & 0x8000u) ? raw : raw % (IODRIVER_AREA_SIZE + 1));
        sizesValid = sizesValid && sizes[link] >= 0 && sizes[link] <= IODRIVER_AREA_SIZE;
        std::memcpy(&record[offsetof(IODriverOutputBuffer, size) + 2 * size_t(link)], &sizes[link], 2);
        const int16_t written = static_cast<int16_t>(ioInput.Le16());
        std::memcpy(&record[offsetof(IODriverOutputBuffer, written) + 2 * size_t(link)], &written, 2);
    }
    for (int link = 0; link < IODRIVER_LINK_COUNT; ++link) {
        const size_t count = sizes[link] > 0 && sizes[link] <= IODRIVER_AREA_SIZE ? size_t(sizes[link]) : 0;
        const std::vector<uint8_t> bytes = ioInput.Bytes(count);
        std::copy(bytes.begin(), bytes.end(),
                  record.begin() + long(offsetof(IODriverOutputBuffer, data) + size_t(link) * IODRIVER_AREA_SIZE));
    }
    const ssize_t result = Platform::DevWrite(inFd, record.data(), record.size());
    if (!sizesValid) {
        FUZZ_CHECK(result == -1 && errno == EINVAL);
        return;
    }
    for (int link = 0; link < IODRIVER_LINK_COUNT; ++link) {
        if (sizes[link] == 0)
            continue;
        int16_t written = 0;
        std::memcpy(&written, &record[offsetof(IODriverOutputBuffer, written) + 2 * size_t(link)], 2);
        FUZZ_CHECK(written >= 0 && written <= sizes[link]);
    }
}

void Ioctl(int inFd, Fuzz::FuzzInput& ioInput)
{
    const uint8_t choice = ioInput.Byte();
    const unsigned long request = choice < kRequestCount ? kRequests[choice] : (0xC000EF00u | choice);
    if (request == IODRIVER_IOCTL_MIDI_CHANNELS || request == IODRIVER_IOCTL_ZONES_CONFIG) {
        // The argument the driver copies, exactly as long as it reads.
        const size_t size = request == IODRIVER_IOCTL_ZONES_CONFIG ? IODRIVER_ZONES_RECORD_SIZE
                                                                   : IODRIVER_MIDI_SETTINGS_WORDS * 2;
        std::vector<uint8_t> argument = ioInput.Bytes(size);
        argument.resize(size, 0);
        FUZZ_CHECK(Platform::DevIoctl(inFd, request, reinterpret_cast<unsigned long>(argument.data())) == 0);
        return;
    }
    const uint32_t argument = ioInput.Le32();
    const int result = Platform::DevIoctl(inFd, request, request == IODRIVER_IOCTL_TIMER_PERIOD ? argument % 400000u : argument);
    if (request == IODRIVER_IOCTL_TIMER_PERIOD)
        FUZZ_CHECK((result == 0) == (argument % 400000u <= IODRIVER_MAX_TIMER_PERIOD_US));
}

void ReadAtTick(int inFd)
{
    Board::CBackgroundRead read(inFd, sizeof(IODriverInputBuffer));
    Platform::Host::AdvanceBy(310 * Platform::kNsPerMs);
    if (!read.Returned())
        read.Interrupt();
    const ssize_t result = read.Join();
    if (result != ssize_t(sizeof(IODriverInputBuffer)))
        return;
    for (int link = 0; link < IODRIVER_LINK_COUNT; ++link) {
        int16_t size = 0;
        std::memcpy(&size, &read.Bytes()[2 * size_t(link)], 2);
        FUZZ_CHECK(size >= 0 && size <= IODRIVER_AREA_SIZE);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    // The module is loaded once: unloading it would take away the coverage counters that libFuzzer
    // holds of it. Each input opens the file afresh.
    static Board::CSimBoard* sBoard = [] {
        setenv("RZ_MODULE_DIR", RZ_FUZZ_MODULE_DIR, 0);
        Board::CSimBoard* board = new Board::CSimBoard();
        board->AudioFpga().SetConfigured(true);
        FUZZ_CHECK(board->Insmod("MainIODriver") == 0);
        return board;
    }();
    (void)sBoard;
    const int fd = Platform::DevOpen("/proc/IODriver", O_RDWR | O_EXCL);
    FUZZ_CHECK(fd >= 0);
    Fuzz::FuzzInput input(inData, inSize);
    for (int step = 0; step < 16 && !input.Empty(); ++step) {
        switch (input.Byte() % 3) {
        case 0: WriteRecord(fd, input); break;
        case 1: Ioctl(fd, input); break;
        default: ReadAtTick(fd); break;
        }
    }
    Platform::DevClose(fd);
    return 0;
}
