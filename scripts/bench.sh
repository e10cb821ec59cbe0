#!/usr/bin/env bash
# Runs the plotting and WAV reading benchmarks natively and as the i686 build under Wine, what
# playing costs natively (Google Benchmark: the time-scaling, the look-over), the manager opened
# on 10 000 messages just written and on the same files an hour old, the manager's
# click-to-waveform through the DLL under Wine, for a 16-bit message and for coded ones beside
# ffmpeg's decoding of the same files, and the longest message of each format that the reader can
# hold under Wine; one line per case.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
"$build/bench/plot_bench"
"$build/bench/play_bench"
"$here/wine-run" "$build/win32/wineprefix" "$build/win32/bin/plot_bench.exe"
(cd "$build" && bench/wav_bench && "$here/wine-run" "$build/win32/wineprefix" "$build/win32/bin/wav_bench.exe")
"$here/wine-run" "$build/win32/wineprefix" "$build/win32/bin/listing_bench.exe"
"$here/wine-run" "$build/win32/wineprefix" "$build/win32/bin/open_paint_bench.exe"
(cd "$build/win32/bin" && "$here/wine-run" "$build/win32/wineprefix" longest_message.exe)

# Coded 10-minute messages, each beside the time ffmpeg takes to decode the same file (best of 3).
coded=$build/bench/coded
mkdir -p "$coded"
sox -n -r 8000 -c 1 -b 16 "$coded/src8k.wav" synth 600 sine 200-3400 tremolo 3 60
sox -n -r 44100 -c 2 -b 16 "$coded/src44k.wav" synth 600 sine 200-3400 sine 300-5000 tremolo 3 60
# GSM on speech and on a steady tone under a slow swell (as a test tone or music on hold), the sound
# on which two decodings from different states may never meet.
espeak-ng -v ru -s 150 -w "$coded/sentence.wav" "Здравствуйте, это Иван. Перезвоните мне, пожалуйста, когда сможете."
sox "$coded/sentence.wav" -r 8000 -c 1 -b 16 "$coded/sentence8k.wav"
sox "$coded/sentence8k.wav" "$coded/speech8k.wav" repeat 150 trim 0 600
sox -n -r 8000 -c 1 -b 16 "$coded/tone8k.wav" synth 600 sine 1000 tremolo 0.02 20 gain -2
encode() {
  local from=$1 codec=$2 name=$3
  shift 3
  ffmpeg -v error -y -i "$coded/$from" -c:a "$codec" "$@" "$coded/$name.wav"
}
encode src8k.wav adpcm_ms ms_adpcm_8k_mono
encode src8k.wav adpcm_ima_wav ima_adpcm_8k_mono
encode src8k.wav pcm_alaw alaw_8k_mono
encode src8k.wav pcm_mulaw mulaw_8k_mono
encode src8k.wav libgsm_ms gsm610_8k_mono
encode speech8k.wav libgsm_ms gsm610_8k_speech
encode tone8k.wav libgsm_ms gsm610_8k_tone
encode src44k.wav adpcm_ima_wav ima_adpcm_44k_stereo
# A coding only the platform's codecs decode: MPEG layer-3 speech at 16 kbit/s.
encode speech8k.wav libmp3lame mp3_8k_speech -b:a 16k
ffmpeg_ms() {
  local best=""
  for _ in 1 2 3; do
    local t0 t1
    t0=$(date +%s%N); ffmpeg -v error -i "$1" -f null - ; t1=$(date +%s%N)
    local ms=$(( (t1 - t0) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}
for name in ms_adpcm_8k_mono ima_adpcm_8k_mono alaw_8k_mono mulaw_8k_mono gsm610_8k_mono gsm610_8k_speech gsm610_8k_tone \
            ima_adpcm_44k_stereo mp3_8k_speech; do
  f=$coded/$name.wav
  line=$("$here/wine-run" "$build/win32/wineprefix" "$build/win32/bin/open_paint_bench.exe" "Z:${f//\//\\}" "$name")
  ff=$(ffmpeg_ms "$f")
  ms=$(sed -n 's/.* ms=\([0-9.]*\) .*/\1/p' <<<"$line")
  echo "$line ffmpeg_decode_ms=$ff ratio_to_ffmpeg=$(awk -v a="$ms" -v b="$ff" 'BEGIN { printf "%.2f", a / b }')"
done
WINEPREFIX=$build/win32/wineprefix wineserver -k >/dev/null 2>&1 || true
