# cmake -DINPUT=file -DOUTPUT=file.gz -P Gzip.cmake: the file compressed as
# Debian wants its manual pages and changelogs: the best compression, and
# neither the file's name nor its time in the header, so that the same input
# always gives the same bytes.
execute_process(COMMAND gzip -9 -n -c ${INPUT}
    OUTPUT_FILE ${OUTPUT}.part
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE ${OUTPUT}.part)
    message(FATAL_ERROR "gzip could not compress ${INPUT}: ${result}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
