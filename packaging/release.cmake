# release.cmake -- the release this build is: the top entry of
# packaging/changelog, which must be for the project's version. Sets
#   VANTOR_RELEASE_DATE   the entry's day, YYYY-MM-DD (manual pages, AppStream)
#   VANTOR_RELEASE_EPOCH  the same moment in seconds since 1970, for the tools
#                         that date their output (SOURCE_DATE_EPOCH)
# so that a build carries the release's date, never the day it was built.
set(VANTOR_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VANTOR_CHANGELOG})

file(STRINGS ${VANTOR_CHANGELOG} changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^vantor \\(([^)]+)\\) ")
  message(FATAL_ERROR "${VANTOR_CHANGELOG}: the first line is not a changelog entry's heading")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${VANTOR_CHANGELOG}: the top entry is for ${CMAKE_MATCH_1}, the project is "
                      "${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION}")
endif()

# The first trailer line, " -- NAME <ADDRESS>  DATE", closes the top entry.
file(STRINGS ${VANTOR_CHANGELOG} changelog_trailers REGEX "^ -- .*>  ")
list(GET changelog_trailers 0 changelog_trailer)
string(REGEX REPLACE "^ -- .*>  " "" changelog_date "${changelog_trailer}")

function(vantor_release_date format variable)
  execute_process(COMMAND date -u -d "${changelog_date}" "+${format}"
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${VANTOR_CHANGELOG}: cannot read the date '${changelog_date}'")
  endif()
  set(${variable} ${value} PARENT_SCOPE)
endfunction()
vantor_release_date(%F VANTOR_RELEASE_DATE)
vantor_release_date(%s VANTOR_RELEASE_EPOCH)
