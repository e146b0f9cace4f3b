# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on the staged files before it packs them: removes the compiler's
# .comment section from the game, as Debian's own package builds do.
message(STATUS "staged in ${CPACK_TEMPORARY_DIRECTORY} / ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
file(GLOB_RECURSE _games "${CPACK_TEMPORARY_DIRECTORY}/*/libexec/cradlewick/cradlewick")
foreach(_game IN LISTS _games)
  execute_process(COMMAND objcopy --remove-section=.comment "${_game}" RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "objcopy could not strip ${_game}")
  endif()
endforeach()
