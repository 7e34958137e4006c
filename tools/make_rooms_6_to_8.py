#!/usr/bin/env python3
"""Writes the rooms of levels 6 to 8, content/levels/level06.json … level08.json (standard
library only): the East corridor's door handle, the Chapel's gem necklace and the Library's
bookcase.

Each room has its mechanism on the north wall, a clue on a side wall whose interaction point
starts the room's messenger dialog, two move points and the level's fog and light. Clues are
digits or colours, so that nothing in the room needs translating; the dialogs and hints say the
rest. A solved mechanism fires the puzzle event that flashes the screen and ends the level.
Running it again writes the same files.
"""
import math
import os

from make_placeholder_rooms import cube, environment, interaction_point, light, move_point, row, \
    shell, text, write
from room_surfaces import SURFACES, dress, surface
from room_props import flicker

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "levels")
PUZZLES = "/Gameplay/Puzzles/"


def part(kind, color, emission=None):
    """A mesh part's material: texture `kind` of room_surfaces at its size in metres (mesh
    files are laid out in metres), or a plain colour when `kind` is None."""
    material = {"color": color}
    if kind:
        path, normal, repeat = SURFACES[kind]
        material.update(texture=path, tiling=[round(1 / repeat, 3)] * 2)
        if normal:
            material["textures"] = {"_BumpMap": normal}
    if emission:
        material["emission"] = emission
    return material


def prop(name, mesh, position, rotation=None, scale=None, materials=None):
    """A piece from content/meshes/ (tools/make_meshes.py); `materials` override its parts in
    the file's order, the rest keep the file's colours."""
    transform = {"position": position}
    if rotation:
        transform["rotation"] = rotation
    if scale:
        transform["scale"] = scale
    renderer = {"type": "MeshRenderer", "mesh": "meshes/%s.gltf" % mesh}
    if materials:
        renderer["materials"] = materials
    return {"name": name, "transform": transform, "components": [renderer]}


def textured(node, kind):
    """A primitive piece of the room in texture `kind`, tiled by the size of its largest face."""
    scale = node["transform"]["scale"]
    across, up = sorted(scale)[2], sorted(scale)[1]
    surface(node["components"][0]["material"], kind, across, up)
    return node


def solid(node):
    """A prop that bodies land on and probes meet: a box collider the size of its mesh."""
    node["components"].append({"type": "BoxCollider"})
    return node


def solved_event(root, name, delay=1):
    """The puzzle event a solved mechanism fires: the flash, then the next level."""
    return {"eventName": name, "delay": delay, "triggerEvent": [
        {"target": {"ref": root}, "component": "PuzzleManager", "method": "PuzzleSolved"},
        {"target": {"ref": root}, "component": "Puzzle", "method": "EndPuzzle"}]}


def wall_clue(root, name, wall_x, along, height, board, board_color, value, size, color,
              dialog):
    """A board on the west (-) or east (+) wall with `value` on it; its point starts `dialog`."""
    out = -1 if wall_x > 0 else 1
    rotation = [0, 90, 0] if wall_x > 0 else [0, -90, 0]
    objects = [
        cube(name, [round(wall_x + out * 0.015, 3), height, along],
             [0.03, board[1], board[0]], board_color),
        text(name + " Text", [round(wall_x + out * 0.033, 3), height, along], rotation, value,
             size, color)]
    point = interaction_point(name, [round(wall_x + out * 0.4, 3), height, along],
                              root + "/Room/" + name, [round(out * 0.75, 3), 0, 0],
                              repeating=True)
    point["components"][1]["triggerEvent"] = {"startDialog": True, "dialogID": dialog}
    return objects, point


def read_event(root, name, glint):
    """The event the room's dialog ends with, once the player has read it: the mechanism is
    picked out by a light of its own."""
    return {"eventName": name, "triggerEvent": [
        {"target": {"ref": root + "/Room/" + glint}, "component": "GameObject",
         "method": "SetActive", "arg": True}]}


def then_mara_writes(event, dialog):
    """`event`, after which Mara's dialog `dialog` starts in her chat."""
    event["triggerEvent"].append({"target": {"ref": "/Phone/Apps/Messages"},
                                  "component": "AppMessenger", "method": "LoadDialog",
                                  "arg": dialog})
    return event


def glint_light(name, position, color):
    return dict(light(name, position, color, 0.5, 1.2), active=False)


def room(name, title, description, depth, points, events, mechanism, objects, fog, ambient,
         start_z=None, start_events=None):
    """The level container: manager, puzzle, starting points, the mechanism and the room."""
    root = PUZZLES + name
    here = root + "/Interactions/"
    inner = [here + p["name"] for p in points]
    door_point = move_point("Door Point", [0.3, 0.05, round(depth / 2 - 1.3, 3)],
                            [here + "Middle Point"], inner)
    middle_point = move_point("Middle Point", [0, 0.05, 0], [here + "Door Point"], inner)
    start = start_z if start_z is not None else round(-depth / 2 + 1.0, 3)
    container = {
        "name": name, "active": False,
        "components": [
            {"type": "PuzzleManager", "puzzleSolvedSound": "audio/solved.wav", "title": title,
             "description": description,
             "startingPoints": [{"ref": "Interactions/Door Point"}] +
                               [{"ref": "Interactions/" + p["name"]} for p in points]},
            dict({"type": "Puzzle", "puzzleEvents": events},
                 **({"startPuzzleEvent": start_events} if start_events else {})),
            environment(fog, ambient)],
        "children": [
            {"name": "Player Start",
             "transform": {"position": [0, 0, start], "rotation": [10, 0, 0]}},
            {"name": "Interactions", "children": points + [door_point, middle_point]},
            mechanism,
            {"name": "Room", "children": objects}]}
    return {"format": "quillmire-scene/1", "objects": [container]}


# Level 6. The night porter's door: five turns of the handle, up for an odd digit of his number
# on the poster, down for an even one. The handle turns about its local Z; its lever points
# left of the pivot, so a drag up lifts it. The door's pivot is its hinge, so the rattle of a
# wrong attempt swings it there.
def east_corridor():
    name, depth = "East Corridor", 6
    root = PUZZLES + name
    north = depth / 2 - 0.05
    hinge = [-1.1, 0, round(north - 0.03, 3)]
    wood, brass = [0.3, 0.26, 0.2, 1], [0.7, 0.6, 0.3, 1]
    handle = {
        "name": "Handle", "transform": {"position": [0.85, 1.0, -0.05]},
        "components": [
            {"type": "BoxCollider", "center": [-0.05, 0, -0.01], "size": [0.2, 0.07, 0.06]},
            {"type": "AudioSource", "mixerGroup": "SFX"},
            {"type": "DoorHandle", "correctCombination": [1, 1, -1, 1, -1],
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
            cube("Lever", [-0.06, 0, -0.02], [0.13, 0.022, 0.022], brass),
            cube("Boss", [0, 0, -0.008], [0.032, 0.016, 0.032], brass, rotation=[90, 0, 0],
                 mesh="cylinder")]}
    door = {
        "name": "Door", "transform": {"position": hinge},
        "components": [
            # Opened once the handle is right; idle until then, so the rattle has the door.
            {"type": "TweenAnimation", "property": "localRotation", "to": [0, 75, 0],
             "duration": 2.5, "ease": "InOutSine", "autoPlay": False}],
        "children": [
            textured(cube("Leaf", [0.5, 1.05, 0], [1.0, 2.1, 0.06], wood), "wood"),
            cube("Panel Upper", [0.5, 1.55, -0.035], [0.7, 0.7, 0.01], [0.26, 0.22, 0.17, 1]),
            cube("Panel Lower", [0.5, 0.5, -0.035], [0.7, 0.6, 0.01], [0.26, 0.22, 0.17, 1]),
            cube("Handle Plate", [0.85, 0.95, -0.035], [0.05, 0.2, 0.01], brass),
            cube("Keyhole", [0.85, 0.9, -0.041], [0.012, 0.03, 0.002], [0.05, 0.05, 0.05, 1]),
            handle]}
    clue, poster = wall_clue(root, "Poster", 2.2, 0.9, 1.5, (0.5, 0.7),
                             [0.78, 0.72, 0.55, 1], "3 7 4 9 2", 0.06,
                             [0.55, 0.08, 0.06, 1], "corridor")
    handle_point = interaction_point("Handle", [-0.25, 1.0, round(north - 0.55, 3)],
                                     root + "/Door/Handle", [0, 0, -0.45])
    objects = dress(shell(4.4, depth, 2.8, [0.24, 0.25, 0.23, 1], [0.4, 0.44, 0.4, 1],
                          [0.32, 0.34, 0.32, 1]), "tiles", "paint", "plaster") + [
        cube("Door Frame", [-0.6, 2.15, round(north - 0.02, 3)], [1.2, 0.1, 0.05],
             [0.5, 0.5, 0.46, 1]),
        cube("Door Post West", [-1.15, 1.05, round(north - 0.02, 3)], [0.1, 2.1, 0.05],
             [0.5, 0.5, 0.46, 1]),
        cube("Door Post East", [-0.05, 1.05, round(north - 0.02, 3)], [0.1, 2.1, 0.05],
             [0.5, 0.5, 0.46, 1]),
        # A telephone drawn on the poster, above the porter's number.
        cube("Poster Receiver", [2.164, 1.72, 0.9], [0.01, 0.05, 0.2], [0.2, 0.1, 0.08, 1]),
        cube("Poster Dial", [2.164, 1.66, 0.9], [0.01, 0.08, 0.12], [0.2, 0.1, 0.08, 1]),
        light("Handle Lamp", [-0.3, 2.2, round(north - 0.8, 3)], [1, 0.95, 0.8, 1], 0.5, 2.5,
              "spot", [50, 0, 0], 45),
        glint_light("Handle Glint", [-0.3, 1.15, round(north - 0.3, 3)], [1, 0.85, 0.55, 1]),
        # Lit when the handle is right: the door is open.
        dict(light("Door Light", [-0.6, 1.6, round(north - 0.6, 3)], [0.45, 1, 0.55, 1], 0.8, 3),
             active=False)] + clue + \
        [prop("Bench %d" % (i + 1), "waiting_bench", [-1.85, 0, z],
              materials=[part("wood", [0.36, 0.27, 0.18, 1])]) for i, z in enumerate((-1.6, 0.6))] + [
        prop("Radiator", "radiator", [2.1, 0, -1.2], [0, 90, 0],
             materials=[part("rust", [0.55, 0.5, 0.45, 1])]),
        # Left where its porter let go of it.
        prop("Wheelchair", "wheelchair", [0.95, 0, -0.55], [0, -130, 0]),
        prop("Papers", "papers", [0.2, 0, 0.9], [0, 30, 0],
             materials=[part(None, [0.72, 0.7, 0.62, 1])]),
        prop("Pipes", "pipe_run", [-2.15, 2.45, 0.2], [0, -90, 0],
             materials=[part("rust", [0.55, 0.48, 0.42, 1])]),
        # The corridor's two tubes: the south one stutters, the north one is dead.
        cube("Strip Tube South", [0, 2.77, -1.5], [0.08, 0.04, 1.2], [0.8, 0.85, 0.8, 1],
             [0.45, 0.5, 0.45, 1]),
        cube("Strip Tube North", [0, 2.77, 1.5], [0.08, 0.04, 1.2], [0.3, 0.32, 0.3, 1]),
        cube("Wall Stripe West", [-2.14, 1.0, 0], [0.02, 0.08, depth], [0.2, 0.3, 0.25, 1]),
        cube("Wall Stripe East", [2.14, 1.0, 0], [0.02, 0.08, depth], [0.2, 0.3, 0.25, 1]),
        flicker(light("Strip Light South", [0, 2.6, -1.5], [0.75, 0.85, 0.8, 1], 0.5, 4),
                0.08, 0.3, 6, 4),
        dict(light("Strip Light North", [0, 2.6, 1.5], [0.75, 0.85, 0.8, 1], 0.4, 4),
             active=False),
        light("Poster Lamp", [1.6, 2.4, 0.9], [1, 0.9, 0.75, 1], 0.6, 2.5, "spot",
              [60, 90, 0], 50)]
    return room(name, "East corridor",
                "Door handle gesture lock: five turns, up for an odd digit of the porter's "
                "number on the poster, down for an even one.",
                depth, [handle_point, poster],
                [solved_event(root, "HandleOpened"), read_event(root, "PosterRead", "Handle Glint"),
                 read_event(root, "CallEvent", "Handle Glint")],
                door, objects,
                ([0.04, 0.05, 0.045, 1], 1.5, 11), [0.07, 0.08, 0.07, 1])


# Level 7. Lina's hymn on the necklace: the hymn board's six numbers are the gems to touch,
# counted from the clasp (the first gem is one). The altar is solid, so the solved necklace
# drops onto it.
GEM_COLORS = [[0.95, 0.15, 0.15, 1], [1, 0.55, 0.1, 1], [1, 0.9, 0.2, 1],
              [0.2, 0.9, 0.35, 1], [0.2, 0.45, 1, 1], [0.7, 0.3, 1, 1]]


def altar_piece(at):
    """The stone altar, solid up to its top where the necklace lies, not up to its candles."""
    node = prop("Altar", "altar", [at[0], 0, at[2]], materials=[
        part("plaster", [0.6, 0.58, 0.52, 1]), part("cloth", [0.66, 0.62, 0.5, 1])])
    node["components"].append({"type": "BoxCollider", "center": [0, 0.5, 0],
                               "size": [1.6, 1.0, 0.7]})
    return node


def chapel():
    name, depth = "Chapel", 7
    root = PUZZLES + name
    altar = [-0.6, 0.5, 2.5]
    gems, chain = [], []
    for i in range(6):
        x = round(-0.15 + 0.06 * i, 3)
        z = round(0.03 * (1 - (x / 0.17) ** 2), 3)
        tint = [round(c * 0.35, 3) for c in GEM_COLORS[i][:3]] + [1]
        gems.append({
            "name": "gemstone %d" % i,
            "transform": {"position": [x, 0.012, z], "scale": [0.045, 0.03, 0.045]},
            "components": [
                {"type": "SphereCollider", "radius": 0.65},
                {"type": "MeshRenderer", "mesh": "sphere",
                 "material": {"color": tint, "colors": {"_Emissive": [0, 0, 0, 1]}}}]})
    for i in range(5):
        a, b = gems[i]["transform"]["position"], gems[i + 1]["transform"]["position"]
        length = math.hypot(b[0] - a[0], b[2] - a[2])
        yaw = round(-math.degrees(math.atan2(b[2] - a[2], b[0] - a[0])), 2)
        chain.append({"name": "Link %d" % (i + 1),
                      "transform": {"position": [round((a[0] + b[0]) / 2, 3), 0.006,
                                                 round((a[2] + b[2]) / 2, 3)],
                                    "rotation": [0, yaw, 0],
                                    "scale": [round(length, 3), 0.004, 0.004]},
                      "components": [{"type": "MeshRenderer", "mesh": "cube",
                                      "material": {"color": [0.75, 0.68, 0.4, 1]}}]})
    necklace = {
        "name": "Necklace", "transform": {"position": [altar[0], 1.03, round(altar[2] - 0.05, 3)]},
        "components": [
            {"type": "AudioSource", "mixerGroup": "SFX"},
            {"type": "NecklacePuzzle", "gemstoneColors": GEM_COLORS,
             "gemstoneNotes": ["audio/gem_note%d.wav" % (i + 1) for i in range(6)],
             "gemstonesContainer": {"ref": "Gems"}, "wrongSound": "audio/error.wav",
             "correctSequence": "304152",
             "successEvent": [
                 {"target": {"ref": root + "/Room/Window Glow"}, "component": "GameObject",
                  "method": "SetActive", "arg": True},
                 {"target": {"ref": root}, "component": "Puzzle", "method": "TriggerEvent",
                  "arg": "MelodyPlayed"}]}],
        "children": [
            {"name": "Gems", "children": gems},
            {"name": "Chain", "children": chain},
            cube("Clasp", [-0.19, 0.008, 0.0], [0.025, 0.012, 0.018], [0.8, 0.72, 0.42, 1])]}
    clue, board = wall_clue(root, "Hymn Board", -3.0, 1.2, 1.7, (0.45, 0.8),
                            [0.22, 0.14, 0.08, 1], "4 1 5 2 6 3", 0.06, [0.95, 0.9, 0.75, 1],
                            "chapel")
    necklace_point = interaction_point("Necklace", [altar[0], 1.35, 2.0],
                                       root + "/Necklace", [0, 0.6, -0.45])
    objects = dress(shell(6, depth, 4, [0.28, 0.25, 0.22, 1], [0.46, 0.43, 0.4, 1],
                          [0.36, 0.33, 0.3, 1]), "wood", "plaster", "plaster") + [
        altar_piece(altar),
        textured(cube("Altar Cloth", [altar[0], 1.01, altar[2]], [1.7, 0.02, 0.75],
                      [0.7, 0.66, 0.6, 1]), "cloth"),
        # The flames on the altar's two candles.
        cube("Candle West", [-1.15, 1.52, 2.6], [0.02, 0.04, 0.02], [1, 0.8, 0.45, 1],
             [1, 0.7, 0.3, 1], mesh="sphere"),
        cube("Candle East", [-0.05, 1.52, 2.6], [0.02, 0.04, 0.02], [1, 0.8, 0.45, 1],
             [1, 0.7, 0.3, 1], mesh="sphere"),
        prop("Window", "lancet_window", [-0.6, 2.5, 3.44], materials=[
            part("plaster", [0.55, 0.53, 0.5, 1]),
            part(None, [0.3, 0.35, 0.55, 1], [0.1, 0.12, 0.24, 1])]),
        prop("Vestry Door", "door_in_frame", [1.6, 0, 3.44], materials=[
            part("plaster", [0.5, 0.48, 0.44, 1]), part("wood", [0.34, 0.24, 0.16, 1])]),
        prop("Lectern", "lectern", [1.3, 0, 1.7], [0, 15, 0],
             materials=[part("wood", [0.36, 0.24, 0.15, 1])]),
        # Hymn sheets dropped between the pews.
        prop("Hymn Sheets", "papers", [0.05, 0, -1.4], [0, 80, 0], [0.8, 1, 0.8],
             materials=[part(None, [0.75, 0.72, 0.62, 1])]),
        light("Necklace Lamp", [-0.6, 2.2, 1.9], [1, 0.9, 0.75, 1], 0.6, 2.5, "spot",
              [55, 0, 0], 40),
        glint_light("Gem Glint", [altar[0], 1.3, 2.3], [0.8, 0.8, 1, 1]),
        # Lit once the hymn has been played.
        dict(light("Window Glow", [-0.6, 2.6, 3.0], [0.7, 0.75, 1, 1], 1.0, 5), active=False)] + \
        clue + \
        [prop("Pew %s %d" % (side, i + 1), "pew", [x, 0, round(-2.0 + 1.2 * i, 3)],
              [0, 180, 0], [0.82, 1, 1], materials=[part("wood", [0.36, 0.24, 0.15, 1])])
         for side, x in (("West", -1.3), ("East", 1.3)) for i in range(3)] + [
        flicker(light("Candle Glow", [-0.6, 1.6, 2.2], [1, 0.7, 0.35, 1], 0.8, 4),
                0.55, 0.9, 6, 0.6),
        light("Board Lamp", [-2.2, 2.8, 1.2], [1, 0.85, 0.6, 1], 0.5, 2.5, "spot",
              [60, -90, 0], 50)]
    return room(name, "Chapel",
                "Gem melody necklace: the hymn board's numbers are the gems, counted from the "
                "clasp.",
                depth, [necklace_point, board],
                [solved_event(root, "MelodyPlayed"),
                 then_mara_writes(read_event(root, "HymnRead", "Gem Glint"), "mara_chapel"),
                 read_event(root, "MaraTold", "Gem Glint")],
                necklace, objects, ([0.05, 0.045, 0.04, 1], 2, 13), [0.08, 0.07, 0.06, 1])


# Level 8. The librarian's shelf in her colour order, from the wing's plan in Maps. Each
# book lies with its local down into the case, so the drop probe looks at what is behind the
# dragged book: another book, a bookend or the back panel. Above the case there is nothing.
BOOKS = {"Green": [0.2, 0.45, 0.22, 1], "Red": [0.6, 0.12, 0.1, 1],
         "Yellow": [0.75, 0.62, 0.2, 1], "Blue": [0.15, 0.25, 0.55, 1],
         "White": [0.82, 0.8, 0.72, 1]}
SHELVED = ["Blue", "White", "Red", "Yellow", "Green"]
SOLUTION = ["Green", "Red", "Yellow", "Blue", "White"]


def wall_cases(side, x, turn, places, cover):
    """Bookcases along a side wall, open to the room, and the books that fell out of each."""
    inward = -1 if x > 0 else 1
    cases = [prop("Bookcase %s %d" % (side, i + 1), "bookcase", [x, 0, z], [0, turn, 0],
                  materials=[part("wood", [0.4, 0.28, 0.18, 1])])
             for i, z in enumerate(places)]
    books = [prop("Books %s %d" % (side, i + 1), "book_pile",
                  [round(x + inward * 0.55, 3), 0, round(z + 0.25 * (-1) ** i, 3)],
                  [0, 30 + 50 * i, 0], materials=[part(None, cover)])
             for i, z in enumerate(places)]
    return cases + books


def library():
    name, depth = "Library", 6
    root = PUZZLES + name
    north = depth / 2 - 0.05
    case_z = round(north - 0.2, 3)
    shelf_y = 1.3
    books = []
    for i, colour in enumerate(SHELVED):
        books.append({
            "name": "Book " + colour,
            "transform": {"position": [round(-0.2 + 0.1 * i, 3), 0, 0], "rotation": [-90, 0, 0]},
            "components": [{"type": "BoxCollider", "size": [0.075, 0.18, 0.24]}],
            "children": [cube("Cover", [0, 0, 0], [0.075, 0.18, 0.24], BOOKS[colour]),
                         cube("Band", [0, 0.0905, 0.06], [0.077, 0.002, 0.02],
                              [0.8, 0.7, 0.35, 1])]})
    oak = [0.3, 0.2, 0.12, 1]
    bookcase = {
        "name": "Bookcase", "transform": {"position": [0.8, 0, case_z]},
        "components": [
            {"type": "AudioSource", "mixerGroup": "SFX"},
            {"type": "Bookcase", "dragOffset": [0, 0, -0.12],
             "dragBookSound": "audio/book_drag.wav", "placeBookSound": "audio/book_place.wav",
             "correctBookOrder": [{"ref": "Books/Book " + c} for c in SOLUTION],
             "successEvent": [
                 {"target": {"ref": root + "/Room/Bookcase Light"}, "component": "GameObject",
                  "method": "SetActive", "arg": True},
                 {"target": {"ref": root}, "component": "Puzzle", "method": "TriggerEvent",
                  "arg": "ShelfOrdered"}]}],
        "children": [
            {"name": "Books", "transform": {"position": [0, shelf_y, 0]}, "children": books},
            solid(textured(cube("Back Panel", [0, shelf_y, 0.14], [1.0, 0.5, 0.02], oak),
                           "wood")),
            # Named like books, but not on the shelf's list: nothing to pick up or swap with.
            solid(cube("Bookend Left", [-0.3, shelf_y - 0.02, 0], [0.02, 0.2, 0.16],
                       [0.4, 0.4, 0.42, 1])),
            solid(cube("Bookend Right", [0.3, shelf_y - 0.02, 0], [0.02, 0.2, 0.16],
                       [0.4, 0.4, 0.42, 1])),
            textured(cube("Shelf Board", [0, round(shelf_y - 0.135, 3), 0.02], [1.1, 0.03, 0.32], oak), "wood"),
            textured(cube("Shelf Top", [0, 2.0, 0.02], [1.1, 0.04, 0.32], oak), "wood"),
            textured(cube("Side West", [-0.56, 1.0, 0.02], [0.03, 2.0, 0.32], oak), "wood"),
            textured(cube("Side East", [0.56, 1.0, 0.02], [0.03, 2.0, 0.32], oak), "wood"),
            textured(cube("Lower Shelf", [0, 0.6, 0.02], [1.1, 0.03, 0.32], oak), "wood"),
            textured(cube("Plinth", [0, 0.05, 0.02], [1.1, 0.1, 0.32], oak), "wood")]}
    card = [-1.3, 0.77, 0.3]
    # The order is on the wing's plan in Maps, which the phone gets as the room starts; the
    # librarian's card on the desk only says where to look.
    desk_point = interaction_point("Reading Desk", [card[0], 1.1, round(card[2] - 0.3, 3)],
                                   root + "/Room/Colour Card", [0, 0.4, -0.2], repeating=True)
    desk_point["components"][1]["triggerEvent"] = {"startDialog": True, "dialogID": "library"}
    case_point = interaction_point("Bookcase", [0.8, shelf_y, round(case_z - 0.55, 3)],
                                   root + "/Bookcase/Books", [0, 0, -0.9])
    objects = dress(shell(6, depth, 3, [0.26, 0.2, 0.15, 1], [0.38, 0.33, 0.28, 1],
                          [0.3, 0.27, 0.24, 1]), "wood", "paint", "plaster") + [
        prop("Reading Table", "reading_table", [card[0], 0, card[2]],
             materials=[part("wood", [0.4, 0.28, 0.18, 1])]),
        cube("Colour Card", [card[0], 0.772, card[2]], [0.34, 0.004, 0.12],
             [0.85, 0.82, 0.72, 1])] + [
        cube("Open Book", [-1.0, 0.77, 0.45], [0.35, 0.02, 0.25], [0.85, 0.82, 0.72, 1]),
        light("Bookcase Lamp", [0.8, 2.4, round(case_z - 1.0, 3)], [1, 0.9, 0.75, 1], 0.8, 3,
              "spot", [45, 0, 0], 45),
        glint_light("Shelf Glint", [0.8, 1.6, round(case_z - 0.35, 3)], [1, 0.9, 0.7, 1]),
        # Lit once the shelf is in order.
        dict(light("Bookcase Light", [0.8, 1.5, round(case_z - 0.5, 3)], [0.45, 1, 0.55, 1],
                   0.8, 2.5), active=False)] + \
        wall_cases("West", -2.82, -90, (-1.8, -0.3, 1.2), [0.45, 0.12, 0.1, 1]) + \
        wall_cases("East", 2.82, 90, (-2.0, 2.0), [0.12, 0.25, 0.4, 1]) + [
        flicker(light("Reading Lamp", [card[0], 1.6, card[2]], [1, 0.85, 0.6, 1], 0.7, 3.5),
                0.35, 0.4, 4, 8),
        prop("Reading Lamp Shade", "reading_lamp", [-1.75, 0.76, 0.5], [0, 160, 0], materials=[
            part(None, [0.2, 0.3, 0.2, 1]), part(None, [0.9, 0.85, 0.7, 1], [0.6, 0.5, 0.35, 1])]),
        prop("Reading Chair", "chair", [card[0], 0, -0.3], [0, 170, 0],
             materials=[part("wood", [0.4, 0.28, 0.18, 1])]),
        prop("Fallen Chair", "chair", [-0.45, 0.2, 1.0], [0, 110, 90],
             materials=[part("wood", [0.4, 0.28, 0.18, 1])]),
        prop("Papers", "papers", [0.3, 0, 0.5], [0, -40, 0],
             materials=[part(None, [0.74, 0.72, 0.64, 1])]),
        prop("Ceiling Lamp", "ceiling_lamp", [0, 3.0, 0], materials=[
            part("paint", [0.7, 0.72, 0.66, 1]), part(None, [0.3, 0.3, 0.28, 1])])]
    return room(name, "Library",
                "Bookcase ordering: the books in the colour order of the library's bays on "
                "the plan in Maps.",
                depth, [case_point, desk_point],
                [solved_event(root, "ShelfOrdered"), read_event(root, "CardRead", "Shelf Glint")],
                bookcase, objects, ([0.045, 0.04, 0.035, 1], 1.5, 11), [0.08, 0.07, 0.06, 1],
                start_events=[
                    {"target": {"ref": "/Phone/Apps/Maps"}, "component": "AppMaps",
                     "method": "ShowMap", "arg": "sprites/maps/floor_plan.png"},
                    {"target": {"ref": "/Phone"}, "component": "PhoneOS",
                     "method": "InstallApp", "arg": "Maps"}])


def main():
    for level, scene in ((6, east_corridor()), (7, chapel()), (8, library())):
        write(os.path.join(LEVELS, "level%02d.json" % level), scene)


if __name__ == "__main__":
    main()
