# build-man.cmake -- one manual page: the scdoc source with the project's
# version and home page filled in, turned into troff by scdoc, and a copy compressed for
# installing. The page carries the release's date, not the build's.
#
#   cmake -DSCDOC=... -DSOURCE=x.N.scd -DOUTPUT=x.N -DPROJECT_VERSION=...
#         -DPROJECT_HOMEPAGE_URL=... -DRELEASE_EPOCH=... -P build-man.cmake      (makes x.N and x.N.gz)
configure_file(${SOURCE} ${OUTPUT}.scd @ONLY)
set(ENV{SOURCE_DATE_EPOCH} ${RELEASE_EPOCH})
execute_process(COMMAND ${SCDOC} INPUT_FILE ${OUTPUT}.scd OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "scdoc failed on ${SOURCE}")
endif()
# -n: no name or time stamp in the gzip header, so the file is the same on every build.
execute_process(COMMAND gzip -9 -n -c ${OUTPUT} OUTPUT_FILE ${OUTPUT}.gz RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${OUTPUT}")
endif()
