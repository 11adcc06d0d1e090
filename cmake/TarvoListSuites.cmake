# Run after a test program is linked (cmake -P): lists its GoogleTest cases and
# writes a CTest file that registers one test per suite, running
#   [EMULATOR] PROGRAM --gtest_filter=Suite.*
# in WORKING_DIR. The suite's name is the test's name, so `ctest -R Suite`
# selects it, and a failing case is named in the program's own output.
#   -D PROGRAM=path -D EMULATOR=list -D WORKING_DIR=dir -D OUTPUT=file
#   -D TARGET=name -D TIMEOUT=seconds
# The file sets ${TARGET}_SUITES to the names it registered.
cmake_minimum_required(VERSION 3.25)

foreach(required IN ITEMS PROGRAM WORKING_DIR OUTPUT TARGET TIMEOUT)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "TarvoListSuites: ${required} not given")
    endif()
endforeach()
if(NOT EXISTS "${PROGRAM}")
    message(FATAL_ERROR "The test program ${PROGRAM} does not exist")
endif()

execute_process(
    COMMAND ${EMULATOR} "${PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKING_DIR}"
    TIMEOUT ${TIMEOUT}
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the cases of ${PROGRAM} failed (${result}):\n${listing}${errors}")
endif()

# A suite line is "Suite." or "Prefix/Suite/0.  # TypeParam = int"; its cases
# follow, indented by two spaces. Anything else (a main's greeting) is not a
# suite. A suite whose cases are all disabled is registered as disabled.
string(REPLACE "\r" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite)
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( +#.*)?$")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set(enabled_${suite} FALSE)
    elseif(suite AND line MATCHES "^  ([A-Za-z0-9_/]+)")
        if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_" AND NOT suite MATCHES "^DISABLED_")
            set(enabled_${suite} TRUE)
        endif()
    endif()
endforeach()

set(script "set(${TARGET}_SUITES)\n")
foreach(suite IN LISTS suites)
    set(command)
    foreach(word IN LISTS EMULATOR ITEMS "${PROGRAM}" "--gtest_filter=${suite}.*")
        string(APPEND command " [==[${word}]==]")
    endforeach()
    string(APPEND script
        "add_test([==[${suite}]==]${command})\n"
        "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==])\n"
        "list(APPEND ${TARGET}_SUITES [==[${suite}]==])\n")
    if(NOT enabled_${suite})
        string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES DISABLED TRUE)\n")
    endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
