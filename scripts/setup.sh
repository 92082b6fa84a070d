# Sourced by ./play and ./test: makes sure the Debian packages the build needs are installed.
# As root it installs what is missing with apt-get; otherwise it prints the one line to run.
VERSILO_PACKAGES="cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev"
# What the catalogue builder reads to remake data/corpus (scripts/build-catalogues.sh); the game
# itself, its build and its tests do not need them.
VERSILO_CATALOGUE_PACKAGES="fortunes fortunes-min fortune-anarchism tfortunes dict-devil wordnet-base wamerican-small gzip"
versilo_setup() {
  local extra="${1:-}" missing="" p
  for p in $VERSILO_PACKAGES $extra; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $p"
    fi
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2 || true
    apt-get install -y -qq $missing >&2
  else
    echo "Missing packages. Run this once, then try again:" >&2
    echo "  sudo apt-get install -y$missing" >&2
    exit 1
  fi
}
