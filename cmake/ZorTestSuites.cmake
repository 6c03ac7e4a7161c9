# Run by CTest (through the test folder's TEST_INCLUDE_FILES) before the tests run: lists the cases of a
# GoogleTest program and writes CTest tests that each run several cases of one suite in one process. A
# sanitizer program costs about as much to start as a short test case, so a process per few cases instead
# of per case saves most of that; the output still names each case that failed.
#
# zor_write_suite_tests(<program> <tests file> <working folder> <environment> <listing file>)
# The listing file is what the program printed for --gtest_list_tests when it was linked
# (cmake/ZorListCases.cmake); without one newer than the program, the program is asked here.
#
# With BY_FOLDER (a program of several test folders) each suite runs in the working folder of its source
# folder (<working folder>/<folder's name>), and only with suites of the same folder.
cmake_policy(PUSH)
cmake_policy(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/ZorCaseListing.cmake)
function(zor_write_suite_tests program tests_file working_dir environment listing_file)
  set(by_folder FALSE)
  if("${ARGN}" STREQUAL "BY_FOLDER")
    set(by_folder TRUE)
  endif()
  if(EXISTS "${listing_file}" AND "${listing_file}" IS_NEWER_THAN "${program}")
    file(READ "${listing_file}" listing)
  else()
    zor_list_cases("${program}" "${working_dir}" listing result errors)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${program} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
    endif()
  endif()

  # A suite's whole run skipped (GTEST_SKIP in every case and no failure) counts as skipped: the summary
  # then ends with the list of skipped cases.
  set(skip_regex "\\[  PASSED  \\] 0 tests\\.\n\\[  SKIPPED \\] [0-9]+ tests?, listed below:\n(\\[  SKIPPED \\] [^\n]*\n)*$")

  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  # The cases of each suite, in the program's order. Suite lines start in the first column ("Suite." or
  # "Prefix/Suite.  # TypeParam = ..."); case lines are indented ("  Case" or "  Case/0  # GetParam() = ...").
  set(seen "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^@ (.+)$" AND suite)
      set(folder_${suite} "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^([^ #]+)\\.")
      set(suite "${CMAKE_MATCH_1}")
      if(NOT suite IN_LIST seen)
        list(APPEND seen "${suite}")
        set(cases_${suite} "")
      endif()
    elseif(line MATCHES "^  ([^ #]+)" AND suite)
      list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
    endif()
  endforeach()

  # A suite of up to 32 cases runs as one test, "<Suite>.*", together with the suites after it in the
  # program while they come to at most 32 cases ("<A>.*:<B>.*"); a larger suite runs in parts of up to 32
  # cases, "<Suite>.part<n>", so that no one process holds the others up at the end of a parallel run. A
  # value-parameterized suite ("Prefix/Suite": a scenario or a data set per case, each a long case) runs
  # eight cases a test, named after them ("<Suite>.<Case>/<a>,<b>,...", so that `ctest -R` finds each
  # case by its name): one start of the program, its copy of the sample client and its exit scan for eight
  # scenarios instead of one, and still enough long tests to keep every core busy to the end. A test of one
  # case gets 300 s, as in scripts/test.sh; each further case adds 60 s, so that a case that hangs holds a
  # CI run up for minutes, not for most of an hour.
  # The first case of a shell program's process costs about half a second more than the next (the
  # program's start, its pristine copy of the sample client, the first start of the shell, the exit scan):
  # 16 cases a process (4 long ones) paid that half as often again.
  set(cases_per_process 32)
  set(long_cases_per_process 8)
  set(script "")
  set(group_filter "")
  set(group_size 0)
  set(group_dir "")
  # A clean tree has no record of the tests' times, so CTest starts them in the order of their COST: the
  # long ones first (a scenario or data set per case, the window tests, which run in real time under a
  # virtual X server), so that none of them starts last and holds the end of a parallel run.
  macro(zor_emit_test name filter size)
    math(EXPR timeout "240 + 60 * ${size}")
    set(cost ${size})
    if("${filter}" MATCHES "^[^:]*/")
      # Each long case keeps the 300 s it had as a test of its own.
      math(EXPR cost "40 * ${size}")
      math(EXPR timeout "300 * ${size}")
    endif()
    if("${filter}" MATCHES "^Window")
      # A road walked in real time: the minutes the whole suite had as one test.
      set(cost 200)
      set(timeout 600)
    endif()
    string(APPEND script
      "add_test([==[${name}]==] [==[${program}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${test_dir}]==]\n"
      "  TIMEOUT ${timeout} COST ${cost}\n"
      "  SKIP_REGULAR_EXPRESSION [==[${skip_regex}]==]\n"
      "  ENVIRONMENT [==[${environment}]==])\n")
  endmacro()
  macro(zor_emit_group)
    if(group_size GREATER 0)
      set(test_dir "${group_dir}")
      zor_emit_test("${group_filter}" "${group_filter}" ${group_size})
    endif()
    set(group_filter "")
    set(group_size 0)
  endmacro()
  foreach(suite IN LISTS seen)
    set(cases ${cases_${suite}})
    list(LENGTH cases count)
    set(suite_dir "${working_dir}")
    if(by_folder AND DEFINED folder_${suite})
      get_filename_component(folder_name "${folder_${suite}}" NAME)
      set(suite_dir "${working_dir}/${folder_name}")
    endif()
    # A window suite's cases run a person's road in real time under a virtual X server, each for up to
    # minutes while a core has little to do: each case is a test of its own ("WindowTest.<Case>"), so
    # that they wait side by side beside the other tests instead of one after another in one process.
    set(alone FALSE)
    if(suite MATCHES "^Window")
      set(alone TRUE)
    endif()
    if(NOT suite MATCHES "/" AND NOT alone AND count LESS_EQUAL ${cases_per_process})
      math(EXPR together "${group_size} + ${count}")
      if(together GREATER ${cases_per_process} OR NOT suite_dir STREQUAL group_dir)
        zor_emit_group()
      endif()
      set(group_dir "${suite_dir}")
      if(group_size GREATER 0)
        string(APPEND group_filter ":")
      endif()
      string(APPEND group_filter "${suite}.*")
      math(EXPR group_size "${group_size} + ${count}")
      continue()
    endif()
    zor_emit_group()
    set(test_dir "${suite_dir}")
    set(per_test ${cases_per_process})
    if(suite MATCHES "/")
      set(per_test ${long_cases_per_process})
    elseif(alone)
      set(per_test 1)
    endif()
    set(first 0)
    set(part 1)
    while(first LESS count)
      math(EXPR rest "${count} - ${first}")
      set(size ${per_test})
      if(rest LESS size)
        set(size ${rest})
      endif()
      list(SUBLIST cases ${first} ${size} chunk)
      if(suite MATCHES "/")
        # "Case/a", "Case/b": the test is "<Suite>.Case/a,b"; cases of another name start another list.
        set(name "")
        set(last_stem "")
        foreach(one IN LISTS chunk)
          if(one MATCHES "^(.*)/([^/]*)$" AND CMAKE_MATCH_1 STREQUAL last_stem)
            string(APPEND name ",${CMAKE_MATCH_2}")
          else()
            if(one MATCHES "^(.*)/([^/]*)$")
              set(last_stem "${CMAKE_MATCH_1}")
            endif()
            if(name)
              string(APPEND name ",")
            endif()
            string(APPEND name "${one}")
          endif()
        endforeach()
        list(TRANSFORM chunk PREPEND "${suite}.")
        list(JOIN chunk ":" filter)
        zor_emit_test("${suite}.${name}" "${filter}" ${size})
      elseif(alone)
        zor_emit_test("${suite}.${chunk}" "${suite}.${chunk}" 1)
      else()
        list(TRANSFORM chunk PREPEND "${suite}.")
        list(JOIN chunk ":" filter)
        zor_emit_test("${suite}.part${part}" "${filter}" ${size})
      endif()
      math(EXPR first "${first} + ${size}")
      math(EXPR part "${part} + 1")
    endwhile()
  endforeach()
  zor_emit_group()
  if(NOT seen)
    string(APPEND script "add_test([==[${program}.lists_no_tests]==] [==[${program}]==] --gtest_list_tests)\n"
                         "set_tests_properties([==[${program}.lists_no_tests]==] PROPERTIES WILL_FAIL TRUE)\n")
  endif()
  file(WRITE "${tests_file}" "${script}")
endfunction()
cmake_policy(POP)
