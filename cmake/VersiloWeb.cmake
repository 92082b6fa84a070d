# The web build (Emscripten): the libraries come from scripts/web-libs.sh, built from Debian's
# source packages into one prefix each; VERSILO_WEB_PREFIXES lists them. They are offered under
# the same target names the desktop finds with pkg-config and find_package, so the layers link
# them the same way on both.
if(NOT VERSILO_WEB_PREFIXES)
  message(FATAL_ERROR "VERSILO_WEB_PREFIXES is empty: configure the web build through ./web build")
endif()

set(_sdl_includes "")
set(_sdl_libs "")
foreach(_prefix IN LISTS VERSILO_WEB_PREFIXES)
  foreach(_sub include/SDL2 include/freetype2)
    if(IS_DIRECTORY "${_prefix}/${_sub}")
      list(APPEND _sdl_includes "${_prefix}/${_sub}")
    endif()
  endforeach()
  # Link order: a library before the ones it uses.
  foreach(_lib SDL2_ttf SDL2_mixer SDL2_image freetype SDL2)
    if(EXISTS "${_prefix}/lib/lib${_lib}.a")
      set(_lib_${_lib} "${_prefix}/lib/lib${_lib}.a")
    endif()
  endforeach()
  if(EXISTS "${_prefix}/lib/libsqlite3.a")
    set(_sqlite_prefix "${_prefix}")
  endif()
endforeach()
foreach(_lib SDL2_ttf SDL2_mixer SDL2_image freetype SDL2)
  if(NOT _lib_${_lib})
    message(FATAL_ERROR "lib${_lib}.a is in none of VERSILO_WEB_PREFIXES")
  endif()
  list(APPEND _sdl_libs "${_lib_${_lib}}")
endforeach()
if(NOT _sqlite_prefix)
  message(FATAL_ERROR "libsqlite3.a is in none of VERSILO_WEB_PREFIXES")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_sdl_includes}"
  INTERFACE_LINK_LIBRARIES "${_sdl_libs}")
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_sqlite_prefix}/include"
  INTERFACE_LINK_LIBRARIES "${_sqlite_prefix}/lib/libsqlite3.a")
# One thread: a page needs no cross-origin isolation then, and SDL's audio runs on the main thread.
add_library(Threads::Threads INTERFACE IMPORTED)

# The page loads versilo.js, which loads versilo.wasm and versilo.data (the catalogue and the
# fonts, at /data). The key store lives in /saves, which the page mounts on IndexedDB.
set(VERSILO_WEB_LINK_OPTIONS
  -sALLOW_MEMORY_GROWTH=1
  -sTOTAL_STACK=1048576
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sMINIFY_HTML=0
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','addRunDependency','removeRunDependency','callMain']"
  # SDL built from its own sources needs these for sound (its port would add them).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-funcs.json"
  -lidbfs.js
  "--preload-file=${CMAKE_SOURCE_DIR}/data/VLAppData-POTD.txt@/data/VLAppData-POTD.txt"
  "--preload-file=${CMAKE_SOURCE_DIR}/data/VLAppData-PuzzlePacks.txt@/data/VLAppData-PuzzlePacks.txt"
  "--preload-file=${CMAKE_SOURCE_DIR}/data/fonts@/data/fonts")
