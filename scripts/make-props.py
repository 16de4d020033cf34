#!/usr/bin/env python3
"""Writes the bedroom props under assets/props/ as OBJ files (right-handed, +y up, metres).

Each prop is a few convex parts: boxes, cylinders, cones and ellipsoids, grouped by material
(one sub-mesh each, in order of first use), so the game can colour them apart. Run it again after changing a shape.
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "props")


class Obj:
    def __init__(self, comment):
        self.comment = comment
        self.groups = {}  # material -> triangles, in order of first use

    def part(self, material, triangles):
        centre = [sum(v[i] for t in triangles for v in t) / (3 * len(triangles)) for i in range(3)]
        out = self.groups.setdefault(material, [])
        for a, b, c in triangles:
            n = cross(sub(b, a), sub(c, a))
            mid = [(a[i] + b[i] + c[i]) / 3 for i in range(3)]
            if dot(n, sub(mid, centre)) < 0:  # parts are convex: outward is away from the centre
                b, c = c, b
            out.append((a, b, c))

    def write(self, name):
        lines = ["# " + self.comment, "# made by scripts/make-props.py"]
        count = 0
        for material, triangles in self.groups.items():
            lines.append("usemtl " + material)
            for t in triangles:
                lines += ["v %.4f %.4f %.4f" % tuple(v) for v in t]
                lines.append("f %d %d %d" % (count + 1, count + 2, count + 3))
                count += 3
        with open(os.path.join(OUT, name), "w") as f:
            f.write("\n".join(lines) + "\n")


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def box(centre, size):
    cx, cy, cz = centre
    hx, hy, hz = (s / 2 for s in size)
    p = [[cx + sx * hx, cy + sy * hy, cz + sz * hz] for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    return [t for q in quads for t in ((p[q[0]], p[q[1]], p[q[2]]), (p[q[0]], p[q[2]], p[q[3]]))]


def cylinder(base, radius, height, top_radius=None, segments=20):
    top_radius = radius if top_radius is None else top_radius
    bx, by, bz = base
    ring = lambda r, y: [[bx + r * math.cos(2 * math.pi * i / segments), y,
                          bz + r * math.sin(2 * math.pi * i / segments)] for i in range(segments)]
    low, high = ring(radius, by), ring(top_radius, by + height)
    tris = []
    for i in range(segments):
        j = (i + 1) % segments
        tris += [(low[i], low[j], high[j]), (low[i], high[j], high[i])]
        tris += [([bx, by, bz], low[i], low[j]), ([bx, by + height, bz], high[i], high[j])]
    return tris


def ellipsoid(centre, radii, segments=18, rings=10):
    def at(ring, seg):
        theta = math.pi * ring / rings
        phi = 2 * math.pi * seg / segments
        return [centre[0] + radii[0] * math.sin(theta) * math.cos(phi),
                centre[1] + radii[1] * math.cos(theta),
                centre[2] + radii[2] * math.sin(theta) * math.sin(phi)]
    tris = []
    for r in range(rings):
        for s in range(segments):
            a, b, c, d = at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)
            if r > 0:
                tris.append((a, b, c))
            if r < rings - 1:
                tris.append((a, c, d))
    return tris


def bed():
    o = Obj("a small wooden bed with a mattress, pillow and a folded-back blanket; 1 x 2 m")
    for x in (-0.45, 0.45):
        for z in (-0.95, 0.95):
            o.part("wood", cylinder([x, 0, z], 0.05, 0.2))
    o.part("wood", box([0, 0.3, 0], [1.0, 0.2, 2.0]))
    o.part("wood", box([0, 0.6, -1.0], [1.0, 0.8, 0.08]))
    o.part("mattress", box([0, 0.5, 0.02], [0.94, 0.2, 1.9]))
    o.part("pillow", ellipsoid([0, 0.66, -0.72], [0.36, 0.09, 0.2]))
    o.part("blanket", box([0, 0.62, 0.35], [0.98, 0.06, 1.2]))
    o.write("bed.obj")


def lamp():
    o = Obj("a bedside lamp with a round base and a cone shade; 0.5 m tall")
    o.part("base", cylinder([0, 0, 0], 0.1, 0.03))
    o.part("stem", cylinder([0, 0.03, 0], 0.015, 0.3))
    o.part("bulb", ellipsoid([0, 0.34, 0], [0.04, 0.05, 0.04]))
    o.part("shade", cylinder([0, 0.3, 0], 0.16, 0.18, top_radius=0.08))
    o.write("lamp.obj")


def nightstand():
    o = Obj("a bedside table with one drawer and a knob; 0.45 m wide")
    o.part("wood", box([0, 0.25, 0], [0.45, 0.5, 0.4]))
    o.part("drawer", box([0, 0.33, -0.205], [0.38, 0.16, 0.02]))
    o.part("knob", ellipsoid([0, 0.33, -0.225], [0.02, 0.02, 0.015], 10, 6))
    o.write("nightstand.obj")


def teddy():
    o = Obj("a soft teddy bear sitting up; 0.35 m tall")
    o.part("fur", ellipsoid([0, 0.12, 0], [0.1, 0.12, 0.09]))
    o.part("fur", ellipsoid([0, 0.29, 0], [0.08, 0.075, 0.075]))
    for x in (-0.06, 0.06):
        o.part("fur", ellipsoid([x, 0.36, 0], [0.03, 0.03, 0.02], 10, 6))
        o.part("fur", ellipsoid([x * 1.6, 0.14, -0.02], [0.035, 0.07, 0.035], 10, 6))
        o.part("fur", ellipsoid([x, 0.03, -0.08], [0.04, 0.03, 0.06], 10, 6))
    o.part("snout", ellipsoid([0, 0.27, -0.07], [0.035, 0.028, 0.025], 10, 6))
    o.write("teddy.obj")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for make in (bed, lamp, nightstand, teddy):
        make()
