/* A small ARM program whose instructions and cycles per call tools/count-arm-cycles counts; the
 * figures of each function, worked out by hand from the cycle model, are in CountArmCyclesTest.sh. */
#include <pthread.h>
#include <stddef.h>

void ProbeWork(void);
void ProbeDepth(int inLevels);

/* ProbeWork: one instruction of each kind of the model; its cycles on the right (its callee's and
 * the kernel helper's on their own lines). */
__asm__(
    "	.text\n"
    "	.arm\n"
    "	.global ProbeWork\n"
    "	.type ProbeWork, %function\n"
    "ProbeWork:\n"
    "	push	{r4, r5, lr}\n"         /* 4: STM of 3 */
    "	mov	r0, #1\n"                 /* 1 */
    "	add	r1, r0, r0, lsl r0\n"     /* 2: register-specified shift */
    "	mul	r2, r1, r0\n"             /* 3 */
    "	mla	r3, r2, r1, r0\n"         /* 4 */
    "	umull	r4, r5, r2, r3\n"       /* 4 */
    "	umlal	r4, r5, r2, r3\n"       /* 5 */
    "	ldr	r4, =sProbeWords\n"       /* 3 */
    "	str	r0, [r4]\n"               /* 2 */
    "	ldrb	r5, [r4]\n"             /* 3 */
    "	ldrh	r5, [r4]\n"             /* 3 */
    "	swp	r5, r0, [r4]\n"           /* 4 */
    "	stmia	r4, {r0, r1}\n"         /* 3: STM of 2 */
    "	ldmia	r4, {r0, r1}\n"         /* 4: LDM of 2 */
    "	cmp	r0, #1\n"                 /* 1 */
    "	bne	1f\n"                     /* 1: falls through */
    "	beq	2f\n"                     /* 3: taken */
    "1:	mov	r0, #0\n"               /*    not run */
    "2:	bl	ProbeLeaf\n"             /* 3, and ProbeLeaf's 4 */
    "	ldr	r12, =0xffff0fa0\n"       /* 3 */
    "	mov	lr, pc\n"                 /* 1 */
    "	bx	r12\n"                     /* 3, and the kernel's barrier helper: 1 instruction, 3 */
    "	movne	r0, #5\n"               /* 1: not run, costed as run */
    "	pop	{r4, r5, pc}\n"           /* 7: LDM of 3 with the PC */
    "	.size ProbeWork, .-ProbeWork\n"
    "	.type ProbeLeaf, %function\n"
    "ProbeLeaf:\n"
    "	add	r0, r0, #1\n"             /* 1 */
    "	mov	pc, lr\n"                 /* 3: writes the PC */
    "	.size ProbeLeaf, .-ProbeLeaf\n"
    "	.ltorg\n"
    /* ProbeDepth(n): calls itself n times (a call within a call of the function measured). */
    "	.global ProbeDepth\n"
    "	.type ProbeDepth, %function\n"
    "ProbeDepth:\n"
    "	cmp	r0, #0\n"                 /* 1 */
    "	bxeq	lr\n"                   /* 3 taken, 1 when it falls through */
    "	push	{lr}\n"                 /* 2 */
    "	sub	r0, r0, #1\n"             /* 1 */
    "	bl	ProbeDepth\n"              /* 3 */
    "	pop	{pc}\n"                   /* 5 */
    "	.size ProbeDepth, .-ProbeDepth\n"
    "	.data\n"
    "	.align 2\n"
    "sProbeWords:\n"
    "	.word 0, 0\n"
    "	.text\n");

static volatile int sSpinning;
static volatile int sStop;

/* A second thread: two calls of its own, then a spin the whole time the first thread measures. */
static void* Spin(void* inData)
{
    (void)inData;
    ProbeWork();
    ProbeWork();
    sSpinning = 1;
    while (!sStop) {
    }
    return NULL;
}

int main(void)
{
    void (*volatile indirect)(void) = ProbeWork;
    pthread_t thread;
    if (pthread_create(&thread, NULL, Spin, NULL) != 0)
        return 1;
    while (!sSpinning) {
    }
    ProbeWork();
    ProbeWork();
    indirect();
    ProbeDepth(2);
    ProbeDepth(2);
    sStop = 1;
    pthread_join(thread, NULL);
    return 0;
}
