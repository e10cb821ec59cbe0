#!/usr/bin/env bash
# Opens the voice-mail manager over the stand-in host, on a sample mailbox.
# With a display it opens there; without one it runs under Xvfb and saves a screenshot, and for
# the manager a second one after a click on the first message, which shows its waveform.
# Usage: run.sh BUILD_FOLDER [vivadid|set_ansver]   (VELT_XVFB_DISPLAY=:N picks the Xvfb display)
set -euo pipefail
build=$(cd "$1" && pwd)
export_name=${2:-vivadid}
here=$(cd "$(dirname "$0")" && pwd)
bin=$build/win32/bin
prefix=$build/wineprefix-x11

mailbox=$("$here/make-mailbox.sh" "$build/mailbox")
export VELT_WINE_GRAPHICS=x11 WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
# As the users see it: a Russian Windows (code page 1251, 24-hour times), as the tests' Russian run.
export LC_ALL=ru_RU.UTF-8
winmail=$(winepath -w "$mailbox" 2>/dev/null)

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$here/wine-run" "$prefix" "$bin/velt_host.exe" --export "$export_name" --mail "$winmail"
fi

display=${VELT_XVFB_DISPLAY:-:$(( 90 + RANDOM % 100 ))}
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
shots=$shot
if [ "$export_name" = vivadid ]; then
  # The first row's name, as a user clicks it: the list lies at (16, 24) in the window, its first
  # row under a header of about 20 pixels.
  window=$(xdotool search --name 'Менеджер голосовой почты' | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + 16 + 200)) $((Y + 24 + 30)) click 1
  sleep 2
  selected=$build/${export_name}_selected.png
  xwd -root -display "$display" | /usr/bin/convert xwd:- "$selected"
  shots="$shots $selected"
fi
kill $hostpid 2>/dev/null || true
WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
echo "No display: the window ran under Xvfb; screenshots: $shots"
