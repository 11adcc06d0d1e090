# tarvo_add_gtest(NAME SOURCES src... LIBS lib... [LABELS label...])
# Builds one GoogleTest program and registers its cases with CTest.
function(tarvo_add_gtest name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        TARVO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        TARVO_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(T_LABELS)
        list(APPEND props LABELS "${T_LABELS}")
    endif()
    if("threads" IN_LIST T_LABELS)
        add_dependencies(tsan_tests ${name})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()
