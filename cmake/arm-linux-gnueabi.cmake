# Cross-build for the ARM board with Debian's arm-linux-gnueabi toolchain; tests run under qemu-arm.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
# The board's core is an ARM720T (ARMv4T): no clz, blx, ldrd/strd or other ARMv5 instructions.
set(RZ_ARM_CPU_FLAGS "-mcpu=arm720t")
set(CMAKE_C_FLAGS_INIT "${RZ_ARM_CPU_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${RZ_ARM_CPU_FLAGS}")
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The sysroot's own libraries are ARMv5TE, so the tests run under qemu-arm's default CPU.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabi)
