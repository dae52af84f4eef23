# Runs PROGRAM with ARGS in an environment that has no display at all (no X, no Wayland, no Qt
# platform chosen) and fails unless it exits with 0 and prints text matching EXPECT.
#   cmake -DPROGRAM=... -DARGS=... -DEXPECT=... -P run_without_display.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
          --unset=QT_QPA_PLATFORM ${PROGRAM} ${ARGS}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "'${ARGS}' without a display ended with '${status}'\n${out}${err}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "'${ARGS}' without a display printed no '${EXPECT}':\n${out}${err}")
endif()
