# Helpers shared by every room of the tree.

# norva_room(BUNDLE NAME SOURCES ... [DEPS target ...] [LIBS external ...])
# One room of the tree. Its objects go into the shared library BUNDLE
# (norva_platform for the platform layers, norva for the plug-in); a static
# library norva_NAME of the same objects lets the room's own tests link just
# what they need.
function(norva_room bundle name)
  cmake_parse_arguments(R "" "" "SOURCES;DEPS;LIBS" ${ARGN})
  add_library(norva_${name}_obj OBJECT ${R_SOURCES})
  get_target_property(visibility ${bundle} CXX_VISIBILITY_PRESET)
  if(visibility)
    set_target_properties(norva_${name}_obj PROPERTIES CXX_VISIBILITY_PRESET ${visibility}
                                                       VISIBILITY_INLINES_HIDDEN ON)
  endif()
  target_include_directories(norva_${name}_obj PUBLIC ${PROJECT_SOURCE_DIR}/src/platform
                                                      ${PROJECT_SOURCE_DIR}/src)
  # Usage requirements only: an object library is never linked itself.
  target_link_libraries(norva_${name}_obj PUBLIC ${R_DEPS} ${R_LIBS})
  add_library(norva_${name} STATIC $<TARGET_OBJECTS:norva_${name}_obj>)
  target_include_directories(norva_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src/platform
                                                  ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(norva_${name} PUBLIC ${R_DEPS} ${R_LIBS})
  target_sources(${bundle} PRIVATE $<TARGET_OBJECTS:norva_${name}_obj>)
  target_link_libraries(${bundle} PUBLIC ${R_LIBS})
endfunction()

# norva_layer(NAME ...): a platform layer; DEPS name other layers' targets
# (norva_rtl, ...).
function(norva_layer name)
  norva_room(norva_platform ${name} ${ARGN})
endfunction()

# Seconds a test may run before CTest stops it and counts it failed: generous
# enough for the sanitizer build on a busy two-core machine.
set(NORVA_TEST_TIMEOUT 600 CACHE STRING "Seconds a test may run before it counts as failed")

# norva_label_folder(): every test of the current folder bears as labels the
# folder's path under tests/ and that of each folder above it, so that
# `ctest -L printing` runs the tests of tests/printing and of its subfolders
# and `ctest -L printing/mid_size` those of one subfolder.
function(norva_label_folder)
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" ";" parts "${path}")
  set(labels)
  set(prefix)
  foreach(part ${parts})
    if(prefix)
      string(APPEND prefix "/${part}")
    else()
      set(prefix ${part})
    endif()
    list(APPEND labels ${prefix})
  endforeach()
  set_property(DIRECTORY PROPERTY LABELS ${labels})
endfunction()

# norva_test(NAME SOURCES ... [LIBS ...])
# A GoogleTest executable registered with CTest under NAME, with the timeout;
# the tests of its folder are labelled with the folder (norva_label_folder).
function(norva_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  norva_label_folder()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_paths GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(NORVA_SANITIZE)
    # The tests' own sources, unoptimised: a third of their compile time, and
    # the run time is spent in the code under test.
    target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O0>)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${NORVA_TEST_TIMEOUT} ENVIRONMENT
    "NORVA_SOURCE_DIR=${PROJECT_SOURCE_DIR};NORVA_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()

# norva_benchmark(NAME SOURCES ... [LIBS ...])
function(norva_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark_main)
endfunction()

# norva_add_subfolders(): adds every folder below the current one that has a
# CMakeLists.txt, in name order (tests and benchmarks of each room).
function(norva_add_subfolders)
  file(GLOB entries RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT entries)
  foreach(dir ${entries})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
