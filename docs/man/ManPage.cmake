# Writes a manual page in section 1 from what a program prints for --help, so
# the page and --help never tell different things. Run with cmake -P:
#   -DPROGRAM=path -DNAME=name -DSUMMARY=text -DVERSION=x.y.z -DOUTPUT=file
#   [-DEXTRA=file with further roff sections] [-DSEE_ALSO=a,b]
foreach(var PROGRAM NAME SUMMARY VERSION OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "ManPage.cmake needs -D${var}=...")
    endif()
endforeach()

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            ${PROGRAM} --help
    OUTPUT_VARIABLE help
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()

# roff: a backslash is written \e, a minus \- (so options copy as typed), and a
# line may not begin with a control character.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REPLACE "\n." "\n\\&." help "${help}")
string(REPLACE "\n'" "\n\\&'" help "${help}")
if(help MATCHES "^[.']")
    set(help "\\&${help}")
endif()
string(REPLACE "-" "\\-" summary "${SUMMARY}")

set(page ".TH ${NAME} 1 \"\" \"Tarvo ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\n${NAME} \\- ${summary}\n")
string(APPEND page ".SH DESCRIPTION\n.nf\n${help}.fi\n")
if(DEFINED EXTRA AND NOT EXTRA STREQUAL "")
    file(READ "${EXTRA}" extra)
    string(APPEND page "${extra}")
endif()
if(DEFINED SEE_ALSO AND NOT SEE_ALSO STREQUAL "")
    string(REPLACE "," ";" see "${SEE_ALSO}")
    set(refs "")
    foreach(ref IN LISTS see)
        if(NOT refs STREQUAL "")
            string(APPEND refs ",\n")
        endif()
        string(APPEND refs ".BR ${ref} (1)")
    endforeach()
    string(APPEND page ".SH SEE ALSO\n${refs}\n")
endif()
file(WRITE "${OUTPUT}" "${page}")
