# kitline_library(NAME SOURCES... DEPS ...): one folder, one library, named kitline_<NAME>.
# Headers are included by their folder path from the repository root, e.g. "engine/scene/Node.h".
function(kitline_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(kitline_${name} STATIC ${ARG_SOURCES})
  target_include_directories(kitline_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(kitline_${name} PUBLIC ${ARG_DEPS})
  target_compile_definitions(kitline_${name} PUBLIC KITLINE_CONTENT_DIR="${KITLINE_CONTENT_DIR}")
endfunction()

# kitline_test(NAME SOURCES... DEPS ...): one GoogleTest program, each test registered with CTest.
function(kitline_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} kitline_testsupport GTest::gmock GTest::gtest)
  # Plain indices for parameterised cases: their values print as raw bytes otherwise.
  gtest_discover_tests(test_${name}
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 30)
endfunction()
