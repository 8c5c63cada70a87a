# cmake -DLUPDATE=... -DTS_FILE=... -DWORK_DIR=... -DSOURCE_DIRS=a|b -P check_translations.cmake
string(REPLACE "|" ";" source_dirs "${SOURCE_DIRS}")
set(scanned ${WORK_DIR}/scanned_tamrelo_en.ts)
configure_file(${TS_FILE} ${scanned} COPYONLY)
execute_process(
  COMMAND ${LUPDATE} -silent -locations none -source-language de -target-language en
          ${source_dirs} -ts ${scanned}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${result}):\n${output}")
endif()
if(output MATCHES "[Ww]arning|[Ee]rror")
  message(FATAL_ERROR "lupdate complains about the sources:\n${output}")
endif()

file(READ ${scanned} content)
set(problems "")
# Each message: its source and whether its translation is unfinished or vanished.
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation type=\"(unfinished|vanished|obsolete)\"" bad "${content}")
foreach(entry IN LISTS bad)
  string(REGEX REPLACE "<source>([^<]*)</source>.*type=\"([a-z]+)\"" "\\2: \\1" line "${entry}")
  string(APPEND problems "  ${line}\n")
endforeach()
if(problems)
  message(FATAL_ERROR
    "Texts without a finished English translation in translations/tamrelo_en.ts "
    "(update it with the target tamrelo_translations_lupdate, then translate):\n${problems}")
endif()
message(STATUS "Every text has a finished English translation.")
