# cmake -DPROGRAM=... -DEMULATOR=... -DARGUMENTS=... -DEXIT=... -DOUTPUT=... [-DREPEAT=ON] -P RunAndCheck.cmake
#
# Runs the program and fails unless it ends with the status EXIT and its output (standard output
# and standard error together) matches the regular expression OUTPUT. With REPEAT, it runs the program
# a second time and fails unless that run says exactly the same.
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(COMMAND ${emulator} ${PROGRAM} ${ARGUMENTS}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(REPEAT)
    execute_process(COMMAND ${emulator} ${PROGRAM} ${ARGUMENTS}
        RESULT_VARIABLE second_status OUTPUT_VARIABLE second_output ERROR_VARIABLE second_output TIMEOUT 120)
    if(NOT second_status STREQUAL status OR NOT second_output STREQUAL output)
        message(FATAL_ERROR "a second run differs:\n${output}\n(${status}) and then\n${second_output}\n(${second_status})")
    endif()
endif()
if(NOT status STREQUAL EXIT)
    message(FATAL_ERROR "ended with ${status}, not ${EXIT}:\n${output}")
endif()
if(NOT output MATCHES "${OUTPUT}")
    message(FATAL_ERROR "the output does not match \"${OUTPUT}\":\n${output}")
endif()
