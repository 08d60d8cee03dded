// The USB-connection signal of the board on external interrupt 3: high while a host is
// connected. The runner's script and the tests plug and unplug the cable.
#pragma once

namespace UC {
namespace Board {

class CSoc;

class CUsbConnectPin
{
public:
    static constexpr unsigned kLine = 3;

    void Attach(CSoc& ioSoc);
    void SetPlugged(bool inPlugged);
    bool Plugged() const { return mPlugged; }

private:
    CSoc* mSoc = nullptr;
    bool mPlugged = false;
};

}  // namespace Board
}  // namespace UC
