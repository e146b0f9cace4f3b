# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build (emcc): the game's code with the web's picture decoding, sound, window
# and end, linked to cradlewick.js + cradlewick.wasm beside the page, the pictures and the
# sounds, so that the build folder is the site. cradlewick-web.zip holds the same files.
add_executable(cradlewick ${CRADLEWICK_SOURCES}
  app/FullscreenWeb.cpp
  app/GlCompatWeb.cpp
  app/InputWeb.cpp
  app/MainWeb.cpp
  assets/LoaderThreadsWeb.cpp
  assets/PngDecodeWeb.cpp
  assets/SoundBankWeb.cpp
)
target_include_directories(cradlewick PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
  ${CMAKE_CURRENT_SOURCE_DIR}/web/include)
set_target_properties(cradlewick PROPERTIES SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/library_cradlewick.js)
target_compile_options(cradlewick PRIVATE -O2)
target_link_options(cradlewick PRIVATE -O2
  -sLEGACY_GL_EMULATION=1 -sGL_UNSAFE_OPTS=0 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=[addRunDependency,removeRunDependency]
  --js-library ${CMAKE_CURRENT_SOURCE_DIR}/web/library_cradlewick.js
  -lglut -lGL)

# The site: page, pictures, sounds, the manifest and its icons. After every link the build is
# named by what its files hold (Site.cmake), which names the service worker's cache, and the
# site is packed into cradlewick-web.zip.
file(GLOB pictures RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/images/*.png)
file(GLOB sounds RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/audio/*.mp3 ${CMAKE_CURRENT_SOURCE_DIR}/audio/*.wav)
set(page_files index.html page.css page.js touch.js gamepad.js notice.js retry.js build-list.js fetch-one.js decode.js
  stage-queue.js strip.js updates.js loader.js manifest.webmanifest
  icons/icon-192.png icons/icon-512.png icons/favicon-32.png icons/apple-touch-icon.png)
set(core_files ${page_files} cradlewick.js cradlewick.wasm images/titlescreen.png)
foreach(f ${pictures} ${sounds})
  configure_file(${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
endforeach()
foreach(f ${page_files})
  configure_file(web/${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
endforeach()

set(site_sources ${pictures} ${sounds})
list(TRANSFORM site_sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
list(TRANSFORM page_files PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/web/ OUTPUT_VARIABLE page_sources)
file(WRITE ${CMAKE_BINARY_DIR}/site-lists.cmake
  "set(CORE ${core_files})\nset(MEDIA ${pictures} ${sounds})\n")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/cradlewick-web.zip ${CMAKE_BINARY_DIR}/files.js
    ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/web/Site.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS cradlewick ${site_sources} ${page_sources} ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js
    ${CMAKE_CURRENT_SOURCE_DIR}/web/Site.cmake
  COMMENT "Naming the build and packing the site into cradlewick-web.zip")
add_custom_target(web_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/cradlewick-web.zip)
