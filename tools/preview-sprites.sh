#!/bin/sh
# Rasterises every sprite under content/sprites with SDL2_image, the same SVG
# reader the game uses, so what you look at is what the game draws.
# Usage: tools/preview-sprites.sh [out-dir]   (default /tmp/kitline-sprites)
# Writes one PNG per SVG and scene.png, a mock-up of a stage at window size.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/kitline-sprites}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/raster.c" <<'C'
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: raster in.svg out.png\n");
        return 2;
    }
    SDL_Surface *s = IMG_Load(argv[1]);
    if (!s) {
        fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    printf("%s: %dx%d\n", argv[1], s->w, s->h);
    int rc = IMG_SavePNG(s, argv[2]) == 0 ? 0 : 1;
    SDL_FreeSurface(s);
    return rc;
}
C
# shellcheck disable=SC2046  # pkg-config prints several flags on purpose
cc -o "$work/raster" "$work/raster.c" $(pkg-config --cflags --libs sdl2 SDL2_image)

for svg in "$root"/content/sprites/*.svg; do
    name=$(basename "$svg" .svg)
    "$work/raster" "$svg" "$out/$name.png"
done

# A stage mock-up: world x = -2.8125 .. 2.8125, y = 4.5 .. 14.5, 100 px per
# unit (upward y), centred sprites. Each row: sprite world-x world-y.
place() { # sprite x y -> -geometry for a centred composite
    w=$(identify -format %w "$out/$1.png")
    h=$(identify -format %h "$out/$1.png")
    px=$(awk -v x="$2" -v w="$w" 'BEGIN { printf "%d", (x + 2.8125) * 100 - w / 2 }')
    py=$(awk -v y="$3" -v h="$h" 'BEGIN { printf "%d", (14.5 - y) * 100 - h / 2 }')
    printf '%s' "+$px+$py"
}
args=""
add() { args="$args $out/$1.png -geometry $(place "$1" "$2" "$3") -composite"; }
add wall -2.3 5.0
add wall -1.3 5.0
add wall 2.3 8.5
add goal 1.6 6.0
add cat 1.6 5.7
add plate -0.6 7.8
add spike 1.2 10.2
add spike -1.9 11.6
i=0
while [ $i -lt 9 ]; do
    add rope-link -0.3 "$(awk -v i=$i 'BEGIN { print 12.85 - i * 0.3 }')"
    i=$((i + 1))
done
add anchor -0.3 13.0
add man -0.3 9.9
# shellcheck disable=SC2086  # args is a word list built above
convert "$out/background.png" $args "$out/scene.png"
echo "$out/scene.png"
