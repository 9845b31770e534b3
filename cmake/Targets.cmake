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
