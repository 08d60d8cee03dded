// The built-in demo session of the runner.
#include "Board/Runner/DemoScript.h"

namespace UC {
namespace Board {

const char* const kDemoScript = R"(# HwTimer on the simulated board
at 0   insmod HwTimer
at 0   open /proc/hwtimer
at 0   ioctl /proc/hwtimer 0x8004F009 0xF00B   # version request
at 0   read /proc/hwtimer 16
at 0   print "programming a period of 100000 us and starting the timer"
at 0   ioctl /proc/hwtimer 0x4004F005 100000
at 0   ioctl /proc/hwtimer 0x8004F009 3        # load: the period in ticks
at 0   ioctl /proc/hwtimer 0xF001
at 0   read /proc/hwtimer                      # returns at the first expiry
at 450 print "expiries at 200, 300 and 400 ms were not read"
at 450 read /proc/hwtimer                      # the record of 200 ms, at once
at 450 read /proc/hwtimer                      # the next one counts the two missed
at 600 print "removal while the file is open is refused"
at 600 rmmod HwTimer
at 600 close /proc/hwtimer
at 600 rmmod HwTimer
at 610 print "loaded again: the module starts from fresh state"
at 610 insmod HwTimer
at 610 open /proc/hwtimer
at 610 ioctl /proc/hwtimer 0xF00A             # forced interrupt
at 610 read /proc/hwtimer                     # wakeup_type 1, no period programmed yet
at 620 close /proc/hwtimer
at 620 rmmod HwTimer
)";

}  // namespace Board
}  // namespace UC
