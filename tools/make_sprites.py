#!/usr/bin/env python3
"""Draws the phone's UI sprites into content/sprites/ui/, the messenger contacts' pictures
into content/sprites/avatars/, and the rooms' point icons and the tile chest's symbols into
content/sprites/ (standard library only).

Shapes are drawn with 4x4 supersampling so that rounded edges are smooth. Running it again
writes the same files.
"""
import math
import os
import struct
import zlib

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sprites")
OUT = os.path.join(SPRITES, "ui")
AVATARS = os.path.join(SPRITES, "avatars")


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def inside_rounded(x, y, left, top, right, bottom, radius):
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def coverage(test, x, y):
    hits = 0
    for sy in range(4):
        for sx in range(4):
            if test(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4):
                hits += 1
    return hits / 16


def shape(path, width, height, test):
    def pixel(x, y):
        return (255, 255, 255, round(255 * coverage(test, x, y)))
    write_png(path, width, height, pixel)


def phone_frame(path, width, height):
    """A dark bezel around a transparent screen; outside the rounded body, the dim surround."""
    outer_r, inset, inner_r = 66, 16, 50
    surround = (0, 0, 0, 150)

    def body(px, py):
        return inside_rounded(px, py, 0, 0, width, height, outer_r)

    def screen(px, py):
        return inside_rounded(px, py, inset, inset, width - inset, height - inset, inner_r)

    def speaker(px, py):
        return inside_rounded(px, py, width / 2 - 44, 5, width / 2 + 44, 11, 3)

    def pixel(x, y):
        b = coverage(body, x, y)
        s = coverage(screen, x, y)
        if b == 0:
            return surround
        # Bezel: near-black with a faint sheen towards the top edge.
        sheen = 10 * (1 - y / height)
        rim = 1 if (b < 1 or (x < 3 or x > width - 4)) else 0
        base = 22 + sheen + 18 * rim
        r, g, bl = base, base + 2, base + 6
        if coverage(speaker, x, y) > 0:
            r, g, bl = 42, 44, 50
        bezel_alpha = 255 * (1 - s)
        # Blend the bezel over the surround where the body's edge is anti-aliased.
        a_body = b * bezel_alpha / 255
        a = a_body + surround[3] / 255 * (1 - b)
        if a <= 0:
            return (0, 0, 0, 0)
        mix = a_body / a
        return (round(r * mix), round(g * mix), round(bl * mix), round(255 * a))

    write_png(path, width, height, pixel)


def avatar(path, size, background, figure, detail):
    """A round picture: a head and shoulders against a tinted disc, lit from the upper left.
    `detail` adds what tells the contacts apart: "cap" (a peaked cap), "hair" (long hair),
    "glasses" (round spectacles)."""
    c = size / 2
    r = size / 2 - 0.5

    def disc(x, y):
        return (x - c) ** 2 + (y - c) ** 2 <= r * r

    def head(x, y):
        return (x - c) ** 2 / (0.19 * size) ** 2 + (y - 0.42 * size) ** 2 / (0.22 * size) ** 2 <= 1

    def shoulders(x, y):
        return y >= 0.7 * size and (x - c) ** 2 / (0.36 * size) ** 2 + (y - 1.02 * size) ** 2 / (0.34 * size) ** 2 <= 1

    def hair(x, y):
        if detail == "hair":
            return (x - c) ** 2 / (0.24 * size) ** 2 + (y - 0.45 * size) ** 2 / (0.3 * size) ** 2 <= 1 and y > 0.16 * size
        if detail == "cap":
            brim = 0.27 * size <= y <= 0.31 * size and abs(x - c) <= 0.27 * size
            crown = (x - c) ** 2 / (0.2 * size) ** 2 + (y - 0.3 * size) ** 2 / (0.13 * size) ** 2 <= 1 and y <= 0.3 * size
            return brim or crown
        return False

    def glasses(x, y):
        if detail != "glasses":
            return False
        ring = lambda ox: 0.045 * size <= ((x - ox) ** 2 + (y - 0.42 * size) ** 2) ** 0.5 <= 0.062 * size
        bridge = abs(y - 0.42 * size) <= 0.008 * size and abs(x - c) <= 0.03 * size
        return ring(c - 0.09 * size) or ring(c + 0.09 * size) or bridge

    def shade(colour, x, y, amount=0.18):
        light = 1 + amount * (1 - (x + y) / size)
        return tuple(min(255, round(v * light)) for v in colour)

    def pixel(x, y):
        a = coverage(disc, x, y)
        if a == 0:
            return (0, 0, 0, 0)
        colour = shade(background, x, y)
        face = coverage(head, x, y) > 0.5
        if coverage(hair, x, y) > 0.5 and not (face and detail == "hair"):
            colour = shade(tuple(v * 0.55 for v in figure), x, y)
        elif coverage(shoulders, x, y) > 0.5 or face:
            colour = shade(figure, x, y, 0.3)
        if coverage(glasses, x, y) > 0.3:
            colour = (235, 235, 225)
        return colour + (round(255 * a),)

    write_png(path, size, size, pixel)


def main():
    os.makedirs(OUT, exist_ok=True)
    phone_frame(os.path.join(OUT, "phone_frame.png"), 540, 1000)
    shape(os.path.join(OUT, "rounded.png"), 128, 128,
          lambda x, y: inside_rounded(x, y, 0, 0, 128, 128, 30))
    shape(os.path.join(OUT, "circle.png"), 64, 64,
          lambda x, y: (x - 32) ** 2 + (y - 32) ** 2 <= 31.5 ** 2)
    shape(os.path.join(OUT, "ring.png"), 64, 64,
          lambda x, y: 26 ** 2 <= (x - 32) ** 2 + (y - 32) ** 2 <= 31.5 ** 2)
    # The messenger shortcut: a speech bubble with its tail at the lower left.
    def bubble(x, y):
        if inside_rounded(x, y, 4, 6, 60, 46, 14):
            return True
        # The tail: a triangle below the bubble's left part.
        return 44 <= y <= 60 and 12 <= x <= 30 and (x - 12) >= (y - 44) * 0.2 and (30 - x) >= (y - 44) * 1.1
    shape(os.path.join(OUT, "chat.png"), 64, 64, bubble)
    # The face tracker's frame: four corner brackets of a square.
    def brackets(x, y):
        edge = x < 6 or x > 250 or y < 6 or y > 250
        corner = (x < 70 or x > 186) and (y < 70 or y > 186)
        return edge and corner
    shape(os.path.join(OUT, "tracker_frame.png"), 256, 256, brackets)
    # Message bubbles and the answer field: wide, so that the corners stay round when a short
    # message squeezes the bubble and a long one stretches it.
    shape(os.path.join(OUT, "bubble.png"), 512, 128,
          lambda x, y: inside_rounded(x, y, 0, 0, 512, 128, 24))
    shape(os.path.join(OUT, "pill.png"), 512, 96,
          lambda x, y: inside_rounded(x, y, 0, 0, 512, 96, 48))
    # The rooms' icons, tinted by their sprite renderers: an interaction point is a ring round
    # a dot, a move point a ring round a chevron pointing on.
    def interact(x, y):
        d2 = (x - 64) ** 2 + (y - 64) ** 2
        return 50 ** 2 <= d2 <= 62 ** 2 or d2 <= 18 ** 2
    shape(os.path.join(SPRITES, "interact.png"), 128, 128, interact)
    def move(x, y):
        d2 = (x - 64) ** 2 + (y - 64) ** 2
        chevron = 36 <= y <= 84 and abs(abs(x - 64) - (y - 36) * 0.75) <= 7 and y - 36 >= 0
        return 50 ** 2 <= d2 <= 62 ** 2 or chevron
    shape(os.path.join(SPRITES, "move.png"), 128, 128, move)
    # The tile chest's symbols, chalk-white on the tiles: a cross, a nought, and an empty
    # tile's faint dot. They are turned by quarter turns, so each is symmetric under them.
    def cross(x, y):
        u, v = x - 64, y - 64
        return max(abs(u), abs(v)) <= 44 and min(abs(u - v), abs(u + v)) <= 13
    shape(os.path.join(SPRITES, "xo_x.png"), 128, 128, cross)
    shape(os.path.join(SPRITES, "xo_o.png"), 128, 128,
          lambda x, y: 30 ** 2 <= (x - 64) ** 2 + (y - 64) ** 2 <= 44 ** 2)
    def dot(x, y):
        return (x - 64) ** 2 + (y - 64) ** 2 <= 7 ** 2
    write_png(os.path.join(SPRITES, "xo_blank.png"), 128, 128,
              lambda x, y: (255, 255, 255, round(90 * coverage(dot, x, y))))
    os.makedirs(AVATARS, exist_ok=True)
    avatar(os.path.join(AVATARS, "tr.png"), 128, (46, 70, 96), (196, 170, 140), "cap")
    avatar(os.path.join(AVATARS, "mara.png"), 128, (110, 58, 84), (222, 190, 160), "hair")
    avatar(os.path.join(AVATARS, "doc.png"), 128, (52, 76, 60), (205, 200, 186), "glasses")
    surface_textures()
    media_pictures()
    floor_plan()
    app_icons()
    basement_plan()


class Picture:
    """An opaque RGB picture painted in layers: fills, soft strokes stamped along segments."""

    def __init__(self, width, height, color):
        self.width, self.height = width, height
        self.rgb = [list(color) for _ in range(width * height)]

    def blend(self, x, y, color, alpha):
        if 0 <= x < self.width and 0 <= y < self.height and alpha > 0:
            px = self.rgb[y * self.width + x]
            for i in range(3):
                px[i] += (color[i] - px[i]) * min(alpha, 1.0)

    def rect(self, left, top, right, bottom, color, alpha=1.0):
        for y in range(max(top, 0), min(bottom, self.height)):
            for x in range(max(left, 0), min(right, self.width)):
                self.blend(x, y, color, alpha)

    def line(self, x0, y0, x1, y1, width, color, alpha=1.0):
        self.polyline([(x0, y0), (x1, y1)], width, color, alpha)

    def polyline(self, points, width, color, alpha=1.0):
        # Each pixel takes the stroke's highest coverage once, so joints do not darken.
        r = width / 2
        cover = {}
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            dx, dy = x1 - x0, y1 - y0
            length2 = dx * dx + dy * dy
            for y in range(int(min(y0, y1) - r - 1), int(max(y0, y1) + r + 2)):
                for x in range(int(min(x0, x1) - r - 1), int(max(x0, x1) + r + 2)):
                    px, py = x + 0.5, y + 0.5
                    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
                    d = math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))
                    c = max(0.0, min(1.0, r + 0.5 - d))
                    if c > cover.get((x, y), 0.0):
                        cover[(x, y)] = c
        for (x, y), c in cover.items():
            self.blend(x, y, color, alpha * c)

    def grain(self, seed, amount):
        state = seed
        for px in self.rgb:
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            n = (state / 0x7FFFFFFF - 0.5) * amount
            for i in range(3):
                px[i] += n

    def vignette(self, strength):
        for y in range(self.height):
            for x in range(self.width):
                u = (x - self.width / 2) / (self.width / 2)
                v = (y - self.height / 2) / (self.height / 2)
                k = 1 - strength * min(1.0, (u * u + v * v) * 0.5)
                px = self.rgb[y * self.width + x]
                for i in range(3):
                    px[i] *= k

    def save(self, path):
        def pixel(x, y):
            px = self.rgb[y * self.width + x]
            return tuple(max(0, min(255, round(c))) for c in px) + (255,)
        write_png(path, self.width, self.height, pixel)


# Seven-segment strokes of a digit in a 0..1 box, y down: written by hand, so slightly slanted.
SEGMENTS = {"a": ((0, 0), (1, 0)), "b": ((1, 0), (1, 0.5)), "c": ((1, 0.5), (1, 1)),
            "d": ((0, 1), (1, 1)), "e": ((0, 0.5), (0, 1)), "f": ((0, 0), (0, 0.5)),
            "g": ((0, 0.5), (1, 0.5))}
DIGITS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd",
          "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def handwriting(pic, text, left, top, height, width, color):
    x = left
    slant = 0.15 * height
    for ch in text:
        if ch == ".":
            pic.line(x + 1, top + height, x + 1.2, top + height, width * 1.4, color)
            x += height * 0.4
            continue
        def at(u, v):
            return (x + u * height * 0.5 + (1 - v) * slant, top + v * height)
        for seg in DIGITS[ch]:
            (u0, v0), (u1, v1) = SEGMENTS[seg]
            pic.line(*at(u0, v0), *at(u1, v1), width, color)
        x += height * 0.8


def media_pictures():
    """The gallery's pictures in content/sprites/media/: the nurses' board with the code's card
    (small enough that it takes zooming in), Lina's sketch of her toy box to draw on, and a
    test card for the designers' room."""
    folder = os.path.join(SPRITES, "media")
    os.makedirs(folder, exist_ok=True)
    # The nurses' cork board by flashlight: pinned notes, a roster, and low in the right-hand
    # corner a small card with a date in biro.
    board = Picture(480, 360, (92, 70, 48))
    board.grain(7, 26)
    notes = [(30, 34, 150, 130, (214, 208, 176)), (172, 22, 300, 96, (196, 214, 200)),
             (318, 40, 450, 170, (220, 214, 190)), (48, 170, 200, 320, (206, 200, 170))]
    for left, top, right, bottom, paper in notes:
        board.rect(left + 4, top + 5, right + 4, bottom + 5, (30, 22, 16), 0.5)
        board.rect(left, top, right, bottom, paper)
        for row in range(top + 16, bottom - 10, 13):
            board.line(left + 12, row, right - 12 - (row * 7) % 40, row, 1.6, (70, 70, 90), 0.7)
        board.line((left + right) / 2, top + 4, (left + right) / 2 + 0.5, top + 4, 7, (170, 30, 30))
    board.rect(384, 272, 456, 314, (236, 232, 222))
    board.rect(388, 276, 452, 278, (200, 80, 80), 0.6)
    handwriting(board, "17.04", 392, 284, 20, 2.0, (30, 40, 110))
    board.vignette(0.75)
    board.save(os.path.join(folder, "station_board.png"))
    # Lina's pencil sketch: the jack-in-the-box on its crate, the crank at its side and a star
    # painted on the lid's corner.
    sketch = Picture(480, 360, (236, 230, 214))
    sketch.grain(13, 10)
    lead = (70, 66, 64)
    box = [(150, 170), (310, 170), (310, 310), (150, 310), (150, 170)]
    sketch.polyline(box, 3, lead)
    sketch.polyline([(150, 170), (190, 140), (350, 140), (310, 170)], 2.5, lead)
    sketch.polyline([(350, 140), (350, 280), (310, 310)], 2.5, lead)
    sketch.polyline([(330, 220), (380, 220), (380, 190), (400, 190)], 3, lead)
    head = [(230 + 38 * math.cos(a / 12 * math.pi), 100 + 34 * math.sin(a / 12 * math.pi))
            for a in range(25)]
    sketch.polyline(head, 2.5, lead)
    sketch.polyline([(230, 134), (222, 150), (238, 156), (226, 170)], 2, lead)
    sketch.line(216, 92, 217, 92, 5, lead)
    sketch.line(244, 92, 245, 92, 5, lead)
    sketch.polyline([(214, 112), (230, 120), (246, 112)], 2, lead)
    star = [(178 + (14 if k % 2 == 0 else 6) * math.sin(k * math.pi / 5),
             200 - (14 if k % 2 == 0 else 6) * math.cos(k * math.pi / 5)) for k in range(11)]
    sketch.polyline(star, 2, (150, 40, 40))
    sketch.vignette(0.2)
    sketch.save(os.path.join(folder, "playroom_sketch.png"))
    # The designers' test card: a grid, circles at the centre and the corners, numbered cells.
    card = Picture(320, 240, (40, 44, 52))
    for x in range(0, 321, 40):
        card.line(x, 0, x, 240, 1.5, (120, 130, 150))
    for y in range(0, 241, 40):
        card.line(0, y, 320, y, 1.5, (120, 130, 150))
    ring = [(160 + 60 * math.cos(a / 16 * math.pi), 120 + 60 * math.sin(a / 16 * math.pi))
            for a in range(33)]
    card.polyline(ring, 3, (230, 200, 80))
    for i, (cx, cy) in enumerate([(20, 20), (300, 20), (20, 220), (300, 220)]):
        handwriting(card, str(i + 1), cx - 4, cy - 8, 16, 2, (230, 230, 230))
    card.save(os.path.join(folder, "test_card.png"))


def surface_textures():
    """Textures that the rooms scroll, ripple or dissolve: running water, a puddle's rings and
    a puff of steam. The first two repeat seamlessly both ways, so a scrolled copy never shows
    a seam; the puff is densest at its heart, so a rising alpha cut-off eats it from the edge."""
    def flow(x, y):
        # Streaks down the wall: a few columns of differing strength, beaded lengthwise.
        u, v = x / 64, y / 128
        column = 0.5 + 0.5 * math.sin(2 * math.pi * (3 * u + 0.15 * math.sin(2 * math.pi * v)))
        beads = 0.5 + 0.5 * math.sin(2 * math.pi * (4 * v + 0.3 * math.sin(2 * math.pi * 2 * u)))
        strength = column ** 3 * (0.45 + 0.55 * beads)
        a = round(255 * min(1.0, 0.12 + 0.88 * strength))
        return (round(150 + 90 * strength), round(175 + 70 * strength), 215, a)
    write_png(os.path.join(SPRITES, "water_flow.png"), 64, 128, flow)

    def ripples(x, y):
        u, v = x / 128, y / 128
        wave = (math.sin(2 * math.pi * (2 * u + math.sin(2 * math.pi * v) * 0.25)) +
                math.sin(2 * math.pi * (3 * v + math.sin(2 * math.pi * u) * 0.3))) / 4 + 0.5
        light = wave ** 2
        return (round(40 + 80 * light), round(55 + 85 * light), round(70 + 90 * light), 255)
    write_png(os.path.join(SPRITES, "ripples.png"), 128, 128, ripples)

    def steam(x, y):
        d = math.hypot(x - 63.5, y - 63.5) / 64
        swirl = 0.5 + 0.25 * math.sin(x * 0.21 + math.sin(y * 0.13) * 2) + 0.25 * math.sin(y * 0.17 - x * 0.05)
        a = max(0.0, 1 - d) * (0.55 + 0.45 * swirl)
        return (225, 228, 232, round(255 * min(1.0, a * 1.25)))
    write_png(os.path.join(SPRITES, "steam.png"), 128, 128, steam)


def blueprint(paper, grid, seed):
    """A 512 x 512 plan sheet for the Maps app: grained paper under a 32 px grid."""
    plan = Picture(512, 512, paper)
    plan.grain(seed, 14)
    for x in range(0, 513, 32):
        plan.line(x, 0, x, 512, 1, grid, 0.6)
    for y in range(0, 513, 32):
        plan.line(0, y, 512, y, 1, grid, 0.6)
    return plan


def plan_room(plan, paper, ink, walls, door=None):
    """A room's walls inked on a plan, its door a gap painted back in the paper's colour."""
    left, top, right, bottom = walls
    plan.polyline([(left, top), (right, top), (right, bottom), (left, bottom), (left, top)], 4, ink)
    if door:
        (x0, y0), (x1, y1) = door
        plan.line(x0, y0, x1, y1, 6, paper)


def floor_plan():
    """The east wing's plan for the Maps app, content/sprites/maps/floor_plan.png: a faded
    blueprint of the corridor, the chapel, the greenhouse and the library, whose five shelf bays
    are inked in the librarian's colours and numbered in the order the shelf wants them."""
    folder = os.path.join(SPRITES, "maps")
    os.makedirs(folder, exist_ok=True)
    paper, ink = (34, 58, 92), (206, 220, 236)
    plan = blueprint(paper, (60, 86, 122), 21)

    def room(left, top, right, bottom, door=None):
        plan_room(plan, paper, ink, (left, top, right, bottom), door)
    # The corridor along the south, the chapel and the greenhouse off it, the library north.
    room(40, 400, 472, 460, ((250, 400), (290, 400)))
    room(40, 250, 200, 400, ((100, 400), (140, 400)))
    room(312, 250, 472, 400, ((372, 400), (412, 400)))
    room(150, 48, 362, 250, ((236, 250), (276, 250)))
    # The chapel's pews and the greenhouse's beds, so the plan reads as the building.
    for y in range(280, 380, 22):
        plan.line(70, y, 170, y, 3, ink, 0.6)
    for x in range(340, 460, 36):
        plan.rect(x, 280, x + 20, 380, ink, 0.25)
    # The library's bays along its walls, in shelf order 1 to 5.
    colours = [(70, 150, 80), (190, 50, 40), (230, 190, 60), (60, 90, 190), (236, 232, 216)]
    bays = [(166, 70, 196, 130), (166, 150, 196, 210), (236, 64, 276, 94), (316, 70, 346, 130),
            (316, 150, 346, 210)]
    for i, ((left, top, right, bottom), colour) in enumerate(zip(bays, colours)):
        plan.rect(left, top, right, bottom, colour)
        plan.polyline([(left, top), (right, top), (right, bottom), (left, bottom), (left, top)],
                      2, ink)
        # Each bay's number beside it, towards the room's middle.
        if right - left > bottom - top:
            at = ((left + right) / 2 - 8, bottom + 10)
        elif left < 256:
            at = (right + 12, (top + bottom) / 2 - 10)
        else:
            at = (left - 26, (top + bottom) / 2 - 10)
        handwriting(plan, str(i + 1), at[0], at[1], 20, 2.6, ink)
    # A marker where the player stands: the corridor's door.
    plan.line(270, 430, 271, 430, 14, (220, 60, 50))
    plan.vignette(0.45)
    plan.save(os.path.join(folder, "floor_plan.png"))


ICONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dist", "linux", "icons")


def app_icon(path, size):
    """The desktop's icon: a phone lit in the dark, its flashlight throwing a cone upwards."""
    s = size / 256.0

    def body(x, y):
        return inside_rounded(x, y, 84 * s, 96 * s, 172 * s, 236 * s, 14 * s)

    def screen(x, y):
        return inside_rounded(x, y, 92 * s, 112 * s, 164 * s, 220 * s, 6 * s)

    def cone(x, y):
        # From the phone's top edge, widening towards the icon's top.
        if y > 100 * s or y < 10 * s:
            return False
        half = 14 * s + (100 * s - y) * 0.62
        return abs(x - 128 * s) <= half

    def plate(x, y):
        return inside_rounded(x, y, 4 * s, 4 * s, 252 * s, 252 * s, 46 * s)

    def pixel(x, y):
        a = coverage(plate, x, y)
        if a == 0:
            return (0, 0, 0, 0)
        # A night-blue plate, darker at the bottom.
        t = y / size
        r, g, b = 26 - 12 * t, 34 - 16 * t, 44 - 18 * t
        c = coverage(cone, x, y)
        if c:
            fade = max(0.0, (y / s - 10) / 90)
            glow = c * (0.25 + 0.6 * fade)
            r, g, b = r + (236 - r) * glow, g + (222 - g) * glow, b + (170 - b) * glow
        k = coverage(body, x, y)
        if k:
            r, g, b = r + (12 - r) * k, g + (14 - g) * k, b + (18 - b) * k
        w = coverage(screen, x, y)
        if w:
            # The screen's cold light, with one message bubble.
            sr, sg, sb = 58, 96, 120
            if inside_rounded(x, y, 100 * s, 170 * s, 148 * s, 190 * s, 6 * s):
                sr, sg, sb = 200, 220, 228
            r, g, b = r + (sr - r) * w, g + (sg - g) * w, b + (sb - b) * w
        return (round(r), round(g), round(b), round(255 * a))

    write_png(path, size, size, pixel)


def app_icons():
    os.makedirs(ICONS, exist_ok=True)
    for size in (16, 24, 32, 48, 64, 128, 256, 512):
        app_icon(os.path.join(ICONS, f"{size}.png"), size)


def basement_plan():
    """The basement's plan for the Maps app, content/sprites/maps/basement_plan.png: the
    boiler vault, the store and the records rack, whose five ledger bays are inked in their
    colours and numbered in shelf order; by the boiler someone has written an A and ringed it
    in red, the last letter of the gate's word."""
    folder = os.path.join(SPRITES, "maps")
    os.makedirs(folder, exist_ok=True)
    paper, ink = (30, 52, 70), (210, 222, 226)
    plan = blueprint(paper, (52, 78, 96), 33)

    def room(left, top, right, bottom, door=None):
        plan_room(plan, paper, ink, (left, top, right, bottom), door)
    # The records store north, the boiler vault south-west, the stair south-east.
    room(60, 50, 452, 250, ((236, 250), (276, 250)))
    room(60, 250, 270, 460, ((270, 330), (270, 370)))
    room(270, 250, 452, 460, ((330, 460), (370, 460)))
    # The stair's treads and the boiler's round drum, so the plan reads as the building.
    for y in range(300, 450, 18):
        plan.line(300, y, 420, y, 3, ink, 0.55)
    for k in range(24):
        t0, t1 = 2 * math.pi * k / 24, 2 * math.pi * (k + 1) / 24
        plan.line(150 + 46 * math.cos(t0), 360 + 46 * math.sin(t0),
                  150 + 46 * math.cos(t1), 360 + 46 * math.sin(t1), 3, ink, 0.8)
    # The rack along the store's north wall: its bays in shelf order 1 to 5, left to right.
    colours = [(180, 48, 40), (150, 150, 146), (56, 84, 170), (60, 140, 72), (120, 80, 48)]
    for i, colour in enumerate(colours):
        left = 96 + i * 66
        plan.rect(left, 78, left + 54, 118, colour)
        plan.polyline([(left, 78), (left + 54, 78), (left + 54, 118), (left, 118), (left, 78)],
                      2, ink)
        handwriting(plan, str(i + 1), left + 20, 130, 22, 2.6, ink)
    # The A by the boiler, written in haste and ringed twice.
    red = (226, 64, 52)
    plan.polyline([(200, 430), (218, 380), (236, 430)], 4, red)
    plan.line(207, 412, 229, 412, 4, red)
    for r, a in ((36, 1.0), (40, 0.6)):
        for k in range(28):
            t0, t1 = 2 * math.pi * k / 28, 2 * math.pi * (k + 1) / 28
            plan.line(218 + r * math.cos(t0), 408 + r * 0.9 * math.sin(t0),
                      218 + r * math.cos(t1), 408 + r * 0.9 * math.sin(t1), 3, red, a)
    # A marker where the player stands: the foot of the stair.
    plan.line(350, 440, 351, 440, 14, (220, 60, 50))
    plan.vignette(0.45)
    plan.save(os.path.join(folder, "basement_plan.png"))


if __name__ == "__main__":
    main()
