#!/usr/bin/env bash
# Builds, for the web, every library the game links: SDL2, FreeType, SDL2_ttf, SDL2_mixer,
# SDL2_image and SQLite, each from Debian's own source package (the version Debian ships, with
# Debian's patches), with Debian's emscripten. Each library is installed into a cache directory of
# its own named after the library, its Debian version, the emcc version and this recipe's revision:
#   ${VERSILO_WEB_CACHE:-~/.cache/versilo-web}/<lib>-<debian version>-emcc<version>-r<revision>/
# with include/ and lib/ inside and a "complete" stamp written last, so a build cut short is
# redone and a finished one is reused by every later build (and every clone).
#
# Prints, on stdout, one line per library: "<lib> <prefix>". Everything else goes to stderr.
# Needs: emscripten, dpkg-dev (dpkg-source), tcl (tclsh, for SQLite's amalgamation), a C
# compiler and make (SQLite's native configure), and apt source entries (added here as root).
set -euo pipefail

RECIPE=1   # bump when a flag below changes: old builds are then left alone and rebuilt anew
CACHE="${VERSILO_WEB_CACHE:-$HOME/.cache/versilo-web}"
JOBS="${VERSILO_WEB_JOBS:-8}"
EMCC_VERSION="$(emcc -dumpversion 2>/dev/null)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
CFLAGS_WEB=(-O2 -w)

log() { echo "web-libs: $*" >&2; }

# Source entries mirroring the configured binary ones, so `apt-get source` has somewhere to look.
ensure_deb_src() {
  if apt-get source --print-uris libsdl2 >/dev/null 2>&1; then return 0; fi
  if [ "$(id -u)" != 0 ]; then
    log "apt has no deb-src entries; add them (a copy of your deb lines as deb-src) and run apt-get update"
    exit 1
  fi
  local f out=/etc/apt/sources.list.d/versilo-deb-src
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    case "$f" in "$out.sources") continue ;; esac
    sed 's/^Types:.*$/Types: deb-src/' "$f"
    echo
  done > "$out.sources.tmp"
  if [ -s "$out.sources.tmp" ]; then mv "$out.sources.tmp" "$out.sources"; else rm -f "$out.sources.tmp"; fi
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed -n 's/^deb \(.*\)$/deb-src \1/p' > "$out.list.tmp" || true
  if [ -s "$out.list.tmp" ]; then mv "$out.list.tmp" "$out.list"; else rm -f "$out.list.tmp"; fi
  log "added deb-src entries ($out.*); updating the package lists"
  apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
}

# The Debian version `apt-get source` would fetch for a source package.
debian_version() {
  apt-get source --print-uris "$1" 2>/dev/null | sed -n "s/^'[^']*' \(.*\)\.dsc .*/\1/p" | head -1 | sed 's/^[^_]*_//'
}

# Downloads and unpacks (patches applied) a source package into $CACHE/src; prints the tree.
unpack() {
  local pkg="$1" ver="$2" dir="$CACHE/src/$1-$2"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$dir.dl"
    mkdir -p "$dir.dl"
    (cd "$dir.dl" && apt-get source --download-only "$pkg=$ver" >&2)
    (cd "$dir.dl" && dpkg-source -x --no-check ./*.dsc "$dir" >&2)
    rm -rf "$dir.dl"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# Compiles C files in parallel into one static library.
compile_archive() {
  local out="$1" objdir="$2"
  shift 2
  local flags=() srcs=() seen=0 a
  for a in "$@"; do
    if [ "$a" = -- ]; then seen=1; continue; fi
    if [ $seen = 0 ]; then srcs+=("$a"); else flags+=("$a"); fi
  done
  mkdir -p "$objdir"
  printf '%s\n' "${srcs[@]}" | xargs -P "$JOBS" -I{} sh -c '
    src="$1"; shift; obj="$0/$(echo "$src" | tr / _).o"
    exec emcc -c "$src" -o "$obj" "$@"' "$objdir" {} "${CFLAGS_WEB[@]}" "${flags[@]}"
  rm -f "$out"
  emar rcs "$out" "$objdir"/*.o
}

# Runs a build function once per library version; prints "<lib> <prefix>".
cached() {
  local lib="$1" pkg="$2" fn="$3" ver prefix start
  ver="$(debian_version "$pkg")"
  [ -n "$ver" ] || { log "cannot find the source package $pkg"; exit 1; }
  prefix="$CACHE/$lib-$ver-emcc$EMCC_VERSION-r$RECIPE"
  if [ ! -f "$prefix/complete" ]; then
    start=$(date +%s)
    log "building $lib $ver (source package $pkg) into $prefix"
    rm -rf "$prefix"
    mkdir -p "$prefix/include" "$prefix/lib"
    local src
    src="$(unpack "$pkg" "$ver")"
    "$fn" "$src" "$prefix" >&2
    echo "$lib $ver, emcc $EMCC_VERSION, built $(date -u +%FT%TZ) in $(( $(date +%s) - start )) s" > "$prefix/complete"
    log "$lib done in $(( $(date +%s) - start )) s"
  fi
  echo "$lib $prefix"
  eval "PREFIX_$lib=\$prefix"
}

# SDL2: compiled straight against SDL's own configuration header for Emscripten
# (SDL_config_emscripten.h), which SDL_config.h picks for this compiler. SDL's CMake configure
# would run some 270 checks of a full emcc link each for the same answers. Single-threaded: a
# page needs no cross-origin isolation then.
build_sdl2() {
  local src="$1" prefix="$2" s="$1/src" files=()
  local d
  for d in "" atomic audio cpuinfo dynapi events file haptic joystick libm locale misc power render \
           render/software render/opengles2 sensor stdlib thread timer video video/yuv2rgb \
           audio/disk audio/dummy audio/emscripten filesystem/emscripten haptic/dummy \
           joystick/emscripten loadso/dlopen locale/emscripten misc/emscripten power/emscripten \
           sensor/dummy thread/generic timer/unix video/dummy video/emscripten; do
    files+=("$s/${d:+$d/}"*.c)
  done
  compile_archive "$prefix/lib/libSDL2.a" "$prefix/obj" "${files[@]}" -- -I"$src/include" -I"$s"
  mkdir -p "$prefix/include/SDL2"
  cp "$src"/include/*.h "$prefix/include/SDL2/"
  rm -rf "$prefix/obj"
}

# FreeType with its own CMake build; none of the optional compression or shaping libraries.
build_freetype() {
  local src="$1" prefix="$2" b="$prefix/build"
  emcmake cmake -S "$src" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DCMAKE_C_FLAGS="${CFLAGS_WEB[*]}" >&2
  cmake --build "$b" -j"$JOBS" >&2
  cmake --install "$b" >&2
  rm -rf "$b"
}

# SDL2_ttf: the one source file, against the FreeType and SDL2 above (no HarfBuzz: the game's
# text is Latin).
build_sdl2_ttf() {
  local src="$1" prefix="$2"
  compile_archive "$prefix/lib/libSDL2_ttf.a" "$prefix/obj" "$src/SDL_ttf.c" -- \
    -I"$PREFIX_sdl2/include/SDL2" -I"$PREFIX_freetype/include/freetype2"
  mkdir -p "$prefix/include/SDL2"
  cp "$src/SDL_ttf.h" "$prefix/include/SDL2/"
  rm -rf "$prefix/obj"
}

# SDL2_mixer: the mixer and the WAVE loader; the game makes its own sounds and plays no music
# files, so no codec library is needed.
build_sdl2_mixer() {
  local src="$1" prefix="$2" s="$1/src"
  compile_archive "$prefix/lib/libSDL2_mixer.a" "$prefix/obj" \
    "$s"/*.c "$s/codecs/load_aiff.c" "$s/codecs/load_voc.c" "$s/codecs/music_wav.c" "$s/codecs/mp3utils.c" -- \
    -DMUSIC_WAV -I"$src/include" -I"$s" -I"$s/codecs" -I"$PREFIX_sdl2/include/SDL2"
  mkdir -p "$prefix/include/SDL2"
  cp "$src/include/SDL_mixer.h" "$prefix/include/SDL2/"
  rm -rf "$prefix/obj"
}

# SDL2_image: PNG through its bundled stb_image, and PNG writing (screenshots) through its
# bundled miniz; every loader file is compiled (each compiles to nothing when not enabled) since
# IMG.c names them all.
build_sdl2_image() {
  local src="$1" prefix="$2" files=() f
  for f in "$src"/IMG*.c; do
    case "$f" in *IMG_WIC.c|*IMG_ImageIO*) continue ;; esac
    files+=("$f")
  done
  compile_archive "$prefix/lib/libSDL2_image.a" "$prefix/obj" "${files[@]}" -- \
    -DUSE_STBIMAGE -DLOAD_PNG -DLOAD_BMP -DSDL_IMAGE_SAVE_PNG=1 -I"$src" -I"$PREFIX_sdl2/include/SDL2"
  mkdir -p "$prefix/include/SDL2"
  cp "$src/SDL_image.h" "$prefix/include/SDL2/"
  rm -rf "$prefix/obj"
}

# SQLite: Debian ships the full tree; its own native configure and make produce the one-file
# amalgamation, which emcc compiles single-threaded, without extensions loading or WAL (there is
# no shared memory on a page).
build_sqlite() {
  local src="$1" prefix="$2" b="$prefix/build"
  mkdir -p "$b"
  (cd "$b" && "$src/configure" --disable-tcl --disable-readline >/dev/null && make -j"$JOBS" sqlite3.c sqlite3.h >&2)
  compile_archive "$prefix/lib/libsqlite3.a" "$prefix/obj" "$b/sqlite3.c" -- \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0
  cp "$b/sqlite3.h" "$prefix/include/"
  rm -rf "$b" "$prefix/obj"
}

main() {
  command -v emcc >/dev/null || { log "emcc not found (apt-get install emscripten)"; exit 1; }
  mkdir -p "$CACHE/src"
  ensure_deb_src
  cached sdl2 libsdl2 build_sdl2
  cached freetype freetype build_freetype
  cached sdl2_ttf libsdl2-ttf build_sdl2_ttf
  cached sdl2_mixer libsdl2-mixer build_sdl2_mixer
  cached sdl2_image libsdl2-image build_sdl2_image
  cached sqlite sqlite3 build_sqlite
}

main "$@"
