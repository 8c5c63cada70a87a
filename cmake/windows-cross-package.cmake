# The Windows package from a build made on another system (scripts/build-windows on
# Debian with MinGW-w64), where windeployqt does not run. Included by
# windows-package.cmake, after tamrelo.exe's own install rule; where the DLLs and Qt's
# German texts come from is windows-cross-deploy.cmake's.
#
# The install step runs packaging/windows/deploy.py on the installed program: it copies
# the Qt plugins below and every DLL that the program and the plugins import, walking
# the import tables recursively, from Qt's bin folder and the compiler's runtime
# folders, and merges Qt's German texts of the modules among them into
# translations/qt_de.qm. The target windows_packages makes of that folder the ZIP and
# the installer (packaging/windows/tamrelo.nsi, Debian's nsis) in package/.
include_guard(GLOBAL)

# The plugins the program loads: the platform plugin that puts windows on the Windows
# desktop and the style that draws controls as Windows does. It reads no image file
# but the PNGs of its window icon, which Qt Gui reads itself, so it needs no image
# format plugin.
set(TAMRELO_WINDOWS_PLUGINS platforms/qwindows styles/qwindowsvistastyle)

set(qt_plugins_dir "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
set(deployed_plugins)
foreach(plugin IN LISTS TAMRELO_WINDOWS_PLUGINS)
  set(file "${qt_plugins_dir}/${plugin}.dll")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "The Qt for Windows in ${QT6_INSTALL_PREFIX} lacks the plugin ${plugin}.dll")
  endif()
  list(APPEND deployed_plugins "${file}")
endforeach()

install(CODE "
  execute_process(
    COMMAND \"${Python3_EXECUTABLE}\" \"${PROJECT_SOURCE_DIR}/packaging/windows/deploy.py\"
            --folder \"\${CMAKE_INSTALL_PREFIX}\"
            --program \"\${CMAKE_INSTALL_PREFIX}/$<TARGET_FILE_NAME:tamrelo>\"
            --objdump \"${CMAKE_OBJDUMP}\" --strip \"${CMAKE_STRIP}\"
            --search ${TAMRELO_WINDOWS_DLL_FOLDERS}
            --plugin ${deployed_plugins}
            --lconvert \"$<TARGET_FILE:Qt6::lconvert>\"
            --translations \"${TAMRELO_QT_TRANSLATIONS_DIR}\"
    COMMAND_ERROR_IS_FATAL ANY)
" COMPONENT ${TAMRELO_WINDOWS_COMPONENT})

# makensis of Debian's nsis builds Windows installers on Linux. The packages are made
# anew when the program or what packs it changes.
find_program(TAMRELO_MAKENSIS makensis)
set(TAMRELO_WINDOWS_PACKAGE_DIR "${CMAKE_BINARY_DIR}/package")
set(windows_zip "${TAMRELO_WINDOWS_PACKAGE_DIR}/${TAMRELO_WINDOWS_PACKAGE_NAME}.zip")
set(windows_setup "${TAMRELO_WINDOWS_PACKAGE_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}-setup.exe")
add_custom_command(
  OUTPUT ${windows_zip} ${windows_setup}
  COMMAND ${CMAKE_COMMAND}
          -DBUILD_DIR=${CMAKE_BINARY_DIR}
          -DPACKAGE_DIR=${TAMRELO_WINDOWS_PACKAGE_DIR}
          -DPACKAGE_NAME=${TAMRELO_WINDOWS_PACKAGE_NAME}
          -DCOMPONENT=${TAMRELO_WINDOWS_COMPONENT}
          -DMAKENSIS=${TAMRELO_MAKENSIS}
          -DNSI=${PROJECT_SOURCE_DIR}/packaging/windows/tamrelo.nsi
          -DVERSION=${PROJECT_VERSION}
          -DTITLE=${TAMRELO_TITLE}
          -DPUBLISHER=${TAMRELO_PUBLISHER}
          -DICON=${TAMRELO_WINDOWS_ICON}
          -P ${PROJECT_SOURCE_DIR}/cmake/windows-packages-make.cmake
  DEPENDS tamrelo ${TAMRELO_WINDOWS_ICON} ${deployed_plugins}
          ${PROJECT_SOURCE_DIR}/packaging/windows/tamrelo.nsi
          ${PROJECT_SOURCE_DIR}/packaging/windows/deploy.py
          ${PROJECT_SOURCE_DIR}/cmake/windows-packages-make.cmake
  COMMENT "The Windows packages: ${TAMRELO_WINDOWS_PACKAGE_NAME}.zip and ${PROJECT_NAME}-${PROJECT_VERSION}-setup.exe"
  USES_TERMINAL
  VERBATIM)
add_custom_target(windows_packages DEPENDS ${windows_zip} ${windows_setup})
