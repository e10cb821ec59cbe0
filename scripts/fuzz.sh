#!/usr/bin/env bash
# Builds the WAV reader's and decoders' libFuzzer target with clang and runs it for a bounded time from the
# committed seed corpus. Usage: fuzz.sh BUILD_DIR SECONDS [WORKERS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "$1/fuzz" && cd "$1/fuzz" && pwd)
seconds=${2:-60}
workers=${3:-1}

sources="audio/buffered_source audio/riff_chunks audio/wav_reader audio/part_runner audio/decoder_for
  audio/codecs/g711 audio/codecs/gsm610 audio/codecs/ima_adpcm audio/codecs/ms_adpcm audio/codecs/wide_pcm
  manager/core/wav_view zoomdisp/core/display_model zoomdisp/core/scroll_bars"
clang++ -std=c++20 -O2 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I"$here" \
  "$here"/fuzz/wav_fuzz.cpp $(for f in $sources; do echo "$here/$f.cpp"; done) -o "$build/wav_fuzz"

# New inputs go to a scratch corpus so the committed seeds stay small; crashes land beside it.
mkdir -p "$build/corpus" "$build/crashes"
cd "$build"
# Inputs up to 1 KB: enough for every chunk layout and for blocks of every coding, and GSM frames
# cost much under the sanitizers, so longer inputs would mostly slow the search.
./wav_fuzz -max_total_time="$seconds" -max_len=1024 -jobs="$workers" -workers="$workers" -print_final_stats=1 \
  -artifact_prefix="$build/crashes/" corpus "$here/fuzz/corpus"
