# The Windows package: a folder that runs on a PC without Qt, a ZIP of it and, from a
# cross build, an installer.
#
#   cmake --install build-windows --component tamrelo_windows --prefix <folder>
#
# puts tamrelo.exe into <folder> and beside it what the program loads: Qt's DLLs, the
# platform and style plugins, Qt's German texts and, with MinGW, the compiler's runtime
# DLLs; with MSVC the C++ runtime DLLs come from InstallRequiredSystemLibraries.
# Built on Windows, windeployqt finds those; built on another system (a cross build,
# scripts/build-windows), where windeployqt does not run, packaging/windows/deploy.py
# reads them from the binaries' import tables.
# On Windows `cpack --preset windows` packs that one component, and nothing else, into a
# ZIP; a cross build makes the ZIP and the installer with the target windows_packages.
# Only Windows includes this file; other platforms' package rules, with their own
# CPack generators, stay apart from it.
include_guard(GLOBAL)

set(TAMRELO_WINDOWS_COMPONENT tamrelo_windows)
# The ZIP's name and the name of the one folder in it.
set(TAMRELO_WINDOWS_PACKAGE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-windows-x86_64")

install(TARGETS tamrelo RUNTIME DESTINATION . COMPONENT ${TAMRELO_WINDOWS_COMPONENT})

if(CMAKE_CROSSCOMPILING)
  include(${CMAKE_CURRENT_LIST_DIR}/windows-cross-package.cmake)
  return()
endif()

if(MSVC)
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_COMPONENT ${TAMRELO_WINDOWS_COMPONENT})
  include(InstallRequiredSystemLibraries)
  set(tamrelo_compiler_runtime --no-compiler-runtime)  # the DLLs above, not an installer
else()
  set(tamrelo_compiler_runtime --compiler-runtime)  # libstdc++, libgcc and winpthread
endif()

# windeployqt comes with every Qt for Windows, beside qmake.
find_program(TAMRELO_WINDEPLOYQT windeployqt
  HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" REQUIRED)

# In German, Qt's own texts (a field's context menu) are German too: windeployqt puts
# the German texts of the Qt modules the program uses into translations/qt_de.qm, where
# the program looks for them first (app/qt_translation.h). English needs none of Qt's:
# its texts are English. The program's own English is built into it. It draws with the
# raster engine, so Qt's OpenGL and Direct3D fallbacks would only add weight.
install(CODE "
  message(STATUS \"windeployqt: \${CMAKE_INSTALL_PREFIX}/$<TARGET_FILE_NAME:tamrelo>\")
  execute_process(
    COMMAND \"${TAMRELO_WINDEPLOYQT}\" ${tamrelo_compiler_runtime}
            --translations de --no-system-d3d-compiler --no-opengl-sw
            \"\${CMAKE_INSTALL_PREFIX}/$<TARGET_FILE_NAME:tamrelo>\"
    COMMAND_ERROR_IS_FATAL ANY)
" COMPONENT ${TAMRELO_WINDOWS_COMPONENT})

# One ZIP holding the folder above, named as the cross build names its own
# (TAMRELO_WINDOWS_PACKAGE_NAME), with a folder of the same name inside.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Tamrelo)
set(CPACK_PACKAGE_VENDOR Tamrelo)
set(CPACK_PACKAGE_FILE_NAME "${TAMRELO_WINDOWS_PACKAGE_NAME}")
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};${TAMRELO_WINDOWS_COMPONENT};/")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
include(CPack)
