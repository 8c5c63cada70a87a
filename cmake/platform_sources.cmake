# tamrelo_platform_sources(TARGET [WINDOWS file...] [LINUX file...] ELSEWHERE file...)
# Adds to TARGET the sources of the platform being built for: WINDOWS on Windows, LINUX
# on Linux, ELSEWHERE where the list for the platform is not given. The lists name one
# file per role, in the same order, so that each file has its twin on every platform.
#
# Each call also records which file a Windows build takes in place of the one taken
# here; tamrelo_write_platform_sources() writes these pairs for scripts/check-windows,
# which so compiles exactly what a Windows build compiles.
function(tamrelo_platform_sources target)
  cmake_parse_arguments(arg "" "" "WINDOWS;LINUX;ELSEWHERE" ${ARGN})
  if(NOT arg_ELSEWHERE)
    message(FATAL_ERROR "tamrelo_platform_sources(${target}): no ELSEWHERE files")
  endif()
  set(windows ${arg_ELSEWHERE})
  if(arg_WINDOWS)
    set(windows ${arg_WINDOWS})
  endif()
  set(here ${arg_ELSEWHERE})
  if(WIN32 AND arg_WINDOWS)
    set(here ${arg_WINDOWS})
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND arg_LINUX)
    set(here ${arg_LINUX})
  endif()
  list(LENGTH here here_count)
  list(LENGTH windows windows_count)
  if(NOT here_count EQUAL windows_count)
    message(FATAL_ERROR "tamrelo_platform_sources(${target}): the lists differ in length")
  endif()
  target_sources(${target} PRIVATE ${here})
  math(EXPR last "${here_count} - 1")
  foreach(i RANGE ${last})
    list(GET here ${i} here_file)
    list(GET windows ${i} windows_file)
    set_property(GLOBAL APPEND PROPERTY TAMRELO_PLATFORM_SOURCE_PAIRS
      "${CMAKE_CURRENT_SOURCE_DIR}/${here_file}\t${CMAKE_CURRENT_SOURCE_DIR}/${windows_file}")
  endforeach()
endfunction()

# Writes build/platform_sources.tsv: per line a source this build compiles and the one a
# Windows build compiles in its place (the same file where the build is for Windows).
function(tamrelo_write_platform_sources)
  get_property(pairs GLOBAL PROPERTY TAMRELO_PLATFORM_SOURCE_PAIRS)
  list(JOIN pairs "\n" text)
  file(WRITE ${CMAKE_BINARY_DIR}/platform_sources.tsv "${text}\n")
endfunction()
