# Run by ctest before the tests (see vellora_add_test_executable): lists the cases of a GoogleTest
# executable and writes CTEST_FILE with one test per suite, run as --gtest_filter=<suite>.*
#
# A case a test of its own would start the sanitizer executable once per case, and its start-up
# (the instrumented Qt libraries, the platform plugin, the fonts) costs more CPU than most cases.
# A suite shares that start-up among its cases and is still small enough to spread over the cores.
#
# Variables: EXECUTABLE, CTEST_FILE, TIMEOUT (seconds the listing may take), PROPERTIES (a list of
# test properties and values, as set_tests_properties takes them).

execute_process(
  COMMAND "${EXECUTABLE}" --gtest_list_tests
  TIMEOUT ${TIMEOUT}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${EXECUTABLE} failed (${result}):\n${listing}\n${errors}")
endif()

set(properties)
foreach(value IN LISTS PROPERTIES)
  string(APPEND properties " [==[${value}]==]")
endforeach()

set(script)
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suites start in the first column ("Suite." or "Instance/Suite.  # TypeParam..."), cases are
  # indented below them.
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([==[${suite}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES${properties})\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
