# cmake -D WORK_DIR=dir -P SuiteRegistrationTest.cmake
# Checks the listing of GoogleTest suites against a stand-in program, and the
# expression that tells a suite whose every case was skipped.
cmake_minimum_required(VERSION 3.25)
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
include(${source_dir}/cmake/TarvoTesting.cmake)

macro(expect_equal what actual expected)
    if(NOT "${actual}" STREQUAL "${expected}")
        message(SEND_ERROR "${what}: got '${actual}', expected '${expected}'")
    endif()
endmacro()

# What the generated file registers, recorded instead of registered.
set(registered)
set(disabled)
set(commands)
function(add_test name)
    set(registered ${registered} ${name} PARENT_SCOPE)
    list(JOIN ARGN " " command)
    set(commands ${commands} "${command}" PARENT_SCOPE)
endfunction()
function(set_tests_properties name)
    cmake_parse_arguments(P "" "DISABLED" "" ${ARGN})
    if(P_DISABLED)
        set(disabled ${disabled} ${name} PARENT_SCOPE)
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# A main's greeting, a plain suite, a parameterised one, a typed one with its
# type after the name, a suite with one case disabled, one with every case
# disabled and a disabled suite.
file(WRITE ${WORK_DIR}/program.sh [=[#!/bin/sh
[ "$1" = --gtest_list_tests ] || exit 2
cat <<'LISTING'
Running main() from gtest_main.cc
Plain.
  First
  Second
Cases/Param.
  Checks/0  # GetParam() = "a b"
  Checks/1  # GetParam() = ";"
Typed/0.  # TypeParam = int
  Works
SomeDisabled.
  DISABLED_Old
  New
AllDisabled.
  DISABLED_Old
DISABLED_Suite.
  Case
LISTING
]=])
file(CHMOD ${WORK_DIR}/program.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

execute_process(COMMAND ${CMAKE_COMMAND}
    -D PROGRAM=${WORK_DIR}/program.sh -D EMULATOR=
    -D WORKING_DIR=${WORK_DIR} -D OUTPUT=${WORK_DIR}/suites.cmake
    -D TARGET=fixture -D TIMEOUT=10
    -P ${TARVO_LIST_SUITES_SCRIPT}
    RESULT_VARIABLE result)
expect_equal("listing result" "${result}" "0")
include(${WORK_DIR}/suites.cmake)
expect_equal("suites" "${fixture_SUITES}"
    "Plain;Cases/Param;Typed/0;SomeDisabled;AllDisabled;DISABLED_Suite")
expect_equal("registered" "${registered}" "${fixture_SUITES}")
expect_equal("disabled" "${disabled}" "AllDisabled;DISABLED_Suite")
list(GET commands 1 command)
expect_equal("command" "${command}" "${WORK_DIR}/program.sh --gtest_filter=Cases/Param.*")

# An emulator goes before the program; a program that cannot list its cases
# fails the step with its output.
set(registered)
set(commands)
execute_process(COMMAND ${CMAKE_COMMAND}
    "-D EMULATOR=/bin/sh;-e" -D PROGRAM=${WORK_DIR}/program.sh
    -D WORKING_DIR=${WORK_DIR} -D OUTPUT=${WORK_DIR}/emulated.cmake
    -D TARGET=emulated -D TIMEOUT=10
    -P ${TARVO_LIST_SUITES_SCRIPT}
    RESULT_VARIABLE result)
expect_equal("emulated listing result" "${result}" "0")
include(${WORK_DIR}/emulated.cmake)
list(GET commands 0 command)
expect_equal("emulated command" "${command}" "/bin/sh -e ${WORK_DIR}/program.sh --gtest_filter=Plain.*")

file(WRITE ${WORK_DIR}/broken.sh "#!/bin/sh\necho 'cannot load a library' >&2\nexit 3\n")
file(CHMOD ${WORK_DIR}/broken.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND ${CMAKE_COMMAND}
    -D PROGRAM=${WORK_DIR}/broken.sh -D EMULATOR= -D WORKING_DIR=${WORK_DIR}
    -D OUTPUT=${WORK_DIR}/broken.cmake -D TARGET=broken -D TIMEOUT=10
    -P ${TARVO_LIST_SUITES_SCRIPT}
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(result EQUAL 0 OR NOT errors MATCHES "cannot load a library" OR EXISTS ${WORK_DIR}/broken.cmake)
    message(SEND_ERROR "a failed listing was not reported (${result}): ${errors}")
endif()

# The end of a suite's output, and whether the suite counts as skipped.
set(passed "[  PASSED  ] 2 tests.\n")
set(none_passed "[  PASSED  ] 0 tests.\n")
set(skipped_list "[  SKIPPED ] 2 tests, listed below:\n[  SKIPPED ] S.A\n[  SKIPPED ] S.B\n")
set(one_skipped "[  SKIPPED ] 1 test, listed below:\n[  SKIPPED ] S.A\n")
set(failed_list "[  FAILED  ] 1 test, listed below:\n[  FAILED  ] S.C\n\n 1 FAILED TEST\n")
set(cases
    "every case skipped|${none_passed}${skipped_list}|skipped"
    "the one case skipped|${none_passed}${one_skipped}|skipped"
    "every case skipped, lines ending in CR LF|[  PASSED  ] 0 tests.\r\n[  SKIPPED ] 1 test, listed below:\r\n[  SKIPPED ] S.A\r\n|skipped"
    "all passed|${passed}|run"
    "some skipped among passed|${passed}${skipped_list}|run"
    "the one case failed|${none_passed}${failed_list}|run"
    "skipped and failed|${none_passed}${one_skipped}${failed_list}|run"
    "skipped, then something more|${none_passed}${one_skipped}\n  YOU HAVE 1 DISABLED TEST\n\n|run")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 output)
    list(GET fields 2 expected)
    if(output MATCHES "${TARVO_ALL_SKIPPED_REGEX}")
        set(actual skipped)
    else()
        set(actual run)
    endif()
    expect_equal("${name}" "${actual}" "${expected}")
endforeach()
