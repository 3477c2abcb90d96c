# cmake -DREADME=... -DENGINE=... -DBUILD=... -P OwnModule.cmake
#
# Follows the README's steps for a game module of one's own, as a new user would: in a fresh home folder outside
# the engine's tree, the first block of commands run from the engine's folder ENGINE, the CMakeLists.txt of the
# README, then the block that builds and starts it, against the build folder BUILD. The run is headless and ends
# after ten seconds; it must reach the demo's level.
file(READ ${README} readme)
foreach(part IN ITEMS start cmake build)
    if(NOT readme MATCHES "<!-- own-module:${part} -->\n```[a-z]*\n([^`]*)```")
        message(FATAL_ERROR "the README has no block after <!-- own-module:${part} -->")
    endif()
    set(${part} "${CMAKE_MATCH_1}")
endforeach()
string(REPLACE "$nux/build/release" "${BUILD}" build "${build}")
string(REPLACE "nuxhost --disc build/Disc" "nuxhost --disc build/Disc --headless --frames 600" build "${build}")

execute_process(COMMAND mktemp -d OUTPUT_VARIABLE home OUTPUT_STRIP_TRAILING_WHITESPACE)
set(shell ${CMAKE_COMMAND} -E env HOME=${home} bash -euo pipefail -c)
execute_process(COMMAND ${shell} "${start}pwd" WORKING_DIRECTORY ${ENGINE}
    RESULT_VARIABLE status OUTPUT_VARIABLE game ERROR_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status STREQUAL 0 OR NOT game STREQUAL "${home}/mygame")
    message(FATAL_ERROR "the first commands end with ${status} in \"${game}\", not in ${home}/mygame:\n${output}")
endif()
file(WRITE ${game}/CMakeLists.txt "${cmake}")
execute_process(COMMAND ${shell} "nux=${ENGINE}\n${build}" WORKING_DIRECTORY ${game}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 300)
if(NOT status STREQUAL 0 OR NOT output MATCHES "Start Module Module1.rel\n.*The level starts")
    message(FATAL_ERROR "building and running the game in ${home} ends with ${status}:\n${output}")
endif()
file(REMOVE_RECURSE ${home})
