#!/usr/bin/env bash
# Runs every test, native and under Wine, in one ctest run; stops Wine's helpers afterwards.
set -uo pipefail
build=$(cd "$1" && pwd)
prefix=$build/win32/wineprefix

export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
cd "$build" && ctest --output-on-failure -j "$(nproc)" --timeout 600
rc=$?
wineserver -k >/dev/null 2>&1 || true
exit $rc
