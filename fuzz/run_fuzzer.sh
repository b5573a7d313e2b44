#!/usr/bin/env bash
# run_fuzzer.sh <fuzzer> <work folder> <seed folder> <runs> [libFuzzer options...]
# Runs a fuzzer a fixed number of times from a fixed seed, starting from an empty working
# corpus. libFuzzer writes the inputs it finds into the first folder it is given, so that is
# the working folder in the build tree, never the seed folder of the repository. A failing input
# is written into the working folder too (crash-*, leak-*, timeout-*).
set -euo pipefail
fuzzer="$1"
work="$2"
seeds="$3"
runs="$4"
shift 4
rm -rf "$work"
mkdir -p "$work/corpus"
exec "$fuzzer" -runs="$runs" -seed=1 -artifact_prefix="$work/" "$@" "$work/corpus" "$seeds"
