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
import shutil
import subprocess
import sys
import time

DRIVER = "build/tools/stage/kitline-stage"
DISPLAY = ":71"
FRAMES = 700
# Frames the driver runs between its window appearing and the keys being pressed: it is
# subtracted so the plan's frames line up with the driver's.
LEAD_SECONDS = 0.517
# How long the driver's window may take to appear before the run is given up.
WINDOW_TIMEOUT_SECONDS = 20


def fail(message):
    sys.exit(f"play-in-window: {message}")


def read_plan(path):
    plan = []
    try:
        lines = open(path).read().splitlines()
    except OSError as e:
        fail(f"plan {path} cannot be read: {e.strerror}")
    for number, line in enumerate(lines, start=1):
        if line.strip() and not line.lstrip().startswith("#"):
            try:
                frame, h, v = line.split()
                plan.append((int(frame), float(h), float(v)))
            except ValueError:
                fail(f'plan {path} line {number}: expects "frame horizontal vertical"')
    return plan


def check_setup(stage):
    if not os.access(DRIVER, os.X_OK):
        fail(f"{DRIVER} is missing: build first, and run from the repository root")
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            fail(f"{tool} is not installed")
    if not any(os.path.isfile(p) for p in (os.path.join("content", stage), stage)):
        fail(f"stage {stage} is neither under content/ nor a file")


def find_window(game, env):
    """The driver's window id, or None when the driver ends (or shows no window) first.
    The search is xdotool's own waiting one, as when LEAD_SECONDS was measured."""
    search = subprocess.Popen(["xdotool", "search", "--sync", "--name", "kitline"], env=env,
                              stdout=subprocess.PIPE, text=True)
    deadline = time.monotonic() + WINDOW_TIMEOUT_SECONDS
    while search.poll() is None and game.poll() is None and time.monotonic() < deadline:
        time.sleep(0.005)
    if search.poll() is None:
        search.kill()
        search.wait()
        return None
    found = search.stdout.read().split()
    return found[0] if found else None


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
    stage, plan_file, recorded = sys.argv[1:]
    check_setup(stage)
    plan = read_plan(plan_file)
    env = dict(os.environ, DISPLAY=DISPLAY)
    server = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "720x1280x24"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        game = subprocess.Popen([DRIVER, "--stage", stage, "--record", recorded, "--frames", str(FRAMES)], env=env)
        window = find_window(game, env)
        if window is None:
            if game.poll() is None:
                game.kill()
            game.wait()
            fail("the driver showed no window (its log above says why)")
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env)
        press(plan, env)
        game.wait()
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
