# cmake -DPROGRAM=... -DEMULATOR=... -DARGUMENTS=... -DOUTPUT=... -DREJECT=... -DSTEADY=... -DFOLDER=...
#       [-DWINDOW=ON -DXVFB_RUN=... [-DPICTURE=...]] -P RunDemo.cmake
#
# Runs the program in a new working folder FOLDER and fails unless it ends with status 0, its output (standard
# output and standard error together) matches the regular expression OUTPUT and does not match REJECT. The files
# named in STEADY, which the run writes into its folder, must come out byte for byte the same in a second run. The
# sound file LOUD must hold sound in its second second: most of its bytes there not zero. The regular expression
# SAME, with one group, must match at least twice, its group the same each time.
#
# With WINDOW, the first run is in a window on a virtual display (xvfb-run, at XVFB_RUN); the picture it saves as
# PICTURE must then be one that a headless run of the same arguments shows in the last four seconds before its frame
# limit. Not the one of its last retrace: the window paces the game to real time, and time in the game follows the
# host's clock between waits, so that the game's loads take it some retraces longer than headless, the more so the
# busier the host.
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")

function(run_once folder)
    file(REMOVE_RECURSE ${folder})
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND ${launcher} ${emulator} ${PROGRAM} ${ARGUMENTS} WORKING_DIRECTORY ${folder}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 900)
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

set(launcher "")
if(WINDOW)
    if(NOT EXISTS "${XVFB_RUN}")
        message("Skipped: xvfb-run is not installed (Debian's xvfb and xauth), so there is no display for a window")
        return()
    endif()
    # A virtual display has no sound card and no graphics card.
    set(launcher ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software ${XVFB_RUN} -a)
endif()
run_once(${FOLDER}/first)
set(launcher "")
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
if(PICTURE)
    if(NOT ARGUMENTS MATCHES "--frames;([0-9]+)")
        message(FATAL_ERROR "a window test needs --frames")
    endif()
    set(frames ${CMAKE_MATCH_1})
    math(EXPR earliest "${frames} - 240")
    set(script "")
    foreach(retrace RANGE ${earliest} ${frames})
        string(APPEND script "${retrace} screenshot headless${retrace}.png\n")
    endforeach()
    file(WRITE ${FOLDER}/screenshots.txt "${script}")
    list(APPEND ARGUMENTS --headless --script ${FOLDER}/screenshots.txt)
    run_once(${FOLDER}/headless)
    foreach(retrace RANGE ${earliest} ${frames})
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FOLDER}/first/${PICTURE}
            ${FOLDER}/headless/headless${retrace}.png RESULT_VARIABLE differs)
        if(NOT differs)
            message("The window showed what the headless run shows at retrace ${retrace}")
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "the window's last picture ${PICTURE} is none that the headless run shows from retrace "
        "${earliest} to ${frames}")
endif()
