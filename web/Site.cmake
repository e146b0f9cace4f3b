# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.16)
# Run by the build in the site's folder (cmake -P), once the code is linked: names the build by
# what its files hold, writes files.js (the pictures and sounds with their sizes) and the
# service worker with the build's lists (every file with its size), writes .gz and .br beside
# the files that compress, and packs the site into cradlewick-web.zip.
#   -DSOURCE=<source dir>; the lists of files come from site-lists.cmake, which the
# configuration writes.
include(site-lists.cmake)
set(hashes "")
foreach(f ${CORE} ${MEDIA})
  file(SHA256 ${f} hash)
  string(APPEND hashes "${hash} ${f}\n")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 build)

set(list "")
foreach(f ${MEDIA})
  file(SIZE ${f} size)
  string(APPEND list "  [\"${f}\", ${size}],\n")
endforeach()
file(WRITE files.js
  "// The pictures and sounds of this build, with their sizes, and the build's name.\n"
  "window.cradlewickBuild = '${build}';\n"
  "window.cradlewickFiles = [\n${list}];\n")

set(core_quoted "")
foreach(f ${CORE} files.js)
  string(APPEND core_quoted "'${f}', ")
endforeach()
set(sizes_quoted "")
foreach(f ${CORE} files.js ${MEDIA})
  file(SIZE ${f} size)
  string(APPEND sizes_quoted "'${f}': ${size}, ")
endforeach()
file(READ ${SOURCE}/web/sw.js worker)
string(REPLACE "@BUILD@" "${build}" worker "${worker}")
string(REPLACE "@CORE@" "${core_quoted}" worker "${worker}")
string(REPLACE "@SIZES@" "${sizes_quoted}" worker "${worker}")
file(WRITE sw.js "${worker}")

set(to_compress ${CORE} ${MEDIA} files.js sw.js)
include(${SOURCE}/web/Compress.cmake)

# The zip keeps the compressed code and page; the sounds' few per cent are not worth doubling it.
set(zipped ${compressed})
list(FILTER zipped EXCLUDE REGEX "\\.(mp3|wav)\\.(gz|br)$")
file(REMOVE cradlewick-web.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf cradlewick-web.zip --format=zip
  ${CORE} ${MEDIA} files.js sw.js ${zipped} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not pack cradlewick-web.zip")
endif()
