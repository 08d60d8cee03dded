/* The trace flag word of the drivers. */
#ifndef TRACE_FLAGS_H
#define TRACE_FLAGS_H

#define IODRIVER_TRACE_WRITE_SIZES (1u << 1)
#define IODRIVER_TRACE_FPGA_WRITES (1u << 2)

#ifdef __cplusplus
extern "C" {
#endif

extern unsigned int gIODriver_TraceFlags;

#ifdef __cplusplus
}
#endif

#endif /* TRACE_FLAGS_H */
