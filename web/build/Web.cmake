# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build (emcc): the game's code with the web's picture decoding, sound, window
# and end, linked to cradlewick.js + cradlewick.wasm beside the page, the pictures and the
# sounds, so that the build folder is the site. cradlewick-web.zip holds the same files.
add_library(cradlewick_game OBJECT ${CRADLEWICK_SOURCES}
  app/FullscreenWeb.cpp
  app/GlCompatWeb.cpp
  app/DevicesWeb.cpp
  app/InputWeb.cpp
  app/PageTitleWeb.cpp
  assets/LoaderThreadsWeb.cpp
  assets/PngDecodeWeb.cpp
  assets/SoundBankWeb.cpp
)
target_include_directories(cradlewick_game PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
  ${CMAKE_CURRENT_SOURCE_DIR}/web/game/include)
# The game throws nothing, and the code comes down the line before play: without exceptions'
# support, with the browser's own Math in place of a compiled libm, and emmalloc's small
# allocator (the game allocates as it starts, not in a steady frame).
target_compile_options(cradlewick_game PUBLIC -O2 -fno-exceptions)
# The game's largest immediate-mode draw is a 42-vertex fan: the emulation's temporary buffers
# are kept small (2 MB each by default, filled and uploaded as the game starts). It uses no
# WebGL extension: enabling every one the browser has, each a round trip to the GPU process,
# would only hold up its start.
target_link_options(cradlewick_game INTERFACE -O2 -sLEGACY_GL_EMULATION=1 -sGL_UNSAFE_OPTS=0
  -sGL_MAX_TEMP_BUFFER_SIZE=65536 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  --js-library ${CMAKE_CURRENT_SOURCE_DIR}/web/game/library_cradlewick.js -lglut -lGL)
add_executable(cradlewick app/MainWeb.cpp)
target_link_libraries(cradlewick PRIVATE cradlewick_game)
set_target_properties(cradlewick PROPERTIES SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/game/library_cradlewick.js)
target_link_options(cradlewick PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sMALLOC=emmalloc -sJS_MATH=1
  -sEXPORTED_RUNTIME_METHODS=[addRunDependency,removeRunDependency])

# The code the page runs goes out minified (web/build/minify.js, with Debian's terser), the licence
# lines kept: the game's code after every link, the page's and the worker's scripts.
find_program(NODE NAMES node nodejs)
set(node_path /usr/share/nodejs)
if(NOT NODE)
  message(FATAL_ERROR "the browser build needs node: sh tools/install-deps.sh --web")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${node_path} ${NODE} -e "require('terser')"
  RESULT_VARIABLE no_terser OUTPUT_QUIET ERROR_QUIET)
if(no_terser)
  message(FATAL_ERROR "the browser build needs terser (Debian's node-terser): sh tools/install-deps.sh --web")
endif()
set(minify ${CMAKE_COMMAND} -E env NODE_PATH=${node_path} ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/build/minify.js)
add_custom_command(TARGET cradlewick POST_BUILD
  COMMAND ${minify} --whole ${CMAKE_BINARY_DIR}/cradlewick.js ${CMAKE_BINARY_DIR}/cradlewick.js
  COMMENT "Minifying cradlewick.js")

# The order the game asks for its files in, for the page (files.js): printed by the game's own
# plan, run in node, outside the site.
add_executable(plan-list web/build/PlanList.cpp)
target_link_libraries(plan-list PRIVATE cradlewick_game)
set_target_properties(plan-list PROPERTIES SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plan)
target_link_options(plan-list PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1)
set(plan ${CMAKE_BINARY_DIR}/plan/plan.txt)
add_custom_command(OUTPUT ${plan}
  COMMAND ${NODE} ${CMAKE_BINARY_DIR}/plan/plan-list.js > ${plan}
  DEPENDS plan-list
  COMMENT "Listing the files in the order the game asks for them")

# The site: page, pictures, sounds, the manifest and its icons. After every link the build is
# named by what its files hold (Site.cmake), which names the service worker's cache, .gz and .br
# are written beside each file that compresses (Compress.cmake), and the site is packed into
# cradlewick-web.zip.
file(GLOB pictures RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/images/*.png)
file(GLOB sounds RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/audio/*.mp3 ${CMAKE_CURRENT_SOURCE_DIR}/audio/*.wav)
# The page's scripts go out as one file (page-scripts.js), and the worker's as one (sw.js): one
# request where there were many. Every script in web/common/ (what the page and the worker
# share) and web/page/ names a part of its own in self.cradlewickParts and acts only when
# called, so that their order is free and a new one needs no line here; the few page scripts
# that act as they load follow, in the order below, the wiring (loader.js) last.
file(GLOB common_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/common/*.js)
file(GLOB page_parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/page/*.js)
set(page_acts page.js touch.js gamepad.js title.js loader.js)
list(TRANSFORM page_acts PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/web/page/)
list(REMOVE_ITEM page_parts ${page_acts})
set(script_sources ${common_scripts} ${page_parts} ${page_acts})
set(worker_sources ${common_scripts} ${CMAKE_CURRENT_SOURCE_DIR}/web/worker/sw.js)
set(site_files page.css manifest.webmanifest icons/icon-192.png icons/favicon-32.png)
set(page_files ${site_files})

# Each picture goes to the browser as lossless WebP of exactly its pixels (-exact keeps even the
# colour under transparent ones), or as its PNG where WebP is no smaller; the desktop reads the
# PNGs. cwebp at its closest takes seconds a picture: it runs when configuring, and again only
# for a picture that changed. The game still asks for the .png: the loader finds the .webp
# among the build's files. The PNG stays beside the WebP for browsers that cannot decode WebP
# (files.js lists it among the fallbacks).
find_program(CWEBP cwebp)
if(NOT CWEBP)
  message(FATAL_ERROR "the browser build needs cwebp (Debian's webp): sh tools/install-deps.sh --web")
endif()
# png as lossless WebP into webp, again only once png changes.
function(lossless_webp png webp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${png})
  if(NOT EXISTS ${webp} OR ${png} IS_NEWER_THAN ${webp})
    get_filename_component(folder ${webp} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND ${CWEBP} -quiet -lossless -exact -z 9 -metadata none ${png} -o ${webp}
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cwebp could not write ${webp}")
    endif()
  endif()
endfunction()
set(web_pictures "")
set(fallback_pictures "")
foreach(f ${pictures})
  get_filename_component(name ${f} NAME_WE)
  set(png ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  set(webp ${CMAKE_BINARY_DIR}/webp/${name}.webp)
  lossless_webp(${png} ${webp})
  file(SIZE ${png} png_size)
  file(SIZE ${webp} webp_size)
  if(webp_size LESS png_size)
    set(chosen images/${name}.webp)
    configure_file(${webp} ${CMAKE_BINARY_DIR}/${chosen} COPYONLY)
    configure_file(${png} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
    list(APPEND fallback_pictures ${f})
  else()
    set(chosen ${f})
    file(REMOVE ${CMAKE_BINARY_DIR}/images/${name}.webp)
    configure_file(${png} ${CMAKE_BINARY_DIR}/${chosen} COPYONLY)
  endif()
  list(APPEND web_pictures ${chosen})
  if(name STREQUAL "titlescreen")
    set(TITLE ${chosen}) # the page asks for it from its head, and shows it before the code runs
  endif()
endforeach()

# The install icon the manifest names, as lossless WebP: browsers that install a page read it,
# and iOS, which wants a PNG, takes icon-192.
lossless_webp(${CMAKE_CURRENT_SOURCE_DIR}/web/site/icons/icon-512.png ${CMAKE_BINARY_DIR}/icons/icon-512.webp)

set(core_files index.html page-scripts.js ${page_files} icons/icon-512.webp cradlewick.js cradlewick.wasm ${TITLE})
foreach(f ${sounds})
  configure_file(${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
endforeach()
foreach(f ${site_files})
  configure_file(web/site/${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
endforeach()
set(minified ${CMAKE_BINARY_DIR}/sw.min.js)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.min.js
  COMMAND ${minify} ${CMAKE_BINARY_DIR}/sw.min.js ${worker_sources}
  DEPENDS ${worker_sources} ${CMAKE_CURRENT_SOURCE_DIR}/web/build/minify.js
  COMMENT "Joining the service worker's scripts")
# The page as written here, with the title's name: Site.cmake writes index.html from it, each
# address naming the build, with the files of play's first frame.
set(BUILD "@BUILD@")
set(FIRST "@FIRST@")
configure_file(web/site/index.html ${CMAKE_BINARY_DIR}/index.html.in @ONLY)

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/page-scripts.js
  COMMAND ${minify} ${CMAKE_BINARY_DIR}/page-scripts.js ${script_sources}
  DEPENDS ${script_sources} ${CMAKE_CURRENT_SOURCE_DIR}/web/build/minify.js
  COMMENT "Joining the page's scripts into page-scripts.js")

set(site_sources ${pictures} ${sounds})
list(TRANSFORM site_sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
list(TRANSFORM site_files PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/web/site/ OUTPUT_VARIABLE page_sources)
file(WRITE ${CMAKE_BINARY_DIR}/site-lists.cmake
  "set(CORE ${core_files})\nset(MEDIA ${web_pictures} ${sounds})\nset(FALLBACKS ${fallback_pictures})\n")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/cradlewick-web.zip ${CMAKE_BINARY_DIR}/files.js
    ${CMAKE_BINARY_DIR}/sw.js ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/web/build/Site.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS cradlewick ${site_sources} ${page_sources} ${minified}
    ${CMAKE_BINARY_DIR}/page-scripts.js ${CMAKE_BINARY_DIR}/index.html.in ${plan}
    ${CMAKE_CURRENT_SOURCE_DIR}/web/build/Site.cmake ${CMAKE_CURRENT_SOURCE_DIR}/web/build/Compress.cmake
  COMMENT "Naming the build and packing the site into cradlewick-web.zip")
add_custom_target(web_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/cradlewick-web.zip)
