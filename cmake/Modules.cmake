# How the tree becomes libraries and test executables.
#
# heist_module(name dir deps...): an engine module, a static library of every
# .cpp below dir (an interface library while the folder holds headers only);
# when tests/<dir> holds tests, a GoogleTest executable test_<name>.
#
# heist_floor(name DIRS a b ... DEPS x y ... TESTS t ... [HARNESS]): one floor
# of the game, a static library over its folders that links only the floors
# below it (DEPS). Each TESTS folder below tests/ becomes one executable
# (tests/a/b -> test_a_b) that links this floor, what lies below it and the
# test support, and nothing above: a call that runs up a floor fails to link.
# HARNESS gives the executables the game harness (tests/support/GameHarness.h),
# which boots the authored content; only the content floor may ask for it.
include(GoogleTest)

function(heist_test_executable name)
  cmake_parse_arguments(T "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LINK} GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${HEIST_WARNINGS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HEIST_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

function(heist_library name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS" ${ARGN})
  set(_src)
  foreach(d ${L_DIRS})
    file(GLOB_RECURSE _s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND _src ${_s})
  endforeach()
  if(_src)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    target_compile_options(${name} PRIVATE ${HEIST_WARNINGS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY HEIST_MODULES ${name})
endfunction()

function(heist_module name dir)
  heist_library(${name} DIRS ${dir} DEPS ${ARGN})
  if(HEIST_TESTS)
    file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(_tests)
      heist_test_executable(test_${name} SOURCES ${_tests} LINK heist_test_support ${name})
    endif()
  endif()
endfunction()

function(heist_floor name)
  cmake_parse_arguments(F "HARNESS" "" "DIRS;DEPS;TESTS" ${ARGN})
  heist_library(${name} DIRS ${F_DIRS} DEPS ${F_DEPS})
  if(HEIST_TESTS)
    set(_support heist_test_support)
    if(F_HARNESS)
      set(_support heist_test_harness)
    endif()
    foreach(d ${F_TESTS})
      file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/*.cpp)
      if(_tests)
        string(REPLACE "/" "_" _t ${d})
        heist_test_executable(test_${_t} SOURCES ${_tests} LINK ${_support} ${name})
      endif()
    endforeach()
  endif()
endfunction()

# The test support, in two parts. The engine part (fixtures, picture
# comparison, the engine harness) stands on the engine alone; the game
# harness boots the authored content, so it stands on the content floor and
# only the content floor's tests link it. A new .cpp in tests/support joins
# the engine part unless listed here.
set(HEIST_HARNESS_SOURCES ${CMAKE_SOURCE_DIR}/tests/support/GameHarness.cpp)

function(heist_test_support_engine)
  file(GLOB _support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  list(REMOVE_ITEM _support ${HEIST_HARNESS_SOURCES})
  add_library(heist_test_support STATIC ${_support} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(heist_test_support PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(heist_test_support PUBLIC engine_app GTest::gtest GTest::gtest_main)
  target_compile_options(heist_test_support PRIVATE ${HEIST_WARNINGS})
endfunction()

function(heist_test_support_harness)
  add_library(heist_test_harness STATIC ${HEIST_HARNESS_SOURCES})
  target_link_libraries(heist_test_harness PUBLIC heist_test_support heist_content)
  target_compile_options(heist_test_harness PRIVATE ${HEIST_WARNINGS})
endfunction()
