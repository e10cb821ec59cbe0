#!/usr/bin/env bash
# Runs the plotting and WAV reading benchmarks natively and as the i686 build under Wine; one line per case.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
"$build/bench/plot_bench"
"$here/wine-run" "$build/win32/wineprefix" "$build/win32/bin/plot_bench.exe"
(cd "$build" && bench/wav_bench && "$here/wine-run" "$build/win32/wineprefix" "$build/win32/bin/wav_bench.exe")
"$here/wine-run" "$build/win32/wineprefix" "$build/win32/bin/listing_bench.exe"
WINEPREFIX=$build/win32/wineprefix wineserver -k >/dev/null 2>&1 || true
