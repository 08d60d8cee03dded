// The one way onto a driver link for the code both programs share (settings, MIDI manager, file
// transfer): a small sender interface. The main program's sender is its I/O manager (this cycle's
// output on the IO thread, the link's ring on the UI thread); the update program installs its own.
#pragma once

#include <cstdint>

namespace UC {

class LinkSender
{
public:
    // 0, or -1 when the area or the ring is full or nothing can be sent.
    virtual int Send(int inLink, const uint8_t* inData, int inLength, bool inFromIOThread) = 0;
    // UI thread: waits while the link's ring is full, then sends.
    virtual int SendBlocking(int inLink, const uint8_t* inData, int inLength) = 0;

protected:
    ~LinkSender() = default;
};

// The sender in use; null puts back the main program's I/O manager (gLowLevelIOMgr).
void SetLinkSender(LinkSender* inSender);
LinkSender* GetLinkSender();

int SendOnLink(int inLink, const uint8_t* inData, int inLength, bool inFromIOThread);
int SendOnLinkBlocking(int inLink, const uint8_t* inData, int inLength);

}  // namespace UC
