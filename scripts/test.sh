#!/usr/bin/env bash
# Runs every test, native and under Wine, in one ctest run. The Wine tests play into the null sink
# of a private audio server started here, whose monitor is recorded to a file they read back to
# hear what played. The server, the recorder and Wine's helpers are stopped at the end, also when
# something fails.
set -uo pipefail
build=$(cd "$1" && pwd)
prefix=$build/win32/wineprefix
audio=$build/audio

export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all

pulse_pid=""
parec_pid=""
stop() {
  [ -n "$parec_pid" ] && kill "$parec_pid" 2>/dev/null
  [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null
  wait 2>/dev/null
  wineserver -k >/dev/null 2>&1 || true
}
trap stop EXIT
trap 'exit 130' INT TERM

# A server of our own: its own home and runtime folder, no configuration files, one null sink, and
# a socket under the build folder, so it meets no other server on the machine.
start_audio() {
  rm -rf "$audio" && mkdir -p "$audio/home" "$audio/runtime" && chmod 700 "$audio/runtime"
  HOME=$audio/home XDG_RUNTIME_DIR=$audio/runtime \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=file:"$audio/server.log" \
    -L "module-null-sink sink_name=velt_sink" \
    -L "module-native-protocol-unix socket=$audio/socket auth-anonymous=1" </dev/null >/dev/null 2>&1 &
  pulse_pid=$!
  export PULSE_SERVER=unix:$audio/socket
  local up=""
  for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && up=1 && break
    sleep 0.1
  done
  [ -n "$up" ] || echo "test: the audio server did not start, see $audio/server.log" >&2
  # Raw 16-bit mono at 8000 frames per second, as tests/win/sound_sink.cpp reads it; a short
  # latency keeps the file close to the sink's clock.
  parec -d velt_sink.monitor --format=s16le --channels=1 --rate=8000 --latency-msec=20 --raw \
    >"$audio/sink.raw" 2>"$audio/recorder.log" </dev/null &
  parec_pid=$!
  # Wine sees the Unix file system as drive Z:.
  export VELT_SINK_RECORDING="Z:${audio//\//\\}\\sink.raw"
}

start_audio
cd "$build" && ctest --output-on-failure -j "$(nproc)" --timeout 600
exit $?
