/*
 * A TCG plugin for qemu-arm (user mode) that counts, per call of one function and its callees, in
 * the thread that makes the call, the ARM instructions executed and the cycles of a simple ARM7TDMI
 * model: every access a cache hit, no wait states (an optimistic lower bound).
 *
 *   data processing 1, +1 with a register-specified shift, +2 when it writes the PC
 *   LDR/LDRB/LDRH/LDRSB/LDRSH 3, 5 into the PC; STR/STRB/STRH 2
 *   LDM of n registers n+2, +2 with the PC; STM of n registers n+1
 *   B/BL/BX/BLX 3; a conditional one that falls through 1
 *   MUL 3, MLA 4, UMULL/SMULL 4, UMLAL/SMLAL 5; SWP/SWPB 4
 *   any other conditional instruction is costed as executed
 * The C library of the sysroot is ARMv5TE: its LDRD costs as an LDM of two registers, STRD as an
 * STM of two, the halfword multiplies as MUL/MLA/UMLAL; anything else (status register moves,
 * count of leading zeros, preload, coprocessor, SWI) 1. The kernel's user helpers at the top of
 * the address space (qemu emulates them without instructions) cost what their code on a
 * uniprocessor ARMv4T kernel costs. Thumb instructions are counted apart, at 1 cycle each.
 *
 * Arguments: entry=ADDRESS (the function, as in the symbol table), text=ADDRESS (the lowest
 * address of the program's executable segment, as in its program headers: qemu's start of code
 * minus it is where a position-independent program was loaded), out=FILE (the figures).
 * A call starts when a basic block at the entry runs right after a call instruction (BL, BLX, or
 * "mov lr, pc" before a BX or a load or move into the PC) and ends when that thread next runs a
 * block at the instruction after the call.
 */
#include <inttypes.h>
#include <pthread.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The calls of qemu's plugin interface used here, declared from what they do (qemu installs no
 * header for it). */
typedef uint64_t PluginId;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
enum { kPluginCallbackNoRegisters = 0 };
typedef void (*TbTranslatedCallback)(PluginId inId, struct qemu_plugin_tb* inTb);
typedef void (*VcpuDataCallback)(unsigned int inVcpu, void* inData);
typedef void (*VcpuCallback)(PluginId inId, unsigned int inVcpu);
typedef void (*ExitCallback)(PluginId inId, void* inData);

void qemu_plugin_register_vcpu_tb_trans_cb(PluginId inId, TbTranslatedCallback inCallback);
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb* inTb, VcpuDataCallback inCallback, int inFlags,
                                          void* inData);
void qemu_plugin_register_vcpu_init_cb(PluginId inId, VcpuCallback inCallback);
void qemu_plugin_register_atexit_cb(PluginId inId, ExitCallback inCallback, void* inData);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* inTb);
uint64_t qemu_plugin_tb_vaddr(const struct qemu_plugin_tb* inTb);
struct qemu_plugin_insn* qemu_plugin_tb_get_insn(const struct qemu_plugin_tb* inTb, size_t inIndex);
const void* qemu_plugin_insn_data(const struct qemu_plugin_insn* inInsn);
size_t qemu_plugin_insn_size(const struct qemu_plugin_insn* inInsn);
uint64_t qemu_plugin_insn_vaddr(const struct qemu_plugin_insn* inInsn);
uint64_t qemu_plugin_start_code(void);

/* The interface version this plugin is written against. */
__attribute__((visibility("default"))) int qemu_plugin_version = 1;

enum { kMaxThreads = 1024, kMaxDepth = 64 };

/* How a block ends (flags), for the calls and for the conditional branch that may fall through. */
enum {
    kEndsInCall = 1,
    kEndsInConditionalBranch = 2,
};

/* One translated block: what it costs when all of it runs (branches taken). */
typedef struct {
    uint32_t start;
    uint32_t instructions;
    uint32_t thumb;
    uint64_t cycles;
    uint32_t next; /* the address after the last instruction */
    uint8_t ends;
} Block;

/* One thread (qemu's vCPU in user mode): its calls in progress, innermost last. */
typedef struct {
    const Block* last;
    bool lastCounted;
    int depth;
    uint32_t returns[kMaxDepth];
    uint64_t instructions;
    uint64_t cycles;
    uint64_t thumb;
} Thread;

static struct {
    uint32_t entry;
    uint32_t text;
    uint32_t bias;
    bool biasKnown;
    char out[4096];
    Thread threads[kMaxThreads];
    pthread_mutex_t lock;
    uint64_t calls;
    uint64_t instructions;
    uint64_t cycles;
    uint64_t thumb;
    uint64_t notByCall;
    uint64_t tooDeep;
    uint64_t unfinished;
    bool tooManyThreads;
} sState = { .lock = PTHREAD_MUTEX_INITIALIZER };

/* The kernel's user helpers that qemu runs without instructions: their code on a uniprocessor
 * ARMv4T kernel (a memory barrier is only the return there). */
static const struct {
    uint32_t address;
    uint32_t instructions;
    uint32_t cycles;
} kKernelHelpers[] = {
    { 0xffff0f60u, 9, 31 }, /* 64-bit compare-exchange: stm, 3 ldm, 2 eor, stm, rsb, ldm with pc */
    { 0xffff0fa0u, 1, 3 },  /* memory barrier: the return */
    { 0xffff0fc0u, 5, 10 }, /* compare-exchange: ldr, sub, str, rsb, the return */
    { 0xffff0fe0u, 2, 6 },  /* thread pointer: ldr, the return */
};

enum { kConditionAlways = 0xEu, kConditionNone = 0xFu };

static uint32_t Bits(uint32_t inWord, unsigned inHigh, unsigned inLow)
{
    return (inWord >> inLow) & ((2u << (inHigh - inLow)) - 1u);
}

static uint32_t WritesPc(uint32_t inWord)
{
    return Bits(inWord, 15, 12) == 15u;
}

/* The cost of one ARM instruction; *outBranch says whether it is a branch (B, BL, BX, BLX). */
static uint32_t ArmCycles(uint32_t inWord, bool* outBranch)
{
    const uint32_t condition = Bits(inWord, 31, 28);
    *outBranch = false;
    if (condition == kConditionNone) {
        if (Bits(inWord, 27, 25) == 5u) { /* BLX to an address */
            *outBranch = true;
            return 3;
        }
        return 1; /* preload and the like */
    }
    switch (Bits(inWord, 27, 25)) {
    case 0u:
        if (Bits(inWord, 7, 4) == 9u) {
            if (Bits(inWord, 27, 24) == 0u) /* multiplies */
                return Bits(inWord, 23, 23) ? (Bits(inWord, 21, 21) ? 5 : 4) : (Bits(inWord, 21, 21) ? 4 : 3);
            if (Bits(inWord, 27, 23) == 2u && Bits(inWord, 21, 20) == 0u) /* SWP, SWPB */
                return 4;
            return 1;
        }
        if (Bits(inWord, 7, 7) && Bits(inWord, 4, 4)) { /* halfword, signed and doubleword transfers */
            if (Bits(inWord, 20, 20))
                return WritesPc(inWord) ? 5 : 3;
            switch (Bits(inWord, 6, 5)) {
            case 2u: return 4; /* LDRD: two registers loaded */
            case 3u: return 3; /* STRD: two registers stored */
            default: return 2;
            }
        }
        if (Bits(inWord, 24, 23) == 2u && !Bits(inWord, 20, 20)) { /* status moves, BX, BLX, CLZ, DSP */
            if ((inWord & 0x0FFFFFD0u) == 0x012FFF10u) { /* BX, BLX to a register */
                *outBranch = true;
                return 3;
            }
            if (Bits(inWord, 7, 7) && !Bits(inWord, 4, 4)) /* halfword multiplies */
                return Bits(inWord, 22, 21) == 3u ? 3 : (Bits(inWord, 22, 21) == 2u ? 5 : 4);
            return 1;
        }
        /* Data processing with a shifted register. */
        return 1 + (Bits(inWord, 4, 4) ? 1 : 0) + (WritesPc(inWord) && Bits(inWord, 24, 23) != 2u ? 2 : 0);
    case 1u:
        if (Bits(inWord, 24, 23) == 2u && !Bits(inWord, 20, 20)) /* status move of an immediate */
            return 1;
        return 1 + (WritesPc(inWord) && Bits(inWord, 24, 23) != 2u ? 2 : 0);
    case 2u:
    case 3u:
        if (Bits(inWord, 20, 20))
            return WritesPc(inWord) ? 5 : 3;
        return 2;
    case 4u: {
        const uint32_t registers = (uint32_t)__builtin_popcount(Bits(inWord, 15, 0));
        if (Bits(inWord, 20, 20))
            return registers + 2 + (Bits(inWord, 15, 15) ? 2 : 0);
        return registers + 1;
    }
    case 5u:
        *outBranch = true;
        return 3;
    default:
        return 1;
    }
}

static bool IsCall(uint32_t inWord, uint32_t inPrevious, bool inHasPrevious)
{
    const uint32_t kMovLrPc = 0x01A0E00Fu;
    if (Bits(inWord, 31, 28) == kConditionNone)
        return Bits(inWord, 27, 25) == 5u;                /* BLX to an address */
    if (Bits(inWord, 27, 24) == 0xBu)                     /* BL */
        return true;
    if ((inWord & 0x0FFFFFF0u) == 0x012FFF30u)            /* BLX to a register */
        return true;
    return inHasPrevious && (inPrevious & 0x0FFFFFFFu) == kMovLrPc && WritesPc(inWord);
}

static void Costs(Block* ioBlock, const struct qemu_plugin_tb* inTb)
{
    const size_t count = qemu_plugin_tb_n_insns(inTb);
    uint32_t previous = 0;
    for (size_t i = 0; i < count; ++i) {
        const struct qemu_plugin_insn* insn = qemu_plugin_tb_get_insn(inTb, i);
        const size_t size = qemu_plugin_insn_size(insn);
        const uint32_t address = (uint32_t)qemu_plugin_insn_vaddr(insn);
        ioBlock->next = address + (uint32_t)size;
        ioBlock->ends = 0;
        if (size != 4) {
            ++ioBlock->thumb;
            ioBlock->cycles += 1;
            continue;
        }
        uint32_t word;
        memcpy(&word, qemu_plugin_insn_data(insn), sizeof word);
        bool branch;
        ioBlock->cycles += ArmCycles(word, &branch);
        ++ioBlock->instructions;
        if (IsCall(word, previous, i > 0))
            ioBlock->ends |= kEndsInCall;
        if (branch && Bits(word, 31, 28) != kConditionAlways && Bits(word, 31, 28) != kConditionNone)
            ioBlock->ends |= kEndsInConditionalBranch;
        previous = word;
    }
}

static void Finish(Thread* ioThread)
{
    pthread_mutex_lock(&sState.lock);
    ++sState.calls;
    sState.instructions += ioThread->instructions;
    sState.cycles += ioThread->cycles;
    sState.thumb += ioThread->thumb;
    pthread_mutex_unlock(&sState.lock);
    ioThread->instructions = 0;
    ioThread->cycles = 0;
    ioThread->thumb = 0;
}

static void Note(uint64_t* ioCounter)
{
    pthread_mutex_lock(&sState.lock);
    ++*ioCounter;
    pthread_mutex_unlock(&sState.lock);
}

static void BlockRuns(unsigned int inVcpu, void* inData)
{
    const Block* block = inData;
    if (inVcpu >= kMaxThreads) {
        sState.tooManyThreads = true;
        return;
    }
    Thread* thread = &sState.threads[inVcpu];
    const Block* previous = thread->last;
    const bool previousCounted = thread->lastCounted;
    thread->last = block;
    if (previousCounted && (previous->ends & kEndsInConditionalBranch) && block->start == previous->next)
        thread->cycles -= 2; /* the branch fell through */
    if (thread->depth > 0 && block->start == thread->returns[thread->depth - 1]) {
        --thread->depth;
        if (thread->depth == 0)
            Finish(thread);
    }
    if (block->start == sState.entry + sState.bias) {
        if (previous == NULL || !(previous->ends & kEndsInCall))
            Note(&sState.notByCall);
        else if (thread->depth == kMaxDepth)
            Note(&sState.tooDeep);
        else
            thread->returns[thread->depth++] = previous->next;
    }
    thread->lastCounted = thread->depth > 0;
    if (thread->lastCounted) {
        thread->instructions += block->instructions;
        thread->cycles += block->cycles;
        thread->thumb += block->thumb;
    }
}

static void BlockTranslated(PluginId inId, struct qemu_plugin_tb* inTb)
{
    (void)inId;
    if (!sState.biasKnown) {
        /* The first block is translated on the program's first thread, before anything runs. */
        sState.bias = (uint32_t)qemu_plugin_start_code() - sState.text;
        sState.biasKnown = true;
    }
    Block* block = calloc(1, sizeof *block);
    if (block == NULL)
        abort();
    block->start = (uint32_t)qemu_plugin_tb_vaddr(inTb);
    bool helper = false;
    for (size_t i = 0; i < sizeof kKernelHelpers / sizeof kKernelHelpers[0]; ++i) {
        if (block->start == kKernelHelpers[i].address) {
            block->instructions = kKernelHelpers[i].instructions;
            block->cycles = kKernelHelpers[i].cycles;
            helper = true;
        }
    }
    if (!helper)
        Costs(block, inTb);
    qemu_plugin_register_vcpu_tb_exec_cb(inTb, BlockRuns, kPluginCallbackNoRegisters, block);
}

static void ThreadStarts(PluginId inId, unsigned int inVcpu)
{
    (void)inId;
    if (inVcpu >= kMaxThreads)
        return;
    Thread* thread = &sState.threads[inVcpu];
    if (thread->depth > 0)
        Note(&sState.unfinished);
    memset(thread, 0, sizeof *thread);
}

static void Exits(PluginId inId, void* inData)
{
    (void)inId;
    (void)inData;
    for (unsigned i = 0; i < kMaxThreads; ++i)
        sState.unfinished += sState.threads[i].depth > 0 ? 1 : 0;
    FILE* file = fopen(sState.out, "w");
    if (file == NULL)
        return;
    fprintf(file, "calls %" PRIu64 "\ninstructions %" PRIu64 "\ncycles %" PRIu64 "\nthumb %" PRIu64 "\n",
            sState.calls, sState.instructions, sState.cycles, sState.thumb);
    fprintf(file, "not-by-call %" PRIu64 "\ntoo-deep %" PRIu64 "\nunfinished %" PRIu64 "\ntoo-many-threads %d\n",
            sState.notByCall, sState.tooDeep, sState.unfinished, sState.tooManyThreads ? 1 : 0);
    fclose(file);
}

static bool Argument(const char* inArgument, const char* inKey, const char** outValue)
{
    const size_t length = strlen(inKey);
    if (strncmp(inArgument, inKey, length) != 0 || inArgument[length] != '=')
        return false;
    *outValue = inArgument + length + 1;
    return true;
}

__attribute__((visibility("default"))) int qemu_plugin_install(PluginId inId, const void* inInfo, int inArgc,
                                                               char** inArgv)
{
    (void)inInfo;
    bool haveEntry = false;
    bool haveText = false;
    for (int i = 0; i < inArgc; ++i) {
        const char* value;
        if (Argument(inArgv[i], "entry", &value)) {
            sState.entry = (uint32_t)strtoul(value, NULL, 0) & ~1u;
            haveEntry = true;
        } else if (Argument(inArgv[i], "text", &value)) {
            sState.text = (uint32_t)strtoul(value, NULL, 0);
            haveText = true;
        } else if (Argument(inArgv[i], "out", &value)) {
            snprintf(sState.out, sizeof sState.out, "%s", value);
        } else {
            fprintf(stderr, "arm cycles plugin: unknown argument %s\n", inArgv[i]);
            return -1;
        }
    }
    if (!haveEntry || !haveText || sState.out[0] == '\0') {
        fprintf(stderr, "arm cycles plugin: needs entry=, text= and out=\n");
        return -1;
    }
    qemu_plugin_register_vcpu_init_cb(inId, ThreadStarts);
    qemu_plugin_register_vcpu_tb_trans_cb(inId, BlockTranslated);
    qemu_plugin_register_atexit_cb(inId, Exits, NULL);
    return 0;
}
