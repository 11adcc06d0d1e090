# Debian's hardening flags for the ordinary Linux tree: position-independent
# executables, stack protection, the checked variants of the C library's string
# and memory functions, format-string checks, and read-only relocations bound
# at start-up. Not in the sanitizer trees (the checked functions get in the way
# of the sanitizers' own interceptors) and not for Windows (MinGW-w64's stack
# protection and checked functions need a run-time library of their own).
if(WIN32 OR NOT TARVO_SANITIZE STREQUAL "")
    return()
endif()

# With CMAKE_POSITION_INDEPENDENT_CODE, executables are also linked with -pie.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)

# Stack clash protection: probes every page of a large stack frame, as newer
# Debian releases build by default.
add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat
                    -Werror=format-security)
# The checked functions need the optimiser; a tree without it (Debug, or no
# build type at all) would only get a warning from the C library's headers.
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
