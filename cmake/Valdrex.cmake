# Helpers that turn a folder of sources into a target. Folders grow file by file, so sources are globbed
# (CONFIGURE_DEPENDS re-globs on every build); a folder without sources yet becomes an empty interface target.

# valdrex_static(NAME DIRS d... [DEPS ...]): a static, position-independent library of the folders' *.cpp.
function(valdrex_static name)
    cmake_parse_arguments(V "" "" "DIRS;DEPS" ${ARGN})
    set(srcs "")
    foreach(d ${V_DIRS})
        file(GLOB s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
        list(APPEND srcs ${s})
    endforeach()
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${V_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${V_DEPS})
    endif()
endfunction()

# valdrex_shared(NAME DIRS... DEPS ...): a shared library of the sources of the given folders.
function(valdrex_shared name)
    cmake_parse_arguments(V "" "" "DIRS;DEPS" ${ARGN})
    set(srcs "")
    foreach(d ${V_DIRS})
        file(GLOB s CONFIGURE_DEPENDS ${d}/*.cpp)
        list(APPEND srcs ${s})
    endforeach()
    if(NOT srcs)
        set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    add_library(${name} SHARED ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${V_DEPS})
endfunction()

# valdrex_test(DIR [HARNESS] DEPS ...): one GoogleTest program of the tests in DIR, registered with CTest.
# HARNESS adds the headless test harness of tests/support.
function(valdrex_test dir)
    cmake_parse_arguments(V "HARNESS" "" "DEPS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    if(NOT srcs)
        return()
    endif()
    string(REPLACE "/" "_" tname "test_${dir}")
    if(V_HARNESS)
        file(GLOB hsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
        list(APPEND srcs ${hsrcs})
    endif()
    add_executable(${tname} ${srcs})
    target_include_directories(${tname} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${tname} PRIVATE ${V_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_compile_definitions(${tname} PRIVATE
        VALDREX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        VALDREX_BINARY_DIR="${PROJECT_BINARY_DIR}"
        VALDREX_TEST_OUTPUT="${PROJECT_BINARY_DIR}/test-output")
    gtest_discover_tests(${tname} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        PROPERTIES ENVIRONMENT "VALDREX_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output")
endfunction()

# valdrex_bench(NAME SOURCES... DEPS ...)
function(valdrex_bench name)
    cmake_parse_arguments(V "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${V_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${V_DEPS} benchmark::benchmark Threads::Threads)
endfunction()
