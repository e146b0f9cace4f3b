# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build (emcc): the game's code with the web's picture decoding, sound, window
# and end, linked to cradlewick.js + cradlewick.wasm beside the page, the pictures and the
# sounds, so that the build folder is the site. cradlewick-web.zip holds the same files.
add_executable(cradlewick ${CRADLEWICK_SOURCES}
  app/FullscreenWeb.cpp
  app/GlCompatWeb.cpp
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

# The site: page, pictures, sounds and the list of files the page fetches, with their sizes
# for the progress bar.
file(GLOB pictures RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/images/*.png)
file(GLOB sounds RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/audio/*.mp3 ${CMAKE_CURRENT_SOURCE_DIR}/audio/*.wav)
set(list "")
set(site_files index.html page.css page.js files.js cradlewick.js cradlewick.wasm)
foreach(f ${pictures} ${sounds})
  file(SIZE ${CMAKE_CURRENT_SOURCE_DIR}/${f} size)
  string(APPEND list "  [\"${f}\", ${size}],\n")
  configure_file(${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
  list(APPEND site_files ${f})
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/files.js
  "// The pictures and sounds the page fetches before the game starts, with their sizes.\n"
  "window.cradlewickFiles = [\n${list}];\n")
foreach(f index.html page.css page.js)
  configure_file(web/${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
endforeach()

# Touch input for the game, a script of its own beside page.js.
configure_file(web/touch.js ${CMAKE_BINARY_DIR}/touch.js COPYONLY)
list(APPEND site_files touch.js)

list(TRANSFORM site_files PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE site_paths)
list(FILTER site_paths EXCLUDE REGEX "cradlewick\\.(js|wasm)$")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/cradlewick-web.zip
  COMMAND ${CMAKE_COMMAND} -E remove -f cradlewick-web.zip
  COMMAND ${CMAKE_COMMAND} -E tar cf cradlewick-web.zip --format=zip ${site_files}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS cradlewick ${site_paths}
  COMMENT "Packing the site into cradlewick-web.zip")
add_custom_target(web_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/cradlewick-web.zip)
