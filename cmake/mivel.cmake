# Helpers shared by every folder: one library per folder of sources, one test binary per folder of tests.

# mivel_library(NAME DIRS dir... [EXCLUDE dir...] [DEPS dep...]): a static library from every .cpp under the DIRS
# (relative to the project root) but not under an EXCLUDE folder, which is another library's. A folder that has
# no sources yet gives an interface library, so dependents still configure.
function(mivel_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    foreach(dir IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# Every test file parses the test framework's headers; parsing them once per binary saves a good part of the test
# build on a small machine. Only headers that never change with our code, so an edit rebuilds no more than before.
function(mivel_test_headers name)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <algorithm> <functional> <memory>
                                              <string> <vector>)
endfunction()

# mivel_tests(NAME DIR [DEPS ...]): a GoogleTest binary from every .cpp under tests/DIR, registered with CTest.
function(mivel_tests name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    # Every binary resets the process-wide objects between its tests and fails a test on an unexpected error log.
    add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/BetweenTests.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN} eng_base GTest::gtest GTest::gtest_main GTest::gmock
                                          Threads::Threads)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE MIVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               MIVEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
    mivel_test_headers(${name})
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
