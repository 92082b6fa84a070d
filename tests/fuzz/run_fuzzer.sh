#!/bin/sh
# A short, repeatable fuzzing run: run_fuzzer.sh FUZZER SEEDS RUNS [libFuzzer options...]
# Starts from the committed seed corpus with a fixed random seed and a throw-away working corpus,
# so the same build always runs the same inputs and the seeds in the source tree stay as they are.
# A crash leaves its input as crash-* in the current directory (the build's tests/fuzz).
set -eu
fuzzer=$1 seeds=$2 runs=$3
shift 3
work=$(mktemp -d "${TMPDIR:-/tmp}/versilo-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT
exec_status=0
"$fuzzer" -runs="$runs" -seed=1 -timeout=20 -print_final_stats=1 -artifact_prefix="$PWD/" "$@" "$work" "$seeds" || exec_status=$?
exit "$exec_status"
