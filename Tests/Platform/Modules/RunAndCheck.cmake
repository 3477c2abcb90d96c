# cmake -DPROGRAM=... -DEMULATOR=... -DARGUMENTS=... -DEXIT=... -DOUTPUT=... -P RunAndCheck.cmake
#
# Runs the program and fails unless it ends with the status EXIT and its output (standard output
# and standard error together) matches the regular expression OUTPUT.
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(COMMAND ${emulator} ${PROGRAM} ${ARGUMENTS}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status STREQUAL EXIT)
    message(FATAL_ERROR "ended with ${status}, not ${EXIT}:\n${output}")
endif()
if(NOT output MATCHES "${OUTPUT}")
    message(FATAL_ERROR "the output does not match \"${OUTPUT}\":\n${output}")
endif()
