# The arm test run's check that the firmware's own objects (both programs, the platform's board
# side and the six kernel modules) hold only instructions of the board's ARM720T core. The
# toolchain's libraries from the sysroot are not the firmware's and are not checked.
set(rz_arm_check ${PROJECT_SOURCE_DIR}/tools/check-arm-core)
get_property(rz_checked_modules GLOBAL PROPERTY RZ_KERNEL_MODULES)
set(rz_checked_objects)
foreach(target rz_firmware rz_platform_board rackzantrel fwupgrader ${rz_checked_modules})
  list(APPEND rz_checked_objects "$<TARGET_OBJECTS:${target}>")
endforeach()
add_test(NAME ArmCoreCheck.FirmwareObjects COMMAND ${rz_arm_check} ${rz_checked_objects} COMMAND_EXPAND_LISTS)

# The check itself refuses an object built for ARMv5TE that uses clz.
add_library(rz_armv5_probe OBJECT ${PROJECT_SOURCE_DIR}/cmake/Armv5Probe.c)
# An ARMv5TE core of its own: a second -mcpu replaces the toolchain's, where -march would conflict with it.
target_compile_options(rz_armv5_probe PRIVATE -mcpu=arm926ej-s -marm -O2)
add_test(NAME ArmCoreCheck.RefusesArmv5Object COMMAND ${rz_arm_check} $<TARGET_OBJECTS:rz_armv5_probe>)
set_tests_properties(ArmCoreCheck.RefusesArmv5Object PROPERTIES PASS_REGULAR_EXPRESSION "Armv5ProbeLeadingZeros.*clz")
