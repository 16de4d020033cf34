#!/usr/bin/env python3
"""Writes the sleeper's skin catalogue: the skin models under assets/models/character/skins/,
their colours under assets/materials/character/, one skin object per catalogue row under the
character prefab's Skins/Regular container, one store item per row under the game canvas's
commonSkinsParent, and the skin records (prices, rewarded unlocks, pictures) of the store
system prefab once it carries a StoreManager.

  scripts/make-skins.py

The first five skins are drawn by hand (their models are kept as they are); the rest are the
shared pyjama body plus accessories made of the part model's primitives. Run it again after
changing the catalogue; the store icons are then made again with scripts/make-skin-icons.
"""
import json
import math
import os
import re

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(TOP, "assets")
SLOTS = ["pyjama", "trim", "skin", "slipper", "accent"]

# New colours: name -> RGBA.
COLOURS = {
    "grape": [0.55, 0.4, 0.86, 1],
    "gold": [1, 0.76, 0.2, 1],
    "frog": [0.42, 0.78, 0.36, 1],
    "snow": [0.97, 0.97, 1, 1],
    "rose": [1, 0.66, 0.76, 1],
    "cherry": [0.9, 0.25, 0.3, 1],
    "slate": [0.52, 0.56, 0.64, 1],
    "alien": [0.5, 0.95, 0.7, 1],
}


def sphere(name, bone, slot, pos, scale, rot=None):
    p = {"name": name, "mesh": "primitive:sphere?segments=16&rings=10", "bone": bone,
         "slot": slot, "position": pos}
    if rot:
        p["rotation"] = rot
    p["scale"] = scale
    return p


def capsule(name, bone, slot, pos, radius, height, rot=None):
    p = {"name": name, "mesh": "primitive:capsule?radius=%g&height=%g&segments=12&rings=4"
         % (radius, height), "bone": bone, "slot": slot, "position": pos}
    if rot:
        p["rotation"] = rot
    return p


def cylinder(name, bone, slot, pos, radius, height, rot=None):
    p = {"name": name, "mesh": "primitive:cylinder?radius=%g&height=%g&segments=20"
         % (radius, height), "bone": bone, "slot": slot, "position": pos}
    if rot:
        p["rotation"] = rot
    return p


def mirrored(make):
    """The same accessory on both sides: make(side, sign) for Left (-x) and Right (+x)."""
    return make("Left", -1) + make("Right", 1)


# The head sphere sits 0.21 above the head bone with a radius of 0.26; the face looks along +z.
def crown():
    parts = [cylinder("crownBand", "Head", "accent", [0, 0.42, -0.01], 0.17, 0.07, [-8, 0, 0])]
    for i in range(5):
        a = 2 * 3.14159 * i / 5
        x, z = 0.15 * math.sin(a), 0.15 * math.cos(a)
        parts.append(capsule("crownPoint%d" % i, "Head", "accent", [round(x, 4), 0.48, round(z - 0.01, 4)],
                             0.03, 0.1))
        parts.append(sphere("crownJewel%d" % i, "Head", "trim", [round(x * 1.12, 4), 0.42, round(z * 1.12 - 0.01, 4)], 0.035))
    return parts


def frog_eyes():
    return mirrored(lambda s, k: [
        sphere(s + "FrogEye", "Head", "pyjama", [k * 0.12, 0.45, 0.06], 0.14),
        sphere(s + "FrogEyeWhite", "Head", "trim", [k * 0.12, 0.46, 0.12], [0.09, 0.09, 0.04]),
        sphere(s + "FrogPupil", "Head", "slipper", [k * 0.12, 0.46, 0.14], [0.045, 0.045, 0.02])])


def bunny_ears():
    return mirrored(lambda s, k: [
        capsule(s + "BunnyEar", "Head", "pyjama", [k * 0.09, 0.58, -0.03], 0.055, 0.3, [-6, 0, k * -12]),
        capsule(s + "BunnyEarInside", "Head", "accent", [k * 0.092, 0.58, 0.005], 0.03, 0.22, [-6, 0, k * -12])]) + [
        sphere("bunnyTail", "Hips", "trim", [0, 0.0, -0.15], 0.1)]


def polka_dots():
    spots = [("Spine", [0.08, 0.06, 0.16]), ("Spine", [-0.1, -0.02, 0.15]),
             ("Chest", [-0.07, 0.08, 0.13]), ("Chest", [0.09, 0.0, 0.13]),
             ("LeftUpperLeg", [0, -0.08, 0.07]), ("RightUpperLeg", [0, -0.12, 0.07]),
             ("LeftUpperArm", [0, -0.1, 0.055]), ("RightUpperArm", [0, -0.06, 0.055]),
             ("Chest", [0.0, 0.05, -0.14]), ("Spine", [0.0, 0.0, -0.16])]
    return [sphere("dot%d" % i, bone, "accent", pos, [0.06, 0.06, 0.02]) for i, (bone, pos) in enumerate(spots)]


def beanie_and_scarf():
    return [sphere("beanie", "Head", "pyjama", [0, 0.36, -0.01], [0.54, 0.36, 0.54]),
            cylinder("beanieFold", "Head", "trim", [0, 0.33, -0.01], 0.27, 0.08, [-6, 0, 0]),
            sphere("beaniePompom", "Head", "accent", [0, 0.55, -0.02], 0.11),
            cylinder("scarf", "Neck", "accent", [0, 0.01, 0], 0.13, 0.07),
            capsule("scarfEnd", "Chest", "accent", [0.07, 0.1, 0.15], 0.035, 0.2, [0, 0, 10])]


def cat_ears_and_tail():
    ears = mirrored(lambda s, k: [
        sphere(s + "CatEar", "Head", "pyjama", [k * 0.14, 0.44, -0.02], [0.11, 0.16, 0.05], [0, 0, k * -25]),
        sphere(s + "CatEarInside", "Head", "accent", [k * 0.138, 0.44, 0.0], [0.06, 0.1, 0.03], [0, 0, k * -25])])
    tail = [capsule("catTail0", "Hips", "pyjama", [0, -0.02, -0.2], 0.035, 0.2, [60, 0, 0]),
            capsule("catTail1", "Hips", "pyjama", [0, 0.1, -0.29], 0.035, 0.2, [10, 0, 0]),
            sphere("catTailTip", "Hips", "trim", [0, 0.2, -0.3], 0.075)]
    return ears + tail


def antennae():
    return mirrored(lambda s, k: [
        capsule(s + "Antenna", "Head", "trim", [k * 0.08, 0.52, -0.02], 0.015, 0.2, [0, 0, k * -20]),
        sphere(s + "AntennaBall", "Head", "accent", [k * 0.12, 0.62, -0.02], 0.08)]) + [
        cylinder("spaceBelt", "Spine", "trim", [0, -0.04, 0], 0.2, 0.05)]


def party_hat_and_bow():
    cone = [capsule("partyHat%d" % i, "Head", "accent", [0, 0.45 + i * 0.06, -0.02],
                    0.11 - i * 0.022, 0.22 - i * 0.035) for i in range(5)]
    return cone + [sphere("partyHatPompom", "Head", "trim", [0, 0.74, -0.02], 0.07)] + mirrored(
        lambda s, k: [sphere(s + "BowWing", "Chest", "accent", [k * 0.05, 0.17, 0.12], [0.08, 0.06, 0.04])]) + [
        sphere("bowKnot", "Chest", "trim", [0, 0.17, 0.135], 0.035)]


# The catalogue, in store order (index 0 is the default skin). Prices in coins; a rewarded skin
# is unlocked with a video instead.
CATALOGUE = [
    {"name": "ClassicBlue", "colours": ["sky", "cloud", "skin", "navy", "cloud"], "price": 0},
    {"name": "BubblegumPink", "colours": ["bubblegum", "cream", "skin", "berry", "lilac"], "price": 300},
    {"name": "TeddyBrown", "colours": ["cocoa", "caramel", "skin", "caramel", "caramel"], "price": 400},
    {"name": "StarryNavy", "colours": ["midnight", "sunny", "skin", "midnight", "sunny"], "rewarded": True},
    {"name": "StripedMint", "colours": ["mint", "cloud", "skin", "leaf", "cloud"], "price": 500},
    {"name": "RoyalGrape", "colours": ["grape", "cherry", "skin", "gold", "gold"], "price": 1000, "parts": crown},
    {"name": "PondFrog", "colours": ["frog", "snow", "skin", "ink", "frog"], "price": 600, "parts": frog_eyes},
    {"name": "SnowBunny", "colours": ["snow", "snow", "skin", "rose", "rose"], "rewarded": True, "parts": bunny_ears},
    {"name": "CherryDots", "colours": ["cherry", "cloud", "skin", "cherry", "cloud"], "price": 700, "parts": polka_dots},
    {"name": "CosyWinter", "colours": ["tangerine", "cloud", "skin", "navy", "tomato"], "price": 800, "parts": beanie_and_scarf},
    {"name": "AlleyCat", "colours": ["slate", "cloud", "skin", "slate", "rose"], "rewarded": True, "parts": cat_ears_and_tail},
    {"name": "SpaceCadet", "colours": ["cloud", "slate", "skin", "slate", "alien"], "price": 1200, "parts": antennae},
    {"name": "PartyTime", "colours": ["lilac", "sunny", "skin", "berry", "tomato"], "price": 1500, "parts": party_hat_and_bow},
]

BONES = [
    "Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Neck", "Hips/Spine/Chest/Neck/Head",
    "Hips/Spine/Chest/LeftShoulder", "Hips/Spine/Chest/LeftShoulder/LeftUpperArm",
    "Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm",
    "Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand",
    "Hips/Spine/Chest/RightShoulder", "Hips/Spine/Chest/RightShoulder/RightUpperArm",
    "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm",
    "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand",
    "Hips/LeftUpperLeg", "Hips/LeftUpperLeg/LeftLowerLeg", "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot",
    "Hips/RightUpperLeg", "Hips/RightUpperLeg/RightLowerLeg",
    "Hips/RightUpperLeg/RightLowerLeg/RightFoot"]


def write_json(path, data):
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=2) + "\n")


def write_models_and_colours():
    for name, rgba in COLOURS.items():
        path = os.path.join(ASSETS, "materials", "character", name + ".json")
        if not os.path.exists(path):
            with open(path, "w") as f:
                f.write(json.dumps({"color": rgba}) + "\n")
    for row in CATALOGUE:
        if "parts" in row:
            write_json(os.path.join(ASSETS, "models", "character", "skins", row["name"] + ".json"), {
                "skeleton": "models/character/Skeleton.json", "slots": SLOTS,
                "include": ["models/character/PyjamaBody.json"], "parts": row["parts"]()})
    for row in CATALOGUE:
        for colour in row["colours"]:
            path = os.path.join(ASSETS, "materials", "character", colour + ".json")
            if not os.path.exists(path):
                raise SystemExit("make-skins: %s: colour '%s' has no material" % (row["name"], colour))


def matching_brace(text, start):
    """Index just past the JSON object that opens at text[start] ('{')."""
    depth, i, in_string = 0, start, False
    while i < len(text):
        c = text[i]
        if in_string:
            if c == "\\":
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
        elif c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    raise SystemExit("make-skins: unbalanced object at %d" % start)


def object_span(text, name, path):
    """Start and end of the object whose first key is "name": name."""
    m = re.search(r'\{\s*"name": "%s"' % re.escape(name), text)
    if not m:
        raise SystemExit("make-skins: %s: no object named %s" % (path, name))
    return m.start(), matching_brace(text, m.start())


def skin_object(row, index):
    obj = {"name": row["name"], "components": [{
        "type": "SkinnedMeshRenderer", "mesh": "models/character/skins/%s.json" % row["name"],
        "bones": ["Character/Model/Rig/" + b for b in BONES], "rootBone": "Character/Model/Rig/Hips",
        "materials": ["materials/character/%s.json" % c for c in row["colours"]]}]}
    if index:
        obj["active"] = False  # exactly one skin is shown: the default
    return obj


def write_character_skins():
    path = os.path.join(ASSETS, "prefabs", "Character.json")
    text = open(path).read()
    start, end = object_span(text, "Regular", path)
    indent = text[text.rfind("\n", 0, start) + 1:start]
    regular = json.loads(text[start:end])
    regular["children"] = [skin_object(row, i) for i, row in enumerate(CATALOGUE)]
    body = json.dumps(regular, indent=2).replace("\n", "\n" + indent)
    open(path, "w").write(text[:start] + body + text[end:])


def rect(pos=None, size=None, stretch=False):
    r = {"type": "RectTransform"}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    if pos is not None:
        r["anchoredPosition"] = pos
    if size is not None:
        r["sizeDelta"] = size
    return r


def image(sprite, colour, sliced=False):
    i = {"type": "Image", "sprite": sprite, "color": colour}
    if sliced:
        i.update({"imageType": 1, "sliceBorders": [30, 30, 30, 30]})
    i["raycastTarget"] = False
    return i


def store_item(row, index, columns=5):
    """One item of the store grid (layout: docs/store.md)."""
    x, y = -344 + 172 * (index % columns), 200 - 200 * (index // columns)
    icon = "sprites/skins/%s.png" % row["name"]
    locked = index != 0
    price = {"name": "PriceTag", "active": locked and not row.get("rewarded", False), "components": [
        rect([0, -70], [150, 46]), image("sprites/ui/pill.png", "#FFD45C", True)], "children": [
        {"name": "Coin", "components": [rect([-50, 0], [36, 36]), image("sprites/icons/coin.png", "#FFFFFF")]},
        {"name": "Price", "components": [rect([16, 0], [100, 46]), {
            "type": "Text", "text": str(row.get("price", 0)), "fontSize": 34, "color": "#1B2150",
            "alignment": 4, "wrap": False, "raycastTarget": False}]}]}
    rewarded = {"name": "RewardedTag", "active": locked and row.get("rewarded", False), "components": [
        rect([0, -70], [150, 46]), image("sprites/ui/pill.png", "#B4A7E6", True)], "children": [
        {"name": "Ad", "components": [rect([0, 0], [40, 40]), image("sprites/icons/ad.png", "#FFFFFF")]}]}
    button = {"type": "Button"}
    item = {"name": "Skin%02d" % index, "components": [rect([x, y], [160, 190])], "children": [
        {"name": "LockedFrame", "active": locked, "components": [rect(stretch=True), image("sprites/ui/panel.png", "#8E86B8", True)]},
        {"name": "UnlockedFrame", "active": not locked, "components": [rect(stretch=True), image("sprites/ui/panel.png", "#FFFFFF", True)]},
        {"name": "EquippedMark", "active": not locked, "components": [rect([0, -70], [40, 40]), image("sprites/icons/star.png", "#FFD45C")]},
        {"name": "LockedPicture", "active": locked, "components": [rect([0, 16], [124, 124]), image(icon, "#9A94B8")]},
        {"name": "UnlockedPicture", "active": not locked, "components": [rect([0, 16], [124, 124]), image(icon, "#FFFFFF")]},
        {"name": "SelectionMark", "active": not locked, "components": [rect([0, 0], [176, 206]), image("sprites/ui/panel-outline.png", "#FF7A59", True)]},
        {"name": "Skin%02dButton" % index, "components": [rect(stretch=True), {"type": "Image", "sprite": "", "color": "#FFFFFF00"}, button],
         "children": [price, rewarded]}]}
    return item


def write_store_items():
    path = os.path.join(ASSETS, "prefabs", "GameCanvas.json")
    text = open(path).read()
    start, end = object_span(text, "commonSkinsParent", path)
    items = ",\n".join("            " + json.dumps(store_item(row, i), ensure_ascii=False)
                       for i, row in enumerate(CATALOGUE))
    body = ('{"name": "commonSkinsParent", "components": [{"type": "RectTransform", "anchorMin": [0, 0], '
            '"anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [\n' + items + "\n          ]}")
    open(path, "w").write(text[:start] + body + text[end:])


def skin_records():
    return [{"skinCharacterSprite": "sprites/skins/%s.png" % row["name"],
             "skinFamilySprite": "sprites/skins/%s.png" % row["name"],
             "skinOutlineSprite": "sprites/ui/panel-outline.png",
             "skinBackgroundSprite": "sprites/ui/panel.png",
             "skinPrice": row.get("price", 0), "openWithRewarded": row.get("rewarded", False)}
            for row in CATALOGUE]


def write_skin_records():
    """The records go on the store system's StoreManager, one a line, when the prefab has one."""
    path = os.path.join(ASSETS, "prefabs", "systems", "StoreSystem.json")
    text = open(path).read()
    key = '"skinInformationsList": ['
    start = text.find(key)
    if start < 0:
        return False
    start += len(key) - 1
    depth, end = 0, start
    for end in range(start, len(text)):
        depth += {"[": 1, "]": -1}.get(text[end], 0)
        if depth == 0:
            break
    indent = " " * 4
    body = "[\n" + ",\n".join(indent + json.dumps(r) for r in skin_records()) + "\n  ]"
    open(path, "w").write(text[:start] + body + text[end + 1:])
    json.loads(open(path).read())  # still a JSON file
    return True


def main():
    write_models_and_colours()
    write_character_skins()
    write_store_items()
    records = write_skin_records()
    print("wrote %d skins%s" % (len(CATALOGUE), "" if records else " (no StoreManager for the records yet)"))


if __name__ == "__main__":
    main()
