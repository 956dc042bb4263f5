#!/usr/bin/env python3
"""Plays a stage in a real window on a virtual X display, pressing the arrow keys as a
replay says, and records what the window's keyboard gave (the driver's --record).

    tools/stage/play-in-window.py stages/stage-01.json plan.replay recorded.replay

This is how the tests' replays were recorded: a plan found by kitline-stage-solve with
--wait 45 --jitter 3 (so being a frame or three off does not matter), pressed as key events
through the X server, and the run recorded by the driver. The recording replays headless to
the same JSON line as the window printed. Needs Xvfb and xdotool; run from the repository
root after a build.
"""
import os
import subprocess
import sys
import time

DRIVER = "build/tools/stage/kitline-stage"
DISPLAY = ":71"
FRAMES = 700
# Frames the driver runs between its window appearing and the keys being pressed: it is
# subtracted so the plan's frames line up with the driver's.
LEAD_SECONDS = 0.517


def read_plan(path):
    plan = []
    for line in open(path):
        if line.strip() and not line.startswith("#"):
            frame, h, v = line.split()
            plan.append((int(frame), float(h), float(v)))
    return plan


def keys_for(h, v):
    keys = set()
    if h > 0: keys.add("Right")
    if h < 0: keys.add("Left")
    if v > 0: keys.add("Up")
    if v < 0: keys.add("Down")
    return keys


def press(plan, env):
    start = time.monotonic() - LEAD_SECONDS
    held = set()
    for frame, h, v in plan:
        while time.monotonic() < start + frame / 60.0:
            time.sleep(0.001)
        wanted = keys_for(h, v)
        for key in held - wanted:
            subprocess.run(["xdotool", "keyup", key], env=env)
        for key in wanted - held:
            subprocess.run(["xdotool", "keydown", key], env=env)
        held = wanted
    for key in held:
        subprocess.run(["xdotool", "keyup", key], env=env)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    stage, plan, recorded = sys.argv[1:]
    env = dict(os.environ, DISPLAY=DISPLAY)
    server = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "720x1280x24"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        game = subprocess.Popen([DRIVER, "--stage", stage, "--record", recorded, "--frames", str(FRAMES)], env=env)
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "kitline"], env=env,
                                capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env)
        press(read_plan(plan), env)
        game.wait()
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
