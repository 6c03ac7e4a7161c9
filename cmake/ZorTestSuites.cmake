# Run by CTest (through the test folder's TEST_INCLUDE_FILES) before the tests run: lists the cases of a
# GoogleTest program and writes one CTest test per test suite, "<Suite>.*", that runs the suite's cases in
# one process. A sanitizer program costs about as much to start as a short test case, so one process per
# suite instead of per case saves most of that; the output still names each case that failed.
#
# zor_write_suite_tests(<program> <tests file> <working folder> <environment>)
cmake_policy(PUSH)
cmake_policy(VERSION 3.20)
function(zor_write_suite_tests program tests_file working_dir environment)
  execute_process(COMMAND "${program}" --gtest_list_tests
    WORKING_DIRECTORY "${working_dir}"
    TIMEOUT 60
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
  endif()

  # A suite's whole run skipped (GTEST_SKIP in every case and no failure) counts as skipped: the summary
  # then ends with the list of skipped cases.
  set(skip_regex "\\[  PASSED  \\] 0 tests\\.\n\\[  SKIPPED \\] [0-9]+ tests?, listed below:\n(\\[  SKIPPED \\] [^\n]*\n)*$")

  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(script "")
  set(seen "")
  foreach(line IN LISTS lines)
    # Suite lines start in the first column ("Suite." or "Prefix/Suite.  # TypeParam = ..."); case lines
    # are indented.
    if(line STREQUAL "" OR line MATCHES "^ " OR NOT line MATCHES "^([^ #]+)\\.")
      continue()
    endif()
    set(suite "${CMAKE_MATCH_1}")
    if(suite IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${suite}")
    set(cases_${suite} 0)
  endforeach()
  # Count each suite's cases: a suite gets the time of as many cases as it holds (the time a case had as
  # a test of its own, 300 s as in scripts/test.sh).
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #]+)\\.")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  [^ ]" AND suite)
      math(EXPR cases_${suite} "${cases_${suite}} + 1")
    endif()
  endforeach()
  foreach(suite IN LISTS seen)
    math(EXPR timeout "300 * ${cases_${suite}}")
    if(timeout LESS 300)
      set(timeout 300)
    endif()
    string(APPEND script
      "add_test([==[${suite}.*]==] [==[${program}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}.*]==] PROPERTIES WORKING_DIRECTORY [==[${working_dir}]==]\n"
      "  TIMEOUT ${timeout}\n"
      "  SKIP_REGULAR_EXPRESSION [==[${skip_regex}]==]\n"
      "  ENVIRONMENT [==[${environment}]==])\n")
  endforeach()
  if(NOT seen)
    string(APPEND script "add_test([==[${program}.lists_no_tests]==] [==[${program}]==] --gtest_list_tests)\n"
                         "set_tests_properties([==[${program}.lists_no_tests]==] PROPERTIES WILL_FAIL TRUE)\n")
  endif()
  file(WRITE "${tests_file}" "${script}")
endfunction()
cmake_policy(POP)
