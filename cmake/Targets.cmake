# Executables: the game, and the benchmarks.
get_property(_modules GLOBAL PROPERTY HEIST_MODULES)

file(GLOB_RECURSE _app CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
add_executable(heist ${_app})
target_link_libraries(heist PRIVATE ${_modules})
target_compile_options(heist PRIVATE ${HEIST_WARNINGS})
target_compile_definitions(heist PRIVATE HEIST_VERSION="${PROJECT_VERSION}")

if(HEIST_BENCH)
  file(GLOB_RECURSE _bench CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  if(_bench)
    add_executable(heist-bench ${_bench})
    target_link_libraries(heist-bench PRIVATE ${_modules} benchmark::benchmark benchmark::benchmark_main)
    target_compile_options(heist-bench PRIVATE ${HEIST_WARNINGS})
  endif()
endif()

# Debian's cpp-httplib is a compiled library (the header only declares), and
# its flags pick the class layout: the net tests' loopback server needs both.
if(TARGET test_engine_net)
  target_link_libraries(test_engine_net PRIVATE PkgConfig::HTTPLIB)
endif()

# The services tests boot remote configuration against a loopback server.
if(TARGET test_services)
  target_link_libraries(test_services PRIVATE PkgConfig::HTTPLIB)
endif()

# The pointer click table holds presses over tweened buttons and real 2D and 3D colliders.
if(TARGET test_engine_ui)
  target_link_libraries(test_engine_ui PRIVATE engine_tween engine_extras)
endif()

# The misbehaving remote-configuration server of the reliability suite
# (tests/reliability/run); cpp-httplib, as the loopback servers of the tests.
if(HEIST_TESTS)
  add_executable(heist-faultserver ${CMAKE_SOURCE_DIR}/tests/reliability/FaultServer.cpp)
  target_link_libraries(heist-faultserver PRIVATE PkgConfig::HTTPLIB Threads::Threads)
  target_compile_options(heist-faultserver PRIVATE ${HEIST_WARNINGS})
endif()

# Fuzz targets: each tests/fuzz/Fuzz<File>.cpp is fuzz_<name> on the parsers
# it names. Under the fuzz preset (clang-14, HEIST_FUZZ) they are libFuzzer
# executables built from the parsers' own sources over the engine modules
# they stand on (not whole floors: a short build); in the test build a plain
# driver links the same file with the floor and replays its corpus
# (tests/fuzz/corpus/fuzz_<name>/) as one test each.
set(_gameconfig game/Config/GameConfig.cpp game/Level/LevelIDs.cpp game/Managers/MiniGameTypes.cpp)
set(HEIST_FUZZ_level_order_SOURCES ${_gameconfig})
set(HEIST_FUZZ_level_order_MODULES engine_core)
set(HEIST_FUZZ_level_order_FLOOR heist_game)
set(HEIST_FUZZ_remote_config_SOURCES sdks/firebase/RemoteConfig.cpp engine/app/Application.cpp ${_gameconfig})
set(HEIST_FUZZ_remote_config_MODULES engine_time engine_net engine_store engine_core)
set(HEIST_FUZZ_remote_config_FLOOR heist_game)
set(HEIST_FUZZ_deep_link_SOURCES services/deeplinks/DeepLinkManager.cpp services/QuillgateLogger.cpp
                                  engine/app/Application.cpp)
set(HEIST_FUZZ_deep_link_MODULES engine_time engine_net engine_store engine_core)
set(HEIST_FUZZ_deep_link_FLOOR heist_services)
set(HEIST_FUZZ_saved_values_SOURCES game/Data/CharacterData.cpp game/Data/GameData.cpp game/Data/ShopItemsData.cpp
                                     game/Utilities/Extensions.cpp)
set(HEIST_FUZZ_saved_values_MODULES engine_store engine_core)
set(HEIST_FUZZ_saved_values_FLOOR heist_game)
foreach(_entry level_order:LevelOrder remote_config:RemoteConfig deep_link:DeepLink saved_values:SavedValues)
  string(REPLACE ":" ";" _parts ${_entry})
  list(GET _parts 0 _name)
  list(GET _parts 1 _file)
  set(_src ${CMAKE_SOURCE_DIR}/tests/fuzz/Fuzz${_file}.cpp)
  if(HEIST_FUZZ)
    list(TRANSFORM HEIST_FUZZ_${_name}_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE _parsers)
    add_executable(fuzz_${_name} ${_src} ${_parsers})
    target_include_directories(fuzz_${_name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(fuzz_${_name} PRIVATE ${HEIST_FUZZ_${_name}_MODULES})
    target_link_options(fuzz_${_name} PRIVATE -fsanitize=fuzzer)
  elseif(HEIST_TESTS)
    add_executable(fuzz_${_name}_replay ${_src} ${CMAKE_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
    target_link_libraries(fuzz_${_name}_replay PRIVATE ${HEIST_FUZZ_${_name}_FLOOR})
    target_compile_options(fuzz_${_name}_replay PRIVATE ${HEIST_WARNINGS})
    add_test(NAME FuzzCorpus.fuzz_${_name}
             COMMAND fuzz_${_name}_replay ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/fuzz_${_name})
  endif()
endforeach()

# The suite's checkers against recorded failing output, and a show that never
# answers ending its run in a hung line.
if(HEIST_TESTS AND NOT HEIST_FUZZ)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME Reliability.CheckersFailOnRecordedFailingOutput
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/reliability/run --self-test
                     --heist $<TARGET_FILE:heist>)
  endif()
  # The road once hung at level 150 (StealData lost on purpose behind a front
  # micro game); past it, no level may run over its bound. The sanitizer
  # build plays the road in the reliability suite instead: ten minutes there.
  if(NOT HEIST_SANITIZE)
    add_test(NAME Reliability.TheAutoplayRoadPlays160LevelsWithoutAHungLevel
             COMMAND sh -c "d=$(mktemp -d) && \"$0\" --headless --autoplay --levels 160 --level-timeout 600 \
                            --offline --data-dir \"$d\"; s=$?; rm -rf \"$d\"; exit $s" $<TARGET_FILE:heist>)
    set_tests_properties(Reliability.TheAutoplayRoadPlays160LevelsWithoutAHungLevel PROPERTIES
                         FAIL_REGULAR_EXPRESSION "hung level")
  endif()
endif()
