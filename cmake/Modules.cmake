# heist_module(name dir deps...): a static library of every .cpp below dir
# (an interface library while the folder holds headers only), and, when
# tests/<dir> holds tests, a GoogleTest executable test_<name> run by ctest.
include(GoogleTest)

function(heist_module name dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(_src)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_compile_options(${name} PRIVATE ${HEIST_WARNINGS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  set_property(GLOBAL APPEND PROPERTY HEIST_MODULES ${name})

  if(HEIST_TESTS)
    file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(_tests)
      add_executable(test_${name} ${_tests})
      target_link_libraries(test_${name} PRIVATE ${name} heist_test_support GTest::gtest GTest::gmock)
      target_compile_options(test_${name} PRIVATE ${HEIST_WARNINGS})
      gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "HEIST_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    endif()
  endif()
endfunction()

if(HEIST_TESTS)
  file(GLOB_RECURSE _support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  add_library(heist_test_support STATIC ${_support} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(heist_test_support PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(heist_test_support PUBLIC GTest::gtest GTest::gtest_main)
endif()
