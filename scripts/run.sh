#!/usr/bin/env bash
# Opens the voice-mail manager over the stand-in host, on a sample mailbox.
# With a display it opens there; without one it runs under Xvfb and saves a screenshot.
# Usage: run.sh BUILD_FOLDER [vivadid|set_ansver]
set -euo pipefail
build=$(cd "$1" && pwd)
export_name=${2:-vivadid}
here=$(cd "$(dirname "$0")" && pwd)
bin=$build/win32/bin
prefix=$build/wineprefix-x11

mailbox=$("$here/make-mailbox.sh" "$build/mailbox")
export VELT_WINE_GRAPHICS=x11 WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
winmail=$(winepath -w "$mailbox" 2>/dev/null)

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$here/wine-run" "$prefix" "$bin/velt_host.exe" --export "$export_name" --mail "$winmail"
fi

display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1
"$here/wine-run" "$prefix" "$bin/velt_host.exe" --export "$export_name" --mail "$winmail" &
hostpid=$!
sleep 8
shot=$build/$export_name.png
xwd -root -display "$display" | /usr/bin/convert xwd:- "$shot"
kill $hostpid 2>/dev/null || true
WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
echo "No display: the window ran under Xvfb; screenshot: $shot"
