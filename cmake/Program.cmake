# The program's own code: one shared library (libmivora) over every subsystem folder, and the executable.
set(MIVORA_SUBSYSTEMS app document objects attributes view commands commandtargets tools text assets decor
    panes assetui newproject connectors blends styles animation exchange dialogs controls colour regression)
set(MIVORA_SOURCES "")
foreach(dir ${MIVORA_SUBSYSTEMS})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
  list(APPEND MIVORA_SOURCES ${found})
endforeach()
list(REMOVE_ITEM MIVORA_SOURCES ${PROJECT_SOURCE_DIR}/app/main.cpp)

qt_add_library(mivora_lib SHARED ${MIVORA_SOURCES})
# Only the program's window classes need moc; the platform modules and tests do without it.
set_target_properties(mivora_lib PROPERTIES OUTPUT_NAME mivora AUTOMOC ON)
target_include_directories(mivora_lib PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(mivora_lib PUBLIC mivora_ui mivora_gdi mivora_geom mivora_common mivora_kernel mivora_win Qt6::Widgets)
target_compile_definitions(mivora_lib PUBLIC MIVORA_VERSION="${PROJECT_VERSION}")
mivora_precompile(mivora_lib WIDGETS)

# The string table and version information travel inside the library.
file(GLOB_RECURSE MIVORA_RESOURCE_FILES CONFIGURE_DEPENDS
     RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/resources/strings/* ${PROJECT_SOURCE_DIR}/resources/dialogs/*
     ${PROJECT_SOURCE_DIR}/resources/icons/* ${PROJECT_SOURCE_DIR}/resources/version.ini)
qt_add_resources(mivora_lib mivora_resources PREFIX "/mivora" BASE ${PROJECT_SOURCE_DIR}/resources
                 FILES ${MIVORA_RESOURCE_FILES})

qt_add_executable(mivora ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(mivora PRIVATE mivora_lib)
