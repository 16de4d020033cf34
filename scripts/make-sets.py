#!/usr/bin/env python3
"""Writes the level sets: the places levels stand in, made once and reused.

A set is one of the places of the level plan (home, street, school, pool ...); each of its
variants (bedroom, living room ...) is one prefab, assets/prefabs/sets/<set>/<Variant>.json, with
three children, each one mesh of a few sub-meshes (one per material, so one draw each):

  Floor    the ground, with its box collider on the child Floor/Ground (a level that has its
           own floor switches the set's off: {"Floor": {"active": false}}, or only the
           collider: {"Floor/Ground": {"active": false}})
  Walls    the back wall or the far backdrop: walls, windows, doors, facades, fences
  Dressing furniture and details standing behind and beside the walkway

A variant is a module 18 m long along world x (local -9 to 9) and stands on the level's path,
which runs along x at z = 0: everything is built behind the path (z > 1) or far to its sides,
so nothing stands between the camera (at -z) and the sleeper. The meshes are OBJ files under
assets/sets/<set>/, low-poly convex parts in the props' soft style (chamfered boxes, squat
cylinders, round tops), written in game coordinates (the loader mirrors OBJ z, so z is written
negated). Materials are flat colours under assets/materials/sets/.

Run it again after changing a shape: python3 scripts/make-sets.py
"""
import importlib.util
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
HALF = 9.0  # a module runs from x = -HALF to HALF

PALETTE = {
    "wall-peach": [0.98, 0.80, 0.70], "wall-mint": [0.72, 0.90, 0.82],
    "wall-sky": [0.72, 0.84, 0.96], "wall-lilac": [0.82, 0.76, 0.94],
    "wall-butter": [0.99, 0.92, 0.66], "wall-cream": [0.97, 0.93, 0.85],
    "wall-night": [0.30, 0.30, 0.52], "wall-stone": [0.74, 0.72, 0.70],
    "wall-brick": [0.82, 0.48, 0.40], "wall-grey": [0.66, 0.68, 0.74],
    "wall-rose": [0.96, 0.72, 0.78], "wall-teal": [0.50, 0.78, 0.80],
    "wood-light": [0.92, 0.74, 0.52], "wood-dark": [0.64, 0.44, 0.30],
    "tile-white": [0.78, 0.82, 0.88], "tile-aqua": [0.54, 0.80, 0.88],
    "water": [0.36, 0.70, 0.96], "grass": [0.52, 0.80, 0.44], "grass-dark": [0.40, 0.68, 0.36],
    "sand": [0.93, 0.82, 0.58], "asphalt": [0.38, 0.39, 0.45], "paving": [0.66, 0.66, 0.72],
    "line-white": [0.98, 0.98, 0.96], "line-yellow": [0.99, 0.84, 0.32],
    "glass": [0.66, 0.86, 0.99], "glass-night": [0.20, 0.22, 0.44], "metal": [0.74, 0.77, 0.82],
    "red": [0.93, 0.42, 0.42], "blue": [0.42, 0.57, 0.92], "green": [0.46, 0.78, 0.52],
    "yellow": [1.0, 0.84, 0.36], "pink": [0.97, 0.62, 0.76], "orange": [0.98, 0.66, 0.36],
    "purple": [0.66, 0.53, 0.88], "white": [0.97, 0.97, 0.97], "dark": [0.24, 0.24, 0.30],
    "leaf": [0.42, 0.74, 0.42], "bark": [0.56, 0.39, 0.27], "carpet": [0.80, 0.32, 0.38],
    "gold": [0.96, 0.78, 0.36], "moon": [1.0, 0.97, 0.80],
}


# ---- geometry: convex parts, each a list of triangles ---------------------------------------
# The props' own primitives (scripts/make-props.py), at the sets' lower segment counts.

_spec = importlib.util.spec_from_file_location(
    "make_props", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-props.py"))
props = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(props)
sub, cross, dot, box = props.sub, props.cross, props.dot, props.box

def quads(p, faces):
    return [t for q in faces for t in ((p[q[0]], p[q[1]], p[q[2]]), (p[q[0]], p[q[2]], p[q[3]]))]


def soft(c, s, r=None):
    """A box with chamfered edges and corners: the soft, toy-like block of the sets."""
    h = [v / 2 for v in s]
    r = min(r if r is not None else 0.22 * min(s), *[v * 0.45 for v in h])
    if r <= 0.005:
        return box(c, s)

    def pt(sg, a):  # on the face normal to axis a of the corner with signs sg
        return [c[i] + sg[i] * (h[i] if i == a else h[i] - r) for i in range(3)]
    tris = []
    corners = [(x, y, z) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    for a in range(3):
        for sa in (-1, 1):
            cs = [sg for sg in corners if sg[a] == sa]
            b, k = [i for i in range(3) if i != a]
            ring = sorted(cs, key=lambda sg: math.atan2(sg[k], sg[b]))
            f = [pt(sg, a) for sg in ring]
            tris += [(f[0], f[1], f[2]), (f[0], f[2], f[3])]
    for a in range(3):
        for b in range(a + 1, 3):
            k = 3 - a - b
            for sa in (-1, 1):
                for sb in (-1, 1):
                    lo = [0, 0, 0]; lo[a] = sa; lo[b] = sb; lo[k] = -1
                    hi = list(lo); hi[k] = 1
                    q = [pt(lo, a), pt(lo, b), pt(hi, b), pt(hi, a)]
                    tris += [(q[0], q[1], q[2]), (q[0], q[2], q[3])]
    for sg in corners:
        tris.append((pt(sg, 0), pt(sg, 1), pt(sg, 2)))
    return tris


def cyl(base, radius, height, top=None, seg=10):
    return props.cylinder(base, radius, height, top, seg)


def ball(c, radii, seg=10, rings=6):
    return props.ellipsoid(c, radii, seg, rings)


def rot_y(tris, pivot, quarter_turns):
    """Turns parts about the vertical through pivot by whole quarter turns (seen from above)."""
    out = tris
    for _ in range(quarter_turns % 4):
        out = [tuple([pivot[0] + (v[2] - pivot[2]), v[1], pivot[2] - (v[0] - pivot[0])]
                     for v in t) for t in out]
    return out


class Mesh:
    """Triangles grouped by material, in order of first use: one sub-mesh (one draw) each."""

    def __init__(self, comment):
        self.comment = comment
        self.groups = {}

    def add(self, material, tris):
        assert material in PALETTE, material
        centre = [sum(v[i] for t in tris for v in t) / (3 * len(tris)) for i in range(3)]
        out = self.groups.setdefault(material, [])
        for a, b, c in tris:
            mid = [(a[i] + b[i] + c[i]) / 3 for i in range(3)]
            if dot(cross(sub(b, a), sub(c, a)), sub(mid, centre)) < 0:  # convex: outward
                b, c = c, b
            out.append((a, b, c))

    def box(self, m, c, s):
        self.add(m, box(c, s))

    def soft(self, m, c, s, r=None):
        self.add(m, soft(c, s, r))

    def cyl(self, m, base, radius, height, top=None, seg=10):
        self.add(m, cyl(base, radius, height, top, seg))

    def ball(self, m, c, radii, seg=10, rings=6):
        self.add(m, ball(c, radii, seg, rings))

    def triangles(self):
        return sum(len(t) for t in self.groups.values())

    def write(self, path):
        # Corners are shared (the materials are flat-shaded, so no normals are needed and the
        # file stays small); the loader mirrors OBJ z, so z is written negated and two corners
        # of each triangle swap to keep its winding.
        lines, index, faces = ["# " + self.comment, "# made by scripts/make-sets.py"], {}, []
        for material, tris in self.groups.items():
            faces.append("usemtl " + material)
            for t in tris:
                ids = []
                for v in (t[0], t[2], t[1]):
                    key = "%.3f %.3f %.3f" % (v[0], v[1], -v[2])
                    if key not in index:
                        index[key] = len(index) + 1
                        lines.append("v " + key)
                    ids.append(index[key])
                faces.append("f %d %d %d" % tuple(ids))
        with open(path, "w") as f:
            f.write("\n".join(lines + faces) + "\n")


# ---- pieces: each builds into a mesh at (x, z) on the floor, facing the camera (-z) ----------

def window(m, x, y, w, h, z, night=False, frame="white"):
    m.soft(frame, [x, y, z - 0.06], [w + 0.2, h + 0.2, 0.12], 0.04)
    m.box("glass-night" if night else "glass", [x, y, z - 0.13], [w, h, 0.02])
    m.box(frame, [x, y, z - 0.15], [0.06, h, 0.03])
    m.box(frame, [x, y, z - 0.15], [w, 0.06, 0.03])
    m.soft(frame, [x, y - h / 2 - 0.12, z - 0.14], [w + 0.4, 0.08, 0.22], 0.03)


def door(m, x, z, colour="wood-dark", w=1.0, h=2.1, frame="white"):
    m.soft(frame, [x, h / 2 + 0.05, z - 0.04], [w + 0.2, h + 0.1, 0.08], 0.03)
    m.soft(colour, [x, h / 2, z - 0.1], [w, h, 0.08], 0.03)
    m.ball("gold", [x + w * 0.36, h * 0.48, z - 0.17], [0.05, 0.05, 0.04], 8, 4)


def frame_picture(m, x, y, z, w=0.7, h=0.5, art="blue"):
    m.soft("wood-light", [x, y, z - 0.03], [w, h, 0.06], 0.03)
    m.box(art, [x, y, z - 0.065], [w - 0.14, h - 0.14, 0.01])


def shelf(m, x, z, w=1.2, h=1.8, books=("red", "blue", "yellow", "green")):
    m.soft("wood-dark", [x, h / 2, z], [w, h, 0.4], 0.04)
    rows = 3
    for r in range(rows):
        y = 0.25 + r * (h - 0.3) / rows
        for i in range(5):
            bx = x - w / 2 + 0.15 + i * (w - 0.3) / 4.4
            m.box(books[(i + r) % len(books)], [bx, y + 0.17, z - 0.2], [0.14, 0.34, 0.06])


def bed(m, x, z, blanket="blue"):
    m.soft("wood-light", [x, 0.22, z], [2.0, 0.44, 1.1], 0.08)
    m.soft("wood-light", [x + 0.95, 0.55, z], [0.12, 1.1, 1.1], 0.05)
    m.soft("white", [x, 0.5, z], [1.9, 0.16, 1.0], 0.06)
    m.soft(blanket, [x - 0.25, 0.6, z], [1.35, 0.1, 1.04], 0.05)
    m.ball("white", [x + 0.65, 0.66, z], [0.2, 0.1, 0.34])


def wardrobe(m, x, z, colour="wood-light"):
    m.soft(colour, [x, 1.0, z], [1.3, 2.0, 0.6], 0.08)
    m.box("wood-dark", [x, 1.0, z - 0.31], [0.03, 1.8, 0.02])
    for dx in (-0.1, 0.1):
        m.ball("gold", [x + dx, 1.0, z - 0.33], [0.04, 0.04, 0.03], 8, 4)


def rug(m, x, z, colour="pink", rx=1.4, rz=0.9):
    m.add(colour, [tuple([x + (v[0] - x) * rx, v[1], z + (v[2] - z) * rz] for v in t)
                   for t in cyl([x, 0.0, z], 1.0, 0.012, seg=14)])


def plant(m, x, z, s=1.0):
    m.cyl("orange", [x, 0, z], 0.2 * s, 0.35 * s, 0.25 * s, seg=8)
    m.ball("leaf", [x, 0.62 * s, z], [0.32 * s, 0.34 * s, 0.32 * s], 8, 5)


def table(m, x, z, w=1.2, d=0.8, h=0.75, top="wood-light", legs="wood-dark"):
    m.soft(top, [x, h - 0.04, z], [w, 0.08, d], 0.03)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(legs, [x + sx * (w / 2 - 0.08), (h - 0.08) / 2, z + sz * (d / 2 - 0.08)],
                  [0.07, h - 0.08, 0.07])


def chair(m, x, z, colour="wood-light", back=1):
    m.soft(colour, [x, 0.45, z], [0.45, 0.08, 0.45], 0.03)
    m.soft(colour, [x, 0.75, z + back * 0.2], [0.45, 0.55, 0.06], 0.03)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(colour, [x + sx * 0.18, 0.21, z + sz * 0.18], [0.05, 0.42, 0.05])


def sofa(m, x, z, colour="purple", w=2.2):
    m.soft(colour, [x, 0.25, z], [w, 0.5, 0.9], 0.12)
    m.soft(colour, [x, 0.7, z + 0.35], [w, 0.6, 0.25], 0.1)
    for sx in (-1, 1):
        m.soft(colour, [x + sx * (w / 2 - 0.12), 0.55, z], [0.25, 0.35, 0.9], 0.1)
    for i in (-1, 1):
        m.soft("white", [x + i * w / 4.5, 0.6, z + 0.05], [w / 2.4, 0.16, 0.6], 0.07)


def tv(m, x, z):
    m.soft("wood-dark", [x, 0.25, z], [1.6, 0.5, 0.45], 0.05)
    m.soft("dark", [x, 0.95, z], [1.3, 0.75, 0.08], 0.03)
    m.box("blue", [x, 0.95, z - 0.045], [1.15, 0.62, 0.01])


def floor_lamp(m, x, z):
    m.cyl("dark", [x, 0, z], 0.18, 0.04, seg=8)
    m.cyl("metal", [x, 0.04, z], 0.025, 1.4, seg=6)
    m.cyl("yellow", [x, 1.35, z], 0.28, 0.35, 0.16, seg=10)


def tree(m, x, z, s=1.0, crown="leaf"):
    m.cyl("bark", [x, 0, z], 0.16 * s, 1.4 * s, 0.12 * s, seg=8)
    m.ball(crown, [x, 1.9 * s, z], [0.95 * s, 0.85 * s, 0.95 * s], 10, 6)
    m.ball(crown, [x + 0.45 * s, 1.55 * s, z - 0.2 * s], [0.55 * s, 0.5 * s, 0.55 * s], 8, 5)


def bush(m, x, z, s=1.0, colour="grass-dark"):
    m.ball(colour, [x, 0.35 * s, z], [0.6 * s, 0.45 * s, 0.5 * s], 10, 5)


def palm(m, x, z):
    for i in range(5):
        m.cyl("bark", [x + 0.05 * i, 0.55 * i, z], 0.15 - 0.015 * i, 0.56, seg=7)
    for a in range(5):
        ang = 2 * math.pi * a / 5
        m.ball("leaf", [x + 0.25 + 0.75 * math.cos(ang), 2.85, z + 0.75 * math.sin(ang)],
               [0.75, 0.12, 0.3] if a % 2 else [0.3, 0.12, 0.75], 8, 4)


def bench(m, x, z, colour="wood-light", w=1.6):
    m.soft(colour, [x, 0.45, z], [w, 0.08, 0.45], 0.03)
    m.soft(colour, [x, 0.75, z + 0.22], [w, 0.3, 0.06], 0.03)
    for sx in (-1, 1):
        m.box("dark", [x + sx * (w / 2 - 0.15), 0.22, z], [0.06, 0.44, 0.4])


def lamp_post(m, x, z, h=3.6):
    m.cyl("dark", [x, 0, z], 0.09, h, 0.06, seg=8)
    m.soft("dark", [x - 0.25, h, z], [0.6, 0.08, 0.1], 0.02)
    m.ball("yellow", [x - 0.5, h - 0.1, z], [0.16, 0.14, 0.16], 8, 4)


def fence(m, x0, x1, z, colour="white", h=0.9, posts=True):
    m.soft(colour, [(x0 + x1) / 2, h * 0.75, z], [x1 - x0, 0.09, 0.06], 0.02)
    m.soft(colour, [(x0 + x1) / 2, h * 0.35, z], [x1 - x0, 0.09, 0.06], 0.02)
    if posts:
        n = max(2, int((x1 - x0) / 0.9))
        for i in range(n + 1):
            m.soft(colour, [x0 + (x1 - x0) * i / n, h / 2, z], [0.1, h, 0.1], 0.03)


def lockers(m, x, z, n=4, colour="blue"):
    for i in range(n):
        lx = x + (i - (n - 1) / 2) * 0.5
        m.soft(colour, [lx, 0.95, z], [0.46, 1.9, 0.45], 0.04)
        m.box("dark", [lx + 0.15, 1.05, z - 0.23], [0.04, 0.16, 0.02])
        m.box("dark", [lx, 1.65, z - 0.23], [0.3, 0.04, 0.02])


def board(m, x, y, z, w=2.6, h=1.2, colour="green", frame="wood-light"):
    m.soft(frame, [x, y, z - 0.03], [w + 0.12, h + 0.12, 0.06], 0.02)
    m.box(colour, [x, y, z - 0.065], [w, h, 0.01])


def counter(m, x, z, w=3.0, h=1.0, d=0.7, colour="wood-light", top="white"):
    m.soft(colour, [x, h / 2 - 0.03, z], [w, h - 0.06, d], 0.05)
    m.soft(top, [x, h - 0.03, z], [w + 0.1, 0.06, d + 0.1], 0.02)


def crate(m, x, z, s=0.7, colour="wood-light", y=0.0):
    m.soft(colour, [x, y + s / 2, z], [s, s, s], 0.04)
    m.box("wood-dark", [x, y + s / 2, z - s / 2 - 0.005], [s * 0.9, 0.06, 0.01])


def stand_shelf(m, x, z, w=2.4, h=1.8, goods=("red", "yellow", "green", "blue", "orange")):
    m.soft("white", [x, h / 2, z], [w, h, 0.5], 0.04)
    for r in range(3):
        y = 0.3 + r * 0.55
        m.box("metal", [x, y, z - 0.2], [w, 0.04, 0.22])
        for i in range(6):
            gx = x - w / 2 + 0.22 + i * (w - 0.44) / 5
            m.soft(goods[(i + r) % len(goods)], [gx, y + 0.17, z - 0.2], [0.22, 0.3, 0.18], 0.04)


def column(m, x, z, h=4.0, colour="white"):
    m.soft(colour, [x, 0.12, z], [0.7, 0.24, 0.7], 0.05)
    m.cyl(colour, [x, 0.24, z], 0.24, h - 0.48, seg=10)
    m.soft(colour, [x, h - 0.12, z], [0.7, 0.24, 0.7], 0.05)


def chandelier(m, x, y, z):
    m.cyl("gold", [x, y, z], 0.05, 0.8, seg=6)
    m.cyl("gold", [x, y - 0.15, z], 0.6, 0.12, 0.35, seg=10)
    for a in range(6):
        ang = 2 * math.pi * a / 6
        m.ball("moon", [x + 0.55 * math.cos(ang), y + 0.05, z + 0.55 * math.sin(ang)],
               [0.07, 0.1, 0.07], 6, 4)


def hospital_bed(m, x, z):
    m.soft("metal", [x, 0.45, z], [2.0, 0.12, 0.95], 0.04)
    m.soft("white", [x, 0.58, z], [1.9, 0.14, 0.9], 0.05)
    m.soft("tile-aqua", [x - 0.25, 0.66, z], [1.3, 0.06, 0.92], 0.03)
    m.soft("metal", [x + 0.98, 0.8, z], [0.06, 0.8, 0.95], 0.02)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box("metal", [x + sx * 0.9, 0.2, z + sz * 0.4], [0.05, 0.4, 0.05])


def curtain(m, x, z, w=1.6, h=2.4, colour="tile-aqua"):
    m.box("metal", [x, h + 0.05, z], [w + 0.1, 0.04, 0.04])
    for i in range(4):
        m.soft(colour, [x - w / 2 + w * (i + 0.5) / 4, h / 2 + 0.1, z + (0.04 if i % 2 else 0)],
               [w / 4, h - 0.1, 0.06], 0.03)


def truck(m, x, z, colour="white", cab="red"):
    m.soft(colour, [x, 1.7, z], [5.0, 2.6, 2.3], 0.12)
    m.soft(cab, [x - 3.3, 1.2, z], [1.6, 2.0, 2.2], 0.25)
    m.box("glass", [x - 4.11, 1.6, z], [0.02, 0.7, 1.8])
    for wx in (-3.3, -1.2, 1.6):
        for sz in (-1, 1):
            m.add("dark", rot_x_cyl([x + wx, 0.45, z + sz * 1.05], 0.45, 0.3))


def rot_x_cyl(centre, radius, width, seg=10):
    """A wheel: a cylinder lying along z, centred on centre."""
    cx, cy, cz = centre
    tris = cyl([0, -width / 2, 0], radius, width, seg=seg)
    return [tuple([cx + v[0], cy + v[2], cz + v[1]] for v in t) for t in tris]


def car(m, x, z, colour="blue"):
    m.soft(colour, [x, 0.55, z], [3.6, 0.7, 1.7], 0.2)
    m.soft(colour, [x + 0.2, 1.15, z], [2.0, 0.6, 1.5], 0.2)
    m.box("glass", [x + 0.2, 1.15, z - 0.76], [1.7, 0.4, 0.02])
    for wx in (-1.2, 1.2):
        for sz in (-1, 1):
            m.add("dark", rot_x_cyl([x + wx, 0.32, z + sz * 0.82], 0.32, 0.22))


def awning(m, x, y, z, w=3.0, a="red", b="white"):
    n = 6
    for i in range(n):
        m.soft(a if i % 2 == 0 else b, [x - w / 2 + w * (i + 0.5) / n, y, z - 0.45],
               [w / n, 0.12, 0.9], 0.03)


def building(m, x, z, w, h, colour, night=False, floors=None, door_colour="wood-dark"):
    m.soft(colour, [x, h / 2, z + 1.0], [w, h, 2.0], 0.06)
    m.soft("white", [x, h + 0.08, z + 1.0], [w + 0.2, 0.16, 2.1], 0.04)
    floors = floors or max(1, int((h - 0.6) / 2.4))
    cols = max(1, int(w / 1.9))
    for f in range(floors):
        for c in range(cols):
            wx = x - w / 2 + w * (c + 0.5) / cols
            if f == 0 and c == cols // 2:
                door(m, wx, z, door_colour)
            else:
                window(m, wx, 1.5 + f * 2.4, 0.9, 1.1, z, night)


def slide(m, x, z, colour="yellow"):
    m.soft("metal", [x + 0.8, 0.9, z], [0.5, 1.8, 0.6], 0.05)
    m.soft("red", [x + 0.8, 1.85, z], [0.8, 0.1, 0.8], 0.04)
    for i in range(6):
        t = i / 5
        m.soft(colour, [x + 0.4 - 1.6 * t, 1.75 - 1.5 * t, z], [0.5, 0.12, 0.6], 0.04)


def swing(m, x, z):
    for sx in (-1, 1):
        m.soft("red", [x + sx * 0.9, 1.1, z], [0.1, 2.2, 0.1], 0.03)
    m.soft("red", [x, 2.2, z], [1.9, 0.1, 0.1], 0.03)
    for sx in (-0.4, 0.4):
        m.box("metal", [x + sx, 1.4, z], [0.02, 1.6, 0.02])
        m.soft("yellow", [x + sx, 0.55, z], [0.35, 0.05, 0.2], 0.02)


def goal(m, x, z, w=3.0, h=1.6):
    for sx in (-1, 1):
        m.box("white", [x + sx * w / 2, h / 2, z], [0.1, h, 0.1])
    m.box("white", [x, h, z], [w + 0.1, 0.1, 0.1])
    m.box("metal", [x, h / 2, z + 0.7], [w, h, 0.02])


def pool_water(m, x, z, w, d):
    m.soft("tile-white", [x, 0.05, z], [w + 0.5, 0.1, d + 0.5], 0.04)
    m.box("water", [x, 0.06, z], [w, 0.1, d])
    for i in range(1, 3):
        m.box("yellow", [x, 0.115, z - d / 2 + d * i / 3], [w, 0.03, 0.05])


def lounger(m, x, z, colour="yellow"):
    m.soft(colour, [x, 0.32, z], [0.7, 0.1, 1.6], 0.04)
    m.soft(colour, [x, 0.55, z + 0.85], [0.7, 0.5, 0.1], 0.04)
    m.soft("wood-dark", [x, 0.14, z], [0.6, 0.27, 1.4], 0.04)


def parasol(m, x, z, colour="pink"):
    m.cyl("white", [x, 0, z], 0.03, 2.2, seg=6)
    m.cyl(colour, [x, 2.0, z], 1.0, 0.35, 0.05, seg=8)


def shower(m, x, z):
    m.soft("tile-white", [x - 0.55, 1.1, z], [0.08, 2.2, 1.0], 0.02)
    m.cyl("metal", [x, 0, z + 0.45], 0.03, 2.1, seg=6)
    m.cyl("metal", [x, 2.0, z + 0.3], 0.12, 0.06, 0.06, seg=8)


def speaker(m, x, z, h=1.4):
    m.soft("dark", [x, h / 2, z], [0.7, h, 0.6], 0.06)
    for y in (h * 0.3, h * 0.7):
        m.add("metal", rot_x_cyl([x, y, z - 0.31], 0.2, 0.02))


def stage_light(m, x, y, z, colour="yellow"):
    m.soft("dark", [x, y, z], [0.3, 0.3, 0.4], 0.05)
    m.ball(colour, [x, y - 0.12, z - 0.15], [0.13, 0.1, 0.1], 8, 4)


def bars(m, x0, x1, z, h=2.6):
    n = int((x1 - x0) / 0.25)
    for i in range(n + 1):
        m.cyl("metal", [x0 + (x1 - x0) * i / n, 0, z], 0.03, h, seg=6)
    m.box("metal", [(x0 + x1) / 2, h, z], [x1 - x0, 0.08, 0.08])
    m.box("metal", [(x0 + x1) / 2, 1.2, z], [x1 - x0, 0.06, 0.06])


def crenel_wall(m, x0, x1, z, h=4.0, colour="wall-stone"):
    m.soft(colour, [(x0 + x1) / 2, h / 2, z + 0.6], [x1 - x0, h, 1.2], 0.05)
    n = int((x1 - x0) / 1.0)
    for i in range(n):
        if i % 2 == 0:
            m.soft(colour, [x0 + (i + 0.5) * (x1 - x0) / n, h + 0.3, z + 0.4],
                   [(x1 - x0) / n, 0.6, 0.5], 0.04)


def tower_round(m, x, z, r=1.3, h=6.0, roof="red"):
    m.cyl("wall-stone", [x, 0, z], r, h, seg=12)
    m.cyl(roof, [x, h, z], r + 0.3, 1.8, 0.02, seg=12)


def sub_ground(m, material, x0, x1, z0, z1, y=0.0, t=0.2):
    m.box(material, [(x0 + x1) / 2, y - t / 2, (z0 + z1) / 2], [x1 - x0, t, z1 - z0])


def strips(m, material, x0, x1, z0, z1, n, along="x", y=0.003, w=0.05):
    for i in range(1, n):
        if along == "x":
            m.box(material, [(x0 + x1) / 2, y, z0 + (z1 - z0) * i / n], [x1 - x0, 0.004, w])
        else:
            m.box(material, [x0 + (x1 - x0) * i / n, y, (z0 + z1) / 2], [w, 0.004, z1 - z0])


# ---- shells: the floor and the back of a room or of an outdoor place -------------------------

BACK = 4.6  # the back wall's face, behind the path
FRONT = -8.0  # the floor's near edge, under the camera


def room_floor(m, floor, seam, along="z", n=12):
    sub_ground(m, floor, -HALF, HALF, FRONT, BACK + 0.3)
    strips(m, seam, -HALF, HALF, FRONT, BACK, n if along == "z" else 6, along)


def room_walls(m, wall, trim, h=4.4):
    m.box(wall, [0, h / 2, BACK + 0.15], [2 * HALF, h, 0.3])
    m.soft(trim, [0, 0.09, BACK - 0.03], [2 * HALF, 0.18, 0.08], 0.02)
    m.soft(trim, [0, h - 0.06, BACK - 0.03], [2 * HALF, 0.12, 0.1], 0.02)


# ---- the sets: (set, variant, floor, walls, dressing) -----------------------------------------

VARIANTS = []


def variant(set_name, name, blurb):
    def register(fn):
        VARIANTS.append((set_name, name, blurb, fn))
        return fn
    return register


def indoor(f, w, floor, seam, wall, trim, along="z"):
    room_floor(f, floor, seam, along)
    room_walls(w, wall, trim)


# HOME
@variant("home", "Bedroom", "a child's bedroom: bed, wardrobe, shelf, rug, window with curtains")
def home_bedroom(f, w, d, night=False):
    indoor(f, w, "wood-light", "wood-dark", "wall-night" if night else "wall-peach", "white")
    for x in (-5.5, 2.5):
        window(w, x, 2.3, 1.6, 1.3, BACK, night)
        for dx in (-1.1, 1.1):
            w.soft("pink", [x + dx, 2.2, BACK - 0.18], [0.4, 2.0, 0.08], 0.04)
    door(w, 6.8, BACK, "wood-light")
    frame_picture(w, -1.8, 2.4, BACK, art="yellow")
    if night:
        w.ball("moon", [-5.2, 2.6, BACK - 0.12], [0.25, 0.25, 0.02], 10, 5)
    bed(d, -2.0, 3.6, "purple" if night else "blue")
    d.soft("wood-dark", [-3.5, 0.25, 3.9], [0.5, 0.5, 0.45], 0.05)
    shelf(d, 0.8, 4.25)
    rug(d, -1.0, 1.2, "pink", 2.4, 1.0)
    plant(d, 4.4, 4.0)
    d.ball("yellow", [-7.0, 0.2, 3.5], [0.25, 0.25, 0.25], 8, 5)
    d.soft("red", [-7.8, 0.2, 3.8], [0.4, 0.4, 0.4], 0.1)


@variant("home", "BedroomNight", "the bedroom at night: dark wall, moon in the window")
def home_night(f, w, d):
    home_bedroom(f, w, d, night=True)


@variant("home", "LivingRoom", "sofa, TV, coffee table, bookshelf, floor lamp, two windows")
def home_living(f, w, d):
    indoor(f, w, "wood-light", "wood-dark", "wall-mint", "white")
    window(w, -4.0, 2.3, 2.0, 1.4, BACK)
    window(w, 4.0, 2.3, 2.0, 1.4, BACK)
    frame_picture(w, 0.0, 2.6, BACK, 1.2, 0.8, "orange")
    door(w, -7.6, BACK)
    sofa(d, 0.0, 3.6)
    table(d, 0.0, 2.2, 1.2, 0.6, 0.4)
    tv(d, 4.2, 4.1)
    shelf(d, -4.0, 4.25, 1.6, 1.6)
    floor_lamp(d, -1.8, 4.0)
    rug(d, 0.0, 1.6, "yellow", 2.6, 1.1)
    plant(d, 6.5, 4.0, 1.3)


@variant("home", "MansionHall", "columns, a red carpet, stairs, chandelier and portraits")
def home_mansion(f, w, d):
    indoor(f, w, "tile-white", "wall-stone", "wall-cream", "gold")
    for x in (-6.0, -2.0, 2.0, 6.0):
        column(d, x, BACK - 0.6, 4.4)
    for x in (-4.0, 4.0):
        frame_picture(w, x, 2.4, BACK, 1.0, 1.3, "purple")
    door(w, 0.0, BACK, "wood-dark", 1.6, 2.6, "gold")
    d.box("carpet", [0, 0.006, 0.0], [2 * HALF, 0.012, 1.4])
    for i in range(6):
        d.soft("wall-cream", [7.8, 0.15 + i * 0.3, 3.9], [2.0 - 0.25 * i, 0.3, 1.2], 0.03)
    chandelier(d, 0.0, 3.6, 2.4)
    plant(d, -8.0, 3.8, 1.2)


# STREET
def street_ground(f, far_colour="paving"):
    sub_ground(f, "paving", -HALF, HALF, FRONT, 2.0)
    f.soft("wall-grey", [0, 0.0, 2.0], [2 * HALF, 0.12, 0.25], 0.03)
    sub_ground(f, "asphalt", -HALF, HALF, 2.0, 8.0, -0.05)
    for i in range(9):
        f.box("line-white", [-HALF + 1.0 + i * 2.0, -0.045, 5.0], [1.1, 0.01, 0.12])
    f.box("line-yellow", [0, -0.045, 2.4], [2 * HALF, 0.01, 0.08])
    f.box("line-yellow", [0, -0.045, 7.6], [2 * HALF, 0.01, 0.08])
    sub_ground(f, far_colour, -HALF, HALF, 8.0, 12.0)
    strips(f, "wall-grey", -HALF, HALF, FRONT, 2.0, 12, "z")


def facades(w, colours, night=False, z=10.0, heights=(5.4, 7.6, 6.2, 7.0)):
    width = 2 * HALF / len(colours)
    for i, c in enumerate(colours):
        building(w, -HALF + width * (i + 0.5), z, width - 0.1, heights[i % len(heights)], c, night)


@variant("street", "Road", "a pavement to walk, a two-lane road behind it, houses across")
def street_road(f, w, d):
    street_ground(f)
    facades(w, ["wall-brick", "wall-butter", "wall-sky", "wall-rose"])
    for x in (-6.0, 0.0, 6.0):
        lamp_post(d, x, 1.6)
    for x in (-3.0, 3.0):
        tree(d, x, 9.0, 0.9)
    car(d, -4.0, 6.2, "red")


@variant("street", "BusStop", "pavement and road, a bus shelter with a bench and a sign")
def street_busstop(f, w, d):
    street_ground(f)
    facades(w, ["wall-butter", "wall-sky", "wall-brick"])
    x = 6.0  # near the module's +x end: met first when the bus stop follows another set
    d.soft("metal", [x, 2.3, 1.55], [3.2, 0.1, 1.0], 0.03)
    d.box("glass", [x, 1.2, 1.95], [3.0, 2.1, 0.04])
    for sx in (-1, 1):
        d.box("metal", [x + sx * 1.55, 1.15, 1.55], [0.08, 2.3, 0.08])
    bench(d, x, 1.65, "blue", 2.4)
    d.cyl("metal", [x - 2.4, 0, 1.6], 0.04, 2.6, seg=6)
    d.add("red", rot_x_cyl([x - 2.4, 2.5, 1.6], 0.35, 0.06, 12))
    lamp_post(d, -3.0, 1.6)
    tree(d, 1.0, 9.0)


@variant("street", "ShopFronts", "shop windows with striped awnings and signs")
def street_shops(f, w, d):
    street_ground(f, "paving")
    cols = ["wall-mint", "wall-rose", "wall-butter"]
    for i, c in enumerate(cols):
        x = -6.0 + i * 6.0
        w.soft(c, [x, 2.8, 3.6], [5.8, 5.6, 1.2], 0.05)
        w.box("glass", [x - 0.9, 1.4, 2.99], [3.0, 1.8, 0.02])
        door(w, x + 1.8, 3.0, "wood-dark")
        awning(w, x, 2.7, 3.0, 5.6, ["red", "blue", "green"][i], "white")
        w.soft(["yellow", "pink", "orange"][i], [x, 3.7, 2.95], [3.0, 0.6, 0.1], 0.05)
    sub_ground(f, "paving", -HALF, HALF, 2.0, 3.0, 0.001)
    for x in (-3.0, 3.0):
        plant(d, x, 2.5, 0.9)
    bench(d, 7.5, 2.5)


@variant("street", "Alley", "a narrow brick alley: bins, boxes, a fire escape, a lamp")
def street_alley(f, w, d):
    sub_ground(f, "asphalt", -HALF, HALF, FRONT, BACK + 0.3)
    strips(f, "dark", -HALF, HALF, FRONT, BACK, 4, "x")
    w.box("wall-brick", [0, 3.5, BACK + 0.3], [2 * HALF, 7.0, 0.6])
    for x in (-5.0, 1.0, 6.0):
        window(w, x, 4.2, 1.0, 1.2, BACK, True)
    door(w, -1.8, BACK, "dark")
    for i in range(2):
        w.soft("dark", [3.5, 3.0 + 2.0 * i, BACK - 0.5], [2.4, 0.08, 1.0], 0.02)
    for x in (-6.5, -5.6):
        d.soft("green", [x, 0.55, 3.9], [0.8, 1.1, 0.8], 0.08)
        d.soft("grass-dark", [x, 1.15, 3.9], [0.86, 0.1, 0.86], 0.04)
    crate(d, 6.5, 3.9, 0.8)
    crate(d, 7.3, 4.0, 0.6)
    crate(d, 6.8, 3.9, 0.5, y=0.8)
    lamp_post(d, -3.5, 3.8)


@variant("street", "Parking", "a car park: marked bays, parked cars, a barrier")
def street_parking(f, w, d):
    sub_ground(f, "paving", -HALF, HALF, FRONT, 1.5)
    sub_ground(f, "asphalt", -HALF, HALF, 1.5, 9.0, -0.02)
    for i in range(10):
        f.box("line-white", [-HALF + 0.6 + i * 2.0, -0.015, 6.5], [0.1, 0.01, 4.0])
    w.box("wall-grey", [0, 1.8, 9.2], [2 * HALF, 3.6, 0.4])
    for i in range(6):
        w.box("yellow", [-7.5 + i * 3.0, 2.8, 8.99], [1.4, 0.3, 0.02])
    for i, c in enumerate(["red", "blue", "yellow", "green"]):
        car(d, -6.4 + i * 4.0 + (i % 2) * 0.0, 6.5, c)
    d.soft("red", [7.0, 1.0, 1.8], [0.2, 0.3, 0.2], 0.04)
    d.soft("white", [5.8, 1.0, 1.8], [2.4, 0.1, 0.1], 0.03)
    d.soft("dark", [7.1, 0.5, 1.8], [0.3, 1.0, 0.3], 0.05)


# SCHOOL
@variant("school", "Hallway", "lockers, a noticeboard, classroom doors, a trophy case")
def school_hallway(f, w, d):
    indoor(f, w, "tile-white", "wall-grey", "wall-sky", "blue", along="z")
    strips(f, "wall-sky", -HALF, HALF, FRONT, BACK, 12, "z", w=0.02)
    for x in (-6.0, 4.5):
        door(w, x, BACK, "blue", 1.1, 2.3)
        w.box("glass", [x, 1.75, BACK - 0.15], [0.4, 0.5, 0.01])
    board(w, -1.0, 2.2, BACK, 2.4, 1.2, "wood-light", "wood-dark")
    for i, c in enumerate(["yellow", "pink", "green", "white"]):
        w.box(c, [-1.8 + i * 0.55, 2.25 + 0.15 * (i % 2), BACK - 0.075], [0.4, 0.5, 0.01])
    window(w, 7.8, 2.4, 1.4, 1.4, BACK)
    lockers(d, -3.3, 4.3, 5, "green")
    lockers(d, 1.8, 4.3, 3, "red")
    lockers(d, 7.0, 4.3, 2, "yellow")
    d.soft("wood-light", [-8.0, 1.0, 4.3], [1.6, 2.0, 0.5], 0.05)
    d.box("glass", [-8.0, 1.3, 4.04], [1.4, 1.2, 0.01])
    for i in range(3):
        d.cyl("gold", [-8.4 + i * 0.4, 1.0, 4.3], 0.08, 0.25, 0.12, seg=8)


@variant("school", "Classroom", "a blackboard, desks in rows, a teacher's desk, a globe")
def school_classroom(f, w, d):
    indoor(f, w, "wood-light", "wood-dark", "wall-butter", "wood-dark", along="z")
    board(w, -1.0, 2.0, BACK, 4.0, 1.5, "green")
    for x in (-6.5, 5.0):
        window(w, x, 2.3, 1.6, 1.5, BACK)
    door(w, 7.8, BACK, "wood-light")
    for row in range(2):
        for c in range(4):
            x, z = -4.5 + c * 2.2, 1.9 + row * 1.2
            table(d, x, z, 0.9, 0.55, 0.62)
            chair(d, x, z - 0.55, "orange", back=-1)
    table(d, 3.6, 3.8, 1.5, 0.7, 0.78, "wood-dark", "wood-dark")
    d.cyl("wood-dark", [3.2, 0.78, 3.8], 0.05, 0.2, seg=6)
    d.ball("blue", [3.2, 1.15, 3.8], [0.18, 0.18, 0.18], 10, 6)
    shelf(d, 6.3, 4.3, 1.4, 1.4)


@variant("school", "Library", "tall bookcases, a reading table with lamps, a globe")
def school_library(f, w, d):
    indoor(f, w, "carpet", "wood-dark", "wall-cream", "wood-dark")
    for i in range(6):
        shelf(d, -7.5 + i * 3.0, 4.3, 2.2, 2.6, ("red", "blue", "green", "yellow", "purple"))
    table(d, -1.0, 2.6, 2.4, 1.0, 0.75, "wood-dark", "wood-dark")
    for x in (-1.8, -0.2):
        d.cyl("green", [x, 0.75, 2.6], 0.16, 0.25, 0.06, seg=8)
    for x in (-2.2, -1.0, 0.2):
        chair(d, x, 3.3, "wood-dark")
    window(w, 5.0, 3.5, 1.2, 1.0, BACK)


@variant("school", "MusicRoom", "a piano, music stands, drums, a choir bench and notes")
def school_music(f, w, d):
    indoor(f, w, "wood-light", "wood-dark", "wall-lilac", "white")
    board(w, 0.0, 2.4, BACK, 3.6, 1.2, "white", "wood-dark")
    for i in range(5):
        w.box("dark", [0.0, 2.0 + i * 0.2, BACK - 0.075], [3.4, 0.02, 0.005])
    window(w, -6.0, 2.4, 1.6, 1.4, BACK)
    door(w, 6.5, BACK, "wood-light")
    d.soft("dark", [-3.2, 0.6, 3.9], [1.6, 1.2, 0.7], 0.06)
    d.box("white", [-3.2, 0.9, 3.5], [1.5, 0.06, 0.2])
    for i in range(3):
        x = 0.5 + i * 1.4
        d.cyl("dark", [x, 0, 2.6], 0.02, 1.1, seg=6)
        d.soft("dark", [x, 1.2, 2.6], [0.45, 0.32, 0.04], 0.01)
    d.cyl("red", [5.0, 0, 3.5], 0.35, 0.4, seg=10)
    d.cyl("red", [5.8, 0, 3.7], 0.25, 0.55, seg=10)
    d.cyl("gold", [5.4, 1.0, 3.8], 0.3, 0.02, seg=10)
    bench(d, -6.5, 3.8, "wood-dark", 2.0)


@variant("school", "Cafeteria", "long tables and benches, a serving hatch, trays, a menu board")
def school_cafeteria(f, w, d):
    indoor(f, w, "tile-white", "tile-aqua", "wall-mint", "green", along="x")
    counter(d, 4.5, 4.0, 5.0, 1.0, 0.7, "metal", "white")
    w.box("dark", [4.5, 2.0, BACK - 0.01], [4.6, 1.0, 0.02])
    board(w, 4.5, 3.3, BACK, 2.4, 0.8, "dark", "wood-light")
    for i, c in enumerate(["red", "yellow", "green"]):
        d.box(c, [3.2 + i * 1.3, 1.02, 4.0], [0.5, 0.03, 0.35])
    for x in (-5.5, -1.5):
        table(d, x, 3.2, 3.2, 0.9, 0.75, "white", "metal")
        for dz in (-0.7, 0.7):
            d.soft("orange", [x, 0.45, 3.2 + dz], [3.0, 0.08, 0.3], 0.03)
    window(w, -3.5, 2.6, 3.0, 1.2, BACK)


# POOL
@variant("pool", "Deck", "tiled deck, wall tiles, lifeguard chair, loungers, big windows")
def pool_deck(f, w, d):
    indoor(f, w, "tile-white", "tile-aqua", "tile-aqua", "blue", along="x")
    strips(f, "tile-aqua", -HALF, HALF, FRONT, BACK, 14, "z", w=0.03)
    for x in (-6.0, -2.0, 2.0, 6.0):
        window(w, x, 2.6, 2.8, 1.8, BACK)
    w.box("white", [0, 0.7, BACK - 0.01], [2 * HALF, 1.4, 0.02])
    for x in (-7.0, 5.5):
        lounger(d, x, 3.6)
        lounger(d, x + 1.0, 3.6, "pink")
    parasol(d, -6.5, 4.2)
    plant(d, 1.5, 4.1, 1.2)
    d.ball("red", [3.4, 0.15, 4.0], [0.3, 0.15, 0.3], 10, 4)


@variant("pool", "ChangingRoom", "lockers, benches and a row of shower stalls")
def pool_changing(f, w, d):
    indoor(f, w, "tile-aqua", "white", "tile-white", "blue", along="x")
    strips(f, "white", -HALF, HALF, FRONT, BACK, 14, "z", w=0.03)
    lockers(d, -5.0, 4.3, 6, "tile-aqua")
    bench(d, -5.0, 3.2, "wood-light", 2.6)
    for i in range(4):
        shower(d, 1.5 + i * 1.4, 3.8)
    door(w, 8.0, BACK, "blue")
    for x in (-7.0, -3.0):
        d.box("yellow", [x, 0.47, 3.2], [0.6, 0.04, 0.35])


@variant("pool", "Spa", "a warm spa: round tub, loungers, candles, plants, soft light")
def pool_spa(f, w, d):
    indoor(f, w, "wood-light", "wood-dark", "wall-rose", "gold")
    d.cyl("tile-white", [-3.0, 0, 3.0], 1.6, 0.6, seg=14)
    d.cyl("water", [-3.0, 0.6, 3.0], 1.4, 0.03, seg=14)
    for x in (1.0, 2.4, 3.8):
        lounger(d, x, 3.4, "white")
    for x in (-6.8, 6.2):
        plant(d, x, 4.0, 1.4)
    for i in range(4):
        d.cyl("moon", [-6.0 + i * 0.3, 0, 2.4], 0.06, 0.16 + 0.05 * i, seg=6)
    counter(d, 7.8, 3.8, 1.8, 1.1, 0.6, "wood-dark", "gold")
    window(w, -3.0, 2.6, 3.0, 1.2, BACK)


@variant("pool", "WaterSlide", "a tall tower with a curling slide into a splash pool")
def pool_slide(f, w, d):
    indoor(f, w, "tile-white", "tile-aqua", "wall-sky", "white", along="x")
    for x in (-6.0, 6.0):
        window(w, x, 3.0, 3.0, 1.8, BACK)
    d.soft("metal", [3.0, 2.0, 3.8], [1.4, 4.0, 1.4], 0.08)
    d.soft("red", [3.0, 4.05, 3.8], [1.6, 0.12, 1.6], 0.05)
    for i in range(10):
        t = i / 9
        a = math.pi * 1.5 * t
        d.soft("yellow", [3.0 - 1.8 * t - 0.6 * math.sin(a), 3.9 - 3.6 * t,
                          3.0 - 0.8 * math.cos(a)], [0.8, 0.25, 0.8], 0.1)
    pool_water(d, -1.2, 3.4, 3.0, 1.6)
    parasol(d, -6.5, 3.8, "yellow")


# PARK
def outdoor_ground(f, ground="grass", seam="grass-dark"):
    sub_ground(f, ground, -HALF, HALF, FRONT, 14.0)
    f.box("paving", [0, 0.003, 0], [2 * HALF, 0.006, 1.4])


def park_backdrop(w, n=7, hedge="grass-dark"):
    w.soft(hedge, [0, 0.8, 12.5], [2 * HALF, 1.6, 1.0], 0.3)
    for i in range(n):
        tree(w, -HALF + (i + 0.5) * 2 * HALF / n, 13.0, 1.3 + 0.2 * (i % 3))


@variant("park", "Lawn", "a lawn with a gravel walk, trees, benches and flower beds")
def park_lawn(f, w, d):
    outdoor_ground(f)
    park_backdrop(w)
    for x in (-5.0, 4.0):
        bench(d, x, 2.0)
    for x, c in ((-2.0, "pink"), (1.0, "yellow"), (7.0, "red")):
        d.ball(c, [x, 0.25, 3.2], [0.5, 0.25, 0.4], 8, 4)
    tree(d, -7.5, 4.5, 1.1)
    tree(d, 6.0, 5.5, 1.2)
    lamp_post(d, 0.0, 1.6)


@variant("park", "Playground", "a slide, swings, a sandpit and a see-saw")
def park_playground(f, w, d):
    outdoor_ground(f)
    park_backdrop(w)
    slide(d, -4.0, 3.2)
    swing(d, 1.5, 3.5)
    f.box("sand", [5.5, 0.01, 2.8], [3.0, 0.03, 2.2])
    d.soft("red", [-7.5, 0.45, 2.4], [2.4, 0.08, 0.3], 0.03)
    d.soft("blue", [-7.5, 0.22, 2.4], [0.3, 0.44, 0.3], 0.05)
    fence(d, -HALF, HALF, 6.0, "yellow")


@variant("park", "Pitch", "a football pitch: lines, a goal, flags, a stand")
def park_pitch(f, w, d):
    outdoor_ground(f)
    for i in range(8):
        f.box("grass-dark", [-HALF + 1.125 + i * 2.25, 0.002, 6.0], [1.125, 0.004, 12.0])
    f.box("line-white", [0, 0.005, 2.2], [2 * HALF, 0.005, 0.1])
    f.box("line-white", [3.0, 0.005, 6.0], [0.1, 0.005, 7.6])
    goal(d, -5.0, 8.0, 3.6, 1.8)
    for x in (-HALF + 0.5, HALF - 0.5):
        d.cyl("white", [x, 0, 2.2], 0.02, 1.2, seg=5)
        d.soft("orange", [x + 0.2, 1.05, 2.2], [0.36, 0.25, 0.02], 0.01)
    for r in range(3):
        w.soft(["blue", "white", "blue"][r], [0, 0.3 + r * 0.5, 11.0 + r * 0.6],
               [2 * HALF, 0.6 + r * 1.0, 0.6], 0.05)
    park_backdrop(w, 5)


@variant("park", "BattingCage", "a netted cage, a pitching machine and a plate")
def park_cage(f, w, d):
    outdoor_ground(f, "sand")
    f.box("grass", [0, 0.003, 4.0], [2 * HALF, 0.006, 3.0])
    park_backdrop(w, 5)
    for x in range(-8, 9, 2):
        d.cyl("metal", [x, 0, 2.0], 0.04, 3.0, seg=6)
    d.box("metal", [0, 3.0, 2.0], [16.0, 0.06, 0.06])
    d.box("metal", [0, 1.5, 2.05], [16.0, 3.0, 0.01])
    d.soft("blue", [7.0, 0.5, 1.6], [0.8, 1.0, 0.8], 0.1)
    d.add("dark", rot_x_cyl([6.6, 1.0, 1.6], 0.25, 0.3))
    f.box("white", [-6.0, 0.008, 0.0], [0.45, 0.01, 0.45])


@variant("park", "Field", "a cornfield with a scarecrow post, a fence and a barn")
def park_field(f, w, d):
    outdoor_ground(f, "grass")
    f.box("sand", [0, 0.002, 6.0], [2 * HALF, 0.004, 8.0])
    for row in range(4):
        for i in range(12):
            d.cyl("yellow", [-8.4 + i * 1.5 + (row % 2) * 0.7, 0, 3.2 + row * 1.3], 0.16, 1.6,
                  0.05, seg=5)
    w.soft("red", [5.0, 2.0, 11.5], [4.0, 4.0, 3.0], 0.1)
    w.soft("white", [5.0, 4.4, 11.5], [4.2, 0.8, 3.2], 0.2)
    fence(d, -HALF, HALF, 1.6, "wood-light")
    tree(w, -5.0, 12.0, 1.5)


# OFFICE
@variant("office", "OpenOffice", "desks with screens, swivel chairs, a water cooler, plants")
def office_open(f, w, d):
    indoor(f, w, "wall-grey", "metal", "white", "blue", along="x")
    for x in (-5.0, 0.0, 5.0):
        window(w, x, 2.4, 3.2, 1.8, BACK, frame="metal")
    for i in range(4):
        x = -6.0 + i * 3.6
        table(d, x, 3.5, 1.8, 0.8, 0.75, "white", "metal")
        d.soft("dark", [x, 1.05, 3.7], [0.7, 0.45, 0.05], 0.02)
        d.soft("blue", [x, 0.5, 2.8], [0.5, 0.1, 0.5], 0.05)
        d.soft("blue", [x, 0.85, 2.55], [0.5, 0.6, 0.08], 0.04)
    d.cyl("white", [8.0, 0, 4.0], 0.2, 1.0, seg=8)
    d.cyl("glass", [8.0, 1.0, 4.0], 0.16, 0.4, seg=8)
    plant(d, -8.2, 4.0, 1.3)


@variant("office", "BossRoom", "a big desk, a leather chair, a bookcase and a city view")
def office_boss(f, w, d):
    indoor(f, w, "carpet", "wood-dark", "wall-cream", "wood-dark")
    w.box("glass", [0, 2.4, BACK - 0.01], [8.0, 2.6, 0.02])
    for i in range(5):
        w.box("metal", [-4.0 + i * 2.0, 2.4, BACK - 0.03], [0.08, 2.6, 0.02])
    table(d, 0.0, 3.0, 2.6, 1.0, 0.8, "wood-dark", "wood-dark")
    d.soft("dark", [0.0, 0.9, 3.9], [0.9, 1.6, 0.3], 0.1)
    shelf(d, -6.5, 4.3, 1.8, 2.2)
    shelf(d, 6.5, 4.3, 1.8, 2.2)
    plant(d, 4.5, 4.1, 1.3)
    rug(d, 0.0, 1.5, "gold", 2.4, 1.0)


@variant("office", "HotelLobby", "a reception desk with a bell, a sofa, a luggage cart, lamps")
def office_lobby(f, w, d):
    indoor(f, w, "tile-white", "gold", "wall-butter", "gold", along="x")
    counter(d, -2.0, 3.8, 4.0, 1.1, 0.8, "wood-dark", "gold")
    d.ball("gold", [-1.0, 1.16, 3.8], [0.1, 0.07, 0.1], 8, 4)
    w.box("wood-dark", [-2.0, 2.6, BACK - 0.01], [4.6, 1.2, 0.02])
    for i in range(4):
        w.box("gold", [-3.5 + i, 2.6, BACK - 0.03], [0.12, 0.12, 0.01])
    sofa(d, 4.0, 3.6, "carpet")
    d.soft("gold", [7.2, 0.15, 3.5], [1.2, 0.08, 0.7], 0.02)
    for sx in (-1, 1):
        d.cyl("gold", [7.2 + sx * 0.55, 0.2, 3.5], 0.03, 1.5, seg=6)
    d.soft("purple", [7.2, 0.5, 3.5], [0.6, 0.6, 0.4], 0.08)
    chandelier(d, 1.0, 3.8, 2.6)
    plant(d, -7.0, 4.0, 1.4)


@variant("office", "HotelCorridor", "a long carpet, numbered doors, wall lamps")
def office_corridor(f, w, d):
    indoor(f, w, "carpet", "gold", "wall-rose", "wood-dark")
    for i, x in enumerate((-6.0, -1.5, 3.0, 7.5)):
        door(w, x, BACK, "wood-dark", 1.0, 2.2)
        w.soft("gold", [x, 2.45, BACK - 0.04], [0.35, 0.18, 0.04], 0.02)
        w.ball("yellow", [x + 2.2, 2.1, BACK - 0.1], [0.15, 0.2, 0.1], 8, 4)
    plant(d, 5.3, 4.1)


# KITCHEN
@variant("kitchen", "Kitchen", "counters, a stove, a fridge, a window over the sink")
def kitchen(f, w, d):
    indoor(f, w, "tile-white", "wall-butter", "wall-butter", "white", along="x")
    strips(f, "wall-butter", -HALF, HALF, FRONT, BACK, 12, "z", w=0.03)
    counter(d, -2.0, 4.15, 7.0, 0.95, 0.8, "wall-mint", "white")
    w.soft("wall-mint", [-2.0, 2.6, BACK - 0.2], [7.0, 0.8, 0.4], 0.05)
    window(w, -3.5, 1.75, 1.4, 0.6, BACK - 0.4)
    d.soft("dark", [1.0, 0.97, 4.15], [0.8, 0.04, 0.6], 0.01)
    d.soft("white", [3.3, 1.0, 4.1], [1.0, 2.0, 0.8], 0.1)
    d.box("metal", [3.0, 1.3, 3.69], [0.04, 0.5, 0.02])
    table(d, -1.0, 2.2, 1.6, 0.9, 0.75, "wood-light", "wood-light")
    for x in (-1.6, -0.4):
        chair(d, x, 2.9, "red")
    door(w, 6.6, BACK, "wood-light")


@variant("kitchen", "Backyard", "a lawn behind the house, a grill, a picnic table, a fence")
def kitchen_yard(f, w, d):
    outdoor_ground(f)
    fence(w, -HALF, HALF, 7.0, "white", 1.3)
    building(w, 4.0, 9.0, 9.0, 5.0, "wall-peach")
    tree(w, -5.0, 9.0, 1.4)
    d.cyl("dark", [-3.0, 0, 2.6], 0.05, 0.8, seg=6)
    d.add("red", ball([-3.0, 0.95, 2.6], [0.45, 0.3, 0.45], 10, 5))
    d.box("metal", [-3.0, 1.0, 2.6], [0.8, 0.02, 0.8])
    table(d, 1.0, 3.0, 2.0, 0.9, 0.72, "wood-light", "wood-light")
    d.box("red", [1.0, 0.73, 3.0], [1.6, 0.01, 0.9])
    for dz in (-0.7, 0.7):
        d.soft("wood-light", [1.0, 0.42, 3.0 + dz], [2.0, 0.07, 0.3], 0.03)
    f.add("water", [tuple([v[0], v[1], 3.5 + (v[2] - 3.5) * 0.6] for v in t)
                  for t in cyl([6.5, -0.01, 3.5], 1.6, 0.03, seg=12)])


# RESTAURANT
@variant("restaurant", "Restaurant", "tables with cloths, chairs, a counter, a menu board")
def restaurant(f, w, d):
    indoor(f, w, "wood-dark", "wood-light", "wall-rose", "wood-dark", along="z")
    for x in (-6.0, 6.0):
        window(w, x, 2.3, 2.0, 1.4, BACK)
    board(w, 0.0, 2.8, BACK, 2.4, 1.0, "dark", "wood-light")
    counter(d, 0.0, 4.1, 3.6, 1.1, 0.7, "red", "white")
    for x in (-5.0, -2.2, 3.0, 5.8):
        table(d, x, 2.6, 1.0, 1.0, 0.75, "white", "wood-dark")
        d.cyl("yellow", [x, 0.75, 2.6], 0.04, 0.18, seg=6)
        chair(d, x - 0.75, 2.6, "wood-dark")
        chair(d, x + 0.75, 2.6, "wood-dark")


@variant("restaurant", "BurgerBar", "a bright burger bar: till counter, queue rope, stools")
def burger_bar(f, w, d):
    indoor(f, w, "tile-white", "red", "wall-butter", "red", along="x")
    counter(d, 1.0, 4.0, 6.0, 1.1, 0.8, "red", "white")
    w.soft("yellow", [1.0, 3.0, BACK - 0.05], [4.0, 0.9, 0.1], 0.05)
    d.add("orange", ball([1.0, 3.0, BACK - 0.14], [0.5, 0.3, 0.06], 10, 4))
    d.soft("dark", [-0.4, 1.3, 4.0], [0.5, 0.35, 0.35], 0.04)
    for x in (-6.5, -5.0):
        d.cyl("metal", [x, 0, 2.2], 0.04, 0.9, seg=6)
        d.ball("gold", [x, 0.95, 2.2], [0.07, 0.07, 0.07], 6, 4)
    d.box("red", [-5.75, 0.85, 2.2], [1.5, 0.05, 0.05])
    for x in (5.5, 6.5, 7.5):
        d.cyl("metal", [x, 0, 3.0], 0.04, 0.7, seg=6)
        d.cyl("red", [x, 0.7, 3.0], 0.2, 0.08, seg=10)


# HOSPITAL
@variant("hospital", "Ward", "beds with curtains, an IV stand, a cabinet, a window")
def hospital_ward(f, w, d):
    indoor(f, w, "tile-aqua", "white", "white", "tile-aqua", along="x")
    for i, x in enumerate((-5.0, 0.5, 6.0)):
        hospital_bed(d, x, 3.6)
        curtain(d, x - 1.6, 3.6, 1.6)
        d.soft("white", [x + 1.3, 0.4, 4.1], [0.5, 0.8, 0.45], 0.05)
        window(w, x, 2.4, 1.3, 1.2, BACK)
    d.cyl("metal", [-2.5, 0, 2.6], 0.03, 1.8, seg=6)
    d.soft("glass", [-2.5, 1.7, 2.6], [0.18, 0.25, 0.06], 0.04)
    w.soft("red", [8.2, 2.6, BACK - 0.05], [0.5, 0.5, 0.06], 0.04)


@variant("hospital", "Corridor", "a clean corridor: doors, waiting chairs, a sign, a trolley")
def hospital_corridor(f, w, d):
    indoor(f, w, "wall-mint", "white", "white", "green", along="x")
    w.box("wall-mint", [0, 0.6, BACK - 0.01], [2 * HALF, 1.2, 0.02])
    for x in (-6.0, 0.0, 6.0):
        door(w, x, BACK, "tile-aqua", 1.2, 2.2)
        w.soft("blue", [x, 2.5, BACK - 0.04], [0.9, 0.25, 0.04], 0.02)
    for x in (-3.6, -3.0, -2.4, 2.4, 3.0, 3.6):
        chair(d, x, 4.1, "blue")
    d.soft("red", [8.0, 2.7, BACK - 0.06], [0.5, 0.14, 0.06], 0.02)
    d.soft("red", [8.0, 2.7, BACK - 0.06], [0.14, 0.5, 0.06], 0.02)


@variant("hospital", "Dentist", "a dentist's chair with its lamp, a cabinet, a poster of teeth")
def hospital_dentist(f, w, d):
    indoor(f, w, "tile-white", "wall-sky", "wall-sky", "white", along="x")
    d.soft("tile-aqua", [1.0, 0.5, 3.5], [0.8, 0.4, 1.8], 0.1)
    d.soft("tile-aqua", [1.0, 0.9, 4.3], [0.8, 0.8, 0.3], 0.1)
    d.cyl("metal", [1.0, 0, 3.5], 0.15, 0.3, seg=8)
    d.cyl("metal", [2.0, 0, 4.2], 0.04, 2.0, seg=6)
    d.soft("white", [1.5, 2.0, 3.8], [0.5, 0.15, 0.3], 0.05)
    counter(d, -4.0, 4.1, 3.0, 0.95, 0.6, "white", "tile-aqua")
    for i in range(4):
        w.soft("white", [5.0 + (i % 2) * 0.5, 2.6 - (i // 2) * 0.6, BACK - 0.05], [0.4, 0.5, 0.06],
               0.12)
    window(w, -4.0, 2.5, 2.0, 1.2, BACK)


# SHOPS
@variant("shops", "Aisles", "supermarket shelves of goods, price signs, a trolley")
def shops_aisles(f, w, d):
    indoor(f, w, "tile-white", "wall-grey", "white", "green", along="x")
    for x in (-6.0, -3.0, 0.0, 3.0, 6.0):
        stand_shelf(d, x, 4.0, 2.8)
        w.soft("yellow", [x, 3.2, BACK - 0.05], [1.2, 0.4, 0.06], 0.03)
    d.soft("metal", [7.8, 0.7, 2.4], [0.7, 0.5, 1.0], 0.05)
    for sx in (-1, 1):
        for sz in (-1, 1):
            d.box("metal", [7.8 + sx * 0.3, 0.25, 2.4 + sz * 0.4], [0.04, 0.5, 0.04])


@variant("shops", "Till", "a checkout with its belt and screen, a sweets stand, the doors")
def shops_till(f, w, d):
    indoor(f, w, "tile-white", "wall-grey", "white", "green", along="x")
    for x in (-4.0, 2.0):
        counter(d, x, 3.4, 2.6, 0.9, 0.8, "green", "dark")
        d.soft("dark", [x + 0.9, 1.2, 3.6], [0.4, 0.35, 0.06], 0.02)
        d.cyl("metal", [x + 0.9, 0.9, 3.7], 0.03, 0.2, seg=6)
    stand_shelf(d, -7.5, 4.2, 1.6, 1.4, ("pink", "yellow", "purple"))
    w.box("glass", [6.5, 1.3, BACK - 0.01], [3.0, 2.6, 0.02])
    w.soft("green", [6.5, 3.1, BACK - 0.05], [3.2, 0.6, 0.08], 0.03)


@variant("shops", "Barber", "a barber's chair, a big mirror, a striped pole, a waiting bench")
def shops_barber(f, w, d):
    indoor(f, w, "tile-white", "dark", "wall-teal", "white", along="z")
    for x in (-2.0, 2.0):
        w.box("glass", [x, 1.8, BACK - 0.01], [1.6, 1.4, 0.02])
        d.soft("red", [x, 0.5, 3.6], [0.7, 0.3, 0.7], 0.1)
        d.soft("red", [x, 0.95, 3.95], [0.7, 0.7, 0.15], 0.06)
        d.cyl("metal", [x, 0, 3.6], 0.2, 0.35, 0.08, seg=8)
        counter(d, x, 4.35, 1.6, 0.9, 0.4, "white", "wood-light")
    d.cyl("white", [6.0, 0.8, 4.3], 0.15, 1.5, seg=8)
    for i in range(5):
        d.soft("red" if i % 2 == 0 else "blue", [6.0, 0.95 + i * 0.28, 4.3], [0.32, 0.12, 0.32],
               0.05)
    bench(d, -6.5, 4.0, "wood-light", 2.2)


# WAREHOUSE
@variant("warehouse", "LoadingDock", "a roller door, racks of crates, pallets, a dock edge")
def warehouse_dock(f, w, d):
    indoor(f, w, "wall-grey", "yellow", "wall-grey", "yellow", along="x")
    w.box("metal", [3.0, 1.8, BACK - 0.01], [4.0, 3.6, 0.02])
    for i in range(8):
        w.box("wall-grey", [3.0, 0.2 + i * 0.45, BACK - 0.03], [4.0, 0.04, 0.02])
    for x in (-6.5, -3.0):
        for lv in range(3):
            d.box("orange", [x, 0.05 + lv * 1.2, 4.0], [3.0, 0.08, 1.0])
            for j in range(3):
                crate(d, x - 1.0 + j * 1.0, 4.0, 0.7, "wood-light", y=0.1 + lv * 1.2)
        for sx in (-1, 1):
            d.box("blue", [x + sx * 1.5, 1.8, 4.0], [0.08, 3.6, 0.08])
    d.soft("wood-light", [7.0, 0.08, 3.2], [1.2, 0.16, 1.0], 0.02)
    crate(d, 7.0, 3.2, 0.8, y=0.16)
    f.box("yellow", [0, 0.004, 1.6], [2 * HALF, 0.006, 0.12])


@variant("warehouse", "Truck", "the dock's far side: a lorry backed up to the bay, cones")
def warehouse_truck(f, w, d):
    sub_ground(f, "wall-grey", -HALF, HALF, FRONT, 2.5)
    sub_ground(f, "asphalt", -HALF, HALF, 2.5, 12.0, -0.02)
    f.box("yellow", [0, 0.004, 2.3], [2 * HALF, 0.006, 0.2])
    w.box("wall-brick", [0, 3.0, 12.2], [2 * HALF, 6.0, 0.4])
    truck(d, 1.0, 6.0)
    for x in (-5.0, -4.0, 6.5):
        d.cyl("orange", [x, 0, 3.2], 0.2, 0.6, 0.04, seg=8)
    crate(d, -7.0, 4.0, 1.0)
    crate(d, -7.0, 4.0, 0.7, y=1.0)


# PARTY
@variant("party", "DanceFloor", "glowing floor tiles, a disco ball, speakers, bunting")
def party_dance(f, w, d):
    indoor(f, w, "dark", "purple", "wall-night", "pink", along="z")
    for i in range(9):
        for j in range(3):
            f.box(["pink", "blue", "yellow"][(i + j) % 3], [-8.0 + i * 2.0, 0.004, 0.0 + j * 1.4],
                  [1.9, 0.008, 1.3])
    for x in (-7.0, 7.0):
        speaker(d, x, 4.0, 1.6)
    d.ball("metal", [0, 3.6, 2.5], [0.4, 0.4, 0.4], 10, 6)
    d.cyl("metal", [0, 4.0, 2.5], 0.01, 0.4, seg=4)
    for i in range(12):
        d.soft(["pink", "yellow", "blue"][i % 3], [-8.2 + i * 1.5, 3.6, BACK - 0.2],
               [0.35, 0.4, 0.04], 0.02)
    for x in (-4.0, 4.0):
        stage_light(d, x, 3.9, 3.5, "pink" if x < 0 else "yellow")


@variant("party", "Studio", "a TV studio: a backdrop, spotlights on stands, cameras")
def party_studio(f, w, d):
    indoor(f, w, "dark", "metal", "wall-teal", "dark")
    w.soft("blue", [0, 2.4, BACK - 0.1], [8.0, 3.0, 0.1], 0.05)
    w.soft("yellow", [0, 2.4, BACK - 0.16], [3.0, 0.8, 0.02], 0.05)
    for x in (-6.5, 6.5):
        d.cyl("dark", [x, 0, 3.0], 0.04, 2.4, seg=6)
        stage_light(d, x, 2.5, 3.0)
    for x in (-3.0, 3.0):
        d.cyl("dark", [x, 0, 2.8], 0.05, 1.2, seg=6)
        d.soft("dark", [x, 1.4, 2.8], [0.5, 0.4, 0.7], 0.06)
    d.soft("red", [0.0, 0.4, 3.6], [2.4, 0.8, 0.8], 0.1)


@variant("party", "Ballroom", "columns, curtains, chandeliers, a polished floor")
def party_ballroom(f, w, d):
    indoor(f, w, "wood-light", "wood-dark", "wall-cream", "gold", along="z")
    for x in (-7.0, -3.5, 0.0, 3.5, 7.0):
        column(d, x, BACK - 0.6, 4.4)
    for x in (-5.25, -1.75, 1.75, 5.25):
        w.soft("carpet", [x, 2.3, BACK - 0.1], [2.2, 4.0, 0.1], 0.05)
        w.soft("gold", [x, 4.0, BACK - 0.16], [2.4, 0.3, 0.06], 0.03)
    for x in (-4.0, 4.0):
        chandelier(d, x, 3.6, 2.5)


# TOWER
@variant("tower", "Facade", "a tall facade of window rows seen close, a window-cleaning rope")
def tower_facade(f, w, d):
    sub_ground(f, "paving", -HALF, HALF, FRONT, 2.0)
    w.box("wall-sky", [0, 12.0, 2.4], [2 * HALF, 24.0, 0.6])
    for fl in range(9):
        for c in range(6):
            window(w, -7.5 + c * 3.0, 1.8 + fl * 2.6, 1.8, 1.5, 2.1)
        w.soft("white", [0, 2.9 + fl * 2.6, 2.0], [2 * HALF, 0.12, 0.2], 0.03)
    for fl in (1, 3, 5, 7):
        d.soft("metal", [-3.0 + (fl % 3) * 3, 1.2 + fl * 2.6, 1.75], [0.8, 0.6, 0.5], 0.05)


@variant("tower", "Balconies", "a block of flats: balconies with rails, pots, air conditioners")
def tower_balconies(f, w, d):
    sub_ground(f, "paving", -HALF, HALF, FRONT, 2.0)
    w.box("wall-peach", [0, 10.0, 2.4], [2 * HALF, 20.0, 0.6])
    for fl in range(7):
        for c in range(4):
            x, y = -6.75 + c * 4.5, fl * 2.8
            window(w, x, y + 1.6, 1.4, 1.4, 2.1)
            if fl > 0:
                d.soft("white", [x, y + 0.05, 1.55], [2.4, 0.12, 1.0], 0.03)
                d.soft("white", [x, y + 0.6, 1.08], [2.4, 0.06, 0.06], 0.02)
                d.cyl("orange", [x + 0.8, y + 0.1, 1.4], 0.14, 0.25, 0.1, seg=6)
        d.soft("metal", [-4.5, fl * 2.8 + 1.3, 1.85], [0.7, 0.5, 0.4], 0.05)


@variant("tower", "Roofs", "flat roofs with water tanks, chimneys, antennas and a skyline")
def tower_roofs(f, w, d):
    sub_ground(f, "wall-grey", -HALF, HALF, FRONT, 6.0)
    f.box("metal", [0, 0.15, 1.8], [2 * HALF, 0.3, 0.12])
    skyline = ((-7, 9, "wall-sky"), (-3, 13, "wall-lilac"), (1.5, 8, "wall-butter"),
               (5.5, 11, "wall-rose"))
    for x, h, c in skyline:
        w.soft(c, [x, h / 2 - 8.0, 16.0], [3.6, h, 3.0], 0.1)
        for fl in range(int(h / 2.2)):
            w.box("glass", [x, fl * 2.2 - 7.0, 14.49], [2.4, 0.9, 0.02])
    d.cyl("wood-light", [-5.0, 0, 4.0], 0.9, 1.6, seg=10)
    d.cyl("wood-dark", [-5.0, 1.6, 4.0], 1.0, 0.5, 0.1, seg=10)
    d.soft("wall-brick", [2.0, 0.6, 4.2], [0.7, 1.2, 0.7], 0.05)
    d.cyl("metal", [6.0, 0, 4.5], 0.03, 2.8, seg=5)
    d.box("metal", [6.0, 2.4, 4.5], [1.2, 0.04, 0.04])
    d.soft("metal", [-1.0, 0.4, 4.0], [1.4, 0.8, 1.0], 0.06)


# PRISON
@variant("prison", "Prison", "cells behind bars with bunks, a grey yard wall, a watchtower")
def prison(f, w, d):
    indoor(f, w, "wall-grey", "dark", "wall-stone", "dark", along="x")
    for x in (-6.0, -1.0, 4.0):
        bars(d, x - 2.0, x + 2.0, 2.4)
        d.soft("metal", [x - 1.0, 0.5, 3.8], [1.8, 0.1, 0.8], 0.03)
        d.soft("white", [x - 1.0, 0.6, 3.8], [1.7, 0.1, 0.7], 0.04)
        d.soft("metal", [x - 1.0, 1.5, 3.8], [1.8, 0.1, 0.8], 0.03)
        d.soft("wall-stone", [x + 2.15, 1.3, 3.5], [0.3, 2.6, 2.2], 0.02)
        window(w, x + 1.0, 3.2, 0.6, 0.5, BACK, frame="dark")
    w.soft("orange", [8.0, 2.4, BACK - 0.05], [0.8, 1.0, 0.06], 0.04)


@variant("prison", "PrisonYard", "the yard: a high wall with wire, a watchtower, floodlights")
def prison_yard(f, w, d):
    outdoor_ground(f, "paving")
    w.soft("wall-stone", [0, 2.5, 8.0], [2 * HALF, 5.0, 0.8], 0.05)
    for x in range(-8, 9, 2):
        w.cyl("metal", [x, 5.0, 7.8], 0.04, 0.8, seg=5)
    w.box("metal", [0, 5.6, 7.8], [2 * HALF, 0.05, 0.05])
    d.soft("wall-stone", [5.0, 3.0, 6.5], [1.8, 6.0, 1.8], 0.05)
    d.soft("dark", [5.0, 6.4, 6.5], [2.4, 0.8, 2.4], 0.05)
    for x in (-4.0, 0.0):
        crate(d, x, 4.0, 0.9, "wood-light")
    lamp_post(d, -7.0, 5.0, 4.5)


# CASTLE
@variant("castle", "CastleYard", "a stone yard: battlements, towers, banners, a well")
def castle(f, w, d):
    outdoor_ground(f, "sand")
    f.box("wall-stone", [0, 0.004, 0], [2 * HALF, 0.008, 1.6])
    crenel_wall(w, -HALF, HALF, 8.0, 4.4)
    for x in (-7.0, 7.0):
        tower_round(w, x, 8.2, 1.6, 7.0)
    w.soft("wood-dark", [0, 1.4, 7.95], [2.2, 2.8, 0.1], 0.2)
    for x in (-3.5, 3.5):
        w.soft("red", [x, 3.0, 7.9], [1.0, 1.8, 0.05], 0.02)
        w.soft("gold", [x, 3.2, 7.86], [0.4, 0.4, 0.02], 0.02)
    d.cyl("wall-stone", [3.0, 0, 4.0], 0.8, 0.8, seg=10)
    d.cyl("water", [3.0, 0.8, 4.0], 0.65, 0.02, seg=10)
    d.box("wood-dark", [3.0, 1.6, 4.0], [1.8, 0.1, 0.1])
    for x in (-4.0, 1.0):
        crate(d, x, 4.5, 0.7, "wood-dark")


# BEACH
@variant("beach", "Beach", "sand, the sea, palms, a pier, parasols and a sandcastle")
def beach(f, w, d):
    sub_ground(f, "sand", -HALF, HALF, FRONT, 6.0)
    sub_ground(f, "water", -HALF, HALF, 6.0, 30.0, -0.1)
    f.box("white", [0, -0.08, 6.1], [2 * HALF, 0.02, 0.3])
    w.soft("tile-aqua", [0, -0.05, 30.0], [2 * HALF + 20, 0.1, 1.0], 0.02)
    for x in (-6.5, 4.5):
        palm(d, x, 3.5)
    for x in (-2.0, 7.0):
        parasol(d, x, 3.0, "red" if x < 0 else "blue")
        d.box("pink" if x < 0 else "yellow", [x + 0.8, 0.01, 2.6], [0.8, 0.02, 1.6])
    d.soft("wood-light", [1.0, 0.3, 10.0], [1.6, 0.1, 8.0], 0.02)
    for z in (7.0, 10.0, 13.0):
        for sx in (-1, 1):
            d.cyl("wood-dark", [1.0 + sx * 0.7, -0.6, z], 0.08, 0.9, seg=6)
    d.cyl("sand", [-4.0, 0, 2.4], 0.4, 0.35, 0.3, seg=8)
    d.cyl("sand", [-4.0, 0.35, 2.4], 0.22, 0.3, 0.12, seg=8)


# ---- output ----------------------------------------------------------------------------------

PARTS = (("Floor", "the ground"), ("Walls", "the back wall or backdrop"),
         ("Dressing", "furniture and details"))


def renderer(mesh, path, shadows=True):
    comps = [{"type": "MeshFilter", "mesh": path},
             {"type": "MeshRenderer",
              "materials": ["materials/sets/%s.json" % m for m in mesh.groups]}]
    if not shadows:
        comps[1]["castShadows"] = False
    return comps


def ground(mesh):
    """The floor's collider: a plain box on a child placed at its centre (a collider with a
    centre offset becomes a compound shape, whose contacts slid a knocked-over lamp upright
    where a plain box lets it tip)."""
    vs = [v for tris in mesh.groups.values() for t in tris for v in t]
    lo = [min(v[i] for v in vs) for i in range(3)]
    hi = [max(v[i] for v in vs) for i in range(3)]
    # The walkable top is y = 0: the collider is the slab under it, whatever stands lower.
    return {"name": "Ground",
            "transform": {"position": [round((hi[0] + lo[0]) / 2, 3), -0.1,
                                       round((hi[2] + lo[2]) / 2, 3)]},
            "components": [{"type": "BoxCollider",
                            "size": [round(hi[0] - lo[0], 3), 0.2, round(hi[2] - lo[2], 3)]}]}


def write_variant(set_name, name, blurb, build):
    meshes = [Mesh("%s %s: %s" % (set_name, name, what)) for _, what in PARTS]
    build(*meshes)
    folder = os.path.join(ROOT, "sets", set_name)
    os.makedirs(folder, exist_ok=True)
    children = []
    for (part, _), mesh in zip(PARTS, meshes):
        rel = "sets/%s/%s-%s.obj" % (set_name, name, part.lower())
        mesh.write(os.path.join(ROOT, rel))
        child = {"name": part, "components": renderer(mesh, rel, shadows=part == "Dressing")}
        if part == "Floor":
            child["children"] = [ground(mesh)]
        children.append(child)
    prefab = {"name": name, "children": children}
    out = os.path.join(ROOT, "prefabs", "sets", set_name)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name + ".json"), "w") as fh:
        json.dump(prefab, fh, indent=1)
        fh.write("\n")
    return meshes


def write_materials():
    folder = os.path.join(ROOT, "materials", "sets")
    os.makedirs(folder, exist_ok=True)
    for name, rgb in PALETTE.items():
        with open(os.path.join(folder, name + ".json"), "w") as fh:
            fh.write(json.dumps({"color": rgb + [1], "flatShaded": True}) + "\n")


OUTDOOR = {"street", "park", "tower", "castle", "beach", "Backyard", "PrisonYard", "Truck"}
NIGHT = {"BedroomNight", "Alley", "DanceFloor"}


def sky(set_name, name):
    """The camera's background behind a set: what shows above its walls."""
    if name in NIGHT:
        return "#2E2C5C"
    return "#9ED6F7" if set_name in OUTDOOR or name in OUTDOOR else "#5B5AA8"


def write_index(rows):
    """assets/sets/index.json: every variant, for the level kit and the contact sheet."""
    with open(os.path.join(ROOT, "sets", "index.json"), "w") as fh:
        json.dump({"sets": rows}, fh, indent=1)
        fh.write("\n")


if __name__ == "__main__":
    write_materials()
    rows = []
    for set_name, name, blurb, build in VARIANTS:
        meshes = write_variant(set_name, name, blurb, build)
        draws = sum(len(m.groups) for m in meshes)
        tris = sum(m.triangles() for m in meshes)
        rows.append({"set": set_name, "variant": name, "prefab":
                     "prefabs/sets/%s/%s.json" % (set_name, name), "about": blurb,
                     "sky": sky(set_name, name), "draws": draws, "triangles": tris})
        print("%-10s %-14s %2d draws %6d triangles" % (set_name, name, draws, tris))
    write_index(rows)
