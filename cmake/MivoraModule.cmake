# One shared library per module folder, its sources found by glob so that a new file needs no CMake edit.
# Shared (not static) so that classes registered for creation by name at static initialisation are never
# dropped by the linker.
# PCH names the kind of precompiled headers (see Precompiled.cmake).
function(mivora_module target folder)
  cmake_parse_arguments(ARG "" "PCH" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  if(NOT srcs MATCHES "\\.cpp")
    # A module with no sources yet still carries its include path and dependencies.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} SHARED ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(ARG_PCH)
    mivora_precompile(${target} ${ARG_PCH})
  endif()
endfunction()

# A GoogleTest program over every test source of one folder under tests/. WIDGETS: the program tests windows and
# runs under a QApplication; without it, it runs under a QGuiApplication and does not link Qt Widgets.
# PCH names the kind of precompiled headers that the libraries it tests reach (see Precompiled.cmake); the
# model's by default, and the windows' with WIDGETS.
function(mivora_test target folder)
  cmake_parse_arguments(ARG "WIDGETS" "PCH;SHARDS" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_WIDGETS)
    set(main mivora_testmain_widgets)
  else()
    set(main mivora_testmain)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} mivora_testsupport ${main} GTest::gmock GTest::gtest)
  if(ARG_WIDGETS)
    set(ARG_PCH WIDGETS)
  elseif(NOT ARG_PCH)
    set(ARG_PCH PROGRAM)
  endif()
  mivora_precompile(${target} ${ARG_PCH} TEST)
  mivora_add_test_shards(${target} "${ARG_SHARDS}")
endfunction()

# Registers a test program with CTest as SHARDS entries (one when not given): GoogleTest runs every SHARDS-th test
# in each, so that ctest -j spreads a long program over the cores and no entry stands alone at the end of a run.
# The entries are named target/1of4 and so on; a program of one entry keeps its own name.
function(mivora_add_test_shards target shards)
  set(env "QT_QPA_PLATFORM=offscreen;MIVORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(NOT shards OR shards LESS 2)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(name ${target}/${number}of${shards})
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES
                         ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}" TIMEOUT 600)
  endforeach()
endfunction()
