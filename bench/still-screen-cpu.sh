#!/bin/bash
# The game's share of one core while its screen stands still, in a window under Xvfb with
# the software renderer. Reads the process's CPU time from /proc before and after a spell.
#   xvfb-run -a -s "-screen 0 720x1280x24" bench/still-screen-cpu.sh build/app/kitline [SECONDS]
set -eu
game=$(realpath "$1")
seconds=${2:-10}
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
"$game" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 3  # past loading and the first screen's entrance
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks); start=$(date +%s.%N)
sleep "$seconds"
after=$(ticks); end=$(date +%s.%N)
python3 -c "print('still screen: %.1f %% of one core' % (($after - $before) / $(getconf CLK_TCK) / ($end - $start) * 100))"
