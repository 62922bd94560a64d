# formulas_module_code(TARGET...): static libraries that are linked into the
# window's steps module (a shared object) as well as into programs, so built
# as position-independent code. Without semantic interposition, which
# nothing here relies on, GCC still inlines and calls directly as it would
# in an executable.
function(formulas_module_code)
  set_target_properties(${ARGN} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    foreach(target ${ARGN})
      target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    endforeach()
  endif()
endfunction()
