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
      target_link_libraries(test_${name} PRIVATE heist_test_support ${name} GTest::gtest GTest::gmock)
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

# heist_multi_module(name DIRS a b ... DEPS x y ...): one library over several
# folders that call each other (the game and the services SDK meet both ways:
# remote configuration writes the game's configuration, the game sends its
# analytics through the SDK's facade); a test executable per folder.
function(heist_multi_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(_src)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE _s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND _src ${_s})
  endforeach()
  add_library(${name} STATIC ${_src} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  target_compile_options(${name} PRIVATE ${HEIST_WARNINGS})
  set_property(GLOBAL APPEND PROPERTY HEIST_MODULES ${name})
  if(HEIST_TESTS)
    foreach(d ${M_DIRS})
      file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/*.cpp)
      if(_tests)
        string(REPLACE "/" "_" _t ${d})
        add_executable(test_${_t} ${_tests})
        target_link_libraries(test_${_t} PRIVATE heist_test_support ${name} GTest::gtest GTest::gmock)
        target_compile_options(test_${_t} PRIVATE ${HEIST_WARNINGS})
        gtest_discover_tests(test_${_t} DISCOVERY_TIMEOUT 60
          PROPERTIES ENVIRONMENT "HEIST_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
      endif()
    endforeach()
  endif()
endfunction()
