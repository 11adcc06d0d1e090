# Runs tarvo-mkhelp on one Markdown file and checks that it succeeds without a word
# on standard error and writes a PDF file.
#   cmake -DMKHELP=<program> -DINPUT=<file.md> -DOUTPUT=<file.pdf> -P RenderCheck.cmake
file(REMOVE "${OUTPUT}")
execute_process(
    COMMAND "${MKHELP}" --title "Render check" "${INPUT}" "${OUTPUT}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "tarvo-mkhelp failed (${result}): ${errors}")
endif()
if(NOT errors STREQUAL "")
    message(FATAL_ERROR "tarvo-mkhelp wrote to standard error: ${errors}")
endif()
if(NOT EXISTS "${OUTPUT}")
    message(FATAL_ERROR "tarvo-mkhelp wrote no ${OUTPUT}")
endif()
file(READ "${OUTPUT}" head LIMIT 5)
if(NOT head MATCHES "^%PDF-")
    message(FATAL_ERROR "${OUTPUT} is not a PDF file")
endif()
