# GoogleTest for a cross build (scripts/test-windows): no GoogleTest for the target
# system is installed, so it is built here from its source, the one Debian's googletest
# package installs, under the names find_package(GTest) gives.
include_guard(GLOBAL)

set(TAMRELO_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
  "GoogleTest's source, built with the tests of a cross build (Debian: googletest)")
if(NOT EXISTS "${TAMRELO_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "No GoogleTest source in ${TAMRELO_GOOGLETEST_SOURCE_DIR} "
                      "(Debian: googletest)")
endif()

# GoogleTest's own code is built with its own warnings, not with this project's
# warnings as errors.
get_directory_property(tamrelo_compile_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${TAMRELO_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest
                 EXCLUDE_FROM_ALL SYSTEM)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${tamrelo_compile_options}")
foreach(library gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${library})  # GoogleTest 1.11 and later name them so themselves
    add_library(GTest::${library} ALIAS ${library})
  endif()
endforeach()

# The test programs are Windows programs, run under wine through
# CMAKE_CROSSCOMPILING_EMULATOR (tests/wine/emulator), which only scripts/test-windows
# prepares: they are asked for their tests when the tests run, not when they are built.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
