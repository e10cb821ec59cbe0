#!/usr/bin/env bash
# Runs the WAV reader's and decoders' libFuzzer target (built by the build's `fuzz` target, with
# clang, in BUILD_DIR/fuzz) for a bounded time from the committed seed corpus.
# Usage: fuzz.sh BUILD_DIR SECONDS [WORKERS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1/fuzz" && pwd)
seconds=${2:-60}
workers=${3:-1}

# New inputs go to a scratch corpus so the committed seeds stay small; crashes land beside it.
mkdir -p "$build/corpus" "$build/crashes"
cd "$build"
# Inputs up to 1 KB: enough for every chunk layout and for blocks of every coding, and GSM frames
# cost much under the sanitizers, so longer inputs would mostly slow the search.
./wav_fuzz -max_total_time="$seconds" -max_len=1024 -jobs="$workers" -workers="$workers" -print_final_stats=1 \
  -artifact_prefix="$build/crashes/" corpus "$here/fuzz/corpus"
