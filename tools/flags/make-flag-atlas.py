#!/usr/bin/env python3
"""Packs the country flags into one sprite atlas: content/atlases/flags.png and flags.json.

Source: Debian's iso-flags-png-320x240 (public domain), one 320 x 240 PNG a country, named
by its lower-case two-letter code. Each flag is scaled down to 48 x 36 and placed on a grid
with a transparent gap of 2 px around it, so filtering at a sprite's edge never picks up its
neighbour. The sprite's name is its code in upper case ("FR"). Needs ImageMagick's convert.

Run it again to remake the atlas; the output is the same byte for byte.
"""
import argparse
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE = pathlib.Path("/usr/share/iso-flags-png-320x240")
WIDTH, HEIGHT = 48, 36
GAP = 2
COLUMNS = 16


def flag_files(source):
    files = sorted(p for p in source.rglob("*.png") if re.fullmatch(r"[a-z]{2}", p.stem))
    # The package has the same flags in several folders at times; one file a code.
    unique = {}
    for p in files:
        unique.setdefault(p.stem.upper(), p)
    return sorted(unique.items())


def rectangle(index):
    column, row = index % COLUMNS, index // COLUMNS
    return [GAP + column * (WIDTH + 2 * GAP), GAP + row * (HEIGHT + 2 * GAP), WIDTH, HEIGHT]


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", type=pathlib.Path, default=SOURCE)
    parser.add_argument("--out", type=pathlib.Path, default=here.parent.parent / "content" / "atlases")
    args = parser.parse_args()
    if shutil.which("convert") is None:
        sys.exit("make-flag-atlas: ImageMagick's convert is not installed (Debian package imagemagick)")
    flags = flag_files(args.source)
    if not flags:
        sys.exit(f"make-flag-atlas: no two-letter flag PNGs under {args.source} "
                 "(Debian package iso-flags-png-320x240)")
    rows = (len(flags) + COLUMNS - 1) // COLUMNS
    sheet_w, sheet_h = COLUMNS * (WIDTH + 2 * GAP), rows * (HEIGHT + 2 * GAP)
    args.out.mkdir(parents=True, exist_ok=True)
    sprites = {}
    command = ["convert", "-size", f"{sheet_w}x{sheet_h}", "xc:none"]
    for index, (code, file) in enumerate(flags):
        x, y, w, h = rectangle(index)
        sprites[code] = [x, y, w, h]
        command += ["(", str(file), "-resize", f"{w}x{h}!", ")", "-geometry", f"+{x}+{y}", "-composite"]
    png = args.out / "flags.png"
    with tempfile.TemporaryDirectory() as scratch:
        staged = pathlib.Path(scratch) / "flags.png"
        command += ["-strip", "-define", "png:exclude-chunks=date,time", f"PNG32:{staged}"]
        subprocess.run(command, check=True)
        shutil.copyfile(staged, png)
    # One sprite a line, so a change to the atlas reads well in a diff.
    lines = [f'  {json.dumps(code)}: {json.dumps(rect)}' for code, rect in sprites.items()]
    text = '{\n "texture": ' + json.dumps(png.name) + ',\n "sprites": {\n' + ",\n".join(lines) + "\n }\n}\n"
    json.loads(text)
    (args.out / "flags.json").write_text(text)
    print(f"make-flag-atlas: {len(sprites)} flags in {png} ({sheet_w} x {sheet_h})")


if __name__ == "__main__":
    main()
