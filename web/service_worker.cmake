# service_worker.cmake -- writes the site's service worker from sw.js.in, with
# the list of the site's files and a version that is the digest of their
# contents, so that every build that changes a file makes a new worker:
#
#   cmake -DSITE=FOLDER -DTEMPLATE=sw.js.in -P service_worker.cmake
if(NOT IS_DIRECTORY "${SITE}" OR NOT EXISTS "${TEMPLATE}")
  message(FATAL_ERROR "usage: cmake -DSITE=FOLDER -DTEMPLATE=sw.js.in -P service_worker.cmake")
endif()
file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(SITE_FILES "  './',")
foreach(file IN LISTS files)
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND SITE_FILES "\n  './${file}',")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
