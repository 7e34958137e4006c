#!/usr/bin/env python3
"""Writes level 16, the pharmacy, content/levels/level16.json (standard library only).

A keypad room built the way the placeholder rooms are, with one difference: its code is not
written in the room. Looking at Lina's medicine cabinet starts Theo's "pharmacy" dialog, which
sends the block game to the phone; the game's last screen shows the code. Its end leads on to
act IV, the hydrotherapy room. Running it again writes the same file.
"""
import os

from make_placeholder_rooms import LEVELS, cube, light, room_file, write
from room_props import dusty, flicker, mesh, part
from room_surfaces import dress

ROOT = "/Gameplay/Puzzles/Pharmacy"
CODE = "4817"  # the block game's last screen (tools/make_phone_ui.py, BLOCKS_CODE)

SHELF = [part([0.34, 0.23, 0.14, 1], texture="wood"), part([0.3, 0.13, 0.05, 1]),
         part([0.1, 0.17, 0.32, 1]), part([0.76, 0.72, 0.6, 1])]

ROOM = {
    "level": 16, "name": "Pharmacy", "title": "Pharmacy", "code": CODE,
    "description": "A keypad on the dispensary door; the code is the last screen of Lina's block "
                   "game, which Theo sends to the phone.",
    "size": (5, 6, 2.9), "door": -0.5,
    "colors": {"floor": [0.3, 0.31, 0.3, 1], "wall": [0.56, 0.6, 0.58, 1],
               "ceiling": [0.42, 0.45, 0.44, 1], "door": [0.35, 0.38, 0.36, 1],
               "trim": [0.62, 0.64, 0.62, 1]},
    # The cabinet's label: a little block puzzle drawn in glyphs, and a question mark.
    # A label taped on the cabinet's glass.
    "clue": {"wall": "west", "along": 1.2, "height": 1.45, "standoff": 0.28, "board": (0.32, 0.24),
             "boardColor": [0.85, 0.87, 0.84, 1], "text": "\u25a6 ?", "textSize": 0.09,
             "textColor": [0.6, 0.12, 0.1, 1]},
    # Lina's cabinet on the west wall; the counter out in the room and, behind it, the shelves of
    # what the dispensary still holds; jars left on the counter.
    "props": [mesh("Medicine Cabinet", "medicine_cabinet", [-2.31, 1.45, 1.2], [0, -90, 0],
                   parts=[part([0.72, 0.74, 0.7, 1], texture="paint", tiling=[1.2, 1.2]),
                          part([0.12, 0.15, 0.16, 1], [0.02, 0.03, 0.03, 1]),
                          part([0.3, 0.14, 0.06, 1])]),
              mesh("Counter", "dispensary_counter", [1.3, 0, 0.2], [0, 90, 0],
                   parts=[part([0.4, 0.28, 0.17, 1], texture="wood"),
                          part([0.62, 0.6, 0.55, 1], texture="plaster"), part([0.6, 0.48, 0.22, 1])])] +
             [mesh("Shelf %d" % (i + 1), "pharmacy_shelf", [2.3, 0, round(-1.2 + 1.2 * i, 2)],
                   [0, 90, 0], parts=SHELF) for i in range(3)] +
             [mesh("Jar %d" % (i + 1), "apothecary_jar", [1.3, 0.94, round(-1.3 + 0.65 * i, 2)],
                   parts=[part([0.3, 0.38, 0.36, 1], [0.02, 0.03, 0.03, 1])]) for i in range(5)] +
             [mesh("Prescriptions", "scattered_papers", [-0.7, 0, -0.9], [0, 35, 0], [0.8, 1, 0.8]),
              mesh("Counter Shade", "pendant_lamp", [1.3, 2.75, 0.2],
                   parts=[part([0.62, 0.66, 0.6, 1]), part([1, 0.9, 0.7, 1], [0.8, 0.65, 0.4, 1])]),
              cube("Counter Cord", [1.3, 2.82, 0.2], [0.01, 0.14, 0.01], [0.08, 0.08, 0.08, 1])],
    "lights": [flicker(light("Counter Lamp", [1.3, 2.5, 0.2], [0.9, 0.95, 0.85, 1], 0.5, 4), 0.9,
                       burst=0.4, legs=5, rest=4.0),
               dusty(light("Cabinet Lamp", [-1.6, 2.4, 1.2], [1, 0.95, 0.85, 1], 0.6, 2.5, "spot",
                           [60, -90, 0], 50))],
    "fog": ([0.045, 0.05, 0.05, 1], 1.5, 11), "ambient": [0.08, 0.09, 0.09, 1],
}


def find(nodes, name):
    return next(n for n in nodes if n["name"] == name)


def furnish(room):
    """Textured walls and a real door in place of the keypad room's boxes."""
    dress(room, "tiles", "paint", "plaster")
    door = find(room, "Door")
    door.clear()
    door.update(mesh("Door", "door_in_frame", [-0.5, 0, 2.92],
                     parts=[part([0.55, 0.6, 0.57, 1], texture="paint"),
                            part([0.38, 0.42, 0.4, 1], texture="paint"),
                            part([0.6, 0.48, 0.22, 1])]))


def pharmacy():
    scene = room_file(ROOM)
    container = scene["objects"][0]
    furnish(find(container["children"], "Room")["children"])
    points = find(container["children"], "Interactions")["children"]
    # The cabinet starts the dialog once; its end installs the game.
    clue_point = find(points, "Clue")["components"][1]
    clue_point["triggerEvent"] = {"startDialog": True, "dialogID": "pharmacy"}
    clue_point.pop("repeating", None)
    puzzle = next(c for c in container["components"] if c["type"] == "Puzzle")
    puzzle["puzzleEvents"].append({
        "eventName": "GameSent",
        "triggerEvent": [{"target": {"ref": "/Phone"}, "component": "PhoneOS",
                          "method": "InstallApp", "arg": "Game?"}]})
    return scene


def main():
    write(os.path.join(LEVELS, "level16.json"), pharmacy())


if __name__ == "__main__":
    main()
