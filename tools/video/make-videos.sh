#!/bin/bash
# Makes the game's videos from frames the game draws itself (tools/video/main.cpp), with
# sound from the game's own sounds (made by tools/make-sounds.sh):
#   content/videos/splash.webm        the name and a swinging rope, 3 s, the clear jingle
#   content/videos/splash-still.png   the splash's still picture
#   content/videos/ending.webm        the man carrying the cat home, 6 s, the title music
# VP9 and Opus in WebM, 540 x 960 at 25 frames a second, kept small.
# Usage: tools/video/make-videos.sh BUILD_DIR   (needs ffmpeg; BUILD_DIR has kitline-video-frames)
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: tools/video/make-videos.sh BUILD_DIR" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
frames_tool=$1/tools/video/kitline-video-frames
if [ ! -x "$frames_tool" ]; then
    echo "make-videos: $frames_tool is not built" >&2
    exit 1
fi
if ! command -v ffmpeg >/dev/null; then
    echo "make-videos: ffmpeg is not installed (the Debian package ffmpeg)" >&2
    exit 1
fi
out=$root/content/videos
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

encode() { # name seconds sound audio-filter
    local name=$1 seconds=$2 sound=$3 filter=$4
    "$frames_tool" "$name" "$tmp/$name"
    ffmpeg -v error -y -framerate 25 -i "$tmp/$name/frame-%04d.png" -i "$sound" \
        -map 0:v -map 1:a -af "$filter" -t "$seconds" \
        -c:v libvpx-vp9 -b:v 0 -crf 42 -deadline good -pix_fmt yuv420p \
        -c:a libopus -b:a 40k -ac 2 "$out/$name.webm"
}

encode splash 3 "$root/content/sounds/clear.wav" "apad=whole_dur=3,afade=t=out:st=2.5:d=0.5"
encode ending 6 "$root/content/sounds/title.ogg" "atrim=0:6,afade=t=in:d=0.3,afade=t=out:st=4.8:d=1.2"

"$frames_tool" still "$tmp/still"
# Fewer colours keep the picture small; the art is flat colour anyway.
convert "$tmp/still/frame-0001.png" -colors 96 -strip "PNG8:$out/splash-still.png"
ls -l "$out"
