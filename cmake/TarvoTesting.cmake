# Test programs need to run correctly, not fast: they are compiled with little
# optimisation (-Og at the optimising build types, -O0 under the sanitizers) and
# line tables only, which more than halves the time of a clean build. The code
# under test keeps the build's own flags.
if(TARVO_SANITIZE STREQUAL "")
    set(TARVO_TEST_COMPILE_OPTIONS "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Og;-g1>")
else()
    set(TARVO_TEST_COMPILE_OPTIONS -O0 -g1)
endif()

# tarvo_test_program(NAME): the settings every test program shares.
function(tarvo_test_program name)
    target_compile_options(${name} PRIVATE ${TARVO_TEST_COMPILE_OPTIONS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # Under Wine the libraries it loads lie beside it before its cases are listed,
    # and the offscreen platform finds its fonts in the folder named here
    # (Wine maps the Linux file system to drive Z:).
    if(TARGET tarvo_windows_runtime)
        add_dependencies(${name} tarvo_windows_runtime)
        target_compile_definitions(${name} PRIVATE TARVO_TEST_FONT_DIR="Z:${TARVO_TEST_FONT_DIR}")
    endif()
endfunction()

# tarvo_add_gtest(NAME SOURCES src... LIBS lib... [LABELS label...] [FAKEHID])
# Builds one GoogleTest program and registers its cases with CTest. FAKEHID: the
# program loads the stand-in hidapi library, which is then built first; its path
# is TARVO_FAKEHID_PATH and its fixtures (tests/loader/usb) are on the include path.
function(tarvo_add_gtest name)
    cmake_parse_arguments(T "FAKEHID" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    tarvo_test_program(${name})
    target_compile_definitions(${name} PRIVATE
        TARVO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        TARVO_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    if(T_FAKEHID)
        add_dependencies(${name} tarvo-fakehid)
        target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS})
        target_compile_definitions(${name} PRIVATE
            TARVO_FAKEHID_PATH="$<TARGET_FILE:tarvo-fakehid>")
    endif()
    set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(T_LABELS)
        list(APPEND props LABELS "${T_LABELS}")
    endif()
    if("threads" IN_LIST T_LABELS)
        add_dependencies(tsan_tests ${name})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()
