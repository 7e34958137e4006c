#!/usr/bin/env python3
"""Writes the surface textures into content/textures/ (standard library only): cracked tiles,
peeling paint, stained plaster, rust, worn wood, cloth, paper with handwriting, and the pictures
with writing the rooms need (the ward's chart, the nurses' notice board). Tiling surfaces wrap
at their edges; the tiles and the wood also get a normal map from their height. The renderer
makes the mipmaps when it loads a picture. Running it again writes the same files.
"""
import math
import os
import random
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures")
SIZE = 256


def write_png(path, width, height, rgb):
    """`rgb` is width * height * 3 bytes, top row first."""
    raw = bytearray()
    row = width * 3
    for y in range(height):
        raw.append(0)
        raw += rgb[y * row:(y + 1) * row]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0,
                                                            0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Noise:
    """Value noise on a lattice that wraps at `period` cells, so the field tiles."""

    def __init__(self, seed, period):
        rng = random.Random(seed)
        self.period = period
        self.values = [rng.random() for _ in range(period * period)]

    def at(self, u, v):
        """u, v in cells; smooth and periodic."""
        p = self.period
        x0, y0 = math.floor(u), math.floor(v)
        fx, fy = u - x0, v - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        x0, y0 = x0 % p, y0 % p
        x1, y1 = (x0 + 1) % p, (y0 + 1) % p
        a = self.values[y0 * p + x0]
        b = self.values[y0 * p + x1]
        c = self.values[y1 * p + x0]
        d = self.values[y1 * p + x1]
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy


def fbm(seed, octaves=4, base=4):
    """Fractal noise over the texture, 0..1 per pixel, wrapping at the edges."""
    layers = [Noise(seed * 31 + i, base << i) for i in range(octaves)]
    field = [0.0] * (SIZE * SIZE)
    total = sum(0.5 ** i for i in range(octaves))
    for y in range(SIZE):
        for x in range(SIZE):
            s = 0.0
            for i, layer in enumerate(layers):
                k = layer.period / SIZE
                s += layer.at(x * k, y * k) * 0.5 ** i
            field[y * SIZE + x] = s / total
    return field


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v)


def to_rgb(pixels):
    out = bytearray(SIZE * SIZE * 3)
    for i, (r, g, b) in enumerate(pixels):
        out[i * 3], out[i * 3 + 1], out[i * 3 + 2] = clamp(r), clamp(g), clamp(b)
    return out


def normal_map(height, strength):
    """Tangent-space normals from a wrapping height field (0..1): x right, y up the picture."""
    out = bytearray(SIZE * SIZE * 3)
    for y in range(SIZE):
        for x in range(SIZE):
            left = height[y * SIZE + (x - 1) % SIZE]
            right = height[y * SIZE + (x + 1) % SIZE]
            up = height[((y - 1) % SIZE) * SIZE + x]
            down = height[((y + 1) % SIZE) * SIZE + x]
            nx, ny, nz = (left - right) * strength, (down - up) * strength, 1.0
            length = math.sqrt(nx * nx + ny * ny + nz * nz)
            i = (y * SIZE + x) * 3
            out[i] = clamp((nx / length * 0.5 + 0.5) * 255 + 0.5)
            out[i + 1] = clamp((ny / length * 0.5 + 0.5) * 255 + 0.5)
            out[i + 2] = clamp((nz / length * 0.5 + 0.5) * 255 + 0.5)
    return out


def crack_walk(rng, mask, start, steps, value=1.0):
    x, y = start
    angle = rng.random() * math.tau
    for _ in range(steps):
        angle += (rng.random() - 0.5) * 0.9
        x += math.cos(angle)
        y += math.sin(angle)
        mask[(int(y) % SIZE) * SIZE + int(x) % SIZE] = value
        if rng.random() < 0.02:
            crack_walk(rng, mask, (x, y), steps // 3, value * 0.7)


def tiles():
    rng = random.Random(7)
    grime = fbm(11)
    cracks = [0.0] * (SIZE * SIZE)
    for _ in range(6):
        crack_walk(rng, cracks, (rng.random() * SIZE, rng.random() * SIZE), 90)
    cell = SIZE // 4
    shades = [0.9 + rng.random() * 0.1 for _ in range(16)]
    pixels, height = [], [0.0] * (SIZE * SIZE)
    for y in range(SIZE):
        for x in range(SIZE):
            i = y * SIZE + x
            gx, gy = x % cell, y % cell
            grout = min(gx, gy, cell - 1 - gx, cell - 1 - gy) < 2
            g = grime[i]
            if grout:
                v = 95 + 40 * g
                pixels.append((v, v * 0.97, v * 0.9))
                height[i] = 0.0
                continue
            shade = shades[(y // cell) * 4 + x // cell] * (0.8 + 0.25 * g)
            dirt = max(0.0, g - 0.55) * 1.6
            c = cracks[i]
            base = (214 * shade, 220 * shade, 208 * shade)
            pixels.append(tuple(b * (1 - dirt * 0.5) * (1 - 0.6 * c) for b in base))
            height[i] = 1.0 - 0.7 * c
    return to_rgb(pixels), normal_map(height, 2.5)


def paint():
    """Pale green paint flaking off grey plaster, with a dark edge where it lifts."""
    peel = fbm(21, base=4)
    grain = fbm(22, octaves=3, base=16)
    pixels = []
    for i in range(SIZE * SIZE):
        p, g = peel[i], grain[i]
        if p > 0.62:
            v = 150 + 50 * g
            pixels.append((v, v * 0.97, v * 0.92))
        elif p > 0.59:
            pixels.append((70, 72, 62))
        else:
            k = 0.85 + 0.2 * g
            pixels.append((150 * k, 178 * k, 150 * k))
    return to_rgb(pixels)


def plaster():
    """Off-white plaster with water stains running down from a few places."""
    rng = random.Random(31)
    base = fbm(32, base=8)
    stains = [0.0] * (SIZE * SIZE)
    for _ in range(7):
        x0, y0, w = rng.random() * SIZE, rng.random() * SIZE, 6 + rng.random() * 18
        length = 60 + rng.random() * 150
        for y in range(int(length)):
            fade = 1 - y / length
            spread = w * (0.6 + 0.4 * math.sin(y * 0.07 + x0))
            for dx in range(-int(spread), int(spread) + 1):
                k = (1 - abs(dx) / (spread + 1)) * fade
                j = (int(y0 + y) % SIZE) * SIZE + int(x0 + dx) % SIZE
                stains[j] = max(stains[j], k)
    pixels = []
    for i in range(SIZE * SIZE):
        v = 0.82 + 0.18 * base[i]
        s = stains[i] * 0.45
        pixels.append((205 * v * (1 - s * 0.6), 198 * v * (1 - s * 0.75), 180 * v * (1 - s)))
    return to_rgb(pixels)


def rust():
    coarse = fbm(41, base=4)
    fine = fbm(42, octaves=3, base=32)
    pixels = []
    for i in range(SIZE * SIZE):
        c, f = coarse[i], fine[i]
        if c < 0.42:
            v = 90 + 40 * f
            pixels.append((v, v * 0.95, v * 0.92))
        else:
            k = 0.6 + 0.6 * f
            pixels.append((140 * k, 62 * k + 20 * c, 30 * k))
    return to_rgb(pixels)


def wood():
    """Four planks of worn floorboards, grain along x."""
    rng = random.Random(51)
    grain = Noise(52, 8)
    wear = fbm(53, base=4)
    plank = SIZE // 4
    tones = [0.8 + rng.random() * 0.3 for _ in range(4)]
    shifts = [rng.random() * 8 for _ in range(4)]
    pixels, height = [], [0.0] * (SIZE * SIZE)
    for y in range(SIZE):
        p = y // plank
        for x in range(SIZE):
            i = y * SIZE + x
            # The gap between planks straddles the picture's edge, so the wrap is a gap too.
            gap = (y + 1) % plank < 2
            if gap:
                pixels.append((35, 25, 18))
                continue
            # Grain rings wrap along x with a whole number of waves.
            ring = math.sin((y + 6 * grain.at(x / SIZE * 8, shifts[p] + y / 32)) * 0.9)
            t = tones[p] * (0.82 + 0.12 * ring) * (0.85 + 0.3 * wear[i])
            pixels.append((120 * t, 82 * t, 52 * t))
            height[i] = 0.6 + 0.2 * ring
    return to_rgb(pixels), normal_map(height, 1.5)


def cloth():
    """A coarse weave in faded blue-grey, with a few stains."""
    stain = fbm(61, base=4)
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            warp = 0.5 + 0.5 * math.sin(x * math.tau / 4)
            weft = 0.5 + 0.5 * math.sin(y * math.tau / 4)
            over = warp if ((x // 4 + y // 4) % 2) else weft
            s = max(0.0, stain[y * SIZE + x] - 0.6) * 1.5
            k = (0.75 + 0.25 * over) * (1 - s * 0.5)
            pixels.append((150 * k, 158 * k, 165 * k * (1 - s * 0.3)))
    return to_rgb(pixels)


# A 5 x 7 pixel font for the writing on the chart and the notes: rows top to bottom, bit 4 the
# leftmost column.
FONT = {
    "0": [14, 17, 19, 21, 25, 17, 14], "1": [4, 12, 4, 4, 4, 4, 14],
    "2": [14, 17, 1, 2, 4, 8, 31], "3": [31, 2, 4, 2, 1, 17, 14],
    "4": [2, 6, 10, 18, 31, 2, 2], "5": [31, 16, 30, 1, 1, 17, 14],
    "6": [6, 8, 16, 30, 17, 17, 14], "7": [31, 1, 2, 4, 8, 8, 8],
    "8": [14, 17, 17, 14, 17, 17, 14], "9": [14, 17, 17, 15, 1, 2, 12],
    "A": [14, 17, 17, 31, 17, 17, 17], "B": [30, 17, 17, 30, 17, 17, 30],
    "C": [14, 17, 16, 16, 16, 17, 14], "D": [28, 18, 17, 17, 17, 18, 28],
    "E": [31, 16, 16, 30, 16, 16, 31], "F": [31, 16, 16, 30, 16, 16, 16],
    "G": [14, 17, 16, 23, 17, 17, 15], "H": [17, 17, 17, 31, 17, 17, 17],
    "I": [14, 4, 4, 4, 4, 4, 14], "J": [7, 2, 2, 2, 2, 18, 12],
    "K": [17, 18, 20, 24, 20, 18, 17], "L": [16, 16, 16, 16, 16, 16, 31],
    "M": [17, 27, 21, 21, 17, 17, 17], "N": [17, 17, 25, 21, 19, 17, 17],
    "O": [14, 17, 17, 17, 17, 17, 14], "P": [30, 17, 17, 30, 16, 16, 16],
    "Q": [14, 17, 17, 17, 21, 18, 13], "R": [30, 17, 17, 30, 20, 18, 17],
    "S": [15, 16, 16, 14, 1, 1, 30], "T": [31, 4, 4, 4, 4, 4, 4],
    "U": [17, 17, 17, 17, 17, 17, 14], "V": [17, 17, 17, 17, 17, 10, 4],
    "W": [17, 17, 17, 21, 21, 21, 10], "X": [17, 17, 10, 4, 10, 17, 17],
    "Y": [17, 17, 10, 4, 4, 4, 4], "Z": [31, 1, 2, 4, 8, 16, 31],
    ":": [0, 12, 12, 0, 12, 12, 0], ".": [0, 0, 0, 0, 0, 12, 12],
    "-": [0, 0, 0, 31, 0, 0, 0], "/": [1, 1, 2, 4, 8, 16, 16], " ": [0] * 7,
    "'": [4, 4, 8, 0, 0, 0, 0], "!": [4, 4, 4, 4, 4, 0, 4],
}


class Canvas:
    def __init__(self, width, height, color):
        self.width, self.height = width, height
        self.rgb = bytearray(bytes(color) * (width * height))

    def put(self, x, y, color, alpha=1.0):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 3
            for c in range(3):
                self.rgb[i + c] = clamp(self.rgb[i + c] * (1 - alpha) + color[c] * alpha)

    def rect(self, x0, y0, x1, y1, color, alpha=1.0):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, color, alpha)

    def line(self, x0, y0, x1, y1, color, alpha=1.0):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for s in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * s / steps), round(y0 + (y1 - y0) * s / steps), color,
                     alpha)

    def write(self, x, y, words, color, scale=2, slant=0.0):
        """Block letters `scale` pixels to a dot; `slant` leans them like a hand would."""
        for ch in words.upper():
            rows = FONT.get(ch, FONT[" "])
            for r, bits in enumerate(rows):
                lean = int(round((6 - r) * scale * slant))
                for c in range(5):
                    if bits & (16 >> c):
                        self.rect(x + c * scale + lean, y + r * scale,
                                  x + (c + 1) * scale + lean, y + (r + 1) * scale, color, 0.9)
            x += 6 * scale

    def scribble(self, rng, x, y, width, color):
        """A line of handwriting too small to read: loops along a baseline."""
        px, py = x, y
        t = 0.0
        while px < x + width:
            t += 0.6 + rng.random() * 0.5
            nx = px + 1
            ny = y - int(3 * abs(math.sin(t)) * (0.6 + rng.random() * 0.6))
            self.line(px, py, nx, ny, color, 0.8)
            px, py = nx, ny
            if rng.random() < 0.05:
                px += 4


def paper():
    """A sheet of old paper covered in lines of handwriting."""
    rng = random.Random(71)
    tone = fbm(72, octaves=3, base=4)
    canvas = Canvas(SIZE, SIZE, (0, 0, 0))
    for i in range(SIZE * SIZE):
        v = 0.85 + 0.15 * tone[i]
        canvas.rgb[i * 3:i * 3 + 3] = bytes((clamp(226 * v), clamp(214 * v), clamp(180 * v)))
    ink = (40, 45, 80)
    for line_y in range(24, SIZE - 12, 14):
        canvas.scribble(rng, 14 + rng.randrange(6), line_y, 200 + rng.randrange(30), ink)
    return canvas.rgb


def chart():
    """The ward's patient chart: a box for the time written on it, a temperature curve on a
    grid, hours along the bottom and the nurse's remarks."""
    rng = random.Random(81)
    width, height = 256, 320
    canvas = Canvas(width, height, (232, 226, 204))
    canvas.rect(0, 0, width, 34, (170, 190, 200))
    canvas.write(12, 8, "WARD 3  BED 4", (30, 40, 60), 3)
    canvas.write(12, 42, "TIME", (60, 40, 40), 2)
    canvas.rect(40, 58, 216, 108, (150, 140, 120), 0.25)
    canvas.write(12, 116, "TEMP", (60, 40, 40), 2)
    top, bottom = 134, 246
    for gx in range(20, 241, 20):
        canvas.line(gx, top, gx, bottom, (150, 170, 185), 0.6)
    for gy in range(top, bottom + 1, 16):
        canvas.line(20, gy, 240, gy, (150, 170, 185), 0.6)
    value = 190
    for i in range(11):
        nxt = max(top + 10, min(bottom - 10, value + rng.randrange(-20, 21)))
        canvas.line(20 + 20 * i, value, 40 + 20 * i, nxt, (170, 30, 30))
        canvas.line(20 + 20 * i, value + 1, 40 + 20 * i, nxt + 1, (170, 30, 30))
        value = nxt
    for i, hour in enumerate(["20", "22", "00", "02", "04"]):
        canvas.write(14 + 55 * i, 252, hour, (40, 40, 60), 2)
    for line_y in range(282, height - 6, 13):
        canvas.scribble(rng, 12, line_y, 220, (40, 45, 90))
    return width, height, canvas.rgb


NOTES = [
    # x, y, width, height, paper colour, lines, lean
    (12, 14, 96, 84, (236, 230, 200), ["NIGHT", "ROUND", "02:00"], -0.08),
    (120, 10, 108, 84, (220, 230, 236), ["NO", "VISITS", "AFTER 8"], 0.05),
    (240, 18, 68, 62, (240, 214, 200), ["KEYS", "DESK"], 0.1),
    (20, 116, 120, 62, (236, 236, 206), ["ROOM 12", "QUIET!"], -0.04),
    (160, 112, 140, 84, (226, 236, 210), ["ROTA 3/4", "21:00"], 0.0),
]


def notice_board():
    """The nurses' cork board with pinned notes; each note's words are big enough to read."""
    width, height = 320, 224
    rng = random.Random(91)
    canvas = Canvas(width, height, (0, 0, 0))
    grain = Noise(92, 64)
    for y in range(height):
        for x in range(width):
            v = 0.7 + 0.3 * grain.at(x / 4, y / 4) + 0.15 * rng.random()
            i = (y * width + x) * 3
            canvas.rgb[i:i + 3] = bytes((clamp(150 * v), clamp(105 * v), clamp(65 * v)))
    frame = (80, 60, 40)
    canvas.rect(0, 0, width, 6, frame)
    canvas.rect(0, height - 6, width, height, frame)
    canvas.rect(0, 0, 6, height, frame)
    canvas.rect(width - 6, 0, width, height, frame)
    for x, y, w, h, color, lines, lean in NOTES:
        canvas.rect(x + 3, y + 3, x + w + 3, y + h + 3, (40, 28, 18), 0.5)
        canvas.rect(x, y, x + w, y + h, color)
        for n, words in enumerate(lines):
            canvas.write(x + 8, y + 12 + n * 22, words, (30, 34, 70), 2, lean)
        canvas.rect(x + w // 2 - 3, y + 2, x + w // 2 + 3, y + 8, (180, 30, 30))
    return width, height, canvas.rgb


def main():
    os.makedirs(OUT, exist_ok=True)

    def save(name, rgb, width=SIZE, height=SIZE):
        write_png(os.path.join(OUT, name + ".png"), width, height, rgb)

    color, normal = tiles()
    save("tiles_cracked", color)
    save("tiles_cracked_normal", normal)
    save("paint_peeling", paint())
    save("plaster_stained", plaster())
    save("rust", rust())
    color, normal = wood()
    save("wood_worn", color)
    save("wood_worn_normal", normal)
    save("cloth", cloth())
    save("paper_handwriting", paper())
    width, height, rgb = chart()
    save("ward_chart", rgb, width, height)
    width, height, rgb = notice_board()
    save("notice_board", rgb, width, height)


if __name__ == "__main__":
    main()
