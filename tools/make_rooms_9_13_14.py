#!/usr/bin/env python3
"""Writes the greenhouse, the radio room and the morgue: content/levels/level09.json,
level13.json and level14.json (standard library only).

- Greenhouse (9): roses carried into glass vases on a potting bench. Theo says which rose goes
  where; the level's script ends it once every vase holds its rose.
- Radio room (13): a tape recorder. Played backwards the nurse's voice gives the night word,
  which the player types into the messenger.
- Morgue (14): four drawers wired to a panel; every opened drawer moves the panel's number. With
  all of them open it shows the number the player types into the messenger.

The vases stand in a row along world Z, because a carried rose never moves in world X: the
bench is seen from the east. Running it again writes the same files.
"""
import os

from make_placeholder_rooms import cube, environment, icon, light, move_point, shell, text, write
from room_props import dusty, flicker, mesh, part, puddle
from room_surfaces import dress, surface

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "levels")
PUZZLES = "/Gameplay/Puzzles/"
# Every layer but the player's body (8) and "Ignore Raycast" (2), as the other rooms' puzzles.
RAY_LAYERS = -261


def interaction_point(name, position, target, follow, trigger=None, look=None, preset="Zoom",
                      repeating=False):
    settings = {"followOffset": follow}
    if look:
        settings["lookOffset"] = look
    point = {"type": "InteractionPoint", "cameraPreset": preset, "cameraTarget": {"ref": target},
             "triggerEvent": trigger or {}, "cameraSettings": settings}
    if repeating:
        point["repeating"] = True
    return {"name": name, "transform": {"position": position},
            "components": [{"type": "SphereCollider", "radius": 0.22}, point],
            "children": [icon("sprites/interact.png", 0.35, [1, 1, 1, 0.9], False)]}


def solved_event(root, name):
    """The room's end, as the playroom wires it: the solved flash, then the next level."""
    return {"eventName": name, "delay": 1, "triggerEvent": [
        {"target": {"ref": root}, "component": "PuzzleManager", "method": "PuzzleSolved"},
        {"target": {"ref": root}, "component": "Puzzle", "method": "EndPuzzle"}]}


def answers(root, event, words):
    return [{"responseString": w, "eventOnResponse": [
        {"target": {"ref": root}, "component": "Puzzle", "method": "TriggerEvent",
         "arg": event}]} for w in words]


def container(name, title, description, starting, puzzle, fog, ambient, start, children):
    return {"format": "quillmire-scene/1", "objects": [{
        "name": name, "active": False,
        "components": [
            {"type": "PuzzleManager", "puzzleSolvedSound": "audio/solved.wav", "title": title,
             "description": description, "startingPoints": [{"ref": s} for s in starting]},
            puzzle, environment(fog, ambient)],
        "children": [{"name": "Player Start", "transform": start}] + children}]}


def wooden(node, across, up):
    """A primitive board in worn wood."""
    surface(node["components"][0]["material"], "wood", across, up)
    return node


# The greenhouse's glass walls: iron bars, panes with the night in them, a painted knee wall.
GLAZING = [part([0.16, 0.18, 0.17, 1], texture="rust"),
           part([0.1, 0.14, 0.18, 1], [0.025, 0.04, 0.065, 1]),
           part([0.4, 0.38, 0.34, 1], texture="plaster")]


def night_behind_glass(shell_pieces):
    """The north and east walls stand outside the glazing: the dark of the marsh at night."""
    for node in shell_pieces:
        if node["name"] in ("North Wall", "East Wall"):
            node["components"][0]["material"] = {"color": [0.02, 0.025, 0.035, 1],
                                                  "emission": [0.01, 0.014, 0.024, 1]}
    return shell_pieces


# ---------------------------------------------------------------------------------------------
# Greenhouse

# Along the bench from the door (south, -Z) to the window (north, +Z): the order Theo gives.
VASES = [("yellow", -0.15), ("white", 0.3), ("red", 0.75)]
ROSES = [("white", -1.05, [0.92, 0.9, 0.86, 1]), ("red", -0.8, [0.75, 0.06, 0.1, 1]),
         ("yellow", -0.55, [0.95, 0.78, 0.15, 1])]
BENCH_X, BENCH_TOP = -2.3, 0.85


def rose(colour, z, bloom):
    """A rose lying on the bench, its bloom away from the player: its pivot at the stem's foot,
    the stem along local up. The pivot shares the vases' X, which a carried rose keeps."""
    return {"name": "rose-" + colour,
            "transform": {"position": [BENCH_X, BENCH_TOP + 0.035, z], "rotation": [0, 0, 90]},
            # A trigger volume: the press ray takes it, the drop probe passes it to the vase.
            "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.17, 0],
                            "size": [0.07, 0.36, 0.07]}],
            "children": [
                cube("stem", [0, 0.14, 0], [0.012, 0.14, 0.012], [0.16, 0.35, 0.12, 1],
                     mesh="cylinder"),
                cube("leaf", [0.025, 0.12, 0], [0.05, 0.012, 0.025], [0.18, 0.42, 0.14, 1]),
                cube("bloom", [0, 0.3, 0], [0.065, 0.06, 0.065], bloom, mesh="sphere")]}


def vase(colour, z):
    return {"name": "Vase-" + colour, "transform": {"position": [BENCH_X, BENCH_TOP, z]},
            "components": [{"type": "BoxCollider", "center": [0, 0.12, 0],
                            "size": [0.12, 0.24, 0.12]}],
            "children": [
                cube("glass", [0, 0.11, 0], [0.1, 0.11, 0.1], [0.55, 0.7, 0.72, 1],
                     [0.04, 0.06, 0.07, 1], mesh="cylinder"),
                cube("neck", [0, 0.23, 0], [0.06, 0.02, 0.06], [0.6, 0.75, 0.78, 1],
                     mesh="cylinder")]}


def greenhouse():
    root = PUZZLES + "Greenhouse"
    here = root + "/Interactions/"
    # Its collider is the unit box, sized by the object's scale.
    bench_top = cube("Bench Top", [BENCH_X, BENCH_TOP - 0.03, 0], [0.7, 0.06, 2.6],
                     [0.42, 0.3, 0.2, 1])
    surface(bench_top["components"][0]["material"], "wood", 2.6, 0.7)
    bench_top["components"].append({"type": "BoxCollider"})
    bench = {
        "name": "Potting Bench", "transform": {"position": [0, 0, 0]},
        "components": [
            {"type": "AudioSource", "mixerGroup": "SFX"},
            {"type": "RosesPuzzle", "roses": [{"ref": "Roses/rose-" + c} for c, _, _ in ROSES],
             "vases": [{"ref": "Vases/Vase-" + c} for c, _ in VASES],
             "raycastLayers": RAY_LAYERS, "dragRoseSound": "audio/rose_lift.wav",
             "placeRoseSound": "audio/rose_vase.wav", "currentRoses": [None] * len(VASES)}],
        "children": [
            bench_top,
            {"name": "Vases", "children": [vase(c, z) for c, z in VASES]},
            {"name": "Roses", "children": [rose(c, z, b) for c, z, b in ROSES]},
            {"name": "Bench View", "transform": {"position": [BENCH_X, 1.0, -0.1]}}]}
    room = night_behind_glass(dress(
        shell(6, 6, 3.2, [0.25, 0.24, 0.2, 1], [0.42, 0.5, 0.46, 1], [0.5, 0.58, 0.6, 1]),
        "tiles", "paint", "plaster")) + [
        wooden(cube("Bench Legs South", [BENCH_X, 0.41, -1.2], [0.6, 0.82, 0.08],
                    [0.35, 0.25, 0.17, 1]), 0.6, 0.82),
        wooden(cube("Bench Legs North", [BENCH_X, 0.41, 1.2], [0.6, 0.82, 0.08],
                    [0.35, 0.25, 0.17, 1]), 0.6, 0.82),
        mesh("Plant Table East", "plant_table", [2.3, 0, -0.2],
             parts=[part([0.42, 0.32, 0.22, 1], texture="wood")]),
        mesh("Door", "door_in_frame", [0.8, 0, -2.93], [0, 180, 0],
             parts=[part([0.5, 0.55, 0.5, 1], texture="paint"),
                    part([0.45, 0.4, 0.32, 1], texture="wood"), part([0.6, 0.48, 0.22, 1])]),
        # The glazing: the north wall the player faces and the east one; the night behind.
        mesh("Window", "glass_wall", [0, 0, 2.88], parts=GLAZING),
        mesh("Glass Wall East", "glass_wall", [2.88, 0, 0], [0, 90, 0], parts=GLAZING),
        cube("Glass Roof", [0, 3.15, 0], [5.8, 0.02, 5.8], [0.1, 0.13, 0.16, 1],
             [0.03, 0.05, 0.08, 1])] + [
        mesh("Pot East %d" % (i + 1), "plant_pot", [2.3, 0.8, round(-1.6 + 0.9 * i, 2)],
             [0, 40 * i, 0]) for i in range(4)] + [
        # What is left of the roses that grew here, in two of the pots.
        mesh("Rose Bush %d" % (i + 1), "dead_shrub", [2.3, 1.0, z], [0, 70 * i, 0])
        for i, z in enumerate([-0.7, 1.1])] + [
        # Rain through the broken pane, and where the floor sinks by the door.
        puddle("Puddle Under Pane", [1.1, 2.2], [1.0, 0.8], turn=30),
        puddle("Puddle", [0.3, -0.8], [1.6, 0.9], long=True, turn=-10),
        mesh("Bench Lamp Shade", "pendant_lamp", [-1.4, 2.62, 0.1],
             parts=[part([0.5, 0.55, 0.5, 1]), part([1, 0.9, 0.7, 1], [0.8, 0.65, 0.4, 1])]),
        cube("Bench Lamp Cord", [-1.4, 2.91, 0.1], [0.01, 0.58, 0.01], [0.08, 0.08, 0.08, 1]),
        light("Moonlight", [0, 3.0, 0.5], [0.5, 0.6, 0.8, 1], 0.6, 6),
        # On once Theo has told where the roses go: the window end of the bench.
        dict(light("Window Moon", [-1.8, 2.2, 1.6], [0.55, 0.65, 0.95, 1], 0.7, 2.5), active=False),
        # A bulb on wet wiring: it stutters, and the dust shows in its cone.
        dusty(flicker(light("Bench Lamp", [-1.4, 2.4, 0.1], [1, 0.92, 0.78, 1], 0.9, 2.8, "spot",
                            [70, -90, 0], 60), 1.3, burst=0.3, legs=4, rest=4.5))]
    points = [
        interaction_point("Bench", [-1.6, 1.15, -0.1], root + "/Potting Bench/Bench View",
                          [1.2, 0.4, 0], {"startDialog": True, "dialogID": "greenhouse"},
                          look=[0, -0.12, 0]),
        move_point("Door Point", [0.6, 0.05, -1.9], [here + "Bench Point"], [here + "Bench"]),
        move_point("Bench Point", [-0.9, 0.05, -0.1], [here + "Door Point"], [here + "Bench"])]
    puzzle = {"type": "Puzzle9", "roses": {"ref": root + "/Potting Bench",
                                            "component": "RosesPuzzle"},
              "puzzleEvents": [solved_event(root, "RosesPlaced"), {
                  "eventName": "MoonOnTheBench", "triggerEvent": [
                      {"target": {"ref": root + "/Room/Window Moon"}, "component": "GameObject",
                       "method": "SetActive", "arg": True}]}]}
    return container(
        "Greenhouse", "Greenhouse",
        "Roses and vases on the potting bench; Theo says which rose stands where. Puzzle9 ends "
        "the level once every vase holds its rose.",
        ["Interactions/Door Point", "Interactions/Bench"], puzzle,
        ([0.05, 0.06, 0.06, 1], 2, 13), [0.09, 0.1, 0.11, 1],
        {"position": [0, 0, -2.0], "rotation": [10, 0, 0]},
        [{"name": "Interactions", "children": points}, bench, {"name": "Room", "children": room}])


# ---------------------------------------------------------------------------------------------
# Radio room

DECK = [-0.9, 0.82, 1.85]  # the recorder on the desk by the north wall


def key(name, x, label, color):
    return {"name": "button-" + name, "transform": {"position": [x, 0.03, -0.07],
                                                    "rotation": [-90, 0, 0]},
            "components": [{"type": "BoxCollider", "center": [0, 0.02, 0.012],
                            "size": [0.05, 0.04, 0.03]}],
            "children": [cube("cap", [0, 0.02, 0.012], [0.045, 0.04, 0.025], color),
                         text("label", [0, 0.02, 0.026], [180, 0, 0], label, 0.012,
                              [0.95, 0.95, 0.9, 1])]}


def radio_room():
    root = PUZZLES + "Radio Room"
    here = root + "/Interactions/"
    recorder = {
        "name": "Tape Recorder", "transform": {"position": DECK},
        "components": [
            {"type": "TapeRecorder", "interactLayers": RAY_LAYERS,
             "buttonAudio": {"ref": "Keys Audio", "component": "AudioSource"},
             "tapeAudio": {"ref": "Tape Audio", "component": "AudioSource"},
             "buttonDown": "audio/tape_key_down.wav", "buttonUp": "audio/tape_key_up.wav",
             "motors": [{"ref": "Turntable/Reel Left"}, {"ref": "Turntable/Reel Right"}],
             "led": {"ref": "LED"}}],
        "children": [
            cube("Body", [0, 0, 0], [0.42, 0.06, 0.26], [0.3, 0.28, 0.26, 1]),
            {"name": "Turntable", "children": [
                {"name": "Reel Left", "transform": {"position": [-0.09, 0.035, 0.04]},
                 "children": [cube("spool", [0, 0, 0], [0.1, 0.006, 0.1], [0.12, 0.1, 0.09, 1],
                                   mesh="cylinder"),
                              cube("spoke", [0, 0.005, 0], [0.09, 0.004, 0.012],
                                   [0.8, 0.78, 0.7, 1])]},
                {"name": "Reel Right", "transform": {"position": [0.09, 0.035, 0.04]},
                 "children": [cube("spool", [0, 0, 0], [0.1, 0.006, 0.1], [0.12, 0.1, 0.09, 1],
                                   mesh="cylinder"),
                              cube("spoke", [0, 0.005, 0], [0.09, 0.004, 0.012],
                                   [0.8, 0.78, 0.7, 1])]},
                {"name": "buttons", "children": [
                    key("reverse play", -0.07, "<", [0.45, 0.2, 0.15, 1]),
                    key("play", 0.0, ">", [0.2, 0.4, 0.2, 1]),
                    key("stop", 0.07, "[]", [0.25, 0.25, 0.28, 1])]}]},
            dict(cube("LED", [0.17, 0.035, -0.09], [0.012, 0.012, 0.012], [1, 0.2, 0.1, 1],
                      [1, 0.15, 0.05, 1], mesh="sphere"), active=False),
            {"name": "Tape Audio", "components": [
                {"type": "AudioSource", "clip": "audio/whisper_tape.wav", "mixerGroup": "SFX"}]},
            {"name": "Keys Audio", "components": [{"type": "AudioSource", "mixerGroup": "SFX"}]}]}
    room = dress(shell(5, 5, 2.8, [0.22, 0.22, 0.24, 1], [0.36, 0.38, 0.4, 1],
                       [0.3, 0.3, 0.32, 1]), "wood", "paint", "plaster") + [
        # Its top where the recorder stands; the drawers towards the chair.
        mesh("Radio Desk", "desk", [-0.9, 0, 1.85], None, [0.67, 0.79, 1.17],
             [part([0.36, 0.26, 0.17, 1], texture="wood"), part([0.4, 0.3, 0.2, 1], texture="wood"),
              part([0.6, 0.48, 0.22, 1])]),
        mesh("Radio Set", "radio_set", [-0.2, 0.79, 2.1],
             parts=[part([0.34, 0.22, 0.13, 1], texture="wood"), part([0.07, 0.07, 0.06, 1]),
                    part([0.5, 0.4, 0.25, 1]), part([0.55, 0.45, 0.22, 1])]),
        # The dial's window, lit from behind by the valves.
        cube("Tuning Dial", [-0.2, 1.06, 1.911], [0.3, 0.08, 0.004], [0.3, 0.22, 0.1, 1],
             [0.55, 0.36, 0.1, 1]),
        mesh("Chair", "chair", [-0.85, 0, 1.05], [0, 192, 0]),
        mesh("Cable Reel", "cable_reel", [1.8, 0, 1.5], [0, 200, 0]),
        mesh("Door", "door_in_frame", [1.2, 0, -2.43], [0, 180, 0],
             parts=[part([0.4, 0.42, 0.42, 1], texture="paint"),
                    part([0.32, 0.33, 0.34, 1], texture="paint"), part([0.6, 0.48, 0.22, 1])]),
        mesh("Log Book", "paper_stack", [-0.4, 0.79, 1.68], [0, -20, 0]),
        mesh("Lamp Stand", "desk_lamp", [-1.5, 0.79, 2.0], [0, -70, 0],
             parts=[part([0.18, 0.24, 0.2, 1]), part([1, 0.9, 0.7, 1], [0.9, 0.7, 0.4, 1])]),
        mesh("Ceiling Shade", "pendant_lamp", [0, 2.72, 0],
             parts=[part([0.5, 0.55, 0.5, 1]), part([1, 0.9, 0.7, 1], [0.7, 0.6, 0.4, 1])]),
        cube("Ceiling Cord", [0, 2.76, 0], [0.01, 0.08, 0.01], [0.08, 0.08, 0.08, 1]),
        dusty(light("Desk Lamp", [-0.9, 1.7, 1.5], [1, 0.85, 0.6, 1], 0.9, 2.5, "spot",
                    [75, 0, 0], 60)),
        light("Dial Glow", [-0.2, 1.2, 1.7], [1, 0.7, 0.3, 1], 0.4, 2.0),
        # The building's wiring is as old as the set: the bulb browns out now and then.
        flicker(light("Ceiling Bulb", [0, 2.5, 0], [0.9, 0.9, 0.85, 1], 0.4, 4.5), 0.75,
                burst=0.5, legs=3, rest=5.0)]
    points = [
        interaction_point("Recorder", [-0.9, 1.15, 1.45], root + "/Tape Recorder",
                          [0, 0.42, -0.42],
                          {"startDialog": True, "dialogID": "radio", "cueEvent": [
                              {"target": {"ref": root + "/Tape Recorder"},
                               "component": "TapeRecorder", "method": "TurnOn"}]},
                          look=[0, -0.05, 0]),
        move_point("Door Point", [1.0, 0.05, -1.4], [here + "Desk Point"], [here + "Recorder"]),
        move_point("Desk Point", [-0.6, 0.05, 0.2], [here + "Door Point"], [here + "Recorder"])]
    puzzle = {"type": "Puzzle", "puzzleEvents": [solved_event(root, "NightWord"), {
                  "eventName": "TapeTold", "triggerEvent": [
                      {"target": {"ref": root + "/Tape Recorder"}, "component": "TapeRecorder",
                       "method": "TurnOn"}]}],
              "playerResponseEvents": answers(root, "NightWord", ["lantern", "laterne"])}
    return container(
        "Radio Room", "Radio room",
        "A tape recorder: played backwards, the nurse's voice gives the night word, typed into "
        "the messenger.",
        ["Interactions/Door Point", "Interactions/Recorder"], puzzle,
        ([0.04, 0.04, 0.05, 1], 1.5, 10), [0.07, 0.07, 0.08, 1],
        {"position": [0.8, 0, -1.6], "rotation": [10, -20, 0]},
        [{"name": "Interactions", "children": points}, recorder,
         {"name": "Room", "children": room}])


# ---------------------------------------------------------------------------------------------
# Morgue

# Drawer doors on the west wall, left to right as the player faces them, and what each adds.
DRAWERS = [(1, -1.05, 27), (2, -0.35, 45), (3, 0.35, -16), (4, 1.05, 33)]
PANEL_START = 38  # with every drawer open: 38 + 27 + 45 - 16 + 33 = 127, shown as 27
WALL_X = -2.95


def steel(node):
    """A primitive in the morgue's stained steel."""
    surface(node["components"][0]["material"], "plaster", 0.6, 0.6)
    node["components"][0]["material"]["color"] = [0.6, 0.64, 0.66, 1]
    return node


def drawer(number, z, root):
    """A hinge at the door's north edge; the door swings out into the room."""
    hinge = {"name": "Drawer %d" % number,
             "transform": {"position": [WALL_X + 0.02, 1.0, round(z + 0.28, 3)]},
             "components": [{"type": "TweenAnimation", "property": "localRotation",
                             "to": [0, -100, 0], "duration": 1.2, "ease": "OutCubic",
                             "autoPlay": False}],
             "children": [
                 steel(cube("door", [0, 0, -0.28], [0.03, 0.56, 0.56], [0.5, 0.53, 0.54, 1])),
                 cube("handle", [0.03, 0, -0.48], [0.02, 0.05, 0.12], [0.8, 0.8, 0.78, 1]),
                 text("number", [0.02, 0.2, -0.28], [0, -90, 0], str(number), 0.04,
                      [0.1, 0.1, 0.1, 1])]}
    dark = cube("Drawer %d Inside" % number, [WALL_X + 0.005, 1.0, z], [0.01, 0.52, 0.52],
                [0.04, 0.04, 0.05, 1])
    point = interaction_point(
        # On its own door: the markers stay shown while zoomed onto the wall.
        "Drawer %d" % number, [WALL_X + 0.12, 0.95, z], root + "/Room/Drawer Wall View",
        [1.7, 0.1, 0], {"cueEvent": [
            {"target": {"ref": root + "/Drawers/Drawer %d" % number},
             "component": "TweenAnimation", "method": "Restart"},
            {"target": {"ref": root + "/Panel"}, "component": "MorguePanel",
             "method": "OpenDoor", "arg": {"ref": root + "/Drawers/Drawer %d" % number}}]},
        look=[0, -0.12, 0])
    return hinge, dark, point


def morgue():
    root = PUZZLES + "Morgue"
    here = root + "/Interactions/"
    hinges, insides, drawer_points = zip(*(drawer(n, z, root) for n, z, _ in DRAWERS))
    panel = {
        "name": "Panel", "transform": {"position": [WALL_X + 0.06, 1.75, 0]},
        "components": [{"type": "MorguePanel",
                        "panelText": {"ref": "Display", "component": "TextMesh"},
                        "panelValue": PANEL_START,
                        "morgueDoors": [{"doorPrefab": {"ref": root + "/Drawers/Drawer %d" % n},
                                         "amount": a} for n, _, a in DRAWERS]}],
        "children": [
            cube("Screen", [0, 0, 0], [0.02, 0.16, 0.36], [0.03, 0.05, 0.06, 1],
                 [0.01, 0.03, 0.04, 1]),
            {"name": "Display", "transform": {"position": [0.015, 0, 0], "rotation": [0, -90, 0]},
             "components": [{"type": "TextMesh", "text": "", "characterSize": 0.09,
                             "color": [0.55, 0.85, 1, 1]}]}]}
    room = dress(shell(6, 6, 3, [0.3, 0.32, 0.33, 1], [0.5, 0.54, 0.55, 1],
                       [0.4, 0.43, 0.44, 1]), "tiles", "tiles", "plaster") + [
        cube("Panel Board", [WALL_X + 0.02, 1.75, 0], [0.02, 0.3, 0.5], [0.56, 0.6, 0.61, 1]),
        {"name": "Drawer Wall View", "transform": {"position": [WALL_X, 1.45, 0]}},
        mesh("Autopsy Table", "autopsy_table", [1.7, 0, -0.3]),
        # Someone is still on it, the feet by the drain.
        mesh("Sheet", "covered_body", [1.7, 0.88, -0.3], [0, 4, 0],
             parts=[part([0.78, 0.77, 0.72, 1], texture="cloth", tiling=[2.2, 2.2])]),
        cube("Drain", [1.0, 0.005, -1.5], [0.3, 0.01, 0.3], [0.08, 0.08, 0.08, 1],
             mesh="cylinder"),
        puddle("Hosed Floor", [1.1, -1.45], [1.2, 0.9], drift=(0.02, 0.012), turn=40),
        mesh("Door", "door_in_frame", [0.6, 0, 2.92],
             parts=[part([0.45, 0.48, 0.48, 1], texture="paint"),
                    part([0.5, 0.52, 0.53, 1], texture="rust"), part([0.65, 0.65, 0.62, 1])]),
        # The cold chambers nobody wired to the panel.
        mesh("Cold Chambers", "morgue_drawers", [-0.6, 0, -2.93], [0, 180, 0],
             parts=[part([0.58, 0.61, 0.63, 1], texture="plaster", tiling=[0.8, 0.8]),
                    part([0.36, 0.38, 0.39, 1]), part([0.7, 0.7, 0.68, 1])]),
        mesh("Instrument Trolley", "instrument_trolley", [0.95, 0, 1.25], [0, 75, 0]),
        mesh("Cold Tube", "tube_lamp", [0.8, 3.0, 0], [0, 90, 0],
             parts=[part([0.5, 0.52, 0.5, 1]), part([0.8, 0.9, 0.95, 1], [0.5, 0.6, 0.65, 1])])] + \
        list(insides) + [
        flicker(light("Cold Light", [0.8, 2.7, 0], [0.7, 0.85, 1, 1], 0.55, 5), 0.95, burst=0.25,
                legs=6, rest=3.2),
        dict(light("Panel Glow", [-2.5, 1.9, 0], [0.55, 0.85, 1, 1], 0.6, 1.8), active=False),
        dusty(light("Drawer Lamp", [-1.6, 2.5, 0], [0.85, 0.95, 1, 1], 0.8, 3.2, "spot",
                    [55, -90, 0], 70))]
    points = [
        interaction_point("Panel", [WALL_X + 0.12, 1.75, 0.48], root + "/Panel", [1.1, 0, -0.2],
                          {"startDialog": True, "dialogID": "morgue", "cueEvent": [
                              {"target": {"ref": root + "/Room/Panel Glow"},
                               "component": "GameObject", "method": "SetActive", "arg": True}]})] + \
        list(drawer_points) + [
        move_point("Door Point", [0.6, 0.05, 1.9], [here + "Wall Point"],
                   [here + "Panel"] + [here + "Drawer %d" % n for n, _, _ in DRAWERS]),
        move_point("Wall Point", [-1.2, 0.05, 0], [here + "Door Point"],
                   [here + "Panel"] + [here + "Drawer %d" % n for n, _, _ in DRAWERS])]
    # Mara writes a few seconds into the room (her dialog's own delay), whatever the player does.
    puzzle = {"type": "Puzzle", "startPuzzleEvent": [
                  {"target": {"ref": "/Phone/Apps/Messages"}, "component": "AppMessenger",
                   "method": "LoadDialog", "arg": "mara_morgue"}],
              "puzzleEvents": [solved_event(root, "PanelRead"), {
                  "eventName": "PanelTold", "triggerEvent": [
                      {"target": {"ref": root + "/Room/Panel Glow"}, "component": "GameObject",
                       "method": "SetActive", "arg": True}]}, {
                  # Back from Mara's chat, the panel is lit for the player.
                  "eventName": "MaraTold", "triggerEvent": [
                      {"target": {"ref": root + "/Room/Panel Glow"}, "component": "GameObject",
                       "method": "SetActive", "arg": True}]}],
              "playerResponseEvents": answers(root, "PanelRead", ["27"])}
    return container(
        "Morgue", "Morgue",
        "Four drawers wired to a panel; with every one open the panel shows the number, typed "
        "into the messenger until the keypad lands.",
        ["Interactions/Wall Point", "Interactions/Panel"] +
        ["Interactions/Drawer %d" % n for n, _, _ in DRAWERS], puzzle,
        ([0.05, 0.06, 0.065, 1], 1.5, 11), [0.08, 0.09, 0.1, 1],
        {"position": [0.3, 0, 0.4], "rotation": [8, 270, 0]},
        [{"name": "Interactions", "children": points}, panel,
         {"name": "Drawers", "children": list(hinges)}, {"name": "Room", "children": room}])


def main():
    for level, scene in ((9, greenhouse()), (13, radio_room()), (14, morgue())):
        write(os.path.join(LEVELS, "level%02d.json" % level), scene)


if __name__ == "__main__":
    main()
