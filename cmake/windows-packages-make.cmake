# cmake -DBUILD_DIR=... -DPACKAGE_DIR=... -DPACKAGE_NAME=... -DCOMPONENT=... -DMAKENSIS=...
#       -DNSI=... -DVERSION=... -DTITLE=... -DPUBLISHER=... -DICON=... -P windows-packages-make.cmake
#
# Makes the Windows packages in PACKAGE_DIR (the target windows_packages of a cross build):
#   PACKAGE_NAME/          the program's folder, as the install step leaves it
#   PACKAGE_NAME.zip       that folder
#   TITLE-VERSION-setup.exe  the installer of the same files (NSI, made with makensis)
# The installer installs and its uninstaller removes exactly the files of the folder, so
# both lists are written here from the folder itself (installed-files.nsh,
# removed-files.nsh beside it).
cmake_minimum_required(VERSION 3.25)

foreach(var BUILD_DIR PACKAGE_DIR PACKAGE_NAME COMPONENT NSI VERSION TITLE PUBLISHER ICON)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "windows-packages-make.cmake: ${var} is not given")
  endif()
endforeach()
if(NOT MAKENSIS OR NOT EXISTS "${MAKENSIS}")
  message(FATAL_ERROR "makensis is missing (Debian: nsis), so no installer can be made")
endif()

set(folder "${PACKAGE_DIR}/${PACKAGE_NAME}")
set(zip "${PACKAGE_DIR}/${PACKAGE_NAME}.zip")
set(setup "${PACKAGE_DIR}/${TITLE}-${VERSION}-setup.exe")
file(REMOVE_RECURSE "${folder}")
file(REMOVE "${zip}" "${setup}")

execute_process(
  COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --component ${COMPONENT}
          --prefix "${folder}" --strip
  COMMAND_ERROR_IS_FATAL ANY)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf "${zip}" --format=zip "${PACKAGE_NAME}"
  WORKING_DIRECTORY "${PACKAGE_DIR}"
  COMMAND_ERROR_IS_FATAL ANY)

# The folder's files, folders first-level before their contents, for the installer's
# File and the uninstaller's Delete lines.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${folder}" "${folder}/*")
list(SORT files)
set(installed "")
set(removed "")
set(folders "")
set(current_folder "-")
foreach(file IN LISTS files)
  get_filename_component(sub "${file}" DIRECTORY)
  string(REPLACE "/" "\\" windows_sub "${sub}")
  string(REPLACE "/" "\\" windows_file "${file}")
  if(NOT sub STREQUAL current_folder)
    if(sub STREQUAL "")
      string(APPEND installed "SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND installed "SetOutPath \"$INSTDIR\\${windows_sub}\"\n")
      list(APPEND folders "${windows_sub}")
    endif()
    set(current_folder "${sub}")
  endif()
  string(APPEND installed "File \"${folder}/${file}\"\n")
  string(APPEND removed "Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
string(APPEND installed "SetOutPath \"$INSTDIR\"\n")
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)  # a folder's subfolders before it
foreach(sub IN LISTS folders)
  string(APPEND removed "RMDir \"$INSTDIR\\${sub}\"\n")
endforeach()
set(lists_dir "${PACKAGE_DIR}/installer")
file(WRITE "${lists_dir}/installed-files.nsh" "${installed}")
file(WRITE "${lists_dir}/removed-files.nsh" "${removed}")

execute_process(
  COMMAND "${MAKENSIS}" -V2 -NOCD
          "-DVERSION=${VERSION}" "-DTITLE=${TITLE}" "-DPUBLISHER=${PUBLISHER}"
          "-DICON=${ICON}" "-DOUTFILE=${setup}" "-DLISTS=${lists_dir}"
          "${NSI}"
  COMMAND_ERROR_IS_FATAL ANY)

message(STATUS "Windows packages:\n  ${zip}\n  ${setup}")
