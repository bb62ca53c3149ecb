# hardening.cmake -- Debian's hardening flags, as dpkg-buildflags gives them
# with every hardening feature on: fortified C library calls, the stack
# protector, read-only relocations bound at start (relro, bindnow). The
# package is made from the build folder, so every optimised build on a
# machine with dpkg-dev takes them; the build type keeps its own -O and -g.
# Not in the sanitizer build, whose interceptors the fortified calls would
# go around, nor at -O0, where fortifying does nothing but warn.
option(VANTOR_HARDENING "Compile and link with the hardening flags of dpkg-buildflags, where it is installed" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)

if(VANTOR_HARDENING AND DPKG_BUILDFLAGS AND NOT VANTOR_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O.*)$")
    set(hardening_${kind} ${flags})
  endforeach()
  add_compile_options(${hardening_CPPFLAGS} ${hardening_CXXFLAGS})
  add_link_options(${hardening_LDFLAGS})
  string(JOIN " " shown ${hardening_CPPFLAGS} ${hardening_CXXFLAGS} ${hardening_LDFLAGS})
  message(STATUS "Hardening from dpkg-buildflags: ${shown}")
endif()
