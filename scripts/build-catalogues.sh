#!/bin/sh
# Remakes the shipped catalogues from the Debian packages in one go: installs the packages the
# builder reads, builds the builder (Release), extracts data/corpus/quotations.txt and
# additions.txt from the packages and writes data/VLAppData-*.txt from them. Extra arguments go
# to the build step (for example --report FILE).
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/setup.sh"
versilo_setup "$VERSILO_CATALOGUE_PACKAGES"
cd "$root"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVERSILO_TESTS=OFF -DVERSILO_BENCH=OFF >/dev/null
cmake --build build/release --target versilo_catalogue_builder -j"${VERSILO_JOBS:-6}" >/dev/null
build/release/tools/versilo_catalogue_builder extract
build/release/tools/versilo_catalogue_builder build "$@" 2>build/release/catalogue-build.log
grep -v ': left out (' build/release/catalogue-build.log >&2
echo "every corpus entry left out, with its line and reason: build/release/catalogue-build.log" >&2
