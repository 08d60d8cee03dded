// The device layer: device files (/proc/..., /dev/fb0, /dev/ttyAM0, /dev/ttyAM1) opened and driven
// through one set of calls. On the board these are the libc calls; on the host they reach the
// simulated board. Results follow libc: -1 with errno on failure.
#pragma once

#include <poll.h>
#include <sys/select.h>
#include <sys/types.h>

namespace UC {
namespace Platform {

int DevOpen(const char* inPath, int inFlags);
int DevClose(int inFd);
ssize_t DevRead(int inFd, void* outBuffer, size_t inLength);
ssize_t DevWrite(int inFd, const void* inBuffer, size_t inLength);
// inArgument is the third argument of ioctl: a number or the address of a record.
int DevIoctl(int inFd, unsigned long inRequest, unsigned long inArgument);
int DevPoll(struct pollfd* ioFds, nfds_t inCount, int inTimeoutMs);
int DevSelect(int inNfds, fd_set* ioRead, fd_set* ioWrite, fd_set* ioExcept, struct timeval* ioTimeout);
void* DevMmap(void* inAddress, size_t inLength, int inProt, int inFlags, int inFd, off_t inOffset);
int DevMunmap(void* inAddress, size_t inLength);

}  // namespace Platform
}  // namespace UC
