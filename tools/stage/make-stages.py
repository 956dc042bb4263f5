#!/usr/bin/env python3
"""Writes the stage templates content/stages/stage-NN.json from the layouts below.

Every stage shares the same rope (control point, links hinged one below the other, the man
hanging by his hands) and the same frame (background, stage root, cat, environment root); a
layout only says where the rope starts, where the goals and the cat are, and which hazards
stand under the environment root. Run it again after changing a layout:

    tools/stage/make-stages.py            # writes content/stages/
    tools/stage/make-stages.py OUT-DIR    # writes elsewhere

World units; the camera shows x in [-2.81, 2.81] and y in [4.5, 14.5], and the control
point stays inside x in [-2.5, 2.5], y in [5, 14].
"""
import json
import os
import random
import sys

LINKS = 10           # rope segments below the control point
LINK_STEP = 0.30     # distance between hinges; the 0.32 sprite overlaps its neighbours
LINK_MASS = 0.05
MAN_MASS = 1.0
MAN_HANDS = 0.35     # the man's hands are this far above his centre (content/README.md)
MAN_BOX = [0.30, 0.60]
SPIKE_RADIUS = 0.24  # the deadly part of the 0.6 spike sprite
GOAL_RADIUS = 0.42   # the 1.2 goal ring's inner glow
MOVE_SPEED = 2.5     # a faster control point whips the man across the screen at a jerk
AIR_DRAG = 0.5       # linear damping of the man and the links: a swing dies down over a few
                     # periods, and a wild fling one way and back cannot throw him anywhere

ORDER = {"background": -100, "goal": -1, "wall": 0, "plate": 0, "spike": 1, "cat": 2,
         "link": 3, "man": 4, "anchor": 5}


def sprite(name, order=None, **extra):
    fields = {"sprite": f"sprites/{name}.svg", "sortOrder": ORDER[order or name]}
    fields.update(extra)
    return {"type": "SpriteRenderer", "fields": fields}


def body(kind, mass=None, drag=None):
    fields = {"type": kind}
    if mass is not None:
        fields["mass"] = mass
    if drag is not None:
        fields["linearDamping"] = drag
    return {"type": "Body", "fields": fields}


# Collision layers (content/physics/layers.json): what each collider meets.
ROPE_GROUP = -1      # one rope's links never collide with each other


def box(size, layer, trigger=False, **extra):
    return {"type": "BoxCollider", "fields": {"size": size, "isTrigger": trigger, "layer": layer, **extra}}


def circle(radius, layer, trigger=False):
    return {"type": "CircleCollider", "fields": {"radius": radius, "isTrigger": trigger, "layer": layer}}


def hinge(connected, anchor):
    return {"type": "HingeJoint", "fields": {"connectedBody": f"#{connected}", "anchor": anchor}}


def tether(connected, anchor, distance):
    """The rope's reach: the man never gets further from the control point than the chain is
    long, however hard he is jerked (a chain of light links alone would stretch)."""
    return {"type": "DistanceJoint", "fields": {
        "connectedBody": f"#{connected}", "anchor": anchor, "connectedAnchor": [0, 0],
        "autoConnectedAnchor": False, "autoDistance": False, "distance": distance, "maxDistanceOnly": True}}


def node(id, position, components=(), children=(), name=None, rotation=None):
    n = {"id": id, "name": name or id, "position": [position[0], position[1], 0]}
    if rotation:
        n["rotation"] = [0, 0, rotation]
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def rope(x, y):
    """The chain: the control point at (x, y), LINKS links below it, the man at the end."""
    parts = [node("control", (x, y), [body("Kinematic"), sprite("anchor")], name="ControlPoint")]
    above = "control"
    for i in range(LINKS):
        link = f"link{i}"
        centre = y - LINK_STEP * (i + 0.5)
        parts.append(node(link, (x, centre), [
            body("Dynamic", LINK_MASS, AIR_DRAG), box([0.06, LINK_STEP], "Rope", density=1, group=ROPE_GROUP),
            hinge(above, [0, LINK_STEP / 2]), sprite("rope-link", "link")], name=f"Link{i}"))
        above = link
    man_y = y - LINK_STEP * LINKS - MAN_HANDS
    parts.append(node("man", (x, man_y), [
        body("Dynamic", MAN_MASS, AIR_DRAG), box(MAN_BOX, "Man"), hinge(above, [0, MAN_HANDS]),
        tether("control", [0, MAN_HANDS], round(LINK_STEP * LINKS, 4)),
        {"type": "EnvironmentInteractor", "id": "interactor"}, sprite("man")], name="Man"))
    return node("rope", (0, 0), [{"type": "Rope", "fields": {
        "controlledTransform": "#control", "moveSpeed": MOVE_SPEED,
        "manTransform": "#man", "interactor": "#interactor"}}], parts, name="Rope")


# Hazards and scenery; `ids` keeps every id in a stage unique.
class Parts:
    def __init__(self):
        self.count = {}

    def next(self, kind):
        self.count[kind] = self.count.get(kind, 0) + 1
        return f"{kind}{self.count[kind]}"

    def goal(self, x, y):
        return node(self.next("goal"), (x, y), [
            circle(GOAL_RADIUS, "Goal", trigger=True), {"type": "DestinationTrigger"}, sprite("goal")], name="Goal")

    def spike(self, x, y):
        """A fixed spike: a trigger that kills, with a static body of its own."""
        return node(self.next("spike"), (x, y), [
            circle(SPIKE_RADIUS, "Hazard", trigger=True), {"type": "SpikeTrigger"}, sprite("spike")], name="Spike")

    def moving_spike(self, start, end=None, **fields):
        """A spinning spike; it travels from start to end and back unless `doMove` is false."""
        id = self.next("mover")
        end = end or start
        ball = node(f"{id}-ball", start, [
            body("Kinematic"), circle(SPIKE_RADIUS, "Hazard", trigger=True), {"type": "SpikeTrigger"}, sprite("spike")],
            name="Spike")
        fields = {"startPoint": f"#{id}-start", "endPoint": f"#{id}-end", "spike": f"#{id}-ball", **fields}
        return node(id, (0, 0), [{"type": "MovingSpike", "fields": fields}], [
            node(f"{id}-start", start, name="Start"), node(f"{id}-end", end, name="End"), ball],
            name="MovingSpike")

    def plate(self, start, end, rotation=0, **fields):
        """A solid plate travelling from start to end and back."""
        id = self.next("plate")
        plate = node(f"{id}-plate", start, [
            body("Kinematic"), box([1.6, 0.25], "Scenery", friction=0.6), sprite("plate"),
            {"type": "MovingPlate", "fields": {"startPoint": f"#{id}-start", "endPoint": f"#{id}-end", **fields}}],
            name="Plate", rotation=rotation)
        return node(id, (0, 0), [], [node(f"{id}-start", start, name="Start"), node(f"{id}-end", end, name="End"),
                                     plate], name="MovingPlate")

    def wall(self, x, y, width=1, height=1):
        """A block of sandstone tiles, each one unit square and solid."""
        tiles = []
        for i in range(width):
            for j in range(height):
                tiles.append(node(self.next("tile"), (x + i, y + j), [box([1, 1], "Scenery"), sprite("wall")], name="Tile"))
        return node(self.next("wall"), (0, 0), [], tiles, name="Wall")

    def spike_row(self, y, x0=-2.4, x1=2.4, step=0.6):
        count = int(round((x1 - x0) / step)) + 1
        return [self.spike(round(x0 + i * step, 3), y) for i in range(count)]


def stage(name, anchor, cat, hazards, goals, thresholds=(999, 30, 10), last=False):
    """The stage root holds the rope, the cat, the environment root (hazards and scenery,
    which fade and lose their colliders when a run ends) and, beside it, the goal zones: a
    goal stays whole through an end, so a reset after it leaves a goal that ends the run."""
    env = node("environment", (0, 0), [], hazards, name="Environment")
    cat_node = node("cat", cat, [sprite("cat")], name="Cat")
    background = node("background", (0, 9.5), [sprite("background")], name="Background")
    fields = {"cat": "#cat", "environmentObjectRoot": "#environment", "timeThresholds": list(thresholds)}
    if last:
        fields["clip"] = "videos/ending.webm"
    root = node("stage", (0, 0), [{"type": "LastStageController" if last else "StageController", "fields": fields}],
                [background, rope(*anchor), cat_node, env, *goals], name=name)
    return {"nodes": [root]}


# The proofs (tools/stage/prove-stages.py writes them): per stage the layout variant that
# was proven and the star times set from the solver's best clear.
PROOFS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "stages", "proofs.json")


def load_proofs():
    try:
        with open(PROOFS) as f:
            return {int(k): v for k, v in json.load(f).items()}
    except FileNotFoundError:
        return {}


class Jitter:
    """Small seeded shifts of a layout: variant 0 is the layout as written, a later variant
    moves hazards a little (the prover surveys several and proves one)."""

    def __init__(self, number, variant):
        self.random = random.Random(number * 1000 + variant)
        self.variant = variant % 10

    def __call__(self, value, spread):
        return round(value + (self.random.uniform(-spread, spread) if self.variant else 0), 3)


# The house: from stage 5 on each goal sits at the top of a shaft of spikes, open only from
# below, so the man must be brought under it and raised straight up into it; he cannot be
# flung in from above or from the side, nor swung in on a slant. Its mouth is at HOUSE_MOUTH:
# the man passes under it with the control point below y = 10.7.
HOUSE_X = 1.72
HOUSE_HALF_WIDTH = 0.83  # to the walls' spikes: the man's middle has 0.44 either way
HOUSE_MOUTH = 7.9
HOUSE_GOAL = 10.35


def house(p, x):
    """The goal at `x` in its shaft (walls of spikes either side, two over the top); the
    goal, the cat's place in it and the shaft's spikes."""
    walls = (column(p, x - HOUSE_HALF_WIDTH, HOUSE_MOUTH, HOUSE_GOAL + 0.3) +
             column(p, x + HOUSE_HALF_WIDTH, HOUSE_MOUTH, HOUSE_GOAL + 0.3))
    roof = [p.spike(round(x - 0.38, 3), round(HOUSE_GOAL + 0.72, 3)), p.spike(round(x + 0.38, 3), round(HOUSE_GOAL + 0.72, 3))]
    return [p.goal(round(x, 3), HOUSE_GOAL)], (round(x, 3), round(HOUSE_GOAL - 0.1, 3)), walls + roof


def column(p, x, y0, y1, gap=None, step=0.55, gap_half=0.8):
    """Fixed spikes stacked from y0 to y1, leaving out those within `gap_half` of `gap`."""
    out, y = [], y0
    while y <= y1 + 1e-6:
        if gap is None or abs(y - gap) > gap_half:
            out.append(p.spike(round(x, 3), round(y, 3)))
        y += step
    return out


# Each family teaches one idea in the ground between the rope's start and the house (x
# toward the house is `side`, the house stands at HOUSE_X * side); `level` in [0, 1] is how
# hard. A family gives the rope's start and its hazards.
START = (-1.3, 13)


def fam_gap(p, j, level, side):
    """A tower of spikes between the start and the house: over it, down behind it, under
    the house and up."""
    top = j(8.6 + 1.0 * level, 0.15)
    return START, column(p, j(-0.55, 0.1) * side, 5.5, top)


def fam_spin(p, j, level, side):
    """Spikes that only spin, standing in the way down and under the house."""
    places = [(0.2, 8.2), (-0.35, 6.9), (0.5, 5.7)]
    count = 1 + int(level * 2.5)
    return START, [p.moving_spike((j(x, 0.15) * side, j(y, 0.15)), doMove=False, rotateDuration=round(1.2 - 0.6 * level, 2))
                   for x, y in places[:count]]


def fam_patrol(p, j, level, side):
    """Spikes travelling up and down across the way down, and along the way under."""
    speed = round(1.8 - 0.8 * level, 2)
    movers = [p.moving_spike((j(0.15, 0.1) * side, 6.0), (j(0.15, 0.1) * side, j(9.8, 0.2)), moveDuration=speed,
                             rotateDuration=0.6)]
    if level > 0.3:
        movers.append(p.moving_spike((-2.2 * side, j(6.4, 0.2)), (0.4 * side, j(6.4, 0.2)), moveDuration=round(speed + 0.5, 2),
                                     rotateDuration=0.8, easeType="InOutSine"))
    if level > 0.7:
        movers.append(p.moving_spike((j(-0.7, 0.2) * side, 8.8), (j(-0.7, 0.2) * side, 11.0), moveDuration=speed, reverse=True))
    return START, movers


def fam_delay(p, j, level, side):
    """Travelling spikes that wait before they start: the way is open at first, then not."""
    movers = [p.moving_spike((-2.2 * side, j(6.5, 0.2)), (0.4 * side, j(6.5, 0.2)), moveDuration=round(2.0 - 0.6 * level, 2),
                             rotateDuration=0.5, startDelay=round(1.0 + 1.5 * level, 2)),
              p.moving_spike((j(0.15, 0.1) * side, 6.2), (j(0.15, 0.1) * side, 9.6), moveDuration=round(1.4 - 0.4 * level, 2),
                             startDelay=j(0.8, 0.4), rotateDuration=0.4)]
    if level > 0.5:
        movers.append(p.moving_spike((-2.2 * side, 6.5), (0.4 * side, 6.5), moveDuration=round(2.0 - 0.6 * level, 2),
                                     reverse=True, startDelay=round(2.0 + level, 2)))
    return START, movers


def fam_plate(p, j, level, side):
    """Upright plates rising out of the floor into the way under the house and sinking
    back: the man goes over one while it is down (it pushes him, it does not kill him)."""
    parts = [p.plate((j(0.15, 0.1) * side, 5.6), (j(0.15, 0.1) * side, 7.6), rotation=90,
                     moveDuration=round(1.8 - 0.5 * level, 2), easeType="InOutSine"),
             p.spike(0.45 * side, 8.1)]
    if level > 0.5:
        parts.append(p.plate((j(-0.6, 0.1) * side, 5.6), (j(-0.6, 0.1) * side, 7.6), rotation=90,
                             moveDuration=round(1.8 - 0.5 * level, 2), easeType="InOutSine", reverse=True))
    return START, parts


def fam_carry(p, j, level, side):
    """A low plate that carries the man under the house over a row of spikes; a spike on
    the slant from the start keeps him off the short way."""
    parts = [p.plate((j(-1.3, 0.2) * side, 6.0), (HOUSE_X * side, 6.0 + 0.3 * level), moveDuration=round(2.4 - 0.6 * level, 2)),
             *column(p, j(0.2, 0.1) * side, 8.1, j(8.1 + 1.5 * level, 0.1))]
    return START, parts


def fam_gate(p, j, level, side):
    """A wall of spikes with a narrow gap at the height of the way under the house: the man
    goes through it low and steady."""
    gap = j(6.6, 0.2)
    return START, column(p, j(0.15, 0.08) * side, 5.5, 10.8, gap=gap, step=0.5, gap_half=round(0.75 - 0.15 * level, 2))


def fam_wall(p, j, level, side):
    """A block of sandstone standing under the start, a spike on its top: over it, down
    beside it, under the house and up. The rope drapes over the stone, not through it."""
    height = 1 + int(2 * level)
    parts = [p.wall(-1.0 * side, 6.0, 1, height), p.spike(-1.0 * side, 5.5 + height + 0.25)]
    if level > 0.4:
        parts.append(p.moving_spike((j(0.1, 0.1) * side, 6.0), (j(0.1, 0.1) * side, 8.6), moveDuration=round(1.6 - 0.4 * level, 2),
                                    rotateDuration=0.5))
    return START, parts


def fam_two(p, j, level, side):
    """Two houses, one either side; the start in the middle. The cat waits between them at
    the top, so whichever the man reaches, it comes down to him from the middle."""
    parts = [p.moving_spike((-2.2, j(6.4, 0.2)), (2.2, j(6.4, 0.2)), moveDuration=round(2.0 - 0.6 * level, 2), rotateDuration=0.5),
             p.moving_spike((j(0, 0.1), 5.7), doMove=False, rotateDuration=0.9)]
    if level > 0.5:
        parts.append(p.moving_spike((2.2, 5.9), (-2.2, 5.9), moveDuration=1.6, startDelay=0.8))
    return (0, 13), parts


fam_two.houses = 2


def combine(*families):
    def build(p, j, level, side):
        anchor, parts = families[0](p, j, level, side)
        for f in families[1:]:
            parts += f(p, j, level * 0.7, side)[1]
        return anchor, parts
    build.houses = getattr(families[0], "houses", 1)
    return build


def special(p, j, level, side):
    """A gauntlet between two houses: a tower, a plate, late and spinning spikes."""
    parts = [*column(p, 0, 5.5, 6.1), p.plate((-0.9, 8.5), (0.9, 8.5), moveDuration=1.4, easeType="InOutSine"),
             p.moving_spike((-2.2, 6.3), (2.2, 6.3), moveDuration=1.6, startDelay=1.0),
             p.moving_spike((HOUSE_X, 6.0), doMove=False, rotateDuration=0.6)]
    return (0, 13), parts


special.houses = 2


# (name, family) for stages 7 to 60; stages 1 to 6 are the hand-made layouts below.
PAGE_ONE = [("Over the Top", fam_gap), ("Spin Cycle", fam_spin), ("Up and Down", fam_patrol),
            ("Late Start", fam_delay), ("Step Plate", fam_plate), ("The Gate", fam_gate),
            ("Higher Still", fam_gap), ("Carried", fam_carry), ("Either Side", fam_two),
            ("Ledge", fam_wall), ("Twin Spin", fam_spin), ("Rush Hour", fam_patrol),
            ("Waiting Game", fam_delay), ("Plate Dance", fam_plate), ("Needle", fam_gate),
            ("Tall Tower", fam_gap), ("Ferry", fam_carry), ("Crossroads", fam_two),
            ("Block", fam_wall), ("Triple Spin", fam_spin), ("Gridlock", fam_patrol),
            ("Slow Fuse", fam_delay), ("Squeeze", fam_plate)]
PAGE_TWO = [("Spin Gate", combine(fam_gate, fam_spin)), ("Patrol Plate", combine(fam_plate, fam_patrol)),
            ("Fuse and Gate", combine(fam_gate, fam_delay)), ("Wall Patrol", combine(fam_wall, fam_patrol)),
            ("Spun Ferry", combine(fam_carry, fam_spin)), ("Two and Late", combine(fam_two, fam_delay)),
            ("Late Gate", combine(fam_gate, fam_delay)), ("Plate Gate", combine(fam_gate, fam_plate)),
            ("Watchtower", combine(fam_wall, fam_spin)), ("Delay Tower", combine(fam_gap, fam_delay)),
            ("Busy Ferry", combine(fam_carry, fam_patrol)), ("Plate Between", combine(fam_two, fam_plate)),
            ("Hard Gate", combine(fam_gate, fam_patrol)), ("Late Plates", combine(fam_plate, fam_delay)),
            ("Stone Spin", combine(fam_wall, fam_delay)), ("Storm", combine(fam_patrol, fam_spin)),
            ("Long Ferry", combine(fam_carry, fam_delay, fam_patrol)), ("Tower Between", combine(fam_two, fam_gap, fam_delay)),
            ("Eye of the Needle", combine(fam_gate, fam_spin, fam_delay)),
            ("Crowded Ferry", combine(fam_carry, fam_spin, fam_delay)), ("Fortress", combine(fam_wall, fam_gate)),
            ("Whirl", combine(fam_spin, fam_delay)), ("Iron Ferry", combine(fam_carry, fam_gate)),
            ("Last Choice", combine(fam_two, fam_patrol)), ("Spike Garden", combine(fam_patrol, fam_spin, fam_delay)),
            ("Plate Storm", combine(fam_plate, fam_patrol, fam_spin)), ("Citadel", combine(fam_wall, fam_patrol, fam_delay)),
            ("Final Gate", combine(fam_gate, fam_patrol, fam_delay)), ("Homeward", combine(fam_gate, fam_spin, fam_patrol))]


def hand_made():
    out = []

    p = Parts()  # 1: fixed spikes. Swing up and to the right, over the spikes under the goal.
    out.append(("First Swing", (-0.5, 13), (2.05, 12.2), [
        *p.spike_row(4.9), p.spike(2.35, 10.3), p.spike(2.35, 9.7), p.spike(1.75, 9.4)], [p.goal(2.05, 12.3)]))

    p = Parts()  # 2: a spike that only spins blocks the way left at the man's height.
    out.append(("Spinner", (1.5, 13), (-2.05, 12.2), [
        *p.spike_row(4.9), p.moving_spike((-0.5, 9.9), doMove=False, rotateDuration=1.2),
        p.spike(-2.35, 10.3), p.spike(-2.35, 9.7)], [p.goal(-2.05, 12.3)]))

    p = Parts()  # 3: spinning spikes patrol up and down across the swing.
    out.append(("Patrol", (-1.0, 13), (2.05, 12.2), [
        *p.spike_row(4.9),
        p.moving_spike((1.0, 8.6), (1.0, 12.8), moveDuration=1.4, rotateDuration=0.6),
        p.moving_spike((-2.2, 8.2), (2.2, 8.2), moveDuration=2.0, rotateDuration=0.8),
        p.spike(2.35, 10.3), p.spike(2.35, 9.7)], [p.goal(2.05, 12.3)]))

    p = Parts()  # 4: two spikes cross on one path (one reversed); a third starts late.
    out.append(("Crossing", (1.0, 13), (-2.05, 12.2), [
        *p.spike_row(4.9),
        p.moving_spike((-2.0, 11.0), (2.0, 11.0), moveDuration=1.6, rotateDuration=0.5),
        p.moving_spike((-2.0, 11.0), (2.0, 11.0), moveDuration=1.6, rotateDuration=0.5, reverse=True),
        p.moving_spike((-1.1, 7.5), (-1.1, 11.8), moveDuration=1.2, startDelay=1.5, rotateDuration=0.4),
        p.spike(-2.35, 10.3)], [p.goal(-2.05, 12.3)]))
    return out


def layout(number, variant):
    """Stage `number`'s name, anchor, cat, hazards and goals in layout `variant`."""
    hand = hand_made()
    if number <= len(hand) and variant == 0:
        return hand[number - 1]
    p, j = Parts(), Jitter(number, variant)
    if number <= len(hand):
        family, name = [fam_gap, fam_spin, fam_patrol, fam_delay][number - 1], hand[number - 1][0]
    elif number == 5:
        family, name = fam_plate, "Plates"
    elif number == 6:
        family, name = fam_two, "Two Ways"
    elif number == 30:
        family, name = special, "Gauntlet"
    elif number == 60:
        family, name = combine(special, fam_patrol), "Home"
    elif number < 30:
        name, family = PAGE_ONE[number - 7]
    else:
        name, family = PAGE_TWO[number - 31]
    level = min(1.0, (number - 1) / 29) if number <= 30 else min(1.0, 0.35 + (number - 31) / 29 * 0.65)
    # From variant 10 on, every ten variants take a quarter off the level: a layout the
    # solver cannot clear is made gentler rather than left unproven.
    level = max(0.0, level - 0.25 * (variant // 10))
    side = 1 if number % 2 else -1
    anchor, parts = family(p, j, level, side)
    if getattr(family, "houses", 1) == 2:
        goals_left, _, left = house(p, -HOUSE_X)
        goals_right, _, right = house(p, HOUSE_X)
        goals, cat, parts = goals_left + goals_right, (0, 14.05), parts + left + right
    else:
        goals, cat, walls = house(p, HOUSE_X * side)
        parts += walls
    return name, (round(anchor[0] * side, 3), anchor[1]), cat, [*p.spike_row(4.9), *parts], goals


STAGES = 60


def build_stage(number, variant, thresholds=(999, 30, 10)):
    name, anchor, cat, hazards, goals = layout(number, variant)
    return stage(name, anchor, cat, hazards, goals, thresholds, last=number == STAGES)


def star_counts():
    """The unlock table: entry n is the total of best stars that opens stage n (entry 0 is
    never read). A stage asks for a little under two stars a stage before it on average, so
    a player moves on with mostly two-star runs and the odd one-star run; the second page
    (from the special stage on) asks the full two."""
    table = [0]
    for n in range(1, STAGES + 1):
        before = n - 1
        table.append(2 * before - before // 5 if n <= SPECIAL else 2 * before)
    return {"starCountThresholds": table, "specialStage": SPECIAL}


SPECIAL = 30


def stages():
    proofs = load_proofs()
    out = []
    for n in range(1, STAGES + 1):
        proof = proofs.get(n, {})
        out.append(build_stage(n, proof.get("variant", 0), tuple(proof.get("thresholds", (999, 30, 10)))))
    return out


def main():
    if len(sys.argv) == 4 and sys.argv[1].isdigit() and sys.argv[2].isdigit():
        # make-stages.py NUMBER VARIANT FILE: one stage in one layout variant, for the prover
        with open(sys.argv[3], "w") as f:
            json.dump(build_stage(int(sys.argv[1]), int(sys.argv[2])), f, indent=1)
            f.write("\n")
        return
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith("-")):
        sys.exit("usage: tools/stage/make-stages.py [OUT-DIR]")
    root = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "..", "..", "content", "stages")
    try:
        os.makedirs(out_dir, exist_ok=True)
        for i, s in enumerate(stages(), start=1):
            path = os.path.join(out_dir, f"stage-{i:02d}.json")
            with open(path, "w") as f:
                json.dump(s, f, indent=1)
                f.write("\n")
            print(path)
        path = os.path.join(out_dir, "star-counts.json")
        with open(path, "w") as f:
            json.dump(star_counts(), f)
            f.write("\n")
        print(path)
    except OSError as e:
        sys.exit(f"make-stages: {e.filename}: {e.strerror}")


if __name__ == "__main__":
    main()
