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
import sys

LINKS = 10           # rope segments below the control point
LINK_STEP = 0.30     # distance between hinges; the 0.32 sprite overlaps its neighbours
LINK_MASS = 0.05
MAN_MASS = 1.0
MAN_HANDS = 0.35     # the man's hands are this far above his centre (content/README.md)
MAN_BOX = [0.30, 0.60]
SPIKE_RADIUS = 0.24  # the deadly part of the 0.6 spike sprite
GOAL_RADIUS = 0.42   # the 1.2 goal ring's inner glow
MOVE_SPEED = 3.5

ORDER = {"background": -100, "goal": -1, "wall": 0, "plate": 0, "spike": 1, "cat": 2,
         "link": 3, "man": 4, "anchor": 5}


def sprite(name, order=None, **extra):
    fields = {"sprite": f"sprites/{name}.svg", "sortOrder": ORDER[order or name]}
    fields.update(extra)
    return {"type": "SpriteRenderer", "fields": fields}


def body(kind, mass=None):
    fields = {"type": kind}
    if mass is not None:
        fields["mass"] = mass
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
            body("Dynamic", LINK_MASS), box([0.06, LINK_STEP], "Rope", density=1, group=ROPE_GROUP),
            hinge(above, [0, LINK_STEP / 2]), sprite("rope-link", "link")], name=f"Link{i}"))
        above = link
    man_y = y - LINK_STEP * LINKS - MAN_HANDS
    parts.append(node("man", (x, man_y), [
        body("Dynamic", MAN_MASS), box(MAN_BOX, "Man"), hinge(above, [0, MAN_HANDS]),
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


def stage(name, anchor, cat, hazards):
    env = node("environment", (0, 0), [], hazards, name="Environment")
    cat_node = node("cat", cat, [sprite("cat")], name="Cat")
    background = node("background", (0, 9.5), [sprite("background")], name="Background")
    root = node("stage", (0, 0), [{"type": "StageController", "fields": {
        "cat": "#cat", "environmentObjectRoot": "#environment", "timeThresholds": [999, 30, 10]}}],
        [background, rope(*anchor), cat_node, env], name=name)
    return {"nodes": [root]}


def stages():
    out = []

    p = Parts()  # 1: fixed spikes. Swing up and to the right, over the spikes under the goal.
    out.append(stage("First Swing", (-0.5, 13), (2.05, 12.2), [
        p.goal(2.05, 12.3), *p.spike_row(4.9), p.spike(2.35, 10.3), p.spike(2.35, 9.7), p.spike(1.75, 9.4)]))

    p = Parts()  # 2: a spike that only spins blocks the way left at the man's height.
    out.append(stage("Spinner", (1.5, 13), (-2.05, 12.2), [
        p.goal(-2.05, 12.3), *p.spike_row(4.9),
        p.moving_spike((-0.5, 9.9), doMove=False, rotateDuration=1.2),
        p.spike(-2.35, 10.3), p.spike(-2.35, 9.7)]))

    p = Parts()  # 3: spinning spikes patrol up and down across the swing.
    out.append(stage("Patrol", (-1.0, 13), (2.05, 12.2), [
        p.goal(2.05, 12.3), *p.spike_row(4.9),
        p.moving_spike((1.0, 8.6), (1.0, 12.8), moveDuration=1.4, rotateDuration=0.6),
        p.moving_spike((-2.2, 8.2), (2.2, 8.2), moveDuration=2.0, rotateDuration=0.8),
        p.spike(2.35, 10.3), p.spike(2.35, 9.7)]))

    p = Parts()  # 4: two spikes cross on one path (one reversed); a third starts late.
    out.append(stage("Crossing", (1.0, 13), (-2.05, 12.2), [
        p.goal(-2.05, 12.3), *p.spike_row(4.9),
        p.moving_spike((-2.0, 11.0), (2.0, 11.0), moveDuration=1.6, rotateDuration=0.5),
        p.moving_spike((-2.0, 11.0), (2.0, 11.0), moveDuration=1.6, rotateDuration=0.5, reverse=True),
        p.moving_spike((-1.1, 7.5), (-1.1, 11.8), moveDuration=1.2, startDelay=1.5, rotateDuration=0.4),
        p.spike(-2.35, 10.3)]))

    p = Parts()  # 5: moving plates guard the goal and the way to it.
    out.append(stage("Plates", (1.2, 13), (-2.05, 12.2), [
        p.goal(-2.05, 12.3), *p.spike_row(4.9),
        p.plate((-1.9, 11.2), (-0.2, 11.2), moveDuration=1.5, easeType="InOutSine"),
        p.plate((0.3, 7.6), (0.3, 10.4), rotation=90, moveDuration=1.2, reverse=True),
        p.spike(-2.35, 10.0)]))

    p = Parts()  # 6: two goals; either clears. Spikes spin, travel late, or stand.
    out.append(stage("Two Ways", (0, 13), (2.05, 12.2), [
        p.goal(-2.05, 12.3), p.goal(2.05, 12.3), *p.spike_row(4.9),
        p.moving_spike((-0.8, 11.4), doMove=False, rotateDuration=0.9),
        p.moving_spike((-1.3, 7.6), (-1.3, 11.2), moveDuration=1.3, startDelay=0.8),
        p.moving_spike((1.3, 7.6), (1.3, 11.2), moveDuration=1.3, reverse=True),
        p.spike(-2.35, 10.3), p.spike(2.35, 10.3)]))
    return out


def main():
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
    except OSError as e:
        sys.exit(f"make-stages: {e.filename}: {e.strerror}")


if __name__ == "__main__":
    main()
