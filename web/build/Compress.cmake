# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Included by Site.cmake: writes a .gz and a .br beside each of the site's files that may
# compress (the page, its scripts and lists, the code, the wasm, and the sounds, whose frames
# still give a few per cent), where it comes out smaller, so that a host can send them as they
# are (Content-Encoding). Pictures are compressed as well as they can be already. Sets
# `compressed` to the files written.
find_program(GZIP gzip)
find_program(BROTLI brotli)
if(NOT GZIP OR NOT BROTLI)
  message(FATAL_ERROR "the browser build needs gzip and brotli: sh tools/install-deps.sh --web")
endif()
set(compressed "")
foreach(f ${to_compress})
  if(NOT f MATCHES "\\.(html|css|js|wasm|webmanifest|mp3|wav)$")
    continue()
  endif()
  file(REMOVE ${f}.gz ${f}.br)
  execute_process(COMMAND ${GZIP} -9 -n -c ${f} OUTPUT_FILE ${f}.gz RESULT_VARIABLE failed_gz)
  execute_process(COMMAND ${BROTLI} -q 11 -f -o ${f}.br ${f} RESULT_VARIABLE failed_br)
  if(failed_gz OR failed_br)
    message(FATAL_ERROR "could not compress ${f}")
  endif()
  file(SIZE ${f} size)
  foreach(packed ${f}.gz ${f}.br)
    file(SIZE ${packed} packed_size)
    if(packed_size LESS size)
      list(APPEND compressed ${packed})
    else()
      file(REMOVE ${packed})
    endif()
  endforeach()
endforeach()
