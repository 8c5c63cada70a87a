# Installation into the GNU directories and, on Linux, the Debian package that CPack
# makes of it (scripts/package). Included last from the top-level CMakeLists.txt on
# every platform but Windows, which has its own package (windows-package.cmake).
include_guard(GLOBAL)
include(GNUInstallDirs)

set(TAMRELO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(TAMRELO_PACKAGE_MAINTAINER "Tamrelo-Entwickler <tamrelo@tamrelo.org>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

install(TARGETS tamrelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET tamrelo-sim)
  install(TARGETS tamrelo-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Menu entry, icon theme, manual pages and .deb are for Linux and the other free
# desktops; macOS gets the programs alone.
if(APPLE)
  return()
endif()

# The desktop entry, the AppStream metainfo and the icons all carry the same id, so
# that a software centre and the menu find each other's files.
install(FILES ${TAMRELO_PACKAGING_DIR}/${TAMRELO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TAMRELO_PACKAGING_DIR}/${TAMRELO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TAMRELO_PACKAGING_DIR}/icons/${TAMRELO_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS TAMRELO_ICON_SIZES_PX)
  install(FILES ${TAMRELO_PACKAGING_DIR}/icons/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TAMRELO_APP_ID}.png)
endforeach()

# Manual pages and the Debian changelog carry the version and are installed
# compressed, as Debian's policy asks (-n: no name or time stamp, so the same
# sources give the same bytes).
find_program(TAMRELO_GZIP gzip REQUIRED)
set(TAMRELO_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tamrelo)
set(generated_docs)
foreach(page tamrelo tamrelo-sim)
  set(VERSION ${PROJECT_VERSION})
  configure_file(${TAMRELO_PACKAGING_DIR}/${page}.1 ${CMAKE_BINARY_DIR}/packaging/${page}.1 @ONLY)
  list(APPEND generated_docs ${CMAKE_BINARY_DIR}/packaging/${page}.1)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(${TAMRELO_PACKAGING_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
list(APPEND generated_docs ${CMAKE_BINARY_DIR}/packaging/changelog)
set(compressed_docs)
foreach(doc IN LISTS generated_docs)
  add_custom_command(OUTPUT ${doc}.gz
                     COMMAND ${TAMRELO_GZIP} -9 -n -k -f ${doc}
                     DEPENDS ${doc}
                     VERBATIM)
  list(APPEND compressed_docs ${doc}.gz)
endforeach()
add_custom_target(tamrelo_docs ALL DEPENDS ${compressed_docs})
install(FILES ${TAMRELO_PACKAGING_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${TAMRELO_DOC_DIR})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamrelo)
set(CPACK_PACKAGE_VENDOR "Tamrelo-Entwickler")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TAMRELO_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAMRELO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prepare the transmitters of an amateur-radio fox hunt")
# The long description, below the summary; CPack turns the empty line into the " ."
# that separates paragraphs in a control file.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tamrelo prepares the transmitters (\"Füchse\") of an amateur-radio fox hunt
over a serial line at 9600 baud, 8N1: it sets a transmitter's clock from the
PC and reads it back, transfers the schedule of the hunt (start, identifier,
number of transmitters, transmit time, runs) and reads it back, and shows
the transmitter's clock beside the PC's, polled four times a second.
The user interface is in German or English, after the system's language.

tamrelo-sim, which comes with it, plays a transmitter on a pseudo-terminal,
so that Tamrelo can be tried without one.")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugin at run time, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's German texts (a field's context menu) for the German user interface; without them
# those stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
# The description holds quotes, which CPack would otherwise pass on unescaped.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
