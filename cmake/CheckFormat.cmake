# cmake -DCLANG_FORMAT=... -DSOURCE_DIR=... -P CheckFormat.cmake
# Fails, naming each file, when clang-format (with the repository's .clang-format) would
# change a tracked C++ source. Without git (an unpacked archive), every C++ source under
# the source folders counts as tracked.
cmake_minimum_required(VERSION 3.22)
find_package(Git QUIET)
set(files "")
if(GIT_FOUND AND EXISTS ${SOURCE_DIR}/.git)
    execute_process(
        COMMAND ${GIT_EXECUTABLE} ls-files -- *.cpp *.h *.hpp *.cc
        WORKING_DIRECTORY ${SOURCE_DIR}
        OUTPUT_VARIABLE listed
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}")
    endif()
    string(REPLACE "\n" ";" files "${listed}")
else()
    foreach(folder src tests bench fuzz)
        file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR}
            ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
        list(APPEND files ${found})
    endforeach()
endif()
list(FILTER files EXCLUDE REGEX "^$")
list(LENGTH files count)
if(count EQUAL 0)
    message(FATAL_ERROR "No C++ sources found under ${SOURCE_DIR}")
endif()

# One run over all files; --dry-run names each place it would change as FILE:LINE:COL.
execute_process(
    COMMAND ${CLANG_FORMAT} --style=file --dry-run ${files}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE status
    OUTPUT_QUIET
    ERROR_VARIABLE report)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CLANG_FORMAT} failed:\n${report}")
endif()
string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: [a-z]+: code should be clang-formatted" places
    "${report}")
set(unformatted "")
foreach(place ${places})
    string(REGEX REPLACE ":[0-9]+:[0-9]+: [a-z]+: code should be clang-formatted$" "" file "${place}")
    list(APPEND unformatted ${file})
endforeach()
list(REMOVE_DUPLICATES unformatted)

if(unformatted)
    list(LENGTH unformatted bad)
    list(JOIN unformatted "\n  " listing)
    message(FATAL_ERROR
        "clang-format would change ${bad} of ${count} files (run clang-format -i on them):\n"
        "  ${listing}")
endif()
message(STATUS "All ${count} C++ sources are formatted")
