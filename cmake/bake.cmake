# tamrelo_bake(OUTPUT TOOL COMMENT [INPUT...]): runs TOOL, a build-time tool of the
# project's own, as `TOOL OUTPUT INPUT...` to write the generated source OUTPUT.
function(tamrelo_bake output tool comment)
  # Leak reports of Qt and fontconfig at exit would fail the build under a sanitizer.
  # On Windows the tools find the Qt DLLs only through PATH.
  set(env ASAN_OPTIONS=detect_leaks=0)
  if(WIN32)
    list(PREPEND env --modify PATH=path_list_prepend:$<TARGET_FILE_DIR:Qt6::Core>)
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E env ${env} $<TARGET_FILE:${tool}> ${output} ${ARGN}
    DEPENDS ${tool} ${ARGN}
    COMMENT "${comment}"
    VERBATIM)
endfunction()
