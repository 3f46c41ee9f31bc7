# Lua 5.1 and tolua++: the regression scripts' engine and the tool that turns binding packages (.pkg) into glue.
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
find_program(MIVORA_TOLUA NAMES tolua++5.1 tolua++ REQUIRED)
find_library(MIVORA_TOLUA_LIBRARY NAMES tolua++5.1 tolua++ REQUIRED)

# mivora_tolua(target NAME PACKAGE [DEPENDS headers...]): the glue of PACKAGE, generated at build time, compiled
# into target; its open function is tolua_NAME_open. The glue is a file of its own (outside unity batches and
# precompiled headers), since it brings the script API's names into the global namespace. Its "tolua++.h" is
# platform/regression/tolua's, which sets how the glue allocates array arguments; collectors.lua there gives every
# bound class a collector that deletes it with its own type.
function(mivora_tolua target name package)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(glue ${CMAKE_CURRENT_BINARY_DIR}/tolua/${name}Glue.cpp)
  set(collectors ${PROJECT_SOURCE_DIR}/platform/regression/tolua/collectors.lua)
  get_filename_component(package_dir ${package} DIRECTORY)
  add_custom_command(
    OUTPUT ${glue}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/tolua
    COMMAND ${MIVORA_TOLUA} -L ${collectors} -n ${name} -o ${glue} ${package}
    DEPENDS ${package} ${collectors} ${ARG_DEPENDS}
    WORKING_DIRECTORY ${package_dir}
    COMMENT "Generating the Lua glue of ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${glue})
  set_source_files_properties(${glue} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON
                              COMPILE_OPTIONS "-Wno-unused-function;-Wno-unused-variable;-Wno-cast-function-type"
                              INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/platform/regression/tolua)
endfunction()
