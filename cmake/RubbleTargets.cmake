# Sources are picked up by directory, so adding a file needs no edit here.
function(rubble_glob out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(rubble_target_defaults target)
  target_compile_options(${target} PRIVATE ${RUBBLE_WARNINGS})
endfunction()
