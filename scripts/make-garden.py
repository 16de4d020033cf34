#!/usr/bin/env python3
"""Writes the garden scene: the garden and the beach, their decoration spots and the scene file.

The two environments stand 175 m apart along z (the garden at z 0, the beach at z 175); the
garden camera moves between them. Each environment is a ground mesh and a dressing mesh (trees,
fences, paths, sea ...) plus four decoration spots. A spot is one object carrying its
DecorationController, with six children: five looks (Look0, the bare spot, to Look4, the
finished one), each one mesh, and last the Marker over which its button shows. A look holds
everything built so far, so showing one look and hiding the others is one stage.

Meshes go to assets/garden/ in the sets' style and coordinates (scripts/make-sets.py: low-poly
convex parts, flat colours of assets/materials/sets/, OBJ z written negated); the scene is
assets/scenes/Garden.json. Run it again after changing a shape: python3 scripts/make-garden.py
"""
import importlib.util
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "assets")
SPACING = 175.0  # world units between the environments along z

_spec = importlib.util.spec_from_file_location("make_sets", os.path.join(HERE, "make-sets.py"))
sets = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(sets)
Mesh = sets.Mesh


# ---- shared pieces ---------------------------------------------------------------------------

def disc(m, material, x, z, r, y=0.0, h=0.03, seg=16):
    m.cyl(material, [x, y, z], r, h, seg=seg)


def flower(m, x, z, colour, h=0.35):
    m.cyl("green", [x, 0.0, z], 0.025, h, seg=5)
    m.ball(colour, [x, h + 0.06, z], [0.11, 0.08, 0.11], 8, 4)
    m.ball("yellow", [x, h + 0.1, z], [0.04, 0.03, 0.04], 6, 3)


def flower_ring(m, x, z, r, colours, n=10, h=0.3):
    for i in range(n):
        a = 2 * math.pi * i / n
        flower(m, x + r * math.cos(a), z + r * math.sin(a), colours[i % len(colours)], h)


def sprout(m, x, z):
    m.ball("leaf", [x, 0.12, z], [0.09, 0.12, 0.09], 6, 3)


def pegs(m, x, z, w, d):
    """A marked-out plot: four stakes and a string, the bare spot's look."""
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl("wood-light", [x + sx * w / 2, 0, z + sz * d / 2], 0.04, 0.4, seg=5)
    for (ax, az, bx, bz) in ((-1, -1, 1, -1), (-1, 1, 1, 1), (-1, -1, -1, 1), (1, -1, 1, 1)):
        cx, cz = x + (ax + bx) * w / 4, z + (az + bz) * d / 4
        m.box("white", [cx, 0.32, cz], [max(abs(bx - ax) * w / 2, 0.02), 0.015,
                                        max(abs(bz - az) * d / 2, 0.02)])


def lounger(m, x, z, colour):
    m.soft("white", [x, 0.25, z], [0.7, 0.1, 1.7], 0.03)
    m.soft(colour, [x, 0.32, z], [0.62, 0.06, 1.6], 0.02)
    m.soft(colour, [x, 0.55, z + 0.75], [0.62, 0.5, 0.08], 0.02)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box("metal", [x + sx * 0.28, 0.12, z + sz * 0.7], [0.05, 0.24, 0.05])


def parasol(m, x, z, colour):
    m.cyl("white", [x, 0, z], 0.04, 2.2, seg=6)
    m.cyl(colour, [x, 1.9, z], 0.95, 0.3, 0.06, seg=12)
    m.cyl("white", [x, 1.9, z], 0.97, 0.04, seg=12)


# ---- the garden's four spots, five looks each -------------------------------------------------

def flower_bed(m, stage):
    m.soft("bark", [0, 0.02, 0], [2.2, 0.04, 1.3], 0.01)
    if stage == 0:
        pegs(m, 0, 0, 2.2, 1.3)
        return
    for sx in (-1, 1):
        m.soft("wood-dark", [sx * 1.15, 0.12, 0], [0.12, 0.24, 1.42], 0.03)
        m.soft("wood-dark", [0, 0.12, sx * 0.68], [2.42, 0.24, 0.12], 0.03)
    if stage == 1:
        return
    spots = [(-0.8 + 0.4 * i, -0.35 + 0.35 * j) for i in range(5) for j in range(3)]
    if stage == 2:
        for x, z in spots:
            sprout(m, x, z)
        return
    colours = ("red", "yellow", "pink", "purple", "orange")
    for k, (x, z) in enumerate(spots):
        flower(m, x, z, colours[k % len(colours)], 0.25 if stage == 3 else 0.4)
    if stage == 4:
        for sx in (-1, 1):
            sets.bush(m, sx * 1.6, 0.1, 0.6, "leaf")
        sets.fence(m, -1.3, 1.3, -0.95, "white", 0.45)


def bench_corner(m, stage):
    if stage == 0:
        disc(m, "bark", 0, 0, 1.1)
        pegs(m, 0, 0, 1.8, 1.2)
        return
    m.soft("paving", [0, 0.03, 0], [2.4, 0.06, 1.6], 0.02)
    for i in range(-2, 3):
        m.box("wall-stone", [i * 0.48, 0.065, 0], [0.03, 0.01, 1.6])
    if stage >= 2:
        sets.bench(m, 0, 0.2, "wood-light", 1.8)
    if stage >= 3:
        sets.lamp_post(m, 1.3, 0.5, 2.8)
    if stage >= 4:
        m.cyl("orange", [-1.35, 0, 0.4], 0.3, 0.45, 0.36, seg=10)
        sets.bush(m, -1.35, 0.4, 0.55, "leaf")
        for x in (-0.5, 0.4):
            flower(m, x, -0.7, "red", 0.2)


def fountain(m, stage):
    if stage == 0:
        disc(m, "bark", 0, 0, 1.3)
        pegs(m, 0, 0, 2.2, 2.2)
        return
    disc(m, "paving", 0, 0, 1.6, 0, 0.05, 20)
    m.cyl("wall-stone", [0, 0, 0], 1.25, 0.45, seg=18)
    if stage >= 2:
        m.cyl("water", [0, 0.36, 0], 1.12, 0.1, seg=18)
    if stage >= 3:
        m.cyl("wall-stone", [0, 0, 0], 0.18, 1.2, 0.14, seg=10)
        m.cyl("wall-stone", [0, 1.15, 0], 0.6, 0.12, 0.65, seg=14)
        m.cyl("water", [0, 1.24, 0], 0.55, 0.04, seg=14)
    if stage >= 4:
        m.cyl("tile-aqua", [0, 1.24, 0], 0.1, 0.7, 0.04, seg=8)
        m.ball("tile-aqua", [0, 1.95, 0], [0.14, 0.1, 0.14], 8, 4)
        flower_ring(m, 0, 0, 1.45, ("pink", "yellow", "red"), 14, 0.22)


def hut(m, stage):
    if stage == 0:
        pegs(m, 0, 0, 2.4, 2.0)
        m.soft("wood-light", [0.4, 0.08, -0.6], [0.9, 0.16, 0.3], 0.03)
        return
    m.soft("wall-stone", [0, 0.1, 0], [2.6, 0.2, 2.2], 0.03)
    if stage == 1:
        return
    m.soft("wood-light", [0, 1.05, 0.2], [2.3, 1.7, 1.6], 0.04)
    if stage >= 3:
        m.cyl("red", [0, 1.9, 0.2], 1.75, 0.9, 0.05, seg=4)
    if stage >= 4:
        sets.door(m, -0.4, -0.6, "wood-dark", 0.6, 1.3)
        sets.window(m, 0.55, 1.25, 0.55, 0.45, -0.6)
        m.soft("green", [0.55, 0.9, -0.74], [0.7, 0.14, 0.2], 0.03)
        for x in (0.35, 0.55, 0.75):
            flower(m, x, -0.74, "pink", 0.92)


# ---- the beach's four spots -------------------------------------------------------------------

def beach_hut(m, stage):
    if stage == 0:
        pegs(m, 0, 0, 2.0, 1.8)
        return
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl("wood-dark", [sx * 0.9, 0, sz * 0.8], 0.07, 0.5, seg=6)
    m.soft("wood-light", [0, 0.55, 0], [2.2, 0.1, 2.0], 0.02)
    if stage >= 2:
        for i in range(5):
            m.soft("white" if i % 2 else "blue", [-0.8 + 0.4 * i, 1.35, 0.15], [0.4, 1.5, 1.5], 0.02)
    if stage >= 3:
        m.soft("yellow", [0, 2.2, 0.1], [2.3, 0.16, 1.9], 0.04)
        m.soft("yellow", [0, 2.4, 0.1], [1.7, 0.24, 1.4], 0.04)
    if stage >= 4:
        for i in range(6):
            m.box("red" if i % 2 else "white", [-0.85 + 0.34 * i, 1.95, -0.85], [0.34, 0.06, 0.6])
        m.soft("wood-dark", [0, 1.55, -0.62], [0.9, 0.5, 0.06], 0.02)
        m.box("yellow", [0, 1.55, -0.66], [0.75, 0.35, 0.01])


def sunbathing(m, stage):
    m.box("pink", [0, 0.01, 0], [0.9, 0.02, 1.8])
    if stage == 0:
        return
    parasol(m, 0.9, 0.2, "red")
    if stage >= 2:
        lounger(m, 0, 0.1, "blue")
    if stage >= 3:
        lounger(m, 1.7, 0.1, "yellow")
    if stage >= 4:
        m.soft("white", [-0.9, 0.2, -0.4], [0.6, 0.4, 0.4], 0.05)
        m.soft("blue", [-0.9, 0.42, -0.4], [0.62, 0.06, 0.42], 0.02)
        m.ball("red", [1.0, 0.22, -0.9], [0.22, 0.22, 0.22], 10, 6)
        m.ball("white", [1.0, 0.22, -0.9], [0.225, 0.06, 0.225], 10, 3)


def sand_castle(m, stage):
    m.cyl("red", [-0.9, 0, -0.5], 0.16, 0.3, 0.2, seg=8)
    if stage == 0:
        m.box("yellow", [-0.6, 0.02, -0.5], [0.3, 0.04, 0.1])
        return
    m.cyl("sand", [0, 0, 0], 1.0, 0.4, 0.8, seg=14)
    if stage >= 2:
        m.cyl("sand", [0, 0.4, 0], 0.45, 0.8, 0.4, seg=10)
        m.cyl("sand", [0, 1.2, 0], 0.48, 0.12, seg=10)
    if stage >= 3:
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.cyl("sand", [sx * 0.6, 0.4, sz * 0.5], 0.2, 0.5, 0.18, seg=8)
                m.cyl("sand", [sx * 0.6, 0.9, sz * 0.5], 0.1, 0.2, 0.01, seg=8)
    if stage >= 4:
        m.cyl("white", [0, 1.3, 0], 0.02, 0.7, seg=4)
        m.box("red", [0.15, 1.85, 0], [0.3, 0.18, 0.02])
        m.cyl("water", [0, 0, 0], 1.25, 0.05, seg=18)
        for a in range(6):
            ang = 2 * math.pi * a / 6
            m.ball("pink" if a % 2 else "white", [1.35 * math.cos(ang), 0.05, 1.35 * math.sin(ang)],
                   [0.09, 0.05, 0.07], 6, 3)


def lifeguard_tower(m, stage):
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl("wood-dark", [sx * 0.6, 0, sz * 0.6], 0.07, 0.35 if stage == 0 else 1.6, seg=6)
    if stage == 0:
        return
    m.soft("wood-light", [0, 1.65, 0], [1.6, 0.12, 1.6], 0.02)
    if stage >= 2:
        for i in range(5):
            m.box("wood-light", [0, 0.3 + 0.3 * i, -1.05 + 0.1 * i], [0.6, 0.05, 0.22])
        m.soft("red", [0, 2.0, 0.3], [0.8, 0.6, 0.12], 0.03)
        sets.fence(m, -0.8, 0.8, 0.8, "white", 0.5)
    if stage >= 3:
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.cyl("white", [sx * 0.7, 1.7, sz * 0.7], 0.04, 1.1, seg=5)
        m.cyl("red", [0, 2.8, 0], 1.2, 0.5, 0.08, seg=4)
    if stage >= 4:
        m.cyl("white", [0, 3.2, 0], 0.03, 1.0, seg=4)
        m.box("yellow", [0.25, 4.0, 0], [0.5, 0.3, 0.02])
        m.cyl("red", [0.75, 1.0, -0.66], 0.28, 0.12, seg=12)
        m.cyl("white", [0.75, 1.0, -0.68], 0.14, 0.13, seg=10)


# ---- the environments -------------------------------------------------------------------------

def garden_ground(f):
    f.box("grass", [0, -0.1, 7], [22, 0.2, 40])
    f.box("paving", [0, 0.005, 7], [1.4, 0.02, 36])
    f.box("paving", [0, 0.006, 5.5], [12, 0.02, 1.2])
    f.box("grass-dark", [0, 0.007, 5.5], [3.8, 0.02, 3.8])


def garden_dressing(d):
    sets.fence(d, -6.5, 6.5, 22, "white")
    for z in range(-4, 23, 4):
        for x in (-6.5, 6.5):
            d.soft("white", [x, 0.45, z], [0.1, 0.9, 0.1], 0.03)
    for x in (-6.5, 6.5):
        d.soft("white", [x, 0.65, 9], [0.06, 0.09, 26], 0.02)
        d.soft("white", [x, 0.3, 9], [0.06, 0.09, 26], 0.02)
    for x, z, s in ((-5.0, 14, 1.3), (5.2, 15, 1.5), (-4.6, 20, 1.6), (3.8, 21, 1.2),
                    (0.0, 23, 1.8), (-5.4, 4, 1.0), (5.4, 6, 1.1)):
        sets.tree(d, x, z, s)
    for x, z in ((-4.2, 17), (4.4, 18.5), (-5.5, 9), (5.6, 11), (-2.0, 21.5), (2.0, 21)):
        sets.bush(d, x, z, 1.0)
    for x, z in ((-1.1, 2.6), (1.1, 8.4), (-1.1, 13), (1.1, 17)):
        sets.lamp_post(d, x, z, 2.6)


def beach_ground(f):
    f.box("sand", [0, -0.1, 4], [24, 0.2, 22])
    f.box("water", [0, -0.15, 27], [60, 0.2, 26])
    f.box("white", [0, -0.02, 15.1], [24, 0.04, 0.35])
    f.box("tile-aqua", [0, -0.04, 16.3], [24, 0.04, 2.2])


def beach_dressing(d):
    for x, z in ((-5.6, 5.0), (5.4, 3.0), (-4.8, 12.0), (5.8, 11.5)):
        sets.palm(d, x, z)
    d.soft("wood-light", [2.8, 0.3, 20], [1.6, 0.12, 10], 0.02)
    for z in (16.5, 19.5, 22.5, 25.0):
        for sx in (-1, 1):
            d.cyl("wood-dark", [2.8 + sx * 0.7, -0.8, z], 0.08, 1.1, seg=6)
    for x, z in ((-3.5, 9.5), (3.5, 8.5), (-0.5, 13.5)):
        d.ball("wall-stone", [x, 0.1, z], [0.5, 0.3, 0.4], 8, 4)
    d.soft("white", [-3.0, 0.6, 26], [2.4, 0.5, 0.8], 0.1)
    d.soft("red", [-3.0, 1.2, 26], [0.1, 1.0, 0.1], 0.02)
    d.box("white", [-2.7, 1.4, 26], [0.5, 0.7, 0.03])


# Each spot: name, its builder, its place in the environment, its stage costs.
GARDEN_SPOTS = [
    ("Decor1", "FlowerBed", flower_bed, (-2.3, 0.4), [1, 2, 3, 4]),
    ("Decor2", "BenchCorner", bench_corner, (2.3, 0.8), [1, 2, 3, 4]),
    ("Decor3", "Fountain", fountain, (0.0, 5.5), [1, 2, 3, 4]),
    ("Decor4", "Hut", hut, (-2.5, 11.5), [1, 2, 3, 4]),
]
BEACH_SPOTS = [
    ("BeachDecor1", "BeachHut", beach_hut, (-2.5, 9.0), [1, 1, 2, 2]),
    ("BeachDecor2", "Sunbathing", sunbathing, (1.6, 0.6), [1, 1, 2, 2]),
    ("BeachDecor3", "SandCastle", sand_castle, (-2.2, 1.2), [1, 1, 2, 2]),
    ("BeachDecor4", "LifeguardTower", lifeguard_tower, (2.8, 10.0), [1, 1, 2, 2]),
]
LOOKS = 5
MARKER = [0.0, 0.3, -1.6]  # where the spot's button shows: just in front of it


# ---- output -----------------------------------------------------------------------------------

def rel(*parts):
    return "/".join(parts)


def mesh_object(name, mesh, path, active=True, scale=None):
    mesh.write(os.path.join(ROOT, path))
    obj = {"name": name, "components": sets.renderer(mesh, path)}
    if not active:
        obj["active"] = False
    if scale is not None:
        obj["transform"] = {"scale": scale}
    return obj


def spot(env, spot_name, title, build, at, costs):
    looks = []
    for stage in range(LOOKS):
        m = Mesh("%s %s, stage %d of %d" % (env, title, stage, LOOKS - 1))
        build(m, stage)
        looks.append(mesh_object("Look%d" % stage, m,
                                 rel("garden", "%s-%d.obj" % (title, stage)),
                                 active=stage == 0, scale=[1, 1, 1] if stage == 0 else [0, 0, 0]))
    base = "%s/%s" % (env, title)
    decorations = [{"openinDecors": ["%s/Look%d" % (base, i)],
                    "closingDecors": ["%s/Look%d" % (base, j) for j in range(LOOKS) if j != i]}
                   for i in range(LOOKS)]
    marker = {"name": "Marker", "transform": {"position": MARKER}}
    return {"name": title, "transform": {"position": [at[0], 0, at[1]]},
            "components": [{"type": "DecorationController", "decorName": spot_name,
                            "environmentType": env,
                            "decorations": decorations, "hammerToUpgradeLevelbyBlevel": costs,
                            "upgradeParticle": "%s/Sparkles/%s" % (env, title)}],
            "children": looks + [marker]}


def sparkle(title, at):
    return {"name": title, "transform": {"position": [at[0], 1.0, at[1]], "rotation": [-90, 0, 0]},
            "components": [{"type": "ParticleSystem", "playOnAwake": False, "looping": False,
                            "duration": 1, "maxParticles": 60, "startLifetime": 0.9,
                            "startSpeed": 3.5, "startSize": 0.14,
                            "startColor": [1, 0.85, 0.3, 1], "gravityModifier": 0.5,
                            "rateOverTime": 0, "bursts": [{"time": 0, "count": 40}],
                            "shape": "sphere", "shapeRadius": 0.4}]}


def environment(name, z, ground, dressing, spots):
    f, d = Mesh("%s ground" % name), Mesh("%s dressing" % name)
    ground(f)
    dressing(d)
    children = [mesh_object("Ground", f, rel("garden", "%s-ground.obj" % name)),
                mesh_object("Dressing", d, rel("garden", "%s-dressing.obj" % name))]
    children += [spot(name, *s) for s in spots]
    children.append({"name": "Sparkles",
                     "children": [sparkle(s[1], s[3]) for s in spots]})
    return {"name": name, "transform": {"position": [0, 0, z]}, "children": children}


def markers():
    return ["%s/%s/Marker" % (env, s[1]) for env, spots in (("Garden", GARDEN_SPOTS),
                                                            ("Beach", BEACH_SPOTS)) for s in spots]


def scene():
    canvas_overrides = {
        "": {"components": {"UIManager": {"decorButtonTransforms": markers()}}},
        "GardenPanel": {"active": True},
        "inGameUI": {"active": False},
        "LevelButtons/skipLevelButtonInGame": {"active": False},
        "LevelButtons/trophyButton": {"components": {"Button": {"onClick": [
            {"target": "Systems", "component": "SceneSystem", "method": "OpenCurrentLevel"}]}}},
        "LevelButtons/trophyButton/Icon": {"components": {"Image": {"sprite": "sprites/icons/trophy.png"}}},
    }
    objects = [
        {"name": "GardenCameraRig", "children": [
            {"name": "Main Camera", "tag": "MainCamera",
             "transform": {"position": [0, 12, -9], "rotation": [45, 0, 0]},
             "components": [{"type": "Camera", "fieldOfView": 50, "farClip": 120,
                             "background": "#9ED6F7"}]}]},
        {"name": "Directional Light", "transform": {"rotation": [50, -30, 0]},
         "components": [{"type": "DirectionalLight", "color": [1.0, 0.96, 0.9], "intensity": 0.75,
                         "skyColor": [0.64, 0.7, 0.82], "groundColor": [0.34, 0.36, 0.3]}]},
        environment("Garden", 0, garden_ground, garden_dressing, GARDEN_SPOTS),
        environment("Beach", SPACING, beach_ground, beach_dressing, BEACH_SPOTS),
        {"name": "Systems", "components": [{"type": "SceneSystem", "sceneTypes": "Garden"},
                                           {"type": "LevelLayoutManager"}]},
        {"name": "CameraSystem", "components": [
            {"type": "CameraManager"},
            {"type": "GardenCameraMove", "gameCamera": "GardenCameraRig",
             "totalDecorationEnvironment": 2, "cameraMovementSensitivity": 20}]},
        {"prefab": "prefabs/systems/StoreSystem.json", "name": "StoreSystem"},
        {"prefab": "prefabs/systems/AdsSystem.json", "name": "AdsSystem"},
        {"prefab": "prefabs/systems/ABTestSystem.json", "name": "ABTestSystem"},
        {"prefab": "prefabs/systems/FeedbackSystem.json", "name": "FeedbackSystem"},
        {"prefab": "prefabs/GameCanvas.json", "name": "GameCanvas", "overrides": canvas_overrides},
    ]
    return {"objects": objects}


def check_costs():
    for spots, whole in ((GARDEN_SPOTS, 40), (BEACH_SPOTS, 24)):
        assert sum(sum(s[4]) for s in spots) == whole, (spots, whole)
        assert all(len(s[4]) == LOOKS - 1 for s in spots)


if __name__ == "__main__":
    check_costs()
    os.makedirs(os.path.join(ROOT, "garden"), exist_ok=True)
    data = scene()
    with open(os.path.join(ROOT, "scenes", "Garden.json"), "w") as fh:
        fh.write('{"objects": [\n')
        fh.write(",\n".join("  " + json.dumps(o) for o in data["objects"]))
        fh.write("\n]}\n")
    print("wrote assets/scenes/Garden.json and %d meshes under assets/garden/"
          % len(os.listdir(os.path.join(ROOT, "garden"))))
