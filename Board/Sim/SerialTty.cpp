// The serial devices of the update program.
#include "Board/Sim/SerialTty.h"

#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <cstring>
#include <vector>

#include "Board/Peers/SerialLinePeer.h"
#include "Platform/Host/HostHooks.h"

namespace UC {
namespace Board {

// Serves one serial path as a host device whose input queue is fed by a line peer. The state is
// shared by the CSerialTty, the factory registered for the path and the open Device, under one
// mutex. Opening points the peer's sender at the queue; Read drains the queue and Write hands
// bytes straight to the peer. Closing attaches the peer to its UART again, and the destructor does
// so if the line is still open.
struct CSerialTty::State
{
    State(CSerialLinePeer& ioPeer, CUart& ioUart) : peer(ioPeer), uart(ioUart) {}

    CSerialLinePeer& peer;
    CUart& uart;
    mutable std::mutex mutex;
    bool present = true;
    bool open = false;
    std::deque<uint8_t> input;
    Settings settings;
};

class CSerialTty::Device : public Platform::Host::HostDevice
{
public:
    explicit Device(std::shared_ptr<State> inState) : mState(std::move(inState)) {}

    ssize_t Read(void* outBuffer, size_t inLength) override
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        size_t count = 0;
        uint8_t* out = static_cast<uint8_t*>(outBuffer);
        // Stops at the shorter of the request and the queue: 10 bytes asked with 3 waiting gives
        // 3, and an empty queue gives 0 at once without blocking.
        while (count < inLength && !mState->input.empty()) {
            out[count++] = mState->input.front();
            mState->input.pop_front();
        }
        return static_cast<ssize_t>(count);
    }

    // The peer takes the bytes outside the device's lock: it may answer on the same line.
    ssize_t Write(const void* inBuffer, size_t inLength) override
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(inBuffer);
        for (size_t i = 0; i < inLength; ++i)
            mState->peer.OnByteFromInstrument(bytes[i]);
        return static_cast<ssize_t>(inLength);
    }

    long Ioctl(unsigned long inRequest, unsigned long inArgument) override
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        if (inRequest == TCFLSH) {
            // Written bytes are never queued here, so only the two selectors that cover input have
            // something to discard.
            if (inArgument == TCIFLUSH || inArgument == TCIOFLUSH)
                mState->input.clear();
            ++mState->settings.inputFlushes;
            return 0;
        }
        if (inRequest == TCSETS && inArgument != 0) {
            struct termios applied;
            std::memcpy(&applied, reinterpret_cast<const void*>(inArgument), sizeof(applied));
            Settings& settings = mState->settings;
            settings.applied = true;
            settings.inputFlags = applied.c_iflag;
            settings.outputFlags = applied.c_oflag;
            settings.controlFlags = applied.c_cflag;
            settings.localFlags = applied.c_lflag;
            settings.vmin = applied.c_cc[VMIN];
            settings.vtime = applied.c_cc[VTIME];
            return 0;
        }
        return -ENOTTY;
    }

    unsigned PollMask() override
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        // Output is always reported ready, because Write takes the whole buffer at once; input is
        // ready only while bytes are queued.
        return POLLOUT | (mState->input.empty() ? 0u : static_cast<unsigned>(POLLIN));
    }

    void Close() override
    {
        {
            // The lock ends with this block, before the peer is attached to the UART. From here on
            // the sender made at opening drops its bytes, because open is false.
            std::lock_guard<std::mutex> lock(mState->mutex);
            mState->open = false;
            mState->input.clear();
        }
        mState->peer.Attach(mState->uart);
    }

private:
    std::shared_ptr<State> mState;
};

CSerialTty::CSerialTty(std::string inPath, CSerialLinePeer& ioPeer, CUart& ioUart)
    : mPath(std::move(inPath)), mState(std::make_shared<State>(ioPeer, ioUart))
{
    // The factory captures the shared state and a copy of the path rather than this, so it does
    // not depend on the lifetime of the CSerialTty object.
    std::shared_ptr<State> state = mState;
    const std::string path = mPath;
    Platform::Host::RegisterDevices(mPath, [state, path](const std::string& inPath, int, int* outErrno) {
        std::shared_ptr<Platform::Host::HostDevice> device;
        std::lock_guard<std::mutex> lock(state->mutex);
        if (!state->present || inPath != path) {
            *outErrno = ENOENT;
            return device;
        }
        // One opener at a time: a second open gets EBUSY until Close clears the flag.
        if (state->open) {
            *outErrno = EBUSY;
            return device;
        }
        state->open = true;
        state->input.clear();
        // The peer's bytes now wait in the device's input.
        std::weak_ptr<State> weak = state;
        // The weak pointer keeps the sender from holding the state alive; once the state is gone,
        // the sender does nothing.
        state->peer.SetSender([weak](const uint8_t* inBytes, size_t inCount) {
            std::shared_ptr<State> line = weak.lock();
            if (!line)
                return;
            {
                std::lock_guard<std::mutex> inputLock(line->mutex);
                if (!line->open)
                    return;
                line->input.insert(line->input.end(), inBytes, inBytes + inCount);
            }
            // Readiness is announced after the input lock is released, since PollMask takes the
            // same mutex.
            Platform::Host::NotifyDeviceReadiness();
        });
        device = std::make_shared<Device>(state);
        return device;
    });
}

CSerialTty::~CSerialTty()
{
    Platform::Host::UnregisterDevices(mPath);
    std::lock_guard<std::mutex> lock(mState->mutex);
    if (mState->open)
        mState->peer.Attach(mState->uart);
}

void CSerialTty::SetPresent(bool inPresent)
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    mState->present = inPresent;
}

CSerialTty::Settings CSerialTty::GetSettings() const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->settings;
}

bool CSerialTty::IsOpen() const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->open;
}

}  // namespace Board
}  // namespace UC
