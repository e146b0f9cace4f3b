# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.16)
# Run by the build in the site's folder (cmake -P), once the code is linked: names the build by
# what its files hold, writes the page (index.html, from index.html.in) with that name in its
# files' addresses, and files.js, the one list of the build's own files (each with its
# size and hash) that the page and the service worker both load, and the worker (sw.js),
# which holds the build's name and the list's own size and hash; then packs the site into
# cradlewick-web.zip, with a .gz and a .br beside the files that compress.
#   -DSOURCE=<source dir>; the lists of files come from site-lists.cmake, which the
# configuration writes.
include(site-lists.cmake)
# The page is named by what it holds before the build's name goes into its addresses.
set(hashes "")
foreach(f ${CORE} ${MEDIA} ${FALLBACKS})
  if(f STREQUAL "index.html")
    file(SHA256 index.html.in hash)
  else()
    file(SHA256 ${f} hash)
  endif()
  string(APPEND hashes "${hash} ${f}\n")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 build)
file(READ index.html.in page)
string(REPLACE "@BUILD@" "${build}" page "${page}")
# The files behind play's first frame, as served, which the page asks for once the title is in.
file(READ plan/plan.txt plan_text)
string(REGEX REPLACE "[][]" "" plan_text "${plan_text}") # brackets would hold a CMake list together
string(REGEX MATCHALL "'[^']+', 1," first "${plan_text}")
set(first_served "")
foreach(entry ${first})
  string(REGEX REPLACE "^'([^']+)'.*" "\\1" f "${entry}")
  string(REGEX REPLACE "\\.png$" ".webp" webp "${f}")
  if(webp IN_LIST MEDIA)
    set(f ${webp})
  endif()
  list(APPEND first_served "'${f}'")
endforeach()
list(JOIN first_served ", " first_served)
string(REPLACE "@FIRST@" "${first_served}" page "${page}")
file(WRITE index.html "${page}")

function(listed out)
  set(list "")
  foreach(f ${ARGN})
    file(SIZE ${f} size)
    file(SHA256 ${f} hash)
    string(SUBSTRING ${hash} 0 32 hash)
    string(APPEND list "  ['${f}', ${size}, '${hash}'],\n")
  endforeach()
  set(${out} "${list}" PARENT_SCOPE)
endfunction()
listed(media ${MEDIA})
listed(core ${CORE})
listed(fallbacks ${FALLBACKS})
file(READ plan/plan.txt plan)
# files.js: the build's name, its own files each with its size and the first 128 bits of its
# SHA-256 (the pictures and sounds the game streams, the rest of the site, and the PNGs of the
# pictures served as WebP, for browsers that cannot decode WebP), then the game's files in the
# order it asks for them, each with the stage it asks for it with. It goes out as it is, before
# play: no comment in it.
file(WRITE files.js
  "self.cradlewickBuild = '${build}';\n"
  "self.cradlewickFiles = [\n${media}];\n"
  "self.cradlewickCore = [\n${core}];\n"
  "self.cradlewickFallbacks = [\n${fallbacks}];\n"
  "self.cradlewickPlan = [\n${plan}];\n")

file(SIZE files.js list_size)
file(SHA256 files.js list_hash)
file(READ sw.min.js worker)
string(REPLACE "@BUILD@" "${build}" worker "${worker}")
# The list's entry stands in a string, which the minified worker may quote either way.
string(REGEX REPLACE "[\"']@LIST@[\"']" "['files.js', ${list_size}, '${list_hash}']" worker "${worker}")
file(WRITE sw.js "${worker}")

set(to_compress ${CORE} ${MEDIA} files.js sw.js)
include(${SOURCE}/web/build/Compress.cmake)

# The zip keeps the compressed code and page; the sounds' few per cent are not worth doubling it.
set(zipped ${compressed})
list(FILTER zipped EXCLUDE REGEX "\\.(mp3|wav)\\.(gz|br)$")
file(REMOVE cradlewick-web.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf cradlewick-web.zip --format=zip
  ${CORE} ${MEDIA} ${FALLBACKS} files.js sw.js ${zipped} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not pack cradlewick-web.zip")
endif()
