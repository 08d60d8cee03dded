// The USB-connection signal of the board.
#include "Board/Peers/UsbConnectPin.h"

#include "Board/Soc/Soc.h"

namespace UC {
namespace Board {

void CUsbConnectPin::Attach(CSoc& ioSoc)
{
    mSoc = &ioSoc;
    SetPlugged(mPlugged);
}

void CUsbConnectPin::SetPlugged(bool inPlugged)
{
    mPlugged = inPlugged;
    if (!mSoc)
        return;
    CSocBus::Guard guard(mSoc->Bus());
    mSoc->ResetClock().SetExternalPin(kLine, inPlugged);
}

}  // namespace Board
}  // namespace UC
