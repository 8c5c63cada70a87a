# tamrelo_bake(OUTPUT TOOL COMMENT [INPUT...] [ARGS ARG...]): runs TOOL, a build-time
# tool of the project's own, as `TOOL OUTPUT INPUT... ARG...` to write the generated
# source OUTPUT. The INPUTs are files the output is made from; the ARGs are not.
function(tamrelo_bake output tool comment)
  cmake_parse_arguments(PARSE_ARGV 3 bake "" "" "ARGS")
  # Leak reports of Qt and fontconfig at exit would fail the build under a sanitizer.
  # On Windows the tools find the Qt DLLs only through PATH.
  set(env ASAN_OPTIONS=detect_leaks=0)
  if(WIN32)
    list(PREPEND env --modify PATH=path_list_prepend:$<TARGET_FILE_DIR:Qt6::Core>)
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E env ${env} $<TARGET_FILE:${tool}> ${output}
            ${bake_UNPARSED_ARGUMENTS} ${bake_ARGS}
    DEPENDS ${tool} ${bake_UNPARSED_ARGUMENTS}
    COMMENT "${comment}"
    VERBATIM)
endfunction()
