# Helpers shared by the folders' CMakeLists.

# Every .c/.cpp below DIR, except program entries (main.cpp), joins the firmware library.
function(rz_firmware_sources dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(srcs)
    target_sources(rz_firmware PRIVATE ${srcs})
  endif()
endfunction()

# A kernel module: its own shared object NAME.so in <build>/modules, loaded by the in-process
# kernel with dlopen so that each insmod starts from zeroed statics.
function(rz_kernel_module name)
  cmake_parse_arguments(M "" "" "SOURCES" ${ARGN})
  add_library(${name} MODULE ${M_SOURCES})
  target_link_libraries(${name} PRIVATE rz_kernel_api)
  # The module's own symbols bind inside it, even where the executable has the same names.
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic)
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/modules
                        C_VISIBILITY_PRESET default)
  set_property(GLOBAL APPEND PROPERTY RZ_KERNEL_MODULES ${name})
endfunction()

# A GoogleTest suite made of every .cpp in the calling folder.
function(rz_test_suite name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE rz_sim GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  # Where the tests find their golden images and fixture files, whatever the directory they run in.
  target_compile_definitions(${name} PRIVATE RZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  get_property(mods GLOBAL PROPERTY RZ_KERNEL_MODULES)
  if(mods)
    add_dependencies(${name} ${mods})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                       PROPERTIES ENVIRONMENT "RZ_MODULE_DIR=${CMAKE_BINARY_DIR}/modules")
endfunction()
