#!/usr/bin/env python3
"""Writes level 16, the pharmacy, content/levels/level16.json (standard library only).

A keypad room built the way the placeholder rooms are, with one difference: its code is not
written in the room. Looking at Lina's medicine cabinet starts Theo's "pharmacy" dialog, which
sends the block game to the phone; the game's last screen shows the code. Its end leads on to
act IV, as every room before it does. Running it again writes the same file.
"""
import os

from make_placeholder_rooms import LEVELS, cube, light, room_file, row, write

ROOT = "/Gameplay/Puzzles/Pharmacy"
CODE = "4817"  # the block game's last screen (tools/make_phone_ui.py, BLOCKS_CODE)

ROOM = {
    "level": 16, "name": "Pharmacy", "title": "Pharmacy", "code": CODE,
    "description": "A keypad on the dispensary door; the code is the last screen of Lina's block "
                   "game, which Theo sends to the phone.",
    "size": (5, 6, 2.9), "door": -0.5,
    "colors": {"floor": [0.3, 0.31, 0.3, 1], "wall": [0.56, 0.6, 0.58, 1],
               "ceiling": [0.42, 0.45, 0.44, 1], "door": [0.35, 0.38, 0.36, 1],
               "trim": [0.62, 0.64, 0.62, 1]},
    # The cabinet's label: a little block puzzle drawn in glyphs, and a question mark.
    "clue": {"wall": "west", "along": 1.2, "height": 1.45, "standoff": 0.28, "board": (0.6, 0.9),
             "boardColor": [0.85, 0.87, 0.84, 1], "text": "\u25a6 ?", "textSize": 0.09,
             "textColor": [0.6, 0.12, 0.1, 1]},
    "props": [cube("Medicine Cabinet", [-2.35, 1.45, 1.2], [0.28, 1.1, 0.8],
                   [0.7, 0.72, 0.7, 1]),
              cube("Counter", [1.9, 0.47, 0.2], [1.0, 0.94, 3.2], [0.4, 0.34, 0.28, 1])] +
             row("Shelf", 3, -1.2, 1.2, [0.9, 0.04, 0.3], [0.5, 0.45, 0.38, 1], 1.6, x=2.3) +
             row("Jar", 5, -1.6, 0.8, [0.12, 0.2, 0.12], [0.45, 0.6, 0.55, 1], 1.72, x=2.3),
    "lights": [light("Counter Lamp", [1.6, 2.6, 0.2], [0.9, 0.95, 0.85, 1], 0.5, 4),
               light("Cabinet Lamp", [-1.6, 2.4, 1.2], [1, 0.95, 0.85, 1], 0.6, 2.5, "spot",
                     [60, -90, 0], 50)],
    "fog": ([0.045, 0.05, 0.05, 1], 1.5, 11), "ambient": [0.08, 0.09, 0.09, 1],
}


def find(nodes, name):
    return next(n for n in nodes if n["name"] == name)


def pharmacy():
    scene = room_file(ROOM)
    container = scene["objects"][0]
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
