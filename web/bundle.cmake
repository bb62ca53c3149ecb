# bundle.cmake -- the page's scripts for the site: each entry with every module
# it imports in one file, minified by Debian's esbuild; a module that two
# entries share (one of them loaded on demand, import()) goes into a chunk of
# its own, so that its state is one. The chunks of an earlier build go first.
# Then the pages (PAGES: a folder of their HTML as configured) go into the
# site with a preload for each chunk that page.js imports, in place of the
# line <!--chunks-->: the browser fetches them beside page.js, not after it.
#
#   cmake -DESBUILD=PATH -DSITE=FOLDER -DENTRIES=a.js,b.js [-DEXTERNAL=c.js,d.js] -DPAGES=FOLDER -P bundle.cmake
if(NOT ESBUILD OR NOT IS_DIRECTORY "${SITE}" OR NOT ENTRIES OR NOT IS_DIRECTORY "${PAGES}")
  message(FATAL_ERROR "usage: cmake -DESBUILD=PATH -DSITE=FOLDER -DENTRIES=a.js,b.js [-DEXTERNAL=c.js,d.js] -DPAGES=FOLDER -P bundle.cmake")
endif()
string(REPLACE "," ";" ENTRIES "${ENTRIES}")
string(REPLACE "," ";" EXTERNAL "${EXTERNAL}")
file(GLOB old_chunks "${SITE}/chunk-*.js")
if(old_chunks)
  file(REMOVE ${old_chunks})
endif()
set(externals "")
foreach(file IN LISTS EXTERNAL)
  list(APPEND externals --external:./${file})
endforeach()
execute_process(
  COMMAND ${ESBUILD} ${ENTRIES} --bundle --splitting --format=esm --minify --target=es2020
          --chunk-names=chunk-[hash] --outdir=${SITE} --log-level=warning ${externals}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "esbuild could not bundle the page's scripts")
endif()

file(READ "${SITE}/page.js" page_js)
string(REGEX MATCHALL "(from|import) *\"\\./chunk-[A-Za-z0-9]+\\.js\"" imports "${page_js}")
set(preloads "")
foreach(import IN LISTS imports)
  string(REGEX REPLACE "^.*\"\\./(chunk-[A-Za-z0-9]+\\.js)\"$" "\\1" chunk "${import}")
  string(APPEND preloads "<link rel=\"modulepreload\" href=\"${chunk}\">\n")
endforeach()
file(GLOB pages RELATIVE "${PAGES}" "${PAGES}/*.html")
foreach(page IN LISTS pages)
  file(READ "${PAGES}/${page}" html)
  string(REPLACE "<!--chunks-->\n" "${preloads}" html "${html}")
  file(WRITE "${SITE}/${page}" "${html}")
endforeach()
