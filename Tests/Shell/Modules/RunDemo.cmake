# cmake -DPROGRAM=... -DEMULATOR=... -DARGUMENTS=... -DOUTPUT=... -DREJECT=... -DSTEADY=... -DFOLDER=...
#       -P RunDemo.cmake
#
# Runs the program in a new working folder FOLDER and fails unless it ends with status 0, its output (standard
# output and standard error together) matches the regular expression OUTPUT and does not match REJECT. The files
# named in STEADY, which the run writes into its folder, must come out byte for byte the same in a second run. The
# sound file LOUD must hold sound in its second second: most of its bytes there not zero. The regular expression
# SAME, with one group, must match at least twice, its group the same each time.
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")

function(run_once folder)
    file(REMOVE_RECURSE ${folder})
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND ${emulator} ${PROGRAM} ${ARGUMENTS} WORKING_DIRECTORY ${folder}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 300)
    if(NOT status STREQUAL 0)
        message(FATAL_ERROR "ended with ${status}, not 0:\n${output}")
    endif()
    if(NOT output MATCHES "${OUTPUT}")
        message(FATAL_ERROR "the output does not match \"${OUTPUT}\":\n${output}")
    endif()
    if(REJECT AND output MATCHES "${REJECT}")
        message(FATAL_ERROR "the output matches \"${REJECT}\":\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

run_once(${FOLDER}/first)
if(SAME)
    string(REGEX MATCHALL "${SAME}" matches "${output}")
    list(LENGTH matches count)
    if(count LESS 2)
        message(FATAL_ERROR "\"${SAME}\" matches ${count} times, not twice or more:\n${output}")
    endif()
    set(values "")
    foreach(match IN LISTS matches)
        string(REGEX REPLACE "${SAME}" "\\1" value "${match}")
        list(APPEND values "${value}")
    endforeach()
    list(REMOVE_DUPLICATES values)
    list(LENGTH values distinct)
    if(NOT distinct EQUAL 1)
        message(FATAL_ERROR "\"${SAME}\" gives ${values}, not one value:\n${output}")
    endif()
endif()
if(LOUD)
    set(bytes_a_second 128000)  # 32 kHz, two sides of 16 bits
    file(READ ${FOLDER}/first/${LOUD} second HEX OFFSET ${bytes_a_second} LIMIT ${bytes_a_second})
    string(REGEX REPLACE "00" "" loud "${second}")
    string(LENGTH "${loud}" loud_digits)
    if(loud_digits LESS ${bytes_a_second})
        message(FATAL_ERROR "${LOUD} is silent in its second second (${loud_digits} of ${bytes_a_second} bytes not 0)")
    endif()
endif()
if(STEADY)
    run_once(${FOLDER}/second)
    foreach(name IN LISTS STEADY)
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FOLDER}/first/${name} ${FOLDER}/second/${name}
            RESULT_VARIABLE differs)
        if(differs)
            message(FATAL_ERROR "a second run writes another ${name}")
        endif()
    endforeach()
endif()
