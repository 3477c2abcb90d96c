# Writes NUXConfig.cmake into the build folder, so that a game built apart finds the engine there with
# find_package(NUX). Included once every library and program is declared.
set(NUX_PACKAGE_LIBRARIES "")
foreach(library IN ITEMS Platform ${NUX_SYSTEMS})
    get_target_property(includes ${library} INTERFACE_INCLUDE_DIRECTORIES)
    get_target_property(layers ${library} NUX_LAYERS)
    list(REMOVE_ITEM layers "")
    list(TRANSFORM layers PREPEND NUX::)
    string(APPEND NUX_PACKAGE_LIBRARIES "\nadd_library(NUX::${library} INTERFACE IMPORTED)\n"
        "set_target_properties(NUX::${library} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${includes}\"\n"
        "    NUX_LAYERS \"${layers}\")\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/NUXConfig.cmake.in ${PROJECT_BINARY_DIR}/NUXConfig.cmake @ONLY)

file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/NUXPrograms.cmake CONTENT "\
add_executable(NUX::nuxhost IMPORTED)
set_target_properties(NUX::nuxhost PROPERTIES IMPORTED_LOCATION \"$<TARGET_FILE:nuxhost>\")
add_executable(NUX::nuxmodule IMPORTED)
set_target_properties(NUX::nuxmodule PROPERTIES IMPORTED_LOCATION \"$<TARGET_FILE:nuxmodule>\")
")
