# Run after a test program links: writes the cases it lists (--gtest_list_tests) to OUTPUT, which CTest's
# registration of the program's suites reads (cmake/ZorTestSuites.cmake). A program that cannot list its
# cases leaves no file, and CTest asks it again and reports why.
#
# cmake -DPROGRAM=<program> -DOUTPUT=<file> -DWORKING_DIR=<folder> -P ZorListCases.cmake
file(REMOVE "${OUTPUT}")
# Listing runs no case: the leak check at exit would only scan the start-up's memory.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result)
if(result EQUAL 0)
  file(WRITE "${OUTPUT}.part" "${listing}")
  file(RENAME "${OUTPUT}.part" "${OUTPUT}")
endif()
