#!/bin/bash
# Plays the test screen (tests/game/screens/screens.json) in a real window under Xvfb with
# the mouse and keyboard, as a player would, and takes a screenshot after each step:
# the yes/no dialog, a rename typed with a backspace, the loading overlay over a click.
# Also writes headless pictures of each state at 540 x 960 and at 1600 x 900.
# Usage: tools/preview-screens.sh [out-dir]   (default /tmp/kitline-screens; needs a build in build/)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/kitline-screens}
preview="$root/build/tests/game/screens/screen_preview"
mkdir -p "$out"
export XDG_DATA_HOME="$out/data" SDL_AUDIODRIVER=dummy

for state in rename dialog loading; do
    SDL_VIDEODRIVER=dummy "$preview" --shot "$out/$state-540x960.png" --show "$state" >/dev/null
    SDL_VIDEODRIVER=dummy "$preview" --shot "$out/$state-1600x900.png" --size 1600x900 --show "$state" >/dev/null
done

if [ "${1:-}" != "--in-xvfb" ] && [ -z "${KITLINE_IN_XVFB:-}" ]; then
    KITLINE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 720x1280x24" "$0" "$out"
fi

"$preview" >"$out/window.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 2
wid=$(xdotool search --sync --name kitline | head -1)
xdotool windowmove "$wid" 0 0
sleep 0.5
# Canvas point (x, y) is window pixel (270 + x, 480 - y) in the 540 x 960 window.
click() { xdotool mousemove --window "$wid" $((270 + $1)) $((480 - $2)); sleep 0.2; xdotool click 1; sleep 0.4; }
shot() { import -window root -crop 540x960+0+0 "$out/window-$1.png"; }
shot start
click -130 -250; shot dialog          # Ask
click 105 -50; shot answered          # No
click 130 -250; click 0 80            # Rename, then the field
xdotool type --delay 80 "Zoë"; xdotool key BackSpace; xdotool type --delay 80 "e Kat"
sleep 0.5; shot rename-typed
click 0 -65; shot renamed             # OK
click 0 -380; sleep 0.1; shot loading # Play: a pretend load of 1.5 s
click 0 -380; shot loading-clicked    # under the overlay: nothing happens
sleep 2; shot loaded
echo "pictures in $out"
