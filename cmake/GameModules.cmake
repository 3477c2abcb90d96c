# nux_add_module(<name> OUTPUT <file> SOURCES <file>... USES <library>...)
#
# A game module: a shared object that sees the public headers of the given libraries but holds none
# of their code (it finds that in the program that links it), packed behind a module header into
# <file>. The target <name>Module builds it.
function(nux_add_module name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "OUTPUT" "SOURCES;USES")
    nux_with_everything_used(libraries ${ARG_USES})

    add_library(${name} MODULE ${ARG_SOURCES})
    foreach(library IN LISTS libraries)
        target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    target_compile_options(${name} PRIVATE ${NUX_WARNING_OPTIONS} -fno-exceptions)
    # The engine's language also where the module is declared outside the engine's folders.
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so" CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON)

    cmake_path(ABSOLUTE_PATH ARG_OUTPUT BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    cmake_path(GET ARG_OUTPUT PARENT_PATH output_folder)
    add_custom_command(
        OUTPUT ${ARG_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${output_folder}
        COMMAND nuxmodule $<TARGET_FILE:${name}> ${ARG_OUTPUT}
        DEPENDS ${name} nuxmodule
        COMMENT "Packing ${name} as a game module"
        VERBATIM)
    add_custom_target(${name}Module ALL DEPENDS ${ARG_OUTPUT})
endfunction()
