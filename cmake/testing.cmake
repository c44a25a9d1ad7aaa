# GoogleTest, built with the cross compiler from Debian's sources.
enable_testing()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(TEST_BIN_DIR ${CMAKE_BINARY_DIR}/testbin)

# One ctest test per test program: every start of a program costs a Wine process.
# zelmora_test(NAME SOURCES ... [LIBS ...] [NO_MAIN] [WINDOWS] [SPOOLER] [RUNNER script])
# SPOOLER: the program prints; it runs with a print spooler and a Wine prefix
# of its own (tools/spooler.sh), and the spooler's PDF files go to
# <build folder of the test>/spooled (SPOOLER_OUT_DIR in its environment).
# RUNNER: the program runs through the script (bash script BUILD_DIR ARCH
# PROGRAM ARGS...), which prepares what it runs in.
function(zelmora_test name)
  cmake_parse_arguments(T "NO_MAIN;WINDOWS;SPOOLER" "RUNNER" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} testsupport)
  if(NOT T_NO_MAIN)
    target_link_libraries(${name} PRIVATE gtest_main)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TEST_BIN_DIR})
  # A test program built alone still finds its fixtures.
  add_dependencies(${name} fixtures)
  if(T_SPOOLER)
    add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/tools/spooler.sh ${CMAKE_BINARY_DIR} ${ZELMORA_ARCH}
             ${CMAKE_CURRENT_BINARY_DIR}/spooled $<TARGET_FILE:${name}> --gtest_color=no)
  elseif(T_RUNNER)
    add_test(NAME ${name} COMMAND bash ${T_RUNNER} ${CMAKE_BINARY_DIR} ${ZELMORA_ARCH} $<TARGET_FILE:${name}>
             --gtest_color=no)
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "FIXTURE_DIR=${CMAKE_BINARY_DIR}/fixtures;TEST_DATA_DIR=${CMAKE_SOURCE_DIR}/tests/data;TEST_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots")
  if(T_WINDOWS)
    # Window tests share one screen, focus and keyboard: one at a time.
    set_tests_properties(${name} PROPERTIES LABELS windows RESOURCE_LOCK display)
  endif()
endfunction()

# The archives that a test program writes are checked afterwards on the Linux
# side with the real 7-Zip (tests/support/check_7z.py): a second test that
# runs only after the program and fails when it failed or did not run. Its
# python3 is the one on the PATH of the machine that runs the tests (the
# emulated 32-bit machine has its own).
function(zelmora_archive_check name)
  set(dir ${CMAKE_BINARY_DIR}/archivecheck/${name})
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "ARCHIVE_CHECK_DIR=${dir}")
  set_property(TEST ${name} APPEND PROPERTY FIXTURES_SETUP ${name}_archives)
  add_test(NAME ${name}_7z COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/support/check_7z.py ${dir})
  set_tests_properties(${name}_7z PROPERTIES FIXTURES_REQUIRED ${name}_archives)
endfunction()

# A small disk of the test program's own, a 64 kB tmpfs mounted before it runs
# and unmounted after it, also when it fails. Mounting needs root (CI runs as
# root); without it nothing is mounted and the program skips what needs it.
# The program finds the disk's Linux path in FULL_DISK_DIR.
function(zelmora_full_disk name)
  set(dir ${CMAKE_BINARY_DIR}/fulldisk/${name})
  set(script ${CMAKE_SOURCE_DIR}/tests/support/fulldisk.sh)
  add_test(NAME ${name}_mount_disk COMMAND sh ${script} mount ${dir})
  add_test(NAME ${name}_unmount_disk COMMAND sh ${script} unmount ${dir})
  set_tests_properties(${name}_mount_disk PROPERTIES FIXTURES_SETUP ${name}_disk)
  set_tests_properties(${name}_unmount_disk PROPERTIES FIXTURES_CLEANUP ${name}_disk)
  set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED ${name}_disk)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "FULL_DISK_DIR=${dir}" "READ_ONLY_DISK_DIR=${dir}-ro")
endfunction()
