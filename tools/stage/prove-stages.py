#!/usr/bin/env python3
"""Proves the stages clearable, in two passes.

The survey lets the solver search every layout variant asked for, and writes what each
gave to a survey file.

The proof takes, for each stage, the surveyed clears in order of how near their effort lies
to a curve rising across the stages (so that the stages grow harder from first to last),
and keeps the first that no plan of two moves clears (past the first few stages: a stage
such a plan clears asks nothing of a player); failing any, the first, marked so. The solver
then searches that variant on for its fastest clear. The replay goes to
tests/game/stage/replays/stage-NN.replay, and the variant, the solver's effort and the star
times set from its best clear to content/stages/proofs.json; make-stages.py then writes the
stages with those times.

    tools/stage/prove-stages.py survey BUILD-DIR SURVEY.json [FIRST LAST] [--variants A-B,C] [--only N,M] [--jobs N]
    tools/stage/prove-stages.py prove BUILD-DIR SURVEY.json [FIRST LAST] [--jobs N]
    tools/stage/prove-stages.py --table      # the proofs as the table in content/stages/README.md

Variants 10 and up are the layout with its level lowered by a quarter per ten. Stages run
in parallel processes (--jobs, 12 by default).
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
WAIT = 45            # frames before the first key, as a player takes a moment
SURVEY_RUNS = 6000   # the survey's search budget per variant
# The effort curve the proof follows: solver plays to the first clear, rising
# geometrically from the first stage past the lessons to the last.
EFFORT_FIRST, EFFORT_LAST = 600, 3500


def star_times(best_seconds):
    """Three stars for a sharp run (twice the solver's best, and two seconds to start: a
    player reads the stage first and cannot time a swing to the frame), two for a fair one."""
    three = math.ceil(best_seconds * 2 + 2)
    two = three * 2 + 5
    return [999, two, three]


def target_effort(number):
    share = min(1.0, max(0.0, (number - FREE_STAGES - 1) / (60 - FREE_STAGES - 1)))
    return EFFORT_FIRST * (EFFORT_LAST / EFFORT_FIRST) ** share


def solve(build, number, variant, runs, improve, two_moves=True):
    """The solver's run on one layout variant: (outcome, effort, the replay's text). The
    outcome is "clear", "no clear" or "two moves" (a plan of two moves clears it)."""
    make = os.path.join(ROOT, "tools", "stage", "make-stages.py")
    solver = os.path.join(build, "tools", "stage", "kitline-stage-solve")
    with tempfile.TemporaryDirectory() as scratch:
        stage = os.path.join(scratch, f"stage-{number:02d}.json")
        replay = os.path.join(scratch, "best.replay")
        subprocess.run([sys.executable, make, str(number), str(variant), stage], check=True)
        args = [solver, "--stage", stage, "--out", replay, "--wait", str(WAIT), "--runs", str(runs),
                "--improve", str(improve), "--seed", str(number)]
        if two_moves and number > FREE_STAGES:
            args.append("--two-moves")
        done = subprocess.run(args, cwd=CONTENT, capture_output=True, text=True)
        outcome = {0: "clear", 1: "no clear", 3: "two moves"}.get(done.returncode)
        if outcome is None:
            raise RuntimeError(f"stage {number} variant {variant}: solver exited {done.returncode}: {done.stderr}")
        effort = re.search(r"effort: plays=(-?\d+) best-frame=(-?\d+) in-picture=(\d+)%", done.stdout)
        plays, frame, picture = (int(g) for g in effort.groups()) if effort else (-1, -1, 0)
        text = open(replay).read() if outcome == "clear" else ""
        return outcome, {"plays": plays, "bestFrame": frame, "inPicture": picture}, text


def survey_one(build, number, variant):
    # The check for plans of two moves waits for the proof: it is slow, and it is the
    # proof's to pass.
    outcome, effort, _ = solve(build, number, variant, SURVEY_RUNS, 0, two_moves=False)
    return number, variant, {"outcome": outcome, **effort}


def candidates(entries, number):
    """The surveyed clears of a stage, the one whose effort lies nearest the curve first."""
    clears = [(int(v), e) for v, e in entries.items() if e["outcome"] == "clear"]
    if number <= FREE_STAGES:  # the first lessons keep their hand-made layout
        clears = [c for c in clears if c[0] == 0]
    target = math.log(target_effort(number))
    return [v for v, _ in sorted(clears, key=lambda c: (abs(math.log(max(1, c[1]["plays"])) - target), c[0]))]


def prove(build, number, variants):
    """The first of `variants` that no plan of two moves clears, searched on for its
    fastest clear; failing any, the first, marked as cleared by two moves."""
    notes = []
    for variant in variants:
        outcome, effort, text = solve(build, number, variant, 6000, 1500)
        if outcome == "clear":
            return number, record(number, variant, effort, text, False), notes
        notes.append(f"variant {variant}: {outcome}")
    for variant in variants[:1]:
        outcome, effort, text = solve(build, number, variant, 6000, 1500, two_moves=False)
        if outcome == "clear":
            return number, record(number, variant, effort, text, True), notes
    return number, None, notes


def record(number, variant, effort, text, two_moves_clear):
    with open(os.path.join(REPLAYS, f"stage-{number:02d}.replay"), "w") as f:
        f.write(text)
    seconds = round(effort["bestFrame"] / 60, 2)
    return {"variant": variant, "plays": effort["plays"], "bestFrame": effort["bestFrame"], "bestSeconds": seconds,
            "inPicture": effort["inPicture"], "twoMovesClear": None if number <= FREE_STAGES else two_moves_clear,
            "thresholds": star_times(seconds)}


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
              f"{ {True: 'yes', False: 'no', None: 'not asked'}[p['twoMovesClear']] } | {t[2]} / {t[1]} |")
    # The curve by pages and by tens: the geometric mean of the plays (one lucky or unlucky search
    # does not swing it) and the mean best clear.
    print()
    print("| stages | plays to first clear (geometric mean) | best clear (mean, s) |")
    print("|---|---|---|")
    for first, last in [(1, 30), (31, 60)] + [(f, f + 9) for f in range(1, 61, 10)]:
        part = [proofs[n] for n in range(first, last + 1) if n in proofs]
        if not part:
            continue
        plays = math.exp(sum(math.log(max(1, p["plays"])) for p in part) / len(part))
        best = sum(p["bestSeconds"] for p in part) / len(part)
        name = f"page {1 if first == 1 else 2}" if last - first == 29 else f"{first}-{last}"
        print(f"| {name} | {plays:.0f} | {best:.2f} |")


def read_json(path, default):
    try:
        with open(path) as f:
            return json.load(f)
    except FileNotFoundError:
        return default


def write_json(path, value):
    with open(path, "w") as f:
        json.dump(dict(sorted(value.items(), key=lambda kv: int(kv[0]))), f, indent=1)
        f.write("\n")


def parse_variants(text):
    """"0-4" or "10,20,30"."""
    out = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        out += range(int(first), int(last or first) + 1)
    return out


def option(args, name, default):
    if name not in args:
        return default
    i = args.index(name)
    value = args[i + 1]
    del args[i:i + 2]
    return value


def main():
    args = sys.argv[1:]
    if args == ["--table"]:
        table()
        return
    jobs = int(option(args, "--jobs", "12"))
    variants = option(args, "--variants", "0-9")
    only = [int(n) for n in option(args, "--only", "").split(",") if n]
    if len(args) not in (3, 5) or args[0] not in ("survey", "prove"):
        sys.exit(__doc__)
    command, build, survey_file = args[0], os.path.abspath(args[1]), args[2]
    first, last = (int(args[3]), int(args[4])) if len(args) == 5 else (1, 60)
    numbers = range(first, last + 1)
    if only:
        numbers = [n for n in numbers if n in only]
    survey = read_json(survey_file, {})
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        if command == "survey":
            # what an earlier survey (stopped part way, say) already played is kept
            todo = [pool.submit(survey_one, build, n, v) for n in numbers
                    for v in parse_variants(variants) if str(v) not in survey.get(str(n), {})]
            for future in concurrent.futures.as_completed(todo):
                number, variant, entry = future.result()
                print(f"stage {number} variant {variant}: {entry}", flush=True)
                # another survey may have written to the file meanwhile
                now = read_json(survey_file, {})
                now.setdefault(str(number), {})[str(variant)] = entry
                write_json(survey_file, now)
            return
        todo = []
        for n in numbers:
            variants = candidates(survey.get(str(n), {}), n)
            if not variants:
                print(f"stage {n}: no surveyed variant clears", flush=True)
                continue
            todo.append(pool.submit(prove, build, n, variants))
        failed = []
        for future in concurrent.futures.as_completed(todo):
            number, proof, notes = future.result()
            for note in notes:
                print(f"stage {number}: {note}", flush=True)
            if proof is None:
                failed.append(number)
                continue
            print(f"stage {number}: {proof}", flush=True)
            # another prover may have written other stages meanwhile
            write_json(PROOFS, {**read_json(PROOFS, {}), str(number): proof})
    if failed:
        sys.exit(f"not proven: {sorted(failed)}")


if __name__ == "__main__":
    main()
