#!/usr/bin/env python3
"""Writes the first three rooms of act IV, "The Caretaker": content/levels/level17.json,
level18.json and level19.json (standard library only).

- Hydrotherapy (17): the nurses' station's dial lock on a tiled counter, in a room that floods.
  The Caretaker rings the phone; answering it, he names the tubs' drain numbers, the code.
- Observation gallery (18): the playroom's crank box by the gallery rail; the night nurse's note
  on a bench, kept in Notes, gives the turns. Mara writes and wants to know where the player is.
- Vantor's office (19): the day room's chessboard beside his desk; his diary's date leads to his
  own Calendar entry with the squares. Theo warns that the battery will not last.

The mechanisms are the ones of levels 2, 3 and 4, copied from their files with the same view
from their interaction points, so they play exactly as they do there. Each clue marks one letter
of the gate's word: L here, I in the gallery, N in the office. Running it again writes the same
files.
"""
import copy
import json
import os

from make_placeholder_rooms import cube, light, move_point, shell, text, write
from make_rooms_9_13_14 import container, interaction_point, solved_event
from room_surfaces import dress
from room_props import dusty, flicker

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "levels")
PUZZLES = "/Gameplay/Puzzles/"

# The codes: the Caretaker's drain numbers, the nurse's turns and Vantor's squares.
DRAIN_CODE = "7316"
DIAL_START = [5, 1, 9, 3]
CRANK_TURNS = [2, -1, 3]
QUEEN_SQUARES = ["c6", "f3", "h5"]


def level_file(number):
    with open(os.path.join(LEVELS, "level%02d.json" % number), encoding="utf-8") as f:
        return json.load(f)["objects"][0]


def child(node, name):
    return next(c for c in node.get("children", []) if c["name"] == name)


def moved(node, offset, old_root, new_root):
    """A copy of `node` `offset` further on, its absolute references moved to the new level."""
    text_ = json.dumps(node).replace('"' + old_root, '"' + new_root)
    text_ = text_.replace('"' + old_root + "/", '"' + new_root + "/")
    out = json.loads(text_)
    if offset:
        transform = out.setdefault("transform", {})
        position = transform.get("position", [0, 0, 0])
        transform["position"] = [round(p + o, 4) for p, o in zip(position, offset)]
    return out


def mesh(name, path, position, rotation=None, collider=False):
    transform = {"position": position}
    if rotation:
        transform["rotation"] = rotation
    components = [{"type": "MeshRenderer", "mesh": path}]
    if collider:
        components.append({"type": "BoxCollider", "fitToMesh": True})
    return {"name": name, "transform": transform, "components": components}


def recolour(node, names, color):
    if node["name"] in names:
        for component in node.get("components", []):
            if component["type"] == "MeshRenderer":
                component["material"]["color"] = color
    for kid in node.get("children", []):
        recolour(kid, names, color)


def event(name, calls, delay=None):
    record = {"eventName": name, "triggerEvent": calls}
    if delay:
        record["delay"] = delay
    return record


def on(target, active=True):
    return {"target": {"ref": target}, "component": "GameObject", "method": "SetActive",
            "arg": active}


def fire(root, name):
    return {"target": {"ref": root}, "component": "Puzzle", "method": "TriggerEvent", "arg": name}


def dialog(dialog_id):
    return {"target": {"ref": "/Phone/Apps/Messages"}, "component": "AppMessenger",
            "method": "LoadDialog", "arg": dialog_id}


def label(name, position, rotation, value, size, color):
    return text(name, position, rotation, value, size, color)


def ring(name, position, rotation, radius, color, inner):
    """A circle painted round a letter: a coloured disc under a smaller one of the ground."""
    return [cube(name + " Ring", position, [radius * 2, 0.002, radius * 2], color,
                 rotation=rotation, mesh="cylinder"),
            cube(name + " Ground", position, [radius * 1.7, 0.003, radius * 1.7], inner,
                 rotation=rotation, mesh="cylinder")]


# ---------------------------------------------------------------------------------------------
# Level 17. Hydrotherapy: the dial lock sits on the valve counter by the north wall, 1.6 m
# further north than on the nurses' station's desk. Four tubs line the side walls, each with its
# drain number on a plate; the one marked L was Lina's. The water creeps up over the floor while
# the player is in the room.
HYDRO = "Hydrotherapy"
LOCK_OFFSET = [0, 0, 1.6]
TUBS = [("Tub 1", [-2.9, 0, -1.7], "7"), ("Tub 2", [-2.9, 0, 0.6], "3"),
        ("Tub 3", [2.9, 0, -1.7], "1"), ("Tub 4", [2.9, 0, 0.6], "6")]
L_TUB = "Tub 2"


def hydrotherapy():
    root = PUZZLES + HYDRO
    station = level_file(2)
    old = PUZZLES + "Nurses' Station"
    dial = moved(child(station, "Dial Lock"), LOCK_OFFSET, old, root)
    lockbox = next(c for c in dial["components"] if c["type"] == "Lockbox")
    lockbox["correctCombination"] = DRAIN_CODE
    for cylinder, value in zip(lockbox["cylinders"], DIAL_START):
        cylinder["value"] = value
    lid = moved(child(station, "Lid"), LOCK_OFFSET, old, root)
    box = moved(child(child(station, "Room"), "Lock Box"), LOCK_OFFSET, old, root)
    glow = moved(child(child(station, "Room"), "Dial Glow"), LOCK_OFFSET, old, root)
    here = root + "/Interactions/"
    tile_white, grout = [0.62, 0.68, 0.66, 1], [0.3, 0.34, 0.33, 1]

    objects = dress(shell(7, 7, 3.2, [0.34, 0.4, 0.39, 1], [0.5, 0.57, 0.55, 1],
                          [0.42, 0.45, 0.44, 1]), "tiles", "tiles", "plaster") + [
        box, glow,
        # The valve counter the lock box stands on, tiled like the walls.
        cube("Valve Counter", [0.6, 0.5, 2.75], [1.4, 1.0, 0.9], tile_white),
        cube("Counter Top", [0.6, 1.0, 2.75], [1.5, 0.03, 0.95], [0.58, 0.56, 0.52, 1]),
        mesh("Pool", "meshes/tiled_pool.gltf", [-1.4, 0, 1.9], collider=True),
        cube("Pool Water", [-1.4, 0.46, 1.9], [2.1, 0.01, 1.3], [0.12, 0.25, 0.26, 1],
             [0.02, 0.05, 0.06, 1]),
        mesh("Pipes", "meshes/pipe_run.gltf", [1.6, 1.9, 3.42], [0, 180, 0]),
        mesh("Radiator", "meshes/radiator.gltf", [-3.3, 0, -3.0], [0, 90, 0]),
        mesh("Door", "meshes/door_in_frame.gltf", [0.9, 0, -3.44]),
        cube("Hose Reel", [3.38, 1.4, -0.55], [0.08, 0.5, 0.5], [0.3, 0.32, 0.3, 1],
             rotation=[0, 0, 90], mesh="cylinder"),
        cube("Drain Grate", [0, 0.004, 0], [0.5, 0.008, 0.5], grout),
        cube("Tile Band West", [-3.43, 1.3, 0], [0.02, 0.12, 7], [0.2, 0.38, 0.4, 1]),
        cube("Tile Band East", [3.43, 1.3, 0], [0.02, 0.12, 7], [0.2, 0.38, 0.4, 1]),
    ]
    for name, position, number in TUBS:
        west = position[0] < 0
        objects.append(mesh(name, "meshes/bath_tub.gltf", position, collider=True))
        # The drain's number on a plate on the room side of the tub.
        face = position[0] + (0.41 if west else -0.41)
        turn = [0, -90, 0] if west else [0, 90, 0]
        objects.append(cube(name + " Plate", [face, 0.42, position[2] - 0.45], [0.01, 0.16, 0.16],
                            [0.7, 0.6, 0.3, 1]))
        objects.append(label(name + " Number", [face + (0.008 if west else -0.008), 0.42,
                                                position[2] - 0.45], turn, number, 0.06,
                             [0.12, 0.08, 0.05, 1]))
        if name == L_TUB:
            spot = [face + (0.004 if west else -0.004), 0.4, position[2] + 0.2]
            objects += ring("Tub Letter", spot, [0, 0, 90 if west else -90], 0.09,
                            [0.7, 0.1, 0.08, 1], [0.78, 0.78, 0.73, 1])
            objects.append(label("Tub Letter", [spot[0] + (0.006 if west else -0.006), 0.4,
                                                spot[2]], turn, "L", 0.07, [0.7, 0.1, 0.08, 1]))
    objects += [
        # The flood: over the floor and rising the whole time the player is here.
        {"name": "Flood Water", "layer": 2,
         "transform": {"position": [0, -0.02, 0], "scale": [6.9, 0.02, 6.9]},
         "components": [
             {"type": "MeshRenderer", "mesh": "cube",
              "material": {"color": [0.1, 0.2, 0.21, 0.8], "emission": [0.01, 0.03, 0.035, 1]}},
             {"type": "BoxCollider", "isTrigger": True},
             {"type": "Water"},
             {"type": "TweenAnimation", "property": "localPosition", "to": [0, 0.16, 0],
              "duration": 150, "ease": "OutSine"}]},
        dusty(light("Tub Lamp", [0, 2.9, -0.5], [0.75, 0.9, 0.9, 1], 0.8, 6, "spot", [90, 0, 0],
                    80)),
        flicker(light("Ceiling Tube", [0.6, 2.9, 2.0], [0.7, 0.85, 0.85, 1], 0.5, 5), 1.1, 0.35,
                5, 4),
        light("Pool Glow", [-1.4, 0.9, 1.9], [0.3, 0.6, 0.65, 1], 0.4, 2.2),
        dict(light("Tub Glint", [-2.2, 1.0, 0.6], [1, 0.85, 0.6, 1], 0.6, 1.6), active=False),
        light("Counter Lamp", [0.6, 2.3, 2.0], [1, 0.92, 0.8, 1], 0.6, 2.5, "spot", [60, 0, 0], 45)]

    points = [
        interaction_point("Lock Box", [0.6, 1.4, 2.15], root + "/Dial Lock", [0, 0.35, -0.5],
                          {"sendMessageEvent": True, "messageTarget": {"ref": root + "/Lid"},
                           "message": "Wake"}, look=[0, -0.03, 0]),
        interaction_point("Tubs", [-2.1, 0.9, 0.6], root + "/Room/" + L_TUB + " Plate",
                          [1.3, 0.5, -0.3],
                          {"cueEvent": [on(root + "/Room/Tub Glint")]}, look=[0, -0.1, 0.4],
                          preset="Examine", repeating=True),
        move_point("Door Point", [0.4, 0.22, -2.0], [here + "Counter Point"],
                   [here + "Lock Box", here + "Tubs"]),
        move_point("Counter Point", [0.2, 0.22, 0.9], [here + "Door Point"],
                   [here + "Lock Box", here + "Tubs"])]
    puzzle = {"type": "Puzzle",
              "startPuzzleEvent": [fire(root, "CaretakerCalls")],
              "puzzleEvents": [
                  event("CaretakerCalls", [{"target": {"ref": "/Phone/Apps/Calls"},
                                            "component": "AppCalls", "method": "Ring",
                                            "arg": "/call_doc"}], 4),
                  # The call's end: Theo heard the phone ring and asks.
                  event("CallEvent", [on(root + "/Room/Dial Glow"), fire(root, "TheoAsks")]),
                  event("TheoAsks", [dialog("hydro")], 13),
                  event("TheoWarned", [on(root + "/Room/Tub Glint")]),
                  event("DialsSet", [
                      {"target": {"ref": root}, "component": "PuzzleManager",
                       "method": "PuzzleSolved"},
                      on(root + "/Lid", False), fire(root, "Leave")], 0.5),
                  event("Leave", [{"target": {"ref": root}, "component": "Puzzle",
                                   "method": "EndPuzzle"}], 2)]}
    return container(
        HYDRO, "Hydrotherapy",
        "Lock box with digit dials in a flooding room; the Caretaker rings the phone and names "
        "the tubs' drain numbers.",
        ["Interactions/Door Point", "Interactions/Lock Box", "Interactions/Tubs"], puzzle,
        ([0.045, 0.06, 0.065, 1], 1.2, 10), [0.07, 0.09, 0.095, 1],
        {"position": [0, 0, -2.6], "rotation": [10, 0, 0]},
        [{"name": "Interactions", "children": points}, lid, dial,
         {"name": "Room", "children": objects}])


# ---------------------------------------------------------------------------------------------
# Level 18. The observation gallery over the old operating theatre: benches in rows, a rail at
# the window. The blind's winding box stands by the rail, 1.4 m further north than the toy box
# stood in the playroom; wound right, the blind goes up.
GALLERY = "Observation Gallery"
CRANK_OFFSET = [0, 0, 1.4]


def observation_gallery():
    root = PUZZLES + GALLERY
    playroom = level_file(3)
    winder = moved(child(playroom, "Toy Box"), CRANK_OFFSET, PUZZLES + "Playroom", root)
    winder["name"] = "Winding Box"
    jack = next(c for c in winder["components"] if c["type"] == "JackBox")
    jack["correctCombination"] = CRANK_TURNS
    jack["successEvent"] = [
        on(root + "/Winding Box/jack-in-the-box/Jack"),
        {"target": {"ref": root + "/Room/Blind"}, "component": "TweenAnimation",
         "method": "Restart"},
        on(root + "/Room/Theatre Light"),
        fire(root, "BlindUp")]
    recolour(winder, {"Body"}, [0.26, 0.28, 0.27, 1])
    recolour(winder, {"Lid"}, [0.2, 0.21, 0.2, 1])
    recolour(winder, {"Base"}, [0.18, 0.14, 0.1, 1])
    recolour(winder, {"Star"}, [0.62, 0.5, 0.24, 1])
    here = root + "/Interactions/"
    north = 2.95
    benches = []
    for row, z in enumerate((-1.6, -0.6)):
        for x in (-1.9, 1.9):
            benches.append(mesh("Bench %d%s" % (row + 1, "W" if x < 0 else "E"),
                                "meshes/gallery_bench.gltf", [x, 0, z], collider=True))
    note_at = [1.6, 0.455, -0.6]
    objects = dress(shell(8, 6, 3.2, [0.26, 0.22, 0.18, 1], [0.44, 0.42, 0.38, 1],
                          [0.36, 0.35, 0.32, 1]), "wood", "paint", "plaster") + benches + [
        mesh("Rail West", "meshes/gallery_rail.gltf", [-2.2, 0, 2.45]),
        mesh("Rail East", "meshes/gallery_rail.gltf", [2.2, 0, 2.45]),
        # The observation window over the theatre, and its blind, down.
        cube("Window", [0, 1.7, north - 0.02], [6.0, 1.5, 0.02], [0.08, 0.1, 0.12, 1],
             [0.01, 0.015, 0.02, 1]),
        cube("Window Sill", [0, 0.93, north - 0.08], [6.2, 0.06, 0.14], [0.4, 0.36, 0.3, 1]),
        {"name": "Blind", "transform": {"position": [0, 1.75, north - 0.06],
                                        "scale": [6.0, 1.4, 0.01]},
         "components": [
             {"type": "MeshRenderer", "mesh": "cube",
              "material": {"color": [0.55, 0.5, 0.4, 1], "texture": "textures/cloth.png",
                           "tiling": [6, 1.4]}},
             {"type": "TweenAnimation", "property": "localPosition", "to": [0, 2.9, north - 0.06],
              "duration": 2.5, "ease": "InOutSine", "autoPlay": False}]},
        cube("Blind Box", [0, 2.55, north - 0.08], [6.2, 0.15, 0.15], [0.3, 0.28, 0.25, 1]),
        cube("Nurse's Note", note_at, [0.21, 0.004, 0.15], [0.86, 0.84, 0.76, 1]),
        cube("Note Pencil", [1.75, 0.462, -0.55], [0.008, 0.008, 0.14], [0.7, 0.55, 0.2, 1],
             rotation=[90, 0, 0], mesh="cylinder"),
        label("Note Letter", [note_at[0] + 0.055, 0.459, note_at[2] - 0.05], [90, 0, 0], "( I )",
              0.02, [0.6, 0.1, 0.08, 1])] + [
        # Her handwriting, a line at a time.
        cube("Note Line %d" % (k + 1), [note_at[0] - 0.01 * (k % 2), 0.4575,
                                        round(note_at[2] + 0.05 - 0.022 * k, 3)],
             [0.15 - 0.02 * (k % 3), 0.001, 0.004], [0.2, 0.2, 0.3, 1]) for k in range(5)] + [
        mesh("Chair", "meshes/chair.gltf", [-3.2, 0, 1.2], [0, 120, 0]),
        mesh("Door", "meshes/door_in_frame.gltf", [-2.8, 0, -2.94]),
        dict(light("Theatre Light", [0, 1.6, north + 0.6], [0.85, 0.95, 1, 1], 1.4, 5),
             active=False),
        dusty(light("Window Moon", [0, 2.6, 1.6], [0.55, 0.62, 0.8, 1], 0.7, 5, "spot",
                    [75, 0, 0], 70)),
        flicker(light("Gallery Lamp", [-1.5, 2.9, -1.0], [1, 0.85, 0.65, 1], 0.45, 5), 1.0,
                0.5, 4, 5),
        light("Bench Lamp", [1.6, 1.9, -0.6], [1, 0.92, 0.78, 1], 0.5, 2.2, "spot",
              [80, 0, 0], 50),
        dict(light("Crank Glint", [0.3, 0.9, 1.9], [1, 0.85, 0.6, 1], 0.6, 1.5), active=False)]
    points = [
        interaction_point("Winding Box", [0, 0.75, 1.85], root + "/Winding Box",
                          [0, 0.75, -1.2], look=[0, -0.08, 0], preset="Examine"),
        interaction_point("Note", [note_at[0], 0.75, note_at[2] - 0.1],
                          root + "/Room/Nurse's Note", [0, 0.45, -0.25],
                          {"cueEvent": [{"target": {"ref": "/Phone/Apps/Notes"},
                                         "component": "AppNotes", "method": "SendNote",
                                         "arg": "note_gallery"}]}),
        move_point("Bench Point", [0.3, 0.05, -1.1], [here + "Rail Point"],
                   [here + "Winding Box", here + "Note"]),
        move_point("Rail Point", [0, 0.05, 0.9], [here + "Bench Point"],
                   [here + "Winding Box", here + "Note"])]
    puzzle = {"type": "Puzzle",
              "startPuzzleEvent": [fire(root, "MaraWrites")],
              "puzzleEvents": [
                  event("MaraWrites", [dialog("gallery")], 6),
                  # Told where the player is, Mara goes quiet; the winding box catches the light.
                  event("MaraAnswered", [on(root + "/Room/Crank Glint")]),
                  event("NoteRead", [on(root + "/Room/Crank Glint"),
                                     {"target": {"ref": root + "/Winding Box/Lamp"},
                                      "component": "TweenAnimation", "method": "Restart"}]),
                  solved_event(root, "BlindUp")]}
    puzzle["puzzleEvents"][-1]["delay"] = 2
    return container(
        GALLERY, "Observation gallery",
        "The blind's crank: the night nurse's note in Notes gives the turns. Mara writes.",
        ["Interactions/Bench Point", "Interactions/Winding Box", "Interactions/Note"], puzzle,
        ([0.04, 0.04, 0.05, 1], 1.5, 12), [0.07, 0.07, 0.08, 1],
        {"position": [0, 0, -2.3], "rotation": [10, 0, 0]},
        [{"name": "Interactions", "children": points}, winder,
         {"name": "Room", "children": objects}])


# ---------------------------------------------------------------------------------------------
# Level 19. Vantor's office: his desk and filing cabinets, a wall clock, and by the window the
# chessboard he played on, 1.1 m east of where the day room's stands. The diary on the desk is
# open at the date of his Calendar entry.
OFFICE = "Vantor's Office"
BOARD_OFFSET = [1.1, 0, 0.5]
DIARY_DATE = "03 Feb 1991"


def vantors_office():
    root = PUZZLES + OFFICE
    day_room = level_file(4)
    board = moved(child(day_room, "Chessboard"), BOARD_OFFSET, PUZZLES + "Day Room", root)
    chess = next(c for c in board["components"] if c["type"] == "Chessboard")
    chess["correctTiles"] = [{"ref": "Tiles/Tile " + s} for s in QUEEN_SQUARES]
    table = moved(child(child(day_room, "Room"), "Chess Table"), BOARD_OFFSET,
                  PUZZLES + "Day Room", root)
    here = root + "/Interactions/"
    desk_at = [-1.0, 0, 1.3]
    objects = dress(shell(6, 6, 2.9, [0.24, 0.17, 0.12, 1], [0.4, 0.34, 0.28, 1],
                          [0.34, 0.3, 0.26, 1]), "wood", "paint", "plaster") + [
        table,
        mesh("Desk", "meshes/office_desk.gltf", desk_at, [0, 180, 0], collider=True),
        mesh("Desk Chair", "meshes/chair.gltf", [-1.0, 0, 2.1], [0, 180, 0]),
        mesh("Filing Cabinet", "meshes/filing_cabinet.gltf", [-2.7, 0, 2.2], [0, 90, 0],
             collider=True),
        mesh("Filing Cabinet 2", "meshes/filing_cabinet.gltf", [-2.7, 0, 1.6], [0, 90, 0]),
        mesh("Bookcase", "meshes/bookcase.gltf", [2.75, 0, -1.2], [0, -90, 0]),
        mesh("Window", "meshes/barred_window.gltf", [1.3, 1.6, 2.93], [0, 180, 0]),
        mesh("Door", "meshes/door_in_frame.gltf", [-0.6, 0, -2.94]),
        mesh("Radiator", "meshes/radiator.gltf", [1.3, 0, 2.8], [0, 180, 0]),
        # The patient's chair at his chessboard, and his shelf of case files on the east wall.
        mesh("Visitor Chair", "meshes/chair.gltf", [1.1, 0, 0.55]),
        mesh("File Shelf", "meshes/wall_shelf.gltf", [2.78, 1.55, 0.6], [0, 180, 0]),
        mesh("File Shelf Low", "meshes/wall_shelf.gltf", [2.78, 1.05, 0.6], [0, 180, 0])] + [
        cube("Case File %d" % (k + 1), [2.8, 1.69 - 0.5 * (k % 2), round(0.05 + 0.16 * (k // 2), 3)],
             [0.24, 0.24, 0.05], [[0.55, 0.48, 0.3, 1], [0.4, 0.3, 0.2, 1],
                                  [0.6, 0.55, 0.42, 1]][k % 3]) for k in range(8)] + [
        # His diary, open on the blotter, the date circled in red.
        cube("Desk Diary", [-0.85, 0.795, 1.2], [0.3, 0.012, 0.21], [0.82, 0.79, 0.7, 1]),
        cube("Diary Spine", [-0.85, 0.797, 1.2], [0.012, 0.014, 0.21], [0.35, 0.1, 0.08, 1]),
        label("Diary Date", [-0.78, 0.806, 1.2], [90, 0, 0], "3.II.91", 0.018,
              [0.6, 0.08, 0.06, 1]),
        cube("Diary Circle", [-0.78, 0.8015, 1.2], [0.11, 0.002, 0.06], [0.75, 0.2, 0.15, 1],
             mesh="cylinder"),
        cube("Diary Circle Inside", [-0.78, 0.802, 1.2], [0.095, 0.002, 0.048],
             [0.82, 0.79, 0.7, 1], mesh="cylinder"),
        # The clock whose ticking fills the room, stopped at ten past three.
        cube("Wall Clock", [0.2, 2.2, 2.93], [0.36, 0.36, 0.04], [0.3, 0.2, 0.12, 1],
             rotation=[90, 0, 0], mesh="cylinder"),
        cube("Clock Face", [0.2, 2.2, 2.905], [0.3, 0.01, 0.3], [0.85, 0.82, 0.72, 1],
             rotation=[90, 0, 0], mesh="cylinder"),
        cube("Clock Hand", [0.24, 2.2, 2.895], [0.09, 0.008, 0.004], [0.05, 0.05, 0.05, 1]),
        cube("Clock Hand Long", [0.2, 2.2, 2.893], [0.008, 0.24, 0.004], [0.05, 0.05, 0.05, 1]),
        cube("Rug", [0.2, 0.006, 0.2], [2.6, 0.012, 1.9], [0.3, 0.1, 0.08, 1]),
        dusty(light("Desk Lamp", [-0.8, 1.6, 1.0], [1, 0.85, 0.6, 1], 0.9, 3, "spot",
                    [70, 0, 0], 60)),
        flicker(light("Ceiling Bulb", [0, 2.7, 0], [0.95, 0.85, 0.7, 1], 0.45, 5), 0.9, 0.4,
                4, 6),
        light("Window Moon", [1.3, 1.8, 2.3], [0.55, 0.62, 0.85, 1], 0.4, 3.5),
        dict(light("Board Lamp", [1.1, 1.9, 1.3], [1, 0.92, 0.75, 1], 1.0, 3, "spot",
                   [90, 0, 0], 35), active=False)]
    points = [
        interaction_point("Board", [1.1, 1.02, 1.3], root + "/Chessboard/Chess Board",
                          [0, 0.62, -0.3]),
        interaction_point("Desk Diary", [-0.85, 1.15, 0.85], root + "/Room/Desk Diary",
                          [0, 0.5, -0.3], {"startDialog": True, "dialogID": "office"},
                          repeating=True),
        move_point("Door Point", [-0.4, 0.05, -1.9], [here + "Desk Point"],
                   [here + "Board", here + "Desk Diary"]),
        move_point("Desk Point", [0.1, 0.05, 0.2], [here + "Door Point"],
                   [here + "Board", here + "Desk Diary"])]
    puzzle = {"type": "Puzzle",
              "startPuzzleEvent": [fire(root, "CaretakerWrites")],
              "puzzleEvents": [
                  event("CaretakerWrites", [dialog("office_doc")], 20),
                  # Read to the end, his messages put the ceiling light out.
                  event("CaretakerWrote", [on(root + "/Room/Ceiling Bulb", False)], 1),
                  event("CalendarRead", [on(root + "/Room/Board Lamp"),
                                         {"target": {"ref": "/Phone/Apps/Calendar"},
                                          "component": "AppCalendar", "method": "InstallApp"}]),
                  event("QueensPlaced", [{"target": {"ref": root}, "component": "PuzzleManager",
                                          "method": "PuzzleSolved"},
                                         {"target": {"ref": root}, "component": "Puzzle",
                                          "method": "EndPuzzle"}], 0.5)]}
    chess["successEvent"] = [fire(root, "QueensPlaced")]
    return container(
        OFFICE, "Vantor's office",
        "Queens on the chessboard; his diary's date leads to his own entry in the phone's "
        "Calendar. The battery is red and blinking.",
        ["Interactions/Door Point", "Interactions/Board", "Interactions/Desk Diary"], puzzle,
        ([0.045, 0.04, 0.035, 1], 1.3, 11), [0.08, 0.07, 0.06, 1],
        {"position": [0.1, 0, -1.9], "rotation": [10, 0, 0]},
        [{"name": "Interactions", "children": points}, board,
         {"name": "Room", "children": objects}])


def main():
    for level, scene in ((17, hydrotherapy()), (18, observation_gallery()),
                         (19, vantors_office())):
        write(os.path.join(LEVELS, "level%02d.json" % level), scene)


if __name__ == "__main__":
    main()
