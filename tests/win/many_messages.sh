#!/usr/bin/env bash
# The mailbox of ten thousand messages the listing tests open (VELT_MANY_MESSAGES), made once for
# a whole test run and only read by the tests: m10000.wav to m19999.wav, each 200 frames of 16-bit
# mono silence at 8000 Hz, written an hour ago as a mailbox's messages are.
# Usage: many_messages.sh FOLDER
set -euo pipefail
dir=$1
rm -rf "$dir" && mkdir -p "$dir"
message=$(dirname "$dir")/message.wav
{
  # RIFF size, then the format: PCM, 1 channel, 8000 frames/s, 16000 bytes/s, 2-byte frames, 16 bits.
  printf 'RIFF\xb4\x01\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00'
  printf 'data\x90\x01\x00\x00'
  head -c 400 /dev/zero
} >"$message"
# tee writes each batch of copies in one process.
seq -f "$dir/m%.0f.wav" 10000 19999 | xargs -d '\n' -n 500 sh -c 'tee "$@" <"$0" >/dev/null' "$message"
seq -f "$dir/m%.0f.wav" 10000 19999 | xargs -d '\n' -n 1000 touch -d '1 hour ago'
rm "$message"
