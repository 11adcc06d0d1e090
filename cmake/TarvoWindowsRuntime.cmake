# The Windows tree laid out as it is installed: beside the programs (bin/) and
# the test programs (tests/) lie the Qt libraries and plugins they load and the
# MinGW-w64 run-time libraries those need. Qt 6.4 has no deployment tool for a
# cross build, and the list is short: the modules the programs link, the
# platforms (windows for the windows, offscreen for the tests) and the style.
if(NOT (WIN32 AND CMAKE_CROSSCOMPILING AND TARGET Qt6::Widgets))
    return()
endif()

set(tarvo_runtime_files)
foreach(module IN ITEMS Core Gui Widgets Test)
    list(APPEND tarvo_runtime_files $<TARGET_FILE:Qt6::${module}>)
endforeach()
foreach(name IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The MinGW-w64 run-time library ${name} was not found")
    endif()
    list(APPEND tarvo_runtime_files ${path})
endforeach()
set(tarvo_qt_plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})

set(tarvo_runtime_commands)
foreach(folder IN ITEMS ${CMAKE_BINARY_DIR}/bin ${CMAKE_BINARY_DIR}/tests)
    list(APPEND tarvo_runtime_commands
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/platforms ${folder}/styles
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${tarvo_runtime_files} ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${tarvo_qt_plugins}/platforms/qwindows.dll ${tarvo_qt_plugins}/platforms/qoffscreen.dll
            ${folder}/platforms
        COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${tarvo_qt_plugins}/styles/qwindowsvistastyle.dll ${folder}/styles)
endforeach()
# The tests draw on the offscreen platform, which reads its fonts from
# QT_QPA_FONTDIR: the DejaVu faces Linux draws the same tests with.
set(TARVO_TEST_FONT_DIR ${CMAKE_BINARY_DIR}/tests/fonts)
set(tarvo_test_fonts)
foreach(face IN ITEMS DejaVuSans DejaVuSans-Bold DejaVuSansMono DejaVuSansMono-Bold)
    find_file(tarvo_font_${face} ${face}.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH
        NO_CMAKE_FIND_ROOT_PATH)
    if(NOT tarvo_font_${face})
        message(FATAL_ERROR "The font ${face}.ttf was not found (Debian's fonts-dejavu-core)")
    endif()
    list(APPEND tarvo_test_fonts ${tarvo_font_${face}})
endforeach()
list(APPEND tarvo_runtime_commands
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TARVO_TEST_FONT_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${tarvo_test_fonts} ${TARVO_TEST_FONT_DIR})

add_custom_target(tarvo_windows_runtime ALL ${tarvo_runtime_commands} VERBATIM
    COMMENT "Copying the Qt and MinGW-w64 run-time libraries beside the programs")
