# cmake --install <build> [--prefix <prefix>]: the program as a desktop finds it. The program goes to bin/, the
# program's own shared libraries to lib/mivora (found through the run path, relative to the program), its install
# folder to share/<product> (the program finds it from its own place, as in the build folder), and for the
# desktop a .desktop entry, the software centres' metainfo, the .mivo file type for shared-mime-info and the icons
# in the hicolor theme (the drawings and PNG pictures of them), the file managers' thumbnailer entry and the manual
# page; the scanner helper goes to libexec/mivora.
include(GNUInstallDirs)
set(MIVORA_LIBRARY_DESTINATION ${CMAKE_INSTALL_LIBDIR}/mivora)

# The project's shared libraries that target reaches through its links, in the order met.
function(mivora_linked_libraries target out)
  set(seen ${${out}})
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(links ${target} ${property})
    if(NOT links)
      continue()
    endif()
    foreach(link ${links})
      if(NOT TARGET ${link} OR link IN_LIST seen)
        continue()
      endif()
      get_target_property(imported ${link} IMPORTED)
      get_target_property(type ${link} TYPE)
      if(imported OR NOT type MATCHES "SHARED_LIBRARY|INTERFACE_LIBRARY")
        continue()
      endif()
      list(APPEND seen ${link})
      mivora_linked_libraries(${link} seen)
    endforeach()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

set(MIVORA_INSTALLED_LIBRARIES)
mivora_linked_libraries(mivora MIVORA_INSTALLED_LIBRARIES)
set(shared)
foreach(library ${MIVORA_INSTALLED_LIBRARIES})
  get_target_property(type ${library} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    list(APPEND shared ${library})
  endif()
endforeach()
set_target_properties(${shared} PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(mivora PROPERTIES INSTALL_RPATH "$ORIGIN/../${MIVORA_LIBRARY_DESTINATION}")
# The scanner helper is the program's own, run by it alone: it stays off PATH, in the program's libexec folder.
set(MIVORA_HELPER_DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/mivora)
file(RELATIVE_PATH MIVORA_HELPER_TO_LIBRARIES /prefix/${MIVORA_HELPER_DESTINATION} /prefix/${MIVORA_LIBRARY_DESTINATION})
set_target_properties(mivora_scan PROPERTIES INSTALL_RPATH "$ORIGIN/${MIVORA_HELPER_TO_LIBRARIES}")

install(TARGETS mivora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS mivora_scan RUNTIME DESTINATION ${MIVORA_HELPER_DESTINATION})
install(TARGETS ${shared} LIBRARY DESTINATION ${MIVORA_LIBRARY_DESTINATION})
install(DIRECTORY ${MIVORA_INSTALL_FOLDER}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${MIVORA_PRODUCT})

set(desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
install(FILES ${desktop}/mivora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/mivora-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME mivora.xml)
install(FILES ${desktop}/mivora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${desktop}/application-x-mivora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
install(DIRECTORY ${MIVORA_DESKTOP_ICONS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${desktop}/mivora.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${desktop}/mivora.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${desktop}/mivora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME org.mivora.Mivora.metainfo.xml)
