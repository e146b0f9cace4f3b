# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs Cradlewick like any other game on Debian and makes its Debian package.
#
#   <prefix>/games/cradlewick                      launcher: cd to the data folder, exec the game
#   <prefix>/libexec/cradlewick/cradlewick         the game itself
#   <prefix>/share/games/cradlewick/{images,audio}/  what the game reads from its working directory
#   <prefix>/share/applications/<id>.desktop       desktop menu entry
#   <prefix>/share/icons/hicolor/256x256/apps/<id>.png
#   <prefix>/share/metainfo/<id>.metainfo.xml      AppStream metadata
#   <prefix>/share/man/man6/cradlewick.6.gz        manual page
#   <prefix>/share/doc/cradlewick/{copyright,changelog.gz}
#
# The launcher finds the data folder and the game by paths relative to its own
# installed place, so the tree works for any prefix, with or without DESTDIR.
#
# The version comes from project(); the date of its release from its entry in
# CHANGELOG.md. Both go into the package, the manual page and the metainfo.

include(GNUInstallDirs)

set(CRADLEWICK_APP_ID io.github.cradlewick.Cradlewick)
set(CRADLEWICK_REPOSITORY https://github.com/cradlewick/cradlewick)
# The screenshots in docs/, as the repository serves them at this version's tag.
set(CRADLEWICK_PICTURES
  https://raw.githubusercontent.com/cradlewick/cradlewick/v${PROJECT_VERSION}/docs/screenshots)
set(CRADLEWICK_CONTACT "The Cradlewick developers <cradlewick@users.noreply.github.com>")
set(CRADLEWICK_GAMES_DIR games CACHE STRING "Where the cradlewick command goes, under the prefix")
set(CRADLEWICK_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/cradlewick)
set(CRADLEWICK_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/cradlewick)
set(CRADLEWICK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/cradlewick)
set(_pkg ${CMAKE_CURRENT_LIST_DIR})
set(_out ${CMAKE_BINARY_DIR}/packaging)

# ---- the release date, from CHANGELOG.md ----------------------------------------------

file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md _entry
  REGEX "^## \\[${PROJECT_VERSION}\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
if(_entry)
  string(REGEX REPLACE ".* - " "" CRADLEWICK_RELEASE_DATE "${_entry}")
else()
  # A version not yet released: today, so that the files stay valid.
  message(WARNING "CHANGELOG.md has no entry '## [${PROJECT_VERSION}] - YYYY-MM-DD'")
  string(TIMESTAMP CRADLEWICK_RELEASE_DATE "%Y-%m-%d" UTC)
endif()
# The Debian changelog wants the weekday too: the date as seconds since 1970, read back
# through string(TIMESTAMP), which honours SOURCE_DATE_EPOCH.
string(REGEX MATCHALL "[0-9]+" _ymd ${CRADLEWICK_RELEASE_DATE})
list(GET _ymd 0 _y)
list(GET _ymd 1 _m)
list(GET _ymd 2 _d)
math(EXPR _m "1${_m} - 100") # no leading zeros: math() would read them as octal
math(EXPR _d "1${_d} - 100")
math(EXPR _a "(14 - ${_m}) / 12")
math(EXPR _yy "${_y} + 4800 - ${_a}")
math(EXPR _mm "${_m} + 12 * ${_a} - 3")
math(EXPR _days "${_d} + (153 * ${_mm} + 2) / 5 + 365 * ${_yy} + ${_yy} / 4 - ${_yy} / 100 + ${_yy} / 400 - 32045 - 2440588")
set(_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
math(EXPR _noon "${_days} * 86400 + 43200")
set(ENV{SOURCE_DATE_EPOCH} ${_noon})
string(TIMESTAMP CRADLEWICK_RELEASE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${_saved_epoch}")

# ---- files made from templates --------------------------------------------------------

# The launcher, with its relative paths filled in. Relative install dirs give
# prefix-independent paths; for absolute ones the configured prefix is used.
file(RELATIVE_PATH CRADLEWICK_LAUNCHER_TO_DATA
  ${CMAKE_INSTALL_PREFIX}/${CRADLEWICK_GAMES_DIR} ${CMAKE_INSTALL_PREFIX}/${CRADLEWICK_DATA_DIR})
file(RELATIVE_PATH CRADLEWICK_LAUNCHER_TO_GAME
  ${CMAKE_INSTALL_PREFIX}/${CRADLEWICK_GAMES_DIR}
  ${CMAKE_INSTALL_PREFIX}/${CRADLEWICK_GAME_DIR}/cradlewick)
if(IS_ABSOLUTE ${CMAKE_INSTALL_DATADIR})
  set(CRADLEWICK_LAUNCHER_TO_DATA ${CRADLEWICK_DATA_DIR})
endif()
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBEXECDIR})
  set(CRADLEWICK_LAUNCHER_TO_GAME ${CRADLEWICK_GAME_DIR}/cradlewick)
endif()
configure_file(${_pkg}/cradlewick.sh.in ${_out}/cradlewick @ONLY)
configure_file(${_pkg}/${CRADLEWICK_APP_ID}.metainfo.xml ${_out}/${CRADLEWICK_APP_ID}.metainfo.xml
  @ONLY)
configure_file(${_pkg}/cradlewick.6.in ${_out}/cradlewick.6 @ONLY)

# The Debian changelog of this native package: this version's entry of CHANGELOG.md.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md _lines)
set(_in_entry FALSE)
set(_items "")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^## ")
    if(_line MATCHES "^## \\[${PROJECT_VERSION}\\]")
      set(_in_entry TRUE)
    else()
      set(_in_entry FALSE)
    endif()
  elseif(_in_entry AND _line MATCHES "^- ")
    string(REGEX REPLACE "^- " "  * " _line "${_line}")
    string(APPEND _items "${_line}\n")
  elseif(_in_entry AND _line MATCHES "^  [^ ]" AND NOT _items STREQUAL "")
    string(APPEND _items "  ${_line}\n")
  endif()
endforeach()
if(_items STREQUAL "")
  set(_items "  * Version ${PROJECT_VERSION}.\n")
endif()
file(WRITE ${_out}/changelog
  "cradlewick (${PROJECT_VERSION}) unstable; urgency=medium\n\n${_items}\n"
  " -- ${CRADLEWICK_CONTACT}  ${CRADLEWICK_RELEASE_RFC2822}\n")

# The machine-readable copyright file, with the full text of each licence that Debian
# does not keep in /usr/share/common-licenses.
function(cradlewick_license_paragraph out name file first_line)
  file(READ ${file} text)
  string(FIND "${text}" "${first_line}" start)
  string(SUBSTRING "${text}" ${start} -1 text)
  string(STRIP "${text}" text)
  string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  string(REPLACE "\n \n" "\n .\n" text "${text}")
  string(REPLACE "\n \n" "\n .\n" text "${text}") # again, for runs of empty lines
  set(${out} "\nLicense: ${name}\n ${text}\n" PARENT_SCOPE)
endfunction()
configure_file(${_pkg}/copyright.in ${_out}/copyright @ONLY)
cradlewick_license_paragraph(_cc CC-BY-SA-4.0 ${PROJECT_SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt
  "Creative Commons Attribution-ShareAlike 4.0 International")
cradlewick_license_paragraph(_mit MIT ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt "Permission is")
cradlewick_license_paragraph(_ofl OFL-1.1 ${PROJECT_SOURCE_DIR}/LICENSES/OFL-1.1.txt
  "SIL OPEN FONT LICENSE")
file(APPEND ${_out}/copyright "${_cc}${_mit}${_ofl}")

# Debian wants both compressed for good (-9) and without a name or time inside (-n).
find_program(CRADLEWICK_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${_out}/cradlewick.6.gz ${_out}/changelog.gz
  COMMAND ${CRADLEWICK_GZIP} -9n -c ${_out}/cradlewick.6 > ${_out}/cradlewick.6.gz
  COMMAND ${CRADLEWICK_GZIP} -9n -c ${_out}/changelog > ${_out}/changelog.gz
  DEPENDS ${_out}/cradlewick.6 ${_out}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(cradlewick_docs ALL DEPENDS ${_out}/cradlewick.6.gz ${_out}/changelog.gz)

# ---- what is installed ----------------------------------------------------------------

# Hardened as Debian builds its own packages: checked buffer functions where the
# compiler optimises (glibc wants it to), relocations bound at start-up. Only for the
# Linux desktop build: the web build's linker has no such options.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CRADLEWICK_SANITIZE)
  target_compile_options(cradlewick_core PRIVATE $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  target_link_options(cradlewick PRIVATE LINKER:-z,relro LINKER:-z,now)
endif()

install(TARGETS cradlewick RUNTIME DESTINATION ${CRADLEWICK_GAME_DIR})
install(PROGRAMS ${_out}/cradlewick DESTINATION ${CRADLEWICK_GAMES_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/images ${PROJECT_SOURCE_DIR}/audio
  DESTINATION ${CRADLEWICK_DATA_DIR}
  PATTERN "*.raw" EXCLUDE)
install(FILES ${_pkg}/${CRADLEWICK_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_pkg}/${CRADLEWICK_APP_ID}.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${_out}/${CRADLEWICK_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_out}/cradlewick.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_out}/copyright ${_out}/changelog.gz DESTINATION ${CRADLEWICK_DOC_DIR})

# ---- the Debian package: `cpack -G DEB` in the build directory ------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cradlewick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Cradlewick developers")
set(CPACK_PACKAGE_CONTACT ${CRADLEWICK_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "look after a child with the mouse and watch it grow")
# Debian shows at most 80 columns: the lines are broken here, CPack indents them.
set(CPACK_PACKAGE_DESCRIPTION [[
Cradlewick is a small single-player game played with the mouse alone.
You look after one child and watch it grow: a baby in its nursery, a tween
and then a teen in their bedrooms, and at last a grown child who has become
wholly a monster.

Pick an item from the bar at the right edge of the screen (an open hand,
a striking hand, a CD, money, keys) and rub, swipe or touch the child with
it. Each use pushes the child's moods, the moods drift by themselves, and
the child answers with faces and sounds.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# strip leaves the compiler's .comment section, which Debian's own builds remove.
set(CPACK_PRE_BUILD_SCRIPTS ${_pkg}/StripComment.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CRADLEWICK_REPOSITORY})
# The runtime libraries' packages are read off the game binary by dpkg-shlibdeps
# (from dpkg-dev); without it, the names Debian 12 gives them.
find_program(CRADLEWICK_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(CRADLEWICK_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(STATUS "dpkg-shlibdeps not found: the Debian package lists its dependencies by hand")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libglut3.12 | freeglut3, libglu1-mesa | libglu1, libopengl0, libgl1, libpng16-16, libsdl2-mixer-2.0-0")
endif()
include(CPack)
