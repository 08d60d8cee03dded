/* The trace flag word of the drivers. */
#include "Drivers/DriverShared/Tools/TraceFlags.h"

unsigned int gIODriver_TraceFlags = 0;
