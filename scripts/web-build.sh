# Sourced by ./web and ./test: builds the web site into build/web/site/.
#   versilo_web_setup [extra packages]  installs what the web build needs (as ./play does)
#   versilo_web_build                   libraries (cached), the module, the icons, the site
# The site is static: index.html, the page's script, the module (js, wasm, data) under names that
# carry a hash of their content, the service worker, the manifest and the icons.
#   versilo_web_test                    the browser tests (Debian's chromium, npm's playwright-core)
VERSILO_WEB_PACKAGES="emscripten dpkg-dev tcl"
VERSILO_PLAYWRIGHT_VERSION="1.66.1"

versilo_web_setup() {
  local extra="${1:-}"
  # Any node will do (emscripten brings Debian's when there is none); npm only for the tests.
  command -v node >/dev/null || extra="$extra nodejs"
  versilo_setup "$VERSILO_WEB_PACKAGES $extra"
}

versilo_web_test() {
  local root="$1" cache="${VERSILO_WEB_CACHE:-$HOME/.cache/versilo-web}/node"
  local extra="chromium"
  command -v npm >/dev/null || extra="$extra npm"
  versilo_web_setup "$extra"
  if [ ! -f "$cache/node_modules/playwright-core/package.json" ] ||
     ! grep -q "\"version\": \"$VERSILO_PLAYWRIGHT_VERSION\"" "$cache/node_modules/playwright-core/package.json"; then
    mkdir -p "$cache"
    # playwright-core drives a browser it is given; it never downloads one.
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$cache" --no-audit --no-fund --silent \
      "playwright-core@$VERSILO_PLAYWRIGHT_VERSION" >&2
  fi
  versilo_web_build "$root"
  VERSILO_PLAYWRIGHT="$cache/node_modules" node --test "$root/tests/web/web.test.mjs"
}

versilo_web_build() {
  local root="$1" jobs="${VERSILO_WEB_JOBS:-8}"
  local out="$root/build/web" site="$root/build/web/site" start prefixes
  start=$(date +%s)
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  prefixes="$("$root/scripts/web-libs.sh" | awk '{print $2}' | paste -sd';')"
  emcmake cmake -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release -DVERSILO_TESTS=OFF \
    -DVERSILO_BENCH=OFF "-DVERSILO_WEB_PREFIXES=$prefixes" >/dev/null
  cmake --build "$out/cmake" --target versilo -j"$jobs" >&2
  # The icons are drawn by the game's own painter, natively.
  cmake -S "$root" -B "$out/native" -DCMAKE_BUILD_TYPE=Release -DVERSILO_TESTS=OFF -DVERSILO_BENCH=OFF >/dev/null
  cmake --build "$out/native" --target versilo_app_icons -j"$jobs" >&2

  local stage="$out/stage" page="$root/src/platform/web/site"
  rm -rf "$stage"
  mkdir -p "$stage/icons"
  "$out/native/tools/versilo_app_icons" "$root/data/fonts" "$stage/icons"
  cp "$stage/icons/favicon-32.png" "$stage/favicon.ico"  # for browsers that ask for it anyway
  cp "$page/manifest.webmanifest" "$stage/"
  # Content-hashed names: a new deployment never meets an old file in a cache.
  local f name hash files_json="{" list=""
  for f in "$out/cmake/versilo.js" "$out/cmake/versilo.wasm" "$out/cmake/versilo.data" "$page/page.js"; do
    name="$(basename "$f")"
    hash="$(sha256sum "$f" | cut -c1-12)"
    cp "$f" "$stage/${name%.*}-$hash.${name##*.}"
    eval "hashed_${name//./_}=${name%.*}-$hash.${name##*.}"
  done
  # shellcheck disable=SC2154
  files_json="{\"versilo.js\":\"$hashed_versilo_js\",\"versilo.wasm\":\"$hashed_versilo_wasm\",\"versilo.data\":\"$hashed_versilo_data\"}"
  # The build's name: every file of the site, so any change is a new deployment.
  local build
  build="$(cd "$stage" && cat $(find . -type f | sort) | sha256sum | cut -c1-12)"
  sed -e "s|@BUILD@|$build|g" -e "s|@FILES@|$files_json|g" -e "s|@PAGE_JS@|$hashed_page_js|g" \
    "$page/index.html" > "$stage/index.html"
  list="$(cd "$stage" && find . -type f | sed 's|^\./||' | sort | sed 's/.*/"&"/' | paste -sd, -)"
  sed -e "s|@BUILD@|$build|g" -e "s|@FILES@|[\"./\",$list]|g" "$page/sw.js" > "$stage/sw.js"
  rm -rf "$site"
  mv "$stage" "$site"
  echo "$build" > "$out/build-id"
  echo "web: site $build in $site ($(( $(date +%s) - start )) s)" >&2
}
