#!/usr/bin/env bash
# Opens the voice-mail manager over the stand-in host, on a sample mailbox.
# With a display it opens there; without one it runs under Xvfb (on a display number the server
# finds free) and saves screenshots of the window into docs/, the ones README shows: as it opens,
# and for the manager after a click on the first message, which shows its waveform, with the mouse
# moved off the list as a user's would be, so that no row's hint covers the rows.
# Usage: run.sh BUILD_FOLDER [vivadid|set_ansver]
set -euo pipefail
build=$(cd "$1" && pwd)
export_name=${2:-vivadid}
here=$(cd "$(dirname "$0")" && pwd)
docs=$(cd "$here/../docs" && pwd)
bin=$build/win32/bin
prefix=$build/wineprefix-x11

mailbox=$("$here/make-mailbox.sh" "$build/mailbox")
export VELT_WINE_GRAPHICS=x11 WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
# As the users see it: a Russian Windows (code page 1251, 24-hour times), as the tests' Russian run.
export LC_ALL=ru_RU.UTF-8
"$here/wine-prefix" "$prefix"
# Wine's first program fixes the display its desktop is on: winepath only once DISPLAY is set.
mail() { winepath -w "$mailbox" 2>/dev/null; }

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$here/wine-run" "$prefix" "$bin/velt_host.exe" --export "$export_name" --mail "$(mail)"
fi

declare -A title=([vivadid]='Менеджер голосовой почты' [set_ansver]='Set_ans')
shown=$build/xvfb.display
rm -f "$shown"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$shown" >/dev/null 2>&1 &
xvfb=$!
hostpid=""
stop() {
  [ -n "$hostpid" ] && kill "$hostpid" 2>/dev/null
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
}
trap stop EXIT
for _ in $(seq 100); do [ -s "$shown" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$shown")

"$here/wine-run" "$prefix" "$bin/velt_host.exe" --export "$export_name" --mail "$(mail)" &
hostpid=$!
window=""
for _ in $(seq 60); do
  window=$(xdotool search --name "${title[$export_name]}" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || { echo "run: the window did not show" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
# The pointer starts in the middle of the screen, where the list opens: off the window, as a user's
# would be, so that no row's hint shows; then the first paints, and the waveform view's.
away() { xdotool mousemove $((X + WIDTH + 40)) $((Y + HEIGHT + 40)); }
away
sleep 2

# The window as the screen shows it, cut out of the whole screen; with no time in the file, so that
# the same window gives the same file.
shoot() {
  xwd -root | /usr/bin/convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip \
    -define png:exclude-chunks=date,time "$docs/$1.png"
  shots="${shots:-} docs/$1.png"
}
shoot "$export_name"
if [ "$export_name" = vivadid ]; then
  # The first row's name, as a user clicks it: the list lies at (16, 24) in the window, its first
  # row under a header of about 20 pixels; then the mouse goes off the window again.
  xdotool mousemove $((X + 16 + 200)) $((Y + 24 + 30)) click 1
  sleep 1
  away
  sleep 1.5
  shoot "${export_name}_selected"
fi
echo "No display: the window ran under Xvfb; screenshots:$shots"
