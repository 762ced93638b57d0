# One object library per layer. Sources and tests are picked up by pattern so that a new file needs no
# CMake edit: `Foo.cpp` goes into the library, `Foo_test.cpp` into the layer's test program.
function(apiary_layer name dir)
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(lib_sources "")
  set(test_sources "")
  set(test_support "")
  foreach(src IN LISTS all_sources)
    if(src MATCHES "_test\\.cpp$")
      list(APPEND test_sources "${src}")
    elseif(src MATCHES "/testing/")
      list(APPEND test_support "${src}")
    else()
      list(APPEND lib_sources "${src}")
    endif()
  endforeach()
  if(NOT lib_sources)
    set(lib_sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")  # a layer with no code yet
  endif()
  add_library(${name} OBJECT ${lib_sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  set(${name}_TESTS "${test_sources}" PARENT_SCOPE)
  set(${name}_TEST_SUPPORT "${test_support}" PARENT_SCOPE)
endfunction()

# Layers register their component types from static initialisers, so every object file must reach the
# final program even when nothing refers to it by name: the layers are object libraries, and a program
# names every layer it uses.
function(apiary_link_layers target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

function(apiary_test_program name)
  cmake_parse_arguments(T "" "" "SOURCES;LAYERS" ${ARGN})
  if(NOT T_SOURCES)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  apiary_link_layers(${name} ${T_LAYERS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE APIARY_TEST_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
                                             APIARY_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "APIARY_CONTENT=${CMAKE_SOURCE_DIR}/content")
endfunction()
