#!/usr/bin/env python3
"""Builds keypad rooms into content/levels/ (standard library only): a room's shell, lights,
points and Ward 3's keypad with its code written in the room. Every level it once stood in for
now has its own room, written by tools/make_rooms_6_to_8.py and tools/make_rooms_9_13_14.py with
these helpers; ROOMS is where a new room can stand in until its mechanism lands.

A stand-in has the same keypad as Ward 3's box, on the north wall beside the door, and its
four-digit code written somewhere in the room in digits only, so that nothing needs
translating. The code is entered, the level passes. Running it again writes the same files.
"""
import json
import os

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "levels")

SOUNDS = {"keySound": "audio/key_click.wav", "correctSound": "audio/code_correct.wav",
          "wrongSound": "audio/code_wrong.wav"}

# The keypad's keys as on Ward 3's box: label, column, row.
KEYS = [("1", -1, 0), ("2", 0, 0), ("3", 1, 0), ("4", -1, 1), ("5", 0, 1), ("6", 1, 1),
        ("7", -1, 2), ("8", 0, 2), ("9", 1, 2), ("0", 0, 3), ("Enter", 1, 3)]


def cube(name, position, scale, color, emission=None, rotation=None, mesh="cube"):
    material = {"color": color}
    if emission:
        material["emission"] = emission
    transform = {"position": position, "scale": scale}
    if rotation:
        transform["rotation"] = rotation
    return {"name": name, "transform": transform,
            "components": [{"type": "MeshRenderer", "mesh": mesh, "material": material}]}


def light(name, position, color, intensity, range_, kind="point", rotation=None, angle=None):
    component = {"type": "Light", "lightType": kind, "color": color, "intensity": intensity,
                 "range": range_}
    if angle:
        component["spotAngle"] = angle
    transform = {"position": position}
    if rotation:
        transform["rotation"] = rotation
    return {"name": name, "transform": transform, "components": [component]}


def text(name, position, rotation, value, size, color):
    return {"name": name, "transform": {"position": position, "rotation": rotation},
            "components": [{"type": "TextMesh", "text": value, "characterSize": size,
                            "color": color}]}


def icon(sprite, size, color, flat):
    node = {"name": "icon", "components": [{"type": "SpriteRenderer", "sprite": sprite,
                                             "color": color, "size": [size, size]}]}
    if flat:
        node["transform"] = {"rotation": [90, 0, 0]}
    return node


def interaction_point(name, position, target, follow, look=None, repeating=False):
    settings = {"followOffset": follow}
    if look:
        settings["lookOffset"] = look
    point = {"type": "InteractionPoint", "cameraPreset": "Zoom", "cameraTarget": {"ref": target},
             "triggerEvent": {}, "cameraSettings": settings}
    if repeating:
        point["repeating"] = True
    return {"name": name, "transform": {"position": position},
            "components": [{"type": "SphereCollider", "radius": 0.22}, point],
            "children": [icon("sprites/interact.png", 0.35, [1, 1, 1, 0.9], False)]}


def move_point(name, position, moves, interactions):
    return {"name": name, "transform": {"position": position},
            "components": [{"type": "SphereCollider", "radius": 0.4},
                           {"type": "MovePoint", "connectedMovePoints": [{"ref": m} for m in moves],
                            "connectedInteractionPoints": [{"ref": i} for i in interactions]}],
            "children": [icon("sprites/move.png", 0.7, [0.85, 0.9, 1, 0.8], True)]}


def keypad_panel(root, position, code):
    """Ward 3's keypad: a kinematic body whose child colliders are the keys."""
    keys = []
    for label, column, row in KEYS:
        cap = [0.35, 0.6, 0.38, 1] if label == "Enter" else [0.72, 0.72, 0.68, 1]
        keys.append({
            "name": "key_" + label,
            "transform": {"position": [round(0.04 * column, 3), round(0.025 - 0.04 * row, 3), 0]},
            "components": [{"type": "BoxCollider", "size": [0.032, 0.032, 0.01]}],
            "children": [
                cube("cap", [0, 0, 0], [0.032, 0.032, 0.01], cap),
                text("label", [0, 0, -0.0055], [0, 0, 0], "#" if label == "Enter" else label,
                     0.02, [0.08, 0.08, 0.08, 1])]})
    keypad = {"type": "Keypad", "correctInput": code,
              "textOutput": {"ref": "Display", "component": "TextMesh"}}
    keypad.update(SOUNDS)
    keypad["eventOnSuccess"] = [
        {"target": {"ref": root + "/Room/Keypad"}, "component": "TweenAnimation",
         "method": "Restart"},
        {"target": {"ref": root + "/Room/Door Light"}, "component": "GameObject",
         "method": "SetActive", "arg": True},
        {"target": {"ref": root}, "component": "Puzzle", "method": "TriggerEvent",
         "arg": "CodeEntered"}]
    screen = cube("Screen", [0, 0.075, 0.003], [0.11, 0.036, 0.004], [0.03, 0.05, 0.04, 1],
                  [0.01, 0.04, 0.02, 1])
    display = {"name": "Display", "transform": {"position": [0, 0.075, -0.0005]},
               "components": [{"type": "TextMesh", "characterSize": 0.026,
                               "color": [0.4, 1, 0.5, 1]}]}
    return {"name": "Keypad Panel", "transform": {"position": position},
            "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "AudioSource", "mixerGroup": "SFX"}, keypad],
            "children": [screen, display] + keys}


def shell(width, depth, height, floor, wall, ceiling):
    x, z = width / 2, depth / 2
    return [
        cube("Floor", [0, -0.05, 0], [width, 0.1, depth], floor),
        cube("Ceiling", [0, height + 0.05, 0], [width, 0.1, depth], ceiling),
        cube("North Wall", [0, height / 2, z], [width, height, 0.1], wall),
        cube("South Wall", [0, height / 2, -z], [width, height, 0.1], wall),
        cube("East Wall", [x, height / 2, 0], [0.1, height, depth], wall),
        cube("West Wall", [-x, height / 2, 0], [0.1, height, depth], wall)]


# Where a clue hangs: the wall's face, the text's turn to face the room, and the camera's side.
WALLS = {
    "west": lambda w, d, along: ([-w / 2 + 0.05, along], [0, -90, 0], [1, 0, 0]),
    "east": lambda w, d, along: ([w / 2 - 0.05, along], [0, 90, 0], [-1, 0, 0]),
}


def clue(room, root):
    w, d = room["size"][0], room["size"][1]
    spot = room["clue"]
    (face, along), rotation, out = WALLS[spot["wall"]](w, d, spot["along"])
    y = spot["height"]
    # A clue on something standing out of the wall (a drawer front) sits that much further in.
    standoff = spot.get("standoff", 0)
    board = cube("Clue Board", [round(face + out[0] * (standoff + 0.015), 3), y, along],
                 [0.03, spot["board"][1], spot["board"][0]], spot["boardColor"])
    digits = text("Clue", [round(face + out[0] * (standoff + 0.033), 3), y, along], rotation,
                  spot["text"], spot["textSize"], spot["textColor"])
    point = interaction_point(
        "Clue", [round(face + out[0] * 0.4, 3), y, along], root + "/Room/Clue Board",
        [round(out[0] * 0.75, 3), 0, 0], repeating=True)
    return [board, digits], point


def environment(fog, ambient):
    """The trigger that gives a room its fog (colour, start, end) and ambient light on entry."""
    return {"type": "EventTrigger", "triggerOnEnable": True, "events": [{
        "description": "The room's fog and ambient light",
        "eventTrigger": [
            {"target": {"ref": "/Stage/Environment"}, "component": "EnvironmentManager",
             "method": "ChangeFogSettings",
             "arg": {"fog": True, "fogColor": fog[0], "fogStart": fog[1], "fogEnd": fog[2]}},
            {"target": {"ref": "/Stage/Environment"}, "component": "EnvironmentManager",
             "method": "SetAmbientLight", "arg": ambient}]}]}


def room_file(room):
    root = "/Gameplay/Puzzles/" + room["name"]
    w, d, h = room["size"]
    north = d / 2 - 0.05
    door_x, pad_x = room["door"], room["door"] + 0.85
    pad = [pad_x, 1.35, round(north - 0.018, 3)]
    colors = room["colors"]
    props, clue_point = clue(room, root)
    inside = [
        cube("Door", [door_x, 1.05, round(north - 0.03, 3)], [1.0, 2.1, 0.06], colors["door"]),
        cube("Door Frame", [door_x, 2.15, round(north - 0.02, 3)], [1.2, 0.1, 0.05],
             colors["trim"]),
        {"name": "Keypad", "transform": {"position": [pad_x, 1.35, round(north - 0.005, 3)],
                                         "scale": [0.15, 0.24, 0.01]},
         "components": [
             {"type": "MeshRenderer", "mesh": "cube",
              "material": {"color": [0.15, 0.15, 0.16, 1], "emission": [0.05, 0.08, 0.05, 1]}},
             {"type": "TweenAnimation", "property": "color", "to": [0.3, 0.9, 0.4, 1],
              "duration": 0.4, "loops": 4, "loopType": "Yoyo", "ease": "InOutSine",
              "autoPlay": False}]},
        keypad_panel(root, pad, room["code"]),
        light("Keypad Lamp", [pad_x, 2.2, round(north - 0.7, 3)], [1, 0.95, 0.8, 1], 0.5, 2.5,
              "spot", [60, 0, 0], 45),
        # Lit when the code is taken: the door is open.
        dict(light("Door Light", [door_x, 1.6, round(north - 0.6, 3)], [0.45, 1, 0.55, 1], 0.8,
                   3), active=False)]
    objects = shell(w, d, h, colors["floor"], colors["wall"], colors["ceiling"]) + inside + \
        props + room["props"] + room["lights"]

    keypad_point = interaction_point(
        "Keypad", [pad_x, 1.35, round(north - 0.32, 3)], root + "/Room/Keypad Panel",
        [0, 0.0, -0.45], [0, -0.02, 0])
    here = root + "/Interactions/"
    door_point = move_point("Door Point", [pad_x - 0.4, 0.05, round(north - 1.3, 3)],
                            [here + "Middle Point"], [here + "Keypad", here + "Clue"])
    middle_point = move_point("Middle Point", [0, 0.05, 0], [here + "Door Point"],
                              [here + "Keypad", here + "Clue"])
    container = {
        "name": room["name"], "active": False,
        "components": [
            {"type": "PuzzleManager", "puzzleSolvedSound": "audio/solved.wav",
             "title": room["title"], "description": room["description"],
             "startingPoints": [{"ref": "Interactions/Door Point"},
                                {"ref": "Interactions/Keypad"}, {"ref": "Interactions/Clue"}]},
            {"type": "Puzzle", "puzzleEvents": [{
                "eventName": "CodeEntered", "delay": 1,
                "triggerEvent": [
                    {"target": {"ref": root}, "component": "PuzzleManager",
                     "method": "PuzzleSolved"},
                    {"target": {"ref": root}, "component": "Puzzle", "method": "EndPuzzle"}]}]},
            environment(room["fog"], room["ambient"])],
        "children": [
            {"name": "Player Start",
             "transform": {"position": [0, 0, round(-d / 2 + 1.0, 3)], "rotation": [10, 0, 0]}},
            {"name": "Interactions",
             "children": [keypad_point, clue_point, door_point, middle_point]},
            {"name": "Room", "children": objects}]}
    return {"format": "quillmire-scene/1", "objects": [container]}


def row(prefix, count, start, step, scale, color, y, z=None, x=None):
    """`count` equal boxes in a line along x (with z fixed) or along z (with x fixed)."""
    boxes = []
    for i in range(count):
        along = round(start + step * i, 3)
        position = [along, y, z] if z is not None else [x, y, along]
        boxes.append(cube("%s %d" % (prefix, i + 1), position, scale, color))
    return boxes


# No level stands in today.
ROOMS = []


def write(path, scene):
    """One object per line group, as the hand-written rooms are laid out; an object's layer is
    kept (the hydrotherapy flood is on "Ignore Raycast", so presses reach the points under it)."""
    def emit(node, indent):
        pad = " " * indent
        head = ", ".join('"%s": %s' % (k, json.dumps(node[k], ensure_ascii=False))
                         for k in ("name", "active", "layer", "transform") if k in node)
        parts = [pad + "{ " + head]
        if "components" in node:
            items = (",\n" + pad + "    ").join(json.dumps(c, ensure_ascii=False)
                                                 for c in node["components"])
            parts.append(pad + '  "components": [ ' + items + " ]")
        if "children" in node:
            kids = ",\n".join(emit(child, indent + 4) for child in node["children"])
            parts.append(pad + '  "children": [\n' + kids + " ]")
        return ",\n".join(parts) + " }"

    body = ",\n".join(emit(o, 4) for o in scene["objects"])
    with open(path, "w", encoding="utf-8") as f:
        f.write('{ "format": "quillmire-scene/1",\n  "objects": [\n' + body + " ] }\n")


def main():
    for room in ROOMS:
        write(os.path.join(LEVELS, "level%02d.json" % room["level"]), room_file(room))


if __name__ == "__main__":
    main()
