# Run after a test program links: writes the cases it lists (cmake/ZorCaseListing.cmake) to OUTPUT, which
# CTest's registration of the program's suites reads (cmake/ZorTestSuites.cmake). A program that cannot
# list its cases leaves no file, and CTest asks it again and reports why.
#
# cmake -DPROGRAM=<program> -DOUTPUT=<file> -DWORKING_DIR=<folder> -P ZorListCases.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ZorCaseListing.cmake)
file(REMOVE "${OUTPUT}")
zor_list_cases("${PROGRAM}" "${WORKING_DIR}" listing result errors)
if(result EQUAL 0)
  file(WRITE "${OUTPUT}.part" "${listing}")
  file(RENAME "${OUTPUT}.part" "${OUTPUT}")
endif()
