# zor_list_cases(<program> <working folder> <listing variable> <result variable> <errors variable>)
# Asks a GoogleTest program for its cases: what --gtest_list_tests prints, with a line "@ <folder>" after
# each suite's line naming the source folder of the suite's first case (from the JSON form of the same
# listing). A program made of several test folders runs each suite in its own folder's working folder and
# never in one process with another folder's suites (cmake/ZorTestSuites.cmake): the suites of one folder
# may share state a fixture sets up once, as when the folder was a program of its own.
function(zor_list_cases program working_dir listing_var result_var errors_var)
  # Named after the program: the programs of one folder list their cases side by side after their links.
  get_filename_component(name "${program}" NAME)
  string(RANDOM LENGTH 12 tag)
  set(json "${working_dir}/.cases-${name}-${tag}.json")
  # Listing runs no case: the leak check at exit would only scan the start-up's memory.
  set(ENV{ASAN_OPTIONS} "detect_leaks=0")
  execute_process(COMMAND "${program}" --gtest_list_tests "--gtest_output=json:${json}"
    WORKING_DIRECTORY "${working_dir}"
    TIMEOUT 60
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${errors_var} "${errors}" PARENT_SCOPE)
  if(NOT result EQUAL 0 OR NOT EXISTS "${json}")
    file(REMOVE "${json}")
    set(${listing_var} "${listing}" PARENT_SCOPE)
    return()
  endif()
  file(READ "${json}" cases)
  file(REMOVE "${json}")
  # The JSON listing's suite names stand six spaces in, its cases' files ten.
  string(REGEX MATCHALL "\n      \"name\": \"[^\"\n]*\"|\n          \"file\": \"[^\"\n]*\"" entries "${cases}")
  set(suite "")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^\n      \"name\": \"(.*)\"$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(entry MATCHES "^\n          \"file\": \"(.*)\"$" AND suite AND NOT DEFINED folder_${suite})
      string(REPLACE "\\/" "/" file "${CMAKE_MATCH_1}")
      get_filename_component(folder_${suite} "${file}" DIRECTORY)
    endif()
  endforeach()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(annotated "")
  foreach(line IN LISTS lines)
    string(APPEND annotated "${line}\n")
    if(line MATCHES "^([^ #]+)\\.")
      if(DEFINED folder_${CMAKE_MATCH_1})
        string(APPEND annotated "@ ${folder_${CMAKE_MATCH_1}}\n")
      endif()
    endif()
  endforeach()
  set(${listing_var} "${annotated}" PARENT_SCOPE)
endfunction()
