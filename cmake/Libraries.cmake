# Collects the C++ files under the given folders, and the folders among them that hold headers.
# Headers are included by their bare names, so topic folders can be rearranged freely.
function(nux_find_files files_variable folders_variable)
    set(files "")
    set(folders "")
    foreach(root IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH root)
        file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${root}/*.h)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/*.cpp)
        list(APPEND files ${headers} ${sources})
        list(TRANSFORM headers REPLACE "/[^/]*$" "")
        list(APPEND folders ${headers})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(${files_variable} ${files} PARENT_SCOPE)
    set(${folders_variable} ${folders} PARENT_SCOPE)
endfunction()

# nux_add_library(<name> PUBLIC <folder>... PRIVATE <folder>... [USES <library>...])
#
# An object library, so that programs keep every function and every static registration object.
# It sees its own headers and the public ones of what it uses, and no others.
function(nux_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "PUBLIC;PRIVATE;USES")
    nux_find_files(public_files public_folders ${ARG_PUBLIC})
    nux_find_files(private_files private_folders ${ARG_PRIVATE})

    add_library(${name} OBJECT ${public_files} ${private_files} ${CMAKE_CURRENT_LIST_FILE})
    target_include_directories(${name} PUBLIC ${public_folders} PRIVATE ${private_folders})
    target_compile_options(${name} PRIVATE ${NUX_WARNING_OPTIONS})
    target_link_libraries(${name} PUBLIC ${ARG_USES})

    nux_with_everything_used(layers ${ARG_USES})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX NUX_LAYERS "${layers};${name}")
endfunction()

# The given libraries and all that they use, lowest first.
function(nux_with_everything_used result_variable)
    set(result "")
    foreach(library IN LISTS ARGN)
        get_target_property(layers ${library} NUX_LAYERS)
        if(layers)
            list(APPEND result ${layers})
        else()
            list(APPEND result ${library})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES result)
    set(${result_variable} ${result} PARENT_SCOPE)
endfunction()

# nux_add_program(<name> SOURCES <file>... USES <library>...)
#
# An executable at the top of the build folder that holds the whole of every library it uses, and
# exports all of it, so that game modules linked at run time find every engine function.
function(nux_add_program name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;USES")
    nux_with_everything_used(libraries ${ARG_USES})

    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${NUX_WARNING_OPTIONS})
    target_link_libraries(${name} PRIVATE ${libraries})
    if(TARGET NuxEmulatedMaths)
        target_link_libraries(${name} PRIVATE NuxEmulatedMaths)
    endif()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR} ENABLE_EXPORTS ON)
endfunction()
