# Runs a command and judges the whole of its end, where ctest, given a
# PASS_REGULAR_EXPRESSION, judges by the output alone and passes whatever
# the exit code:
#   cmake -DCODE=N -DMATCH=REGEX -P expect_end.cmake -- COMMAND ARGS...
# passes only when the command exits with code N, what it wrote (both
# streams) matches REGEX, and it holds no sanitizer's report, whose exit
# code (1) may be the one expected. What the command wrote is passed on.
set(command "")
set(past_dashes FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(past_dashes)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(past_dashes TRUE)
  endif()
endforeach()
if(NOT DEFINED CODE OR NOT DEFINED MATCH OR command STREQUAL "")
  message(FATAL_ERROR "usage: cmake -DCODE=N -DMATCH=REGEX -P expect_end.cmake -- COMMAND ARGS...")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE said ERROR_VARIABLE said)
message("${said}")
# Each sanitizer's report starts so (UndefinedBehaviorSanitizer's names a
# file and line first).
if(said MATCHES "(ERROR|WARNING): [A-Za-z]+Sanitizer|: runtime error: ")
  message(FATAL_ERROR "a sanitizer's report")
endif()
if(NOT code STREQUAL "${CODE}")
  message(FATAL_ERROR "ended with ${code}, not ${CODE}")
endif()
if(NOT said MATCHES "${MATCH}")
  message(FATAL_ERROR "said nothing that matches: ${MATCH}")
endif()
