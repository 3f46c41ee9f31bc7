# The program's own code: two shared libraries over the subsystem folders, and the executable.
#   mivora_model      documents, objects, attributes, commands, selection and the rest of the model. It links Qt
#                     Core and Gui and the platform modules below the window layer, never Qt Widgets or
#                     platform/ui, so a model file that includes a widget header does not build.
#   mivora_interface  the windows on top of the model: the application, dialogs, controls, panes, tools.
# A model folder keeps the window half of its subsystem in a ui/ subfolder (view/ui/: the view widget and its
# render threads), which goes into the interface library. One glob per folder, so that a new file needs no CMake
# edit. The lists are in tier order; the include-tier check in tests/ reads them.
# Each tier's folders stand in floors, lowest first: a file includes its own folder and those listed before it
# (scripts/check-include-tiers). The interface's list names the window half of a model folder as "view/ui"; the
# glob below finds those halves under their model folder.
set(MIVORA_MODEL_FOLDERS units colour render text attributes objects connectors document assets view animation
    commands exchange decor blends styles)
set(MIVORA_INTERFACE_FOLDERS controls exchange/ui dialogs view/ui text/ui tools commandtargets panes assetui
    newproject regression app)

set(MIVORA_MODEL_SOURCES "")
set(MIVORA_INTERFACE_SOURCES "")
foreach(dir ${MIVORA_MODEL_FOLDERS} ${MIVORA_INTERFACE_FOLDERS})
  if(dir MATCHES "/")
    continue()
  endif()
  file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
  set(window_half ${found})
  if(dir IN_LIST MIVORA_MODEL_FOLDERS)
    list(FILTER found EXCLUDE REGEX "^${dir}/ui/")
    list(FILTER window_half INCLUDE REGEX "^${dir}/ui/")
    list(TRANSFORM found PREPEND ${PROJECT_SOURCE_DIR}/)
    list(APPEND MIVORA_MODEL_SOURCES ${found})
  endif()
  list(TRANSFORM window_half PREPEND ${PROJECT_SOURCE_DIR}/)
  list(APPEND MIVORA_INTERFACE_SOURCES ${window_half})
endforeach()
list(REMOVE_ITEM MIVORA_INTERFACE_SOURCES ${PROJECT_SOURCE_DIR}/app/main.cpp)

add_library(mivora_model SHARED ${MIVORA_MODEL_SOURCES})
# These two open the text engine's namespace for the whole file; compiled on their own, its names cannot meet
# the model's own (CSelection) in a shared unit.
set_source_files_properties(${PROJECT_SOURCE_DIR}/text/TextRunEnumerator.cpp ${PROJECT_SOURCE_DIR}/text/TextRunRenderer.cpp
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
target_include_directories(mivora_model PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(mivora_model PUBLIC mivora_video mivora_net mivora_print mivora_svg mivora_trace mivora_threed mivora_raster mivora_regression mivora_img mivora_pdf mivora_uicore mivora_textengine_ui mivora_textengine mivora_gdi mivora_geom mivora_common mivora_kernel mivora_win Qt6::Gui)
target_compile_definitions(mivora_model PUBLIC MIVORA_VERSION="${PROJECT_VERSION}")
mivora_precompile(mivora_model PROGRAM)
# The pack manager opens newly found packs in parallel; only its own file is built with OpenMP (none under
# ThreadSanitizer, which cannot see into the OpenMP runtime).
find_package(OpenMP COMPONENTS CXX)
if(OpenMP_CXX_FOUND AND NOT MIVORA_TSAN)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/assets/AssetPackManager.cpp PROPERTIES
                              SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON
                              COMPILE_OPTIONS "${OpenMP_CXX_FLAGS}")
  target_link_libraries(mivora_model PRIVATE ${OpenMP_CXX_LIBRARIES})
endif()

qt_add_library(mivora_interface SHARED ${MIVORA_INTERFACE_SOURCES})
# The page target submits the model's page-setup command, whose base class name the regression scripts' own
# command type shares: it is compiled on its own.
set_source_files_properties(${PROJECT_SOURCE_DIR}/newproject/MivoPageCommandTarget.cpp
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# Scanners, cameras, sharing, the clip-art browser and outside editing are compiled on their own, so that the
# shared units of the other files stay as they are.
foreach(file commandtargets/ExternalPictureEdit.cpp commandtargets/PictureAcquisition.cpp controls/CheckboxBitmapCell.cpp
        controls/ClipartBrowser.cpp
        controls/GalleryNames.cpp controls/RemoteWinProcess.cpp dialogs/CameraPhotosDialog.cpp
        dialogs/DevicePickerDialog.cpp dialogs/ImageSourceQuestion.cpp dialogs/ScanDialog.cpp
        newproject/ShareDialog.cpp newproject/ShareProject.cpp newproject/UploadDialog.cpp)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
# Only window classes need moc.
set_target_properties(mivora_interface PROPERTIES AUTOMOC ON)
target_link_libraries(mivora_interface PUBLIC mivora_model mivora_ui mivora_net Qt6::Widgets Qt6::PrintSupport)
# The page-type chooser reads its templates' summaries in parallel.
find_package(OpenMP REQUIRED COMPONENTS CXX)
target_link_libraries(mivora_interface PRIVATE OpenMP::OpenMP_CXX)
mivora_precompile(mivora_interface WIDGETS)
# The script API and command packages of regression scripts, turned into Lua glue at build time.
foreach(package ScriptApi ScriptCommands)
  mivora_tolua(mivora_interface ${package} ${PROJECT_SOURCE_DIR}/regression/packages/${package}.pkg)
endforeach()

# The string table, version information, icons and the web page scripts travel inside the model; the dialog layouts inside the
# interface, with the menus, the accelerator tables and the program's own icon for its windows.
file(GLOB_RECURSE MIVORA_MODEL_RESOURCE_FILES CONFIGURE_DEPENDS
     RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/resources/strings/* ${PROJECT_SOURCE_DIR}/resources/icons/*
     ${PROJECT_SOURCE_DIR}/resources/web/*
     ${PROJECT_SOURCE_DIR}/resources/version.ini)
qt_add_resources(mivora_model mivora_model_resources PREFIX "/mivora" BASE ${PROJECT_SOURCE_DIR}/resources
                 FILES ${MIVORA_MODEL_RESOURCE_FILES})
file(GLOB_RECURSE MIVORA_INTERFACE_RESOURCE_FILES CONFIGURE_DEPENDS
     RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/resources/dialogs/*
     ${PROJECT_SOURCE_DIR}/resources/menus/* ${PROJECT_SOURCE_DIR}/resources/accelerators/*
     ${PROJECT_SOURCE_DIR}/resources/desktop/mivora.svg)
qt_add_resources(mivora_interface mivora_interface_resources PREFIX "/mivora" BASE ${PROJECT_SOURCE_DIR}/resources
                 FILES ${MIVORA_INTERFACE_RESOURCE_FILES})

qt_add_executable(mivora ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(mivora PRIVATE mivora_interface)
add_dependencies(mivora mivora_scan)

# The build folder is laid out like an installation, so that the program finds its install folder
# (<executable folder>/../share/<product>) and the skin archive in it: the executable in bin/, the installation's
# files in share/<product>/. The test programs, one folder below the build folder, find the same install folder.
set_target_properties(mivora PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/version.ini MIVORA_PRODUCT REGEX "^ProductName=")
string(REPLACE "ProductName=" "" MIVORA_PRODUCT "${MIVORA_PRODUCT}")
set(MIVORA_INSTALL_FOLDER ${CMAKE_BINARY_DIR}/share/${MIVORA_PRODUCT})

# The skin archive "default.skin": the files of resources/skin packed by a small tool with the archive class the
# program reads them with, again only when one of them changes.
add_executable(mivora_packskin ${PROJECT_SOURCE_DIR}/cmake/tools/PackSkin.cpp)
target_link_libraries(mivora_packskin PRIVATE mivora_common)
file(GLOB_RECURSE MIVORA_SKIN_FILES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/resources/skin
     ${PROJECT_SOURCE_DIR}/resources/skin/*)
list(SORT MIVORA_SKIN_FILES)
list(TRANSFORM MIVORA_SKIN_FILES PREPEND ${PROJECT_SOURCE_DIR}/resources/skin/ OUTPUT_VARIABLE MIVORA_SKIN_SOURCES)
set(MIVORA_SKIN ${MIVORA_INSTALL_FOLDER}/default.skin)

# The command icons and status-bar pictures come from the desktop's icon theme, drawn at the skin's sizes by a
# small tool from the table in resources/skin-theme-icons.txt.
find_path(MIVORA_ICON_THEME index.theme PATHS /usr/share/icons/breeze NO_DEFAULT_PATH)
if(NOT MIVORA_ICON_THEME)
  message(FATAL_ERROR "The breeze icon theme is missing: run scripts/setup-deps")
endif()
set(MIVORA_ICON_THEME_LICENCE /usr/share/doc/breeze-icon-theme/copyright)
add_executable(mivora_skinicons ${PROJECT_SOURCE_DIR}/cmake/tools/SkinIcons.cpp)
target_link_libraries(mivora_skinicons PRIVATE Qt6::Gui Qt6::Svg)
set(MIVORA_ICON_TABLE ${PROJECT_SOURCE_DIR}/resources/skin-theme-icons.txt)
set(MIVORA_ICON_FOLDER ${CMAKE_BINARY_DIR}/skin-icons)
# Drawings of our own for commands the theme has no fitting icon for.
file(GLOB MIVORA_ICON_DRAWINGS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/icon-drawings/*.svg)
add_custom_command(
  OUTPUT ${MIVORA_ICON_FOLDER}/files.txt
  COMMAND mivora_skinicons ${MIVORA_ICON_TABLE} ${MIVORA_ICON_THEME} ${MIVORA_ICON_THEME_LICENCE} ${MIVORA_ICON_FOLDER}
  DEPENDS mivora_skinicons ${MIVORA_ICON_TABLE} ${MIVORA_ICON_DRAWINGS}
  COMMENT "Drawing the skin's icons from the icon theme"
  VERBATIM)

add_custom_command(
  OUTPUT ${MIVORA_SKIN}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MIVORA_INSTALL_FOLDER}
  COMMAND mivora_packskin ${MIVORA_SKIN} ${PROJECT_SOURCE_DIR}/resources/skin ${MIVORA_SKIN_FILES}
          --from ${MIVORA_ICON_FOLDER} @${MIVORA_ICON_FOLDER}/files.txt
  DEPENDS mivora_packskin ${MIVORA_SKIN_SOURCES} ${MIVORA_ICON_FOLDER}/files.txt
  COMMENT "Packing the skin archive"
  VERBATIM)
add_custom_target(mivora_skin DEPENDS ${MIVORA_SKIN})
add_dependencies(mivora mivora_skin)

# The desktop's PNG icons (the program's and its file type's), drawn from their SVG drawings with Qt SVG at the icon
# theme's fixed sizes into desktop-icons/<size>/<context>/; installed beside the drawings.
add_executable(mivora_desktopicons ${PROJECT_SOURCE_DIR}/cmake/tools/DesktopIcons.cpp)
target_link_libraries(mivora_desktopicons PRIVATE Qt6::Gui Qt6::Svg)
set(MIVORA_DESKTOP_ICONS ${CMAKE_BINARY_DIR}/desktop-icons)
set(MIVORA_DESKTOP_ICONS_STAMP ${CMAKE_BINARY_DIR}/desktop-icons.stamp)
add_custom_command(
  OUTPUT ${MIVORA_DESKTOP_ICONS_STAMP}
  COMMAND mivora_desktopicons ${PROJECT_SOURCE_DIR}/resources/desktop/mivora.svg apps mivora ${MIVORA_DESKTOP_ICONS}
  COMMAND mivora_desktopicons ${PROJECT_SOURCE_DIR}/resources/desktop/application-x-mivora.svg mimetypes
          application-x-mivora ${MIVORA_DESKTOP_ICONS}
  COMMAND ${CMAKE_COMMAND} -E touch ${MIVORA_DESKTOP_ICONS_STAMP}
  DEPENDS mivora_desktopicons ${PROJECT_SOURCE_DIR}/resources/desktop/mivora.svg
          ${PROJECT_SOURCE_DIR}/resources/desktop/application-x-mivora.svg
  COMMENT "Drawing the desktop's icons"
  VERBATIM)
add_custom_target(mivora_desktop_icons DEPENDS ${MIVORA_DESKTOP_ICONS_STAMP})
add_dependencies(mivora mivora_desktop_icons)

# The installation's page-type folder: its XML files and intro page, and the template projects they name, written
# by a small tool with the program's own saver from resources/pagetypes/templates.txt.
add_executable(mivora_pagetypes ${PROJECT_SOURCE_DIR}/cmake/tools/PageTypeTemplates.cpp)
target_link_libraries(mivora_pagetypes PRIVATE mivora_model)
file(GLOB MIVORA_PAGETYPE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/pagetypes/*)
set(MIVORA_PAGETYPES_STAMP ${CMAKE_BINARY_DIR}/pagetypes.stamp)
add_custom_command(
  OUTPUT ${MIVORA_PAGETYPES_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MIVORA_INSTALL_FOLDER}/pagetypes
  COMMAND mivora_pagetypes ${PROJECT_SOURCE_DIR}/resources/pagetypes ${MIVORA_INSTALL_FOLDER}/pagetypes
  COMMAND ${CMAKE_COMMAND} -E touch ${MIVORA_PAGETYPES_STAMP}
  DEPENDS mivora_pagetypes ${MIVORA_PAGETYPE_SOURCES}
  COMMENT "Writing the page-type folder and its template projects"
  VERBATIM)
add_custom_target(mivora_pagetype_folder DEPENDS ${MIVORA_PAGETYPES_STAMP})
add_dependencies(mivora mivora_pagetype_folder)

# The installation's Actions folder: the frame-script snippets, copied as they are.
file(GLOB MIVORA_ACTION_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/actions/*.vas)
set(MIVORA_ACTIONS_STAMP ${CMAKE_BINARY_DIR}/actions.stamp)
add_custom_command(
  OUTPUT ${MIVORA_ACTIONS_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MIVORA_INSTALL_FOLDER}/Actions
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/actions ${MIVORA_INSTALL_FOLDER}/Actions
  COMMAND ${CMAKE_COMMAND} -E touch ${MIVORA_ACTIONS_STAMP}
  DEPENDS ${MIVORA_ACTION_SOURCES}
  COMMENT "Copying the installation's script snippets"
  VERBATIM)
add_custom_target(mivora_actions_folder DEPENDS ${MIVORA_ACTIONS_STAMP})
add_dependencies(mivora mivora_actions_folder)

# The installation's help pages, which Help shows in its own window.
file(GLOB MIVORA_HELP_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/help/*)
foreach(page ${MIVORA_HELP_PAGES})
  get_filename_component(name ${page} NAME)
  configure_file(${page} ${MIVORA_INSTALL_FOLDER}/Help/${name} COPYONLY)
endforeach()

# The auto-trace profiles: the installation's and the empty file a person's own are copied from.
configure_file(${PROJECT_SOURCE_DIR}/resources/autotrace/Profiles/Profiles.xml
               ${MIVORA_INSTALL_FOLDER}/AutoTrace/Profiles/Profiles.xml COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/autotrace/UserProfiles.xml
               ${MIVORA_INSTALL_FOLDER}/AutoTrace/UserProfiles.xml COPYONLY)

# The catalogue of the words content is searched by, which the category service always delivers.
configure_file(${PROJECT_SOURCE_DIR}/resources/catalogues/AssetCategories.xml
               ${MIVORA_INSTALL_FOLDER}/Program/AssetCategories.xml COPYONLY)

# The installation's sample content pack, written by a small tool with the program's own pack saver, and its folder
# listed among the installed pack folders.
add_executable(mivora_samplepack ${PROJECT_SOURCE_DIR}/cmake/tools/SamplePack.cpp)
target_link_libraries(mivora_samplepack PRIVATE mivora_model)
set(MIVORA_SAMPLEPACK_STAMP ${CMAKE_BINARY_DIR}/samplepack.stamp)
add_custom_command(
  OUTPUT ${MIVORA_SAMPLEPACK_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mivora_samplepack> ${MIVORA_INSTALL_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E touch ${MIVORA_SAMPLEPACK_STAMP}
  DEPENDS mivora_samplepack
  COMMENT "Writing the sample content pack"
  VERBATIM)
add_custom_target(mivora_samplepack_folder DEPENDS ${MIVORA_SAMPLEPACK_STAMP})
add_dependencies(mivora mivora_samplepack_folder)

# The installation's template packs: layouts for every kind of project the page types offer, drawn by a small tool
# and written with the program's own pack saver into the installation's pack folder. They are written again only
# when the tool's own source changes, not whenever the libraries it links are rebuilt.
add_executable(mivora_templatepacks ${PROJECT_SOURCE_DIR}/cmake/tools/TemplatePacks.cpp)
target_link_libraries(mivora_templatepacks PRIVATE mivora_model)
set(MIVORA_TEMPLATEPACKS_STAMP ${CMAKE_BINARY_DIR}/templatepacks.stamp)
add_custom_command(
  OUTPUT ${MIVORA_TEMPLATEPACKS_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MIVORA_INSTALL_FOLDER}/Bravanes/Templates
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mivora_templatepacks> ${MIVORA_INSTALL_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E touch ${MIVORA_TEMPLATEPACKS_STAMP}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/tools/TemplatePacks.cpp
  COMMENT "Writing the installation's template packs"
  VERBATIM)
add_custom_target(mivora_templatepacks_folder DEPENDS ${MIVORA_TEMPLATEPACKS_STAMP})
add_dependencies(mivora_templatepacks_folder mivora_templatepacks)
add_dependencies(mivora mivora_templatepacks_folder)

# The installation's graphic styles, written by a small tool with the program's own style writer, and their folder
# listed in the installation's values.
add_executable(mivora_graphicstyles ${PROJECT_SOURCE_DIR}/cmake/tools/GraphicStyles.cpp)
target_link_libraries(mivora_graphicstyles PRIVATE mivora_model)
set(MIVORA_GRAPHICSTYLES_STAMP ${CMAKE_BINARY_DIR}/graphicstyles.stamp)
add_custom_command(
  OUTPUT ${MIVORA_GRAPHICSTYLES_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MIVORA_INSTALL_FOLDER}/GraphicStyles
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mivora_graphicstyles> ${MIVORA_INSTALL_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E touch ${MIVORA_GRAPHICSTYLES_STAMP}
  DEPENDS mivora_graphicstyles
  COMMENT "Writing the installation's graphic styles"
  VERBATIM)
add_custom_target(mivora_graphicstyles_folder DEPENDS ${MIVORA_GRAPHICSTYLES_STAMP})
add_dependencies(mivora mivora_graphicstyles_folder)

# The installation's predefined borders for the Border Wizard, listed in the installation's values after the
# graphic styles (both tools write the same values file).
add_executable(mivora_borders ${PROJECT_SOURCE_DIR}/cmake/tools/Borders.cpp)
target_link_libraries(mivora_borders PRIVATE mivora_model)
file(GLOB MIVORA_BORDER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/borders/*)
set(MIVORA_BORDERS_STAMP ${CMAKE_BINARY_DIR}/borders.stamp)
add_custom_command(
  OUTPUT ${MIVORA_BORDERS_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mivora_borders>
          ${PROJECT_SOURCE_DIR}/resources/borders ${MIVORA_INSTALL_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E touch ${MIVORA_BORDERS_STAMP}
  DEPENDS mivora_borders ${MIVORA_BORDER_SOURCES} ${MIVORA_GRAPHICSTYLES_STAMP}
  COMMENT "Writing the installation's predefined borders"
  VERBATIM)
add_custom_target(mivora_borders_folder DEPENDS ${MIVORA_BORDERS_STAMP})
add_dependencies(mivora mivora_borders_folder)

# The content the installation ships (content packs, stencil and sentiment collections), drawn by a small tool and
# written with the program's own savers. It runs again when its own sources change, not each time the libraries it
# links are rebuilt. The letters are the outlines of two free fonts that scripts/setup-deps installs.
find_file(MIVORA_OUTLINE_LETTERS_FONT URWGothic-Demi.otf PATHS /usr/share/fonts/opentype/urw-base35 NO_DEFAULT_PATH)
find_file(MIVORA_FILLED_LETTERS_FONT URWBookman-Demi.otf PATHS /usr/share/fonts/opentype/urw-base35 NO_DEFAULT_PATH)
if(NOT MIVORA_OUTLINE_LETTERS_FONT OR NOT MIVORA_FILLED_LETTERS_FONT)
  message(FATAL_ERROR "The fonts of the shipped alphabets are missing: scripts/setup-deps installs fonts-urw-base35")
endif()
set(MIVORA_CONTENT_TOOL_SOURCES
    ${PROJECT_SOURCE_DIR}/cmake/tools/ContentPacks.cpp ${PROJECT_SOURCE_DIR}/cmake/tools/ContentArt.cpp
    ${PROJECT_SOURCE_DIR}/cmake/tools/ContentPieces.cpp ${PROJECT_SOURCE_DIR}/cmake/tools/MakeAndDoProjects.cpp)
add_executable(mivora_contentpacks ${MIVORA_CONTENT_TOOL_SOURCES})
target_link_libraries(mivora_contentpacks PRIVATE mivora_model)
set(MIVORA_CONTENTPACKS_STAMP ${CMAKE_BINARY_DIR}/contentpacks.stamp)
add_custom_command(
  OUTPUT ${MIVORA_CONTENTPACKS_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mivora_contentpacks> ${MIVORA_INSTALL_FOLDER}
          ${MIVORA_OUTLINE_LETTERS_FONT} ${MIVORA_FILLED_LETTERS_FONT}
  COMMAND ${CMAKE_COMMAND} -E touch ${MIVORA_CONTENTPACKS_STAMP}
  DEPENDS ${MIVORA_CONTENT_TOOL_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/tools/ContentArt.h
          ${PROJECT_SOURCE_DIR}/cmake/tools/ContentPieces.h ${PROJECT_SOURCE_DIR}/cmake/tools/MakeAndDoProjects.h
  COMMENT "Writing the installation's content packs"
  VERBATIM)
add_custom_target(mivora_content_folder DEPENDS ${MIVORA_CONTENTPACKS_STAMP})
# After the other tools that write the installation's values, never beside them.
add_dependencies(mivora_content_folder mivora_contentpacks mivora_borders_folder mivora_samplepack_folder)
add_dependencies(mivora mivora_content_folder)

# The installation's gallery of textures for picture fills and paper textures, drawn by a small tool and written
# with the program's own gallery table.
add_executable(mivora_bitmapgallery ${PROJECT_SOURCE_DIR}/cmake/tools/BitmapGallery.cpp)
target_link_libraries(mivora_bitmapgallery PRIVATE mivora_interface)
set(MIVORA_BITMAPGALLERY_STAMP ${CMAKE_BINARY_DIR}/bitmapgallery.stamp)
add_custom_command(
  OUTPUT ${MIVORA_BITMAPGALLERY_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MIVORA_INSTALL_FOLDER}/Bitmaps
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mivora_bitmapgallery> ${MIVORA_INSTALL_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E touch ${MIVORA_BITMAPGALLERY_STAMP}
  DEPENDS mivora_bitmapgallery
  COMMENT "Drawing the installation's texture gallery"
  VERBATIM)
add_custom_target(mivora_bitmap_gallery DEPENDS ${MIVORA_BITMAPGALLERY_STAMP})
add_dependencies(mivora mivora_bitmap_gallery)

# The calendar insert dialog's preview pictures, drawn from the designs themselves by a small tool.
add_executable(mivora_calendarpreviews ${PROJECT_SOURCE_DIR}/cmake/tools/CalendarPreviews.cpp)
target_link_libraries(mivora_calendarpreviews PRIVATE mivora_model)
set(MIVORA_CALENDAR_PREVIEWS_STAMP ${CMAKE_BINARY_DIR}/calendarpreviews.stamp)
add_custom_command(
  OUTPUT ${MIVORA_CALENDAR_PREVIEWS_STAMP}
  COMMAND mivora_calendarpreviews ${MIVORA_INSTALL_FOLDER}/Calendars/Previews
  COMMAND ${CMAKE_COMMAND} -E touch ${MIVORA_CALENDAR_PREVIEWS_STAMP}
  DEPENDS mivora_calendarpreviews
  COMMENT "Drawing the calendar design previews"
  VERBATIM)
add_custom_target(mivora_calendar_previews DEPENDS ${MIVORA_CALENDAR_PREVIEWS_STAMP})
add_dependencies(mivora mivora_calendar_previews)

# The user guide's pictures, grabbed from the real main window and its dialogs offscreen by a small tool once the
# program and its installation folder are complete; the tool then names the guide among the installation's values.
add_executable(mivora_helppictures ${PROJECT_SOURCE_DIR}/cmake/tools/HelpPictures.cpp)
target_link_libraries(mivora_helppictures PRIVATE mivora_interface)
# Beside bin/, so that it finds the installation folder as the program does.
set_target_properties(mivora_helppictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(MIVORA_HELP_PICTURES_STAMP ${CMAKE_BINARY_DIR}/helppictures.stamp)
add_custom_command(
  OUTPUT ${MIVORA_HELP_PICTURES_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MIVORA_INSTALL_FOLDER}/Help/pictures
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mivora_helppictures> ${MIVORA_INSTALL_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E touch ${MIVORA_HELP_PICTURES_STAMP}
  DEPENDS mivora_helppictures ${MIVORA_HELP_PAGES}
  COMMENT "Grabbing the user guide's pictures from the program"
  VERBATIM)
add_custom_target(mivora_help_pictures ALL DEPENDS ${MIVORA_HELP_PICTURES_STAMP})
add_dependencies(mivora_help_pictures mivora)
