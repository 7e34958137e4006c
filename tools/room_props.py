"""Furniture, lamps and water for the room tools (standard library only): a mesh file from
content/meshes/ (tools/make_meshes.py) placed in a room, with the materials its parts take in
that room; a light that flickers; a spot light with dust in its beam; a puddle on the floor.
The hand-written rooms use the same shapes, written out.
"""

from room_surfaces import SURFACES


def part(color, emission=None, texture=None, tiling=None):
    """The material of one part of a mesh file; `texture` names a surface of room_surfaces."""
    material = {"color": color}
    if emission:
        material["emission"] = emission
    if texture:
        path, normal, repeat = SURFACES[texture]
        material["texture"] = path
        # The models' box UVs are in metres.
        material["tiling"] = tiling or [round(1 / repeat, 3)] * 2
        if normal:
            material["textures"] = {"_BumpMap": normal}
    return material


def mesh(name, model, position, rotation=None, scale=None, parts=None):
    """`model` is the file's name under meshes/; `parts` the materials of its parts in order
    (None keeps the file's own colours). The engine turns the right-handed files round: a
    model's front (+Z in the file) faces the room's -Z at rotation 0."""
    transform = {"position": position}
    if rotation:
        transform["rotation"] = rotation
    if scale:
        transform["scale"] = scale
    renderer = {"type": "MeshRenderer", "mesh": "meshes/%s.gltf" % model}
    if parts:
        renderer["materials"] = parts
    return {"name": name, "transform": transform, "components": [renderer]}


def flicker(light_node, peak, burst=0.45, legs=5, rest=3.0, ease=None):
    """Adds a failing tube's flicker to a light made by make_placeholder_rooms.light: bursts up
    to `peak` intensity, `rest` seconds apart."""
    animate = {"type": "AnimateLight", "intesity": peak, "duration": burst, "loops": legs,
               "interval": rest}
    if ease:
        animate["ease"] = ease
    light_node["components"].append(animate)
    return light_node


def dusty(light_node):
    """Dust drifting in a spot light's beam."""
    light_node["components"][0]["dustMotes"] = True
    return light_node


def puddle(name, position, size, drift=(0.04, 0.025), turn=0, long=False):
    """Standing water: a ragged pool of slowly moving ripples, `size` metres across (x, z)
    before it is turned by `turn` degrees."""
    return {"name": name,
            "transform": {"position": [position[0], 0.004, position[1]], "rotation": [0, turn, 0],
                          "scale": [size[0], 1, size[1]]},
            "components": [
                {"type": "MeshRenderer", "mesh": "meshes/%s.gltf" % ("puddle_long" if long else "puddle"),
                 "material": {"color": [0.32, 0.4, 0.48, 0.65], "texture": "sprites/ripples.png"}},
                {"type": "AnimateTexture", "offsetSpeed": list(drift), "tiling": [1.5, 1.5]}]}
