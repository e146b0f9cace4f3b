# Installs Cradlewick like any other Linux game and makes its Debian package.
#
#   <prefix>/bin/cradlewick                        launcher: cd to the data folder, exec the game
#   <prefix>/libexec/cradlewick/cradlewick         the game itself
#   <prefix>/share/cradlewick/{images,audio}/      what the game reads from its working directory
#   <prefix>/share/applications/<id>.desktop       desktop menu entry
#   <prefix>/share/icons/hicolor/256x256/apps/<id>.png
#   <prefix>/share/metainfo/<id>.metainfo.xml      AppStream metadata
#
# The launcher finds the data folder and the game by paths relative to its own
# installed place, so the tree works for any prefix, with or without DESTDIR.

include(GNUInstallDirs)

set(CRADLEWICK_APP_ID io.github.cradlewick.Cradlewick)
set(CRADLEWICK_DATA_DIR ${CMAKE_INSTALL_DATADIR}/cradlewick)
set(CRADLEWICK_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/cradlewick)
set(_pkg ${CMAKE_CURRENT_LIST_DIR})

# The launcher, with its relative paths filled in. Relative install dirs give
# prefix-independent paths; for absolute ones the configured prefix is used.
file(RELATIVE_PATH CRADLEWICK_LAUNCHER_TO_DATA
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${CRADLEWICK_DATA_DIR})
file(RELATIVE_PATH CRADLEWICK_LAUNCHER_TO_GAME
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${CRADLEWICK_GAME_DIR}/cradlewick)
if(IS_ABSOLUTE ${CMAKE_INSTALL_DATADIR})
  set(CRADLEWICK_LAUNCHER_TO_DATA ${CRADLEWICK_DATA_DIR})
endif()
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBEXECDIR})
  set(CRADLEWICK_LAUNCHER_TO_GAME ${CRADLEWICK_GAME_DIR}/cradlewick)
endif()
configure_file(${_pkg}/cradlewick.sh.in ${CMAKE_BINARY_DIR}/packaging/cradlewick @ONLY)
configure_file(${_pkg}/${CRADLEWICK_APP_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/packaging/${CRADLEWICK_APP_ID}.metainfo.xml @ONLY)

install(TARGETS cradlewick RUNTIME DESTINATION ${CRADLEWICK_GAME_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/cradlewick DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/images ${PROJECT_SOURCE_DIR}/audio
  DESTINATION ${CRADLEWICK_DATA_DIR}
  PATTERN "*.raw" EXCLUDE)
install(FILES ${_pkg}/${CRADLEWICK_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_pkg}/${CRADLEWICK_APP_ID}.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${CRADLEWICK_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package: `cpack -G DEB` in the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cradlewick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Cradlewick developers")
set(CPACK_PACKAGE_CONTACT "The Cradlewick developers <cradlewick@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Look after a child with the mouse and watch it grow")
set(CPACK_PACKAGE_DESCRIPTION "Cradlewick is a small single-player game played with the mouse \
alone. You look after one child and watch it grow: a baby in its nursery, a tween and then a teen \
in their bedrooms, and at last a grown child who has become wholly a monster.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://cradlewick.github.io/)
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
