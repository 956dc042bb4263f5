#!/usr/bin/env python3
"""Renders the first frame of every stage into one small picture, content/stages/sheet.png,
so a maintainer sees all the stages at a glance: where the rope starts, where the goals
and the cat are, which hazards stand where.

    tools/stage/contact-sheet.py BUILD-DIR [OUT.png]

Needs ImageMagick's `montage` (tools/deps.txt). Each stage is shot headless by the stage
driver (kitline-stage --headless --frames 1 --screenshot) and the shots are tiled ten to a
row, each labelled with its number.
"""
import glob
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    driver = os.path.join(os.path.abspath(sys.argv[1]), "tools", "stage", "kitline-stage")
    out = os.path.abspath(sys.argv[2]) if len(sys.argv) == 3 else os.path.join(CONTENT, "stages", "sheet.png")
    stages = sorted(glob.glob(os.path.join(CONTENT, "stages", "stage-*.json")))
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as scratch:
        shots = []
        for stage in stages:
            name = os.path.splitext(os.path.basename(stage))[0]
            shot = os.path.join(scratch, name + ".png")
            subprocess.run([driver, "--headless", "--stage", os.path.relpath(stage, CONTENT), "--frames", "1",
                            "--screenshot", shot], cwd=CONTENT, env=env, check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            shots += ["-label", name.replace("stage-", ""), shot]
        subprocess.run(["montage", *shots, "-tile", "10x", "-geometry", "96x170+3+3", "-pointsize", "11", "-font", "DejaVu-Sans",
                        "-background", "#20262e", "-fill", "white", "-strip", "PNG8:" + out], check=True)
    print(out)


if __name__ == "__main__":
    main()
