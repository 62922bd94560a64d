# Debian's hardening flags, from dpkg-buildflags with every hardening
# feature on (Debian 12: stack protector, fortified functions, format
# checks, read-only relocations bound at load), and the two that Debian 12's
# dpkg does not give yet, where the compiler has them: stack clash
# protection and control-flow protection (x86-64's CET marks). The
# optimisation and debug flags dpkg-buildflags also gives are left out: the
# build type sets those. Off in a cross build, whose target may not take the
# host's flags, and for the sanitizer build, which test.sh turns it off for.
option(FORMULAS_HARDENING "Build with Debian's hardening flags (dpkg-buildflags, hardening=+all)" ON)
if(FORMULAS_HARDENING AND NOT CMAKE_CROSSCOMPILING)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                              ${DPKG_BUILDFLAGS} --get ${kind}
                      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*)$")
      set(FORMULAS_HARDENING_${kind} ${flags})
    endforeach()
    include(CheckCXXCompilerFlag)
    foreach(flag -fstack-clash-protection -fcf-protection=full)
      string(MAKE_C_IDENTIFIER "FORMULAS_HAS${flag}" has_flag)
      check_cxx_compiler_flag(${flag} ${has_flag})
      if(${has_flag} AND NOT flag IN_LIST FORMULAS_HARDENING_CXXFLAGS)
        list(APPEND FORMULAS_HARDENING_CXXFLAGS ${flag})
      endif()
    endforeach()
    add_compile_options(${FORMULAS_HARDENING_CPPFLAGS} ${FORMULAS_HARDENING_CXXFLAGS})
    add_link_options(${FORMULAS_HARDENING_LDFLAGS})
    message(STATUS "formulas: hardening flags: ${FORMULAS_HARDENING_CPPFLAGS} ${FORMULAS_HARDENING_CXXFLAGS} ${FORMULAS_HARDENING_LDFLAGS}")
  else()
    message(STATUS "formulas: dpkg-buildflags not found (Debian: dpkg-dev), built without hardening flags")
  endif()
endif()
