# The changelog's dates: the weekday and the form, across leap days, the turn of
# a century and January and February, which count in the year before.
#   cmake -DSOURCE_DIR=<top of the tree> -P DebianDateTest.cmake
include(${SOURCE_DIR}/packaging/linux/DebianDate.cmake)

set(failures 0)
foreach(case IN ITEMS
        "2026-12-18|Fri, 18 Dec 2026 00:00:00 +0000"
        "2026-01-05|Mon, 5 Jan 2026 00:00:00 +0000"
        "2024-02-29|Thu, 29 Feb 2024 00:00:00 +0000"
        "2023-03-01|Wed, 1 Mar 2023 00:00:00 +0000"
        "2000-01-01|Sat, 1 Jan 2000 00:00:00 +0000"
        "2100-03-01|Mon, 1 Mar 2100 00:00:00 +0000"
        "1999-12-31|Fri, 31 Dec 1999 00:00:00 +0000")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 date)
    list(GET case 1 expected)
    tarvo_debian_date(actual ${date})
    if(NOT actual STREQUAL expected)
        message("FAILED: ${date} gave '${actual}', expected '${expected}'")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} dates wrong")
endif()
