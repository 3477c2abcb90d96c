set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(NUX_CCACHE ccache)
if(NUX_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${NUX_CCACHE})
endif()

# The engine compares floats exactly, so no operation may be fused; operator new may return null.
set(NUX_CODE_GENERATION_OPTIONS -ffp-contract=off -fno-math-errno $<$<CXX_COMPILER_ID:GNU>:-fcheck-new>)
set(NUX_WARNING_OPTIONS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-psabi -Werror)
# GCC 12 reports overlapping copies inside the standard library's string assignments that cannot overlap (its
# bug 105329); nuxString is built on them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND NUX_WARNING_OPTIONS -Wno-restrict)
endif()

add_compile_options(${NUX_CODE_GENERATION_OPTIONS})

set(NUX_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=; empty for none")
if(NUX_SANITIZERS)
    add_compile_options(-fsanitize=${NUX_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${NUX_SANITIZERS})
endif()

option(NUX_FUZZ "Instrument the engine for libFuzzer and build nuxfuzz (needs Clang)" OFF)
if(NUX_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Double-precision trigonometry that runs under qemu-user; every program of the powerpc preset links it.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "powerpc")
    add_library(NuxEmulatedMaths OBJECT ${CMAKE_CURRENT_LIST_DIR}/PowerPCMaths.cpp)
endif()
