# What a cross build for Windows (scripts/build-windows) deploys beside a Windows program
# of its own, where windeployqt does not run: packaging/windows/deploy.py reads the DLLs
# the program loads from its import tables and takes them from the folders below, and
# merges Qt's German texts of the Qt modules among them. Included from the top-level
# CMakeLists.txt of a cross build for Windows; the package (windows-cross-package.cmake)
# and the tests (tamrelo_qt_german_texts_beside) use it.
include_guard(GLOBAL)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(NOT CMAKE_OBJDUMP)
  message(FATAL_ERROR "No objdump for the target system: it reads the DLLs' imports")
endif()

# Where the DLLs come from: Qt's own, then the compiler's runtime (libstdc++,
# libgcc_s_seh, libwinpthread), wherever this compiler keeps them.
set(TAMRELO_WINDOWS_DLL_FOLDERS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                  OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where its ${runtime} is")
  endif()
  get_filename_component(runtime_dir "${runtime_path}" DIRECTORY)
  get_filename_component(runtime_dir "${runtime_dir}" REALPATH)
  list(APPEND TAMRELO_WINDOWS_DLL_FOLDERS "${runtime_dir}")
endforeach()
list(REMOVE_DUPLICATES TAMRELO_WINDOWS_DLL_FOLDERS)

# Qt's German texts do not depend on the platform they were built for: the Qt for
# Windows' own where it has them, else the host's (Debian: qt6-translations-l10n).
set(qt_translations_dir "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}")
if(NOT EXISTS "${qt_translations_dir}/qtbase_de.qm")
  set(qt_translations_dir /usr/share/qt6/translations)
endif()
set(TAMRELO_QT_TRANSLATIONS_DIR "${qt_translations_dir}" CACHE PATH
  "Where Qt's German texts (qtbase_de.qm, ...) for the Windows package come from")
if(NOT EXISTS "${TAMRELO_QT_TRANSLATIONS_DIR}/qtbase_de.qm")
  message(FATAL_ERROR "No Qt German texts in ${TAMRELO_QT_TRANSLATIONS_DIR} "
                      "(Debian: qt6-translations-l10n)")
endif()


# tamrelo_qt_german_texts_beside(TARGET): after TARGET is built, Qt's German texts of the
# Qt modules it loads lie beside it in translations/qt_de.qm, where the program takes
# them from in its package (app/qt_translation.h), so that a test of German start-up
# finds them as the packaged program does.
function(tamrelo_qt_german_texts_beside target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/packaging/windows/deploy.py"
            --folder "$<TARGET_FILE_DIR:${target}>" --program "$<TARGET_FILE:${target}>"
            --objdump "${CMAKE_OBJDUMP}" --search ${TAMRELO_WINDOWS_DLL_FOLDERS}
            --only-translations --lconvert "$<TARGET_FILE:Qt6::lconvert>"
            --translations "${TAMRELO_QT_TRANSLATIONS_DIR}"
    VERBATIM)
endfunction()
