#!/usr/bin/env python3
"""Proves the stages clearable: for each stage, writes a layout variant, checks that no plan
of two moves clears it (past the first few stages), lets the solver find the fastest clear
it can, and keeps the first variant that passes both; when no variant passes the first,
the first variant the solver clears, marked so in the proof. The replay goes to
tests/game/stage/replays/stage-NN.replay, and the variant, the solver's effort and the star
times set from its best clear to content/stages/proofs.json; make-stages.py then writes the
stages with those times.

    tools/stage/prove-stages.py BUILD-DIR [FIRST LAST] [--only N,M,...] [--gentler K] [--jobs N]
    tools/stage/prove-stages.py --table      # the proofs as the table in content/stages/README.md

Stages run in parallel processes (--jobs, 6 by default).
"""
import concurrent.futures
import json
import math
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")
REPLAYS = os.path.join(ROOT, "tests", "game", "stage", "replays")
PROOFS = os.path.join(CONTENT, "stages", "proofs.json")
FREE_STAGES = 4      # stages a plan of two moves may clear: the first lessons
VARIANTS = 5
# --gentler K starts at variant 10 K: the layouts with their level lowered by K quarters.
FIRST_VARIANT = 0
WAIT = 45            # frames before the first key, as a player takes a moment


def star_times(best_seconds):
    """Three stars for a sharp run (twice the solver's best, and two seconds to start: a
    player reads the stage first and cannot time a swing to the frame), two for a fair one."""
    three = math.ceil(best_seconds * 2 + 2)
    two = three * 2 + 5
    return [999, two, three]


def solve(build, number, variant, two_moves):
    """The solver's run on one layout variant: (exit status, its output, the replay's text)."""
    make = os.path.join(ROOT, "tools", "stage", "make-stages.py")
    solver = os.path.join(build, "tools", "stage", "kitline-stage-solve")
    with tempfile.TemporaryDirectory() as scratch:
        stage = os.path.join(scratch, f"stage-{number:02d}.json")
        replay = os.path.join(scratch, "best.replay")
        subprocess.run([sys.executable, make, str(number), str(variant), stage], check=True)
        args = [solver, "--stage", stage, "--out", replay, "--wait", str(WAIT), "--runs", "6000",
                "--improve", "1500", "--seed", str(number)]
        if two_moves:
            args.append("--two-moves")
        done = subprocess.run(args, cwd=CONTENT, capture_output=True, text=True)
        text = open(replay).read() if done.returncode == 0 else ""
        return done.returncode, done.stdout, text


def prove(build, number):
    """The first variant that no plan of two moves clears and the solver clears; failing
    that (the first few stages need no such proof), the first variant the solver clears."""
    notes = []
    found = None
    for variant in range(FIRST_VARIANT, FIRST_VARIANT + (VARIANTS if number > FREE_STAGES else 1)):
        status, out, text = solve(build, number, variant, number > FREE_STAGES)
        if status == 0:
            found = (variant, out, text, number <= FREE_STAGES)
            break
        notes.append(f"variant {variant}: " + (out.strip().splitlines()[0] if status == 3 else "no clear found"))
    for variant in range(FIRST_VARIANT, FIRST_VARIANT + (VARIANTS if found is None else 0)):
        status, out, text = solve(build, number, variant, False)
        if status == 0:
            found = (variant, out, text, True)
            break
    if found is None:
        return number, None, notes
    variant, out, text, two_moves_clear = found
    effort = re.search(r"effort: plays=(\d+) best-frame=(\d+) in-picture=(\d+)%", out)
    plays, frame, picture = (int(g) for g in effort.groups())
    with open(os.path.join(REPLAYS, f"stage-{number:02d}.replay"), "w") as f:
        f.write(text)
    seconds = round(frame / 60, 2)
    proof = {"variant": variant, "plays": plays, "bestFrame": frame, "bestSeconds": seconds, "inPicture": picture,
             "twoMovesClear": two_moves_clear, "thresholds": star_times(seconds)}
    return number, proof, notes


def table():
    with open(PROOFS) as f:
        proofs = {int(k): v for k, v in json.load(f).items()}
    names = {}
    for n in proofs:
        with open(os.path.join(CONTENT, "stages", f"stage-{n:02d}.json")) as f:
            names[n] = json.load(f)["nodes"][0]["name"]
    print("| stage | name | variant | solver plays to first clear | best clear (s) | man in picture | two moves clear it | stars at (s): 3 / 2 |")
    print("|---|---|---|---|---|---|---|---|")
    for n in sorted(proofs):
        p = proofs[n]
        t = p["thresholds"]
        print(f"| {n} | {names[n]} | {p['variant']} | {p['plays']} | {p['bestSeconds']} | {p['inPicture']} % | "
              f"{'yes' if p['twoMovesClear'] else 'no'} | {t[2]} / {t[1]} |")


def main():
    args = [a for a in sys.argv[1:]]
    if args == ["--table"]:
        table()
        return
    jobs = 6
    only = None
    if "--only" in args:  # --only 12,21: just these stages
        i = args.index("--only")
        only = args[i + 1]
        del args[i:i + 2]
    if "--gentler" in args:
        global FIRST_VARIANT
        i = args.index("--gentler")
        FIRST_VARIANT = 10 * int(args[i + 1])
        del args[i:i + 2]
    if "--jobs" in args:
        i = args.index("--jobs")
        jobs = int(args[i + 1])
        del args[i:i + 2]
    if len(args) not in (1, 3):
        sys.exit(__doc__)
    build = os.path.abspath(args[0])
    first, last = (int(args[1]), int(args[2])) if len(args) == 3 else (1, 60)
    numbers = [int(a) for a in only.split(",")] if only else range(first, last + 1)
    try:
        with open(PROOFS) as f:
            proofs = json.load(f)
    except FileNotFoundError:
        proofs = {}
    failed = []
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        todo = [pool.submit(prove, build, n) for n in numbers]
        for future in concurrent.futures.as_completed(todo):
            number, proof, notes = future.result()
            for note in notes:
                print(f"stage {number}: {note}", flush=True)
            if proof is None:
                failed.append(number)
                continue
            print(f"stage {number}: {proof}", flush=True)
            proofs[str(number)] = proof
            # another prover may have written other stages meanwhile
            try:
                with open(PROOFS) as f:
                    proofs = {**json.load(f), **{k: v for k, v in proofs.items() if int(k) in numbers}}
            except FileNotFoundError:
                pass
            with open(PROOFS, "w") as f:
                json.dump(dict(sorted(proofs.items(), key=lambda kv: int(kv[0]))), f, indent=1)
                f.write("\n")
    if failed:
        sys.exit(f"not proven: {failed}")


if __name__ == "__main__":
    main()
