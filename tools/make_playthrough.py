#!/usr/bin/env python3
"""Writes the campaign's playthrough scenarios (standard library only):
tests/scenarios/campaign_playthrough.json plays from a fresh data folder through every level in
LEVELS, with the app closed and opened again after RESTART_AFTER, and campaign_act1.json ...
play one act each, so that a failure names its act: the first from a fresh data folder as the
game starts, the others from the save the playthrough wrote at the act's first level.

Each level is one function below, the road a player takes through its room: the clicks on the
points, the drags, the typed answers and the apps opened for the clue. A road starts as its level
starts and ends once the next level has started. A new level is a function and a line in LEVELS;
a new act a line in ACTS.

Passing a level does not move the player (the next room is entered from where they stand), so
the first thing a player does in a room is look round for its first point: `face(point)`. The
tool finds that look by playing the scenario written so far with the game (BIN, headless) and
reading where the player stands, where they look and where the point is; the drags that turn
them are written into the scenario. After a change to a room or a road, run it again (it writes
the same files when nothing changed).

    python3 tools/make_playthrough.py build-rel/quillmire
"""

import json
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENARIOS = os.path.join(ROOT, "tests", "scenarios")

PUZZLES = "/Gameplay/Puzzles/"
MESSAGES = "/Phone/Apps/Messages"
CHAT_VIEW = MESSAGES + "/chat_view"
LAST_MESSAGE = CHAT_VIEW + "/chat_log/scroll_area/view/content/#-1/msg_text"
CAMERA_UI = "/Phone/Apps/Camera/camera_ui"


# ---- steps a player takes ----------------------------------------------------------------------

def wait(seconds):
    return {"wait": seconds}


def click(path):
    return {"click": path}


def log(text):
    return {"expectLog": text}


def shows(target, text):
    return {"expectText": {"target": target, "contains": text}}


def active(target, state=True):
    return {"expectActive": {"target": target, "active": state}}


def field(target, component, name, value):
    return {"expect": {"target": target, "component": component, "field": name, "equals": value}}


def level_is(number):
    return field("/GameManager", "GameManager", "level", number)


def saved(json_subset):
    return {"expectFile": {"path": "save.dat", "json": json_subset}}


def drag(start, end, seconds):
    return {"drag": {"from": start, "to": end, "seconds": seconds}}


def press_and_drag(start, end, hold=0.6):
    """A finger put down on `start`, moved to `end` at once and lifted after `hold` seconds."""
    return [{"pointer": "down", "at": start}, {"pointer": "move", "at": end}, wait(hold),
            {"pointer": "up", "at": end}]


def open_app(name):
    """The home screen, then the app's icon on it."""
    return [click("/Phone/Footer/apps/apps_btn"), wait(0.6),
            click("/Phone/HomeScreen/icons/app-" + name), wait(0.6)]


def back_to_room():
    return open_app("Camera")


def open_chat(chat):
    """Messages from the footer, then the contact's chat in the list."""
    return [click("/Phone/Footer/apps/app-Messages"), wait(0.5),
            click(MESSAGES + "/chat_list/chat_" + chat), wait(0.5)]


def close_chat():
    """Back to the list, so that Messages opens on it again."""
    return [click(CHAT_VIEW + "/header/back_btn"), wait(0.5)]


def choose(index):
    return [click(CHAT_VIEW + "/user_input"), wait(0.4), click(CHAT_VIEW + "/choices/%d" % index)]


def answer(text):
    return [click(CHAT_VIEW + "/user_input"), {"type": text, "submit": True}]


def step_back():
    return [click(CAMERA_UI + "/exit_interaction_btn"), wait(1.5)]


def clicks(paths, pause):
    steps = []
    for path in paths:
        steps += [click(path), wait(pause)]
    return steps


def starts(number, title):
    return log("Starting puzzle %d: %s" % (number, title))


def face(point):
    """The player looks round until `point` is in the middle of the view (the drags are found
    by `resolve`)."""
    return {FACE: point}


FACE = "face"


# ---- act I: levels 1 to 5 ----------------------------------------------------------------------

def ward_3():
    """Level 1. The intro, Theo's first messages, the charger by the bed, the chart's time on the
    box's keypad."""
    room = PUZZLES + "Ward 3"
    keypad = room + "/Room/Keypad Panel/key_"
    return [
        wait(1.2), click("/UI/Canvas/StartScreen/start_btn"),
        starts(1, "Ward 3"),
        wait(7.1), log("Start dialog: intro"), wait(4.2)] + \
        open_app("Messages") + [click(MESSAGES + "/chat_list/chat_tr"), wait(0.5),
        shows(CHAT_VIEW + "/header/name_text", "Unknown"), wait(3.2)] + \
        choose(0) + [wait(9.5), shows(LAST_MESSAGE, "tell me what you found")] + \
        close_chat() + back_to_room() + [
        click(room + "/Interactions/Bed"), wait(2),
        active(room + "/Room/Charger")] + step_back() + \
        open_chat("tr") + answer("I found a charger") + [
        log("End dialog: intro"), wait(1.5),
        active("/UI/Canvas/Alerts/alert"), shows("/UI/Canvas/Alerts/alert/title", "Battery"),
        click("/UI/Canvas/Alerts/alert"), wait(3.2),
        shows("/Phone/Header/battery/text", "82%")] + close_chat() + back_to_room() + [
        face(room + "/Interactions/Bedside"),
        click(room + "/Interactions/Bedside"), wait(2.2),
        face(room + "/Interactions/Chart"),
        click(room + "/Interactions/Chart"), wait(2),
        shows(room + "/Room/Chart Time", "02:14")] + step_back() + [
        face(room + "/Interactions/Box Path/Box Point"),
        click(room + "/Interactions/Box Path/Box Point"), wait(4),
        face(room + "/Interactions/Box"),
        click(room + "/Interactions/Box"), wait(1.5)] + \
        clicks([keypad + k for k in ("0", "2", "1", "4", "Enter")], 0.35) + [
        wait(1.0), level_is(2), saved({"level": 2})]


def nurses_station():
    """Level 2. Theo's four dials, the photo in Media whose corner holds the date, Mara who got it
    too and asks where the player is."""
    room = PUZZLES + "Nurses' Station"
    dials = room + "/Dial Lock/Dial "
    return [
        starts(2, "Nurses' station"),
        shows("/Phone/Header/battery/text", "74%"),
        face(room + "/Interactions/Lock Box"),
        click(room + "/Interactions/Lock Box"), wait(0.2), log("Start dialog: station"),
        wait(4.5)] + open_chat("tr") + [wait(3.6)] + choose(1) + [
        wait(8.5), shows(LAST_MESSAGE, "Tell me what you read")] + close_chat() + \
        open_app("Media") + [
        click("/Phone/Apps/Media/gallery/scroll_area/view/content/IMG_0212.jpg"), wait(1),
        log("Load media file: IMG_0212.jpg"),
        {"wheel": 2, "at": [0.5, 0.5]}, wait(0.5),
        active(room + "/Room/Dial Glow"), log("Start dialog: mara_station"),
        click("/Phone/Apps/Media/viewer/header/close_btn"), wait(0.5)] + \
        open_chat("tr") + answer("It says 0417") + [log("End dialog: station"), wait(1.5)] + \
        close_chat() + [wait(6)] + open_chat("mara") + [
        shows(CHAT_VIEW + "/header/name_text", "Mara"),
        shows(LAST_MESSAGE, "Where ARE you?")] + choose(0) + [
        wait(1.5), shows(LAST_MESSAGE, "QUILLMIRE?")] + close_chat() + back_to_room() + [
        field("/EventManager", "EventManager", "inInteraction", True)] + \
        clicks([dials + n for n in ("1", "2", "2", "3", "3", "3", "4", "4")], 0.2) + [
        wait(0.6), active(room + "/Lid", False), wait(2.2), level_is(3),
        saved({"level": 3, "mediaFiles": ["IMG_0212.jpg"]})]


def playroom():
    """Level 3. Lina's rhyme in Notes; Theo names himself and asks the player to turn her crank:
    three times round the way the clock goes, two times back, once more round."""
    room = PUZZLES + "Playroom"
    notes = "/Phone/Apps/Notes/list/view/content/#0/"
    return [
        starts(3, "Playroom"),
        shows("/Phone/Header/battery/text", "70%"),
        field("/Phone/Apps/Notes", "AppNotes", "activeNotes.0.name", "note_rhyme")] + \
        open_app("Notes") + [
        shows(notes + "title", "Lina's rhyme"), shows(notes + "text", "Three times round"),
        wait(1.2), log("Start dialog: playroom"), wait(7)] + open_chat("tr") + [
        shows(CHAT_VIEW + "/header/name_text", "Theo Reyes"),
        shows(LAST_MESSAGE, "My name is Theo.")] + choose(1) + [
        wait(17.5), shows(LAST_MESSAGE, "Will you turn it for her?")] + choose(0) + [
        log("End dialog: playroom"), wait(1.5), shows(LAST_MESSAGE, "Slowly.")] + \
        close_chat() + back_to_room() + [
        face(room + "/Interactions/Toy Box"),
        click(room + "/Interactions/Toy Box"), wait(2.0),
        click(room + "/Toy Box/Button"), wait(1.7)] + crank(CRANK_3_2_1) + [
        field(room + "/Toy Box", "JackBox", "success", True),
        wait(1.5), level_is(4), saved({"level": 4, "notesList": ["note_service", "note_rhyme"]})]


# The crank's handle as the zoomed view shows it: three turns the way the clock goes, two back,
# one more round.
_ROUND = [[0.526, 0.5695], [0.5451, 0.5356], [0.5521, 0.4894], [0.5451, 0.4431], [0.526, 0.4092],
          [0.5, 0.3968], [0.474, 0.4092], [0.4549, 0.4431], [0.4479, 0.4894], [0.4549, 0.5356],
          [0.474, 0.5695], [0.5, 0.5819]]
_BACK = [[0.4865, 0.5788], [0.4632, 0.5548], [0.4497, 0.5133], [0.4497, 0.4654], [0.4632, 0.4239],
         [0.4865, 0.3999], [0.5135, 0.3999], [0.5368, 0.4239], [0.5503, 0.4654], [0.5503, 0.5133],
         [0.5368, 0.5548], [0.5135, 0.5788]]
CRANK_3_2_1 = [[0.5, 0.517]] + _ROUND * 3 + [[0.5135, 0.5788]] + _BACK * 2 + [[0.4865, 0.5788]] + \
    list(reversed(_BACK)) + [[0.5135, 0.5788]]


def crank(points):
    steps = [{"pointer": "down", "at": points[0]}, {"frames": 2}]
    for point in points[1:]:
        steps += [{"pointer": "move", "at": point}, {"frames": 5}]
    return steps + [{"pointer": "up", "at": points[-1]}, {"frames": 1}]


def day_room():
    """Level 4. The wall calendar's date, looked up in the phone's Calendar: the night nurse's
    note places Lina's three queens."""
    room = PUZZLES + "Day Room"
    pickers = "/Phone/Apps/Calendar/pickers/"
    board = room + "/Chessboard"
    return [
        starts(4, "Day room"),
        face(room + "/Interactions/Calendar"),
        click(room + "/Interactions/Calendar"), wait(1), log("Start dialog: dayroom"),
        wait(14)] + open_chat("tr") + [wait(1.5),
        shows(LAST_MESSAGE, "Look that day up in your Calendar")] + close_chat() + \
        open_app("Calendar") + [log("Running: Calendar")] + \
        clicks([pickers + "day/up"] * 13 + [pickers + "month/up"] * 2 + [pickers + "year/up"],
               0.15) + [
        log("Searching at 14 Mar 1991"),
        shows("/Phone/Apps/Calendar/result/text", "She wants her queens on b2, e5 and g3.")] + \
        back_to_room() + step_back() + [
        face(room + "/Interactions/Board"),
        click(room + "/Interactions/Board"), wait(3)] + \
        press_and_drag([0.449, 0.3497], [0.4233, 0.3838], 0.8) + \
        press_and_drag([0.483, 0.3497], [0.5142, 0.5287], 0.8) + \
        press_and_drag([0.551, 0.3497], [0.5746, 0.4347], 0.8) + [
        field(board, "Chessboard", "success", True),
        wait(2.7), level_is(5), saved({"level": 5})]


def nursery():
    """Level 5. Lina's riddle in the messenger, typed answer first wrong, then the word the
    blocks spell."""
    room = PUZZLES + "Nursery"
    return [
        starts(5, "Nursery"),
        face(room + "/Interactions/Blocks"),
        click(room + "/Interactions/Blocks"), wait(3), log("Start dialog: nursery"),
        wait(2)] + open_chat("tr") + [wait(5), shows(LAST_MESSAGE, "What am I?")] + \
        answer("a harp") + [wait(1.5)] + answer("It is a piano!") + [
        wait(1.5), shows(LAST_MESSAGE, "A piano."),
        active(room + "/Room/Block Lamp")] + close_chat() + back_to_room() + \
        press_and_drag([0.5695, 0.3863], [0.4111, 0.6065]) + \
        press_and_drag([0.4025, 0.4947], [0.4555, 0.6065]) + \
        press_and_drag([0.5325, 0.4947], [0.5, 0.6065]) + \
        press_and_drag([0.4305, 0.3863], [0.5445, 0.6065]) + \
        press_and_drag([0.4675, 0.4947], [0.5889, 0.6065]) + [
        field(room + "/Toy Blocks", "ToyBlocks", "currentWord", "PIANO"),
        wait(1.2), level_is(6), saved({"level": 6})]


# ---- act II: levels 6 to 11 --------------------------------------------------------------------

def east_corridor():
    """Level 6. The porter's number on the poster, called in Calls; his answering machine says
    how the handle goes: up for an odd digit, down for an even one."""
    room = PUZZLES + "East Corridor"
    keys = "/Phone/Apps/Calls/content/key_"
    up, down = [0.5, 0.98], [0.5, 0.02]
    return [
        starts(6, "East corridor"),
        face(room + "/Interactions/Poster"),
        click(room + "/Interactions/Poster"), wait(2), log("Start dialog: corridor"),
        shows(room + "/Room/Poster Text", "3 7 4 9 2")] + step_back() + \
        open_chat("tr") + [wait(12)] + close_chat() + open_app("Calls") + \
        clicks([keys + d for d in "37492"] + ["/Phone/Apps/Calls/content/call_btn"], 0.15) + [
        shows("/Phone/Apps/Calls/content/display/text", "CALLING"),
        wait(2.5), shows("/UI/Canvas/Subtitles/subtitles_text", "Porter's lodge"),
        wait(5), shows("/UI/Canvas/Subtitles/subtitles_text", "An odd digit, lift it."),
        wait(2)] + back_to_room() + [
        face(room + "/Interactions/Handle"),
        click(room + "/Interactions/Handle"), wait(2.5)] + \
        [step for end in (up, up, down, up, down) for step in (drag([0.5, 0.5], end, 0.3),
                                                              wait(0.4))] + [
        field(room + "/Door/Handle", "DoorHandle", "solved", True),
        wait(1.2), level_is(7), saved({"level": 7})]


def chapel():
    """Level 7. The hymn board's numbers played on the necklace's gems; Mara, three hours on,
    asks whether the player is hurt and which room they are in."""
    room = PUZZLES + "Chapel"
    gems = room + "/Necklace/Gems/gemstone "
    return [
        starts(7, "Chapel"),
        face(room + "/Interactions/Hymn Board"),
        click(room + "/Interactions/Hymn Board"), wait(2), log("Start dialog: chapel"),
        shows(room + "/Room/Hymn Board Text", "4 1 5 2 6 3")] + step_back() + \
        open_chat("tr") + [wait(15), shows(LAST_MESSAGE, "Play it on the gems"),
        log("Start dialog: mara_chapel")] + close_chat() + [wait(10)] + open_chat("mara") + [
        shows(LAST_MESSAGE, "Are you hurt?")] + choose(1) + [
        wait(6), shows(LAST_MESSAGE, "which room you're in")] + \
        answer("the room with the hymns") + [wait(1.5)] + answer("a chapel") + [
        wait(1.5), shows(LAST_MESSAGE, "A chapel. You.")] + close_chat() + back_to_room() + [
        face(room + "/Interactions/Necklace"),
        click(room + "/Interactions/Necklace"), wait(2.5)] + \
        clicks([gems + g for g in "304152"], 0.6) + [
        field(room + "/Necklace", "NecklacePuzzle", "success", True),
        wait(6.7), level_is(8), saved({"level": 8})]


def library():
    """Level 8. The wing's plan in Maps, installed as the room starts, holds the librarian's
    colour order; the books are dragged into it."""
    room = PUZZLES + "Library"
    return [
        starts(8, "Library"),
        shows("/Phone/Header/battery/text", "50%"),
        shows("/UI/Canvas/Alerts/alert/text", "Maps"),
        click("/UI/Canvas/Alerts/alert"), wait(1)] + open_app("Maps") + [
        log("Running: Maps"),
        field("/Phone/Apps/Maps/page/view/map", "Image", "sprite", "sprites/maps/floor_plan.png"),
        {"wheel": 2}, wait(0.2), drag([0.5, 0.5], [0.5, 0.3], 0.4), wait(1), {"wheel": -5},
        wait(0.2)] + back_to_room() + [
        face(room + "/Interactions/Reading Desk"),
        click(room + "/Interactions/Reading Desk"), wait(2), log("Start dialog: library")] + \
        step_back() + open_chat("tr") + [wait(14)] + close_chat() + back_to_room() + [
        face(room + "/Interactions/Bookcase"),
        click(room + "/Interactions/Bookcase"), wait(2.5),
        drag([0.3797, 0.5], [0.3797, 0.75], 0.4), wait(0.5),
        drag([0.6203, 0.5], [0.2203, 0.5], 0.4), wait(0.7),
        drag([0.4399, 0.5], [0.7399, 0.5], 0.4), wait(0.7),
        drag([0.4399, 0.5], [0.6399, 0.5], 0.4), wait(0.7),
        drag([0.4399, 0.5], [0.5399, 0.5], 0.4),
        field(room + "/Bookcase", "Bookcase", "success", True),
        wait(1.2), level_is(9),
        saved({"level": 9, "chats": [{"chatID": "tr"}, {"chatID": "mara"}],
               "notesList": ["note_service", "note_rhyme"]})]


def greenhouse():
    """Level 9. Theo's drawing of the roses and vases; one rose into the wrong vase and out
    again, then each into its own."""
    room = PUZZLES + "Greenhouse"
    return [
        starts(9, "Greenhouse"),
        face(room + "/Interactions/Bench"),
        click(room + "/Interactions/Bench"), wait(2.5), log("Start dialog: greenhouse"),
        wait(4)] + open_chat("tr") + [wait(9), shows(LAST_MESSAGE, "the way she drew them")] + \
        close_chat() + back_to_room() + \
        carry([0.35, 0.5428], [0.6417, 0.738]) + [wait(1.5)] + \
        carry([0.6623, 0.6787], [0.4797, 0.7177]) + \
        carry([0.1834, 0.5428], [0.6202, 0.7588]) + \
        carry([0.2667, 0.5428], [0.7787, 0.7482]) + [
        field(room, "Puzzle9", "solved", True),
        wait(1.2), level_is(10), saved({"level": 10})]


def carry(start, end):
    """A rose picked up at `start` and carried to `end` in four moves."""
    steps = [{"pointer": "down", "at": start}]
    for k in range(1, 5):
        steps += [{"pointer": "move", "at": [round(start[0] + (end[0] - start[0]) * k / 4, 4),
                                             round(start[1] + (end[1] - start[1]) * k / 4, 4)]},
                  {"frames": 3}]
    return steps + [wait(1.0), {"pointer": "up", "at": end}, {"frames": 2}]


def records_room():
    """Level 10. The letters on the wall behind the player, seen through the front camera, are
    spun onto the charger's four batteries: LINA IS STILL HERE."""
    room = PUZZLES + "Records Room"
    wheels = room + "/Charger/batteries/battery %d/letters/wheel %d"
    turns = [[2, 3, 2, 4, 4, 4], [2, 1, 1, 4, 3, 1], [1, 2, 4, 4, 3, 1], [1, 1, 3, 1, 1, 1]]
    spins = [wheels % (b + 1, w + 1) for b, row in enumerate(turns) for w, n in enumerate(row)
             for _ in range(n)]
    return [
        starts(10, "Records room"),
        click(CAMERA_UI + "/controls/cam_switch_btn"), wait(1),
        active("/Camera Rig/Main Camera/Front Camera"),
        click(CAMERA_UI + "/controls/cam_switch_btn"), wait(0.5),
        active("/Camera Rig/Main Camera/Front Camera", False),
        face(room + "/Interactions/Rack"),
        click(room + "/Interactions/Rack"), wait(3), log("Start dialog: records")] + \
        open_chat("tr") + [wait(12)] + close_chat() + back_to_room() + \
        clicks(spins, 0.1) + [
        wait(0.2),
        field(room + "/Charger", "Charger", "words", ["LINA  ", "IS    ", "STILL ", "HERE  "]),
        wait(1.5), level_is(11), saved({"level": 11})]


def archive():
    """Level 11. Mara's photo from Grandma's things: the children's noughts and crosses on the
    chest lid."""
    room = PUZZLES + "Archive"
    tiles = room + "/Tile Chest/ChestKapaki/xo tiles/xo tile "
    return [
        starts(11, "Archive"),
        face(room + "/Interactions/Chest"),
        click(room + "/Interactions/Chest"), wait(3), log("Start dialog: archive"),
        wait(4)] + open_chat("mara") + [
        wait(9.5), shows(LAST_MESSAGE, "Who is the other girl?")] + \
        close_chat() + back_to_room() + \
        clicks([tiles + t for t in "1223566779"], 0.05) + [
        field(room + "/Tile Chest", "XOChest", "currentSet", "121012201"),
        wait(3), level_is(12), saved({"level": 12})]


# ---- act III: levels 12 to 16 ------------------------------------------------------------------

def boiler_room():
    """Level 12. Theo tells how the four levers stood the night the boiler was shut down."""
    room = PUZZLES + "Boiler Room"
    lever = room + "/Lever Bank/Lever "
    return [
        starts(12, "Boiler room"),
        face(room + "/Interactions/Lever Bank"),
        click(room + "/Interactions/Lever Bank"), wait(2), log("Start dialog: boiler")] + \
        open_chat("tr") + [wait(14)] + close_chat() + back_to_room() + \
        clicks([lever + "1"] * 7 + [lever + "2"] * 3 + [lever + "4"] * 5, 0.35) + [
        field(room + "/Lever Bank", "LeversPuzzle", "leverValues", [7, 3, 0, 5]),
        wait(1.5), level_is(13), saved({"level": 13})]


def radio_room():
    """Level 13. The tape played, then played backwards: its subtitles give the night word,
    typed to Theo (a wrong word first)."""
    room = PUZZLES + "Radio Room"
    buttons = room + "/Tape Recorder/Turntable/buttons/button-"
    subtitles = "/UI/Canvas/Subtitles/subtitles_text"
    return [
        starts(13, "Radio room"),
        face(room + "/Interactions/Recorder"),
        click(room + "/Interactions/Recorder"), wait(2), log("Start dialog: radio"),
        # Played forwards the tape is only hiss and a voice: with subtitles off, as a fresh
        # player has them, nothing is shown; the reversed tape carries the clue and is subtitled.
        click(buttons + "play"), wait(1.5), active("/UI/Canvas/Subtitles", False),
        click(buttons + "reverse play"), wait(2.4),
        shows(subtitles, "the night word is LANTERN"), wait(8)] + \
        open_chat("tr") + [wait(8), shows(LAST_MESSAGE, "What is the night word?")] + \
        answer("a candle") + [wait(1.5)] + answer("It is Lantern") + \
        close_chat() + back_to_room() + [wait(0.5), level_is(14), saved({"level": 14})]


def morgue():
    """Level 14. Every drawer opened moves the panel's number; Mara writes that the caretaker
    stands at her gate; the number typed to Theo."""
    room = PUZZLES + "Morgue"
    steps = [
        starts(14, "Morgue"), log("Start dialog: mara_morgue"),
        face(room + "/Interactions/Panel"),
        click(room + "/Interactions/Panel"), wait(2), log("Start dialog: morgue")] + step_back()
    for n in range(1, 5):
        steps += [face(room + "/Interactions/Drawer %d" % n),
                  click(room + "/Interactions/Drawer %d" % n), wait(2)] + step_back()
    return steps + [
        shows(room + "/Panel/Display", "27")] + \
        open_chat("mara") + [wait(2), shows(LAST_MESSAGE, "What do I do?")] + choose(1) + [
        wait(1.5), shows(LAST_MESSAGE, "the doctor will see them now")] + close_chat() + \
        open_chat("tr") + [shows(LAST_MESSAGE, "tell me what it reads")] + \
        answer("27 degrees") + close_chat() + back_to_room() + [
        wait(0.5), level_is(15), saved({"level": 15})]


def theatre():
    """Level 15. Down the aisle to the stage, where the letters glow; the mask laid over the
    letter wall on the desk leaves the word, typed to Theo."""
    room = PUZZLES + "Theatre"
    mask = [[0.4299, 0.5241], [0.4517, 0.5323], [0.4736, 0.5404], [0.4954, 0.5485],
            [0.5172, 0.5567]]
    return [
        starts(15, "Theatre"),
        face(room + "/Interactions/Aisle Point"),
        click(room + "/Interactions/Aisle Point"), wait(3),
        face(room + "/Interactions/Stage Point"),
        click(room + "/Interactions/Stage Point"), wait(3),
        face(room + "/Glowing Letters/glowing A"),
        # Seen from the stage, the letters glow (faint from the aisle, gone from the door).
        {"expect": {"target": room + "/Glowing Letters/glowing A", "component": "TextMesh",
                    "field": "color", "near": [0.75, 1, 0.85, 0.6], "within": 0.4}},
        face(room + "/Interactions/Desk"),
        click(room + "/Interactions/Desk"), wait(3), log("Start dialog: theatre"),
        {"pointer": "down", "at": mask[0]}] + \
        [{"pointer": "move", "at": at} for at in mask[1:]] + [
        wait(1.0), {"pointer": "up", "at": mask[-1]}] + open_chat("tr") + [
        wait(9.5), shows(LAST_MESSAGE, "Tell me the word.")] + answer("bravo") + \
        close_chat() + back_to_room() + [
        wait(3), level_is(16), saved({"level": 16})]


def pharmacy():
    """Level 16. Lina hid her cabinet's code in the block game Theo sends: won, it shows the
    four digits for the keypad."""
    room = PUZZLES + "Pharmacy"
    keypad = room + "/Room/Keypad Panel/key_"
    return [
        starts(16, "Pharmacy"),
        shows("/Phone/Header/battery/text", "18%"),
        face(room + "/Interactions/Clue"),
        click(room + "/Interactions/Clue"), wait(1), log("Start dialog: pharmacy"),
        wait(8)] + open_chat("tr") + [wait(1), shows(LAST_MESSAGE, "block game"),
        # The new app's alert lies over the chat's header until it is tapped away.
        shows("/UI/Canvas/Alerts/alert/text", "Game?"),
        click("/UI/Canvas/Alerts/alert"), wait(1)] + close_chat() + open_app("Game?") + [
        log("Running: Game?"),
        drag([0.5625, 0.62037], [0.458333, 0.62037], 0.5), wait(0.2),
        drag([0.578125, 0.537037], [0.578125, 0.648148], 0.5), wait(0.2),
        drag([0.515625, 0.398148], [0.401042, 0.398148], 0.5), wait(0.2),
        drag([0.515625, 0.509259], [0.515625, 0.305556], 0.5), wait(0.2),
        drag([0.4375, 0.509259], [0.75, 0.509259], 0.8), wait(1.2),
        field("/BlocksWorld", "BlocksGame", "success", True),
        shows("/BlocksWorld/code/digits", "4 8 1 7")] + back_to_room() + step_back() + [
        face(room + "/Interactions/Keypad"),
        click(room + "/Interactions/Keypad"), wait(1.5)] + \
        clicks([keypad + k for k in ("4", "8", "1", "7", "Enter")], 0.35) + [
        field(room + "/Room/Keypad Panel", "Keypad", "success", True), wait(2),
        level_is(17), saved({"level": 17})]


# ---- act IV: levels 17 to 22 ------------------------------------------------------------------

def hydrotherapy():
    """Level 17. The Caretaker rings; answered in Calls, he reads out the four numbers that Theo
    says to set on the dials."""
    room = PUZZLES + "Hydrotherapy"
    dials = room + "/Dial Lock/Dial "
    subtitles = "/UI/Canvas/Subtitles/subtitles_text"
    return [
        starts(17, "Hydrotherapy"), wait(4.5),
        shows("/UI/Canvas/Alerts/alert/text", "The Caretaker"),
        field("/Phone/Apps/Calls", "AppCalls", "incomingCall", "/call_doc")] + \
        open_app("Calls") + [
        log("Running: Calls"),
        shows("/Phone/Apps/Calls/content/display/text", "The Caretaker"),
        click("/Phone/Apps/Calls/content/call_btn"), wait(0.3),
        shows("/Phone/Apps/Calls/content/display/text", "CALLING"),
        wait(2.5), shows(subtitles, "Patients should be in bed at this hour."),
        wait(6), shows(subtitles, "Seven, three, one, six."),
        wait(4.5), shows(subtitles, "<b>( L )</b>"), wait(6),
        log("Start dialog: hydro")] + open_chat("tr") + [
        wait(7), shows(LAST_MESSAGE, "What did he say to you?")] + choose(0) + [
        wait(1.5), shows(LAST_MESSAGE, "Set the dials the way he said them"),
        log("End dialog: hydro")] + close_chat() + back_to_room() + [
        face(room + "/Interactions/Lock Box"),
        click(room + "/Interactions/Lock Box"), wait(1.5)] + \
        clicks([dials + n for n in "112233444"], 0.2) + [
        wait(0.6), active(room + "/Lid", False), wait(2.2), level_is(18), saved({"level": 18})]


def observation_gallery():
    """Level 18. The nurse's note on the gallery bench, read in Notes, tells the winding box's
    turns: two the way the clock goes, one back, three round; Mara asks where the player is."""
    room = PUZZLES + "Observation Gallery"
    notes = "/Phone/Apps/Notes/list/view/content/#0/"
    return [
        starts(18, "Observation gallery"),
        face(room + "/Interactions/Note"),
        click(room + "/Interactions/Note"), wait(1.5),
        field("/Phone/Apps/Notes", "AppNotes", "activeNotes.0.name", "note_gallery")] + \
        open_app("Notes") + [
        shows(notes + "title", "Left on the gallery bench"),
        shows(notes + "text", "<b>two</b> turns the way the clock goes, <b>one</b> back"),
        shows(notes + "text", "<b>( I )</b>"),
        wait(3.5), log("Start dialog: gallery"), wait(7)] + open_chat("mara") + [
        wait(8), shows(LAST_MESSAGE, "Where ARE you? Just type it.")] + \
        answer("nowhere") + [wait(1.5)] + answer("I think I'm in Quillmire") + [
        wait(1.5), shows(LAST_MESSAGE, "QUILLMIRE??"), log("End dialog: gallery")] + \
        close_chat() + back_to_room() + step_back() + [
        face(room + "/Interactions/Winding Box"),
        click(room + "/Interactions/Winding Box"), wait(2.0),
        click(room + "/Winding Box/Button"), wait(1.7)] + crank(CRANK_2_1_3) + [
        field(room + "/Winding Box", "JackBox", "success", True),
        wait(2.3), level_is(19), saved({"level": 19})]


# Two turns the way the clock goes, one back, three more round.
CRANK_2_1_3 = [[0.5, 0.517]] + _ROUND * 2 + [[0.5135, 0.5788]] + _BACK + [[0.4865, 0.5788]] + \
    list(reversed(_BACK)) * 3 + [[0.5135, 0.5788]]


def vantors_office():
    """Level 19. The desk diary's date, looked up in Calendar: the director's entry places the
    queens again; the Caretaker writes that the children were collected at lights out."""
    room = PUZZLES + "Vantor's Office"
    pickers = "/Phone/Apps/Calendar/pickers/"
    return [
        starts(19, "Vantor's office"),
        shows("/Phone/Header/battery/text", "6%"),
        face(room + "/Interactions/Desk Diary"),
        click(room + "/Interactions/Desk Diary"), wait(1), log("Start dialog: office"),
        wait(5)] + open_chat("tr") + [
        wait(9), shows(LAST_MESSAGE, "your battery is nearly gone")] + choose(1) + [
        wait(1.5), shows(LAST_MESSAGE, "A room or two."), log("End dialog: office")] + \
        close_chat() + open_app("Calendar") + \
        clicks([pickers + "day/up"] * 2 + [pickers + "month/up", pickers + "year/up"], 0.15) + [
        log("Searching at 03 Feb 1991"),
        shows("/Phone/Apps/Calendar/result/text", "Her queens on c6, f3 and h5 again"),
        shows("/Phone/Apps/Calendar/result/text", "<b>( N )</b>"),
        wait(4), click("/Phone/Footer/apps/app-Messages"), wait(9.5),
        log("End dialog: office_doc"),
        click(MESSAGES + "/chat_list/chat_doc"), wait(0.5),
        shows(CHAT_VIEW + "/header/name_text", "The Caretaker"),
        shows(LAST_MESSAGE, "collected at lights out"), wait(1.2)] + \
        close_chat() + back_to_room() + step_back() + [
        face(room + "/Interactions/Board"),
        click(room + "/Interactions/Board"), wait(3)] + \
        press_and_drag([0.449, 0.3497], [0.4585, 0.5722], 0.8) + \
        press_and_drag([0.483, 0.3497], [0.5448, 0.4347], 0.8) + \
        press_and_drag([0.551, 0.3497], [0.5992, 0.5287], 0.8) + [
        field(room + "/Chessboard", "Chessboard", "success", True),
        wait(3.5), level_is(20), saved({"level": 20})]


def basement():
    """Level 20. Mara hears where the player is; the basement plan in Maps and the workbench's
    ringed letter give the ledgers' order on the rack."""
    room = PUZZLES + "Basement"
    return [
        starts(20, "Basement"),
        shows("/Phone/Header/battery/text", "2%"),
        shows("/UI/Canvas/Alerts/alert/text", "Maps"),
        click("/UI/Canvas/Alerts/alert"), wait(0.5), log("Start dialog: mara_basement"),
        wait(9)] + open_chat("mara") + [
        wait(2), shows(LAST_MESSAGE, "Tell me the truth")] + choose(0) + [
        wait(1.5), shows(LAST_MESSAGE, "The basement?!")] + close_chat() + \
        open_app("Maps") + [
        field("/Phone/Apps/Maps/page/view/map", "Image", "sprite",
              "sprites/maps/basement_plan.png"),
        {"wheel": 2}, wait(0.3), {"wheel": -5}, wait(0.3)] + back_to_room() + [
        face(room + "/Interactions/Workbench"),
        click(room + "/Interactions/Workbench"), wait(2), log("Start dialog: basement"),
        shows(room + "/Room/Plan Letter", "A")] + step_back() + [wait(4.5)] + \
        open_chat("tr") + [wait(16), shows(LAST_MESSAGE, "ringed a letter. An A."),
        active(room + "/Room/Ledger Glint")] + close_chat() + back_to_room() + [
        face(room + "/Interactions/Rack"),
        click(room + "/Interactions/Rack"), wait(2.5),
        drag([0.3797, 0.5], [0.3797, 0.75], 0.4), wait(0.5),
        drag([0.5, 0.5], [0.3, 0.5], 0.4), wait(0.7),
        drag([0.6203, 0.5], [0.3203, 0.5], 0.4), wait(0.7),
        drag([0.5601, 0.5], [0.4601, 0.5], 0.4),
        field(room + "/Ledger Rack", "Bookcase", "success", True),
        wait(1.2), level_is(21), saved({"level": 21})]


def laboratory():
    """Level 21. On emergency power the director speaks through the tube; his name typed to him
    in Messages lights his door, whose handle goes up for a vowel of it and down for the rest."""
    room = PUZZLES + "Laboratory"
    up, down = [0.5, 0.98], [0.5, 0.02]
    return [
        starts(21, "Laboratory"),
        shows("/UI/Canvas/Alerts/alert/title", "Emergency power"),
        shows("/Phone/Header/battery/text", "SOS"), log("Start dialog: lab_theo"),
        click("/UI/Canvas/Alerts/alert"), wait(0.5),
        face(room + "/Interactions/Speaking Tube"),
        click(room + "/Interactions/Speaking Tube"), wait(2), log("Start dialog: doc")] + \
        step_back() + [wait(2.5), click("/Phone/Footer/apps/app-Messages"), wait(0.6),
        shows(MESSAGES + "/chat_list/chat_doc/name_text", "Dr. Elias Vantor"),
        click(MESSAGES + "/chat_list/chat_doc"), wait(3),
        shows(LAST_MESSAGE, "Do you know who I am?")] + choose(1) + [
        wait(24), shows(LAST_MESSAGE, "Say my name")] + \
        answer("Elias") + [wait(1.5)] + answer("Dr. Vantor") + [
        wait(7), active(room + "/Room/Handle Glint"), shows(LAST_MESSAGE, "try my door")] + \
        close_chat() + back_to_room() + [
        face(room + "/Interactions/Handle"),
        click(room + "/Interactions/Handle"), wait(2.5),
        shows(room + "/Door/Name Plate Text", "VANTOR")] + \
        [step for end in (down, up, down, down, up, down)
         for step in (drag([0.5, 0.5], end, 0.3), wait(0.4))] + [
        field(room + "/Door/Handle", "DoorHandle", "solved", True),
        wait(1.2), level_is(22), saved({"level": 22})]


def the_gate():
    """Level 22. A hint asked for (no alert to tap away: the emergency power's was, in the
    laboratory); Theo asks whose name the gate wants, and the blocks spell it: LINA. The gate
    opens and Theo says goodbye."""
    room = PUZZLES + "The Gate"
    lock = room + "/Gate Lock"
    return [
        starts(22, "The gate"),
        shows("/Phone/Header/battery/text", "SOS"),
        active("/UI/Canvas/Alerts/alert", False)] + open_app("Hints") + [
        click("/Phone/Apps/Hints/hint_btn"), wait(0.2),
        shows("/Phone/Apps/Hints/hints_area/hints_text", "whose name does the gate want?")] + \
        back_to_room() + [
        face(room + "/Interactions/Lock"),
        click(room + "/Interactions/Lock"), wait(3), log("Start dialog: gate"), wait(3)] + \
        open_chat("tr") + [wait(9), shows(LAST_MESSAGE, "The lock wants a name")] + \
        choose(1) + [wait(10), shows(LAST_MESSAGE, "Type it for me")] + \
        answer("Lena") + [wait(1.5)] + answer("It's Lina") + [
        wait(5), active(room + "/Room/Block Lamp"), shows(LAST_MESSAGE, "L, I, N, A.")] + \
        close_chat() + back_to_room() + [wait(0.4)] + \
        press_and_drag([0.5325, 0.4947], [0.4333, 0.6065]) + \
        press_and_drag([0.5695, 0.3863], [0.4778, 0.6065]) + \
        press_and_drag([0.4305, 0.3863], [0.5222, 0.6065]) + \
        press_and_drag([0.4025, 0.4947], [0.5667, 0.6065]) + [
        field(lock, "ToyBlocks", "currentWord", "LINA"),
        field(lock, "ToyBlocks", "success", True),
        wait(4.5), log("Start dialog: farewell"), active(room + "/Room/Road Light")] + \
        open_chat("tr") + [wait(6), shows(LAST_MESSAGE, "said her name out loud"),
        active("/UI/Canvas/EndScreen", False), wait(2.5),
        log("NextLevel: level 22 is the last one; it stays shown")]


def the_end(played):
    """After the last level: the end screen with the time played (`played` seconds, as the
    steps add up; the minute is checked unless that is within 10 s of a minute's turn, as the
    end screen opens during the last wait) and the one hint asked for, then the credits; the save
    still names the last level."""
    last = len(LEVELS)
    results = "/UI/Canvas/EndScreen/results_text"
    played = int(played)
    time = "You found the truth in %02d:" % (played // 3600)
    if 10 <= played % 60 <= 50:
        time += "%02d'" % (played // 60 % 60)
    return [
        active("/UI/Canvas/EndScreen"), level_is(last),
        shows("/UI/Canvas/EndScreen/title", "The gate is open."),
        shows(results, time), shows(results, "Hints used: 1"),
        active("/UI/Canvas/EndScreen/credits", False), saved({"level": last}), wait(6.5),
        active("/UI/Canvas/EndScreen/credits"),
        shows("/UI/Canvas/EndScreen/credits/text", "Thank you for playing in the dark."),
        click("/UI/Canvas/EndScreen/credits/btn_back"),
        active("/UI/Canvas/EndScreen/credits", False),
        active("/UI/Canvas/EndScreen/btn_startover")]


DT = 1.0 / 60.0


def frames_of(step):
    """The frames the runner plays for a gesture beside its seconds: a press and a lift."""
    if "click" in step or "drag" in step:
        return 2
    if "type" in step:
        return 3 if step.get("submit") else 1
    return 1 if "pointer" in step or "wheel" in step else 0


def seconds_played(blocks):
    """The game time the steps take as the game's clock counts it: from the start button on,
    and at a restart back to the last save (the save after a level, checked by `saved`)."""
    total = since_save = 0.0
    counting = False
    for step in (s for b in blocks for s in b):
        spent = step.get("wait", 0.0) + (step.get("frames", 0) + frames_of(step)) * DT + \
            step.get("drag", {}).get("seconds", 0.0)
        if counting:
            total += spent
            since_save += spent
        if step.get("click") == "/UI/Canvas/StartScreen/start_btn":
            counting = True
        elif "restartApp" in step:
            total -= since_save
            counting = False
        elif "expectFile" in step:
            since_save = 0.0
    return total


LEVELS = [ward_3, nurses_station, playroom, day_room, nursery,
          east_corridor, chapel, library, greenhouse, records_room, archive,
          boiler_room, radio_room, morgue, theatre, pharmacy,
          hydrotherapy, observation_gallery, vantors_office, basement, laboratory, the_gate]

# An act: its name and the numbers of its first and last level.
ACTS = [("act1", 1, 5), ("act2", 6, 11), ("act3", 12, 16), ("act4", 17, 22)]

# The player closes the app once this level is passed and comes back to the next one.
RESTART_AFTER = 8

# Degrees the look turns for a drag across the whole screen, sideways and up or down.
YAW_PER_SCREEN = 120.0
PITCH_PER_SCREEN = 80.0


def restart(number):
    """The player quits and comes back: the start screen, then the level the save names."""
    return [{"restartApp": True}, wait(1.2), level_is(number),
            click("/UI/Canvas/StartScreen/start_btn"), wait(1.5)]


def from_save():
    return [wait(1.2), click("/UI/Canvas/StartScreen/start_btn"), wait(1.5)]


class Game:
    """The game binary, playing a scenario headless and telling what failed."""

    def __init__(self, binary):
        self.binary = binary

    def play(self, setup, steps, data=None):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "probe.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump({"scene": "game.json", "setup": setup, "steps": steps}, f)
            command = [self.binary, "--headless", "--scenario", path,
                       "--content", os.path.join(ROOT, "content")]
            if data:
                command += ["--data-dir", data]
            run = subprocess.run(command, capture_output=True, text=True)
        return run.stderr.splitlines()

    def read(self, setup, steps, probes):
        """The values of `probes` (target, component, field) after `steps`: each is asked for as
        an expectation that fails, and read back from its failure."""
        first = len(steps) + 1
        asks = [{"expect": {"target": t, "component": c, "field": f, "near": [1e6, 1e6, 1e6],
                            "within": 1e-9}} for t, c, f in probes]
        values = {}
        for line in self.play(setup, steps + asks):
            if not line.startswith("FAIL step "):
                continue
            number = int(line[len("FAIL step "):line.index(":")])
            if number < first:
                kept = os.path.join(tempfile.gettempdir(), "make_playthrough_failed.json")
                with open(kept, "w", encoding="utf-8") as f:
                    json.dump({"scene": "game.json", "setup": setup, "steps": steps}, f, indent=1)
                raise SystemExit("the road fails before its probe (%s): %s" % (kept, line))
            shown = line[line.index(" is ") + 4:line.rindex(", expected")]
            values[number - first] = json.loads(shown)
        if len(values) != len(probes):
            raise SystemExit("cannot read %s after step %d" % (probes, len(steps)))
        return [values[i] for i in range(len(probes))]


def turn_drags(eye, look, point):
    """Drags that turn a look of [pitch, yaw] at `eye` towards `point`, none wider than 0.4 of
    the screen; none when the point is near the middle already. A drag is centred on the screen
    so that the finger does not come down on the point it turns to (a press there picks it)."""
    dx, dy, dz = (point[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    turn = (yaw - look[1] + 180.0) % 360.0 - 180.0
    across = turn / YAW_PER_SCREEN
    up = -(pitch - look[0]) / PITCH_PER_SCREEN
    if abs(across) < 0.05 and abs(up) < 0.05:
        return []
    count = max(1, math.ceil(max(abs(across), abs(up)) / 0.4))
    x, y = across / count, up / count
    start = [round(0.5 - x / 2, 4), round(0.5 - y / 2, 4)]
    end = [round(0.5 + x / 2, 4), round(0.5 + y / 2, 4)]
    steps = []
    for _ in range(count):
        steps += [drag(start, end, 0.3), wait(0.3)]
    return steps + [wait(0.7)]


def resolve(game, setup, blocks):
    """The blocks with each `face` replaced by its drags, found by playing what comes before."""
    done = []
    for block in blocks:
        steps = []
        for step in block:
            if FACE not in step:
                steps.append(step)
                continue
            # The view comes back from the last zoom before the player can look round.
            steps.append(wait(2))
            before = [s for b in done for s in b] + steps
            eye, look, point = game.read(setup, before, [
                ("/Camera Rig/Main Camera", "Transform", "position"),
                ("/Player", "Player", "lookRotation"),
                (step[FACE], "Transform", "position")])
            steps += turn_drags(eye, look, point)
        done.append(steps)
    return done


def saved_at(game, setup, blocks, level):
    """The save file the blocks leave once `level` has started."""
    with tempfile.TemporaryDirectory() as data:
        steps = [s for b in blocks for s in b]
        game.play(setup, steps, data)
        with open(os.path.join(data, "save.dat"), encoding="utf-8") as f:
            text = f.read()
    if json.loads(text).get("level") != level:
        raise SystemExit("the playthrough's save names level %s, not %d" % (text[:40], level))
    return text


def write(path, setup, blocks):
    """One step a line, a blank line before each level's road."""
    lines = ['{ "scene": "game.json",',
             '  "setup": ' + json.dumps(setup, ensure_ascii=False) + ",", '  "steps": [']
    rows = [step for block in blocks for step in [None] + block]
    steps_left = sum(1 for r in rows if r is not None)
    for row in rows:
        if row is None:
            if len(lines) > 3:
                lines.append("")
            continue
        steps_left -= 1
        lines.append("    " + json.dumps(row, ensure_ascii=False) + ("," if steps_left else ""))
    lines.append("  ] }")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    game = Game(os.path.abspath(sys.argv[1]))
    # A fresh player: the options as the game starts them, subtitles off.
    fresh = {"prefs": {"lang": "EN"}}
    roads = []
    for number, road in enumerate(LEVELS, start=1):
        roads.append(road())
        if number == RESTART_AFTER:
            roads.append(restart(number + 1))
    played = resolve(game, fresh, roads)
    played.append(the_end(seconds_played(played)))
    write(os.path.join(SCENARIOS, "campaign_playthrough.json"), fresh, played)

    for name, first, last in ACTS:
        setup, blocks = fresh, []
        if first > 1:
            # The playthrough's blocks up to the act's first level; one more after the restart.
            upto = first - 1 + (1 if first - 1 > RESTART_AFTER else 0)
            save = saved_at(game, fresh, played[:upto], first)
            setup = dict(fresh, files={"save.dat": json.loads(save)})
            blocks = [from_save()]
        blocks = resolve(game, setup, blocks + [LEVELS[n - 1]() for n in range(first, last + 1)])
        if last == len(LEVELS):
            blocks.append(the_end(seconds_played(blocks)))
        write(os.path.join(SCENARIOS, "campaign_%s.json" % name), setup, blocks)


if __name__ == "__main__":
    main()
