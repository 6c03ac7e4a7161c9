# zor_library(<name> [DIR <folder>] [LIBS ...])
# A static library of every .cpp under the folder (recursively). Sources are globbed so that adding a
# file needs no CMake edit. Headers are included from the project root ("platform/Encoding.h").
function(zor_library name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  zor_library_unity(${name} ${srcs})
endfunction()

# zor_library_unity(<target> <sources>...)
# With ZOR_UNITY_LIBS a library compiles its sources in batches of up to ZOR_UNITY_LIBS_SIZE (32), one
# translation unit per batch: a library source is a few hundred lines of its own inside tens of thousands
# of lines of standard and project headers, and the inline functions and templates those headers bring are
# instrumented and emitted once per translation unit, so a batch costs little more than one source (the
# game library's sources took 162 CPU-seconds in batches of eight, 132 in sixteen, 108 in 32). A smaller
# size (-DZOR_UNITY_LIBS_SIZE=8) recompiles less after an edit of one source. scripts/unity_groups.py puts two
# sources in one batch only when no name one declares with internal linkage (its anonymous namespace,
# `static` and `const` at namespace scope) is a name the other uses; a source that defines a macro or uses
# a using-directive at namespace scope compiles alone. The batches are made when CMake runs: after an edit
# that gives a source a file-local name another source of its batch also declares, the compiler names
# both places; running CMake again regroups them.
function(zor_library_unity target)
  if(NOT ZOR_UNITY_LIBS OR NOT Python3_EXECUTABLE)
    return()
  endif()
  list(SORT ARGN)
  # ZOR_UNITY_ALONE (set in the library's folder): header folders whose includers compile on their own.
  set(alone "")
  foreach(folder IN LISTS ZOR_UNITY_ALONE)
    list(APPEND alone --alone ${folder})
  endforeach()
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/unity_groups.py ${alone} ${ZOR_UNITY_LIBS_SIZE}
                          ${ARGN}
                  OUTPUT_VARIABLE groups RESULT_VARIABLE failed)
  if(failed)
    message(WARNING "${target}: scripts/unity_groups.py failed; its sources compile one by one")
    return()
  endif()
  string(REPLACE "\n" ";" groups "${groups}")
  foreach(line IN LISTS groups)
    if(line MATCHES "^([^ ]+) (.+)$")
      set_source_files_properties(${CMAKE_MATCH_2} TARGET_DIRECTORY ${target}
                                  PROPERTIES UNITY_GROUP "${target}_${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# zor_test_paths(): the library that tells the tests where the source and build folders are.
function(zor_test_paths)
  if(TARGET zor_test_paths)
    return()
  endif()
  file(WRITE ${PROJECT_BINARY_DIR}/generated/TestPaths.cpp.in
    "namespace zortest {\n"
    "const char* SourceDir() { return \"@PROJECT_SOURCE_DIR@\"; }\n"
    "const char* BinaryDir() { return \"@PROJECT_BINARY_DIR@\"; }\n"
    "}\n")
  configure_file(${PROJECT_BINARY_DIR}/generated/TestPaths.cpp.in ${PROJECT_BINARY_DIR}/generated/TestPaths.cpp @ONLY)
  add_library(zor_test_paths STATIC ${PROJECT_BINARY_DIR}/generated/TestPaths.cpp)
endfunction()

# zor_test_arguments(LIBS ... [SOURCES ...]): ARG_LIBS and ARG_SOURCES of a test folder's call, the folder's
# .cpp files when it names no sources.
macro(zor_test_arguments)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
endmacro()

# zor_test(<name> LIBS ... [SOURCES ...])
# A GoogleTest executable of every .cpp in the calling folder (or the given sources); each test suite is
# registered with CTest when the tests run (cmake/ZorTestSuites.cmake), so a new source or case needs no
# build change.
function(zor_test name)
  zor_test_arguments(${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zor_test_unity(${name})
  zor_test_program_setup(${name} ${ARG_LIBS})
endfunction()

# zor_test_program_setup(<target> <libraries>...)
# What every test program gets, whether of one test folder (zor_test) or of several (zor_test_program).
function(zor_test_program_setup name)
  set(libs ${ARGN})
  # The data layer's static copy links whole: features reach it only through its headers, so a static
  # link order cannot tell which of its objects a feature library pulled in after it needs.
  list(TRANSFORM libs REPLACE "^zor_datalayer_static$" "$<LINK_LIBRARY:WHOLE_ARCHIVE,zor_datalayer_static>")
  target_link_libraries(${name} PRIVATE ${libs} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  # The source and build folders come from one small generated object, not from the compile line, so
  # that two checkouts compile identical test objects and a compiler cache serves one from the other.
  zor_test_paths()
  target_link_libraries(${name} PRIVATE zor_test_paths)
  if(NOT ZOR_TEST_PCH)
    target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/common/TestPaths.h)
  endif()
  zor_test_precompiled(${name})
  zor_test_uninstrumented(${name})
  zor_test_without_debug_info(${name})
  zor_test_fixed_address(${name})
  zor_register_suites(${name})
endfunction()

# zor_test_program(<program>), zor_test_part(<program> LIBS ... [SOURCES ...]), zor_test_program_done(<program>)
# A test program made of several test folders. Most test folders hold two to six sources, and a program of
# its own cost each of them a batch (about five CPU-seconds of GoogleTest's and the project's headers and
# their templates whatever the number of sources: seven folders of two or three sources took 57 CPU-seconds
# as seven batches, 30 as one), a link of the sanitizer libraries and a start of the program to list its
# cases. The top test folder makes the program (zor_test_program), each folder adds its sources and the
# libraries they need (zor_test_part, in the folder's CMakeLists.txt; what the folder's tests need beyond
# that, a module built first or a path given as a definition, goes on the program), and
# zor_test_program_done links the program and sorts the sources into batches of up to 24 that several
# folders share (scripts/test_batches.py: a folder's sources stay together, and two folders share a batch
# only when no file-local name of one is declared by the other). Each suite still runs in its folder's
# working folder and only with suites of its folder in one process (cmake/ZorTestSuites.cmake, BY_FOLDER).
function(zor_test_program name)
  add_executable(${name})
endfunction()

function(zor_test_part program)
  zor_test_arguments(${ARGN})
  target_sources(${program} PRIVATE ${ARG_SOURCES})
  set_property(TARGET ${program} APPEND PROPERTY ZOR_PART_SOURCES ${ARG_SOURCES})
  set_property(TARGET ${program} APPEND PROPERTY ZOR_PART_LIBS ${ARG_LIBS})
endfunction()

function(zor_test_program_done name)
  get_target_property(sources ${name} ZOR_PART_SOURCES)
  get_target_property(libs ${name} ZOR_PART_LIBS)
  list(REMOVE_DUPLICATES libs)
  if(ZOR_UNITY_TESTS AND NOT Python3_EXECUTABLE)
    zor_test_unity(${name})
  elseif(ZOR_UNITY_TESTS)
    execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/test_batches.py 24 ${sources}
                    OUTPUT_VARIABLE groups ERROR_VARIABLE problem RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${name}: scripts/test_batches.py failed:\n${problem}")
    endif()
    string(REPLACE "\n" ";" groups "${groups}")
    foreach(line IN LISTS groups)
      if(line MATCHES "^([^ ]+) (.+)$")
        set_source_files_properties(${CMAKE_MATCH_2} PROPERTIES UNITY_GROUP "${name}_${CMAKE_MATCH_1}")
      endif()
    endforeach()
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  zor_test_program_setup(${name} ${libs})
endfunction()

# zor_test_unity(<target>)
# With ZOR_UNITY_TESTS a test program compiles its sources in batches of sixteen, one translation unit per
# batch: a test source is a few hundred lines of its own inside over a hundred thousand lines of
# GoogleTest, standard and project headers, and a batch's time is mostly those headers and the templates
# they instantiate, whatever the number of sources (two sources took 12 CPU-seconds, eight 15), so most
# programs compile as one batch. The sources of a batch share one namespace: two test sources of one folder
# may not define the same file-local helper (the compiler names both places when they do); shared helpers
# belong in the folder's fixture header.
function(zor_test_unity target)
  if(ZOR_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE 16)
    # A test fixture in a source's anonymous namespace is, inside a batch, one from an included file: GCC
    # warns that the test classes derived from it have internal linkage, which they have either way.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# zor_test_precompiled(<target>)
# With ZOR_TEST_PCH (on where no compiler cache is used: see the top CMakeLists.txt) the test programs share
# one precompiled header: tests/common/TestPaths.h (which every test source sees first), GoogleTest and the
# standard headers most tests include. A test batch read them anew each time: 7 to 13 % of its compile time
# (two batches measured side by side). The header is compiled once, in the object library
# zor_test_pch, with the test programs' own compile options: GCC uses a precompiled header only under the
# options it was made with (and otherwise reads the headers, and -Winvalid-pch says so). A test source
# still includes what it uses: without the option it compiles as before.
function(zor_test_precompiled target)
  if(NOT ZOR_TEST_PCH)
    return()
  endif()
  if(NOT TARGET zor_test_pch)
    file(WRITE ${PROJECT_BINARY_DIR}/generated/TestPch.cpp "// The test programs' precompiled header.\n")
    add_library(zor_test_pch OBJECT ${PROJECT_BINARY_DIR}/generated/TestPch.cpp)
    # Compiled as a program's sources are (-fPIE), not as a library's.
    set_target_properties(zor_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(zor_test_pch PRIVATE -fPIE)
    target_link_libraries(zor_test_pch PRIVATE GTest::gtest Threads::Threads)
    target_compile_definitions(zor_test_pch PRIVATE _REENTRANT)
    zor_test_uninstrumented(zor_test_pch)
    zor_test_without_debug_info(zor_test_pch)
    zor_test_unity(zor_test_pch)
    target_precompile_headers(zor_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/TestPaths.h
      <gtest/gtest.h> <algorithm> <array> <atomic> <chrono> <climits> <cmath> <cstdint> <cstdio> <cstdlib>
      <cstring> <ctime> <deque> <filesystem> <fstream> <functional> <iterator> <limits> <map> <memory> <set>
      <sstream> <string> <thread> <tuple> <utility> <vector>)
  endif()
  target_precompile_headers(${target} REUSE_FROM zor_test_pch)
  # The window library's compile options give the programs that link the host _REENTRANT, which the C
  # library's headers read: every test program and the header define it, so that one header serves all.
  target_compile_definitions(${target} PRIVATE _REENTRANT)
endfunction()

# zor_test_fixed_address(<target>)
# A sanitizer test program is linked at a fixed address (not position independent): as a position
# independent program it carried about a million relative relocations (vtables, the sanitizers' tables of
# globals and check sites) that the loader applied, page by page, at every start: 0.8 CPU-seconds before
# main, 0.5 without them, and the tests start a program for every suite.
function(zor_test_fixed_address target)
  if(ZOR_SANITIZE AND NOT ZOR_FUZZ)
    target_link_options(${target} PRIVATE -no-pie)
  endif()
endfunction()

# zor_test_uninstrumented(<target>)
# The sanitizer build compiles a test program's own sources without instrumentation: the faults the tests
# look for live in the libraries, which stay instrumented, and the program still links the sanitizers'
# run-time, so their reports (and LeakSanitizer's) keep coming. A test source compiles in about two thirds
# of the time.
function(zor_test_uninstrumented target)
  if(ZOR_SANITIZE AND NOT ZOR_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
  endif()
endfunction()

# zor_test_without_debug_info(<target>)
# The sanitizer build compiles a test program's own sources without debug information: a failed check
# names its file and line itself, and a sanitizer report's frames in the libraries keep theirs. The test
# sources compile in about a twentieth less time (381 CPU-seconds with line tables, 361 without, the
# precompiled header included) and their objects are half the size for the link.
function(zor_test_without_debug_info target)
  if(ZOR_SANITIZE AND NOT ZOR_FUZZ)
    target_compile_options(${target} PRIVATE -g0)
  endif()
endfunction()

# zor_register_suites(<target>)
# One CTest test per GoogleTest suite of the program, listed when CTest runs (as gtest_discover_tests'
# PRE_TEST mode does per case).
function(zor_register_suites name)
  # intercept_tls_get_addr=0: the sanitizer run-time of GCC 12 guesses the extent of each dynamic
  # thread-local block it sees a thread touch, and takes a block that starts 16 bytes past a 4096-byte
  # boundary for one with a {size, start} header in front; for a block the C library took from malloc
  # that header is the allocator's own, and LeakSanitizer's exit check scans from a small "start" and
  # dies ("Tracer caught signal 11"), with no leak verdict. The shell module's libraries allocate such
  # blocks when the module is unloaded (libgnutls' destructors), and where one lands follows from all
  # that was allocated before, so one run in about 128 ended so. zorhost carries the same default itself
  # (host/SanitizerDefaults.cpp), where the reason is told in full; the tests' programs load and unload
  # the module in their own process. The check still scans the blocks, as it scans every chunk the
  # dynamic loader allocated (use_ld_allocations), so what they point to is not reported as leaked.
  # quarantine_size_mb=64: freed memory is held back from reuse for the last 64 MB freed instead of 256. A
  # case that starts the shell allocates and frees a few hundred MB, and with the larger quarantine most
  # of it came from pages never touched before, each a page fault: a dialog suite's process took 12 % less
  # time (CharHeadTest 5.9 s to 5.2 s; MallTest's page faults 156,000 to 105,000). A use after free is still
  # caught while the block is among the last 64 MB freed: a handler or a frame after the free, not a case
  # after it.
  # malloc_context_size=10: each allocation and each free records the ten innermost frames of its call
  # stack instead of thirty. Recording the stack (walking it and storing it in the sanitizer's stack table)
  # was a fifth of what an allocation cost; a dialog suite's process took about a tenth less time
  # (CharHeadTest 4.4 s to 3.9 s, MallTest 7.5 s to 6.8 s, alternating on one core). A report still shows
  # where the block was allocated and freed; only the outer callers of those two places are cut. The
  # stack of the faulty access itself is whole.
  set(environment
      "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0:quarantine_size_mb=64:malloc_context_size=10;UBSAN_OPTIONS=print_stacktrace=1;TZ=UTC")
  # A program of several test folders runs each folder's suites in that folder's working folder.
  set(by_folder "")
  get_target_property(parts ${name} ZOR_PART_SOURCES)
  if(parts)
    set(by_folder BY_FOLDER)
  endif()
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(tests_file ${base}_suites.cmake)
  set(listing_file ${base}_cases.txt)
  set(script ${PROJECT_SOURCE_DIR}/cmake/ZorTestSuites.cmake)
  # The program lists its cases right after it links, while the build goes on with other steps: CTest's
  # first run of a clean tree would otherwise start each sanitizer program once more, one after another,
  # before any test runs.
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DOUTPUT=${listing_file}
            -DWORKING_DIR=${CMAKE_CURRENT_BINARY_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/ZorListCases.cmake
    VERBATIM)
  string(CONCAT content
    "if(EXISTS [==[$<TARGET_FILE:${name}>]==])\n"
    "  if(NOT EXISTS [==[${tests_file}]==] OR\n"
    "     NOT [==[${tests_file}]==] IS_NEWER_THAN [==[$<TARGET_FILE:${name}>]==] OR\n"
    "     NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${script}]==] OR\n"
    "     NOT [==[${tests_file}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "    include([==[${script}]==])\n"
    "    zor_write_suite_tests([==[$<TARGET_FILE:${name}>]==] [==[${tests_file}]==]\n"
    "                          [==[${CMAKE_CURRENT_BINARY_DIR}]==] [==[${environment}]==]\n"
    "                          [==[${listing_file}]==] ${by_folder})\n"
    "  endif()\n"
    "  include([==[${tests_file}]==])\n"
    "else()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
    "endif()\n")
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
