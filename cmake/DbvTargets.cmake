# Common compile settings and helpers for the project's targets.

add_library(dbv_warnings INTERFACE)
target_compile_options(dbv_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
if(DBV_WERROR)
  target_compile_options(dbv_warnings INTERFACE -Werror)
endif()
# GCC 12 reports a false -Wrestrict inside std::string's operator+ at -O2/-O3
# (GCC bug 105329); it would fail optimised builds with -Werror.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(dbv_warnings INTERFACE -Wno-restrict)
endif()

if(DBV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${CMAKE_BINARY_DIR}/generated/dbv/version.h @ONLY)

# dbv_engine_library(NAME DIR [DEPS ...]): a static library of every .cpp in
# src/DIR (sub-folders included, views excluded). Engine libraries never link Qt.
function(dbv_engine_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/views/")
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
  if(sources)
    target_link_libraries(${name} PRIVATE dbv_warnings)
  endif()
endfunction()

# dbv_test(NAME DIR LIBS... [TEST_FILTER FILTER]): one GoogleTest program of
# every .cpp in tests/DIR, each of its test cases a ctest entry of its own
# ("NAME.Suite.Test", found when ctest runs); TEST_FILTER leaves some out.
include(GoogleTest)
function(dbv_test name dir)
  cmake_parse_arguments(ARG "" "TEST_FILTER" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_UNPARSED_ARGUMENTS} dbv_test_support GTest::gtest GTest::gmock
                                        GTest::gtest_main dbv_warnings)
  target_compile_definitions(${name} PRIVATE DBV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(filter)
  if(ARG_TEST_FILTER)
    set(filter TEST_FILTER ${ARG_TEST_FILTER})
  endif()
  gtest_discover_tests(${name} TEST_PREFIX ${name}. ${filter} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()

# dbv_autogen_follows_sources(TARGET SOURCES): the moc step of a target
# follows its own dependency file, which does not see a source or header
# added after the first build. When the target's list of sources changes
# (a globbed folder got a file, so CMake runs again), the step's stamp is
# removed so that it runs again.
function(dbv_autogen_follows_sources target sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL "${sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${list_file} "${sources}")
  endif()
endfunction()
