/* Register access of the drivers by physical address: single-bit read-modify-writes and the
 * reset and clock controller's write-enable rule. */
#ifndef SOC_REGS_H
#define SOC_REGS_H

#include "rz_kernel.h"

#define RCPC_CONTROL 0xFFFE2000UL
#define RCPC_WRITE_ENABLE (1U << 9)
#define RCPC_EXT_INT_CONFIG 0xFFFE2080UL
#define RCPC_EXT_INT_CLEAR 0xFFFE2084UL
#define VIC_SOFT_INT 0xFFFFF018UL
#define VIC_SOFT_INT_CLEAR 0xFFFFF01CUL

static inline uint32_t soc_readl(unsigned long phys)
{
    return readl(IO_ADDRESS(phys));
}

static inline void soc_writel(uint32_t value, unsigned long phys)
{
    writel(value, IO_ADDRESS(phys));
}

static inline void soc_set_bits(unsigned long phys, uint32_t mask)
{
    soc_writel(soc_readl(phys) | mask, phys);
}

static inline void soc_clear_bits(unsigned long phys, uint32_t mask)
{
    soc_writel(soc_readl(phys) & ~mask, phys);
}

/* A register of the reset and clock controller takes a write only while the controller's write
 * enable is set. */
static inline void rcpc_writel(uint32_t value, unsigned long phys)
{
    soc_set_bits(RCPC_CONTROL, RCPC_WRITE_ENABLE);
    soc_writel(value, phys);
    soc_clear_bits(RCPC_CONTROL, RCPC_WRITE_ENABLE);
}

#endif /* SOC_REGS_H */
