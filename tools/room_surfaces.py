"""The textured surfaces of the room shells (standard library only): a room's floor, walls and
ceiling take a texture from content/textures/ (tools/make_textures.py), tiled by the size of
each piece so that a tile or a plank keeps its size in every room.
"""

# name: the texture, its normal map or None, and the metres one repeat of the texture covers.
SURFACES = {
    "tiles": ("textures/tiles_cracked.png", "textures/tiles_cracked_normal.png", 1.2),
    "wood": ("textures/wood_worn.png", "textures/wood_worn_normal.png", 1.0),
    "plaster": ("textures/plaster_stained.png", None, 2.0),
    "paint": ("textures/paint_peeling.png", None, 1.6),
    "rust": ("textures/rust.png", None, 1.0),
    "cloth": ("textures/cloth.png", None, 0.5),
}

# The textures are light; the room's own colour tints them, lifted so the room keeps its
# brightness.
LIFT = 1.3


def surface(material, kind, across, up):
    """Puts texture `kind` on `material` for a face `across` by `up` metres."""
    path, normal, repeat = SURFACES[kind]
    material["texture"] = path
    material["tiling"] = [round(max(across / repeat, 0.25), 3), round(max(up / repeat, 0.25), 3)]
    if normal:
        material["textures"] = {"_BumpMap": normal}
    if "color" in material:
        material["color"] = [round(min(c * LIFT, 1.0), 3) for c in material["color"][:3]] + \
                            material["color"][3:]
    return material


def face_size(name, scale):
    """The size of the face a shell piece shows the room: floors and ceilings lie in x, z;
    the north and south walls span x, the east and west walls z."""
    x, y, z = scale
    if name in ("Floor", "Ceiling"):
        return x, z
    if name in ("North Wall", "South Wall"):
        return x, y
    return z, y


def dress(objects, floor, wall, ceiling):
    """Textures the shell pieces among `objects` (made by make_placeholder_rooms.shell)."""
    kinds = {"Floor": floor, "Ceiling": ceiling, "North Wall": wall, "South Wall": wall,
             "East Wall": wall, "West Wall": wall}
    for node in objects:
        kind = kinds.get(node.get("name"))
        if not kind:
            continue
        renderer = node["components"][0]
        across, up = face_size(node["name"], node["transform"]["scale"])
        surface(renderer["material"], kind, across, up)
    return objects
