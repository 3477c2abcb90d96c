# nux_add_module(<name> OUTPUT <file> SOURCES <file>... USES <library>...)
#
# A game module: a shared object that sees the public headers of the given libraries but holds none
# of their code (it finds that in the program that links it), packed behind a module header into
# <file>. The target <name>Module builds it. The same function serves the engine's own tree and, through
# the build folder's NUXConfig.cmake, a game built apart, whose engine targets carry the prefix
# NUX_TARGET_PREFIX ("NUX::").
function(nux_add_module name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "OUTPUT" "SOURCES;USES")
    list(TRANSFORM ARG_USES PREPEND "${NUX_TARGET_PREFIX}")
    nux_with_everything_used(libraries ${ARG_USES})
    set(packer ${NUX_TARGET_PREFIX}nuxmodule)

    add_library(${name} MODULE ${ARG_SOURCES})
    foreach(library IN LISTS libraries)
        target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    # The engine's code generation, also where the module is declared outside the engine's folders: a module's
    # floats must round as the engine's do.
    target_compile_options(${name} PRIVATE ${NUX_CODE_GENERATION_OPTIONS} ${NUX_WARNING_OPTIONS} -fno-exceptions)
    if(NUX_SANITIZERS)
        target_compile_options(${name} PRIVATE -fsanitize=${NUX_SANITIZERS} -fno-omit-frame-pointer)
        target_link_options(${name} PRIVATE -fsanitize=${NUX_SANITIZERS})
    endif()
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so" CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON)

    cmake_path(ABSOLUTE_PATH ARG_OUTPUT BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    cmake_path(GET ARG_OUTPUT PARENT_PATH output_folder)
    add_custom_command(
        OUTPUT ${ARG_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${output_folder}
        COMMAND ${packer} $<TARGET_FILE:${name}> ${ARG_OUTPUT}
        DEPENDS ${name} ${packer}
        COMMENT "Packing ${name} as a game module"
        VERBATIM)
    add_custom_target(${name}Module ALL DEPENDS ${ARG_OUTPUT})
endfunction()
