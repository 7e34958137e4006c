#!/usr/bin/env python3
"""Writes the last rooms of act IV, content/levels/level20.json … level22.json (standard library
only): the Basement's ledger rack, the Laboratory's door and the Gate's lock.

- Basement (20): the library's bookcase as a records rack; the basement's plan in Maps gives the
  ledgers' order, and someone has ringed an A on it. Mara writes once more as the room starts.
- Laboratory (21): the east corridor's door handle. The battery is empty; the Caretaker writes
  on the "doc" dialog, names himself Dr. Elias Vantor, asks for his name to be typed, and in his
  gloating gives the handle's turns away: one per letter of VANTOR, up for a vowel, down for the
  rest. Theo's messages break up.
- The gate (22): the nursery's toy blocks as the gate's lock. The word is LINA, the letters
  marked in the clues of levels 17 to 20; Theo's last messages, then the end screen and the
  credits.

Mechanism parts keep the geometry of the rooms they come from, seen from the same interaction
point, so that a drag lands on the same place of the screen. Running it again writes the same
files.
"""
import os

from make_placeholder_rooms import cube, light, row, shell, text, write
from make_rooms_6_to_8 import glint_light, interaction_point, read_event, room, solid, \
    solved_event
from room_surfaces import dress
from room_props import dusty, flicker

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "levels")
PUZZLES = "/Gameplay/Puzzles/"
MESSENGER = "/Phone/Apps/Messages"


def mesh(name, piece, position, rotation=None, scale=None):
    """A piece of furniture from tools/make_meshes.py."""
    transform = {"position": position}
    if rotation:
        transform["rotation"] = rotation
    if scale:
        transform["scale"] = scale
    return {"name": name, "transform": transform,
            "components": [{"type": "MeshRenderer", "mesh": "meshes/%s.gltf" % piece}]}


def puddle(name, position, scale):
    """Standing water on the floor: the ripples drift slowly over it."""
    return {"name": name, "transform": {"position": position, "scale": scale},
            "components": [
                {"type": "MeshRenderer", "mesh": "plane",
                 "material": {"color": [0.45, 0.55, 0.6, 0.75], "texture": "sprites/ripples.png"}},
                {"type": "AnimateTexture", "offsetSpeed": [0.03, 0.02], "tiling": [2, 2]}]}


def dialog(dialog_id):
    return {"target": {"ref": MESSENGER}, "component": "AppMessenger", "method": "LoadDialog",
            "arg": dialog_id}


def puzzle_of(scene):
    container = scene["objects"][0]
    return next(c for c in container["components"] if c["type"] == "Puzzle")


# ---------------------------------------------------------------------------------------------
# Level 20. The records rack in the basement: five ledgers in the order of the rack's bays on
# the basement's plan in Maps. Built as the library's bookcase: each ledger lies with its local
# down into the rack, so the drop probe finds what is behind it.
LEDGERS = {"Red": [0.55, 0.12, 0.1, 1], "Grey": [0.5, 0.5, 0.48, 1], "Blue": [0.14, 0.2, 0.48, 1],
           "Green": [0.18, 0.4, 0.2, 1], "Brown": [0.4, 0.26, 0.14, 1]}
RACKED = ["Green", "Brown", "Red", "Blue", "Grey"]
LEDGER_ORDER = ["Red", "Grey", "Blue", "Green", "Brown"]  # sprites/maps/basement_plan.png


def basement():
    name, depth = "Basement", 6
    root = PUZZLES + name
    north = depth / 2 - 0.05
    case_z = round(north - 0.2, 3)
    shelf_y = 1.3
    ledgers = []
    for i, colour in enumerate(RACKED):
        ledgers.append({
            "name": "Ledger Book " + colour,
            "transform": {"position": [round(-0.2 + 0.1 * i, 3), 0, 0], "rotation": [-90, 0, 0]},
            "components": [{"type": "BoxCollider", "size": [0.075, 0.18, 0.24]}],
            "children": [cube("Cover", [0, 0, 0], [0.075, 0.18, 0.24], LEDGERS[colour]),
                         cube("Label", [0, 0.0905, 0.04], [0.05, 0.002, 0.05],
                              [0.82, 0.78, 0.66, 1])]})
    iron = [0.3, 0.22, 0.17, 1]
    rack = {
        "name": "Ledger Rack", "transform": {"position": [0.8, 0, case_z]},
        "components": [
            {"type": "AudioSource", "mixerGroup": "SFX"},
            {"type": "Bookcase", "dragOffset": [0, 0, -0.12],
             "dragBookSound": "audio/book_drag.wav", "placeBookSound": "audio/book_place.wav",
             "correctBookOrder": [{"ref": "Books/Ledger Book " + c} for c in LEDGER_ORDER],
             "successEvent": [
                 {"target": {"ref": root + "/Room/Rack Light"}, "component": "GameObject",
                  "method": "SetActive", "arg": True},
                 {"target": {"ref": root}, "component": "Puzzle", "method": "TriggerEvent",
                  "arg": "LedgersOrdered"}]}],
        "children": [
            {"name": "Books", "transform": {"position": [0, shelf_y, 0]}, "children": ledgers},
            solid(cube("Back Panel", [0, shelf_y, 0.14], [1.0, 0.5, 0.02], [0.22, 0.2, 0.18, 1])),
            solid(cube("Bookend Left", [-0.3, shelf_y - 0.02, 0], [0.02, 0.2, 0.16],
                       [0.35, 0.35, 0.37, 1])),
            solid(cube("Bookend Right", [0.3, shelf_y - 0.02, 0], [0.02, 0.2, 0.16],
                       [0.35, 0.35, 0.37, 1])),
            cube("Shelf Board", [0, round(shelf_y - 0.135, 3), 0.02], [1.1, 0.03, 0.32], iron),
            cube("Shelf Top", [0, 2.0, 0.02], [1.1, 0.04, 0.32], iron),
            cube("Post West", [-0.56, 1.0, 0.02], [0.04, 2.0, 0.04], iron),
            cube("Post East", [0.56, 1.0, 0.02], [0.04, 2.0, 0.04], iron),
            cube("Lower Shelf", [0, 0.6, 0.02], [1.1, 0.03, 0.32], iron),
            cube("Boxes Low", [0, 0.75, 0.02], [0.9, 0.26, 0.28], [0.42, 0.35, 0.26, 1]),
            cube("Plinth", [0, 0.05, 0.02], [1.1, 0.1, 0.32], iron)]}
    bench = [-2.45, 0, 0.6]
    bench_point = interaction_point("Workbench", [-1.95, 1.25, 0.6],
                                    root + "/Room/Pinned Plan", [0.75, 0, 0], repeating=True)
    bench_point["components"][1]["triggerEvent"] = {"startDialog": True, "dialogID": "basement"}
    rack_point = interaction_point("Rack", [0.8, shelf_y, round(case_z - 0.55, 3)],
                                   root + "/Ledger Rack/Books", [0, 0, -0.9])
    objects = dress(shell(6, depth, 2.7, [0.2, 0.2, 0.19, 1], [0.34, 0.33, 0.3, 1],
                          [0.26, 0.25, 0.23, 1]), "tiles", "plaster", "rust") + [
        mesh("Boiler", "boiler", [-2.1, 0, -1.9]),
        mesh("Records Rack West", "storage_rack", [-0.65, 0, 2.65], [0, 180, 0]),
        mesh("Records Rack East", "storage_rack", [2.2, 0, 2.65], [0, 180, 0]),
        mesh("Pipes West", "pipe_run", [-2.92, 2.05, 0.2], [0, 90, 0]),
        mesh("Pipes North", "pipe_run", [-0.6, 2.25, 2.92], [0, 180, 0]),
        mesh("Workbench", "desk", bench, [0, 90, 0], [0.8, 0.9, 1.0]),
        mesh("Stool", "chair", [-1.7, 0, 1.3], [0, 120, 0]),
        mesh("Cellar Door", "door_in_frame", [1.6, 0, -2.93]),
        cube("Pinned Plan", [-2.93, 1.45, 0.6], [0.01, 0.45, 0.6], [0.2, 0.32, 0.42, 1],
             [0.02, 0.04, 0.06, 1]),
        cube("Plan Ring", [-2.92, 1.33, 0.75], [0.004, 0.08, 0.08], [0.8, 0.2, 0.16, 1],
             [0.3, 0.05, 0.04, 1], mesh="cylinder", rotation=[0, 0, 90]),
        text("Plan Letter", [-2.917, 1.33, 0.75], [0, -90, 0], "A", 0.05, [0.9, 0.25, 0.2, 1]),
        puddle("Puddle Middle", [0.4, 0.004, -0.4], [0.22, 1, 0.16]),
        puddle("Puddle Boiler", [-1.6, 0.004, -1.2], [0.12, 1, 0.1]),
        {"name": "Seep", "transform": {"position": [-2.94, 1.0, -0.6], "rotation": [0, -90, 0],
                                       "scale": [0.3, 2.0, 1]},
         "components": [
             {"type": "MeshRenderer", "mesh": "quad",
              "material": {"color": [0.6, 0.72, 0.8, 0.5], "emission": [0.03, 0.05, 0.07, 1],
                           "texture": "sprites/water_flow.png"}},
             {"type": "AnimateTexture", "offsetSpeed": [0, 0.3], "tiling": [1, 2.5]}]},
        flicker(light("Bare Bulb", [0, 2.45, 0.2], [1, 0.82, 0.55, 1], 0.5, 5), 1.1, 0.35, 5,
                4.5),
        cube("Bulb", [0, 2.5, 0.2], [0.06, 0.08, 0.06], [1, 0.9, 0.7, 1], [0.8, 0.6, 0.35, 1],
             mesh="sphere"),
        light("Pilot Flame", [-1.75, 0.45, -1.6], [1, 0.45, 0.15, 1], 0.6, 2.2),
        dusty(light("Rack Lamp", [0.8, 2.4, round(case_z - 1.0, 3)], [1, 0.9, 0.72, 1], 0.8, 3,
                    "spot", [45, 0, 0], 45)),
        dusty(light("Bench Lamp", [-2.0, 2.4, 0.6], [0.9, 0.92, 1, 1], 0.6, 2.6, "spot",
                    [70, -90, 0], 55)),
        glint_light("Ledger Glint", [0.8, 1.6, round(case_z - 0.35, 3)], [1, 0.9, 0.7, 1]),
        # Once Mara has been answered: the plan pinned over the bench.
        glint_light("Bench Glint", [-2.5, 1.5, 0.6], [0.8, 0.9, 1, 1]),
        # Lit once the ledgers are in order.
        dict(light("Rack Light", [0.8, 1.5, round(case_z - 0.5, 3)], [0.45, 1, 0.55, 1], 0.8,
                   2.5), active=False)]
    scene = room(name, "Basement",
                 "Bookcase ordering on the records rack: the ledgers in the order of the rack's "
                 "bays on the basement's plan in Maps, which also rings the A of the gate's word.",
                 depth, [rack_point, bench_point],
                 [solved_event(root, "LedgersOrdered"),
                  read_event(root, "PlanRead", "Ledger Glint"),
                  read_event(root, "MaraAnswered", "Bench Glint")],
                 rack, objects, ([0.035, 0.04, 0.04, 1], 1.2, 10), [0.06, 0.065, 0.065, 1],
                 start_events=[
                     {"target": {"ref": "/Phone/Apps/Maps"}, "component": "AppMaps",
                      "method": "ShowMap", "arg": "sprites/maps/basement_plan.png"},
                     {"target": {"ref": "/Phone"}, "component": "PhoneOS",
                      "method": "InstallApp", "arg": "Maps"},
                     dialog("mara_basement")])
    return scene


# ---------------------------------------------------------------------------------------------
# Level 21. Vantor's laboratory door. Six turns of the handle, one per letter of his name: up
# (a drag up) for a vowel, down for any other letter. V A N T O R: down, up, down, down, up, down.
# Geometry as in the east corridor: the handle turns about its local Z, its lever pointing left
# of the pivot; the door's pivot is its hinge.
VANTOR = [-1, 1, -1, -1, 1, -1]


def laboratory():
    name, depth = "Laboratory", 6
    root = PUZZLES + name
    north = depth / 2 - 0.05
    hinge = [-1.1, 0, round(north - 0.03, 3)]
    steel, chrome = [0.42, 0.45, 0.46, 1], [0.75, 0.76, 0.74, 1]
    handle = {
        "name": "Handle", "transform": {"position": [0.85, 1.0, -0.05]},
        "components": [
            {"type": "BoxCollider", "center": [-0.05, 0, -0.01], "size": [0.2, 0.07, 0.06]},
            {"type": "AudioSource", "mixerGroup": "SFX"},
            {"type": "DoorHandle", "correctCombination": VANTOR,
             "combination": [0] * len(VANTOR),
             "turnSound": "audio/handle_turn.wav", "correctSound": "audio/handle_right.wav",
             "wrongSound": "audio/handle_wrong.wav",
             "successEvent": [
                 {"target": {"ref": root + "/Door"}, "component": "TweenAnimation",
                  "method": "Restart"},
                 {"target": {"ref": root + "/Room/Door Light"}, "component": "GameObject",
                  "method": "SetActive", "arg": True},
                 {"target": {"ref": root}, "component": "Puzzle", "method": "TriggerEvent",
                  "arg": "HandleOpened"}]}],
        "children": [
            cube("Lever", [-0.06, 0, -0.02], [0.13, 0.022, 0.022], chrome),
            cube("Boss", [0, 0, -0.008], [0.032, 0.016, 0.032], chrome, rotation=[90, 0, 0],
                 mesh="cylinder")]}
    door = {
        "name": "Door", "transform": {"position": hinge},
        "components": [
            {"type": "TweenAnimation", "property": "localRotation", "to": [0, 75, 0],
             "duration": 2.5, "ease": "InOutSine", "autoPlay": False}],
        "children": [
            cube("Leaf", [0.5, 1.05, 0], [1.0, 2.1, 0.06], steel),
            cube("Window", [0.5, 1.6, -0.035], [0.4, 0.3, 0.01], [0.08, 0.1, 0.1, 1],
                 [0.02, 0.03, 0.03, 1]),
            cube("Kick Plate", [0.5, 0.15, -0.035], [0.9, 0.25, 0.01], [0.55, 0.56, 0.55, 1]),
            cube("Name Plate", [0.5, 1.3, -0.035], [0.36, 0.08, 0.01], [0.7, 0.6, 0.32, 1]),
            text("Name Plate Text", [0.5, 1.3, -0.041], [0, 0, 0], "Dr. E. VANTOR", 0.022,
                 [0.15, 0.1, 0.05, 1]),
            cube("Handle Plate", [0.85, 0.95, -0.035], [0.05, 0.2, 0.01], chrome),
            cube("Keyhole", [0.85, 0.9, -0.041], [0.012, 0.03, 0.002], [0.05, 0.05, 0.05, 1]),
            handle]}
    # Vantor's speaking tube on the east wall: where his voice comes from, and his dialog.
    tube_at = [2.93, 1.5, 0.4]
    tube_point = interaction_point("Speaking Tube", [2.5, 1.5, 0.4], root + "/Room/Speaking Tube",
                                   [-0.75, 0, 0])
    tube_point["components"][1]["triggerEvent"] = {"startDialog": True, "dialogID": "doc"}
    handle_point = interaction_point("Handle", [-0.25, 1.0, round(north - 0.55, 3)],
                                     root + "/Door/Handle", [0, 0, -0.45])
    objects = dress(shell(6, depth, 3, [0.3, 0.32, 0.31, 1], [0.5, 0.54, 0.52, 1],
                          [0.4, 0.42, 0.41, 1]), "tiles", "tiles", "plaster") + [
        cube("Door Frame", [-0.6, 2.15, round(north - 0.02, 3)], [1.2, 0.1, 0.05],
             [0.36, 0.38, 0.38, 1]),
        cube("Door Post West", [-1.15, 1.05, round(north - 0.02, 3)], [0.1, 2.1, 0.05],
             [0.36, 0.38, 0.38, 1]),
        cube("Door Post East", [-0.05, 1.05, round(north - 0.02, 3)], [0.1, 2.1, 0.05],
             [0.36, 0.38, 0.38, 1]),
        mesh("Lab Bench West", "lab_bench", [-1.7, 0, -0.2], [0, 90, 0]),
        mesh("Lab Bench East", "lab_bench", [1.8, 0, -0.9], [0, -90, 0]),
        mesh("Lab Bench North", "lab_bench", [1.7, 0, 2.5], [0, 180, 0]),
        mesh("Shelf West", "wall_shelf", [-2.78, 1.7, 1.6]),
        mesh("Shelf West Low", "wall_shelf", [-2.78, 1.25, 1.6]),
        mesh("Stool", "chair", [-1.0, 0, 0.4], [0, 60, 0]),
        mesh("Radiator", "radiator", [-2.84, 0, -1.9], [0, 90, 0]),
        cube("Speaking Tube", tube_at, [0.12, 0.3, 0.12], [0.62, 0.5, 0.24, 1],
             mesh="cylinder", rotation=[0, 0, 90]),
        cube("Tube Mouth", [2.85, 1.5, 0.4], [0.2, 0.03, 0.2], [0.55, 0.44, 0.2, 1],
             mesh="cylinder", rotation=[0, 0, 90]),
        cube("Tube Pipe", [2.93, 2.25, 0.4], [0.05, 1.4, 0.05], [0.5, 0.4, 0.2, 1],
             mesh="cylinder"),
        # His portrait, his initials on the frame.
        cube("Portrait Frame", [-2.93, 1.7, -0.9], [0.03, 0.8, 0.6], [0.35, 0.26, 0.12, 1]),
        cube("Portrait", [-2.91, 1.72, -0.9], [0.01, 0.66, 0.46], [0.12, 0.11, 0.1, 1]),
        cube("Portrait Face", [-2.9, 1.85, -0.9], [0.005, 0.22, 0.16], [0.4, 0.34, 0.3, 1]),
        text("Portrait Initials", [-2.9, 1.4, -0.9], [0, -90, 0], "E. V.", 0.04,
             [0.75, 0.62, 0.32, 1])] + \
        [cube("Jar %d" % (i + 1), [-2.72, 1.83, round(1.2 + 0.22 * i, 2)], [0.1, 0.2, 0.1],
              [0.45, 0.55, 0.4, 1], [0.03, 0.05, 0.02, 1], mesh="cylinder") for i in range(4)] + [
        flicker(light("Operating Lamp", [-1.6, 2.7, -0.2], [0.85, 0.95, 1, 1], 0.45, 4.5),
                1.0, 0.25, 6, 3.5),
        light("Bench Glow", [1.8, 1.2, -0.9], [0.4, 0.9, 0.5, 1], 0.35, 2.0),
        dusty(light("Handle Lamp", [-0.3, 2.5, round(north - 0.9, 3)], [1, 0.96, 0.86, 1], 0.55,
                    2.8, "spot", [50, 0, 0], 45)),
        dusty(light("Tube Lamp", [2.0, 2.6, 0.4], [1, 0.88, 0.7, 1], 0.5, 2.5, "spot",
                    [60, 90, 0], 50)),
        glint_light("Handle Glint", [-0.3, 1.15, round(north - 0.3, 3)], [1, 0.85, 0.55, 1]),
        glint_light("Tube Glint", [2.5, 1.7, 0.4], [1, 0.85, 0.55, 1]),
        dict(light("Portrait Light", [-2.4, 2.2, -0.9], [1, 0.75, 0.5, 1], 0.5, 1.6, "spot",
                   [40, -90, 0], 40), active=False),
        # Lit when the handle is right: the door is open.
        dict(light("Door Light", [-0.6, 1.6, round(north - 0.6, 3)], [0.45, 1, 0.55, 1], 0.8, 3),
             active=False)]
    scene = room(name, "Laboratory",
                 "Door handle gesture lock: six turns, one per letter of VANTOR, up for a vowel, "
                 "down for the rest. The Caretaker gives it away on the \"doc\" dialog.",
                 depth, [handle_point, tube_point],
                 [solved_event(root, "HandleOpened"),
                  {"eventName": "NameSaid", "triggerEvent": [dialog("doc_name")]},
                  # Theo's line dies: the tube is where the next voice comes from.
                  read_event(root, "SignalLost", "Tube Glint"),
                  # Vantor has had his say: his portrait lights up.
                  read_event(root, "Gloated", "Portrait Light"),
                  # He dares the player to try his door.
                  read_event(root, "DoorDared", "Handle Glint")],
                 door, objects, ([0.04, 0.05, 0.05, 1], 1.4, 11), [0.07, 0.08, 0.08, 1],
                 start_events=[dialog("lab_theo")])
    puzzle_of(scene)["playerResponseEvents"] = [
        {"responseString": "vantor", "eventOnResponse": [
            {"target": {"ref": root}, "component": "Puzzle", "method": "TriggerEvent",
             "arg": "NameSaid"}]}]
    return scene


# ---------------------------------------------------------------------------------------------
# Level 22. The great gate and its lock: letter blocks on a stone lectern, built as the
# nursery's toy blocks and seen as they are. The word is Lina's name; the letters were marked in
# the clues of the hydrotherapy (L), the gallery (I), Vantor's office (N) and the basement (A).
GATE_WORD = "LINA"
# Letter, position on the lectern's mat: two rows, as the nursery's blocks lie.
GATE_BLOCKS = [("A", -0.15, -0.04), ("V", -0.05, -0.04), ("L", 0.05, -0.04), ("E", 0.15, -0.04),
               ("N", -0.1, -0.14), ("O", 0.0, -0.14), ("I", 0.1, -0.14)]
BLOCK_COLOURS = {"A": [0.85, 0.7, 0.25, 1], "V": [0.4, 0.45, 0.5, 1], "L": [0.7, 0.4, 0.65, 1],
                 "E": [0.3, 0.6, 0.35, 1], "N": [0.25, 0.45, 0.7, 1], "O": [0.8, 0.5, 0.25, 1],
                 "I": [0.75, 0.25, 0.2, 1]}
SLOT_X = [-0.12, -0.04, 0.04, 0.12]


def gate_lock(root):
    slots = [{"name": "slot %d" % i, "transform": {"position": [x, 0.011, 0.12]},
              "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.006, 0],
                              "size": [0.07, 0.012, 0.07]}],
              "children": [cube("tray", [0, 0.003, 0], [0.074, 0.006, 0.074],
                                [0.1, 0.1, 0.11, 1])]} for i, x in enumerate(SLOT_X)]
    blocks = [{"name": "toyblock " + letter, "transform": {"position": [x, 0.0475, z]},
               "components": [{"type": "BoxCollider", "center": [0, -0.0075, 0],
                               "size": [0.06, 0.06, 0.06]}],
               "children": [
                   cube("cube", [0, -0.0075, 0], [0.06, 0.06, 0.06], BLOCK_COLOURS[letter]),
                   {"name": "letter", "transform": {"position": [0, 0.0235, 0],
                                                    "rotation": [90, 0, 0]},
                    "components": [{"type": "TextMesh", "text": letter,
                                    "color": [0.1, 0.08, 0.06, 1], "characterSize": 0.045}]}]}
              for letter, x, z in GATE_BLOCKS]
    mat = cube("Play Mat", [0, 0.005, 0], [0.8, 0.01, 0.56], [0.24, 0.23, 0.22, 1])
    mat["components"].append({"type": "BoxCollider"})
    return {
        "name": "Gate Lock", "transform": {"position": [0, 0.95, 1.2]},
        "components": [
            {"type": "AudioSource", "mixerGroup": "SFX"},
            {"type": "ToyBlocks", "moveArea": {"ref": "Play Mat"}, "raycastLayers": -261,
             "dragBlockSound": "audio/pickup.wav", "placeBlockSound": "audio/putdown.wav",
             "correctWord": GATE_WORD, "currentBlocks": [None] * len(SLOT_X),
             "successEvent": [{"target": {"ref": root}, "component": "Puzzle",
                               "method": "TriggerEvent", "arg": "NameSpelled"}]}],
        "children": [mat, {"name": "Slots", "children": slots},
                     {"name": "Blocks", "children": blocks}]}


def gate_leaf(name, hinge_x, rest, opened):
    return {"name": name, "transform": {"position": [hinge_x, 0, 2.6], "rotation": [0, rest, 0]},
            "components": [
                {"type": "MeshRenderer", "mesh": "meshes/iron_gate_leaf.gltf"},
                {"type": "TweenAnimation", "property": "localRotation", "to": [0, opened, 0],
                 "duration": 4, "ease": "InOutSine", "autoPlay": False}]}


def the_gate():
    name, depth = "The Gate", 9
    root = PUZZLES + name
    lock = gate_lock(root)
    lock_point = interaction_point("Lock", [0, 1.27, 1.2], root + "/Gate Lock/Play Mat",
                                   [0, 0.72, -0.4])
    lock_point["components"][1]["triggerEvent"] = {"startDialog": True, "dialogID": "gate"}
    objects = dress(shell(8, depth, 4.5, [0.24, 0.23, 0.21, 1], [0.3, 0.31, 0.3, 1],
                          [0.02, 0.025, 0.04, 1]), "tiles", "plaster", "plaster")
    for node in objects:
        if node["name"] == "Ceiling":  # the night sky over the courtyard, no plaster
            node["components"][0]["material"] = {"color": [0.01, 0.012, 0.025, 1],
                                                 "emission": [0.005, 0.008, 0.02, 1]}
        if node["name"] == "North Wall":  # the road beyond, far and dark
            node["components"][0]["material"]["color"] = [0.06, 0.07, 0.08, 1]
    objects += [
        mesh("Gate Pillars", "gate_pillars", [0, 0, 2.6]),
        gate_leaf("Gate Leaf West", -1.25, 0, -80),
        gate_leaf("Gate Leaf East", 1.25, 180, 260),
        solid(cube("Lectern", [0, 0.47, 1.2], [0.9, 0.94, 0.66], [0.4, 0.39, 0.36, 1])),
        cube("Lectern Cap", [0, 0.935, 1.2], [0.96, 0.03, 0.72], [0.46, 0.45, 0.42, 1]),
        cube("Wall West", [-2.82, 1.1, 2.6], [2.35, 2.2, 0.4], [0.36, 0.35, 0.32, 1]),
        cube("Wall East", [2.82, 1.1, 2.6], [2.35, 2.2, 0.4], [0.36, 0.35, 0.32, 1]),
        cube("Gravel Path", [0, 0.003, 0.5], [2.4, 0.006, 7.5], [0.3, 0.29, 0.26, 1]),
        mesh("Bench", "pew", [-2.6, 0, -1.4], [0, 90, 0]),
        mesh("Wheelchair", "wheelchair", [2.4, 0, -1.8], [0, -130, 0]),
        puddle("Puddle Path", [0.7, 0.008, -0.6], [0.16, 1, 0.12]),
        puddle("Puddle Gate", [-0.5, 0.008, 2.0], [0.12, 1, 0.09]),
        # Theo's car on the road beyond the gate: its headlights, brighter once the gate opens.
        cube("Headlight West", [-0.7, 0.8, 4.3], [0.18, 0.12, 0.05], [1, 0.95, 0.8, 1],
             [1, 0.95, 0.75, 1], mesh="sphere"),
        cube("Headlight East", [0.7, 0.8, 4.3], [0.18, 0.12, 0.05], [1, 0.95, 0.8, 1],
             [1, 0.95, 0.75, 1], mesh="sphere"),
        light("Headlights", [0, 0.9, 3.9], [1, 0.93, 0.75, 1], 0.6, 5),
        dict(light("Road Light", [0, 1.5, 3.2], [1, 0.95, 0.8, 1], 1.2, 7), active=False),
        light("Moonlight", [1.5, 4.2, -0.5], [0.5, 0.6, 0.85, 1], 0.5, 8),
        flicker(light("Gate Lantern", [-1.45, 2.7, 2.25], [1, 0.75, 0.4, 1], 0.55, 3.5), 1.0, 0.4,
                4, 4),
        cube("Lantern", [-1.45, 2.75, 2.38], [0.12, 0.2, 0.12], [0.9, 0.7, 0.4, 1],
             [0.6, 0.4, 0.15, 1]),
        dusty(light("Lock Lamp", [0, 2.6, 0.6], [1, 0.92, 0.78, 1], 0.5, 3, "spot", [70, 0, 0],
                    40)),
        glint_light("Lock Glint", [0, 1.3, 0.9], [1, 0.9, 0.7, 1]),
        # Theo flashes his lights as he says goodbye.
        dict(light("Headlights High", [0, 1.0, 3.6], [1, 0.96, 0.85, 1], 1.0, 8), active=False),
        # On once Theo has told what the lock wants.
        dict(light("Block Lamp", [0, 1.8, 1.2], [1, 0.9, 0.7, 1], 0.9, 3, "spot", [90, 0, 0],
                   40), active=False)]
    scene = room(name, "The gate",
                 "Toy blocks on the gate's lock: the word that ends it is LINA, the letters marked "
                 "in the last four rooms. Then Theo's last messages, the end screen and the "
                 "credits.",
                 depth, [lock_point],
                 [{"eventName": "NameTyped", "triggerEvent": [dialog("gate_name")]},
                  read_event(root, "NameAsked", "Lock Glint"),
                  read_event(root, "NameSpoken", "Block Lamp"),
                  read_event(root, "Farewell", "Headlights High"),
                  {"eventName": "NameSpelled", "triggerEvent": [
                      {"target": {"ref": root + "/Room/Gate Leaf West"},
                       "component": "TweenAnimation", "method": "Restart"},
                      {"target": {"ref": root + "/Room/Gate Leaf East"},
                       "component": "TweenAnimation", "method": "Restart"},
                      {"target": {"ref": root + "/Room/Road Light"}, "component": "GameObject",
                       "method": "SetActive", "arg": True},
                      dialog("farewell"),
                      {"target": {"ref": root}, "component": "Puzzle", "method": "TriggerEvent",
                       "arg": "GateOpened"}]},
                  solved_event(root, "GateOpened", delay=12)],
                 lock, objects, ([0.03, 0.035, 0.05, 1], 2, 13), [0.06, 0.065, 0.08, 1])
    puzzle_of(scene)["playerResponseEvents"] = [
        {"responseString": "lina", "eventOnResponse": [
            {"target": {"ref": root}, "component": "Puzzle", "method": "TriggerEvent",
             "arg": "NameTyped"}]}]
    # The walk stays on this side of the gate.
    container = scene["objects"][0]
    points = next(c for c in container["children"] if c["name"] == "Interactions")["children"]
    for point in points:
        if point["name"] == "Door Point":
            point["transform"]["position"] = [-0.9, 0.05, 0.2]
        if point["name"] == "Middle Point":
            point["transform"]["position"] = [0.6, 0.05, -1.6]
    # The last room there is: its end shows the end screen, and the credits after it.
    puzzle_of(scene)["endPuzzleEvent"] = [{"target": {"ref": "/UI/Canvas"},
                                           "component": "UIManager", "method": "ShowEndScreen"}]
    return scene


def main():
    for level, scene in ((20, basement()), (21, laboratory()), (22, the_gate())):
        write(os.path.join(LEVELS, "level%02d.json" % level), scene)


if __name__ == "__main__":
    main()
