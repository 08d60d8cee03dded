/* Built for ARMv5TE: a count of leading zeros becomes the clz instruction, which the ARM720T lacks. */
int Armv5ProbeLeadingZeros(unsigned inValue)
{
    return __builtin_clz(inValue);
}
