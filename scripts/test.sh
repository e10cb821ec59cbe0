#!/usr/bin/env bash
# Runs every test, native and under Wine, in one ctest run, as many at a time as there are cores;
# the Wine tests run in shards, each with a prefix and an audio server of its own (see
# tests/win/shards.cmake.in and scripts/wine-shard). Ends with the run's wall time and core count.
set -uo pipefail
build=$(cd "$1" && pwd)
cores=$(nproc)
start=$(date +%s)
(cd "$build" && ctest --output-on-failure -j "$cores" --timeout 600)
status=$?
echo "test: $(( $(date +%s) - start )) s on $cores cores (load $(cut -d' ' -f1-3 /proc/loadavg))"
exit $status
