#!/usr/bin/env python3
"""Writes the test room, content/levels/level00.json, from the real rooms (standard library
only).

The test room holds every mechanism once, for designers: each is copied from the room it
belongs to, with the props it stands on and the interaction point that zooms onto it, into a
station of its own along one long hall. References into the source room are rewritten to point
into the station; the events the mechanism raises in its room are copied onto the test room's
puzzle without the room's end, so that a solved mechanism lights its station and the level
stays. Run it again after a room's mechanism changes; it writes the same file each time.
"""
import copy
import json
import os

from make_placeholder_rooms import write  # the hand-written rooms' layout

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "levels")
PUZZLES = "/Gameplay/Puzzles/"
ROOT = PUZZLES + "Test Room"
# The mechanisms stand in a row along the hall's north side, this far apart.
SPACING = 2.5

# name: the station (and its interaction point); level: the room it comes from; objects: paths
# inside that room, copied in this order; centre: the x the mechanism has there, which the
# station's x replaces; point: the room's interaction point onto it; label: written on the
# wall above the station, the solution in the room's own terms; overrides: transforms changed
# because the source prop is too wide for a station.
STATIONS = [
    {"name": "Lever Bank", "level": 12, "centre": 0.2, "point": "Interactions/Lever Bank",
     "objects": ["Lever Bank", "Room/Bank Board", "Room/Steam Light"], "label": "7305"},
    {"name": "Charger", "level": 10, "centre": 0.0, "point": "Interactions/Rack",
     "objects": ["Charger"], "label": "LINA IS STILL HERE"},
    {"name": "Jack-in-the-box", "level": 3, "centre": 0.0, "point": "Interactions/Toy Box",
     "objects": ["Toy Box"], "label": "3  -2  1"},
    {"name": "Keypad", "level": 1, "centre": 1.6, "point": "Interactions/Box",
     "objects": ["Room/Cabinet", "Room/Locked Box", "Room/Keypad", "Room/Keypad Panel"],
     "label": "0214"},
    {"name": "Lock Box", "level": 2, "centre": 0.6, "point": "Interactions/Lock Box",
     "objects": ["Counter", "Room/Lock Box", "Lid", "Dial Lock"], "label": "0417",
     "overrides": {"Counter": {"position": [0.6, 0.5, 1], "scale": [1.0, 1, 0.6]}}},
    {"name": "Chessboard", "level": 4, "centre": 0.0, "point": "Interactions/Board",
     "objects": ["Room/Chess Table", "Chessboard"], "label": "b2  e5  g3"},
    {"name": "Toy Blocks", "level": 5, "centre": 0.0, "point": "Interactions/Blocks",
     "objects": ["Room/Play Table", "Toy Blocks"], "label": "PIANO"},
    {"name": "Tile Chest", "level": 11, "centre": 0.0, "point": "Interactions/Chest",
     "objects": ["Tile Chest"], "label": "XOX  -XO  O-X"},
    {"name": "Mask", "level": 15, "centre": 0.0, "point": "Interactions/Desk",
     "objects": ["Room/Prompter Desk", "Letter Table"], "label": "BRAVO"},
]


def door_handle_station():
    """The East corridor's door with its handle; the hinge stays left of the handle."""
    return {"name": "Door Handle", "level": 6, "centre": -0.25, "point": "Interactions/Handle",
            "objects": ["Door"], "label": "UP UP DOWN UP DOWN"}


def necklace_station():
    """The Chapel's necklace on its altar, which it drops onto when solved."""
    return {"name": "Necklace", "level": 7, "centre": -0.6, "point": "Interactions/Necklace",
            "objects": ["Room/Altar", "Room/Altar Cloth", "Necklace"], "label": "4 1 5 2 6 3"}


def bookcase_station():
    """The Library's bookcase; the solution is the colour card's order."""
    return {"name": "Bookcase", "level": 8, "centre": 0.8, "point": "Interactions/Bookcase",
            "objects": ["Bookcase"], "label": "GREEN RED YELLOW BLUE WHITE"}


def roses_station():
    """The greenhouse bench, a metre west of its move point: the roses never move in world X, so
    the bench is seen from the east, as in its room."""
    return {"name": "Roses", "level": 9, "centre": -1.3, "point": "Interactions/Bench",
            "objects": ["Potting Bench", "Room/Bench Legs South", "Room/Bench Legs North"],
            "label": "YELLOW  WHITE  RED"}


def tape_station():
    return {"name": "Tape Recorder", "level": 13, "centre": -0.9, "point": "Interactions/Recorder",
            "objects": ["Tape Recorder", "Room/Radio Desk"], "label": "<   >   []"}


def morgue_station():
    """The panel with its drawers; the station's point is the first drawer's, which opens it."""
    return {"name": "Morgue Panel", "level": 14, "centre": -1.55,
            "point": "Interactions/Drawer 1",
            "objects": ["Panel", "Drawers", "Room/Panel Board", "Room/Drawer Wall View"],
            "label": "38 + 27"}


def glowing_letters(stations):
    """The theatre's glowing letters are the mask's clue: they stand with the mask."""
    mask = next(s for s in stations if s["name"] == "Mask")
    mask["objects"] = mask["objects"] + ["Glowing Letters"]


STATIONS += [door_handle_station(), necklace_station(), bookcase_station(), roses_station(),
             tape_station(), morgue_station()]
glowing_letters(STATIONS)
# The hall grows east as stations are added: the first nine keep their places around the
# player's start, and so do the scenarios that visit them.
CENTRED_ON = 9


def station_x(index):
    return round(SPACING * index - SPACING * (CENTRED_ON - 1) / 2, 3)


WEST = station_x(0) - 1.5
EAST = station_x(len(STATIONS) - 1) + 1.5


def find(node, path):
    for name in path.split("/"):
        node = next((c for c in node.get("children", []) if c.get("name") == name), None)
        if node is None:
            raise SystemExit("no object %s" % path)
    return node


class Station:
    """One mechanism's copy: where its objects came from and where they now are."""

    def __init__(self, spec, index):
        self.spec = spec
        self.name = spec["name"]
        self.x = station_x(index)
        self.shift = round(self.x - spec["centre"], 3)
        with open(os.path.join(LEVELS, "level%02d.json" % spec["level"]), encoding="utf-8") as f:
            self.room = json.load(f)["objects"][0]
        self.source = PUZZLES + self.room["name"]
        self.here = ROOT + "/" + self.name
        self.moved = {self.source + "/" + p: self.here + "/" + p.split("/")[-1]
                      for p in spec["objects"]}
        self.moved[self.source + "/" + spec["point"]] = ROOT + "/Interactions/" + self.name
        self.events = {}

    def absolute(self, ref, holder):
        return ref if ref.startswith("/") else holder + "/" + ref

    def map(self, path):
        """The copy of a source path, or None when it leads out of what was copied."""
        for old in sorted(self.moved, key=len, reverse=True):
            if path == old or path.startswith(old + "/"):
                return self.moved[old] + path[len(old):]
        return None

    def event_name(self, name):
        return "%s: %s" % (self.name, name)

    def binding(self, binding, holder):
        """A copied callback, or None when it ends the room or reaches outside the copy."""
        target = binding.get("target", {}).get("ref")
        if target is None:
            return binding
        path = self.absolute(target, holder)
        if path == self.source:
            method = binding.get("method")
            if method == "EndPuzzle":
                return None
            if method == "TriggerEvent":
                self.copy_event(binding.get("arg", ""))
                return {"target": {"ref": ROOT}, "component": "Puzzle", "method": "TriggerEvent",
                        "arg": self.event_name(binding.get("arg", ""))}
            if binding.get("component") == "PuzzleManager":
                return dict(binding, target={"ref": ROOT})
            return None
        if path.startswith(self.source + "/"):
            moved = self.map(path)
            return dict(binding, target=dict(binding["target"], ref=moved)) if moved else None
        return binding

    def bindings(self, bindings, holder):
        return [b for b in (self.binding(b, holder) for b in bindings) if b is not None]

    def copy_event(self, name):
        """The room's puzzle event `name` as the test room's, once."""
        if self.event_name(name) in self.events:
            return
        self.events[self.event_name(name)] = None
        for component in self.room.get("components", []):
            for event in component.get("puzzleEvents", []):
                if event.get("eventName") != name:
                    continue
                copied = dict(event, eventName=self.event_name(name))
                copied["triggerEvent"] = self.bindings(event.get("triggerEvent", []), self.source)
                self.events[self.event_name(name)] = copied
                return

    def rewrite(self, value, holder):
        """References in a component's fields: into the copy, or left as they are."""
        if isinstance(value, list):
            if value and all(isinstance(v, dict) and "method" in v for v in value):
                return self.bindings(value, holder)
            return [self.rewrite(v, holder) for v in value]
        if not isinstance(value, dict):
            return value
        if set(value) <= {"ref", "component"} and "ref" in value:
            if not value["ref"].startswith("/") or not value["ref"].startswith(self.source + "/"):
                return value
            moved = self.map(value["ref"])
            if not moved:
                raise SystemExit("%s: %s refers to %s, which the station does not copy" %
                                 (self.name, holder, value["ref"]))
            return dict(value, ref=moved)
        return {k: self.rewrite(v, holder) for k, v in value.items()}

    def copy_object(self, node, holder):
        node = copy.deepcopy(node)
        path = holder + "/" + node["name"]
        if "components" in node:
            node["components"] = [self.rewrite(c, path) for c in node["components"]]
        if "children" in node:
            node["children"] = [self.copy_object(c, path) for c in node["children"]]
        return node

    def objects(self):
        copies = []
        for path in self.spec["objects"]:
            parent = self.source + ("/" + path.rsplit("/", 1)[0] if "/" in path else "")
            node = self.copy_object(find(self.room, path), parent)
            override = self.spec.get("overrides", {}).get(path)
            if override:
                node["transform"] = dict(node.get("transform", {}), **override)
            copies.append(node)
        return copies

    def interaction_point(self):
        point = copy.deepcopy(find(self.room, self.spec["point"]))
        point["name"] = self.name
        position = point.get("transform", {}).get("position", [0, 0, 0])
        point["transform"] = dict(point.get("transform", {}),
                                  position=[round(position[0] + self.shift, 3)] + position[1:])
        holder = self.source + "/" + self.spec["point"]
        for component in point["components"]:
            if component["type"] != "InteractionPoint":
                continue
            component["cameraTarget"] = self.rewrite(component["cameraTarget"], holder)
            trigger = component.get("triggerEvent", {})
            # The rooms' dialogs belong to their story; here the mechanism alone is shown.
            for key in ("startDialog", "dialogID"):
                trigger.pop(key, None)
            if trigger.get("sendMessageEvent"):
                target = self.rewrite(trigger.get("messageTarget", {}), holder)
                if target.get("ref", "").startswith(self.source):
                    trigger = {}
                else:
                    trigger["messageTarget"] = target
            if "cueEvent" in trigger:
                trigger["cueEvent"] = self.bindings(trigger["cueEvent"], holder)
            component["triggerEvent"] = trigger
            # Visited as often as a designer likes, the marker back after every walk.
            component["repeating"] = True
        return point

    def station(self):
        """The copies, moved to the station, with a lamp, a solved light and the label."""
        children = self.objects()
        # Lit from the side the camera comes from: the interaction point's.
        point_z = find(self.room, self.spec["point"])["transform"]["position"][2]
        extras = [
            {"name": "Lamp", "transform": {"position": [self.spec["centre"], 2.4,
                                                        round(point_z - 0.6, 3)]},
             "components": [{"type": "Light", "lightType": "point", "color": [1, 0.95, 0.85, 1],
                             "intensity": 0.7, "range": 3.5}]},
            {"name": "Solved Light", "active": False,
             "transform": {"position": [self.spec["centre"], 1.8, round(point_z - 0.3, 3)]},
             "components": [{"type": "Light", "lightType": "point", "color": [0.4, 1, 0.5, 1],
                             "intensity": 1.0, "range": 2.5}]},
            {"name": "Label", "transform": {"position": [self.spec["centre"], 2.35, 2.94]},
             "components": [{"type": "TextMesh", "text": self.spec["label"],
                             "characterSize": 0.1, "color": [0.85, 0.85, 0.8, 1]}]}]
        return {"name": self.name, "transform": {"position": [self.shift, 0, 0]},
                "children": children + extras}

    def puzzle_events(self):
        solved = [{"target": {"ref": self.here + "/Solved Light"}, "component": "GameObject",
                   "method": "SetActive", "arg": True}]
        events = [e for e in self.events.values() if e is not None]
        # The light goes on with the event that tells the room it is solved; a mechanism that
        # tells it itself (the chessboard) lights it with whatever it raises.
        telling = [e for e in events
                   if any(b.get("method") == "PuzzleSolved" for b in e["triggerEvent"])]
        for event in telling or events:
            event["triggerEvent"] = event["triggerEvent"] + solved
        return events


def move_points(stations):
    here = ROOT + "/Interactions/"
    points = []
    for i, station in enumerate(stations):
        neighbours = [here + stations[j].name + " Point" for j in (i - 1, i + 1)
                      if 0 <= j < len(stations)]
        points.append({
            "name": station.name + " Point", "transform": {"position": [station.x, 0.05, -0.6]},
            "components": [
                {"type": "SphereCollider", "radius": 0.4},
                {"type": "MovePoint", "connectedMovePoints": [{"ref": n} for n in neighbours],
                 "connectedInteractionPoints": [{"ref": here + s.name} for s in stations]}],
            "children": [{"name": "icon", "transform": {"rotation": [90, 0, 0]},
                          "components": [{"type": "SpriteRenderer", "sprite": "sprites/move.png",
                                          "color": [0.85, 0.9, 1, 0.8], "size": [0.7, 0.7]}]}]})
    return points


def shell():
    def box(name, position, scale, color):
        return {"name": name, "transform": {"position": position, "scale": scale},
                "components": [{"type": "MeshRenderer", "mesh": "cube",
                                "material": {"color": color}}]}
    width, middle, wall = round(EAST - WEST, 3), round((EAST + WEST) / 2, 3), [0.4, 0.4, 0.42, 1]
    return [box("Floor", [middle, -0.05, 0], [width, 0.1, 6], [0.25, 0.25, 0.27, 1]),
            box("Ceiling", [middle, 3.05, 0], [width, 0.1, 6], [0.3, 0.3, 0.32, 1]),
            box("North Wall", [middle, 1.5, 3], [width, 3, 0.1], wall),
            box("South Wall", [middle, 1.5, -3], [width, 3, 0.1], wall),
            box("East Wall", [EAST, 1.5, 0], [0.1, 3, 6], wall),
            box("West Wall", [WEST, 1.5, 0], [0.1, 3, 6], wall),
            {"name": "Hall Light", "transform": {"position": [0, 2.7, -1]},
             "components": [{"type": "Light", "lightType": "point", "color": [0.9, 0.9, 0.95, 1],
                             "intensity": 0.5, "range": 8}]}]


def test_room():
    stations = [Station(spec, i) for i, spec in enumerate(STATIONS)]
    placed = [s.station() for s in stations]
    points = [s.interaction_point() for s in stations]
    events = [e for s in stations for e in s.puzzle_events()]
    events.append({"eventName": "Done", "triggerEvent": [
        {"target": {"ref": ROOT}, "component": "Puzzle", "method": "EndPuzzle"}]})
    starting = [{"ref": "Interactions/" + s.name} for s in stations] + \
        [{"ref": "Interactions/" + s.name + " Point"} for s in stations]
    environment = {"type": "EventTrigger", "triggerOnEnable": True, "events": [{
        "description": "The room's fog and ambient light",
        "eventTrigger": [
            {"target": {"ref": "/Stage/Environment"}, "component": "EnvironmentManager",
             "method": "ChangeFogSettings",
             "arg": {"fog": False, "fogColor": [0.1, 0.1, 0.1, 1], "fogStart": 0, "fogEnd": 100}},
            {"target": {"ref": "/Stage/Environment"}, "component": "EnvironmentManager",
             "method": "SetAmbientLight", "arg": [0.25, 0.25, 0.27, 1]}]}]}
    container = {
        "name": "Test Room", "active": False,
        "components": [
            {"type": "PuzzleManager", "puzzleSolvedSound": "audio/solved.wav",
             "title": "Test room",
             "description": "Every mechanism once, for designers. Shown only with start level 0; "
                            "a solved mechanism lights its station and the level stays. The lever "
                            "bank answers on level 12 only.",
             "startingPoints": starting},
            {"type": "Puzzle", "puzzleEvents": events},
            environment],
        "children": [
            {"name": "Player Start", "transform": {"position": [0, 0, -2]}},
            {"name": "Interactions", "children": points + move_points(stations)},
            {"name": "Room", "children": shell()}] + placed}
    notes_and_hints(container)
    gallery_corner(container)
    return {"format": "quillmire-scene/1", "objects": [container]}


def notes_and_hints(container):
    """The notes app once: the test note arrives when the room starts, and reading it lights
    the hall's note lamp. The room's hints are translation keys of level 0."""
    puzzle = next(c for c in container["components"] if c["type"] == "Puzzle")
    puzzle["startPuzzleEvent"] = [{"target": {"ref": "/Phone/Apps/Notes"}, "component": "AppNotes",
                                   "method": "SendNote", "arg": "note_test"}]
    puzzle["puzzleEvents"].append({"eventName": "NoteRead", "triggerEvent": [
        {"target": {"ref": ROOT + "/Room/Note Lamp"}, "component": "GameObject",
         "method": "SetActive", "arg": True}]})
    room = next(c for c in container["children"] if c["name"] == "Room")
    room["children"].append({"name": "Note Lamp", "active": False,
                             "transform": {"position": [0, 2.4, 1.5]},
                             "components": [{"type": "Light", "lightType": "point",
                                             "color": [1, 0.9, 0.55, 1], "intensity": 1.2,
                                             "range": 5}]})


def gallery_corner(container):
    """A board left of the start: looking at it sends the gallery's two test pictures, one to
    zoom into (its first view lights the board) and one to draw on. Looked at again, both
    arrive again, unseen and armed."""
    at = [-0.7, 1.2, -0.4]
    media = {"target": {"ref": "/Phone/Apps/Media"}, "component": "AppMedia",
             "method": "SendMediaFile"}
    board = {"name": "Gallery Board", "transform": {"position": at, "scale": [0.6, 0.45, 0.04]},
             "components": [{"type": "MeshRenderer", "mesh": "cube",
                             "material": {"color": [0.42, 0.33, 0.24, 1]}}]}
    lamp = {"name": "Gallery Lamp", "active": False,
            "transform": {"position": [at[0], at[1] + 0.8, at[2] - 0.6]},
            "components": [{"type": "Light", "lightType": "point", "color": [1, 0.9, 0.6, 1],
                            "intensity": 0.8, "range": 2.5}]}
    point = {"name": "Gallery", "transform": {"position": at},
             "components": [
                 {"type": "SphereCollider", "radius": 0.25},
                 {"type": "InteractionPoint", "cameraPreset": "Examine",
                  "cameraTarget": {"ref": ROOT + "/Room/Gallery Board"},
                  "triggerEvent": {"cueEvent": [dict(media, arg="test_zoom.png"),
                                                dict(media, arg="test_draw.png")]},
                  "cameraSettings": {"followOffset": [0, 0, -0.9]}}],
             "children": [{"name": "icon", "components": [
                 {"type": "SpriteRenderer", "sprite": "sprites/interact.png",
                  "color": [1, 1, 1, 0.9], "size": [0.35, 0.35]}]}]}
    children = {c["name"]: c for c in container["children"]}
    children["Room"]["children"] += [board, lamp]
    children["Interactions"]["children"].append(point)
    container["components"][0]["startingPoints"].append({"ref": "Interactions/Gallery"})
    container["components"][1]["puzzleEvents"].append({"eventName": "TestPictureSeen", "triggerEvent": [
        {"target": {"ref": ROOT + "/Room/Gallery Lamp"}, "component": "GameObject",
         "method": "SetActive", "arg": True}]})


if __name__ == "__main__":
    write(os.path.join(LEVELS, "level00.json"), test_room())
