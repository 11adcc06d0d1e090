# tarvo_windows_resources(TARGET DESCRIPTION): on Windows, gives a program its
# application manifest (UTF-8 code page, long paths, Windows 10 and later) and a
# version resource; elsewhere does nothing.
function(tarvo_windows_resources target description)
    if(NOT WIN32)
        return()
    endif()
    set(TARVO_RESOURCE_NAME ${target})
    set(TARVO_RESOURCE_DESCRIPTION "${description}")
    set(dir ${CMAKE_BINARY_DIR}/generated/resources/${target})
    set(TARVO_RESOURCE_MANIFEST ${dir}/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tarvo.manifest ${TARVO_RESOURCE_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tarvo.rc.in ${dir}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${dir}/${target}.rc)
endfunction()
