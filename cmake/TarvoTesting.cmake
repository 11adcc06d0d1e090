# Test programs need to run correctly, not fast: they are compiled with little
# optimisation (-Og at the optimising build types, -O0 under the sanitizers),
# which more than halves the time of a clean build, and without debug
# information at the optimising build types (a failure names its file and line
# by itself; the sanitizer trees keep line tables for their reports). The code
# under test keeps the build's own flags.
if(TARVO_SANITIZE STREQUAL "")
    set(TARVO_TEST_COMPILE_OPTIONS "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Og;-g0>")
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

# The definitions every GoogleTest program is compiled with.
function(tarvo_gtest_definitions name)
    target_compile_definitions(${name} PRIVATE
        TARVO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        TARVO_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
endfunction()

# tarvo_test_precompiled_headers(): the headers nearly every test program parses
# (the standard library, GoogleTest and GoogleMock; the Qt widgets for the
# widget tests) compiled once, in two small programs built with the test
# programs' own flags, whose precompiled headers the test programs reuse.
# Called in the folder whose compile options the test programs inherit: a
# precompiled header serves only compilations with the flags it was made with,
# and with the macros it saw defined the same. Qt Test stays out: its
# definitions name each test's folder.
function(tarvo_test_precompiled_headers)
    set(std_headers <algorithm> <array> <cstdint> <cstdio> <cstring> <filesystem>
        <functional> <map> <memory> <optional> <set> <sstream> <string>
        <string_view> <vector>)
    set(gtest_headers <gtest/gtest.h> <gmock/gmock.h>)
    # The widgets the windows under test are made of, not all of Qt Widgets:
    # a header of the whole module takes half as long again to precompile.
    set(qt_headers <QAction> <QApplication> <QCheckBox> <QClipboard> <QComboBox>
        <QDialog> <QFileDialog> <QGroupBox> <QKeyEvent> <QLabel> <QLineEdit>
        <QMainWindow> <QMenu> <QMessageBox> <QMouseEvent> <QPlainTextEdit>
        <QProgressBar> <QPushButton> <QRadioButton> <QScrollBar> <QSlider>
        <QSpinBox> <QTabBar> <QTableWidget> <QTimer> <QToolBar> <QToolButton>
        <QTreeWidget> <QWidget>)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/tarvo_test_pch_main.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "int main() { return 0; }\n")

    add_executable(tarvo_test_pch ${source})
    target_link_libraries(tarvo_test_pch PRIVATE GTest::gtest GTest::gmock)
    tarvo_test_program(tarvo_test_pch)
    tarvo_gtest_definitions(tarvo_test_pch)
    target_precompile_headers(tarvo_test_pch PRIVATE ${std_headers} ${gtest_headers})

    if(TARGET Qt6::Widgets)
        add_executable(tarvo_test_pch_qt ${source})
        target_link_libraries(tarvo_test_pch_qt PRIVATE GTest::gtest GTest::gmock Qt6::Widgets)
        tarvo_test_program(tarvo_test_pch_qt)
        tarvo_gtest_definitions(tarvo_test_pch_qt)
        target_precompile_headers(tarvo_test_pch_qt PRIVATE
            ${std_headers} ${gtest_headers} ${qt_headers})
    endif()
endfunction()

set(TARVO_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TarvoListSuites.cmake)

# GoogleTest's summary when every case that ran was skipped: nothing passed, and
# the list of skipped cases is the last thing the program wrote (a failure or a
# line after it keeps the match off). Under Wine the lines end in CR LF.
set(eol "\r?\n")
set(TARVO_ALL_SKIPPED_REGEX "\\[  PASSED  \\] 0 tests\\.${eol}\\[  SKIPPED \\] [0-9]+ tests?, listed below:${eol}(\\[  SKIPPED \\] [^\r\n]*${eol})*$")
unset(eol)

# tarvo_register_suites(NAME [SLOW] [LABELS label...]): registers each GoogleTest
# suite of the program NAME as one CTest test, listed once the program is linked
# (the listing runs under the cross-compiling emulator, Wine, in the Windows
# tree). Until the program is built, the test NAME_NOT_BUILT stands in. A suite
# whose cases were all skipped, with none passed or failed, counts as skipped;
# one with some skipped cases among passed ones passes. SLOW: its suites are
# started first (a higher CTest COST), so a run of many suites at a time does
# not end waiting for them.
function(tarvo_register_suites name)
    cmake_parse_arguments(R "SLOW" "" "LABELS" ${ARGN})
    set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake)
    get_property(emulator TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR)
    add_custom_command(TARGET ${name} POST_BUILD
        BYPRODUCTS ${tests_file}
        COMMAND ${CMAKE_COMMAND}
            -D PROGRAM=$<TARGET_FILE:${name}>
            -D "EMULATOR=${emulator}"
            -D WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}
            -D OUTPUT=${tests_file}
            -D TARGET=${name}
            -D TIMEOUT=60
            -P ${TARVO_LIST_SUITES_SCRIPT}
        VERBATIM)
    string(CONCAT include
        "if(EXISTS [==[${tests_file}]==])\n"
        "  include([==[${tests_file}]==])\n"
        "  if(${name}_SUITES)\n"
        "    set_tests_properties(\${${name}_SUITES} PROPERTIES\n"
        "      ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen]==]\n"
        "      SKIP_REGULAR_EXPRESSION [==[${TARVO_ALL_SKIPPED_REGEX}]==]")
    if(R_LABELS)
        string(APPEND include "\n      LABELS [==[${R_LABELS}]==]")
    endif()
    if(R_SLOW)
        string(APPEND include "\n      COST 100")
    endif()
    string(APPEND include ")\n"
        "  endif()\n"
        "else()\n"
        "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
        "endif()\n")
    file(WRITE ${include_file} "${include}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# tarvo_add_gtest(NAME SOURCES src... LIBS lib... [LABELS label...] [FAKEHID]
#                 [QT_MAIN] [PER_CASE] [SLOW])
# Builds one GoogleTest program and registers it with CTest, one test per
# GoogleTest suite. FAKEHID: the program loads the stand-in hidapi library,
# which is then built first; its path is TARVO_FAKEHID_PATH and its fixtures
# (tests/loader/usb) are on the include path. QT_MAIN: the program drives Qt
# widgets, with tests/support/GTestQtMain.cpp as its main(). PER_CASE: each case
# runs in a process of its own, for cases that cannot share one (process-wide
# state such as signal handlers and their flags). SLOW: suites that wait out
# the protocol's real pauses for seconds, started before the others.
function(tarvo_add_gtest name)
    cmake_parse_arguments(T "FAKEHID;QT_MAIN;PER_CASE;SLOW" "" "SOURCES;LIBS;LABELS" ${ARGN})
    set(sources ${T_SOURCES})
    if(T_QT_MAIN)
        list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/GTestQtMain.cpp)
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    tarvo_test_program(${name})
    tarvo_gtest_definitions(${name})
    if(T_QT_MAIN AND TARGET tarvo_test_pch_qt)
        target_link_libraries(${name} PRIVATE Qt6::Widgets)
        target_precompile_headers(${name} REUSE_FROM tarvo_test_pch_qt)
    elseif(TARGET tarvo_test_pch)
        target_precompile_headers(${name} REUSE_FROM tarvo_test_pch)
    endif()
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
    if(T_PER_CASE)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
    else()
        if(T_SLOW)
            set(slow SLOW)
        endif()
        tarvo_register_suites(${name} ${slow} LABELS ${T_LABELS})
    endif()
endfunction()
