# Run after app_tests is built: asks the program for its test classes and
# writes one ctest entry per class into OUTPUT (read by ctest), each with the
# window tests' environment (ENVIRONMENT, entries separated by "|").
# Listing makes no window and leaves nothing behind worth a leak report.
set(ENV{ASAN_OPTIONS} detect_leaks=0)
execute_process(COMMAND ${TEST_EXECUTABLE} --list-classes
                OUTPUT_VARIABLE classes RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --list-classes failed (${status}): ${errors}")
endif()
string(REPLACE "|" ";" environment "${ENVIRONMENT}")
string(REPLACE "\n" ";" classes "${classes}")
set(content "# Written by DbvAppTestDiscovery.cmake after the build of app_tests.\n")
foreach(class IN LISTS classes)
  if(class STREQUAL "")
    continue()
  endif()
  string(APPEND content "add_test([=[app_tests.${class}]=] [=[${TEST_EXECUTABLE}]=] [=[${class}]=])\n"
                        "set_tests_properties([=[app_tests.${class}]=] PROPERTIES ENVIRONMENT [=[${environment}]=])\n")
endforeach()
file(WRITE ${OUTPUT} "${content}")
