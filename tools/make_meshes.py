#!/usr/bin/env python3
"""Models the sanatorium's furniture from boxes, cylinders and lathed profiles and writes each
piece as glTF 2.0 (.gltf + .bin) into content/meshes/. Standard library only; the same run
writes the same bytes, so the committed files are what this script makes.

Files are right-handed, Y up, metres, with counter-clockwise front faces (glTF's rules); the
origin of a piece is the middle of its footprint on the floor unless the piece hangs on a wall.
Run: python3 tools/make_meshes.py [output folder]"""

import json
import math
import os
import struct
import sys


class Model:
    """Triangles grouped by material name; each material becomes one part of the file."""

    def __init__(self, materials):
        self.materials = materials  # name -> (r, g, b) base colour
        self.parts = {name: ([], [], [], []) for name in materials}

    def _vertex(self, part, p, n, uv):
        pos, nor, tex, _ = self.parts[part]
        pos.append(p)
        nor.append(n)
        tex.append(uv)
        return len(pos) - 1

    def quad(self, part, a, b, c, d, n, uvs=((0, 0), (1, 0), (1, 1), (0, 1))):
        """a, b, c, d counter-clockwise seen from the side `n` faces."""
        idx = [self._vertex(part, p, n, uv) for p, uv in zip((a, b, c, d), uvs)]
        tri = self.parts[part][3]
        tri += [idx[0], idx[1], idx[2], idx[0], idx[2], idx[3]]

    def box(self, part, lo, hi):
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        sx, sy, sz = x1 - x0, y1 - y0, z1 - z0
        # UVs in metres so that textures keep one scale across pieces.
        self.quad(part, (x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (0, 0, 1),
                  ((0, 0), (sx, 0), (sx, sy), (0, sy)))
        self.quad(part, (x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (0, 0, -1),
                  ((0, 0), (sx, 0), (sx, sy), (0, sy)))
        self.quad(part, (x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (1, 0, 0),
                  ((0, 0), (sz, 0), (sz, sy), (0, sy)))
        self.quad(part, (x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (-1, 0, 0),
                  ((0, 0), (sz, 0), (sz, sy), (0, sy)))
        self.quad(part, (x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0), (0, 1, 0),
                  ((0, 0), (sx, 0), (sx, sz), (0, sz)))
        self.quad(part, (x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), (0, -1, 0),
                  ((0, 0), (sx, 0), (sx, sz), (0, sz)))

    def cylinder(self, part, p0, p1, radius, sides=12, caps=True):
        """A tube from p0 to p1 (a rail, a leg, a pipe)."""
        axis = [b - a for a, b in zip(p0, p1)]
        length = math.sqrt(sum(c * c for c in axis))
        w = [c / length for c in axis]
        helper = (0, 1, 0) if abs(w[1]) < 0.9 else (1, 0, 0)
        u = _normalise(_cross(helper, w))
        v = _cross(w, u)
        ring = []
        for i in range(sides + 1):
            t = 2 * math.pi * i / sides
            n = tuple(math.cos(t) * u[k] + math.sin(t) * v[k] for k in range(3))
            ring.append(n)
        pos, nor, tex, tri = self.parts[part]
        for i in range(sides):
            n0, n1 = ring[i], ring[i + 1]
            a = tuple(p0[k] + n0[k] * radius for k in range(3))
            b = tuple(p0[k] + n1[k] * radius for k in range(3))
            c = tuple(p1[k] + n1[k] * radius for k in range(3))
            d = tuple(p1[k] + n0[k] * radius for k in range(3))
            ia = self._vertex(part, a, n0, (i / sides, 0))
            ib = self._vertex(part, b, n1, ((i + 1) / sides, 0))
            ic = self._vertex(part, c, n1, ((i + 1) / sides, length))
            id_ = self._vertex(part, d, n0, (i / sides, length))
            tri += [ia, ib, ic, ia, ic, id_]
        if not caps:
            return
        for centre, normal, flip in ((p1, w, False), (p0, tuple(-c for c in w), True)):
            ic = self._vertex(part, centre, normal, (0.5, 0.5))
            rim = []
            for i in range(sides):
                n = ring[i]
                p = tuple(centre[k] + n[k] * radius for k in range(3))
                rim.append(self._vertex(part, p, normal, (0.5 + 0.5 * math.cos(2 * math.pi * i / sides),
                                                          0.5 + 0.5 * math.sin(2 * math.pi * i / sides))))
            for i in range(sides):
                a, b = rim[i], rim[(i + 1) % sides]
                tri += [ic, b, a] if flip else [ic, a, b]

    def lathe(self, part, profile, centre=(0, 0, 0), sides=16):
        """Turns a profile of (radius, height) points, bottom to top, about the vertical axis."""
        cx, cy, cz = centre
        for j in range(len(profile) - 1):
            (r0, y0), (r1, y1) = profile[j], profile[j + 1]
            dr, dy = r1 - r0, y1 - y0
            ln = math.hypot(dr, dy) or 1.0
            nr, ny = dy / ln, -dr / ln  # outward normal in the profile plane
            for i in range(sides):
                t0 = 2 * math.pi * i / sides
                t1 = 2 * math.pi * (i + 1) / sides
                def at(r, y, t):
                    return (cx + r * math.cos(t), cy + y, cz - r * math.sin(t))
                def nrm(t):
                    return (nr * math.cos(t), ny, -nr * math.sin(t))
                pos, nor, tex, tri = self.parts[part]
                ia = self._vertex(part, at(r0, y0, t0), nrm(t0), (i / sides, j / len(profile)))
                ib = self._vertex(part, at(r0, y0, t1), nrm(t1), ((i + 1) / sides, j / len(profile)))
                ic = self._vertex(part, at(r1, y1, t1), nrm(t1), ((i + 1) / sides, (j + 1) / len(profile)))
                id_ = self._vertex(part, at(r1, y1, t0), nrm(t0), (i / sides, (j + 1) / len(profile)))
                tri += [ia, ib, ic, ia, ic, id_]

    def write(self, folder, name):
        blob = bytearray()
        accessors, views, meshes_prims, materials = [], [], [], []

        def view(data, target):
            while len(blob) % 4:
                blob.append(0)
            views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data),
                          "target": target})
            blob.extend(data)
            return len(views) - 1

        for index, (mat, (pos, nor, tex, tri)) in enumerate(
                (m, self.parts[m]) for m in self.materials):
            if not tri:
                continue
            r, g, b = self.materials[mat]
            materials.append({"name": mat, "pbrMetallicRoughness": {
                "baseColorFactor": [r, g, b, 1.0], "metallicFactor": 0.0,
                "roughnessFactor": 0.8}})
            flat = [round(c, 5) for p in pos for c in p]
            lo = [min(flat[k::3]) for k in range(3)]
            hi = [max(flat[k::3]) for k in range(3)]
            vp = view(struct.pack("<%df" % len(flat), *flat), 34962)
            vn = view(struct.pack("<%df" % (3 * len(nor)), *[round(c, 5) for n in nor for c in n]), 34962)
            # glTF's texture space starts at the image's top.
            vt = view(struct.pack("<%df" % (2 * len(tex)),
                                  *[round(c, 5) for u, v in tex for c in (u, 1.0 - v)]), 34962)
            vi = view(struct.pack("<%dI" % len(tri), *tri), 34963)
            base = len(accessors)
            accessors += [
                {"bufferView": vp, "componentType": 5126, "count": len(pos), "type": "VEC3",
                 "min": lo, "max": hi},
                {"bufferView": vn, "componentType": 5126, "count": len(nor), "type": "VEC3"},
                {"bufferView": vt, "componentType": 5126, "count": len(tex), "type": "VEC2"},
                {"bufferView": vi, "componentType": 5125, "count": len(tri), "type": "SCALAR"}]
            meshes_prims.append({"attributes": {"POSITION": base, "NORMAL": base + 1,
                                                "TEXCOORD_0": base + 2},
                                 "indices": base + 3, "material": len(materials) - 1})
        gltf = {"asset": {"version": "2.0", "generator": "tools/make_meshes.py"},
                "scene": 0, "scenes": [{"nodes": [0]}],
                "nodes": [{"name": name, "mesh": 0}],
                "meshes": [{"name": name, "primitives": meshes_prims}],
                "materials": materials, "accessors": accessors, "bufferViews": views,
                "buffers": [{"uri": name + ".bin", "byteLength": len(blob)}]}
        with open(os.path.join(folder, name + ".bin"), "wb") as out:
            out.write(bytes(blob))
        with open(os.path.join(folder, name + ".gltf"), "w") as out:
            json.dump(gltf, out, indent=1, sort_keys=True)
            out.write("\n")


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _normalise(a):
    ln = math.sqrt(sum(c * c for c in a))
    return tuple(c / ln for c in a)


IRON = (0.32, 0.34, 0.33)
RUST = (0.36, 0.22, 0.14)
TICKING = (0.62, 0.6, 0.52)
LINEN = (0.72, 0.71, 0.66)
WOOD = (0.33, 0.22, 0.13)
PAINTED = (0.55, 0.58, 0.52)
BRASS = (0.6, 0.48, 0.22)
GLASS = (0.16, 0.2, 0.22)


def hospital_bed():
    """Iron bed, 0.95 x 2.05, mattress top at 0.6; the head end is +Z."""
    m = Model({"iron": IRON, "mattress": TICKING})
    hw, hl = 0.45, 1.0
    for x in (-hw, hw):
        for z, top in ((-hl, 0.85), (hl, 1.1)):
            m.cylinder("iron", (x, 0.0, z), (x, top, z), 0.022)
        m.cylinder("iron", (x, 0.42, -hl), (x, 0.42, hl), 0.018)  # side rails
    for z, top in ((-hl, 0.85), (hl, 1.1)):
        m.cylinder("iron", (-hw, top - 0.02, z), (hw, top - 0.02, z), 0.02)
        m.cylinder("iron", (-hw, 0.45, z), (hw, 0.45, z), 0.016)
        for i in range(1, 8):
            x = -hw + 2 * hw * i / 8
            m.cylinder("iron", (x, 0.45, z), (x, top - 0.02, z), 0.009, sides=6)
    # Sprung base under the mattress.
    m.box("iron", (-hw, 0.4, -hl + 0.02), (hw, 0.43, hl - 0.02))
    m.box("mattress", (-hw + 0.03, 0.43, -hl + 0.04), (hw - 0.03, 0.6, hl - 0.04))
    return m


def pillow():
    """0.6 x 0.35, 0.12 thick, puffed in the middle; origin at its centre."""
    m = Model({"linen": LINEN})
    m.box("linen", (-0.3, -0.04, -0.175), (0.3, 0.04, 0.175))
    m.box("linen", (-0.26, -0.06, -0.14), (0.26, 0.06, 0.14))
    return m


def bedside_cabinet():
    """0.5 wide, 0.45 deep, 0.75 high; the drawer and door face +Z."""
    m = Model({"painted": PAINTED, "iron": IRON, "brass": BRASS})
    m.box("painted", (-0.25, 0.06, -0.225), (0.25, 0.72, 0.225))
    m.box("painted", (-0.27, 0.72, -0.24), (0.27, 0.75, 0.24))
    for x in (-0.22, 0.22):
        for z in (-0.19, 0.19):
            m.cylinder("iron", (x, 0.0, z), (x, 0.06, z), 0.015, sides=8)
    m.box("painted", (-0.22, 0.55, 0.225), (0.22, 0.69, 0.24))  # drawer front
    m.box("painted", (-0.22, 0.1, 0.225), (0.22, 0.52, 0.235))  # door
    m.cylinder("brass", (-0.05, 0.62, 0.24), (0.05, 0.62, 0.24), 0.008, sides=6)
    m.cylinder("brass", (0.17, 0.3, 0.235), (0.17, 0.3, 0.26), 0.012, sides=8)
    return m


def chair():
    """Bentwood chair, seat at 0.46, back towards -Z."""
    m = Model({"wood": WOOD})
    for x in (-0.19, 0.19):
        m.cylinder("wood", (x, 0.0, 0.18), (x, 0.46, 0.18), 0.016, sides=8)
        m.cylinder("wood", (x, 0.0, -0.18), (x, 0.95, -0.2), 0.016, sides=8)
    m.lathe("wood", [(0.0, 0.44), (0.23, 0.44), (0.24, 0.46), (0.0, 0.47)], (0, 0, 0), sides=20)
    for y in (0.7, 0.88):
        m.cylinder("wood", (-0.19, y, -0.195), (0.19, y, -0.195), 0.014, sides=6)
    m.cylinder("wood", (-0.19, 0.2, 0.0), (0.19, 0.2, 0.0), 0.01, sides=6)
    return m


def barred_window():
    """A window on a wall, 0.8 wide and 0.9 high, centred on its origin; faces +Z."""
    m = Model({"frame": PAINTED, "glass": GLASS, "iron": IRON})
    w, h = 0.4, 0.45
    m.box("glass", (-w, -h, -0.01), (w, h, 0.0))
    m.box("frame", (-w - 0.05, -h - 0.05, -0.03), (-w, h + 0.05, 0.04))
    m.box("frame", (w, -h - 0.05, -0.03), (w + 0.05, h + 0.05, 0.04))
    m.box("frame", (-w, h, -0.03), (w, h + 0.05, 0.04))
    m.box("frame", (-w - 0.08, -h - 0.08, -0.03), (w + 0.08, -h, 0.06))  # sill
    m.box("frame", (-0.015, -h, -0.02), (0.015, h, 0.02))
    m.box("frame", (-w, -0.015, -0.02), (w, 0.015, 0.02))
    for i in range(6):
        x = -w + 0.04 + (2 * w - 0.08) * i / 5
        m.cylinder("iron", (x, -h, 0.05), (x, h, 0.05), 0.01, sides=6)
    for y in (-h + 0.05, h - 0.05):
        m.box("iron", (-w, y - 0.012, 0.04), (w, y + 0.012, 0.06))
    return m


def radiator():
    """Cast-iron column radiator, 0.9 long, 0.65 high, on short feet, with its pipe."""
    m = Model({"iron": RUST})
    for i in range(12):
        x = -0.42 + 0.84 * i / 11
        m.box("iron", (x - 0.03, 0.1, -0.08), (x + 0.03, 0.65, 0.08))
    m.cylinder("iron", (-0.46, 0.14, 0), (0.46, 0.14, 0), 0.03)
    m.cylinder("iron", (-0.46, 0.61, 0), (0.46, 0.61, 0), 0.03)
    m.cylinder("iron", (-0.46, 0.14, 0), (-0.55, 0.14, 0), 0.02)
    m.cylinder("iron", (-0.55, 0.0, 0), (-0.55, 0.16, 0), 0.02)
    for x in (-0.36, 0.36):
        m.box("iron", (x - 0.04, 0.0, -0.09), (x + 0.04, 0.1, 0.09))
    return m


def desk():
    """Nurses' counter desk, 2.4 x 0.6, 1.0 high, with a modesty panel at -Z."""
    m = Model({"wood": WOOD, "top": (0.4, 0.28, 0.17), "brass": BRASS})
    m.box("top", (-1.2, 0.96, -0.3), (1.2, 1.0, 0.3))
    m.box("wood", (-1.16, 0.0, -0.28), (-0.7, 0.96, 0.28))
    m.box("wood", (0.7, 0.0, -0.28), (1.16, 0.96, 0.28))
    m.box("wood", (-0.7, 0.3, -0.3), (0.7, 0.96, -0.26))
    for side in (-0.93, 0.93):
        for y in (0.2, 0.5, 0.8):
            m.box("wood", (side - 0.2, y - 0.12, 0.28), (side + 0.2, y + 0.12, 0.29))
            m.cylinder("brass", (side - 0.05, y, 0.29), (side + 0.05, y, 0.29), 0.007, sides=6)
    return m


def wall_shelf():
    """A plank on two iron brackets, 1.4 long (along Z), 0.35 deep (towards +X)."""
    m = Model({"wood": WOOD, "iron": IRON})
    m.box("wood", (-0.175, -0.025, -0.7), (0.175, 0.025, 0.7))
    for z in (-0.5, 0.5):
        m.box("iron", (-0.175, -0.25, z - 0.01), (-0.155, -0.025, z + 0.01))
        m.box("iron", (-0.175, -0.045, z - 0.01), (0.12, -0.025, z + 0.01))
        m.cylinder("iron", (-0.165, -0.23, z), (0.1, -0.04, z), 0.006, sides=6)
    return m


def bookcase():
    """0.9 wide, 0.32 deep, 1.9 high, five shelves with books; open to +Z."""
    m = Model({"wood": WOOD, "books": (0.35, 0.12, 0.1), "books2": (0.16, 0.22, 0.2)})
    m.box("wood", (-0.45, 0.0, -0.16), (-0.43, 1.9, 0.16))
    m.box("wood", (0.43, 0.0, -0.16), (0.45, 1.9, 0.16))
    m.box("wood", (-0.43, 0.0, -0.16), (0.43, 1.9, -0.15))
    for i in range(6):
        y = 0.05 + i * 0.36
        m.box("wood", (-0.43, y - 0.02, -0.15), (0.43, y, 0.16))
    # Books, their heights and gaps fixed by a simple sequence rather than chance.
    for shelf in range(5):
        y = 0.05 + shelf * 0.36
        x = -0.42
        k = shelf * 7
        while x < 0.38:
            k += 1
            thick = 0.025 + 0.015 * ((k * 5) % 4)
            tall = 0.22 + 0.03 * ((k * 3) % 4)
            if (k * 11) % 9 != 0:
                m.box("books" if k % 2 else "books2", (x, y, -0.12), (x + thick, y + tall, 0.1))
            x += thick + 0.003
    return m


def tape_recorder():
    """Reel-to-reel recorder, 0.36 x 0.26, reels on top."""
    m = Model({"case": (0.22, 0.2, 0.18), "reel": (0.5, 0.5, 0.48), "tape": (0.12, 0.08, 0.05)})
    m.box("case", (-0.18, 0.0, -0.13), (0.18, 0.1, 0.13))
    for x in (-0.09, 0.09):
        m.lathe("reel", [(0.0, 0.1), (0.075, 0.1), (0.075, 0.108), (0.0, 0.108)], (x, 0, -0.02), 20)
        m.lathe("tape", [(0.0, 0.108), (0.05, 0.108), (0.05, 0.116), (0.0, 0.116)], (x, 0, -0.02), 16)
    for i in range(4):
        m.box("reel", (-0.1 + i * 0.055, 0.1, 0.08), (-0.07 + i * 0.055, 0.115, 0.11))
    return m


def vase_with_rose():
    """A glazed vase and a rose on a bent stem."""
    m = Model({"glaze": (0.25, 0.3, 0.4), "stem": (0.15, 0.3, 0.12), "petal": (0.55, 0.05, 0.08)})
    m.lathe("glaze", [(0.0, 0.0), (0.05, 0.0), (0.065, 0.06), (0.055, 0.14), (0.03, 0.2),
                      (0.035, 0.24), (0.0, 0.24)], sides=20)
    m.cylinder("stem", (0.0, 0.15, 0.0), (0.01, 0.36, 0.02), 0.004, sides=5)
    m.lathe("petal", [(0.0, 0.34), (0.025, 0.355), (0.03, 0.38), (0.012, 0.395), (0.0, 0.39)],
            (0.01, 0, 0.02), sides=10)
    return m


def door_in_frame():
    """A panelled door, 0.9 x 2.05, shut in its frame; the handle side is +X, the room side +Z."""
    m = Model({"frame": PAINTED, "door": (0.45, 0.4, 0.32), "brass": BRASS})
    m.box("frame", (-0.52, 0.0, -0.08), (-0.45, 2.12, 0.08))
    m.box("frame", (0.45, 0.0, -0.08), (0.52, 2.12, 0.08))
    m.box("frame", (-0.52, 2.05, -0.08), (0.52, 2.12, 0.08))
    m.box("door", (-0.45, 0.0, -0.02), (0.45, 2.05, 0.02))
    for y0, y1 in ((0.15, 0.9), (1.1, 1.9)):
        for side in (-1, 1):
            m.box("door", (-0.35, y0, side * 0.02 - 0.005), (0.35, y1, side * 0.02 + 0.005))
    for side in (-1, 1):
        z = side * 0.02
        m.box("brass", (0.33, 0.9, z - 0.004 if side < 0 else z), (0.39, 1.1, z if side < 0 else z + 0.004))
        m.cylinder("brass", (0.36, 1.0, z), (0.36, 1.0, z + side * 0.06), 0.01, sides=8)
        m.cylinder("brass", (0.36, 1.0, z + side * 0.06), (0.25, 1.0, z + side * 0.06), 0.01, sides=8)
    return m


def pipe_run():
    """Two pipes 2 m along X at 0.1 and 0.25 above the origin, with brackets and an elbow."""
    m = Model({"pipe": RUST, "iron": IRON})
    for y, r in ((0.1, 0.03), (0.25, 0.02)):
        m.cylinder("pipe", (-1.0, y, 0.08), (1.0, y, 0.08), r, sides=12, caps=False)
        for x in (-0.7, 0.0, 0.7):
            m.cylinder("iron", (x - 0.02, y, 0.08), (x + 0.02, y, 0.08), r + 0.008, sides=12)
            m.box("iron", (x - 0.01, y - 0.008, 0.0), (x + 0.01, y + 0.008, 0.08 - r))
    m.cylinder("pipe", (1.0, 0.1, 0.08), (1.0, 1.0, 0.08), 0.03, sides=12)
    return m


def pew():
    """A chapel pew, 2.2 long (X), seat at 0.45, back towards -Z."""
    m = Model({"wood": WOOD})
    m.box("wood", (-1.1, 0.42, -0.2), (1.1, 0.46, 0.2))
    m.box("wood", (-1.1, 0.46, -0.24), (1.1, 0.95, -0.2))
    for x in (-1.1, 1.06):
        m.box("wood", (x, 0.0, -0.26), (x + 0.04, 0.9, 0.24))
    m.box("wood", (-1.06, 0.1, -0.02), (1.06, 0.16, 0.02))
    m.box("wood", (-1.1, 0.95, -0.27), (1.1, 0.98, -0.17))
    return m


def altar():
    """A stone altar, 1.6 x 0.7, 1.0 high, with a cloth and two candlesticks."""
    m = Model({"stone": (0.5, 0.49, 0.46), "cloth": (0.66, 0.62, 0.5), "brass": BRASS,
               "wax": (0.85, 0.82, 0.72)})
    m.box("stone", (-0.8, 0.0, -0.35), (0.8, 0.08, 0.35))
    m.box("stone", (-0.72, 0.08, -0.3), (0.72, 0.94, 0.3))
    m.box("stone", (-0.82, 0.94, -0.37), (0.82, 1.0, 0.37))
    m.box("cloth", (-0.84, 1.0, -0.39), (0.84, 1.01, 0.39))
    m.box("cloth", (-0.5, 0.55, 0.37), (0.5, 1.01, 0.39))
    for x in (-0.55, 0.55):
        m.lathe("brass", [(0.0, 1.01), (0.06, 1.01), (0.05, 1.03), (0.015, 1.06), (0.012, 1.25),
                          (0.03, 1.26), (0.03, 1.28), (0.0, 1.28)], (x, 0, -0.1), sides=12)
        m.cylinder("wax", (x, 1.28, -0.1), (x, 1.5, -0.1), 0.012, sides=10)
    return m


def boiler():
    """A riveted boiler drum on legs, 1.6 high, with a gauge and pipes out of the top."""
    m = Model({"drum": RUST, "iron": IRON, "brass": BRASS, "glass": (0.8, 0.78, 0.7)})
    m.lathe("drum", [(0.0, 0.2), (0.4, 0.2), (0.45, 0.3), (0.45, 1.35), (0.38, 1.5), (0.0, 1.55)],
            sides=24)
    for y in (0.35, 0.85, 1.3):
        m.lathe("iron", [(0.452, y - 0.02), (0.46, y), (0.452, y + 0.02)], sides=24)
    for i in range(4):
        t = math.pi / 4 + i * math.pi / 2
        m.cylinder("iron", (0.35 * math.cos(t), 0.0, 0.35 * math.sin(t)),
                   (0.35 * math.cos(t), 0.25, 0.35 * math.sin(t)), 0.03, sides=8)
    m.cylinder("brass", (0.0, 1.0, 0.44), (0.0, 1.0, 0.52), 0.07, sides=16)
    m.cylinder("glass", (0.0, 1.0, 0.52), (0.0, 1.0, 0.525), 0.06, sides=16)
    m.cylinder("iron", (0.0, 1.5, 0.0), (0.0, 2.2, 0.0), 0.06)
    m.cylinder("iron", (0.2, 1.45, 0.0), (0.2, 1.8, 0.0), 0.035)
    m.cylinder("iron", (0.2, 1.8, 0.0), (0.6, 1.8, 0.0), 0.035)
    return m


def morgue_drawers():
    """A wall of 3 x 3 steel drawer doors, 2.1 wide, 1.9 high, handles on the +Z face."""
    m = Model({"steel": (0.55, 0.57, 0.58), "frame": (0.4, 0.42, 0.43), "handle": (0.7, 0.7, 0.68)})
    m.box("frame", (-1.05, 0.0, -0.1), (1.05, 1.9, 0.0))
    for row in range(3):
        for col in range(3):
            x0 = -1.0 + col * 0.68
            y0 = 0.1 + row * 0.6
            m.box("steel", (x0, y0, 0.0), (x0 + 0.64, y0 + 0.55, 0.03))
            m.cylinder("handle", (x0 + 0.22, y0 + 0.28, 0.06), (x0 + 0.42, y0 + 0.28, 0.06), 0.012, sides=8)
            for x in (x0 + 0.22, x0 + 0.42):
                m.cylinder("handle", (x, y0 + 0.28, 0.03), (x, y0 + 0.28, 0.06), 0.01, sides=6)
            m.box("handle", (x0 + 0.05, y0 + 0.42, 0.03), (x0 + 0.17, y0 + 0.5, 0.035))
    return m


def wheelchair():
    """An old wheelchair, seat at 0.5, big wheels at the sides, push handles towards -Z."""
    m = Model({"iron": IRON, "rubber": (0.08, 0.08, 0.08), "seat": (0.3, 0.2, 0.15)})
    for x in (-0.3, 0.3):
        # The wheel: a tyre lathed about its own axle, turned onto X by building it edge-on.
        sides = 24
        for i in range(sides):
            t0, t1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
            p0 = (x, 0.32 + 0.3 * math.sin(t0), -0.05 + 0.3 * math.cos(t0))
            p1 = (x, 0.32 + 0.3 * math.sin(t1), -0.05 + 0.3 * math.cos(t1))
            m.cylinder("rubber", p0, p1, 0.018, sides=6, caps=False)
        for i in range(6):
            t = math.pi * i / 6
            m.cylinder("iron", (x, 0.32 - 0.29 * math.sin(t), -0.05 - 0.29 * math.cos(t)),
                       (x, 0.32 + 0.29 * math.sin(t), -0.05 + 0.29 * math.cos(t)), 0.004, sides=4)
        m.cylinder("iron", (x * 0.9, 0.5, 0.25), (x * 0.9, 0.5, -0.25), 0.012, sides=8)
        m.cylinder("iron", (x * 0.9, 0.5, -0.25), (x * 0.9, 1.0, -0.3), 0.012, sides=8)
        m.cylinder("iron", (x * 0.9, 1.0, -0.3), (x * 0.9, 1.0, -0.42), 0.014, sides=8)
        m.cylinder("iron", (x * 0.8, 0.5, 0.25), (x * 0.8, 0.08, 0.32), 0.01, sides=6)
        m.cylinder("rubber", (x * 0.8 - 0.015, 0.05, 0.32), (x * 0.8 + 0.015, 0.05, 0.32), 0.05, sides=10)
    m.box("seat", (-0.25, 0.48, -0.25), (0.25, 0.52, 0.22))
    m.box("seat", (-0.25, 0.55, -0.3), (0.25, 0.95, -0.27))
    m.cylinder("iron", (-0.3, 0.32, -0.05), (0.3, 0.32, -0.05), 0.012, sides=8)
    return m


def jack_in_the_box():
    """The toy's box, 0.4 cube on the floor, with its crank on +X (the lid and jack are apart)."""
    m = Model({"box": (0.55, 0.12, 0.12), "trim": (0.8, 0.65, 0.2), "crank": BRASS})
    m.box("box", (-0.2, 0.0, -0.2), (0.2, 0.4, 0.2))
    for y in (0.0, 0.38):
        m.box("trim", (-0.21, y, -0.21), (0.21, y + 0.02, 0.21))
    for x in (-0.2, 0.2):
        for z in (-0.2, 0.2):
            m.box("trim", (x - 0.01, 0.0, z - 0.01), (x + 0.01, 0.4, z + 0.01))
    m.cylinder("crank", (0.2, 0.2, 0.0), (0.25, 0.2, 0.0), 0.01, sides=8)
    m.box("crank", (0.245, 0.19, -0.01), (0.26, 0.21, 0.1))
    m.cylinder("crank", (0.26, 0.2, 0.09), (0.3, 0.2, 0.09), 0.012, sides=8)
    return m


def gem_necklace():
    """A chain of beads hanging in a U, with a cut gem at the bottom; 0.3 across."""
    m = Model({"gold": (0.75, 0.6, 0.25), "gem": (0.55, 0.05, 0.15)})
    beads = 28
    for i in range(beads + 1):
        t = math.pi * i / beads
        x, y = 0.15 * math.cos(t), -0.2 * math.sin(t)
        m.lathe("gold", [(0.0, -0.005), (0.005, 0.0), (0.0, 0.005)], (x, y, 0.0), sides=6)
    m.lathe("gem", [(0.0, -0.26), (0.022, -0.22), (0.018, -0.205), (0.0, -0.2)], sides=8)
    return m


PIECES = {
    "hospital_bed": hospital_bed,
    "pillow": pillow,
    "bedside_cabinet": bedside_cabinet,
    "chair": chair,
    "barred_window": barred_window,
    "radiator": radiator,
    "desk": desk,
    "wall_shelf": wall_shelf,
    "bookcase": bookcase,
    "tape_recorder": tape_recorder,
    "vase_rose": vase_with_rose,
    "door_in_frame": door_in_frame,
    "pipe_run": pipe_run,
    "pew": pew,
    "altar": altar,
    "boiler": boiler,
    "morgue_drawers": morgue_drawers,
    "wheelchair": wheelchair,
    "jack_in_the_box": jack_in_the_box,
    "gem_necklace": gem_necklace,
}


# Act IV: the hydrotherapy room's tubs and pool, the observation gallery's rail and benches, and
# Vantor's desk and filing cabinet.
ENAMEL = (0.78, 0.78, 0.73)
TILE = (0.5, 0.62, 0.6)


def bath_tub():
    """A cast-iron tub on four feet, 0.76 wide (X), 1.7 long (Z), rim at 0.62; the taps are at +Z."""
    m = Model({"enamel": ENAMEL, "stain": (0.52, 0.47, 0.36), "iron": IRON, "brass": BRASS})
    hw, hl, wall = 0.38, 0.85, 0.05
    m.box("enamel", (-hw, 0.12, -hl), (hw, 0.16, hl))
    m.box("enamel", (-hw, 0.16, -hl), (-hw + wall, 0.58, hl))
    m.box("enamel", (hw - wall, 0.16, -hl), (hw, 0.58, hl))
    m.box("enamel", (-hw + wall, 0.16, -hl), (hw - wall, 0.58, -hl + wall))
    m.box("enamel", (-hw + wall, 0.16, hl - wall), (hw - wall, 0.58, hl))
    m.box("enamel", (-hw - 0.02, 0.58, -hl - 0.02), (hw + 0.02, 0.62, hl + 0.02))  # rolled rim
    m.box("stain", (-hw + wall, 0.16, -hl + wall), (hw - wall, 0.165, hl - wall))
    for x in (-hw + 0.08, hw - 0.08):
        for z in (-hl + 0.12, hl - 0.12):
            m.lathe("iron", [(0.0, 0.0), (0.045, 0.0), (0.03, 0.05), (0.035, 0.12), (0.0, 0.12)],
                    (x, 0, z), sides=8)
    for x in (-0.1, 0.1):
        m.cylinder("brass", (x, 0.62, hl - 0.03), (x, 0.78, hl - 0.03), 0.015, sides=8)
        m.cylinder("brass", (x, 0.78, hl - 0.03), (x, 0.78, hl - 0.15), 0.012, sides=8)
    m.cylinder("iron", (0.0, 0.16, -hl + 0.15), (0.0, 0.168, -hl + 0.15), 0.035, sides=10)  # drain
    return m


def tiled_pool():
    """A raised plunge pool, 2.4 (X) by 1.6 (Z) outside, its tiled walls 0.6 high, two steps
    inside at -Z; the water is the scene's."""
    m = Model({"tile": TILE, "coping": (0.62, 0.6, 0.55), "floor": (0.34, 0.42, 0.42)})
    hx, hz, t = 1.2, 0.8, 0.14
    m.box("tile", (-hx, 0.0, -hz), (-hx + t, 0.56, hz))
    m.box("tile", (hx - t, 0.0, -hz), (hx, 0.56, hz))
    m.box("tile", (-hx + t, 0.0, -hz), (hx - t, 0.56, -hz + t))
    m.box("tile", (-hx + t, 0.0, hz - t), (hx - t, 0.56, hz))
    m.box("floor", (-hx + t, 0.0, -hz + t), (hx - t, 0.02, hz - t))
    for x0, x1, z0, z1 in ((-hx - 0.03, hx + 0.03, -hz - 0.03, -hz + t),
                           (-hx - 0.03, hx + 0.03, hz - t, hz + 0.03),
                           (-hx - 0.03, -hx + t, -hz + t, hz - t),
                           (hx - t, hx + 0.03, -hz + t, hz - t)):
        m.box("coping", (x0, 0.56, z0), (x1, 0.62, z1))
    for k, y in enumerate((0.4, 0.2)):
        m.box("tile", (-0.5, 0.02, -hz + t + k * 0.3), (0.5, y, -hz + t + (k + 1) * 0.3))
    return m


def gallery_rail():
    """The observation gallery's rail, 3.0 long (X), handrail at 1.0: iron posts and a wooden top."""
    m = Model({"iron": IRON, "wood": WOOD})
    for i in range(7):
        x = -1.5 + 0.5 * i
        m.cylinder("iron", (x, 0.0, 0.0), (x, 0.97, 0.0), 0.018, sides=8)
        m.box("iron", (x - 0.05, 0.0, -0.05), (x + 0.05, 0.02, 0.05))
    for y in (0.35, 0.65):
        m.cylinder("iron", (-1.5, y, 0.0), (1.5, y, 0.0), 0.01, sides=6)
    m.box("wood", (-1.55, 0.97, -0.05), (1.55, 1.03, 0.05))
    return m


def gallery_bench():
    """A plain gallery bench, 2.0 long (X), seat at 0.45, on iron legs; no back."""
    m = Model({"wood": WOOD, "iron": IRON})
    for z in (-0.14, 0.0, 0.14):
        m.box("wood", (-1.0, 0.42, z - 0.065), (1.0, 0.45, z + 0.065))
    for x in (-0.85, 0.85):
        m.box("iron", (x - 0.02, 0.0, -0.17), (x + 0.02, 0.42, -0.14))
        m.box("iron", (x - 0.02, 0.0, 0.14), (x + 0.02, 0.42, 0.17))
        m.box("iron", (x - 0.02, 0.38, -0.17), (x + 0.02, 0.42, 0.17))
    m.box("iron", (-0.85, 0.12, -0.01), (0.85, 0.15, 0.01))
    return m


def office_desk():
    """Vantor's desk, 1.6 x 0.8, top at 0.78 with a leather inlay, two drawer pedestals, and
    papers, a blotter and an inkwell on it; the chair side is -Z."""
    m = Model({"wood": (0.28, 0.16, 0.09), "leather": (0.16, 0.22, 0.15), "paper": (0.8, 0.77, 0.68),
               "ink": (0.05, 0.05, 0.07), "brass": BRASS})
    m.box("wood", (-0.8, 0.74, -0.4), (0.8, 0.78, 0.4))
    m.box("leather", (-0.6, 0.78, -0.3), (0.6, 0.785, 0.28))
    for side in (-1, 1):
        x0, x1 = (-0.78, -0.36) if side < 0 else (0.36, 0.78)
        m.box("wood", (x0, 0.0, -0.38), (x1, 0.74, 0.38))
        for y in (0.08, 0.3, 0.52):
            m.box("wood", (x0 + 0.02, y, -0.395), (x1 - 0.02, y + 0.19, -0.38))
            mid = (x0 + x1) / 2
            m.cylinder("brass", (mid - 0.04, y + 0.1, -0.4), (mid + 0.04, y + 0.1, -0.4), 0.006, sides=6)
    m.box("wood", (-0.36, 0.3, 0.36), (0.36, 0.74, 0.38))  # modesty panel
    for i, (x, z, w, d) in enumerate(((-0.45, -0.1, 0.21, 0.3), (-0.4, -0.05, 0.21, 0.3),
                                      (0.28, 0.05, 0.3, 0.21), (0.05, 0.12, 0.21, 0.3))):
        y = 0.785 + 0.002 * (i + 1)
        m.box("paper", (x - w / 2, y, z - d / 2), (x + w / 2, y + 0.002, z + d / 2))
    m.lathe("ink", [(0.0, 0.785), (0.03, 0.785), (0.03, 0.83), (0.012, 0.845), (0.0, 0.845)],
            (0.55, 0, 0.2), sides=10)
    m.cylinder("brass", (0.6, 0.84, 0.2), (0.66, 0.93, 0.24), 0.003, sides=4)  # the pen
    return m


def filing_cabinet():
    """A steel filing cabinet, 0.48 wide, 0.62 deep, 1.32 high, four drawers facing +Z."""
    m = Model({"steel": (0.4, 0.44, 0.4), "handle": (0.7, 0.7, 0.66), "label": (0.82, 0.8, 0.7)})
    m.box("steel", (-0.24, 0.0, -0.31), (0.24, 1.32, 0.29))
    for k in range(4):
        y0 = 0.04 + k * 0.32
        m.box("steel", (-0.22, y0, 0.29), (0.22, y0 + 0.3, 0.31))
        m.box("handle", (-0.08, y0 + 0.17, 0.31), (0.08, y0 + 0.19, 0.34))
        m.box("label", (-0.05, y0 + 0.22, 0.31), (0.05, y0 + 0.26, 0.315))
    return m


# Act IV: the basement's racks, the laboratory's benches and the great gate.
GLAZE = (0.62, 0.7, 0.68)
TILE_TOP = (0.78, 0.78, 0.74)
STONE = (0.42, 0.41, 0.38)


def lab_bench():
    """A laboratory bench, 1.8 long (X) and 0.7 deep, its tiled top at 0.92, with flasks, a rack
    of test tubes and a retort stand on it; the cupboard doors face +Z."""
    m = Model({"cabinet": PAINTED, "top": TILE_TOP, "iron": IRON, "glass": GLAZE,
               "liquid": (0.35, 0.5, 0.2), "wood": WOOD})
    m.box("cabinet", (-0.88, 0.06, -0.33), (0.88, 0.88, 0.33))
    m.box("iron", (-0.86, 0.0, -0.3), (0.86, 0.06, 0.3))
    m.box("top", (-0.9, 0.88, -0.35), (0.9, 0.92, 0.35))
    for x0 in (-0.84, -0.42, 0.02, 0.44):
        m.box("cabinet", (x0, 0.12, 0.33), (x0 + 0.38, 0.8, 0.345))
        m.cylinder("iron", (x0 + 0.33, 0.6, 0.345), (x0 + 0.33, 0.6, 0.37), 0.01, sides=6)
    # Round-bottomed and conical flasks, half full.
    for x, z, tall in ((-0.62, -0.05, 0.24), (-0.45, 0.08, 0.18), (0.55, -0.1, 0.3)):
        m.lathe("glass", [(0.0, 0.92), (0.07, 0.925), (0.075, 0.96), (0.02, 0.92 + tall),
                          (0.022, 0.93 + tall), (0.0, 0.93 + tall)], (x, 0, z), sides=14)
        m.lathe("liquid", [(0.0, 0.921), (0.068, 0.926), (0.07, 0.95), (0.0, 0.95)], (x, 0, z),
                sides=14)
    # A rack of six test tubes.
    m.box("wood", (-0.15, 0.92, -0.05), (0.15, 0.94, 0.05))
    m.box("wood", (-0.15, 1.02, -0.05), (0.15, 1.04, 0.05))
    for x in (-0.15, 0.13):
        m.box("wood", (x, 0.94, -0.05), (x + 0.02, 1.02, 0.05))
    for i in range(6):
        x = -0.11 + i * 0.044
        m.cylinder("glass", (x, 0.93, 0.0), (x, 1.12, 0.0), 0.011, sides=8)
    # A retort stand with a clamp holding a flask over the bench's end.
    m.box("iron", (0.15, 0.92, -0.25), (0.4, 0.935, -0.1))
    m.cylinder("iron", (0.2, 0.93, -0.18), (0.2, 1.5, -0.18), 0.008, sides=8)
    m.cylinder("iron", (0.2, 1.3, -0.18), (0.32, 1.3, -0.18), 0.006, sides=6)
    m.lathe("glass", [(0.0, 1.2), (0.06, 1.22), (0.065, 1.27), (0.02, 1.32), (0.02, 1.42),
                      (0.0, 1.42)], (0.34, 0, -0.18), sides=14)
    return m


def storage_rack():
    """An iron storage rack, 1.2 long (X), 0.45 deep, 2.0 high, four shelves of boxes and
    bundled files; open to +Z."""
    m = Model({"iron": RUST, "box": (0.45, 0.38, 0.28), "file": (0.55, 0.52, 0.45)})
    for x in (-0.6, 0.58):
        for z in (-0.22, 0.2):
            m.box("iron", (x, 0.0, z), (x + 0.025, 2.0, z + 0.025))
    for i in range(4):
        y = 0.12 + i * 0.58
        m.box("iron", (-0.6, y, -0.22), (0.6, y + 0.025, 0.225))
        x, k = -0.56, i * 5
        while x < 0.45:
            k += 1
            w = 0.18 + 0.06 * ((k * 7) % 3)
            h = 0.2 + 0.08 * ((k * 5) % 3)
            if k % 4:
                m.box("box" if k % 2 else "file", (x, y + 0.025, -0.18), (x + w, y + 0.025 + h, 0.17))
            x += w + 0.03
    return m


def iron_gate_leaf():
    """One leaf of the great gate, 1.25 wide (+X from its hinge at the origin), 2.9 high:
    square bars with spear tips, three rails, scrolls along the top rail."""
    m = Model({"iron": (0.16, 0.16, 0.17), "rust": RUST})
    w = 1.25
    m.box("iron", (0.0, 0.0, -0.04), (0.06, 2.9, 0.04))  # the hinge stile
    m.box("iron", (w - 0.05, 0.0, -0.035), (w, 2.7, 0.035))  # the meeting stile
    for y in (0.15, 1.2, 2.3):
        m.box("rust" if y < 1 else "iron", (0.0, y, -0.03), (w, y + 0.06, 0.03))
    for i in range(1, 12):
        x = i * w / 12
        top = 2.6 + 0.25 * math.sin(math.pi * i / 12)
        m.box("iron", (x - 0.012, 0.0, -0.012), (x + 0.012, top, 0.012))
        m.lathe("iron", [(0.0, top), (0.03, top + 0.02), (0.0, top + 0.14)], (x, 0, 0), sides=4)
    for i in range(6):
        cx = (i + 0.5) * w / 6
        for k in range(8):
            t0, t1 = math.pi * k / 8, math.pi * (k + 1) / 8
            p0 = (cx + 0.09 * math.cos(t0), 2.36 + 0.09 * math.sin(t0), 0.0)
            p1 = (cx + 0.09 * math.cos(t1), 2.36 + 0.09 * math.sin(t1), 0.0)
            m.cylinder("iron", p0, p1, 0.008, sides=4, caps=False)
    # Hinge knuckles on the stile.
    for y in (0.4, 2.5):
        m.cylinder("rust", (0.0, y - 0.08, 0.0), (0.0, y + 0.08, 0.0), 0.045, sides=10)
    return m


def gate_pillars():
    """Two stone pillars 2.9 apart (centres at X = +-1.45) with caps and balls, 3.3 high, and
    the arch of iron between them."""
    m = Model({"stone": STONE, "iron": (0.16, 0.16, 0.17)})
    for x in (-1.45, 1.45):
        m.box("stone", (x - 0.2, 0.0, -0.2), (x + 0.2, 3.0, 0.2))
        m.box("stone", (x - 0.25, 3.0, -0.25), (x + 0.25, 3.1, 0.25))
        m.lathe("stone", [(0.0, 3.1), (0.08, 3.12), (0.14, 3.2), (0.12, 3.3), (0.0, 3.34)],
                (x, 0, 0), sides=12)
    for k in range(16):
        t0, t1 = math.pi * k / 16, math.pi * (k + 1) / 16
        p0 = (-1.25 * math.cos(t0), 3.0 + 0.35 * math.sin(t0), 0.0)
        p1 = (-1.25 * math.cos(t1), 3.0 + 0.35 * math.sin(t1), 0.0)
        m.cylinder("iron", p0, p1, 0.025, sides=6)
    return m


PIECES.update({
    "bath_tub": bath_tub,
    "tiled_pool": tiled_pool,
    "gallery_rail": gallery_rail,
    "gallery_bench": gallery_bench,
    "office_desk": office_desk,
    "filing_cabinet": filing_cabinet,
    "lab_bench": lab_bench,
    "storage_rack": storage_rack,
    "iron_gate_leaf": iron_gate_leaf,
    "gate_pillars": gate_pillars,
})


# --- The greenhouse to the pharmacy (rooms 9 to 16) -------------------------------------------

TERRACOTTA = (0.5, 0.27, 0.17)
WITHERED = (0.27, 0.24, 0.11)
STEEL = (0.46, 0.48, 0.47)
PAPER = (0.76, 0.72, 0.6)
CARDBOARD = (0.42, 0.32, 0.2)
VELVET = (0.36, 0.06, 0.07)
LAMP_ENAMEL = (0.72, 0.74, 0.7)


def _surface(m, part, nx, nz, x0, x1, z0, z1, height):
    """A smooth sheet over x0..x1, z0..z1 whose height is height(x, z); faces up."""
    pos, nor, tex, tri = m.parts[part]
    base = len(pos)
    e = 1e-3
    for j in range(nz + 1):
        for i in range(nx + 1):
            x = x0 + (x1 - x0) * i / nx
            z = z0 + (z1 - z0) * j / nz
            y = height(x, z)
            dx = (height(x + e, z) - height(x - e, z)) / (2 * e)
            dz = (height(x, z + e) - height(x, z - e)) / (2 * e)
            pos.append((x, y, z))
            nor.append(_normalise((-dx, 1.0, -dz)))
            tex.append((x - x0, z - z0))
    row = nx + 1
    for j in range(nz):
        for i in range(nx):
            a, b = base + j * row + i, base + j * row + i + 1
            c, d = b + row, a + row
            tri += [a, d, c, a, c, b]


def _wave(k, salt=0):
    """A fixed, chance-looking number in 0..1 for the k-th item (no random module: same bytes)."""
    return (math.sin(k * 12.9898 + salt * 78.233) * 43758.5453) % 1.0


def glass_wall():
    """A greenhouse's glazed wall, 6 wide and 3.1 high on a 0.5 knee wall, facing +Z; one pane
    is gone and another cracked to a stump."""
    m = Model({"iron": (0.2, 0.22, 0.21), "glass": (0.2, 0.27, 0.3), "wall": (0.36, 0.33, 0.29)})
    m.box("wall", (-3.0, 0.0, -0.12), (3.0, 0.5, 0.06))
    m.box("wall", (-3.0, 0.5, -0.12), (3.0, 0.56, 0.1))
    cols = 8
    for i in range(cols + 1):
        x = -3.0 + 6.0 * i / cols
        m.box("iron", (x - 0.025, 0.56, -0.03), (x + 0.025, 3.1, 0.03))
    for y in (1.45, 2.3, 3.05):
        m.box("iron", (-3.0, y - 0.02, -0.03), (3.0, y + 0.02, 0.03))
    rows = ((0.56, 1.43), (1.47, 2.28), (2.32, 3.03))
    for i in range(cols):
        xa, xb = -3.0 + 6.0 * i / cols + 0.025, -3.0 + 6.0 * (i + 1) / cols - 0.025
        for j, (ya, yb) in enumerate(rows):
            if (i, j) == (2, 1):
                continue  # broken out
            if (i, j) == (5, 0):
                # A stump of glass left in the frame, jagged at the top.
                m.quad("glass", (xa, ya, 0.0), (xb, ya, 0.0), (xb, ya + 0.35, 0.0), (xa, ya + 0.6, 0.0),
                       (0, 0, 1))
                m.quad("glass", (xb, ya, 0.0), (xa, ya, 0.0), (xa, ya + 0.6, 0.0), (xb, ya + 0.35, 0.0),
                       (0, 0, -1))
                continue
            m.box("glass", (xa, ya, -0.004), (xb, yb, 0.004))
    return m


def plant_table():
    """A slatted potting table, 0.8 wide (X), 3.6 long (Z), 0.8 high, with a shelf under it."""
    m = Model({"wood": (0.3, 0.22, 0.14)})
    for i in range(6):
        x = -0.4 + 0.8 * (i + 0.5) / 6
        m.box("wood", (x - 0.055, 0.76, -1.8), (x + 0.055, 0.8, 1.8))
    for x in (-0.36, 0.36):
        for z in (-1.7, 0.0, 1.7):
            m.box("wood", (x - 0.03, 0.0, z - 0.03), (x + 0.03, 0.76, z + 0.03))
        m.box("wood", (x - 0.02, 0.66, -1.8), (x + 0.02, 0.76, 1.8))
    for i in range(3):
        x = -0.36 + 0.72 * (i + 0.5) / 3
        m.box("wood", (x - 0.1, 0.18, -1.7), (x + 0.1, 0.2, 1.7))
    return m


def plant_pot():
    """A terracotta pot, 0.26 across, with what is left of its plant: dry stalks and leaves."""
    m = Model({"pot": TERRACOTTA, "plant": WITHERED})
    m.lathe("pot", [(0.0, 0.0), (0.09, 0.0), (0.12, 0.2), (0.135, 0.2), (0.135, 0.24),
                    (0.115, 0.24), (0.11, 0.22)], sides=14)
    m.lathe("plant", [(0.0, 0.2), (0.11, 0.2), (0.0, 0.205)], sides=12)  # dry soil
    for k in range(6):
        t = 2 * math.pi * k / 6 + 0.4
        lean = 0.05 + 0.1 * _wave(k, 1)
        top = (lean * math.cos(t), 0.45 + 0.2 * _wave(k, 2), lean * math.sin(t))
        m.cylinder("plant", (0.0, 0.2, 0.0), top, 0.004, sides=4, caps=False)
        # A leaf hanging off the top of the stalk.
        d = (0.07 * math.cos(t), -0.08, 0.07 * math.sin(t))
        a = top
        b = (top[0] + d[0], top[1] + d[1], top[2] + d[2])
        s = (-0.02 * math.sin(t), 0.0, 0.02 * math.cos(t))
        m.quad("plant", (a[0] - s[0], a[1], a[2] - s[2]), (a[0] + s[0], a[1], a[2] + s[2]), b, b,
               (0, 1, 0))
    return m


def dead_shrub():
    """A rose bush that died in its tub: a tangle of bare canes, a few dry heads; 0.9 high."""
    m = Model({"cane": (0.22, 0.17, 0.1), "head": (0.3, 0.08, 0.08)})
    for k in range(14):
        t = 2 * math.pi * _wave(k, 3)
        r = 0.15 + 0.3 * _wave(k, 4)
        mid = (0.5 * r * math.cos(t), 0.45 + 0.2 * _wave(k, 5), 0.5 * r * math.sin(t))
        tip = (r * math.cos(t + 0.3), 0.6 + 0.35 * _wave(k, 6), r * math.sin(t + 0.3))
        m.cylinder("cane", (0.0, 0.0, 0.0), mid, 0.008, sides=4, caps=False)
        m.cylinder("cane", mid, tip, 0.006, sides=4, caps=False)
        if k % 3 == 0:
            m.lathe("head", [(0.0, -0.02), (0.03, 0.0), (0.02, 0.02), (0.0, 0.025)], tip, sides=6)
    return m


def filing_cabinets(open_drawer=None):
    """Four steel filing cabinets side by side, 2.9 long (X), 0.62 deep, 1.32 high, drawers to
    +Z, box files on top; `open_drawer` (cabinet, drawer) is left pulled out, files in it."""
    m = Model({"steel": (0.36, 0.4, 0.37), "handle": (0.62, 0.6, 0.55), "label": PAPER,
               "files": CARDBOARD})
    for c in range(4):
        x0 = -1.45 + c * 0.725
        x1 = x0 + 0.72
        m.box("steel", (x0, 0.0, -0.31), (x1, 1.32, 0.29))
        for d in range(4):
            y0 = 0.05 + d * 0.315
            out = 0.38 if open_drawer == (c, d) else 0.0
            z = 0.29 + out
            if out:
                m.box("steel", (x0 + 0.04, y0 + 0.02, 0.29), (x1 - 0.04, y0 + 0.24, z))
                for k in range(9):
                    zk = 0.32 + k * 0.035
                    lift = 0.02 * _wave(k, 7)
                    m.box("label" if k % 3 else "files", (x0 + 0.06, y0 + 0.05, zk),
                          (x1 - 0.06, y0 + 0.27 + lift, zk + 0.006))
            m.box("steel", (x0 + 0.02, y0, z), (x1 - 0.02, y0 + 0.295, z + 0.02))
            xm = (x0 + x1) / 2
            m.box("handle", (xm - 0.09, y0 + 0.17, z + 0.02), (xm + 0.09, y0 + 0.19, z + 0.045))
            m.box("handle", (xm - 0.06, y0 + 0.22, z + 0.02), (xm + 0.06, y0 + 0.27, z + 0.025))
            m.box("label", (xm - 0.05, y0 + 0.225, z + 0.025), (xm + 0.05, y0 + 0.265, z + 0.027))
    # Box files and folders on top, some leaning.
    x = -1.4
    k = 0
    while x < 1.3:
        k += 1
        w = 0.07 + 0.05 * _wave(k, 8)
        if _wave(k, 9) < 0.8:
            m.box("files", (x, 1.32, -0.22), (x + w, 1.6 + 0.06 * _wave(k, 10), 0.12))
        x += w + 0.01
    return m


def filing_cabinets_open():
    return filing_cabinets(open_drawer=(1, 2))


def paper_stack():
    """Folders and loose sheets piled askew on a desk, 0.45 x 0.32, about 0.1 high."""
    m = Model({"folder": (0.55, 0.45, 0.28), "paper": PAPER})
    y = 0.0
    for k in range(8):
        t = (_wave(k, 11) - 0.5) * 0.5
        c, s = math.cos(t), math.sin(t)
        hx, hz = 0.2, 0.14
        th = 0.012 if k % 2 else 0.004
        part = "folder" if k % 2 else "paper"
        ox, oz = 0.03 * (_wave(k, 12) - 0.5), 0.03 * (_wave(k, 13) - 0.5)
        corners = [(ox + c * px - s * pz, oz + s * px + c * pz)
                   for px, pz in ((-hx, -hz), (hx, -hz), (hx, hz), (-hx, hz))]
        top = y + th
        a, b, cc, d = [(px, top, pz) for px, pz in corners]
        m.quad(part, d, cc, b, a, (0, 1, 0))
        for (p0, p1) in zip(corners, corners[1:] + corners[:1]):
            n = _normalise((p1[1] - p0[1], 0.0, -(p1[0] - p0[0])))
            m.quad(part, (p1[0], y, p1[1]), (p0[0], y, p0[1]), (p0[0], top, p0[1]),
                   (p1[0], top, p1[1]), (n[0], 0, n[2]))
        y = top
    return m


def scattered_papers():
    """Two dozen sheets thrown across a floor, 1.8 x 1.2, lying flat just above it."""
    m = Model({"paper": PAPER})
    for k in range(24):
        cx, cz = 1.8 * (_wave(k, 14) - 0.5), 1.2 * (_wave(k, 15) - 0.5)
        t = 2 * math.pi * _wave(k, 16)
        c, s = math.cos(t), math.sin(t)
        y = 0.002 + 0.0008 * k
        pts = [(cx + c * px - s * pz, y, cz + s * px + c * pz)
               for px, pz in ((-0.105, -0.148), (0.105, -0.148), (0.105, 0.148), (-0.105, 0.148))]
        m.quad("paper", pts[3], pts[2], pts[1], pts[0], (0, 1, 0))
    return m


def pendant_lamp():
    """An enamel shade, 0.34 across, its top at the origin, with its bulb under it."""
    m = Model({"shade": LAMP_ENAMEL, "bulb": (0.95, 0.85, 0.6)})
    m.lathe("shade", [(0.02, 0.0), (0.04, -0.03), (0.06, -0.09), (0.17, -0.18), (0.16, -0.185),
                      (0.05, -0.095), (0.03, -0.035), (0.0, -0.03)], sides=18)
    m.lathe("bulb", [(0.0, -0.1), (0.035, -0.12), (0.04, -0.15), (0.025, -0.18), (0.0, -0.185)],
            sides=10)
    return m


def tube_lamp():
    """A ceiling fitting of two fluorescent tubes, 1.25 long (X), hanging from the origin."""
    m = Model({"housing": (0.55, 0.56, 0.54), "tube": (0.85, 0.9, 0.88)})
    m.box("housing", (-0.62, -0.06, -0.1), (0.62, 0.0, 0.1))
    for z in (-0.05, 0.05):
        m.cylinder("tube", (-0.6, -0.08, z), (0.6, -0.08, z), 0.016, sides=8)
    for x in (-0.61, 0.61):
        m.box("housing", (x - 0.01, -0.1, -0.09), (x + 0.01, -0.06, 0.09))
    return m


def desk_lamp():
    """A jointed desk lamp, its shade looking down ahead (+Z); 0.45 high."""
    m = Model({"metal": (0.2, 0.26, 0.22), "bulb": (0.95, 0.85, 0.6)})
    m.lathe("metal", [(0.0, 0.0), (0.09, 0.0), (0.09, 0.02), (0.03, 0.035), (0.0, 0.035)], sides=16)
    m.cylinder("metal", (0.0, 0.03, 0.0), (0.0, 0.28, -0.08), 0.009, sides=6)
    m.cylinder("metal", (0.0, 0.28, -0.08), (0.0, 0.4, 0.12), 0.008, sides=6)
    m.lathe("metal", [(0.02, 0.0), (0.05, -0.04), (0.08, -0.1), (0.075, -0.1), (0.0, -0.02)],
            (0.0, 0.42, 0.15), sides=14)
    m.lathe("bulb", [(0.0, -0.05), (0.03, -0.07), (0.0, -0.09)], (0.0, 0.42, 0.15), sides=8)
    return m


def radio_set():
    """A valve radio in a wooden case, 0.6 x 0.45 x 0.35, its front (+Z) with a long dial
    window, a grille, a meter and knobs."""
    m = Model({"case": (0.3, 0.2, 0.12), "panel": (0.08, 0.08, 0.07), "dial": (0.7, 0.55, 0.3),
               "knobs": (0.55, 0.45, 0.22)})
    m.box("case", (-0.3, 0.0, -0.175), (0.3, 0.45, 0.175))
    m.box("panel", (-0.27, 0.03, 0.175), (0.27, 0.42, 0.182))
    m.box("dial", (-0.15, 0.23, 0.182), (0.15, 0.31, 0.186))
    for i in range(9):
        y = 0.07 + i * 0.016
        m.box("case", (-0.24, y, 0.182), (-0.04, y + 0.008, 0.188))
    m.lathe("dial", [(0.0, 0.0), (0.045, 0.0), (0.045, 0.004), (0.0, 0.004)], (0, 0, 0), sides=12)
    for x in (-0.2, -0.07, 0.07, 0.2):
        m.cylinder("knobs", (x, 0.36, 0.182), (x, 0.36, 0.21), 0.022, sides=12)
    m.cylinder("knobs", (0.15, 0.12, 0.182), (0.15, 0.12, 0.215), 0.035, sides=14)
    m.box("panel", (0.04, 0.08, 0.182), (0.24, 0.17, 0.19))
    # The aerial lead out of the back.
    m.cylinder("knobs", (0.2, 0.4, -0.175), (0.25, 0.9, -0.2), 0.004, sides=4, caps=False)
    return m


def cable_reel():
    """A wooden cable drum stood on end, 0.6 across, 0.3 high, its cable run out across the floor."""
    m = Model({"wood": (0.34, 0.25, 0.15), "cable": (0.06, 0.06, 0.06)})
    for y0 in (0.0, 0.27):
        m.lathe("wood", [(0.0, y0), (0.3, y0), (0.3, y0 + 0.03), (0.0, y0 + 0.03)], sides=20)
    m.lathe("cable", [(0.22, 0.03), (0.23, 0.15), (0.22, 0.27)], sides=20)
    m.cylinder("cable", (0.22, 0.2, 0.0), (0.55, 0.02, 0.3), 0.012, sides=6, caps=False)
    m.cylinder("cable", (0.55, 0.02, 0.3), (1.1, 0.01, 0.1), 0.012, sides=6, caps=False)
    return m


def autopsy_table():
    """A steel table on a pedestal, 0.8 x 2.0, top at 0.9, a lip round it and a drain at the
    foot (-Z)."""
    m = Model({"steel": (0.55, 0.57, 0.58), "drain": (0.05, 0.05, 0.05)})
    m.box("steel", (-0.4, 0.84, -1.0), (0.4, 0.88, 1.0))
    for x0, x1, z0, z1 in ((-0.4, -0.36, -1.0, 1.0), (0.36, 0.4, -1.0, 1.0),
                           (-0.36, 0.36, -1.0, -0.96), (-0.36, 0.36, 0.96, 1.0)):
        m.box("steel", (x0, 0.88, z0), (x1, 0.92, z1))
    m.lathe("steel", [(0.0, 0.0), (0.3, 0.0), (0.3, 0.04), (0.1, 0.06), (0.09, 0.84), (0.0, 0.84)],
            (0, 0, 0.1), sides=16)
    m.lathe("drain", [(0.0, 0.881), (0.04, 0.881), (0.0, 0.882)], (0, 0, -0.88), sides=10)
    m.cylinder("steel", (0.0, 0.84, -0.88), (0.0, 0.5, -0.88), 0.02, sides=8)
    m.cylinder("steel", (0.0, 0.5, -0.88), (0.0, 0.45, 0.05), 0.02, sides=8)
    return m


def covered_body():
    """A sheet over someone on a table, 0.72 x 1.9: head at +Z, the feet up at -Z, the cloth
    hanging over the sides; its bottom at the origin."""
    m = Model({"sheet": (0.78, 0.77, 0.72)})

    def bump(x, z, cx, cz, rx, rz, h):
        d = ((x - cx) / rx) ** 2 + ((z - cz) / rz) ** 2
        return h * math.exp(-2.5 * d)

    def height(x, z):
        body = max(bump(x, z, 0, 0.72, 0.11, 0.12, 0.16), bump(x, z, 0, 0.3, 0.22, 0.3, 0.17),
                   bump(x, z, 0, -0.2, 0.19, 0.3, 0.12),
                   bump(x, z, -0.08, -0.6, 0.08, 0.35, 0.09), bump(x, z, 0.08, -0.6, 0.08, 0.35, 0.09),
                   bump(x, z, -0.08, -0.88, 0.06, 0.06, 0.15), bump(x, z, 0.08, -0.88, 0.06, 0.06, 0.15))
        edge = max(0.0, abs(x) - 0.36)
        return 0.01 + body - 2.0 * edge + 0.006 * math.sin(x * 40 + z * 9)

    _surface(m, "sheet", 18, 40, -0.44, 0.44, -0.98, 0.98, height)
    return m


def instrument_trolley():
    """A steel trolley, 0.6 x 0.4, 0.85 high, two trays; on the top one a bowl and tools."""
    m = Model({"steel": (0.5, 0.52, 0.52), "tools": (0.7, 0.7, 0.68)})
    for x in (-0.28, 0.28):
        for z in (-0.18, 0.18):
            m.cylinder("steel", (x, 0.06, z), (x, 0.85, z), 0.012, sides=6)
            m.cylinder("steel", (x - 0.02, 0.03, z), (x + 0.02, 0.03, z), 0.03, sides=8)
    for y in (0.3, 0.83):
        m.box("steel", (-0.3, y, -0.2), (0.3, y + 0.015, 0.2))
        m.box("steel", (-0.3, y + 0.015, -0.2), (0.3, y + 0.04, -0.19))
        m.box("steel", (-0.3, y + 0.015, 0.19), (0.3, y + 0.04, 0.2))
    m.lathe("tools", [(0.0, 0.845), (0.05, 0.845), (0.09, 0.89), (0.085, 0.89), (0.0, 0.85)],
            (0.12, 0, 0.0), sides=14)
    for k in range(5):
        z = -0.12 + 0.05 * k
        m.box("tools", (-0.25, 0.845, z - 0.006), (-0.25 + 0.16 + 0.03 * _wave(k, 17), 0.852,
                                                     z + 0.006))
    return m


def stage():
    """A theatre stage, 7 wide (X), 2.5 deep, 0.8 high, boards on top, its front to -Z with
    footlight hoods along the edge and steps down on the east side."""
    m = Model({"boards": (0.32, 0.22, 0.13), "front": (0.18, 0.08, 0.07), "brass": BRASS})
    for i in range(25):
        z0 = -1.25 + 2.5 * i / 25
        m.box("boards", (-3.5, 0.76, z0 + 0.004), (3.5, 0.8 - 0.003 * (i % 3), z0 + 0.1))
    m.box("front", (-3.5, 0.0, -1.25), (3.5, 0.76, 1.25))
    m.box("front", (-3.55, 0.72, -1.3), (3.55, 0.8, -1.22))  # the apron's nosing
    for i in range(9):
        x = -3.2 + 6.4 * i / 8
        m.box("brass", (x - 0.12, 0.8, -1.24), (x + 0.12, 0.86, -1.16))
        m.quad("brass", (x - 0.12, 0.86, -1.16), (x + 0.12, 0.86, -1.16), (x + 0.12, 0.92, -1.24),
               (x - 0.12, 0.92, -1.24), (0, 0.8, 0.6))
    for k in range(4):
        y = 0.2 * (k + 1)
        z0 = -1.25 - 0.3 * (4 - k) + 0.3
        m.box("boards", (2.4, 0.0, z0 - 0.3), (3.2, y, z0))
    return m


def curtain():
    """A heavy stage curtain in folds, 1.8 wide, 3.6 high, hanging from its top edge at the
    origin, its face to -Z; the hem sags and the folds deepen towards the floor."""
    m = Model({"velvet": VELVET})

    def depth(x, y):
        fall = 1.0 + 0.6 * (-y / 3.6)
        return 0.07 * fall * math.sin(x * 11.0) + 0.02 * math.sin(x * 29.0 + 1.3)

    pos, nor, tex, tri = m.parts["velvet"]
    nx, ny = 48, 12
    base = len(pos)
    for j in range(ny + 1):
        for i in range(nx + 1):
            x = -0.9 + 1.8 * i / nx
            y = -3.6 * j / ny
            if j == ny:
                y += 0.05 * math.sin(x * 11.0)
            z = depth(x, y)
            e = 1e-3
            dz = (depth(x + e, y) - depth(x - e, y)) / (2 * e)
            pos.append((x, y, -z))
            nor.append(_normalise((-dz, 0.0, -1.0)))
            tex.append((x, -y))
    row = nx + 1
    for j in range(ny):
        for i in range(nx):
            a, b = base + j * row + i, base + j * row + i + 1
            c, d = b + row, a + row
            tri += [a, b, c, a, c, d]
    return m


def theatre_seats(seats=8, folded=(2, 6), broken=4):
    """A row of folding seats, 0.6 apart along X and centred, backs to -Z: worn plush on iron
    standards; the `folded` ones are tipped up and the `broken` one has lost its back."""
    m = Model({"plush": VELVET, "iron": (0.16, 0.15, 0.14)})
    half = 0.3 * seats
    for i in range(seats + 1):
        x = -half + 0.6 * i
        m.box("iron", (x - 0.025, 0.0, -0.3), (x + 0.025, 0.62, 0.2))
        m.box("iron", (x - 0.04, 0.6, -0.25), (x + 0.04, 0.64, 0.15))
    for i in range(seats):
        x0, x1 = -half + 0.6 * i + 0.03, -half + 0.6 * (i + 1) - 0.03
        if i in folded:
            m.box("plush", (x0, 0.3, -0.14), (x1, 0.75, -0.06))  # folded up
        else:
            m.box("plush", (x0, 0.38, -0.16), (x1, 0.46, 0.24))
        if i != broken:
            m.box("plush", (x0, 0.48, -0.3), (x1, 1.0, -0.2))
    return m


def theatre_seats_four():
    """Four seats, 2.4 long: one side of a row split by the aisle."""
    return theatre_seats(4, folded=(1,), broken=3)


def archive_shelf():
    """Open steel shelving, 0.5 deep (Z), 1.1 long (X), 2.2 high, five shelves, open to +Z."""
    m = Model({"steel": (0.38, 0.39, 0.37)})
    for x in (-0.55, 0.53):
        for z in (-0.25, 0.23):
            m.box("steel", (x, 0.0, z), (x + 0.02, 2.2, z + 0.02))
    for i in range(5):
        y = 0.1 + i * 0.5
        m.box("steel", (-0.55, y, -0.25), (0.55, y + 0.02, 0.25))
        m.box("steel", (-0.55, y - 0.04, 0.23), (0.55, y + 0.02, 0.25))
    for z in (-0.25, 0.23):
        m.cylinder("steel", (-0.54, 0.2, z + 0.01), (0.54, 2.0, z + 0.01), 0.005, sides=4)
    return m


def archive_boxes():
    """Archive boxes on the shelves of archive_shelf, gaps where some were taken, a few pulled
    out askew, a label on each box's end (+Z)."""
    m = Model({"boxes": CARDBOARD, "labels": PAPER})
    k = 0
    for i in range(4):
        y = 0.12 + i * 0.5
        x = -0.52
        while x < 0.45:
            k += 1
            w = 0.12 + 0.05 * _wave(k, 18)
            if _wave(k, 19) > 0.18:
                out = 0.12 * _wave(k, 20) if _wave(k, 21) > 0.8 else 0.0
                h = 0.3 + 0.04 * _wave(k, 22)
                m.box("boxes", (x, y, -0.21 + out), (x + w, y + h, 0.19 + out))
                m.box("labels", (x + 0.02, y + h * 0.55, 0.19 + out),
                      (x + w - 0.02, y + h * 0.8, 0.193 + out))
            x += w + 0.008
    return m


def coal_heap():
    """A heap of coal against a wall, 1.4 x 1.0, 0.6 high, lumpy."""
    m = Model({"coal": (0.05, 0.05, 0.055)})

    def height(x, z):
        base = 0.6 * max(0.0, 1.0 - (x / 0.7) ** 2 - ((z - 0.5) / 1.0) ** 2)
        lumps = 0.03 * math.sin(x * 23.0) * math.sin(z * 19.0) + 0.02 * math.sin(x * 41.0 + z * 37.0)
        return max(0.0, base + (lumps if base > 0 else 0.0)) - 0.01

    _surface(m, "coal", 20, 16, -0.7, 0.7, -0.5, 0.5, height)
    return m


def pharmacy_shelf():
    """A wooden dispensary shelf unit, 1.2 wide (X), 0.3 deep, 2.2 high, open to +Z, its four
    shelves crowded with brown and blue bottles; a few fallen over."""
    m = Model({"wood": (0.3, 0.2, 0.12), "brown": (0.28, 0.12, 0.04), "blue": (0.1, 0.17, 0.32),
               "labels": PAPER})
    m.box("wood", (-0.6, 0.0, -0.15), (-0.57, 2.2, 0.15))
    m.box("wood", (0.57, 0.0, -0.15), (0.6, 2.2, 0.15))
    m.box("wood", (-0.57, 0.0, -0.15), (0.57, 2.2, -0.14))
    m.box("wood", (-0.6, 2.16, -0.15), (0.6, 2.22, 0.17))
    k = 0
    for i in range(5):
        y = 0.08 + i * 0.45
        m.box("wood", (-0.57, y - 0.025, -0.14), (0.57, y, 0.15))
        if i == 0:
            m.box("wood", (-0.57, 0.0, 0.13), (0.57, 0.08, 0.15))  # the plinth
            continue
        x = -0.54
        while x < 0.5:
            k += 1
            r = 0.03 + 0.015 * _wave(k, 23)
            h = 0.12 + 0.1 * _wave(k, 24)
            glass = "brown" if _wave(k, 25) > 0.4 else "blue"
            gap = _wave(k, 26) < 0.15
            if not gap and _wave(k, 27) > 0.93:
                # Fallen over, rolled to the shelf's front.
                m.cylinder(glass, (x, y + r, 0.06), (x + h, y + r, 0.03), r, sides=8)
                x += h + 0.02
                continue
            if not gap:
                cx = x + r
                m.lathe(glass, [(0.0, 0.0), (r, 0.0), (r, h * 0.75), (r * 0.4, h * 0.85),
                                (r * 0.4, h), (0.0, h)], (cx, y, 0.02), sides=8)
                m.box("labels", (cx - r * 0.7, y + h * 0.25, 0.02 + r - 0.002),
                      (cx + r * 0.7, y + h * 0.55, 0.02 + r + 0.002))
            x += 2 * r + 0.015
    return m


def apothecary_jar():
    """A lidded glass jar, 0.2 across, 0.32 high."""
    m = Model({"glass": (0.3, 0.38, 0.36)})
    m.lathe("glass", [(0.0, 0.0), (0.09, 0.0), (0.1, 0.03), (0.1, 0.22), (0.07, 0.25),
                      (0.07, 0.27), (0.08, 0.27), (0.06, 0.29), (0.02, 0.3), (0.025, 0.32),
                      (0.0, 0.325)], sides=16)
    return m


def dispensary_counter():
    """A dispensing counter, 3.2 long (X), 0.9 deep, 0.94 high, a pale stone top and a wall of
    small drawers on its front (+Z), one pulled out."""
    m = Model({"wood": (0.32, 0.22, 0.13), "top": (0.62, 0.6, 0.55), "brass": BRASS})
    m.box("top", (-1.62, 0.9, -0.47), (1.62, 0.94, 0.47))
    m.box("wood", (-1.6, 0.0, -0.45), (1.6, 0.9, 0.4))
    for c in range(10):
        for r in range(3):
            x0 = -1.55 + c * 0.31
            y0 = 0.08 + r * 0.27
            out = 0.18 if (c, r) == (6, 1) else 0.0
            m.box("wood", (x0, y0, 0.4), (x0 + 0.29, y0 + 0.25, 0.42 + out))
            m.cylinder("brass", (x0 + 0.145, y0 + 0.15, 0.42 + out),
                       (x0 + 0.145, y0 + 0.15, 0.44 + out), 0.012, sides=6)
    return m


def medicine_cabinet():
    """A white enamel wall cabinet, 0.8 wide, 1.1 high, 0.28 deep, centred on its origin, its
    glass doors to +Z with bottles behind them; hung on the wall behind (-Z)."""
    m = Model({"enamel": LAMP_ENAMEL, "glass": (0.2, 0.25, 0.26), "bottles": (0.3, 0.14, 0.06)})
    m.box("enamel", (-0.4, -0.55, -0.14), (0.4, 0.55, 0.12))
    for x0, x1 in ((-0.4, -0.01), (0.01, 0.4)):
        m.box("enamel", (x0, -0.55, 0.12), (x1, 0.55, 0.14))
    for x0, x1 in ((-0.36, -0.04), (0.04, 0.36)):
        m.box("glass", (x0, -0.1, 0.14), (x1, 0.5, 0.142))
    k = 0
    for y in (0.0, 0.28):
        x = -0.34
        while x < 0.3:
            k += 1
            r = 0.025 + 0.01 * _wave(k, 28)
            h = 0.1 + 0.08 * _wave(k, 29)
            m.lathe("bottles", [(0.0, 0.0), (r, 0.0), (r, h * 0.8), (r * 0.4, h), (0.0, h)],
                    (x + r, y, 0.12), sides=8)
            x += 2 * r + 0.02
    m.box("enamel", (-0.1, -0.35, 0.14), (0.1, -0.33, 0.16))
    return m


def puddle(lobes=((3, 0.16, 1.0), (5, 0.1, 2.0), (7, 0.05, 0.5))):
    """Standing water, about 1 across (scaled to its place): a flat blob with a ragged edge,
    just above the floor; UVs in metres for the ripples."""
    m = Model({"water": (0.35, 0.42, 0.5)})
    sides = 32
    top = 1.0 + sum(a for _, a, _ in lobes)
    rim = []
    for i in range(sides):
        t = 2 * math.pi * i / sides
        r = 0.5 * (1.0 + sum(a * math.sin(k * t + p) for k, a, p in lobes)) / top
        rim.append((r * math.cos(t), 0.0, r * math.sin(t)))
    for i in range(sides):
        a, b = rim[i], rim[(i + 1) % sides]
        # Counter-clockwise seen from above.
        m.quad("water", (0.0, 0.0, 0.0), b, a, a, (0, 1, 0),
               ((0.5, 0.5), (b[0] + 0.5, b[2] + 0.5), (a[0] + 0.5, a[2] + 0.5),
                (a[0] + 0.5, a[2] + 0.5)))
    return m


def puddle_long():
    """A longer, narrower run of water with a different edge."""
    return puddle(((2, 0.2, 0.3), (4, 0.12, 1.7), (9, 0.04, 0.9)))


def ghost_light():
    """The bare bulb a theatre leaves burning on its empty stage: a caged bulb on a pole on three
    feet, 1.7 high."""
    m = Model({"iron": (0.12, 0.12, 0.11), "bulb": (0.95, 0.88, 0.7)})
    for i in range(3):
        t = 2 * math.pi * i / 3
        m.cylinder("iron", (0.0, 0.12, 0.0), (0.3 * math.cos(t), 0.0, 0.3 * math.sin(t)), 0.012,
                   sides=6)
    m.cylinder("iron", (0.0, 0.0, 0.0), (0.0, 1.55, 0.0), 0.015, sides=8)
    m.lathe("bulb", [(0.0, 1.56), (0.03, 1.58), (0.045, 1.62), (0.03, 1.67), (0.0, 1.68)], sides=12)
    for i in range(6):
        t = 2 * math.pi * i / 6
        x, z = 0.07 * math.cos(t), 0.07 * math.sin(t)
        m.cylinder("iron", (0.0, 1.54, 0.0), (x, 1.6, z), 0.004, sides=4, caps=False)
        m.cylinder("iron", (x, 1.6, z), (0.0, 1.71, 0.0), 0.004, sides=4, caps=False)
    return m


PIECES.update({
    "glass_wall": glass_wall,
    "plant_table": plant_table,
    "plant_pot": plant_pot,
    "dead_shrub": dead_shrub,
    "filing_cabinets": filing_cabinets,
    "filing_cabinets_open": filing_cabinets_open,
    "paper_stack": paper_stack,
    "scattered_papers": scattered_papers,
    "pendant_lamp": pendant_lamp,
    "tube_lamp": tube_lamp,
    "desk_lamp": desk_lamp,
    "radio_set": radio_set,
    "cable_reel": cable_reel,
    "autopsy_table": autopsy_table,
    "covered_body": covered_body,
    "instrument_trolley": instrument_trolley,
    "stage": stage,
    "curtain": curtain,
    "theatre_seats": theatre_seats,
    "theatre_seats_four": theatre_seats_four,
    "archive_shelf": archive_shelf,
    "archive_boxes": archive_boxes,
    "coal_heap": coal_heap,
    "pharmacy_shelf": pharmacy_shelf,
    "apothecary_jar": apothecary_jar,
    "dispensary_counter": dispensary_counter,
    "medicine_cabinet": medicine_cabinet,
    "puddle": puddle,
    "puddle_long": puddle_long,
    "ghost_light": ghost_light,
})


# Rooms 1 to 8: what the ward, the station, the playroom, the day room, the nursery, the east
# corridor, the chapel and the library need beside the furniture above.
CLOTH = (0.42, 0.36, 0.3)
WARD_ENAMEL = (0.78, 0.8, 0.74)
WARD_PAPER = (0.8, 0.78, 0.7)


def _flat_sheet(m, part, x, z, w, d, turn, y):
    """A sheet lying flat at height y, w x d, turned `turn` degrees about Y; seen from above."""
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))

    def at(u, v):
        return (x + u * c + v * s, y, z - u * s + v * c)
    m.quad(part, at(-w / 2, d / 2), at(w / 2, d / 2), at(w / 2, -d / 2), at(-w / 2, -d / 2),
           (0, 1, 0), ((0, 0), (1, 0), (1, 1), (0, 1)))


def ceiling_lamp():
    """An enamel shade on a cord, hanging 0.7 below its origin on the ceiling; the bulb is its
    own part so that a room can make it glow."""
    m = Model({"enamel": WARD_ENAMEL, "bulb": (0.9, 0.88, 0.75)})
    m.cylinder("enamel", (0, 0, 0), (0, -0.5, 0), 0.006, sides=6)
    m.lathe("enamel", [(0.02, -0.5), (0.05, -0.54), (0.16, -0.66), (0.2, -0.7), (0.19, -0.7),
                       (0.15, -0.665), (0.04, -0.55)], sides=16)
    m.lathe("bulb", [(0.0, -0.56), (0.035, -0.6), (0.03, -0.64), (0.0, -0.66)], sides=10)
    return m


def papers():
    """Loose sheets fallen across 1.2 x 0.8 of floor, a few overlapping."""
    m = Model({"paper": WARD_PAPER})
    sheets = [(-0.4, 0.1, 12), (-0.15, -0.2, -30), (0.1, 0.15, 55), (0.35, -0.05, -8),
              (0.0, 0.3, 80), (-0.3, -0.3, 40), (0.45, 0.28, -62)]
    for i, (x, z, turn) in enumerate(sheets):
        _flat_sheet(m, "paper", x, z, 0.21, 0.297, turn, 0.002 + 0.001 * i)
    return m


def crib():
    """A wooden cot with slatted sides, 0.7 x 1.3, rails at 1.0, mattress top at 0.55."""
    m = Model({"wood": (0.6, 0.55, 0.45), "mattress": TICKING})
    hw, hl = 0.35, 0.65
    for x in (-hw, hw):
        for z in (-hl, hl):
            m.box("wood", (x - 0.025, 0.0, z - 0.025), (x + 0.025, 1.05, z + 0.025))
    for y in (0.4, 0.98):
        for x in (-hw, hw):
            m.box("wood", (x - 0.015, y, -hl), (x + 0.015, y + 0.03, hl))
        for z in (-hl, hl):
            m.box("wood", (-hw, y, z - 0.015), (hw, y + 0.03, z + 0.015))
    for i in range(1, 12):
        z = -hl + 2 * hl * i / 12
        for x in (-hw, hw):
            m.cylinder("wood", (x, 0.43, z), (x, 0.98, z), 0.008, sides=5, caps=False)
    for i in range(1, 6):
        x = -hw + 2 * hw * i / 6
        for z in (-hl, hl):
            m.cylinder("wood", (x, 0.43, z), (x, 0.98, z), 0.008, sides=5, caps=False)
    m.box("wood", (-hw, 0.38, -hl), (hw, 0.42, hl))
    m.box("mattress", (-hw + 0.02, 0.42, -hl + 0.02), (hw - 0.02, 0.55, hl - 0.02))
    return m


def chess_table():
    """A small games table, 0.6 square, its top at 0.74, on a turned pedestal."""
    m = Model({"wood": WOOD})
    m.box("wood", (-0.3, 0.7, -0.3), (0.3, 0.74, 0.3))
    m.box("wood", (-0.27, 0.64, -0.27), (0.27, 0.7, 0.27))
    m.lathe("wood", [(0.05, 0.1), (0.07, 0.18), (0.04, 0.3), (0.06, 0.45), (0.035, 0.6),
                     (0.06, 0.64)], sides=12)
    for t in range(4):
        a = math.pi / 4 + t * math.pi / 2
        m.cylinder("wood", (0, 0.1, 0), (0.28 * math.cos(a), 0.02, 0.28 * math.sin(a)), 0.022,
                   sides=6)
    return m


def _upholstered(width):
    """A seat `width` wide with arms and a back towards -Z, seat at 0.42."""
    m = Model({"cloth": CLOTH, "frame": WOOD})
    hw = width / 2
    m.box("cloth", (-hw + 0.1, 0.25, -0.3), (hw - 0.1, 0.42, 0.35))
    m.box("cloth", (-hw + 0.08, 0.4, -0.38), (hw - 0.08, 0.95, -0.22))
    for x in (-hw, hw - 0.12):
        m.box("cloth", (x, 0.25, -0.38), (x + 0.12, 0.62, 0.36))
    m.box("frame", (-hw, 0.1, -0.38), (hw, 0.25, 0.36))
    for x in (-hw + 0.05, hw - 0.05):
        for z in (-0.33, 0.31):
            m.cylinder("frame", (x, 0.0, z), (x, 0.1, z), 0.022, sides=6)
    return m


def armchair():
    """A worn armchair, 0.8 wide, back towards -Z."""
    return _upholstered(0.8)


def sofa():
    """The day room's sofa, 1.7 wide, back towards -Z."""
    return _upholstered(1.7)


def lectern():
    """A reading desk on a post, its sloped top 1.1 high facing -Z (the reader's side)."""
    m = Model({"wood": WOOD, "brass": BRASS})
    m.box("wood", (-0.25, 0.0, -0.22), (0.25, 0.06, 0.22))
    m.box("wood", (-0.06, 0.06, -0.06), (0.06, 0.95, 0.06))
    # The slope: a board from 0.98 at the front to 1.16 at the back.
    top = [(-0.28, 0.98, -0.2), (0.28, 0.98, -0.2), (0.28, 1.16, 0.18), (-0.28, 1.16, 0.18)]
    n = _normalise(_cross((0, 0.18, 0.38), (1, 0, 0)))
    m.quad("wood", top[3], top[2], top[1], top[0], n)
    m.box("wood", (-0.28, 0.92, -0.2), (0.28, 0.98, 0.18))
    m.box("wood", (-0.28, 0.98, 0.14), (0.28, 1.16, 0.18))
    m.box("brass", (-0.27, 0.97, -0.23), (0.27, 1.01, -0.2))  # the ledge a book rests on
    return m


def rocking_horse():
    """A painted rocking horse on curved rockers, 0.9 long (Z), head towards +Z."""
    m = Model({"paint": (0.62, 0.55, 0.45), "wood": (0.45, 0.18, 0.12)})
    m.box("paint", (-0.09, 0.42, -0.3), (0.09, 0.6, 0.25))
    m.box("paint", (-0.06, 0.55, 0.2), (0.06, 0.85, 0.32))
    m.box("paint", (-0.055, 0.78, 0.3), (0.055, 0.88, 0.5))
    m.box("wood", (-0.02, 0.6, -0.05), (0.02, 0.85, 0.22))  # mane
    for x in (-0.07, 0.07):
        for z in (-0.25, 0.2):
            m.cylinder("paint", (x, 0.44, z), (x * 2.2, 0.1, z * 1.3), 0.02, sides=6)
    for x in (-0.15, 0.15):
        steps = 10
        for i in range(steps):
            a0 = -0.6 + 1.2 * i / steps
            a1 = -0.6 + 1.2 * (i + 1) / steps
            p0 = (x, 1.3 - 1.25 * math.cos(a0), 1.25 * math.sin(a0) * 0.55)
            p1 = (x, 1.3 - 1.25 * math.cos(a1), 1.25 * math.sin(a1) * 0.55)
            m.cylinder("wood", p0, p1, 0.02, sides=6, caps=False)
    m.cylinder("wood", (-0.15, 0.1, -0.32), (0.15, 0.1, -0.32), 0.012, sides=6)
    m.cylinder("wood", (-0.15, 0.1, 0.32), (0.15, 0.1, 0.32), 0.012, sides=6)
    return m


def teddy():
    """A sitting bear 0.3 high, facing +Z, origin under it."""
    m = Model({"fur": (0.5, 0.36, 0.22)})
    m.lathe("fur", [(0.0, 0.0), (0.07, 0.01), (0.085, 0.06), (0.075, 0.14), (0.04, 0.18),
                    (0.0, 0.19)], sides=12)
    m.lathe("fur", [(0.0, 0.17), (0.05, 0.18), (0.06, 0.22), (0.05, 0.27), (0.0, 0.285)],
            sides=12)
    m.lathe("fur", [(0.0, 0.21), (0.025, 0.215), (0.02, 0.24), (0.0, 0.245)], (0, 0, 0.05),
            sides=8)
    for x in (-0.045, 0.045):
        m.lathe("fur", [(0.0, 0.26), (0.02, 0.265), (0.02, 0.29), (0.0, 0.3)], (x, 0, 0), sides=8)
        m.cylinder("fur", (x * 1.6, 0.13, 0.0), (x * 1.9, 0.05, 0.06), 0.025, sides=8)
        m.cylinder("fur", (x, 0.03, 0.03), (x * 1.2, 0.03, 0.14), 0.03, sides=8)
    return m


def reading_table():
    """A library table, 1.2 x 0.8, its top at 0.76, on square legs with a stretcher."""
    m = Model({"wood": WOOD})
    m.box("wood", (-0.6, 0.72, -0.4), (0.6, 0.76, 0.4))
    m.box("wood", (-0.55, 0.62, -0.35), (0.55, 0.72, 0.35))
    for x in (-0.52, 0.48):
        for z in (-0.32, 0.28):
            m.box("wood", (x, 0.0, z), (x + 0.04, 0.62, z + 0.04))
    m.box("wood", (-0.5, 0.12, -0.02), (0.5, 0.16, 0.02))
    return m


def book_pile():
    """Books fallen off a shelf: a stack of four and two lying open, about 0.6 across."""
    m = Model({"cover": (0.34, 0.14, 0.1), "paper": WARD_PAPER})
    y = 0.0
    for i, (w, d, t) in enumerate(((0.24, 0.17, 0.04), (0.22, 0.16, 0.03), (0.26, 0.18, 0.05),
                                   (0.2, 0.15, 0.03))):
        dx = 0.01 * ((i * 3) % 4) - 0.015
        m.box("cover", (dx - w / 2, y, -d / 2), (dx + w / 2, y + t, d / 2))
        y += t
    for x, z, turn in ((0.32, 0.1, 25), (-0.3, -0.12, -40)):
        _flat_sheet(m, "paper", x, z, 0.3, 0.2, turn, 0.012)
        _flat_sheet(m, "cover", x, z, 0.31, 0.21, turn, 0.006)
    return m


def reading_lamp():
    """A jointed desk lamp, its shade over the desk towards +Z; the bulb is its own part."""
    m = Model({"metal": (0.2, 0.24, 0.22), "bulb": (0.9, 0.85, 0.7)})
    m.lathe("metal", [(0.0, 0.0), (0.08, 0.0), (0.08, 0.02), (0.02, 0.035), (0.0, 0.035)],
            sides=14)
    m.cylinder("metal", (0, 0.03, 0), (0, 0.3, -0.06), 0.008, sides=6)
    m.cylinder("metal", (0, 0.3, -0.06), (0, 0.42, 0.12), 0.008, sides=6)
    m.lathe("metal", [(0.015, 0.42), (0.04, 0.38), (0.075, 0.31), (0.07, 0.31), (0.035, 0.375)],
            (0, 0, 0.14), sides=14)
    m.lathe("bulb", [(0.0, 0.33), (0.025, 0.35), (0.02, 0.37), (0.0, 0.375)], (0, 0, 0.14),
            sides=8)
    return m


def waiting_bench():
    """A slatted waiting-room bench, 1.4 long (Z), seat at 0.45, back towards -X."""
    m = Model({"wood": WOOD, "iron": IRON})
    for i in range(4):
        x = -0.2 + i * 0.1
        m.box("wood", (x, 0.42, -0.7), (x + 0.085, 0.45, 0.7))
    for y in (0.6, 0.75):
        m.box("wood", (-0.25, y, -0.7), (-0.23, y + 0.09, 0.7))
    for z in (-0.6, 0.6):
        m.box("iron", (-0.24, 0.0, z - 0.015), (-0.21, 0.88, z + 0.015))
        m.box("iron", (0.17, 0.0, z - 0.015), (0.2, 0.42, z + 0.015))
        m.box("iron", (-0.24, 0.39, z - 0.015), (0.2, 0.42, z + 0.015))
    return m


def station_filing_cabinet():
    """A steel cabinet of four drawers, 0.45 wide, 0.6 deep, 1.3 high, the drawers facing +Z;
    the second drawer stands open."""
    m = Model({"steel": (0.42, 0.45, 0.42), "handle": (0.65, 0.62, 0.55)})
    m.box("steel", (-0.225, 0.0, -0.3), (0.225, 1.3, 0.28))
    for i in range(4):
        y0 = 0.04 + i * 0.315
        out = 0.28 if i == 2 else 0.0
        m.box("steel", (-0.21, y0, 0.28 + out - 0.02), (0.21, y0 + 0.29, 0.3 + out))
        if out:
            m.box("steel", (-0.2, y0 + 0.02, 0.28), (-0.19, y0 + 0.22, 0.28 + out))
            m.box("steel", (0.19, y0 + 0.02, 0.28), (0.2, y0 + 0.22, 0.28 + out))
        m.box("handle", (-0.07, y0 + 0.2, 0.3 + out), (0.07, y0 + 0.22, 0.32 + out))
    return m


def lancet_window():
    """A tall chapel window, 0.8 x 1.6 under a pointed head, leaded panes, facing +Z; the glass
    is its own part so that a room can light it."""
    m = Model({"stone": (0.5, 0.49, 0.46), "glass": (0.25, 0.3, 0.45)})
    w, h = 0.4, 0.8
    m.box("glass", (-w, -h, -0.01), (w, h * 0.6, 0.0))
    steps = 8
    for side in (-1, 1):
        for i in range(steps):
            t0, t1 = i / steps, (i + 1) / steps
            # The pointed head: each side narrows to the mullion as it rises.
            x0 = side * w * (1 - t0 ** 1.6)
            x1 = side * w * (1 - t1 ** 1.6)
            y0 = h * 0.6 + 0.5 * math.sin(t0 * math.pi / 2)
            y1 = h * 0.6 + 0.5 * math.sin(t1 * math.pi / 2)
            if side < 0:
                m.quad("glass", (x0, y0, 0), (0, y0, 0), (0, y1, 0), (x1, y1, 0), (0, 0, 1))
            else:
                m.quad("glass", (0, y0, 0), (x0, y0, 0), (x1, y1, 0), (0, y1, 0), (0, 0, 1))
            lo, hi = min(x0, x1), max(x0, x1)
            m.box("stone", (lo - 0.06 if side < 0 else lo, y0, -0.04),
                  (hi if side < 0 else hi + 0.06, y1 + 0.01, 0.05))
    m.box("stone", (-w - 0.06, -h - 0.1, -0.04), (-w, h * 0.6, 0.05))
    m.box("stone", (w, -h - 0.1, -0.04), (w + 0.06, h * 0.6, 0.05))
    m.box("stone", (-w - 0.1, -h - 0.14, -0.04), (w + 0.1, -h, 0.1))  # sill
    m.box("stone", (-0.012, -h, -0.01), (0.012, h * 0.6 + 0.5, 0.02))  # mullion
    for y in (-0.4, 0.0, 0.4):
        m.box("stone", (-w, y - 0.006, -0.005), (w, y + 0.006, 0.012))
    return m


PIECES.update({
    "ceiling_lamp": ceiling_lamp,
    "papers": papers,
    "crib": crib,
    "chess_table": chess_table,
    "armchair": armchair,
    "sofa": sofa,
    "lectern": lectern,
    "rocking_horse": rocking_horse,
    "teddy": teddy,
    "reading_table": reading_table,
    "book_pile": book_pile,
    "reading_lamp": reading_lamp,
    "waiting_bench": waiting_bench,
    "station_filing_cabinet": station_filing_cabinet,
    "lancet_window": lancet_window,
})


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "meshes")
    os.makedirs(folder, exist_ok=True)
    for name, build in sorted(PIECES.items()):
        build().write(folder, name)


if __name__ == "__main__":
    main()
