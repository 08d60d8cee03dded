/* Physical addresses of the SoC registers that the drivers share, and their access. */
#ifndef SOC_REGISTERS_H
#define SOC_REGISTERS_H

#include "Platform/Kernel/rz_kernel.h"

/* Vectored interrupt controller */
#define VIC_INT_ENABLE 0xFFFFF010UL
#define VIC_SOFT_INT 0xFFFFF018UL       /* a written bit raises that line */
#define VIC_SOFT_INT_CLEAR 0xFFFFF01CUL /* a written bit lowers it again */

/* Reset, clock and power controller: other registers take writes only while the write enable
 * of its control register is set. */
#define RCPC_CONTROL 0xFFFE2000UL
#define RCPC_WRITE_ENABLE (1u << 9)
#define RCPC_HCLK_DIVIDER 0xFFFE201CUL
#define RCPC_PERIPHERAL_CLOCK 0xFFFE2024UL
#define RCPC_EXT_INT_CONFIG 0xFFFE2080UL
#define RCPC_EXT_INT_CLEAR 0xFFFE2084UL
#define RCPC_PLL_HZ 309657600UL

/* Timers: 0/1 and 2/3, the second of a block at +0x20 */
#define TIMER0_PHYS 0xFFFC4000UL
#define TIMER3_PHYS 0xFFFC5020UL
#define TIMER3_IRQ 20

static inline uint32_t soc_read(unsigned long phys)
{
    return readl(IO_ADDRESS(phys));
}

static inline void soc_write(unsigned long phys, uint32_t value)
{
    writel(value, IO_ADDRESS(phys));
}

static inline void soc_set_bits(unsigned long phys, uint32_t bits)
{
    soc_write(phys, soc_read(phys) | bits);
}

static inline void soc_clear_bits(unsigned long phys, uint32_t bits)
{
    soc_write(phys, soc_read(phys) & ~bits);
}

/* Raises the line as a forced interrupt. */
static inline void vic_force_interrupt(unsigned int irq)
{
    soc_write(VIC_SOFT_INT, 1u << irq);
}

/* Whether the line was raised as a forced interrupt; such a line is lowered here, where it was
 * raised, not at its source. */
static inline int vic_take_forced_interrupt(unsigned int irq)
{
    if (!(soc_read(VIC_SOFT_INT) & (1u << irq)))
        return 0;
    soc_write(VIC_SOFT_INT_CLEAR, 1u << irq);
    return 1;
}

/* A write to a clock controller register, with the write enable set around it. */
static inline void rcpc_write(unsigned long phys, uint32_t value)
{
    soc_set_bits(RCPC_CONTROL, RCPC_WRITE_ENABLE);
    soc_write(phys, value);
    soc_clear_bits(RCPC_CONTROL, RCPC_WRITE_ENABLE);
}

#endif /* SOC_REGISTERS_H */
